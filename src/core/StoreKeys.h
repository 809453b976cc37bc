#pragma once
// Store keys built by joining: an office key, a field word and a product number ("CpuPrice3"), or any
// run of words and numbers ("Company" + 3 + "Fans"). Saved games depend on these texts, so they are built
// in one place. The product line is an enum in code; stored values stay the ints 0..3.
#include <array>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

enum class ProductLine : int { Smartphone = 0, Tablet = 1, Cpu = 2, OS = 3 };

namespace store_keys {

inline constexpr std::array<ProductLine, 4> ProductLines{ProductLine::Smartphone, ProductLine::Tablet, ProductLine::Cpu,
                                                         ProductLine::OS};
inline constexpr std::array<std::string_view, 4> OfficeKeyTexts{"Smartphone", "Tablet", "Cpu", "OS"};

constexpr int ToInt(ProductLine line) { return static_cast<int>(line); }
// The stored int of a product line; throws std::out_of_range outside 0..3.
inline ProductLine LineOf(int office) {
    if (office < 0 || office > 3) throw std::out_of_range("No product line " + std::to_string(office));
    return static_cast<ProductLine>(office);
}
constexpr std::string_view OfficeKey(ProductLine line) { return OfficeKeyTexts[static_cast<size_t>(line)]; }
inline std::string_view OfficeKey(int office) { return OfficeKey(LineOf(office)); }

namespace detail {
inline void Append(std::string& out, std::string_view part) { out.append(part); }
inline void Append(std::string& out, const char* part) { out.append(part); }
inline void Append(std::string& out, const std::string& part) { out.append(part); }
inline void Append(std::string& out, ProductLine line) { out.append(OfficeKey(line)); }
template <typename N>
    requires std::is_integral_v<N> && (!std::is_same_v<N, bool>) && (!std::is_same_v<N, char>)
void Append(std::string& out, N number) {
    out += std::to_string(number);
}
}  // namespace detail

// Joins words, numbers (in decimal) and product lines (as their office keys): Join("Company", 3, "Fans").
template <typename... Parts>
std::string Join(const Parts&... parts) {
    std::string key;
    key.reserve(32);
    (detail::Append(key, parts), ...);
    return key;
}

// office key + field + product number: Product(ProductLine::Cpu, "Price", 3) is "CpuPrice3".
inline std::string Product(ProductLine line, std::string_view field, int number) { return Join(line, field, number); }
inline std::string Product(int office, std::string_view field, int number) { return Join(LineOf(office), field, number); }
// office key + field: Line(ProductLine::Cpu, "MaxPrice") is "CpuMaxPrice".
inline std::string Line(ProductLine line, std::string_view field) { return Join(line, field); }
inline std::string Line(int office, std::string_view field) { return Join(LineOf(office), field); }

}  // namespace store_keys
