/*
 * Seeds a rival's figures in the Data store, runs the monthly company update and reads back fans,
 * company value, revenue, research points and technology levels. One growth ratio per company
 * drives the money and fan figures, so GrowthRatio is also tested alone, as is the targeted
 * technology upgrade. The update carries its results over in the store, so repeated calls act as
 * consecutive months. The long-run test relies on this to push the figures to their integer
 * limits.
 */
#include <limits>

#include "RivalsFixture.h"
#include "design/Creation.h"

namespace {
constexpr std::int64_t LongMax = std::numeric_limits<std::int64_t>::max();
}

class RivalsMonthTest : public RivalsFixture {
protected:
    void SetUp() override {
        RivalsFixture::SetUp();
        // Gives each of the twelve companies a history with one zero month, so a test knows
        // exactly what the first update appends to.
        for (int c = 0; c < 12; ++c) Data::SetLongArray("CompanyMonthlyRevenue" + std::to_string(c), {0});
    }
    // Research prices 0, 31, 10000, 10000 on the processor line: a rival's month buys one level at most.
    static void DearCpuResearch() {
        auto lines = std::array<std::vector<Data::Characteristic>, 4>{};
        for (int office = 0; office < 4; ++office) lines[static_cast<size_t>(office)] = Data::DatabaseLine(office);
        // One stored point plus the lowest monthly credit of 30 just pays the 31 for level 1. The
        // 10000 for level 2 stays out of reach.
        for (auto& row : lines[2]) row.researchPrices = {0, 31, 10000, 10000};
        Data::SetDatabase(lines);
    }
};

TEST_F(RivalsMonthTest, GrowthRatioLimits) {
    struct Case { int value; int last; float random; int crisis; float low; float high; };
    // The expected values fit value / last + random, held between 0.99 and 1.05: 9 / 10 + 0.1
    // gives 1.0, 0.9 + 0.05 is lifted to 0.99, and 10 / 5 is cut to 1.05. In the crisis case the
    // gain shrinks from 0.05 to 0.0425, which is 0.05 x 0.85.
    for (Case c : {Case{1, 5, 0.1f, 0, 0.99f, 0.99f},        // no product on sale against a higher score
                   Case{10, 5, 0.05f, 0, 1.05f, 1.05f},      // doubled
                   Case{5, 5, 0.05f, 0, 1.05f, 1.05f},       // the same: 1 plus at least 0.05
                   Case{5, 5, 0.05f, 2, 1.0425f, 1.0425f},   // crisis, second stage
                   Case{9, 10, 0.05f, 0, 0.99f, 0.99f}, Case{9, 10, 0.1f, 0, 1.0f, 1.0f}}) {
        const float r = FinanceController::GrowthRatio(c.value, c.last, c.random, c.crisis);
        EXPECT_GE(r, c.low - 1e-6f);
        EXPECT_LE(r, c.high + 1e-6f);
    }
}

TEST_F(RivalsMonthTest, FansValueRevenueAndTheQuarterFigure) {
    Data::SetLong("Company3AddFans", 1000);
    Data::SetLong("Company3Fans", 5000);
    Data::SetLong("CompanyStartPrice3", 2'000'000);
    Data::SetLong("CompanyPrice3", 1'000'000);  // below its start value
    Data::SetLong("CompanyStartMonthlyRevenue3", 12'345'678);
    Data::SetInt("Company3RevenueValue", 1);  // no products: the score stays 1, the ratio is 1.05
    FinanceController::MonthlyCompaniesUpdate();
    // sqrt(1.05) x 1000 = 1024.69 is cut to 1024. The grown figure, not the old 1000, is then
    // added to the fans: 5000 + 1024 = 6024.
    EXPECT_EQ(Data::GetLong("Company3AddFans"), 1024);  // sqrt(1.05) x 1000
    EXPECT_EQ(Data::GetLong("Company3Fans"), 6024);
    // 1,000,000 x 1.05 would still be below the start value, which acts as the floor.
    EXPECT_EQ(Data::GetLong("CompanyPrice3"), 2'000'000);
    EXPECT_EQ(Data::GetLongArray("CompanyMonthlyRevenue3"), (std::vector<std::int64_t>{0, 12'345'678}));
    // A fifth of the new month's 12,345,678 is 2,469,135, cut down to whole thousands.
    EXPECT_EQ(Data::GetLong("Company3QuarterRevenue"), 2'469'000);
}

