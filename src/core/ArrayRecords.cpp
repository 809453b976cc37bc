#include "core/ArrayRecords.h"

#include "core/SerializableDictionary.h"

namespace {
template <typename Wrapper>
void WriteWrapper(OrderedJson& json, const Wrapper& wrapper) {
    json = OrderedJson::object();
    json["value"] = wrapper.value;
}
template <typename Wrapper>
void ReadWrapper(const OrderedJson& json, Wrapper& wrapper, const char* what) {
    wrapper.value.clear();
    json_record::RequireObject(json, what);
    json_record::Read(json, "value", wrapper.value);
}
}  // namespace

IntArray2D::IntArray2D(const std::vector<std::vector<int>>& rows) {
    value.reserve(rows.size());
    for (const auto& row : rows) value.emplace_back(row);
}

std::vector<std::vector<int>> IntArray2D::Rows() const {
    std::vector<std::vector<int>> rows;
    rows.reserve(value.size());
    for (const auto& row : value) rows.push_back(row.value);
    return rows;
}

void to_json(OrderedJson& json, const IntArray& array) { WriteWrapper(json, array); }
void from_json(const OrderedJson& json, IntArray& array) { ReadWrapper(json, array, "IntArray"); }
void to_json(OrderedJson& json, const LongArray& array) { WriteWrapper(json, array); }
void from_json(const OrderedJson& json, LongArray& array) { ReadWrapper(json, array, "LongArray"); }
void to_json(OrderedJson& json, const StringArray& array) { WriteWrapper(json, array); }
void from_json(const OrderedJson& json, StringArray& array) { ReadWrapper(json, array, "StringArray"); }
void to_json(OrderedJson& json, const IntArray2D& array) { WriteWrapper(json, array); }
void from_json(const OrderedJson& json, IntArray2D& array) { ReadWrapper(json, array, "IntArray2D"); }

void to_json(OrderedJson& json, const RgbaColor& color) {
    json = OrderedJson::object();
    json["r"] = json_record::FloatToJson(color.r);
    json["g"] = json_record::FloatToJson(color.g);
    json["b"] = json_record::FloatToJson(color.b);
    json["a"] = json_record::FloatToJson(color.a);
}

void from_json(const OrderedJson& json, RgbaColor& color) {
    json_record::RequireObject(json, "colour");
    color = RgbaColor{0.0f, 0.0f, 0.0f, 0.0f};
    json_record::Read(json, "r", color.r);
    json_record::Read(json, "g", color.g);
    json_record::Read(json, "b", color.b);
    json_record::Read(json, "a", color.a);
}
