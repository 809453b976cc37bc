/*
 * Checks the text form in which a rating analysis is stored and the numbers behind each panel row,
 * using static functions of Rating and no fixture. Parsing and writing must be inverse and keep
 * the order of entries, because names and numbers are matched by position. DescribeAnalysisRow
 * then turns a value and its range into label, bar fill and colour.
 */
#include <gtest/gtest.h>

#include "release/Rating.h"

namespace {
// Names joined by ";" come before the bar. After it, "/" separates entries and ";" the value,
// maximum and minimum within one.
const char* kProcessorExample =
    "price_to_technology_rate;extra_charge;fans_bonus;upgrades;random_points;last_ratings;last_release|"
    "3.5;5;0.5/0.25;1;-1/0.8;1.5;0/0;0.75;0/-0.12;0.5;-0.5/0.5;1.5;-0.75/0.15;0.5;-0.3";
}

TEST(RatingAnalysisTest, TextRoundTripsInContributionOrder) {
    const RatingAnalysis parsed = Rating::ParseRatingAnalysis(kProcessorExample);
    ASSERT_EQ(parsed.Size(), 7u);
    EXPECT_EQ(parsed.Entries()[0].first, "price_to_technology_rate");
    EXPECT_EQ(parsed.Entries()[6].first, "last_release");
    EXPECT_FLOAT_EQ(parsed.Find("random_points")->value, -0.12f);
    EXPECT_FLOAT_EQ(parsed.Find("last_ratings")->minimum, -0.75f);
    EXPECT_EQ(Rating::RatingAnalysisToString(parsed), kProcessorExample);
    EXPECT_EQ(Rating::RatingAnalysisToString(Rating::ParseRatingAnalysis(Rating::RatingAnalysisToString(parsed))),
              kProcessorExample);
}

// Whatever the device's language, the text uses "." and reads a "," written by an older save alike.
TEST(RatingAnalysisTest, NumbersUseAPointAndReadACommaToo) {
    RatingAnalysis analysis;
    analysis.Add("camera", 0.1234567f, 0.5f, -0.25f);
    analysis.Add("beginner_bonus", 1.0606601f, 0, 0);
    analysis.Add("obsolete_technologies", -0.075f, 0, 0);
    // Numbers carry at most seven significant digits without trailing zeros: 1.0606601 becomes
    // 1.06066, while 0.1234567 stays whole.
    EXPECT_EQ(Rating::RatingAnalysisToString(analysis),
              "camera;beginner_bonus;obsolete_technologies|0.1234567;0.5;-0.25/1.06066;0;0/-0.075;0;0");
    const RatingAnalysis fromComma = Rating::ParseRatingAnalysis("camera;upgrades|0,25;0,5;-0,25/0;0,75;0");
    EXPECT_FLOAT_EQ(fromComma.Find("camera")->value, 0.25f);
    EXPECT_FLOAT_EQ(fromComma.Find("camera")->minimum, -0.25f);
    EXPECT_FLOAT_EQ(fromComma.Find("upgrades")->maximum, 0.75f);
    // Damaged texts give what can be read, never a crash.
    EXPECT_TRUE(Rating::ParseRatingAnalysis("").Empty());
    EXPECT_TRUE(Rating::ParseRatingAnalysis("no separator").Empty());
    // The second name has no numbers and is left out, while the first is still read.
    EXPECT_EQ(Rating::ParseRatingAnalysis("a;b|1;2;3").Size(), 1u);
    // An unreadable number counts as 0 and its entry is kept.
    EXPECT_FLOAT_EQ(Rating::ParseRatingAnalysis("a|x;2;3").Find("a")->value, 0.0f);
}

TEST(RatingAnalysisTest, PanelRowsShowValueRangeFillAndColour) {
    const float soft = 200.0f / 255.0f;
    struct Case { float value, maximum, minimum; const char* label; float fill; float r, g; };
    // Fill is (value - minimum) / (maximum - minimum) after rounding to two decimals. For 0.256
    // that is (0.26 + 0.25) / 0.75 = 0.68; unrounded it would be about 0.675. Bonus rows have a
    // range of zero, so they must not be divided: above 0 the bar is full, otherwise empty.
    for (Case c : {Case{0.25f, 1, -1, "0.25 / 1", 0.625f, 1, 1},
                   Case{-1, 1, -1, "-1 / 1", 0, 1, soft},         // at its minimum: empty bar
                   Case{5, 5, 0.5f, "5 / 5", 1, 1, 1},             // at its maximum: full bar
                   Case{0.256f, 0.5f, -0.25f, "0.26 / 0.5", 0.68f, 1, 1},  // rounded first
                   Case{0.25f, 0, 0, "+0.25", 1, soft, 1},         // bonus rows
                   Case{-0.05f, 0, 0, "-0.05", 0, 1, soft},
                   Case{0, 0, 0, "0", 0, 1, 1}}) {
        const AnalysisRowView row = Rating::DescribeAnalysisRow(c.value, c.maximum, c.minimum);
        EXPECT_EQ(row.valueLabel, c.label);
        EXPECT_NEAR(row.fill, c.fill, 1e-5) << c.label;
        EXPECT_FLOAT_EQ(row.color[0], c.r) << c.label;
        EXPECT_FLOAT_EQ(row.color[1], c.g) << c.label;
    }
    EXPECT_EQ(Rating::AnalysisTitle("Nova", 450), "Nova | 450$");
}
