/*
 * Turns numbers, colours and year counts into display text, and supplies the rounding, summing and
 * averaging behind it. The functions keep no state of their own; settings, language and stored
 * tables come from Data and LanguageController. Integer text starts from Magnitude, with the sign
 * put back as a separate step, and shortened fractions pass through Round and then RealString.
 * Sums are built in 128 bits and narrowed once by Saturated, and the integer averages divide that
 * result. Text filtering walks whole UTF-8 sequences, and int tables travel through Data's save
 * strings as JSON.
 */
#include "core/CustomMath.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "core/ArrayRecords.h"
#include "core/CustomDebug.h"
#include "core/Data.h"
#include "core/LanguageController.h"

namespace {

// The index is the power of 1000: 1 gives k, 2 gives m, 6 gives Q. FormatInt3Symbols stops at 6,
// since a 64-bit magnitude is at most about 9.2 times 1000^6.
constexpr std::array<const char*, 18> kSuffixes = {"",  "k", "m", "b", "t",  "q",  "Q",  "s",  "S",
                                                   "o", "n", "d", "U", "D", "Qt", "Qd", "Sd", "St"};

// |n| without overflow for the smallest long.
std::uint64_t Magnitude(std::int64_t n) {
    // Unsigned subtraction wraps, so -5 gives 5 and the smallest value gives 2^63, which a signed
    // negation could not hold.
    return n < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
}

// The shortest round-trip text depends on the type: 0.1f prints as 0.1, while the same value
// widened to double would need many more digits.
template <typename Real>
std::string Shortest(Real value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0) return "0";  // never "-0"
    std::array<char, 64> buffer{};
    auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    if (ec != std::errc()) return "0";
    // to_chars writes no terminator, so the length comes from end.
    return std::string(buffer.data(), end);
}

// A total between OverflowMark and the 64-bit limit passes unchanged, so a result can lie above
// the mark.
std::int64_t Saturated(__int128 total) {
    if (total > std::numeric_limits<std::int64_t>::max()) return CustomMath::OverflowMark;
    if (total < std::numeric_limits<std::int64_t>::min()) return -CustomMath::OverflowMark;
    return static_cast<std::int64_t>(total);
}

// Decodes one UTF-8 sequence starting at i; returns its length (1 for a broken byte).
size_t SequenceLength(std::string_view s, size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The high bits of the first byte give the length: 0xD0 starts two bytes, 0xE2 three, 0xF0
    // four. A stray continuation byte such as 0x80 counts as one.
    size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    // A sequence cut off by the end of the text counts as one byte, which keeps the check below in
    // bounds.
    if (i + length > s.size()) return 1;
    for (size_t k = 1; k < length; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 1;
    return length;
}

}  // namespace

std::string CustomMath::RealString(float value) { return Shortest(value); }
std::string CustomMath::RealString(double value) { return Shortest(value); }

std::string CustomMath::FormatInt(std::int64_t n) {
    return FormatInt(n, Data::GetStringSetting("number_separator", ","));
}

std::string CustomMath::FormatInt(std::int64_t n, std::string_view separator) {
    const std::string digits = std::to_string(Magnitude(n));
    std::string result;
    result.reserve(digits.size() + (digits.size() / 3) * separator.size() + 1);
    if (n < 0) result.push_back('-');
    const size_t length = digits.size();
    for (size_t i = 0; i < length; ++i) {
        // With 1234567 the digits left are a multiple of three at i = 1 and i = 4, giving
        // 1,234,567. The i > 0 test stops 123456 from starting with a separator.
        if (i > 0 && (length - i) % 3 == 0) result.append(separator);
        result.push_back(digits[i]);
    }
    return result;
}

