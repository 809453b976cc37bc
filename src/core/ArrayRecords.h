#pragma once
// One-field wrappers that let an array be a dictionary value or the root of a JSON text: {"value":[...]}.
#include <cstdint>
#include <string>
#include <vector>

#include "core/JsonRecord.h"

struct IntArray {
    std::vector<int> value;
    IntArray() = default;
    IntArray(std::vector<int> array) : value(std::move(array)) {}
    bool operator==(const IntArray&) const = default;
    static constexpr auto Fields() { return std::tuple{Field{"value", &IntArray::value}}; }
};

struct LongArray {
    std::vector<std::int64_t> value;
    LongArray() = default;
    LongArray(std::vector<std::int64_t> array) : value(std::move(array)) {}
    bool operator==(const LongArray&) const = default;
    static constexpr auto Fields() { return std::tuple{Field{"value", &LongArray::value}}; }
};

struct StringArray {
    std::vector<std::string> value;
    StringArray() = default;
    StringArray(std::vector<std::string> array) : value(std::move(array)) {}
    bool operator==(const StringArray&) const = default;
    static constexpr auto Fields() { return std::tuple{Field{"value", &StringArray::value}}; }
};

// A table of int rows, one IntArray per row; stored as a text in the save (camera values of a series).
struct IntArray2D {
    std::vector<IntArray> value;
    IntArray2D() = default;
    explicit IntArray2D(const std::vector<std::vector<int>>& rows);
    std::vector<std::vector<int>> Rows() const;
    bool operator==(const IntArray2D&) const = default;
    static constexpr auto Fields() { return std::tuple{Field{"value", &IntArray2D::value}}; }
};

// {"value": [...]} around any array.
template <typename T>
void WriteValueWrapper(JsonWriter& w, const std::vector<T>& value) {
    w.BeginObject();
    w.Key("value");
    Write(w, value);
    w.EndObject();
}

template <typename T>
void ReadValueWrapper(JsonReader& r, std::vector<T>& value) {
    value.clear();
    if (r.Null()) return;
    r.Object([&](std::string_view name) {
        if (name == "value") Read(r, value);
        else r.Skip();
    });
}