TEST_F(RivalsMonthTest, NoRamRaiseBeforeJulyTwentyTwelve) {
    DearCpuResearch();
    Data::SetInt("MaxRamType", 3);
    // Each pass resets the points and levels, so the level bought in June does not count in July.
    for (int month : {6, 7}) {
        TimeController::Year = 2012;
        TimeController::Month = month;
        Data::SetInt(C(9, 2) + "Amount", 1);
        Data::SetInt(C(9, 2) + "ResearchPoints", 1);
        Data::SetIntArray(C(9, 2) + "Values", std::vector<int>(23, 0));
        FinanceController::MonthlyCompaniesUpdate();
        const auto levels = Data::GetIntArray(C(9, 2) + "Values");
        EXPECT_EQ(levels[6], month == 7 ? 1 : 0) << month;  // memory type first, from July 2012
        EXPECT_EQ(std::count(levels.begin(), levels.end(), 1), 1) << month;  // one level bought either way
    }
}

TEST_F(RivalsMonthTest, AMarketBestOfZeroGivesNoBoostAndAnEmptyLevelListIsLogged) {
    Data::SetInt(C(9, 2) + "Amount", 1);
    Data::SetIntArray(C(9, 2) + "Values", std::vector<int>(23, 1));
    // The market's best rate is what a rival is measured against, so 0 has to be handled as a case
    // of its own.
    Data::SetInt("CpuMaxTechRate", 0);
    Data::SetInt(C(4, 0) + "Amount", 1);  // a phone maker without stored levels
    FinanceController::MonthlyCompaniesUpdate();
    EXPECT_EQ(Data::GetInt(C(9, 2) + "AddResearchPoints"), 30);  // the lowest rate, no x 1.05
    EXPECT_TRUE(Logged("Company 4 Smartphone values length == 0"));
    EXPECT_EQ(Data::GetInt(C(4, 0) + "ResearchPoints"), 30);  // credited all the same
}

TEST_F(RivalsMonthTest, TheTargetedUpgradeReachesItsTargetWhateverThePoints) {
    const std::vector<int> levels(23, 1);
    const int before = Creation::GetParametrs(levels, 2, 1).second;
    Data::SetInt(C(9, 2) + "ResearchPoints", 1);
    // One point could not pay for the climb. The target alone decides how far the levels rise: a
    // rate of 100 would have to reach 110.
    const auto raised = FinanceController::UpgradeCompaniesTechnologies(9, 2, levels, before * 11 / 10);
    EXPECT_GE(Creation::GetParametrs(raised, 2, 1).second, before * 11 / 10);
    EXPECT_EQ(Data::GetIntArray(C(9, 2) + "Values"), raised);
    EXPECT_EQ(Data::GetInt(C(9, 2) + "ResearchPoints"), 0);  // floored at 0

    // All at their maximum: returned at once, nothing stored.
    Data::SetInt(C(9, 2) + "ResearchPoints", 7);
    const std::vector<int> top(23, 3);
    // No level can go higher, so even a target of 1,000,000 changes nothing, and the 7 points are
    // not charged.
    EXPECT_EQ(FinanceController::UpgradeCompaniesTechnologies(9, 2, top, 1'000'000), top);
    EXPECT_EQ(Data::GetInt(C(9, 2) + "ResearchPoints"), 7);

    // From a rate of 0 the log line reads +0%.
    ClearLog();
    // A percentage gain over a rate of 0 has no divisor, so the log line has to fall back to 0.
    // The log is cleared first so that an earlier line cannot satisfy the check.
    FinanceController::UpgradeCompaniesTechnologies(9, 2, std::vector<int>(23, 0), 1);
    EXPECT_TRUE(std::any_of(LogLines().begin(), LogLines().end(),
                            [](const std::string& l) { return l.find("(+0%)") != std::string::npos; }));
}

