/*
 * Runs single days of sales through FinanceController::DailyUpdate and compares what they leave in
 * the Data store, the quest hook and the log with worked numbers. OnSale writes a product's keys
 * and takes the next selling slot, Day scripts the random draws and runs the controller, and the
 * tests read the results back by key. Tests of a bad slot or figure overwrite single keys between
 * OnSale and Day. Difficulty and the random script outlive a test, so TearDown puts them back. The
 * market factor is tested apart, by direct calls.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "core/Data.h"
#include "core/ProgressionHooks.h"
#include "engine/Random.h"
#include "market/FinanceController.h"
#include "support/StoreFixture.h"

namespace {

using Longs = std::vector<std::int64_t>;

// The day's sales with no desktop: the store alone.
class DailySales : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        Boot();
        FinanceController::Difficulty = 0;
        quests = ProgressionHooks::Instance().SubscribeDailyQuest(
            [this](int kind, int amount, int office) { questCalls.push_back({kind, amount, office}); });
    }
    void TearDown() override {
        engine::Random::Instance().ClearScript();
        FinanceController::Difficulty = 0;
        StoreFixture::TearDown();
    }
    // The office must be 0 to 3, as it indexes the array directly. Tests of other office numbers
    // therefore call OnSale with a real one and overwrite SellingOffice afterwards.
    static std::string Key(int office) {
        static const char* const keys[] = {"Smartphone", "Tablet", "Cpu", "OS"};
        return keys[office];
    }
    // Puts a product on sale in the next selling slot.
    static void OnSale(int office, int id, int price, int cost, float rating, int popularity, std::int64_t made,
                       std::int64_t sold = 0, int weeks = 0) {
        const std::string k = Key(office), si = std::to_string(id);
        // The count of products on sale is also the next free slot: the first call fills
        // SellingOffice0 and SellingId0 and leaves Sellings at 1.
        const int slot = Data::GetInt("Sellings");
        Data::SetInt("SellingOffice" + std::to_string(slot), office);
        Data::SetInt("SellingId" + std::to_string(slot), id);
        Data::SetInt("Sellings", slot + 1);
        Data::SetInt(k + "Price" + si, price);
        Data::SetInt(k + "ProductionCost" + si, cost);
        Data::SetFloat(k + "Rating" + si, rating);
        Data::SetInt(k + "Popularity" + si, popularity);
        Data::SetLong(k + "CopiesMade" + si, made);
        Data::SetLong(k + "CopiesSold" + si, sold);
        Data::SetInt(k + "SellingWeeks" + si, weeks);
        Data::SetString(k + "Name" + si, k + " " + si);
    }
    // The running total, so it includes the copies OnSale stored as already sold, not just the
    // day's.
    static std::int64_t Sold(int office, int id) { return Data::GetLong(Key(office) + "CopiesSold" + std::to_string(id)); }
    static void Day(std::initializer_list<double> draws) {
        // The draws must be in place before DailyUpdate runs. They are given in slot order, one
        // for each product that sells.
        engine::Random::Instance().Script(draws);
        FinanceController controller;
        controller.DailyUpdate();
    }
    struct Quest {
        int kind, amount, office;
    };
    std::vector<Quest> questCalls;
    // Declared after questCalls, so it is destroyed before the vector that the callback writes to.
    HookToken quests;
};

TEST_F(DailySales, WorkedExampleBooksCopiesIncomeFansAndEveryFigure) {
    Data::SetLong("Balance", 1'000'000);
    OnSale(0, 3, 500, 200, 7, 50, 100'000);
    // 100,000 copies at a cost of 200 make the 20,000,000. The day adds its whole income to this
    // and takes no production cost off again, neither here nor from the balance.
    Data::SetLong("SmartphoneProfit3", -20'000'000);  // the run, booked at release
    OnSale(2, 0, 200, 100, 1, 20, 50'000);  // rated 1: no fans
    Day({7, 6});

    EXPECT_EQ(Sold(0, 3), 14'700);
    // 14,700 copies x 500 = 7,350,000.
    EXPECT_EQ(Data::GetLong("SmartphoneRevenue3"), 7'350'000);
    EXPECT_EQ(Data::GetLong("SmartphoneProfit3"), -20'000'000 + 7'350'000);
    // One key name holds two values, a long with the week's running sum and an array with ten
    // weeks. The store keeps them apart by type, so writing one must not replace the other.
    EXPECT_EQ(Data::GetLong("SmartphoneWeeklyRevenue3"), 7'350'000);
    EXPECT_EQ(Data::GetLongArray("SmartphoneWeeklyRevenue3"), (Longs{7'350'000, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Data::GetLongArray("SmartphoneWeeklyCopiesSold3"), (Longs{14'700, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Data::GetLong("SmartphoneCopiesSold"), 14'700);
    const std::int64_t all = 14'700 + Sold(2, 0);
    for (const char* total : {"CopiesSold", "YearCopiesSold", "WeekCopiesSold", "MonthCopiesSold"})
        EXPECT_EQ(Data::GetLong(total), all) << total;
    // Indexed by office, so the processor's income stands at 2 and the lines that sold nothing
    // keep their places.
    const Longs revenue = Data::GetLongArray("MonthlyOfficeRevenue");
    ASSERT_EQ(revenue.size(), 4u);
    EXPECT_EQ(revenue[0], 7'350'000);
    EXPECT_EQ(revenue[2], Sold(2, 0) * 200);
    EXPECT_EQ(Data::GetLongArray("MonthlyOfficeCopiesSold")[0], 14'700);
    EXPECT_EQ(Data::GetLong("Balance"), 1'000'000 + 7'350'000 + Sold(2, 0) * 200);
    EXPECT_EQ(Data::GetLong("Fans"), 1'504);
    ASSERT_EQ(questCalls.size(), 2u);
    EXPECT_EQ(questCalls[0].kind, 1);
    EXPECT_EQ(questCalls[0].amount, 14'700);
    EXPECT_EQ(questCalls[0].office, 0);
    EXPECT_EQ(Data::GetInt("Sellings"), 2);
}

// Ending a sale moves the later slots down while the day is still going through them. A wrong step
// there would skip the third product or sell it twice, giving 29,400 instead of 14,700.
TEST_F(DailySales, AdjacentSlotsSellingOutTheSameDayBothEndAndTheNextStillSells) {
    OnSale(0, 0, 500, 200, 7, 50, 100, 90);   // 10 left
    OnSale(1, 0, 500, 200, 7, 50, 100, 95);   // 5 left
    OnSale(0, 1, 500, 200, 7, 50, 100'000);
    Day({7, 7, 7});
    EXPECT_EQ(Sold(0, 0), 100);
    EXPECT_EQ(Sold(1, 0), 100);
    EXPECT_EQ(Sold(0, 1), 14'700) << "the product after them sold once that day";
    // The third product has moved from slot 2 to slot 0.
    EXPECT_EQ(Data::GetInt("Sellings"), 1);
    EXPECT_EQ(Data::GetInt("SellingOffice0"), 0);
    EXPECT_EQ(Data::GetInt("SellingId0"), 1);
    EXPECT_EQ(Data::GetLong("SmartphoneRevenue0"), 10 * 500) << "the last day is booked";
}

TEST_F(DailySales, SaleEndsAfterAHundredWeeksWithCopiesLeft) {
    // The two products sit on either side of the limit: 100 weeks stays on sale, 101 is removed,
    // but only after selling that day.
    OnSale(0, 0, 500, 200, 7, 50, 1'000'000, 0, 100);
    OnSale(0, 1, 500, 200, 7, 50, 1'000'000, 0, 101);
    Day({7, 7});
    EXPECT_EQ(Data::GetInt("Sellings"), 1);
    EXPECT_EQ(Data::GetInt("SellingId0"), 0) << "100 weeks still sell";
    EXPECT_GT(Sold(0, 1), 0) << "the last day still sells";
}

TEST_F(DailySales, SystemIsNeverRemovedNorLimitedByCopiesMade) {
    OnSale(3, 0, 0, 0, 8, 60, 0, 0, 300);   // a free system: no run, years on sale
    Day({7});
    EXPECT_EQ(Data::GetInt("Sellings"), 1);
    EXPECT_GT(Sold(3, 0), 0);
    EXPECT_EQ(Data::GetLong("OSRevenue0"), 0);
    EXPECT_EQ(Data::GetLong("OSWeeklyCopiesSold0"), Sold(3, 0)) << "a free system's week counts copies";
    // The default of -1 tells a key that was never written from a stored 0.
    EXPECT_EQ(Data::GetLong("OSWeeklyRevenue0", -1), -1);
}

TEST_F(DailySales, MoreSoldThanMadeSellsNothingAndEnds) {
    Data::SetLong("Balance", 500);
    // The stock works out at 100 - 250 = -150. Taken as it is, it would lower the copies sold and
    // take 150 x 500 = 75,000 from the balance.
    OnSale(0, 0, 500, 200, 7, 50, 100, 250);
    Day({7});
    EXPECT_EQ(Sold(0, 0), 250);
    EXPECT_EQ(Data::GetLong("SmartphoneRevenue0"), 0);
    EXPECT_EQ(Data::GetLong("Balance"), 500);
    EXPECT_EQ(Data::GetInt("Sellings"), 0);
}

TEST_F(DailySales, AStoredOfficeSixSellsAsTheOperatingSystem) {
    OnSale(3, 0, 0, 0, 8, 60, 0, 0, 300);
    Data::SetInt("SellingOffice0", 6);  // how older saves stored a system on sale
    Day({7});
    EXPECT_GT(Sold(3, 0), 0);
    EXPECT_EQ(Data::GetLong("OSWeeklyCopiesSold0"), Sold(3, 0));
    EXPECT_EQ(Data::GetInt("Sellings"), 1);
}

TEST_F(DailySales, SlotOfNoProductLineIsSkippedAndTheOthersSell) {
    OnSale(0, 0, 500, 200, 7, 50, 100'000);
    Data::SetInt("SellingOffice0", 7);
    OnSale(0, 1, 500, 200, 7, 50, 100'000);
    // One draw is enough, because the slot with office 7 does not sell.
    Day({7});
    EXPECT_EQ(Sold(0, 1), 14'700);
    EXPECT_EQ(Data::GetInt("Sellings"), 2) << "the bad slot is left as it is";
}

TEST_F(DailySales, BigCostsPricesAndCopiesStayIn64Bits) {
    // cost x 125 passes the int range: 2,500,000,000 / 30,000,000 gives the cost factor 83.
    OnSale(0, 0, 30'000'000, 20'000'000, 7, 50, 1'000'000);
    Day({7});
    // At 30,000,000 each these copies bring in 219,600,000,000, so the income needs 64 bits as
    // well.
    EXPECT_EQ(Sold(0, 0), 7'320);

    // A week's multiplier this large sells more copies than an int holds: the quest gets the int maximum.
    questCalls.clear();
    Data::SetInt("WeeklySellingsMult", 2'000'000'000);
    // A system has no stock to cap its sales, while the phone could not pass its 1,000,000 copies
    // made. The phone is still on sale in slot 0, so the system's quest call is the second.
    OnSale(3, 0, 1, 0, 8, 60, 0);
    Day({7, 7});
    ASSERT_EQ(questCalls.size(), 2u);
    // The stored total keeps the true 64-bit count; only the amount passed to the quest is cut to
    // the int range.
    EXPECT_GT(Sold(3, 0), std::numeric_limits<int>::max());
    EXPECT_EQ(questCalls[1].amount, std::numeric_limits<int>::max());
}

TEST_F(DailySales, EasierModeSellsWithTheSmallerPriceFactor) {
    // Price 100,000: h is 10 in the normal mode and 5 in the easier one, which also sells 150 %.
    struct Case {
        int mode;
        std::int64_t copies;
    };
    // Half the price factor doubles the copies and the 150 % comes on top: 2,205 x 2 x 1.5 =
    // 6,615.
    for (const Case c : {Case{0, 2'205}, Case{1, 6'615}}) {
        // SetUp runs once for both modes, so without the reset the second would find the first
        // one's product still in slot 0.
        Data::Reset();
        Boot();
        FinanceController::Difficulty = c.mode;
        OnSale(0, 0, 100'000, 20'000, 7, 50, 1'000'000);
        Day({7});
        EXPECT_EQ(Sold(0, 0), c.copies) << "mode " << c.mode;
    }
}

TEST_F(DailySales, MarketFactorOfLineWeeksRangeAndCrisis) {
    struct Case {
        int office, weeks, sellings;
        float crisis;
        double factor;
    };
    // The first case is the base and the others change one input of it. With 10 and with 25
    // products on sale the factor is the same 1.875, so the fall has stopped by then. A crisis
    // value counts by half: 0.5 gives 2.5 x 1.25 = 3.125 and -0.5 gives 2.5 x 0.75 = 1.875.
    for (const Case c : {Case{0, 0, 2, 0, 2.5}, Case{0, 32, 2, 0, 0.25}, Case{2, 0, 2, 0, 6}, Case{0, 0, 6, 0, 2.375},
                         Case{0, 0, 10, 0, 1.875}, Case{0, 0, 25, 0, 1.875}, Case{0, 0, 2, 0.5f, 3.125},
                         Case{0, 0, 2, -0.5f, 1.875}}) {
        Data::SetInt("Sellings", c.sellings);
        Data::SetFloat("CrysisMultiplier", c.crisis);
        EXPECT_NEAR(FinanceController::GetMultipliers(c.office, c.weeks), c.factor, 1e-5)
            << c.office << " " << c.weeks << " weeks, " << c.sellings << " on sale, crisis " << c.crisis;
    }
}

}  // namespace

// Figures a damaged save holds far outside their ranges: the day reads them into the ranges, repairs
// the store with one log line and sells within the stock.
TEST_F(DailySales, StoredFiguresOutsideTheirRangesAreReadIntoThem) {
    // Subtracting the 10 sold from the lowest 64-bit value would overflow, so the copies made have
    // to be brought to 0 before the stock is worked out.
    OnSale(0, 1, 500, 200, 7, 50, std::numeric_limits<std::int64_t>::min(), 10);  // no stock at all
    OnSale(1, 2, 500, 200, 1e30f, std::numeric_limits<int>::max(), 1'000'000'000);
    Data::SetFloat("TabletRating2", std::numeric_limits<float>::infinity());
    Data::SetInt("WeeklySellingsMult", std::numeric_limits<int>::max());
    Day({7, 7});
    EXPECT_EQ(Sold(0, 1), 10) << "nothing sold past the stock";
    EXPECT_EQ(Data::GetLong("SmartphoneCopiesMade1"), 0);
    EXPECT_EQ(LoggedCount("SmartphoneCopiesMade1 -9223372036854775808 read as 0"), 1);
    // The repaired rating is written back to the store, at the top of the scale.
    EXPECT_EQ(Data::GetFloat("TabletRating2"), 10.0f);
    EXPECT_EQ(Sold(1, 2), 1'000'000'000) << "a demand past every range sells the stock, not past it";
    EXPECT_EQ(Data::GetInt("Sellings"), 0) << "both sales end";
    EXPECT_EQ(LoggedCount("TabletRating2 outside the rating scale read as 10.000000"), 1);
}
