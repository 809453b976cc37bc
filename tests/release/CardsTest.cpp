/*
 * Checks the cards for products in development and on sale: the figures they show, their buttons
 * and the static sums behind them. Tests of a live card write a slot's keys into Data, build the
 * card, run a frame and only then call Initialize with the slot number, which makes the card read
 * those keys. Clicks and finished work are checked both on the card and in Data. Two static hooks
 * of MenuDevelopment stand for the rest of the game and outlive a card, so they are cleared after
 * use.
 */
#include <gtest/gtest.h>

#include "core/Data.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "shell/MenuDevelopment.h"
#include "shell/SellingComponent.h"
#include "ui/ColumnsGraph.h"
#include "ui/GraphChartController.h"
#include "support/StoreFixture.h"

namespace {

class Cards : public StoreFixture {
protected:
    // The world is emptied before Boot(), so objects that Boot() may create are not wiped.
    void SetUp() override {
        StoreFixture::SetUp();
        engine::World::Instance().Reset();
        Boot();
    }
    // The release hook set by a test captures a local variable by reference, so it must not
    // survive into the next test.
    void TearDown() override {
        engine::World::Instance().Reset();
        MenuDevelopment::ReleaseComponent = nullptr;
        StoreFixture::TearDown();
    }
    // Steps the world at 60 frames a second, so Frames(60) is one second of game time.
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::World::Instance().Step(1.0f / 60);
    }
};

TEST(DevelopmentProgress, PointsLeftBarAndPercentNeverGoPastTheNeed) {
    struct Case {
        int needed, done, left;
        float fill;
        const char* percent;
    };
    // 1234 of 5000 is 24.68 percent, shown as 24.7, while a whole percentage has no decimal. A
    // need of 0 reads as an empty bar, not a full one, even with 15 points done. At 130 of 100,
    // the points left stop at 0 and the bar at full.
    for (const Case c : {Case{5000, 1234, 3766, 0.2468f, "24.7%"}, Case{200, 90, 110, 0.45f, "45%"}, Case{0, 0, 0, 0.0f, "0%"},
                         Case{0, 15, 0, 0.0f, "0%"}, Case{100, 130, 0, 1.0f, "100%"}, Case{100, 100, 0, 1.0f, "100%"}}) {
        const auto p = MenuDevelopment::ProgressOf(c.needed, c.done);
        EXPECT_EQ(p.left, c.left) << c.needed << "/" << c.done;
        EXPECT_NEAR(p.fill, c.fill, 1e-4f) << c.needed << "/" << c.done;
        EXPECT_EQ(MenuDevelopment::PercentText(p.percent), c.percent) << c.needed << "/" << c.done;
    }
}

TEST_F(Cards, DevelopmentCardShowsItsStateAndFinishingFoldsTheButtons) {
    Data::SetInt("DevelopmentNeeded0", 5000);
    Data::SetInt("DevelopmentGenerated0", 1234);
    auto* card = MenuDevelopment::Build(nullptr);
    Frames(1);
    card->Initialize(0);
    EXPECT_EQ(card->pointsText->GetText(), "3766");
    EXPECT_EQ(card->progressText->GetText(), "24.7%");
    card->Click();
    EXPECT_TRUE(card->ButtonsActive());
    card->FinishDevelopment();
    EXPECT_FALSE(card->ButtonsActive()) << "finishing closes the button group";
    EXPECT_TRUE(Data::GetBool("DevelopmentFinished0"));
    // One second is enough for the finished band to fill.
    Frames(60);
    EXPECT_FLOAT_EQ(card->finishedBand->FillAmount(), 1.0f);
    int released = 0;
    MenuDevelopment::ReleaseComponent = [&] { ++released; };
    // On a finished card the same click calls the release hook instead of opening the buttons.
    card->Click();
    EXPECT_EQ(released, 1);
    EXPECT_FALSE(card->ButtonsActive());
}

TEST_F(Cards, PausedCardResumesOnAClickAndKeepsItsLookWhenInitialisedAgain) {
    Data::SetBool("DevelopmentPaused1", true);
    auto* card = MenuDevelopment::Build(nullptr);
    Frames(1);
    card->Initialize(1);
    EXPECT_TRUE(card->DevPaused());
    // A second Initialize reads the stored flag again and must leave the card paused, not flip it.
    card->Initialize(1);
    EXPECT_TRUE(card->DevPaused());
    card->Click();
    EXPECT_FALSE(card->DevPaused());
    EXPECT_FALSE(card->ButtonsActive()) << "resuming opens nothing";
    EXPECT_FALSE(Data::GetBool("DevelopmentPaused1"));
}

TEST_F(Cards, CancellingMarksTheProductAndAsksForTheSlotsRemoval) {
    Data::SetInt("DevelopmentOffice0", 1);
    Data::SetInt("DevelopmentComponent0", 3);
    // Starts at -1 because the expected slot is 0, so a hook that never ran can't pass.
    int removed = -1;
    MenuDevelopment::RemoveSlot = [&](int slot) { removed = slot; };
    auto* card = MenuDevelopment::Build(nullptr);
    Frames(1);
    card->Initialize(0);
    card->CancelDevelopment();
    // Office 1 and component 3 form the key, while the hook gets the slot number 0.
    EXPECT_TRUE(Data::GetBool("TabletDevCanceled3"));
    EXPECT_EQ(removed, 0);
    // The hook refers to the local variable removed, and TearDown does not clear this one.
    MenuDevelopment::RemoveSlot = nullptr;
}

