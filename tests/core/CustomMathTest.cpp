/*
 * Pins down the number, text and table helpers of CustomMath by exact results, mostly at the
 * edges: the 64-bit limits, ties, empty lists, NaN and negative input. Most of them are pure
 * functions and are tested without a fixture. The two-dimensional tables go through Data, so those
 * tests boot a store first. Several tests are tables of input and expected text, where the failing
 * input is printed with the message.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "core/CustomMath.h"
#include "core/Data.h"
#include "support/StoreFixture.h"

namespace {

// The value a sum is held at when it overflows, negated for underflow. It lies below the 64-bit
// maximum of about 9.22e18, so larger genuine values exist.
constexpr std::int64_t kMark = 9'000'000'000'000'000'000LL;
constexpr std::int64_t kLongMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kLongMin = std::numeric_limits<std::int64_t>::min();

TEST(CustomMath, FormatIntGroupsDigitsByThree) {
    const struct {
        std::int64_t n;
        const char* separator;
        const char* expected;
    } cases[] = {
        {0, ",", "0"},
        {100, ",", "100"},
        {999, ",", "999"},
        {1000, ",", "1,000"},
        {-1234, ",", "-1,234"},
        {15'000'000, ",", "15,000,000"},
        {1'234'567, " ", "1 234 567"},
        {kLongMin, ",", "-9,223,372,036,854,775,808"},
    };
    for (const auto& c : cases) EXPECT_EQ(CustomMath::FormatInt(c.n, c.separator), c.expected) << c.n;
}

// Rounding depends on the digits before the point. With two, the result is rounded to one decimal:
// 45678 gives 45.7k and 99999 gives 100k. With one or three, the rest is cut: 9999 gives 9.99k and
// 999999 gives 999k, so the last does not spill over to 1m.
TEST(CustomMath, FormatInt3SymbolsKeepsThreeSignificantDigits) {
    const struct {
        std::int64_t n;
        const char* expected;
    } cases[] = {
        {0, "0"},          {999, "999"},       {1000, "1k"},           {1500, "1.5k"},
        {1999, "1.99k"},   {9999, "9.99k"},    {10000, "10k"},         {12345, "12.3k"},
        {99999, "100k"},   {100000, "100k"},   {123456, "123k"},       {999999, "999k"},
        {1000000, "1m"},   {2'500'000'000, "2.5b"}, {-45678, "-45.7k"}, {kMark, "9Q"},
        {kLongMax, "9.22Q"}, {kLongMin, "-9.22Q"}, {-999, "-999"},
    };
    for (const auto& c : cases) EXPECT_EQ(CustomMath::FormatInt3Symbols(c.n), c.expected) << c.n;
}

TEST(CustomMath, RoundSendsTiesToTheEvenDigit) {
    EXPECT_FLOAT_EQ(CustomMath::Round(2.5f, 0), 2.0f);
    EXPECT_FLOAT_EQ(CustomMath::Round(3.5f, 0), 4.0f);
    EXPECT_FLOAT_EQ(CustomMath::Round(-2.5f, 0), -2.0f);
    EXPECT_FLOAT_EQ(CustomMath::Round(0.125f, 2), 0.12f);  // 0.125 is exact in binary: a true tie
    // 0.375 is an exact tie too: 37.5 hundredths go up to the even 38, where 12.5 above went down
    // to 12.
    EXPECT_FLOAT_EQ(CustomMath::Round(0.375f, 2), 0.38f);
    EXPECT_FLOAT_EQ(CustomMath::Round(2.675f, 2), 2.67f);  // 2.675f widens to just below the tie
    EXPECT_FLOAT_EQ(CustomMath::Round(99.99f, 1), 100.0f);
}

TEST(CustomMath, SumSaturatesOnOverflowAndKeepsTrueTotals) {
    const std::vector<std::int64_t> overflow = {kLongMax, 10};
    EXPECT_EQ(CustomMath::Sum(overflow), kMark);
    // A wrap that lands just below zero used to slip through as a negative total.
    const std::vector<std::int64_t> nearWrap = {kLongMax, kLongMax, 3};
    EXPECT_EQ(CustomMath::Sum(nearWrap), kMark);
    const std::vector<std::int64_t> small = {-10, 5};
    EXPECT_EQ(CustomMath::Sum(small), -5);
    const std::vector<std::int64_t> underflow = {kLongMin, -1};
    EXPECT_EQ(CustomMath::Sum(underflow), -kMark);
    const std::vector<int> ints = {std::numeric_limits<int>::max(), std::numeric_limits<int>::max()};
    // Elements of type int are added up in 64 bits, so two maxima give their true total.
    EXPECT_EQ(CustomMath::Sum(ints), 2LL * std::numeric_limits<int>::max());
    EXPECT_EQ(CustomMath::Sum(std::vector<std::int64_t>{}), 0);
}

TEST(CustomMath, ExtremesAndCorrectedMax) {
    // An empty list gives the starting value of the search, the lowest number for Max and the
    // highest for Min. Callers have to expect these extremes.
    EXPECT_EQ(CustomMath::Max(std::vector<std::int64_t>{}), kLongMin);
    EXPECT_EQ(CustomMath::Min(std::vector<std::int64_t>{}), kLongMax);
    EXPECT_EQ(CustomMath::Max(std::vector<std::int64_t>{3, -1, 7}), 7);
    EXPECT_EQ(CustomMath::Min(std::vector<std::int64_t>{3, -1, 7}), -1);
    const std::int64_t big = 9'100'000'000'000'000'000LL;
    // The 9.1e18 entry, above kMark, is passed over, leaving 5 or -5 as the answer; when nothing
    // else is in the list the result is 0. A list of ordinary negatives also gives 0, not its
    // largest element.
    EXPECT_EQ(CustomMath::CorrectedMaxValue(std::vector<std::int64_t>{5, big}), 5);
    EXPECT_EQ(CustomMath::CorrectedMaxValue(std::vector<std::int64_t>{-3, -7}), 0);
    EXPECT_EQ(CustomMath::CorrectedMaxValue(std::vector<std::int64_t>{-5, big}), -5);
    EXPECT_EQ(CustomMath::CorrectedMaxValue(std::vector<std::int64_t>{big}), 0);
}

TEST(CustomMath, Averages) {
    const std::vector<std::int64_t> values = {4, 0, 0, 8};
    // With true, zeros are left out of the divisor: 12 / 2 = 6. With false, or by default, they
    // count: 12 / 4 = 3.
    EXPECT_EQ(CustomMath::Average(values, true), 6);
    EXPECT_EQ(CustomMath::Average(values, false), 3);
    EXPECT_EQ(CustomMath::Average(values), 3);
    EXPECT_EQ(CustomMath::Average(std::vector<std::int64_t>{-7, 0}), -3);  // toward zero
    // Leaving out the zeros empties this list, so the result must be 0 without dividing by zero.
    // An empty float list gives NaN instead, as checked below.
    EXPECT_EQ(CustomMath::Average(std::vector<std::int64_t>{0, 0}, true), 0);
    EXPECT_EQ(CustomMath::Average(std::vector<std::int64_t>{}), 0);
    EXPECT_FLOAT_EQ(CustomMath::Average(std::vector<float>{1.0f, 2.0f}), 1.5f);
    EXPECT_TRUE(std::isnan(CustomMath::Average(std::vector<float>{})));
    EXPECT_EQ(CustomMath::Clamp(5, 0, 3), 3);
    EXPECT_EQ(CustomMath::Clamp(-5, 0, 3), 0);
}

TEST(CustomMath, ColourTags) {
    EXPECT_EQ(CustomMath::ColorString("Hi", "#FF0000FF"), "<color=\"#FF0000FF\">Hi</color>");
    struct Colour {
        float r, g, b, a;
    };
    // Works with a type that merely has r, g, b and a. Channels are clamped to 0..1 and rounded:
    // 0.5 * 255 = 127.5 becomes 80 in hex, -2 becomes 00 and 7 becomes FF.
    EXPECT_EQ(CustomMath::ColorString("x", Colour{1.0f, 0.5f, -2.0f, 7.0f}), "<color=\"#FF8000FF\">x</color>");
    // NaN is written as 00, and an alpha of 0.2 is 51, or 33 in hex.
    EXPECT_EQ(CustomMath::HexColor(NAN, 0.0f, 1.0f, 0.2f), "#0000FF33");
}

// The last digit picks the word, except that 11 to 14 take the third form whatever their last
// digit: 21 and 101 go with 1, but 11 and 111 do not. The sign is ignored.
TEST(CustomMath, RussianYearsFollowTheLastTwoDigits) {
    const struct {
        int years;
        const char* word;
    } cases[] = {
        {1, "год"},   {21, "год"},  {101, "год"}, {2, "года"}, {4, "года"},  {22, "года"}, {5, "лет"},
        {10, "лет"},  {11, "лет"},  {12, "лет"},  {14, "лет"}, {20, "лет"},  {0, "лет"},   {111, "лет"},
        {-1, "год"},  {-3, "года"},
    };
    for (const auto& c : cases) EXPECT_EQ(CustomMath::RussianYears(c.years), c.word) << c.years;
}

TEST(CustomMath, AngleOfADirection) {
    EXPECT_FLOAT_EQ(CustomMath::GetAngleFromVectorFloat(0, -1), 270.0f);
    EXPECT_FLOAT_EQ(CustomMath::GetAngleFromVectorFloat(1, 0), 0.0f);
    EXPECT_NEAR(CustomMath::GetAngleFromVectorFloat(-3, 3), 135.0f, 1e-4);
    EXPECT_FLOAT_EQ(CustomMath::GetAngleFromVectorFloat(0, 0), 0.0f);
    // The raw angle is a tiny negative number, and adding 360 to it in float rounds to exactly
    // 360. The result must still stay below 360.
    const float nearlyFull = CustomMath::GetAngleFromVectorFloat(1.0f, -1e-9f);
    EXPECT_GE(nearlyFull, 0.0f);
    EXPECT_LT(nearlyFull, 360.0f);
}

TEST(CustomMath, LimitedStringKeepsOnlyValidCharacters) {
    EXPECT_EQ(CustomMath::ToLimitedString("1a2 b3", "0123456789"), "123");
    // Filtering has to go by whole characters. In UTF-8 the last byte of "₽" is also the last byte
    // of "н", so a filter by bytes would let a stray byte through.
    EXPECT_EQ(CustomMath::ToLimitedString("цена 5₽", "0123456789₽"), "5₽");
    EXPECT_EQ(CustomMath::ToLimitedString("", "abc"), "");
}

TEST(CustomMath, ShuffleKeepsTheElements) {
    // A fixed seed makes the shuffle repeatable. The test compares sorted copies and so does not
    // depend on the order the generator gives.
    engine::Random::Instance().Seed(7);
    std::vector<int> values = {1, 2, 3, 4, 5, 6, 7, 8};
    CustomMath::Shuffle(values);
    auto sorted = values;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    std::vector<int> one = {9};
    CustomMath::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{9});
}

}  // namespace

namespace {
class TwoDimensionalTables : public StoreFixture {};
}  // namespace

// The table and each of its rows are wrapped in an object with a "value" list, so the row 12, 3, 1
// is stored as {"value":[12,3,1]}. Reading separates a table without rows from no table at all,
// which is nullopt, and callers must check for the latter.
TEST_F(TwoDimensionalTables, StoredAsTheTextOfARowTableAndReadBackAsNewRows) {
    Boot();
    CustomMath::Set2DArray("SmartphoneCameraValues0", {{12, 3, 1}, {}, {-5}});
    EXPECT_EQ(Data::GetString("SmartphoneCameraValues0"), R"({"value":[{"value":[12,3,1]},{"value":[]},{"value":[-5]}]})");
    EXPECT_EQ(CustomMath::Get2DArray("SmartphoneCameraValues0", ""),
              (std::vector<std::vector<int>>{{12, 3, 1}, {}, {-5}}));
    CustomMath::Set2DArray("NoRows", {});
    EXPECT_EQ(Data::GetString("NoRows"), R"({"value":[]})");
    EXPECT_EQ(CustomMath::Get2DArray("NoRows", ""), std::vector<std::vector<int>>{});  // a table, with no rows

    // An absent key reads the default text; an empty text gives no table at all.
    EXPECT_EQ(CustomMath::Get2DArray("Absent", R"({"value":[{"value":[4]}]})"), (std::vector<std::vector<int>>{{4}}));
    EXPECT_EQ(CustomMath::Get2DArray("Absent", ""), std::nullopt);
    Data::SetString("Blank", "");
    EXPECT_EQ(CustomMath::Get2DArray("Blank", R"({"value":[]})"), std::nullopt);  // stored empty: no table
    // A damaged text is no table either, and the design screen reading it goes on.
    Data::SetString("Broken", R"({"value":[{"value":[1,)");
    EXPECT_EQ(CustomMath::Get2DArray("Broken", ""), std::nullopt);
}

TEST(RealString, TheShortestTextThatReadsBackAsTheSameNumber) {
    struct Case {
        float value;
        const char* text;
    };
    // Negative zero loses its sign, a small number switches to exponent form, and 2^24 is written
    // out in full. A third needs eight digits before it reads back as the same float.
    for (const Case c : {Case{1.05f, "1.05"}, Case{0.1f, "0.1"}, Case{2.0f, "2"}, Case{-0.5f, "-0.5"}, Case{-0.0f, "0"},
                         Case{1e-7f, "1e-07"}, Case{16777216.0f, "16777216"}, Case{1.0f / 3.0f, "0.33333334"}}) {
        EXPECT_EQ(CustomMath::RealString(c.value), c.text) << c.text;
    }
    // The double has its own shortest text; 0.1f widened to double would need many more digits
    // than "0.1".
    EXPECT_EQ(CustomMath::RealString(0.1), "0.1");
    // The special values are spelled "NaN" and "Infinity", unlike the "nan" and "inf" of the C++
    // library.
    EXPECT_EQ(CustomMath::RealString(std::numeric_limits<float>::quiet_NaN()), "NaN");
    EXPECT_EQ(CustomMath::RealString(-std::numeric_limits<float>::infinity()), "-Infinity");
}
