#pragma once
// The one way a real number becomes an integer in game code. C++ makes converting a NaN or an
// out-of-range float undefined; these helpers never do it: NaN gives 0, out-of-range values clamp.
#include <cmath>
#include <cstdint>
#include <limits>

namespace numbers {

template <typename Int, typename Real>
constexpr Int Truncate(Real value) {
    if (std::isnan(value)) return 0;
    // The limits as Real: the largest Int may not be representable, so compare against 2^bits.
    constexpr Real upper = static_cast<Real>(std::numeric_limits<Int>::max()) ;
    constexpr Real lower = static_cast<Real>(std::numeric_limits<Int>::min());
    if (value >= upper) return std::numeric_limits<Int>::max();
    if (value <= lower) return std::numeric_limits<Int>::min();
    return static_cast<Int>(value);  // truncation toward zero
}

// Truncation toward zero, the game's default conversion.
inline int ToInt(double value) { return Truncate<int>(value); }
inline std::int64_t ToLong(double value) { return Truncate<std::int64_t>(value); }
inline int ToInt(float value) { return Truncate<int>(value); }
inline std::int64_t ToLong(float value) { return Truncate<std::int64_t>(value); }

// Rounding up, used where prices and rates are rounded up.
inline int CeilToInt(double value) { return ToInt(std::ceil(value)); }
inline std::int64_t CeilToLong(double value) { return ToLong(std::ceil(value)); }

}  // namespace numbers
