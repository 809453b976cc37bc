/*
 * Converts int tables to and from their row wrapper and gives colours and shared int arrays their
 * JSON form. Writer and reader come in pairs that must agree on key names.
 */
#include "core/ArrayRecords.h"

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

#include "core/SerializableDictionary.h"

void Write(JsonWriter& w, const RgbaColor& color) {
    w.BeginObject();
    w.Key("r");
    w.Float(color.r);
    w.Key("g");
    w.Float(color.g);
    w.Key("b");
    w.Float(color.b);
    w.Key("a");
    w.Float(color.a);
    w.EndObject();
}

void Read(JsonReader& r, RgbaColor& color) {
    // Start from all zeros, so a null or a missing channel reads as 0: {"r":1} gives 1, 0, 0, 0,
    // fully transparent.
    color = RgbaColor{0.0f, 0.0f, 0.0f, 0.0f};
    if (r.Null()) return;
    r.Object([&](std::string_view name) {
        if (name == "r") color.r = r.Float();
        else if (name == "g") color.g = r.Float();
        else if (name == "b") color.b = r.Float();
        else if (name == "a") color.a = r.Float();
        else r.Skip();
    });
}

void Write(JsonWriter& w, const std::shared_ptr<std::vector<int>>& array) {
    // A null pointer is written as an empty list, so it reads back as an empty array, not as null.
    static const std::vector<int> empty;
    WriteValueWrapper(w, array ? *array : empty);
}

void Read(JsonReader& r, std::shared_ptr<std::vector<int>>& array) {
    array = std::make_shared<std::vector<int>>();
    ReadValueWrapper(r, *array);
}
