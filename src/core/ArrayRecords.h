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
};

struct LongArray {
    std::vector<std::int64_t> value;
    LongArray() = default;
    LongArray(std::vector<std::int64_t> array) : value(std::move(array)) {}
    bool operator==(const LongArray&) const = default;
};

struct StringArray {
    std::vector<std::string> value;
    StringArray() = default;
    StringArray(std::vector<std::string> array) : value(std::move(array)) {}
    bool operator==(const StringArray&) const = default;
};

// A table of int rows, one IntArray per row; stored as a text in the save (camera values of a series).
struct IntArray2D {
    std::vector<IntArray> value;
    IntArray2D() = default;
    explicit IntArray2D(const std::vector<std::vector<int>>& rows);
    std::vector<std::vector<int>> Rows() const;
    bool operator==(const IntArray2D&) const = default;
};

void to_json(OrderedJson& json, const IntArray& array);
void from_json(const OrderedJson& json, IntArray& array);
void to_json(OrderedJson& json, const LongArray& array);
void from_json(const OrderedJson& json, LongArray& array);
void to_json(OrderedJson& json, const StringArray& array);
void from_json(const OrderedJson& json, StringArray& array);
void to_json(OrderedJson& json, const IntArray2D& array);
void from_json(const OrderedJson& json, IntArray2D& array);
