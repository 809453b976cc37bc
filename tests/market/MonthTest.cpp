/*
 * Checks the monthly money rules directly on the store, without a screen: the charge and its
 * floor, the loan warning, bankruptcy, the restore from a backup, the drift of demand, the month's
 * closing figures and the company's value. The fixture boots the store, installs the market
 * database and registers one RecordingFinanceUi for both finance interfaces, so a panel that would
 * open becomes an entry in a list. A test sets a balance, runs one FinanceController call, then
 * reads the store, those lists and the TimeController flags that ask for a save or a month backup.
 */
#include <cmath>
#include <limits>

#include "core/Data.h"
#include "core/TimeController.h"
#include "engine/Random.h"
#include "fixtures/market-db/MarketDb.h"
#include "market/FinanceController.h"
#include "market/RecordingFinanceUi.h"
#include "platform/RewardedAdverts.h"
#include "support/StoreFixture.h"

class MonthTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        Boot();
        market_db::Install();
        FinanceController::SetUi(&ui);
        FinanceController::SetMonthUi(&ui);
        // These flags are static and outlive a test, so they are cleared here and again in
        // TearDown; a leftover true would make a later check pass for the wrong reason.
        TimeController::MonthBackUp = false;
        TimeController::Save = false;
        TimeController::Year = 2013;
        TimeController::Month = 3;
    }
    void TearDown() override {
        // The controller was given a pointer to a member of this fixture, so it has to let go
        // before the fixture is destroyed.
        FinanceController::SetUi(nullptr);
        FinanceController::SetMonthUi(nullptr);
        TimeController::MonthBackUp = false;
        TimeController::Save = false;
        StoreFixture::TearDown();
    }
    RecordingFinanceUi ui;
};

// The floor falls in steps, not smoothly: it stays at -10,000,000 until the costs reach exactly
// 30,000,000, and 35,000,000 still gives the same -15,000,000 as 30,000,000. It stops at
// -50,000,000, even for the largest 64-bit cost.
TEST_F(MonthTest, MinimumMoneyByRentAndService) {
    struct Case { std::int64_t rentAndService; std::int64_t minimum; };
    for (Case c : {Case{0, -10'000'000}, Case{29'999'999, -10'000'000}, Case{30'000'000, -15'000'000},
                   Case{35'000'000, -15'000'000}, Case{40'000'000, -20'000'000}, Case{100'000'000, -50'000'000},
                   Case{std::numeric_limits<std::int64_t>::max(), -50'000'000}})
        EXPECT_EQ(FinanceController::MinimumMoney(c.rentAndService, 0), c.minimum) << c.rentAndService;
}

TEST_F(MonthTest, BankruptcyChargesNothingAndAsksForASave) {
    Data::SetLong("Balance", 5'000'000);
    Data::SetLong("OfficeRent", 1'000'000);
    Data::SetLong("FactoryService", 1'000'000);
    // 5,000,000 - 20,000,000 = -15,000,000, below the floor of -10,000,000 that fixed costs of
    // 2,000,000 give. The charge is dropped as a whole, not taken in part.
    FinanceController::RemoveMonthlyMoney(20'000'000);
    EXPECT_EQ(Data::GetLong("Balance"), 5'000'000);
    EXPECT_TRUE(Data::GetBool("GameLost"));
    EXPECT_TRUE(TimeController::Save);
    EXPECT_FALSE(TimeController::MonthBackUp);
    EXPECT_EQ(ui.bankruptPanels, (std::vector<bool>{false}));  // no backup yet: no restore button
    EXPECT_TRUE(ui.expenses.empty());
}

