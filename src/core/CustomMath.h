#pragma once
// Small number, text and colour helpers every screen uses: grouped and shortened numbers, half-even
// rounding, overflow-guarded sums, averages, rich-text colour tags and the word for "years".
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Random.h"

class CustomMath {
public:
    // Sums and CorrectedMaxValue treat anything above this as an overflow.
    static constexpr std::int64_t OverflowMark = 9'000'000'000'000'000'000LL;

    // Digits grouped by three with setting "number_separator" (default ",").
    static std::string FormatInt(std::int64_t n);
    // Same, with an explicit separator (tests and callers that already hold it).
    static std::string FormatInt(std::int64_t n, std::string_view separator);
    // Three significant digits and a suffix: 1999 -> "1.99k", 99999 -> "100k".
    static std::string FormatInt3Symbols(std::int64_t n);

    // A real as the game prints it: the shortest text that reads back as the same number, with "."
    // whatever the locale ("1.05", never "1.050000"); "NaN", "Infinity" and "-Infinity" as such.
    static std::string RealString(float value);
    static std::string RealString(double value);

    // f rounded to `digits` decimals (0..15), ties to the even digit, computed in double.
    static float Round(float f, int digits);

    // Exact sum; a total above the long range gives OverflowMark, below it -OverflowMark.
    static std::int64_t Sum(std::span<const std::int64_t> values);
    static std::int64_t Sum(std::span<const int> values);
    static std::int64_t Max(std::span<const std::int64_t> values);
    static std::int64_t Max(std::int64_t a, std::int64_t b) { return a > b ? a : b; }
    static std::int64_t Min(std::span<const std::int64_t> values);
    // The largest value, ignoring entries beyond the overflow mark (0 when nothing usable is left).
    static std::int64_t CorrectedMaxValue(std::span<const std::int64_t> values);

    static std::int64_t Average(std::span<const std::int64_t> values);
    static std::int64_t Average(std::span<const std::int64_t> values, bool removeZeros);
    static float Average(std::span<const float> values);
    static std::int64_t Clamp(std::int64_t value, std::int64_t min, std::int64_t max);

    // <color="#RRGGBBAA">s</color>
    static std::string ColorString(std::string_view s, std::string_view hex);
    static std::string ColorString(std::string_view s, float r, float g, float b, float a);
    template <typename Colour>
        requires requires(const Colour& c) { c.r; c.g; c.b; c.a; }
    static std::string ColorString(std::string_view s, const Colour& c) {
        return ColorString(s, static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b),
                           static_cast<float>(c.a));
    }
    // "#RRGGBBAA", each channel clamped to 0..1 and rounded to 0..255.
    static std::string HexColor(float r, float g, float b, float a);

    // The word for "years" fitting the number in the current language.
    static std::string YearsString(int years);
    // An age with its word: Russian by its own years rule, the other languages by their plural forms.
    static std::string AgeString(int years);
    // The Russian plural of "years"; split out so the rule can be checked without a loaded language.
    static std::string RussianYears(int years);

    // Angle of the direction (x, y) in degrees, 0 <= angle < 360; the zero vector gives 0.
    static float GetAngleFromVectorFloat(float x, float y);

    // The characters of s (UTF-8 code points) that occur in validCharacters, in their order.
    static std::string ToLimitedString(std::string_view s, std::string_view validCharacters);

    // A table of int rows stored as the save string `key`: the text of an IntArray2D,
    // {"value":[{"value":[...]},...]} (the camera values of a product series).
    static void Set2DArray(const std::string& key, const std::vector<std::vector<int>>& values);
    // The rows stored under `key` (or read from `defaultText` when the key is absent); no table for an
    // empty text, and none (with the error logged) for a text that is not such a table.
    static std::optional<std::vector<std::vector<int>>> Get2DArray(const std::string& key, const std::string& defaultText);

    // Shuffles in place with the game's random source, so seeded runs repeat.
    template <typename T>
    static void Shuffle(std::vector<T>& items) {
        engine::Random::Instance().Shuffle(items);
    }
};
