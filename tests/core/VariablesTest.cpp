/*
 * Pins the tables, lookups, price categories and titles of Variables to known values. Product
 * lines are numbered 0 to 3, and the tables are indexed by that number, with 2 for "Cpu" and 3 for
 * "OS". The table and lookup tests run without a store. The price tests call Boot() first, then
 * write a line's highest price through Data and check what Variables makes of it, also after a
 * change of save slot. The title test loads its own small set of texts, so it does not depend on
 * the real language files.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "core/Data.h"
#include "core/LanguageController.h"
#include "core/Variables.h"
#include "support/StoreFixture.h"

// The expected counts are listed by line number. Adding or removing a key means changing its
// line's count here and keeping the importance and obsolete tables at the same length.
TEST(Variables, TablesHaveTheirSizesAndImportanceIsAPermutationOfEachLine) {
    const std::array<size_t, 4> keyCounts{62, 63, 23, 36};
    const std::array<size_t, 4> designCounts{24, 24, 4, 14};
    const std::array<size_t, 4> colourSlots{12, 12, 2, 8};
    const std::array<int, 4> obsoleteCounts{36, 36, 13, 16};
    for (size_t line = 0; line < 4; ++line) {
        SCOPED_TRACE(Variables::OfficeKeys[line]);
        const auto& keys = Variables::CHAR_KEYS()[line];
        EXPECT_EQ(keys.size(), keyCounts[line]);
        // Works on a sorted copy, since sorting puts equal keys side by side for adjacent_find.
        // The table's own order must stay, because a key's position is its index elsewhere.
        std::vector<std::string> unique(keys);
        std::sort(unique.begin(), unique.end());
        EXPECT_EQ(std::adjacent_find(unique.begin(), unique.end()), unique.end()) << "a key repeats";

        std::vector<int> importance = Variables::CHAR_IMPORTANCE()[line];
        std::sort(importance.begin(), importance.end());
        std::vector<int> all(keys.size());
        std::iota(all.begin(), all.end(), 0);
        EXPECT_EQ(importance, all);

        const auto& obsolete = Variables::CHARS_CAN_BE_OBSOLETE()[line];
        EXPECT_EQ(obsolete.size(), keys.size());
        EXPECT_EQ(std::count(obsolete.begin(), obsolete.end(), true), obsoleteCounts[line]);
        EXPECT_EQ(Variables::DesignKeys()[line].size(), designCounts[line]);
        EXPECT_EQ(Variables::ColorAlphas()[line].size(), colourSlots[line]);
        // Compares addresses, not contents: the lookup by name must hand back the table itself
        // rather than a copy.
        EXPECT_EQ(&Variables::ComponentKeys(Variables::OfficeKeys[line]), &keys);
    }
    EXPECT_EQ(Variables::MaxCharsNumber(), 63);
}

TEST(Variables, SpotChecksOfTheTranscribedTables) {
    // Ends of each list and a few entries whose position other code relies on.
    EXPECT_EQ(Variables::CHAR_KEYS()[0][0], "smartphone_width");
    // Index 61 is the last of the 62 keys, so a key inserted anywhere before it shows up here.
    EXPECT_EQ(Variables::CHAR_KEYS()[0][61], "stylus");
    EXPECT_EQ(Variables::CHAR_KEYS()[1][56], "keyboard_support");
    EXPECT_EQ(Variables::CHAR_KEYS()[2][6], "memory_type");
    EXPECT_EQ(Variables::CHAR_KEYS()[2][8], "max_memory_clock");
    EXPECT_EQ(Variables::CHAR_KEYS()[3][4], "dark_mode");
    EXPECT_EQ(Variables::CHAR_KEYS()[3][16], "phone_app");
    // The importance table holds key indices. Going through CharIndex lets the check name the key,
    // so it still holds if the keys are renumbered together with the table.
    EXPECT_EQ(Variables::CHAR_IMPORTANCE()[0].front(), Variables::CharIndex(0, "screen_technology"));
    EXPECT_EQ(Variables::CHAR_IMPORTANCE()[0].back(), Variables::CharIndex(0, "camera_style"));
    EXPECT_EQ(Variables::CHAR_IMPORTANCE()[2][3], Variables::CharIndex(2, "tech_process"));
    EXPECT_TRUE(Variables::CHARS_CAN_BE_OBSOLETE()[0][Variables::CharIndex(0, "smartphone_thickness")]);
    EXPECT_FALSE(Variables::CHARS_CAN_BE_OBSOLETE()[0][Variables::CharIndex(0, "smartphone_width")]);
    EXPECT_FALSE(Variables::CHARS_CAN_BE_OBSOLETE()[3][Variables::CharIndex(3, "phone_app")]);
    // Unlike the characteristic keys, design keys may repeat: "gradient_angle" stands at both 9
    // and 15. Its name alone does not tell which position is meant.
    EXPECT_EQ(Variables::DesignKeys()[0][9], "gradient_angle");
    EXPECT_EQ(Variables::DesignKeys()[0][15], "gradient_angle");
    EXPECT_EQ(Variables::DesignKeys()[3][13], "text_color");
    EXPECT_EQ(Variables::ColorAlphas()[0], (std::vector<bool>{false, false, false, true, true, true, true, false, false,
                                                              false, true, true}));
    EXPECT_EQ(Variables::ColorAlphas()[3], (std::vector<bool>{false, true, true, true, true, true, true, true}));
    EXPECT_EQ(Variables::OfficeCapacities[9], 42);
    EXPECT_EQ(Variables::OFFICE_DEFAULT_EXPENSES[9], 50'000'000);
    EXPECT_EQ(Variables::OfficeOpenPrices[4], 350'000'000);
}

// Names are matched exactly, so "os" is not "OS". The two styles of failure differ: OfficeId and
// CharIndex return -1 for an unknown name, which must be checked before it is used as an index,
// while ComponentKeys throws.
TEST(Variables, OfficeIdAndKeyLookups) {
    EXPECT_EQ(Variables::OfficeId("Cpu"), 2);
    EXPECT_EQ(Variables::OfficeId("OS"), 3);
    EXPECT_EQ(Variables::OfficeId("os"), -1);
    EXPECT_EQ(Variables::OfficeId("FlipSmartphone"), -1);
    EXPECT_THROW(Variables::ComponentKeys("Laptop"), std::invalid_argument);
    EXPECT_THROW(Variables::ComponentKeys(4), std::out_of_range);
    EXPECT_EQ(Variables::CharIndex(2, "no_such_key"), -1);
}

class PriceCategoryTest : public StoreFixture {};

// With a highest price of 1000, the limits are half and three quarters, each belonging to the
// lower category: 500 gives 0, 501 and 750 give 1, 751 gives 2. Prices above the highest stay in 2
// and negative ones in 0.
TEST_F(PriceCategoryTest, CategoriesByRatioToTheLinesHighestPrice) {
    Boot();
    Data::SetInt("SmartphoneMaxPrice", 1000);
    struct Case { int price; int category; };
    for (Case c : {Case{0, 0}, Case{500, 0}, Case{501, 1}, Case{750, 1}, Case{751, 2}, Case{1000, 2}, Case{5000, 2},
                   Case{-10, 0}}) {
        EXPECT_EQ(Variables::PriceCategory(0, c.price), c.category) << c.price;
    }
    // No highest price yet: everything is the top category.
    for (int price : {0, 1, 300}) EXPECT_EQ(Variables::PriceCategory(1, price), 2) << price;
}

TEST_F(PriceCategoryTest, UpdateMaxPriceOnlyRaisesAndFollowsTheLoadedSlot) {
    Boot();
    Data::SetInt("CpuMaxPrice", 400);
    // A lower price and an equal one must both leave the stored 400 alone.
    Variables::UpdateMaxPrice(2, 300);
    Variables::UpdateMaxPrice(2, 400);
    EXPECT_EQ(Data::GetInt("CpuMaxPrice"), 400);
    Variables::UpdateMaxPrice(2, 800);
    EXPECT_EQ(Data::GetInt("CpuMaxPrice"), 800);
    // The same price of 400 is now half of 800 and falls to category 0; against the old highest
    // price of 400 it would be in category 2.
    EXPECT_EQ(Variables::PriceCategory(2, 400), 0);

    Data::SetIntSetting("SavesAmount", 2);
    // Stores the 800 in the current slot before another is loaded, as the last check reads it back
    // from there.
    Data::Save();
    Data::LoadSave(1);  // a fresh game: no highest price
    // Category 2 shows that the highest price is looked up again after loading; a remembered 800
    // would still give 0.
    EXPECT_EQ(Variables::PriceCategory(2, 400), 2);
    Data::LoadSave(0);
    EXPECT_EQ(Variables::PriceCategory(2, 400), 0);
}

// The texts are in lower case, so the capital in "Processors" and "Tablet" can only come from the
// true flag, and false returns the text as it stands.
TEST_F(PriceCategoryTest, TitlesAreTheTextsOfTheLineKeys) {
    Boot();
    // Must succeed before the titles are compared, since they are looked up in the texts loaded
    // here.
    ASSERT_TRUE(LanguageController::LoadFromText(
        R"({"values":[{"id":"processors","value":"processors"},{"id":"os","value":"operating systems"},)"
        R"({"id":"tablet","value":"tablet"}]})"));
    EXPECT_EQ(Variables::OfficeTitle(2, true), "Processors");
    EXPECT_EQ(Variables::OfficeTitle(3, false), "operating systems");
    EXPECT_EQ(Variables::ComponentTitle(1, true), "Tablet");
    EXPECT_THROW(Variables::OfficeTitle(4, true), std::out_of_range);
}