std::string CustomMath::FormatInt3Symbols(std::int64_t n) {
    const std::string sign = n < 0 ? "-" : "";
    const std::uint64_t value = Magnitude(n);
    if (value < 1000) return sign + std::to_string(value);

    int k = 1;
    std::uint64_t power = 1000;  // 1000^k
    // Ends with value / power in 1..999: 1234567 moves from 1234 thousands to 1 million, k = 2.
    while (k < 6 && value / power >= 1000) {
        power *= 1000;
        ++k;
    }
    // b = value / 10^(3k - 2): the leading 3 to 5 digits.
    const std::uint64_t b = value / (power / 100);
    std::string number;
    // b counts hundredths of the unit. 123456 gives 12345, cut to 123k; 12345 gives 1234, then
    // 12.34 and 12.3k; 1500 gives 150 and 1.5k.
    if (b >= 10000) {
        number = std::to_string(b / 100);
    } else {
        const float x = static_cast<float>(b) / 100.0f;
        number = RealString(Round(x, b >= 1000 ? 1 : 2));
    }
    return sign + number + kSuffixes[static_cast<size_t>(k)];
}

float CustomMath::Round(float f, int digits) {
    digits = std::clamp(digits, 0, 15);
    const double power = std::pow(10.0, digits);
    // Widening is exact, so a tie is judged on what the float really holds: to one decimal 0.25f
    // is a true tie and gives 0.2, while 0.15f lies slightly above its tie and also gives 0.2.
    const double widened = static_cast<double>(f);
    const double scaled = widened * power;
    if (!std::isfinite(scaled)) return f;
    // nearbyint uses the default round-to-nearest mode, which sends ties to the even digit.
    return static_cast<float>(std::nearbyint(scaled) / power);
}

std::int64_t CustomMath::Sum(std::span<const std::int64_t> values) {
    // The wide total lets a partial sum leave the 64-bit range and come back without loss.
    __int128 total = 0;
    for (auto v : values) total += v;
    return Saturated(total);
}

std::int64_t CustomMath::Sum(std::span<const int> values) {
    __int128 total = 0;
    for (auto v : values) total += v;
    return Saturated(total);
}

std::int64_t CustomMath::Max(std::span<const std::int64_t> values) {
    // This starting value is also the result for an empty span; Min likewise returns the largest
    // value.
    std::int64_t best = std::numeric_limits<std::int64_t>::min();
    for (auto v : values) best = std::max(best, v);
    return best;
}

std::int64_t CustomMath::Min(std::span<const std::int64_t> values) {
    std::int64_t best = std::numeric_limits<std::int64_t>::max();
    for (auto v : values) best = std::min(best, v);
    return best;
}

std::int64_t CustomMath::CorrectedMaxValue(std::span<const std::int64_t> values) {
    // The floor of 0 covers an empty list, whose Max is the lowest 64-bit value, and a list of
    // negatives.
    const std::int64_t m = std::max<std::int64_t>(0, Max(values));
    if (m <= OverflowMark) return m;
    std::vector<std::int64_t> rest;
    rest.reserve(values.size());
    for (auto v : values)
        if (v <= OverflowMark) rest.push_back(v);
    return rest.empty() ? 0 : Max(rest);
}

std::int64_t CustomMath::Average(std::span<const std::int64_t> values) {
    if (values.empty()) return 0;
    // Integer division cuts toward zero: 1 and 2 average to 1, -1 and -2 to -1.
    return Sum(values) / static_cast<std::int64_t>(values.size());
}

std::int64_t CustomMath::Average(std::span<const std::int64_t> values, bool removeZeros) {
    if (!removeZeros) return Average(values);
    // Zeros add nothing to the sum, so only the divisor changes: 0, 4, 6 average to 5 instead of
    // 3.
    std::int64_t count = 0;
    for (auto v : values)
        if (v != 0) ++count;
    return count == 0 ? 0 : Sum(values) / count;
}

float CustomMath::Average(std::span<const float> values) {
    float total = 0.0f;
    for (auto v : values) total += v;
    return total / static_cast<float>(values.size());
}