TEST_F(Cards, SellingCardFiguresStockAndDiscount) {
    Data::SetInt("SellingOffice0", 0);
    Data::SetInt("SellingId0", 2);
    Data::SetString("SmartphoneName2", "Aurora");
    Data::SetLong("SmartphoneRevenue2", 38'000'000);
    Data::SetLong("SmartphoneWeeklyRevenue2", 4'200'000);
    Data::SetLong("SmartphoneCopiesSold2", 25'000);
    Data::SetLong("SmartphoneCopiesMade2", 100'000);
    Data::SetInt("SmartphonePopularity2", 50);
    // The stored value is the share of the price still asked: 80 shows as a 20 percent discount.
    Data::SetInt("SmartphoneSalePercent2", 80);
    auto* card = SellingComponent::Build(nullptr);
    Frames(1);
    card->Initialize(0, false);
    Frames(2);
    EXPECT_EQ(card->title->GetText(), "Aurora");
    EXPECT_EQ(card->revenue->GetText(), "38m$ / +4.2m$");
    EXPECT_EQ(card->weeklyRevenue, 4'200'000);
    EXPECT_EQ(card->popularity->GetText(), "50%");
    EXPECT_EQ(card->popularity->GetColor(), (engine::Color{1, 1, 0.5f, 1}));
    EXPECT_EQ(card->saleText->GetText(), "-20%");
    EXPECT_FALSE(card->saleButton->ActiveSelf());
    // The bar shows stock left: 25,000 of 100,000 copies sold leaves 0.75.
    EXPECT_NEAR(card->copiesProgressBar->FillAmount(), 0.75f, 1e-4f);
    // The history, never stored, reads as ten zero weeks.
    ASSERT_TRUE(card->newGraph);
    EXPECT_EQ(card->newGraph->values, std::vector<std::int64_t>(10, 0));
}

TEST_F(Cards, FreeSystemShowsCopiesAndAStoredOfficeSixReadsAsThree) {
    Data::SetInt("SellingOffice0", 6);
    Data::SetInt("SellingId0", 1);
    Data::SetInt("OSLicenseType1", 1);
    Data::SetLong("OSCopiesSold1", 3'400'000);
    // The single figure and the history below share one key. A long and a long array are kept
    // apart, since the card shows +125k and the graph shows 5, 6, 7.
    Data::SetLong("OSWeeklyCopiesSold1", 125'000);
    Data::SetLongArray("OSWeeklyCopiesSold1", {5, 6, 7});  // a short history reads as padded with zeros
    auto* card = SellingComponent::Build(nullptr);
    Frames(1);
    card->Initialize(0, false);
    // Initialize writes the corrected office back to Data, so the stored 6 itself becomes 3.
    EXPECT_EQ(Data::GetInt("SellingOffice0"), 3);
    EXPECT_TRUE(card->IsFree());
    // A free system earns nothing by sale, so this line counts copies in total and per week,
    // without the currency sign.
    EXPECT_EQ(card->revenue->GetText(), "3.4m / +125k");
    EXPECT_FALSE(card->copiesProgressBarBg->ActiveSelf());
    EXPECT_TRUE(card->listButton->ActiveSelf());
    EXPECT_FALSE(card->saleButton->ActiveSelf());
    EXPECT_EQ(card->newGraph->values, (std::vector<std::int64_t>{5, 6, 7, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(SellingStock, NothingMadeGivesAnEmptyBar) {
    // The arguments are copies sold, then copies made. With none made there is nothing to divide
    // by and the share is 0. Selling 50 of 40 also gives 0, not a negative fill.
    EXPECT_FLOAT_EQ(SellingComponent::StockShare(0, 0), 0.0f);
    EXPECT_FLOAT_EQ(SellingComponent::StockShare(10, 0), 0.0f);
    EXPECT_FLOAT_EQ(SellingComponent::StockShare(30, 40), 0.25f);
    EXPECT_FLOAT_EQ(SellingComponent::StockShare(50, 40), 0.0f);
}

TEST_F(Cards, ColumnChartWhenTheLineChartIsOff) {
    // Must be set before the card is initialized, as it decides which of the two charts gets
    // built; the other pointer stays null.
    Data::SetBoolSetting("use_new_graphs", false);
    Data::SetInt("SellingOffice0", 1);
    Data::SetInt("SellingId0", 0);
    Data::SetLongArray("TabletWeeklyRevenue0", {10, 20, 0, 40, 0, 0, 0, 0, 0, 0});
    auto* card = SellingComponent::Build(nullptr);
    Frames(1);
    card->Initialize(0, false);
    Frames(2);
    EXPECT_FALSE(card->IsNewGraph());
    EXPECT_FALSE(card->newGraph);
    ASSERT_TRUE(card->graph);
    // A second and a half for the columns to reach their height.
    Frames(90);
    // Columns are scaled to the best week: 20 against 40 fills half.
    EXPECT_NEAR(card->graph->columnImages[1]->FillAmount(), 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(card->graph->columnImages[2]->FillAmount(), 0.0f);
}

}  // namespace