TEST_F(MonthTest, ChargesIntoTheRedWithTheLoanWarningOnce) {
    Data::SetLong("Balance", 5'000'000);
    // 5,000,000 - 12,000,000 = -7,000,000 is above the floor, so the charge is made; the warning's
    // text has to name that floor.
    FinanceController::RemoveMonthlyMoney(12'000'000);
    EXPECT_EQ(Data::GetLong("Balance"), -7'000'000);
    ASSERT_EQ(ui.expenses.size(), 1u);
    EXPECT_EQ(ui.expenses[0].second, 12'000'000);
    ASSERT_EQ(ui.loanPanels.size(), 1u);
    EXPECT_NE(ui.loanPanels[0].find("-10,000,000"), std::string::npos) << ui.loanPanels[0];
    EXPECT_TRUE(TimeController::MonthBackUp);
    Data::SetLong("Balance", 1'000'000);
    FinanceController::RemoveMonthlyMoney(2'000'000);
    EXPECT_EQ(ui.loanPanels.size(), 1u);  // once per save

    // Exactly 0 after the charge is not in the red.
    Data::SetBool("NegativePanelShown", false);
    Data::SetLong("Balance", 3'000'000);
    FinanceController::RemoveMonthlyMoney(3'000'000);
    EXPECT_EQ(Data::GetLong("Balance"), 0);
    EXPECT_EQ(ui.loanPanels.size(), 1u);
}

// The balance covers the charge easily, so the stored GameLost mark alone holds back the month
// backup; the ordinary save is still asked for.
TEST_F(MonthTest, AGameStillLostTakesNoMonthBackup) {
    Data::SetBool("GameLost", true);
    Data::SetLong("Balance", 50'000'000);
    FinanceController::RemoveMonthlyMoney(1'000'000);
    EXPECT_FALSE(TimeController::MonthBackUp);
    EXPECT_TRUE(TimeController::Save);
}

TEST_F(MonthTest, ALostGameIsReviewedAtStart) {
    Data::SetBool("GameLost", true);
    Data::SetLong("OfficeRent", 1'000'000);
    Data::SetLong("FactoryService", 1'000'000);
    // Twice the fixed costs is 2 * (1,000,000 + 1,000,000) = 4,000,000. The balance has to be
    // greater than that, so exactly 4,000,000 keeps the game lost and shows the panel again, while
    // 6,000,000 clears it.
    Data::SetLong("Balance", 4'000'000);  // not above twice the fixed costs
    FinanceController::CheckGameLost();
    EXPECT_TRUE(Data::GetBool("GameLost"));
    EXPECT_EQ(ui.bankruptPanels.size(), 1u);
    Data::SetLong("Balance", 6'000'000);
    FinanceController::CheckGameLost();
    EXPECT_FALSE(Data::GetBool("GameLost"));
    EXPECT_EQ(ui.bankruptPanels.size(), 1u);
}

TEST_F(MonthTest, TheRestoreAsksForAnAdvertAndTheDesktopHasNone) {
    Data::SetLong("Balance", 15'000'000);
    Data::Save();
    Data::MonthBackup();
    // The backup holds 15,000,000, so 123 tells a restore that happened from one that did not.
    Data::SetLong("Balance", 123);
    std::vector<std::string> errors;
    // The handler writes into a local vector and is held in a static, so it is emptied again
    // before the test ends.
    platform::RewardedAdverts::ShowError = [&](const std::string& e) { errors.push_back(e); };
    platform::RewardedAdverts::Set(std::make_unique<platform::LocalRewardedAdverts>(false));
    FinanceController::LoadLastMonth();
    EXPECT_EQ(errors, (std::vector<std::string>{"Not loaded"}));
    EXPECT_EQ(Data::GetLong("Balance"), 123);  // nothing restored
    // This provider grants the reward within the call, which is why the balance can be checked on
    // the next line without waiting.
    platform::RewardedAdverts::Set(std::make_unique<platform::LocalRewardedAdverts>(true));
    FinanceController::LoadLastMonth();
    EXPECT_EQ(Data::GetLong("Balance"), 15'000'000);
    platform::RewardedAdverts::Set(nullptr);
    platform::RewardedAdverts::ShowError = {};
}

