/*
 * Checks the texts that Rating::GetPresentationHighlights picks for a product's keynote: two
 * highlights and six rows of title and text. There is no scene or input. Each test stores a
 * neutral product number 5 with Plain, changes the few values it is about, calls the function and
 * compares whole strings, colour markup included. The expected strings are put together from the
 * same key and importance tables that the game uses, so most checks name a rank in the importance
 * order rather than a fixed characteristic.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/CustomMath.h"
#include "core/Data.h"
#include "core/JsonRecord.h"
#include "core/LanguageController.h"
#include "core/TimeController.h"
#include "core/Variables.h"
#include "fixtures/market-db/MarketDb.h"
#include "release/Rating.h"
#include "support/StoreFixture.h"

// The keynote's texts on the round-number database: every level string is "L<level>", a phone level's
// technology rate is 10 x level and a processor's 0, 7, 13, 20. Texts are looked up without a language,
// so a key shows as itself ("display_size" capitalised is "Display_size").
class Highlights : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        Boot();
        market_db::Install();
        LanguageController::Reset();
        // Replaces the phrases with three known ones so that the wording is fixed. {0} marks where
        // the value goes: "{0} cheaper" becomes "25% cheaper". A parse failure ends the set-up
        // here.
        ASSERT_TRUE(Rating::LoadPhrasesFromText(
            R"({"values":[{"id":"most_technologically_advanced_1/1","value":"the most advanced {0}"},)"
            R"({"id":"most_technologically_advanced_2/1","value":"the most advanced {0} ever"},)"
            R"({"id":"presentation.cheaper_than_competitors/1","value":"{0} cheaper"}]})"));
        // Fixes the current date, which the release date row shows as "03.04.2014", day before
        // month.
        TimeController::Day = 3;
        TimeController::Month = 4;
        TimeController::Year = 2014;
    }
    // The phrases are held statically, so they are emptied here and do not reach the tests that
    // run afterwards.
    void TearDown() override {
        Rating::LoadPhrasesFromText(R"({"values":[]})");
        StoreFixture::TearDown();
    }

    static std::string C(const std::string& text) { return CustomMath::ColorString(text, "#40CAFF"); }
    static std::string Key(int line, int k) { return Variables::ComponentKeys(line)[static_cast<size_t>(k)]; }
    // Needs a non-empty text, since it writes to the first character. The cast to unsigned char is
    // there because toupper is undefined for negative values.
    static std::string Cap(std::string text) {
        text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
        return text;
    }
    static std::string Up(std::string text) {
        for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return text;
    }
    // Turns a rank into a characteristic: j is the place in the line's importance order, with 0
    // the most important, and the result is an index into the component keys.
    static int Imp(int line, size_t j) { return Variables::CHAR_IMPORTANCE()[static_cast<size_t>(line)][j]; }
    // Wording of a characteristic that is new to the market. In Row below the colour lies on the
    // level, here it lies on the word NEW.
    static std::string NewText(int line, int k, int level) {
        return C("NEW") + " " + Cap(Key(line, k)) + ": L" + std::to_string(level);
    }
    static std::string Row(int line, int k, int level) { return Cap(Key(line, k)) + ": " + C("L" + std::to_string(level)); }

    // Product 5 of a line with every level at 1, known to the market at those levels: nothing new, nothing
    // above the market's best, no lead and no price advantage unless a test sets one.
    static void Plain(int line) {
        const std::string key(Variables::OfficeKeys[static_cast<size_t>(line)]);
        const auto count = Variables::ComponentKeys(line).size();
        Data::SetIntArray(key + "Values5", std::vector<int>(count, 1));
        Data::SetIntArray(key + "MaxValues", std::vector<int>(count, 1));
        // These numbered keys hold the best rate per characteristic, while the key without a
        // number further down holds the best of whole products. A phone's level 1 rates 10, far
        // below 100, so nothing counts as new.
        for (size_t k = 0; k < count; ++k) Data::SetInt(key + "MaxTechRate" + std::to_string(k), 100);
        Data::SetInt(key + "TechnologyRate5", 100);
        Data::SetInt(key + "MaxTechRate", 100);
        // 500 for a rate of 100 is 5 per point, well above the 1 per point that the market asks
        // for a processor, so there is no price advantage.
        Data::SetInt(key + "Price5", 500);
        Data::SetString(key + "Name5", "Nova 5");
    }
    // Two characteristics of a phone at level 2, above what the market's characteristics have reached.
    static void TwoNewPhoneTechnologies(int a, int b) {
        // Starts from the stored list, so Plain has to run first; with an empty list the two
        // assignments would write out of range.
        auto values = Data::GetIntArray("SmartphoneValues5");
        values[static_cast<size_t>(a)] = values[static_cast<size_t>(b)] = 2;
        Data::SetIntArray("SmartphoneValues5", values);
        // The market's best drops to 10 for every characteristic. Level 2 rates 20 and is new,
        // while level 1 rates 10, which only equals the best and is not.
        for (size_t k = 0; k < values.size(); ++k) Data::SetInt("SmartphoneMaxTechRate" + std::to_string(k), 10);
    }
};

// Follows how one candidate shifts the others: whatever takes the second highlight pushes the new
// technologies one place further on.
TEST_F(Highlights, NewTechnologiesFillTheHighlightsByImportanceAfterATechnologyLead) {
    struct Case {
        bool lead;
        const char* what;
    };
    for (const Case c : {Case{true, "lead"}, Case{false, "no lead"}}) {
        // Plain runs again on each pass and puts the technology rate back to 100, otherwise the
        // 900 of the first pass would still be a lead in the second.
        Plain(0);
        const int first = Imp(0, 0), second = Imp(0, 3);  // the more important one first
        TwoNewPhoneTechnologies(second, first);
        if (c.lead) Data::SetInt("SmartphoneTechnologyRate5", 900);
        const auto h = Rating::GetPresentationHighlights(0, 5);
        if (c.lead) {
            // The lead takes the second highlight. The more important technology then goes to the
            // first highlight and the other one to the first row.
            EXPECT_EQ(h.highlights[1], C("The most advanced smartphone") + "\nTechnology_rate: 900");
            EXPECT_EQ(h.highlights[0], NewText(0, first, 2));
            EXPECT_EQ(h.titles[0], C("NEW") + " " + Up(Key(0, second)));
            EXPECT_EQ(h.texts[0], Row(0, second, 2));
        } else {
            EXPECT_EQ(h.highlights[1], C("Innovational_technology") + "\n" + Cap(Key(0, first)) + ": L2");
            EXPECT_EQ(h.highlights[0], NewText(0, second, 2));
            // Ranks 0 and 3 are already used as highlights, so the rows start with rank 1.
            EXPECT_EQ(h.titles[0], Up(Key(0, Imp(0, 1)))) << "then the ordinary characteristics";
        }
    }
}

TEST_F(Highlights, APlainProcessorShowsItsCharacteristicsInImportanceOrderAndItsPrice) {
    Plain(2);
    // The whole save is turned into text before and after the call, so a write to any key would
    // show up as a difference.
    const std::string before = ToJsonText(Data::CurrentSaveRecord());
    const auto h = Rating::GetPresentationHighlights(2, 5);
    EXPECT_EQ(ToJsonText(Data::CurrentSaveRecord()), before) << "nothing is written";
    EXPECT_EQ(h.highlights[0], Cap(Key(2, Imp(2, 0))) + ": " + C("L1"));
    EXPECT_EQ(h.highlights[1], C("Technology_upgrade") + "\n" + Cap(Key(2, Imp(2, 1))));
    // Ranks 0 and 1 are used by the highlights, so row 0 shows rank 2 and row 4 shows rank 6. Row
    // 5 is left for the price.
    for (size_t row = 0; row < 5; ++row) {
        const int k = Imp(2, row + 2);
        EXPECT_EQ(h.titles[row], Up(Key(2, k))) << row;
        EXPECT_EQ(h.texts[row], Row(2, k, 1)) << row;
    }
    EXPECT_EQ(h.titles[5], "PRICE");
    EXPECT_EQ(h.texts[5], "500" + C("$"));
}

TEST_F(Highlights, APriceAdvantageTakesTheNextRowWhenTheSecondHighlightIsTaken) {
    for (const bool lead : {true, false}) {
        Plain(2);
        Data::SetInt("CpuPrice5", 75);  // 0.75 per point where the market asks 1: 25 % cheaper
        // The rate is already 100 after Plain; lowering the market's best to 50 is what makes it a
        // lead. The next pass calls Plain, which puts the best back to 100.
        if (lead) Data::SetInt("CpuTechnologyRate5", 100), Data::SetInt("CpuMaxTechRate", 50);
        const auto h = Rating::GetPresentationHighlights(2, 5);
        // With a lead the second highlight is taken and the price moves to row 0, ahead of rank 1.
        // The percentage is coloured in a row but plain in a highlight.
        if (lead) {
            EXPECT_EQ(h.titles[0], "BEST_PRICE");
            EXPECT_EQ(h.texts[0], C("25%") + " cheaper");
            EXPECT_EQ(h.titles[1], Up(Key(2, Imp(2, 1)))) << "the second characteristic follows it";
        } else {
            EXPECT_EQ(h.highlights[1], C("Best_price") + "\n25% cheaper");
            EXPECT_EQ(h.titles[0], Up(Key(2, Imp(2, 1))));
        }
    }
}

TEST_F(Highlights, APrivateSystemShowsItsLicenceAndAFreeOneItsPrice) {
    struct Case {
        int licence;
        const char* title;
        std::string text;
    };
    // Plain stores a price of 500 for every case. Types 0 and 1 must ignore it, and type 0 changes
    // the row's title as well.
    for (const Case& c : {Case{0, "LICENSE_TYPE", C("PRIVATE")}, Case{1, "PRICE", C("FREE")}, Case{2, "PRICE", "500" + C("$")}}) {
        Plain(3);
        Data::SetInt("OSLicenseType5", c.licence);
        const auto h = Rating::GetPresentationHighlights(3, 5);
        EXPECT_EQ(h.titles[5], c.title) << c.licence;
        EXPECT_EQ(h.texts[5], c.text) << c.licence;
    }
}

TEST_F(Highlights, StrongComponentsOfADeviceGetARowAndWeakOnesNone) {
    Plain(1);
    Data::SetIntArray("TabletValues5", {});  // no characteristic rows: the component rows show plainly
    // Slot 0 is the processor and slot 1 the system. Company -1 is the player, so the processor is
    // the player's number 2 and the system is number 0 of company 4.
    Data::SetIntArray("TabletComponentCompanies5", {-1, 4});
    Data::SetIntArray("TabletComponentIDs5", {2, 0});
    Data::SetString("CpuName2", "Quanta X1");
    NewsComponent system;
    system.name = "Orbit 7";
    system.rating = 6.5f;
    Data::SetNewComponent(3, 4, 0, system);

    Data::SetFloat("CpuRating2", 6.9f);
    auto h = Rating::GetPresentationHighlights(1, 5);
    EXPECT_EQ(h.titles[0], "Nova 5") << "no component row: the name row is first";

    // 8.36 is shown with one decimal as 8.4. The system still rates 6.5 and gets no row, so the
    // release date follows directly.
    Data::SetFloat("CpuRating2", 8.36f);
    h = Rating::GetPresentationHighlights(1, 5);
    EXPECT_EQ(h.titles[1], C("8.4\u2605") + " PROCESSOR");
    EXPECT_EQ(h.texts[1], "Quanta X1");
    EXPECT_EQ(h.titles[2], "RELEASE_DATE");

    Data::SetFloat("OSRating0", 9.0f);  // a player's system of that number does not count: the rival's does
    // 7.0 is enough for a row where 6.9 was not, and a whole number is shown without a decimal.
    system.rating = 7.0f;
    Data::SetNewComponent(3, 4, 0, system);
    h = Rating::GetPresentationHighlights(1, 5);
    EXPECT_EQ(h.titles[2], C("7\u2605") + " OS");
    EXPECT_EQ(h.texts[2], "Orbit 7");

    // Arrays too short to hold both slots, or a rival record that is not there, give no row.
    Data::SetIntArray("TabletComponentIDs5", {2});
    // The single id would cover the processor's slot, yet that row disappears as well: both slots
    // have to be present before either is read.
    EXPECT_EQ(Rating::GetPresentationHighlights(1, 5).titles[1], "RELEASE_DATE");
    Data::SetIntArray("TabletComponentIDs5", {9, 40});
    Data::SetIntArray("TabletComponentCompanies5", {4, 4});
    EXPECT_EQ(Rating::GetPresentationHighlights(1, 5).titles[1], "RELEASE_DATE");
}

// With no levels there is nothing to put in the highlights, and the general facts fill the rows
// from the top.
TEST_F(Highlights, AProductWithoutLevelsShowsItsDateRateAndNameWithTheCompany) {
    Plain(0);
    Data::SetString("CompanyName", "Northwind Mobile");
    Data::SetIntArray("SmartphoneValues5", {});
    const auto h = Rating::GetPresentationHighlights(0, 5);
    EXPECT_EQ(h.highlights[0], "");
    EXPECT_EQ(h.highlights[1], "");
    EXPECT_EQ(h.titles[0], "Nova 5");
    EXPECT_EQ(h.texts[0], C("Northwind Mobile"));
    EXPECT_EQ(h.titles[1], "RELEASE_DATE");
    EXPECT_EQ(h.texts[1], C("03.04.2014"));
    EXPECT_EQ(h.titles[2], "TECHNOLOGY_RATE");
    EXPECT_EQ(h.texts[2], C("100"));
    EXPECT_EQ(h.titles[3], "");
    // The price keeps index 5 instead of closing up behind the last filled row, so empty rows can
    // lie in between.
    EXPECT_EQ(h.titles[5], "PRICE");
}

// A stored level list shorter than the line's keys: characteristics past its end are skipped, the ones
// it holds show in importance order among the first entries of the importance list.
TEST_F(Highlights, AShortLevelListShowsOnlyTheLevelsItHolds) {
    Plain(0);
    constexpr int n = 12;
    Data::SetIntArray("SmartphoneValues5", std::vector<int>(n, 1));
    std::vector<int> held;
    bool skips = false;
    // Looks at the first n ranks only. If rank 1 names characteristic 15, it lies past the 12
    // stored levels and is dropped, and the next held rank moves up.
    for (size_t j = 0; j < n; ++j) {
        if (Imp(0, j) < n) held.push_back(Imp(0, j));
        else skips = true;
    }
    // held[0] and held[1] are read below, so two entries are needed. Without a skipped one the
    // test would show nothing about short lists.
    ASSERT_TRUE(skips && held.size() >= 2) << "the importance list puts later characteristics early";
    const auto h = Rating::GetPresentationHighlights(0, 5);
    EXPECT_EQ(h.highlights[0], Cap(Key(0, held[0])) + ": " + C("L1"));
    EXPECT_EQ(h.highlights[1], C("Technology_upgrade") + "\n" + Cap(Key(0, held[1])));
    // Two entries go to the highlights and at most five fit before the price. Six held give 4 rows
    // from index 0 and the date at 4; four held give 2 rows, so the name is at 0, they are at 1
    // and 2, and the date is at 3.
    const size_t rows = std::min<size_t>(held.size() - 2, 5);
    const size_t top = rows <= 2 ? 1 : 0;  // few rows: the product's name heads them
    if (top) {
        EXPECT_EQ(h.titles[0], "Nova 5");
    }
    for (size_t r = 0; r < rows; ++r) EXPECT_EQ(h.titles[r + top], Up(Key(0, held[r + 2])));
    if (rows < 5) {
        EXPECT_EQ(h.titles[rows + top], "RELEASE_DATE");
    }
}
