#include "core/JsonRecord.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace json_record {

double FloatToJson(float value) {
    if (!std::isfinite(value)) return static_cast<double>(value);  // written as null
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (error != std::errc()) return static_cast<double>(value);
    double shortest = 0;
    auto parsed = std::from_chars(buffer, end, shortest);
    if (parsed.ec != std::errc()) return static_cast<double>(value);
    return shortest;
}

float FloatFromJson(const OrderedJson& value) {
    if (value.is_null()) return 0.0f;
    if (!value.is_number()) throw RecordReadError("expected a number, found " + std::string(value.type_name()));
    double number = value.get<double>();
    constexpr double largest = static_cast<double>(std::numeric_limits<float>::max());
    if (number > largest) return std::numeric_limits<float>::max();
    if (number < -largest) return -std::numeric_limits<float>::max();
    return static_cast<float>(number);
}

void RequireObject(const OrderedJson& json, std::string_view what) {
    if (!json.is_object())
        throw RecordReadError(std::string(what) + " must be a JSON object, found " + std::string(json.type_name()));
}

std::string Dump(const OrderedJson& json) {
    return json.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

OrderedJson Parse(std::string_view text) { return OrderedJson::parse(text.begin(), text.end()); }

}  // namespace json_record
