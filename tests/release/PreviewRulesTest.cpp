/*
 * Checks the rules that turn product data into what the preview panels show: percentages and bars,
 * camera modules, price lines, names, pages and layouts. The first group calls these rules with
 * plain values and needs no game state. The second group boots a store with a market database,
 * saves products in Data, looks them up by office, company and number, and feeds the levels found
 * into the characteristic rows. Those rows rely on the same percentage rule that the first test
 * covers.
 */
#include <gtest/gtest.h>

#include "release/CopiesPanel.h"
#include "release/PreviewRules.h"

// The percentage is value over best, kept between 1 and 999, and the fill is the same ratio kept
// between minFill and 1. So 5,000 against 1 would be 500,000 % and shows as 999 with a full bar.
// The 29 case also catches truncation, since 29 / 100 * 100 in doubles comes out just below 29.
TEST(PreviewRules, PercentageAgainstTheMarketsBest) {
    struct Case {
        double value, best;
        float minFill;
        int percent;
        float fill;
    };
    for (const Case& c : {Case{200, 100, 0.1f, 200, 1.0f},   // twice the best: 200 % and a full bar
                          Case{0, 100, 0.1f, 1, 0.1f},       // the catalogue's bar starts at a tenth
                          Case{0, 100, 0.01f, 1, 0.01f},     // the news bar at a hundredth
                          Case{29, 100, 0.1f, 29, 0.29f},
                          Case{5'000, 1, 0.1f, 999, 1.0f},   // at most 999 %
                          Case{50, 0, 0.1f, 999, 1.0f},      // no market best yet counts as 1
                          Case{50, -3, 0.1f, 999, 1.0f}}) {
        const preview::Percentage p = preview::Rate(c.value, c.best, c.minFill);
        EXPECT_EQ(p.percent, c.percent) << c.value << "/" << c.best;
        EXPECT_FLOAT_EQ(p.fill, c.fill) << c.value << "/" << c.best;
    }
    // Leaves minFill to its default. At a full bar the colour must agree with the one the copies
    // panel gives a rating of 10.
    const preview::Percentage full = preview::Rate(200, 100);
    EXPECT_EQ(preview::PercentText(full.percent), "200%");
    const engine::Color green = CopiesPanel::GetRatingColor(10, 1);
    EXPECT_FLOAT_EQ(full.color.r, green.r);
    EXPECT_FLOAT_EQ(full.color.g, 1.0f);
}

TEST(PreviewRules, CameraModules) {
    // Level 0: one module, both buttons at their ends.
    EXPECT_EQ(preview::SelectCamera(0, -1, 0), 0);
    EXPECT_EQ(preview::SelectCamera(0, 1, 0), 0);
    // Level 3: modules 1 to 4 and no further.
    int selected = 0;
    // Five presses go 0, 1, 2, 3 and then stay, because the index counts from 0 and level 3 has
    // four modules.
    for (int press = 0; press < 5; ++press) selected = preview::SelectCamera(selected, 1, 3);
    EXPECT_EQ(selected, 3);
    // A level above 3 from a broken save still has four modules.
    EXPECT_EQ(preview::CameraModules(7), 4);
    // With an unlimited count, level 7 would let this press move on to index 4.
    EXPECT_EQ(preview::SelectCamera(3, 1, 7), 3);
    EXPECT_EQ(preview::CameraModules(-2), 1);
}

TEST(PreviewRules, PriceLines) {
    using preview::Panel;
    // The class counts from 0, so class 0 prints one dollar sign and class 2 prints three.
    EXPECT_EQ(preview::ProcessorPriceLine(0, 120), "$ | 120$");
    EXPECT_EQ(preview::ProcessorPriceLine(2, 450), "$$$ | 450$");
    EXPECT_EQ(preview::PlayerOsPriceLine(Panel::Catalogue, 0, 30), "Private");
    EXPECT_EQ(preview::PlayerOsPriceLine(Panel::Catalogue, 1, 30), "Free");
    EXPECT_EQ(preview::PlayerOsPriceLine(Panel::Catalogue, 2, 30), "30$");
    // The panels differ for licence 0: the catalogue says Private while the news prints the price.
    // A rival's price of 0 goes the other way, Private in the news and 0$ in the catalogue.
    EXPECT_EQ(preview::PlayerOsPriceLine(Panel::News, 0, 30), "30$");
    EXPECT_EQ(preview::PlayerOsPriceLine(Panel::News, 1, 30), "Free");
    EXPECT_EQ(preview::RivalOsPriceLine(Panel::News, 0), "Private");
    EXPECT_EQ(preview::RivalOsPriceLine(Panel::Catalogue, 0), "0$");
    EXPECT_EQ(preview::RivalOsPriceLine(Panel::News, 12), "12$");
}

TEST(PreviewRules, NamesPagesSectionsAndLayouts) {
    // The last word becomes the version and the spaces before it are dropped, even two of them. A
    // single word counts as the version and leaves the series empty.
    EXPECT_EQ(preview::SplitOsName("Nova Sky  12"), (std::pair<std::string, std::string>{"Nova Sky", "12"}));
    EXPECT_EQ(preview::SplitOsName("Solo"), (std::pair<std::string, std::string>{"", "Solo"}));
    EXPECT_EQ(preview::SplitOsName(""), (std::pair<std::string, std::string>{"", ""}));

    EXPECT_EQ(preview::SwitchPage(2, 1, 3, true), 2);   // past the last page stays there
    EXPECT_EQ(preview::SwitchPage(0, -1, 3, true), 0);
    EXPECT_EQ(preview::SwitchPage(1, 1, 3, true), 2);
    EXPECT_EQ(preview::SwitchPage(0, 1, 1, false), 0);  // from the ranking: the single page

    // In these pairs the area is kept when neither section is 0, and a change from or to section 0
    // gives it up.
    EXPECT_TRUE(preview::KeepsCharacteristicsArea(1, 3));
    EXPECT_TRUE(preview::KeepsCharacteristicsArea(2, 1));
    EXPECT_FALSE(preview::KeepsCharacteristicsArea(0, 1));
    EXPECT_FALSE(preview::KeepsCharacteristicsArea(3, 0));

    EXPECT_EQ(preview::DesignLayout(0, 0), 0);
    EXPECT_EQ(preview::DesignLayout(2, 0), 2);
    EXPECT_EQ(preview::DesignLayout(3, 0), 3);
    // Offices 0, 2 and 3 use their own number as the layout; office 3 with the second argument at
    // 1 moves on to layout 4.
    EXPECT_EQ(preview::DesignLayout(3, 1), 4);
    EXPECT_EQ(preview::SectionTitleSiblings(false).back(), 70);
    EXPECT_EQ(preview::SectionTitleSiblings(true)[2], 21);
}

#include "core/CustomDebug.h"
#include "core/Data.h"
#include "core/NewsComponent.h"
#include "fixtures/market-db/MarketDb.h"
#include "support/StoreFixture.h"

// The development switch is set through a static call and outlives the fixture object, so TearDown
// turns it off again before the base fixture goes.
class PreviewComponents : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        Boot();
        market_db::Install();
        CustomDebug::SetDevelopmentEnvironment(true);
    }
    void TearDown() override {
        CustomDebug::SetDevelopmentEnvironment(false);
        StoreFixture::TearDown();
    }
    // Counts a line once if it contains "No " anywhere, so clear the log before the calls to be
    // counted.
    int NoProductLines() const {
        int n = 0;
        for (const auto& line : LogLines()) n += line.find("No ") != std::string::npos ? 1 : 0;
        return n;
    }
};

