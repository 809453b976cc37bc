#include <gtest/gtest.h>

#include <set>

#include "core/Data.h"
#include "core/TimeController.h"
#include "core/Variables.h"
#include "engine/Random.h"
#include "market/FinanceController.h"
#include "market/RecordingFinanceUi.h"
#include "support/StoreFixture.h"

class PopularityTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        Boot();
        FinanceController::Difficulty = 0;
        FinanceController::_randomInts.clear();
        FinanceController::_randomFloats.clear();
        FinanceController::SetUi(&ui);
        FinanceController::SetMarketing(&marketing);
        Data::SetInt("SmartphoneMaxPrice", 1000);
        TimeController::TotalDays = 200;
    }
    void TearDown() override {
        FinanceController::SetUi(nullptr);
        FinanceController::SetMarketing(nullptr);
        StoreFixture::TearDown();
    }

    // A player's smartphone on sale in the next selling slot.
    static void PutOnSale(int id, int price, int popularity, float rating) {
        const int slot = Data::GetInt("Sellings", 0);
        Data::SetInt("Sellings", slot + 1);
        Data::SetInt("SellingOffice" + std::to_string(slot), 0);
        Data::SetInt("SellingId" + std::to_string(slot), id);
        Data::SetInt("SmartphonePrice" + std::to_string(id), price);
        Data::SetInt("SmartphonePopularity" + std::to_string(id), popularity);
        Data::SetFloat("SmartphoneRating" + std::to_string(id), rating);
    }
    // A rival smartphone on sale: appended to rival c's list.
    static void RivalOnSale(int c, int price, int popularity, float rating, int releaseDay) {
        NewsComponent record;
        record.name = "Rival " + std::to_string(popularity);
        record.price = price;
        record.popularity = popularity;
        record.rating = rating;
        record.releaseDay = releaseDay;
        const int number = Data::GetComponentsNumber(0, c);
        Data::SetNewComponent(0, c, number, record);
        const std::string key = "Company" + std::to_string(c) + "Smartphone";
        Data::SetInt(key + "Amount", number + 1);
        auto onSale = Data::GetIntArray(key + "OnSale");
        onSale.push_back(number);
        Data::SetIntArray(key + "OnSale", onSale);
    }

    RecordingFinanceUi ui;
    FixedMarketingBudget marketing;
    FinanceController finance;
};