// Runs the month's update on 200 seeded starts, so a failure can be repeated from its seed. The
// first share starts between 20 and 60 and the second between 20 and 40.
TEST_F(MonthTest, DemandDriftKeepsTheSharesInTheirBoundsAndSummingTo100) {
    for (int seed = 0; seed < 200; ++seed) {
        engine::Random::Instance().Seed(static_cast<std::uint64_t>(seed));
        const int p0 = 20 + seed % 41;
        const int p1 = 20 + seed % 21;
        Data::SetInt("TabletCategoryPopularity0", p0);
        Data::SetInt("TabletCategoryPopularity1", p1);
        FinanceController::MonthlyFinancesUpdate();
        const int n0 = Data::GetInt("TabletCategoryPopularity0");
        const int n1 = Data::GetInt("TabletCategoryPopularity1");
        const int n2 = Data::GetInt("TabletCategoryPopularity2");
        ASSERT_TRUE(n0 >= 20 && n0 <= 60) << n0;
        // The second share's upper bound moves with the first: with 60 taken, 80 - 60 leaves
        // exactly 20, and the third share still gets its own 20.
        ASSERT_TRUE(n1 >= 20 && n1 <= 80 - n0) << n1;
        ASSERT_GE(n2, 20);
        ASSERT_EQ(n0 + n1 + n2, 100);
        // The draw runs from (p - 30) / -5 - 5 to 5.
        ASSERT_LE(n0 - p0, 5);
        if (n0 > 20) {
            // The lowest draw falls as the share grows: a share of 20 gives -10 / -5 - 5 = -3, and
            // 60 gives 30 / -5 - 5 = -11, so big shares tend to shrink. A result of 20 is skipped
            // because the bound may have cut the draw short there.
            ASSERT_GE(n0 - p0, (p0 - 30) / -5 - 5) << p0;
        }
    }
}

TEST_F(MonthTest, TheMonthClosesItsFiguresAndAStoredModeOutsideTheTableReadsNormal) {
    Data::SetLongArray("MonthlyOfficeRevenue", {1, 2, 3, 4});
    Data::SetIntArray("MonthlyRPSpent", std::vector<int>(10, 5));
    Data::SetInt("MonthlyRPEarned", 9);
    Data::SetLong("Balance", 10'000'000);
    Data::SetLong("OfficeRent", 2'000'000);
    // Moves the running revenue to its "Last" key and empties the original, drops the earned
    // points, and takes the rent: 10,000,000 - 2,000,000 = 8,000,000.
    FinanceController::MonthlyFinancesUpdate();
    EXPECT_EQ(Data::GetLongArray("MonthlyOfficeRevenueLast"), (std::vector<std::int64_t>{1, 2, 3, 4}));
    EXPECT_TRUE(Data::GetLongArray("MonthlyOfficeRevenue").empty());
    EXPECT_FALSE(Data::HasInt("MonthlyRPEarned"));
    EXPECT_EQ(Data::GetLong("Balance"), 8'000'000);
    EXPECT_EQ(Data::GetLongArray("MonthlySpent").size(), 2u);

    // Values on both sides of the table, -1, 3 and 99, fall back to mode 0, while 2 is still read
    // as itself.
    for (auto [stored, mode] : {std::pair{-1, 0}, {0, 0}, {2, 2}, {3, 0}, {99, 0}}) {
        Data::SetInt("GameMode", stored);
        EXPECT_EQ(FinanceController::ReadGameMode(), mode) << stored;
    }
}

TEST_F(MonthTest, CompanyValueAndItsSaturation) {
    Data::SetLong("Balance", 15'000'000);
    EXPECT_EQ(FinanceController::GetCompanyPrice(), 26'000'000);
    EXPECT_EQ(Data::GetLong("CompanyPrice"), 26'000'000);
    // This many fans pushes the value past the 64-bit range. The result has to stop at the
    // maximum; a plain overflow could turn it negative.
    Data::SetLong("Fans", std::numeric_limits<std::int64_t>::max() / 10);
    EXPECT_EQ(FinanceController::GetCompanyPrice(), std::numeric_limits<std::int64_t>::max());
}
