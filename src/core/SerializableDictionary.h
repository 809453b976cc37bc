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
void Write(JsonWriter& w, const RgbaColor& color);
void Read(JsonReader& r, RgbaColor& color);

// The settings' int arrays are shared with their callers (see Data::GetIntArraySetting); same JSON form.
void Write(JsonWriter& w, const std::shared_ptr<std::vector<int>>& array);
void Read(JsonReader& r, std::shared_ptr<std::vector<int>>& array);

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
void Write(JsonWriter& w, const SerializableDictionary<V>& dictionary) {
    w.BeginObject();
    w.Key("keys");
    w.BeginArray();
    for (const auto& entry : dictionary.Entries()) w.String(entry.first);
    w.EndArray();
    w.Key("values");
    w.BeginArray();
    for (const auto& entry : dictionary.Entries()) Write(w, entry.second);
    w.EndArray();
    w.EndObject();
}

template <typename V>
void Read(JsonReader& r, SerializableDictionary<V>& dictionary) {
    dictionary.Clear();
    if (r.Null()) return;
    std::vector<std::string> keys;
    std::vector<V> values;
    r.Object([&](std::string_view name) {
        if (name == "keys") Read(r, keys);
        else if (name == "values") Read(r, values);
        else r.Skip();
    });
    if (keys.size() != values.size())
        throw RecordReadError("there are " + std::to_string(keys.size()) + " keys and " + std::to_string(values.size()) +
                              " values after deserialization. Make sure that both key and value types are serializable.");
    for (size_t i = 0; i < keys.size(); ++i) {
        if (!dictionary.Add(keys[i], std::move(values[i])))
            throw RecordReadError("An item with the same key has already been added. Key: " + keys[i]);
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
