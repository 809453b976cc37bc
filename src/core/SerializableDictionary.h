#pragma once
// A string-keyed dictionary that keeps its entries in insertion order (a removal moves the last entry into
// the freed place; the order carries no meaning) and is written as {"keys":[...],"values":[...]}.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/ArrayRecords.h"
#include "core/JsonRecord.h"

// A colour of the save store: four channels 0..1, written as {"r","g","b","a"}.
struct RgbaColor {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
    bool operator==(const RgbaColor&) const = default;
};
void to_json(OrderedJson& json, const RgbaColor& color);
void from_json(const OrderedJson& json, RgbaColor& color);

// How one dictionary value becomes JSON. Floats go through the short single-precision form.
namespace json_record {
template <typename V>
OrderedJson ValueToJson(const V& value) { return OrderedJson(value); }
inline OrderedJson ValueToJson(float value) { return OrderedJson(FloatToJson(value)); }
// Settings int arrays are shared with their callers (see Data::GetIntArraySetting).
inline OrderedJson ValueToJson(const std::shared_ptr<std::vector<int>>& value) {
    return OrderedJson{{"value", value ? *value : std::vector<int>{}}};
}

template <typename V>
void ValueFromJson(const OrderedJson& json, V& out) { json.get_to(out); }
inline void ValueFromJson(const OrderedJson& json, float& out) { out = FloatFromJson(json); }
inline void ValueFromJson(const OrderedJson& json, std::shared_ptr<std::vector<int>>& out) {
    auto array = std::make_shared<std::vector<int>>();
    if (!json.is_null()) {
        RequireObject(json, "IntArray");
        Read(json, "value", *array);
    }
    out = std::move(array);
}
}  // namespace json_record

template <typename V>
class SerializableDictionary {
public:
    using Entry = std::pair<std::string, V>;

    bool ContainsKey(const std::string& key) const { return index_.count(key) != 0; }
    size_t Count() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }

    // The stored value, or nullptr when absent. Pointers stay valid until the dictionary next changes shape.
    const V* Find(const std::string& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    V* Find(const std::string& key) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }

    // Adds the key or replaces its value.
    void Set(const std::string& key, V value) {
        auto it = index_.find(key);
        if (it != index_.end()) {
            entries_[it->second].second = std::move(value);
            return;
        }
        index_.emplace(key, entries_.size());
        entries_.emplace_back(key, std::move(value));
    }

    // Adds a new key; false (nothing changed) when it is already there.
    bool Add(const std::string& key, V value) {
        if (ContainsKey(key)) return false;
        Set(key, std::move(value));
        return true;
    }

    bool Remove(const std::string& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return false;
        size_t place = it->second;
        index_.erase(it);
        if (place + 1 != entries_.size()) {
            entries_[place] = std::move(entries_.back());
            index_[entries_[place].first] = place;
        }
        entries_.pop_back();
        return true;
    }

    void Clear() {
        entries_.clear();
        index_.clear();
    }

    const std::vector<Entry>& Entries() const { return entries_; }
    bool operator==(const SerializableDictionary& other) const {
        if (Count() != other.Count()) return false;
        for (const auto& [key, value] : entries_) {
            const V* theirs = other.Find(key);
            if (!theirs || !ValueEquals(value, *theirs)) return false;
        }
        return true;
    }

private:
    static bool ValueEquals(const V& a, const V& b) {
        if constexpr (std::is_same_v<V, std::shared_ptr<std::vector<int>>>) {
            return (a ? *a : std::vector<int>{}) == (b ? *b : std::vector<int>{});
        } else {
            return a == b;
        }
    }

    std::vector<Entry> entries_;
    std::unordered_map<std::string, size_t> index_;
};

template <typename V>
void to_json(OrderedJson& json, const SerializableDictionary<V>& dictionary) {
    OrderedJson keys = OrderedJson::array();
    OrderedJson values = OrderedJson::array();
    keys.get_ref<OrderedJson::array_t&>().reserve(dictionary.Count());
    values.get_ref<OrderedJson::array_t&>().reserve(dictionary.Count());
    for (const auto& [key, value] : dictionary.Entries()) {
        keys.push_back(key);
        values.push_back(json_record::ValueToJson(value));
    }
    json = OrderedJson::object();
    json["keys"] = std::move(keys);
    json["values"] = std::move(values);
}

template <typename V>
void from_json(const OrderedJson& json, SerializableDictionary<V>& dictionary) {
    dictionary.Clear();
    json_record::RequireObject(json, "dictionary");
    static const OrderedJson empty = OrderedJson::array();
    auto keysIt = json.find("keys");
    auto valuesIt = json.find("values");
    const OrderedJson& keys = keysIt == json.end() || keysIt->is_null() ? empty : *keysIt;
    const OrderedJson& values = valuesIt == json.end() || valuesIt->is_null() ? empty : *valuesIt;
    if (!keys.is_array() || !values.is_array()) throw RecordReadError("dictionary keys and values must be arrays");
    if (keys.size() != values.size())
        throw RecordReadError("there are " + std::to_string(keys.size()) + " keys and " + std::to_string(values.size()) +
                              " values after deserialization. Make sure that both key and value types are serializable.");
    for (size_t i = 0; i < keys.size(); ++i) {
        V value{};
        json_record::ValueFromJson(values[i], value);
        if (!dictionary.Add(keys[i].get<std::string>(), std::move(value)))
            throw RecordReadError("An item with the same key has already been added. Key: " + keys[i].get<std::string>());
    }
}

using IntDictionary = SerializableDictionary<int>;
using StringDictionary = SerializableDictionary<std::string>;
using FloatDictionary = SerializableDictionary<float>;
using ColorDictionary = SerializableDictionary<RgbaColor>;
using LongDictionary = SerializableDictionary<std::int64_t>;
using IntArrayDictionary = SerializableDictionary<IntArray>;
using LongArrayDictionary = SerializableDictionary<LongArray>;
using StringArrayDictionary = SerializableDictionary<StringArray>;
// The settings' int arrays: the same JSON form as IntArrayDictionary, but each array is shared with the
// callers that read or set it, so a caller's change to it is a change of the setting.
using SharedIntArrayDictionary = SerializableDictionary<std::shared_ptr<std::vector<int>>>;
