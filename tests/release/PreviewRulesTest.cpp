#include <gtest/gtest.h>

#include "release/CopiesPanel.h"
#include "release/PreviewRules.h"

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
    for (int press = 0; press < 5; ++press) selected = preview::SelectCamera(selected, 1, 3);
    EXPECT_EQ(selected, 3);
    // A level above 3 from a broken save still has four modules.
    EXPECT_EQ(preview::CameraModules(7), 4);
    EXPECT_EQ(preview::SelectCamera(3, 1, 7), 3);
    EXPECT_EQ(preview::CameraModules(-2), 1);
}

TEST(PreviewRules, PriceLines) {
    using preview::Panel;
    EXPECT_EQ(preview::ProcessorPriceLine(0, 120), "$ | 120$");
    EXPECT_EQ(preview::ProcessorPriceLine(2, 450), "$$$ | 450$");
    EXPECT_EQ(preview::PlayerOsPriceLine(Panel::Catalogue, 0, 30), "Private");
    EXPECT_EQ(preview::PlayerOsPriceLine(Panel::Catalogue, 1, 30), "Free");
    EXPECT_EQ(preview::PlayerOsPriceLine(Panel::Catalogue, 2, 30), "30$");
    EXPECT_EQ(preview::PlayerOsPriceLine(Panel::News, 0, 30), "30$");
    EXPECT_EQ(preview::PlayerOsPriceLine(Panel::News, 1, 30), "Free");
    EXPECT_EQ(preview::RivalOsPriceLine(Panel::News, 0), "Private");
    EXPECT_EQ(preview::RivalOsPriceLine(Panel::Catalogue, 0), "0$");
    EXPECT_EQ(preview::RivalOsPriceLine(Panel::News, 12), "12$");
}

TEST(PreviewRules, NamesPagesSectionsAndLayouts) {
    EXPECT_EQ(preview::SplitOsName("Nova Sky  12"), (std::pair<std::string, std::string>{"Nova Sky", "12"}));
    EXPECT_EQ(preview::SplitOsName("Solo"), (std::pair<std::string, std::string>{"", "Solo"}));
    EXPECT_EQ(preview::SplitOsName(""), (std::pair<std::string, std::string>{"", ""}));

    EXPECT_EQ(preview::SwitchPage(2, 1, 3, true), 2);   // past the last page stays there
    EXPECT_EQ(preview::SwitchPage(0, -1, 3, true), 0);
    EXPECT_EQ(preview::SwitchPage(1, 1, 3, true), 2);
    EXPECT_EQ(preview::SwitchPage(0, 1, 1, false), 0);  // from the ranking: the single page

    EXPECT_TRUE(preview::KeepsCharacteristicsArea(1, 3));
    EXPECT_TRUE(preview::KeepsCharacteristicsArea(2, 1));
    EXPECT_FALSE(preview::KeepsCharacteristicsArea(0, 1));
    EXPECT_FALSE(preview::KeepsCharacteristicsArea(3, 0));

    EXPECT_EQ(preview::DesignLayout(0, 0), 0);
    EXPECT_EQ(preview::DesignLayout(2, 0), 2);
    EXPECT_EQ(preview::DesignLayout(3, 0), 3);
    EXPECT_EQ(preview::DesignLayout(3, 1), 4);
    EXPECT_EQ(preview::SectionTitleSiblings(false).back(), 70);
    EXPECT_EQ(preview::SectionTitleSiblings(true)[2], 21);
}