TEST_F(RivalsMonthTest, SixtyYearsAtTheCapSaturateAndNeverWrap) {
    OnSale(2, 0, Record(5000, 100, 100, 9));
    Data::SetInt("Company0RevenueValue", 1);
    Data::SetLong("Company0Fans", 1'000'000'000);
    // At the cap, 720 months multiply this by 1.05^360, about 42 million. That would be about 4.2
    // x 10^19, beyond the 64-bit maximum of about 9.2 x 10^18.
    Data::SetLong("Company0AddFans", 1'000'000'000'000LL);
    Data::SetLong("CompanyPrice0", 1'000'000'000'000LL);
    Data::SetLong("CompanyStartMonthlyRevenue0", 10'000'000'000LL);
    // With nothing left to buy, research points are never spent and pile up to the int maximum.
    Data::SetIntArray(C(0, 2) + "Values", std::vector<int>(23, 3));  // every level at its maximum
    Data::SetInt("CpuMaxTechRate", 1'000'000);                        // far behind: D = 3
    std::int64_t fans = 0;
    for (int month = 0; month < 720; ++month) {
        FinanceController::MonthlyCompaniesUpdate();
        const std::int64_t now = Data::GetLong("Company0Fans");
        // A sum that wrapped would turn negative, so comparing with the month before catches it in
        // the month it happens.
        ASSERT_GE(now, fans) << month;
        fans = now;
        ASSERT_GE(Data::GetLong("CompanyPrice0"), 0) << month;
        ASSERT_GE(Data::GetLong("Company0QuarterRevenue"), 0) << month;
        ASSERT_GE(Data::GetInt(C(0, 2) + "ResearchPoints"), 0) << month;
    }
    EXPECT_EQ(fans, LongMax);
    EXPECT_EQ(Data::GetLong("Company0AddFans"), LongMax);
    EXPECT_EQ(Data::GetLongArray("CompanyMonthlyRevenue0").back(), LongMax);
    EXPECT_EQ(Data::GetLong("Company0QuarterRevenue"), LongMax);
    EXPECT_EQ(Data::GetInt(C(0, 2) + "ResearchPoints"), std::numeric_limits<int>::max());
    // The history keeps only the last twelve months, however many updates have run.
    EXPECT_EQ(Data::GetLongArray("CompanyMonthlyRevenue0").size(), 12u);
}

TEST_F(RivalsMonthTest, StoredLevelsOutsideTheirRangesAreReadIntoThemOnce) {
    std::vector<int> levels(23, 1);
    levels[0] = std::numeric_limits<int>::max();
    levels[1] = -7;
    Data::SetInt(C(9, 2) + "Amount", 1);
    Data::SetIntArray(C(9, 2) + "Values", levels);
    FinanceController::MonthlyCompaniesUpdate();
    const auto read = Data::GetIntArray(C(9, 2) + "Values");
    EXPECT_EQ(read[0], 3);  // the characteristic's maximum
    // Not tested for exactly 0, because the same update may buy a level after -7 has been brought
    // into range.
    EXPECT_GE(read[1], 0);
    EXPECT_EQ(LoggedCount("Company9CpuValues outside their characteristics' ranges read into them"), 1);
    FinanceController::MonthlyCompaniesUpdate();
    // The corrected row was stored by the first update, so the second finds nothing to repair and
    // logs nothing.
    EXPECT_EQ(LoggedCount("Company9CpuValues outside their characteristics' ranges read into them"), 1);

    levels[1] = 1;
    // The local row still holds the int maximum at index 0, which shows that the upgrade brings
    // levels into range itself, without a monthly update before it.
    const auto raised = FinanceController::UpgradeCompaniesTechnologies(9, 2, levels, 1);
    EXPECT_EQ(raised[0], 3);
}

TEST_F(RivalsMonthTest, TheMonthsDebugLinesPrintTheRatioInItsShortestForm) {
    auto* controller = engine::GameObject::Create("Finance")->AddComponent<FinanceController>();
    // The switch belongs to a component while the update is static, so a controller object is
    // created just to turn the debug lines on.
    controller->monthlyCompaniesDebug = true;
    Data::SetInt("Company3RevenueValue", 1);  // no products: the ratio is 1.05
    ClearLog();
    FinanceController::MonthlyCompaniesUpdate();
    bool found = false;
    for (const auto& line : LogLines()) {
        // The line break after the name picks the entry in which the company name ends its line.
        if (line.find("Company3\n") == std::string::npos) continue;
        found = true;
        EXPECT_NE(line.find("revenue_value_ratio: 1.05"), std::string::npos) << line;
        // The search above would also accept 1.050000, so the six-decimal form has to be ruled out
        // separately.
        EXPECT_EQ(line.find("1.050000"), std::string::npos) << line;
    }
    // Without this the test would pass when no entry for the company was logged at all.
    EXPECT_TRUE(found);
}