TEST_F(PreviewComponents, ARivalProcessorsRowsAgainstTheMarket) {
    NewsComponent chip;
    chip.name = "Quark 7";
    chip.price = 210;
    chip.technologyRate = 800;
    // Sets level 2 at index 3 only. That index matches the 3 in CpuMaxTechRate3 below, so row 3 is
    // the one with a market record to compare against.
    chip.valuesArr.value = market_db::Levels(2, {{3, 2}});
    Data::SetNewComponent(2, 4, 0, chip);
    Data::SetInt("CpuMaxTechRate3", 10);  // the market's best base frequency is level 1's 10

    const auto view = preview::Component(2, 4, 0);
    ASSERT_TRUE(view.has_value());
    EXPECT_FALSE(view->player);
    EXPECT_EQ(view->name, "Quark 7");
    EXPECT_EQ(view->price, 210);
    const auto rows = preview::CharacteristicRows(2, view->levels, view->technologyRate, preview::Rate(800, 400));
    // One row for each level plus the technology rate, which comes last with the rating passed in:
    // 800 against 400 gives 200 %.
    ASSERT_EQ(rows.size(), view->levels.size() + 1);
    EXPECT_NE(rows[3].title.find(": L2"), std::string::npos) << rows[3].title;
    EXPECT_TRUE(rows[3].bar);
    EXPECT_EQ(rows[3].rate.percent, 130);             // a processor's level 2 rates 13, against 10
    EXPECT_EQ(rows[0].rate.percent, 1);               // level 0 against no record: 0 of 1
    EXPECT_EQ(rows.back().rate.percent, 200);
    EXPECT_NE(rows.back().title.find("800"), std::string::npos);
}

TEST_F(PreviewComponents, ThePlayersSystemAndIdsNamingNothing) {
    Data::SetInt("OSAmount", 1);
    Data::SetString("OSName0", "Hearth 2");
    Data::SetString("OSSeries0", "Hearth");
    Data::SetString("OSVersionName0", "2");
    Data::SetInt("OSLicenseType0", 0);
    // Company -1 stands for the player. OSAmount is 1, so number 0 exists here and number 1 below
    // does not.
    const auto own = preview::Component(3, -1, 0);
    ASSERT_TRUE(own.has_value());
    EXPECT_TRUE(own->player);
    EXPECT_EQ(own->series, "Hearth");
    EXPECT_EQ(preview::PlayerOsPriceLine(preview::Panel::Catalogue, own->licence, own->price), "Private");

    ClearLog();
    EXPECT_FALSE(preview::Component(3, -1, 1).has_value());   // a product the player never made
    EXPECT_FALSE(preview::Component(2, 12, 0).has_value());   // a rival that does not exist
    EXPECT_FALSE(preview::Component(2, 3, 5).has_value());    // a number past the rival's list
    EXPECT_FALSE(preview::Component(0, 3, 0).has_value());    // a phone is no component
    // Four failed lookups and four log lines: a lookup that finds nothing returns an empty result
    // and reports it.
    EXPECT_EQ(NoProductLines(), 4);
    // Levels past the database's keys give titled rows without a bar.
    const auto rows = preview::CharacteristicRows(2, std::vector<int>(30, 9), 0, preview::Rate(0, 1));
    // Thirty levels plus the technology row. Levels without a database key still get their row, so
    // the count does not shrink.
    EXPECT_EQ(rows.size(), 31u);
    EXPECT_FALSE(rows[29].bar);
}