std::int64_t CustomMath::Clamp(std::int64_t value, std::int64_t min, std::int64_t max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

std::string CustomMath::ColorString(std::string_view s, std::string_view hex) {
    std::string result;
    // The fixed tag text takes 8 + 2 + 8 = 18 characters.
    result.reserve(s.size() + hex.size() + 18);
    result.append("<color=\"").append(hex).append("\">").append(s).append("</color>");
    return result;
}

std::string CustomMath::HexColor(float r, float g, float b, float a) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex = "#";
    for (float channel : {r, g, b, a}) {
        // NaN is caught first because std::clamp would hand it through to lround.
        const float clamped = std::isnan(channel) ? 0.0f : std::clamp(channel, 0.0f, 1.0f);
        // lround sends halves away from zero: 0.5 becomes 127.5, then 128, written as 80.
        const int byte = static_cast<int>(std::lround(clamped * 255.0f));
        hex.push_back(kDigits[(byte >> 4) & 0xF]);
        hex.push_back(kDigits[byte & 0xF]);
    }
    return hex;
}

std::string CustomMath::ColorString(std::string_view s, float r, float g, float b, float a) {
    return ColorString(s, HexColor(r, g, b, a));
}

std::string CustomMath::RussianYears(int years) {
    // Russian counts by the last two digits: 11 to 14 take the plural "лет" like 5 to 20.
    const std::int64_t n = years < 0 ? -static_cast<std::int64_t>(years) : years;
    // 111 leaves 11 and takes the plural, while 21 falls through to the last digit 1 and takes the
    // singular.
    const std::int64_t lastTwo = n % 100;
    if (lastTwo >= 11 && lastTwo <= 14) return "лет";
    const std::int64_t r = n % 10;
    if (r == 1) return "год";
    if (r >= 2 && r <= 4) return "года";
    return "лет";
}

std::string CustomMath::YearsString(int years) {
    if (Data::Language != 1) return LanguageController::GetCapString("years");
    return RussianYears(years);
}

std::string CustomMath::AgeString(int years) {
    // Both the chosen language and the loaded texts must be Russian; otherwise the count string of
    // the loaded texts is used.
    if (Data::Language == 1 && LanguageController::LoadedLanguage() == 1) return std::to_string(years) + " " + RussianYears(years);
    return LanguageController::GetCountString("x_years", years);
}

float CustomMath::GetAngleFromVectorFloat(float x, float y) {
    const float length = std::sqrt(x * x + y * y);
    if (length > 0.00001f) {
        x /= length;
        y /= length;
    } else {
        x = 0.0f;
        y = 0.0f;
    }
    float angle = std::atan2(y, x) * 57.29578f;
    // atan2 gives -180..180, so (0, -1) comes out as -90 and becomes 270.
    if (angle < 0.0f) angle += 360.0f;
    // A tiny negative angle rounds up to 360 in single precision; keep the range half-open.
    if (angle >= 360.0f) angle = 0.0f;
    return angle;
}

std::string CustomMath::ToLimitedString(std::string_view s, std::string_view validCharacters) {
    std::string result;
    for (size_t i = 0; i < s.size();) {
        const size_t length = SequenceLength(s, i);
        const std::string_view character = s.substr(i, length);
        // A character counts as valid only when it matches a whole sequence of the valid set.
        for (size_t j = 0; j < validCharacters.size();) {
            const size_t validLength = SequenceLength(validCharacters, j);
            // Repeated characters of s are each kept, and the break stops a duplicate in the valid
            // set from adding one twice.
            if (validCharacters.substr(j, validLength) == character) {
                result.append(character);
                break;
            }
            j += validLength;
        }
        i += length;
    }
    return result;
}

void CustomMath::Set2DArray(const std::string& key, const std::vector<std::vector<int>>& values) {
    // Changes the store in memory; the disk gets it with the next Data::Save.
    Data::SetString(key, ToJsonText(IntArray2D(values)));
}

std::optional<std::vector<std::vector<int>>> CustomMath::Get2DArray(const std::string& key, const std::string& defaultText) {
    const std::string text = Data::GetString(key, defaultText);
    if (text.empty()) return std::nullopt;
    try {
        return FromJsonText<IntArray2D>(text).Rows();
    } catch (const std::exception& error) {
        // A damaged table must not take the design screen down with it.
        CustomDebug::LogError("Unreadable table \"" + key + "\": " + error.what());
        return std::nullopt;
    }
}
