#pragma once
// Shared reading and writing of the store's records as JSON: members by field name in declaration order,
// compact. A member missing from a text reads as empty (its default); a member of the wrong kind, or a
// root that is not an object, fails the read with RecordReadError (or nlohmann's own exception).
#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <string_view>

using OrderedJson = nlohmann::ordered_json;

class RecordReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace json_record {

// A float written with the fewest digits that read back as the same single-precision value.
double FloatToJson(float value);
// Numbers read as floats; null (how a NaN or infinity is written) reads as 0.
float FloatFromJson(const OrderedJson& value);

void RequireObject(const OrderedJson& json, std::string_view what);

// Reads member `name` into `out`; leaves `out` as it is when the member is missing or null.
template <typename T>
void Read(const OrderedJson& json, const char* name, T& out) {
    auto it = json.find(name);
    if (it == json.end() || it->is_null()) return;
    it->get_to(out);
}

inline void Read(const OrderedJson& json, const char* name, float& out) {
    auto it = json.find(name);
    if (it == json.end()) return;
    out = FloatFromJson(*it);
}

// Compact text; invalid UTF-8 in strings is replaced rather than failing the whole save.
std::string Dump(const OrderedJson& json);
// Parses a text; throws nlohmann::json::exception when it is not JSON.
OrderedJson Parse(std::string_view text);

}  // namespace json_record

// Text form of any record with to_json / from_json.
template <typename T>
std::string ToJsonText(const T& record) {
    OrderedJson json = record;
    return json_record::Dump(json);
}

template <typename T>
T FromJsonText(std::string_view text) {
    T record{};
    json_record::Parse(text).get_to(record);
    return record;
}
