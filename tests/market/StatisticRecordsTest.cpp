/*
 * Checks the statistics records and progress figures by direct calls, with no screen and no clock.
 * Each test writes the running values into the stored data, calls the update, repair or progress
 * function, and reads the result back from the same store. A running value and its history can
 * share one key, because single longs and long arrays are stored apart. The technology count and
 * the achievements source are static, so the fixture resets both around each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "core/Data.h"
#include "core/Variables.h"
#include "market/RecordingAchievements.h"
#include "market/Statistic.h"
#include "support/StoreFixture.h"

namespace {
using Series = std::vector<std::int64_t>;
}

class StatisticRecords : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        Boot();
        Statistic::totalTechnologies = 0;
        Statistic::SetAchievements(nullptr);
    }
    void TearDown() override {
        // The source is passed as a plain pointer to an object local to the test, which is already
        // gone here; the static must not keep pointing at it.
        Statistic::SetAchievements(nullptr);
        Statistic::totalTechnologies = 0;
        StoreFixture::TearDown();
    }
};

TEST_F(StatisticRecords, WeeksAndMonthsKeepTheirLastEntries) {
    // Eleven weeks go into series of ten entries, so week 1 (100 fans, 1 copy) drops out and week
    // 2 comes first. The default of -1 makes a deleted counter distinguishable from one reset to
    // 0.
    for (int week = 1; week <= 11; ++week) {
        Data::SetLong("Fans", week * 100);
        Data::SetLong("WeekCopiesSold", week);
        Statistic::WeeklyUpdate();
        // The running week starts again once it is recorded; the history under the same key stays.
        EXPECT_EQ(Data::GetLong("WeekCopiesSold", -1), -1);
    }
    EXPECT_EQ(Data::GetLongArray("FansWeek"), (Series{200, 300, 400, 500, 600, 700, 800, 900, 1000, 1100}));
    EXPECT_EQ(Data::GetLongArray("WeekCopiesSold"), (Series{2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(Data::GetLongArray("CompanyPriceWeek").size(), 10u);

    for (int month = 1; month <= 13; ++month) {
        Data::SetLong("Fans", month);
        Data::SetLong("Balance", month * 1'000);
        Statistic::MonthlyUpdate();
    }
    const Series prices = Data::GetLongArray("CompanyPriceMonth");
    ASSERT_EQ(prices.size(), 12u);
    // Comparing the last price with the first cancels whatever else adds a constant amount to the
    // company price, so the test rests on the balance and the fans alone.
    EXPECT_EQ(prices.back() - prices.front(), 11'000 + 1'100);  // months 2..13: balance and fans x 100
    EXPECT_EQ(Data::GetLongArray("FansMonth"), (Series{4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
}

TEST_F(StatisticRecords, ASeriesStoredTooLongKeepsItsLength) {
    // Adding to a full series removes one old entry for the new one. A series already past the
    // limit is therefore not cut back to ten: 14 entries stay 14, with the new value last.
    Data::SetLongArray("FansWeek", Series(14, 7));
    Data::SetLong("Fans", 1);
    Statistic::WeeklyUpdate();
    const Series fans = Data::GetLongArray("FansWeek");
    ASSERT_EQ(fans.size(), 14u);
    EXPECT_EQ(fans.back(), 1);
}

TEST_F(StatisticRecords, AYearEndRecordsTheRunningTotals) {
    Data::SetLong("YearRevenue", 5'000);
    Data::SetLong("YearSpent", 3'000);
    Data::SetLong("YearCopiesSold", 40);
    // The single value 5'000 and this history live under the same key; the year end appends the
    // one to the other. YearSpent has no history yet and starts one.
    Data::SetLongArray("YearRevenue", {1'000});
    Statistic::YearUpdate();
    EXPECT_EQ(Data::GetLongArray("YearRevenue"), (Series{1'000, 5'000}));
    EXPECT_EQ(Data::GetLongArray("YearSpent"), (Series{3'000}));
    EXPECT_EQ(Data::GetLongArray("YearCopiesSold"), (Series{40}));
    EXPECT_EQ(Data::GetLong("YearCopiesSold", -1), -1);  // read once, then deleted
    EXPECT_EQ(Data::GetLong("YearRevenue"), 5'000);      // the clock's year end resets it, not the records
    EXPECT_EQ(Data::GetLongArray("CompanyPriceYear").size(), 1u);
}

TEST_F(StatisticRecords, TheRepairReplacesOnlyValuesOutOfRange) {
    constexpr std::int64_t mark = 9'000'000'000'000'000'000LL;
    // The limit itself is still valid; one more is not. A bad entry takes the value before it, and
    // a bad first entry takes the one after it, as the monthly revenue shows. With no valid entry
    // to copy, the series becomes zeros. Ordinary negative amounts are left as they are.
    Data::SetLongArray("FansWeek", {5, mark, mark + 1});
    Data::SetLongArray("WeeklySpent", {-5, -7});
    Data::SetLongArray("MonthlyRevenue", {std::numeric_limits<std::int64_t>::min(), 12, 3});
    Data::SetLongArray("YearCopiesSold", {mark + 1, mark + 2});
    Statistic::StartCheckMaxValue();
    EXPECT_EQ(Data::GetLongArray("FansWeek"), (Series{5, mark, mark}));
    EXPECT_EQ(Data::GetLongArray("WeeklySpent"), (Series{-5, -7}));
    EXPECT_EQ(Data::GetLongArray("MonthlyRevenue"), (Series{12, 12, 3}));
    EXPECT_EQ(Data::GetLongArray("YearCopiesSold"), (Series{0, 0}));
    // An absent series stays absent.
    EXPECT_EQ(Data::GetLongArray("FansYear", {-1}), (Series{-1}));
}

TEST_F(StatisticRecords, AchievementsProgress) {
    RecordingAchievements achievements;
    Statistic::SetAchievements(&achievements);
    EXPECT_EQ(Statistic::GetAchievementsProgress(), 0.0f);  // none exist yet

    achievements.kinds = {0, 1, 2, 3};
    achievements.secret = {true, true, true, true};
    EXPECT_EQ(Statistic::GetAchievementsProgress(), 0.0f);  // nothing reached, every one secret
    Data::SetBool("Achievement1", true);
    EXPECT_EQ(Statistic::GetAchievementsProgress(), 0.0f);  // reached, but nothing to divide by

    achievements.secret = {false, false, false, false};
    // The two profile achievements are left out of the divisor but not out of the reached count:
    // one reached of two gives 0.5, and three reached over the same two give 1.5. The result can
    // therefore pass 1.
    achievements.kinds = {0, 4, 5, 3};  // two measured on profile settings
    EXPECT_FLOAT_EQ(Statistic::GetAchievementsProgress(), 0.5f);
    Data::SetBool("Achievement2", true);
    Data::SetBool("Achievement3", true);
    EXPECT_FLOAT_EQ(Statistic::GetAchievementsProgress(), 1.5f);  // reached profile ones count too
    EXPECT_GT(achievements.reads, 0);
}

TEST_F(StatisticRecords, UpgradesAndCompaniesProgress) {
    struct Case {
        int officeLevel;
        int unlocked;
        float factory;
        float expected;
    };
    const int top = static_cast<int>(Variables::OfficeCapacities.size()) - 1;
    ASSERT_EQ(Statistic::TopOfficeLevel(), top);
    // The result is the mean of three parts: office level, unlocked offices and factory
    // multiplier. One office of four gives 0.25 / 3. A factory multiplier of 1 adds nothing, 0.8
    // adds 0.0625 / 3 and 0.1 a full third; 0 counts as no progress instead of breaking the
    // figure.
    for (const Case& c : {Case{0, 1, 1.0f, 0.25f / 3}, Case{0, 0, 0.8f, 0.0625f / 3},
                          Case{0, 0, 0.0f, 0.0f}, Case{top, 4, 1.0f, 2.0f / 3}, Case{top, 4, 0.1f, 1.0f}}) {
        Data::SetInt("OfficeLevel", c.officeLevel);
        Data::SetInt("OfficesUnlocked", c.unlocked);
        Data::SetFloat("FactoryMultiplier", c.factory);
        EXPECT_NEAR(Statistic::GetUpgradesProgress(), c.expected, 1e-6f) << c.officeLevel << " " << c.factory;
    }
    EXPECT_EQ(Statistic::GetCompaniesProgress(), 0.0f);
    Data::SetIntArray("companies_bought", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    EXPECT_EQ(Statistic::GetCompaniesProgress(), 1.0f);
}

TEST_F(StatisticRecords, ResearchAndGameProgressStayFinite) {
    Data::SetInt("SmartphoneCharLevel0", 3);
    Data::SetInt("CpuCharLevel2", 2);
    EXPECT_EQ(Statistic::GetTechnlogiesTotalLevel(), 5);
    EXPECT_EQ(Statistic::GetResearchesProgress(), 0.0f);  // the app has not counted the technologies yet
    // A zero multiplier together with an uncounted technology total puts two possible zero
    // divisors into one call.
    Data::SetFloat("FactoryMultiplier", 0.0f);
    EXPECT_TRUE(std::isfinite(Statistic::GetGameProgress()));

    Statistic::CountTotalTechnologies();
    ASSERT_GT(Statistic::totalTechnologies, 0);
    EXPECT_FLOAT_EQ(Statistic::GetResearchesProgress(), 5.0f / static_cast<float>(Statistic::totalTechnologies));
    Data::SetFloat("FactoryMultiplier", 1.0f);
    Data::SetIntArray("companies_bought", {0, 1, 2});
    // The four parts weigh the same: researches, achievements (none here), upgrades with one
    // office of four unlocked, and companies, where 3 of 12 give 0.25.
    const float expected = (Statistic::GetResearchesProgress() + 0.0f + 0.25f / 3 + 0.25f) / 4;
    EXPECT_FLOAT_EQ(Statistic::GetGameProgress(), expected);
}