// x = 2 x clamp(F^0.1, 0, 5) + r x cp^0.2 + u + mode: fans 1024 give 4, rating 4 with category
// popularity 32 gives 8, u runs over 0..7 both included.
TEST_F(PopularityTest, PlayerStartPopularityOverItsRandomRangeAndModes) {
    Data::SetLong("Fans", 1024);
    Data::SetInt("SmartphonePrice0", 400);  // category 0
    Data::SetInt("SmartphoneCategoryPopularity0", 32);
    Data::SetFloat("SmartphoneRating0", 4);
    struct Case { int mode; int tier; int low; int high; };
    for (Case c : {Case{0, 0, 12, 19}, Case{2, 0, 7, 14}, Case{1, 0, 17, 24},
                   Case{0, 3, 17, 30} /* x 1.45 .. 1.6 */}) {
        FinanceController::Difficulty = c.mode;
        std::set<int> seen;
        for (int seed = 0; seed < 300; ++seed) {
            engine::Random::Instance().Seed(static_cast<std::uint64_t>(seed));
            FinanceController::StartPopularity(0, 0, c.tier);
            seen.insert(Data::GetInt("SmartphonePopularity0"));
        }
        EXPECT_EQ(*seen.begin(), c.low) << c.mode << "/" << c.tier;
        EXPECT_EQ(*seen.rbegin(), c.high) << c.mode << "/" << c.tier;
    }
    // Huge fans and category popularity stop at 100.
    Data::SetLong("Fans", 10'000'000'000LL);
    Data::SetInt("SmartphoneCategoryPopularity0", 100'000);
    Data::SetFloat("SmartphoneRating0", 10);
    FinanceController::StartPopularity(0, 0, 3);
    EXPECT_EQ(Data::GetInt("SmartphonePopularity0"), 100);
}

// (a + rating^0.85 x cp^0.2 x 4 + b) x f with rival fans 10,000,000 (a = 5), rating 1, cp 32: the
// empty pools stand in 12 and 1.3 -> 32; drawn values are taken from the front.
TEST_F(PopularityTest, RivalStartPopularityTakesThePoolsFrontOrTheConstants) {
    Data::SetInt("SmartphoneCategoryPopularity2", 32);
    EXPECT_EQ(FinanceController::StartConcurentPopularity(0, 1.0f, 900, 4), 32);
    FinanceController::_randomInts = {10, 14};
    FinanceController::_randomFloats = {1.5f, 1.25f};
    EXPECT_EQ(FinanceController::StartConcurentPopularity(0, 1.0f, 900, 4), 34);  // 23 x 1.5
    EXPECT_EQ(FinanceController::_randomInts.front(), 14);
    EXPECT_EQ(FinanceController::_randomFloats.size(), 1u);

    FinanceController::FillRandomPools();
    ASSERT_EQ(FinanceController::_randomInts.size(), 100u);
    ASSERT_EQ(FinanceController::_randomFloats.size(), 100u);
    const std::set<int> ints(FinanceController::_randomInts.begin(), FinanceController::_randomInts.end());
    EXPECT_EQ(ints, (std::set<int>{10, 11, 12, 13, 14}));
    for (float f : FinanceController::_randomFloats) EXPECT_TRUE(f >= 1.25f && f <= 1.5f) << f;
}

TEST_F(PopularityTest, CompetitionSharesAndAverageRatingsPerCategory) {
    PutOnSale(0, 400, 30, 6.0f);        // category 0
    RivalOnSale(2, 600, 50, 7.0f, 150); // category 1
    RivalOnSale(2, 900, 20, 3.0f, 150); // category 2
    FinanceController::UpdatePriceCategories(0);
    EXPECT_EQ(Data::GetInt("SmartphoneCategoryCompetition0"), 30);
    EXPECT_EQ(Data::GetInt("SmartphoneCategoryCompetition1"), 50);
    EXPECT_EQ(Data::GetInt("SmartphoneCategoryCompetition2"), 20);
    EXPECT_FLOAT_EQ(Data::GetFloat("SmartphoneCategoryAverageRating1"), 7.0f);

    // A second player product in category 0 adds to its sums and to the line total (140).
    PutOnSale(1, 300, 40, 8.0f);
    // The rival leaves category 2 empty: that category keeps its last figures.
    Data::SetIntArray("Company2SmartphoneOnSale", {0});
    FinanceController::UpdatePriceCategories(0);
    EXPECT_EQ(Data::GetInt("SmartphoneCategoryCompetition0"), 58);  // 70 / 120
    EXPECT_EQ(Data::GetInt("SmartphoneCategoryCompetition1"), 41);  // 50 / 120
    EXPECT_EQ(Data::GetInt("SmartphoneCategoryCompetition2"), 20);
    EXPECT_FLOAT_EQ(Data::GetFloat("SmartphoneCategoryAverageRating0"), 7.0f);
    EXPECT_FLOAT_EQ(Data::GetFloat("SmartphoneCategoryAverageRating2"), 3.0f);
}

// With no fans, no marketing and no category popularity, x = q - 20 and the floor decides.
TEST_F(PopularityTest, WeeklyPlayerPopularityFloorAndCeiling) {
    struct Case { int weeksBefore; int popularity; int categoryPopularity; float rating; std::int64_t fans; int expected; };
    for (Case c : {Case{0, 40, 0, 1, 0, 42},          // week 1: floor int(40 / 0.95), rising
                   Case{0, 90, 0, 1, 0, 75},          // the floor never exceeds 75
                   Case{1, 20, 1024, 16, 1024, 80},   // (2 + 8) x 8 x 1 + 20 - 20
                   Case{1, 50, 1024, 16, 1024, 100},  // capped at 100
                   Case{8, 20, 1024, 16, 1024, 51},   // week 9: x 9^-0.2
                   Case{5, 30, 0, 1, 0, 15}}) {       // week 6 on: at most half is lost
        Data::SetInt("Sellings", 0);
        PutOnSale(0, 400, c.popularity, c.rating);
        Data::SetInt("SmartphoneSellingWeeks0", c.weeksBefore);
        Data::SetInt("SmartphoneCategoryPopularity0", c.categoryPopularity);
        Data::SetLong("Fans", c.fans);
        finance.WeeklyUpdate();
        EXPECT_EQ(Data::GetInt("SmartphonePopularity0"), c.expected) << c.weeksBefore << "/" << c.popularity;
    }
}

TEST_F(PopularityTest, WeeklyMarketingChargeShowsExpensesOrStopsTheMarketing) {
    marketing.effectiveness = 50;
    marketing.expenses = 1'000;
    Data::SetLong("Balance", 5'000);
    finance.UpdatePlayerPopularities();  // nothing on sale: no charge
    EXPECT_EQ(Data::GetLong("Balance"), 5'000);

    PutOnSale(0, 400, 30, 5);
    finance.UpdatePlayerPopularities();
    EXPECT_EQ(Data::GetLong("Balance"), 4'000);
    ASSERT_EQ(ui.expenses.size(), 1u);
    EXPECT_EQ(ui.expenses[0].second, 1'000);

    marketing.expenses = 4'001;
    finance.UpdatePlayerPopularities();
    EXPECT_EQ(Data::GetLong("Balance"), 4'000);
    EXPECT_EQ(marketing.stops, 1);
    EXPECT_EQ(marketing.effectiveness, 0);
    EXPECT_EQ(ui.notifications.size(), 1u);
    EXPECT_EQ(ui.expenses.size(), 1u);
    EXPECT_EQ(ui.notEnoughMoneyPanels, 0);  // the weekly charge never opens the panel
}

TEST_F(PopularityTest, WeeklyStepAgesSalesClosesTheWeekAndMovesRivals) {
    PutOnSale(0, 400, 30, 5);
    Data::SetInt("SmartphoneSellingWeeks0", 9);
    Data::SetLongArray("SmartphoneWeeklyRevenue0", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    Data::SetLong("SmartphoneWeeklyRevenue0", 55);
    Data::SetLongArray("WeeklyRevenue", {3, 4});
    RivalOnSale(0, 600, 80, 5, 200 - 100);  // 14 weeks old: -5 %, at most 3 points
    RivalOnSale(0, 600, 40, 5, 200 - 7);    // 1 week: x 1.3
    RivalOnSale(0, 600, 90, 5, 200 - 7);    // x 1.3, but at most 100
    RivalOnSale(0, 600, 6, 5, 200 - 300);   // never below 5
    RivalOnSale(0, 600, 10, 5, 200 + 30);   // release ahead counts as week 0: x 1.2
    FinanceController::_randomInts = {11};

    finance.WeeklyUpdate();

    EXPECT_EQ(Data::GetInt("SmartphoneSellingWeeks0"), 10);
    EXPECT_EQ(Data::GetLongArray("SmartphoneWeeklyRevenue0"), (std::vector<std::int64_t>{2, 3, 4, 5, 6, 7, 8, 9, 10, 0}));
    EXPECT_EQ(Data::GetLong("SmartphoneWeeklyRevenue0", -1), -1);  // the running week is gone
    EXPECT_EQ(Data::GetLongArray("WeeklyRevenue"), (std::vector<std::int64_t>{3, 4, 0}));
    const int mult = Data::GetInt("WeeklySellingsMult");
    EXPECT_TRUE(mult >= 80 && mult <= 124) << mult;
    const int expected[] = {77, 52, 100, 5, 12};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Data::GetNewComponent(0, 0, i).popularity, expected[i]) << i;
    EXPECT_EQ(FinanceController::_randomInts.size(), 100u);
    EXPECT_EQ(FinanceController::_randomInts.front(), 11);
    EXPECT_EQ(FinanceController::_randomFloats.size(), 100u);
}
