/*
 * Checks how FinanceController books income, payments and fans in the Data store and what it tells
 * the interface. The calls are static and work on stored keys: a balance, running totals, and
 * weekly and monthly histories whose last entry is the running period. AddMoney and RemoveMoney
 * add to that last entry, and the CloseLedger calls start a new one. RecordingFinanceUi counts the
 * refreshes and panels, so a test can also show that a refused payment stayed silent. The minimum,
 * the debug flag and the interface pointer are static too and are set anew before each test.
 */
#include <gtest/gtest.h>

#include "core/Data.h"
#include "market/FinanceController.h"
#include "market/RecordingFinanceUi.h"
#include "support/StoreFixture.h"

class LedgerTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        Boot();
        FinanceController::_minimumMoney = FinanceController::DefaultMinimumMoney;
        FinanceController::_debug = false;
        FinanceController::SetUi(&ui);
    }
    void TearDown() override {
        // The controller holds a pointer to this fixture's member, which must be taken back before
        // the fixture is destroyed.
        FinanceController::SetUi(nullptr);
        StoreFixture::TearDown();
    }
    using Longs = std::vector<std::int64_t>;
    RecordingFinanceUi ui;
};

TEST_F(LedgerTest, IncomeRaisesBalanceTotalsAndTheRunningPeriods) {
    Data::SetLong("Balance", 15'000'000);
    Data::SetLongArray("WeeklyRevenue", {5, 7});
    // The office name is the prefix of a total of its own, here SmartphoneTotalEarned, next to the
    // common TotalEarned.
    FinanceController::AddMoney(1'000, "Smartphone", "Sellings");
    FinanceController::AddMoney(500, "N", "Investor");

    EXPECT_EQ(Data::GetLong("Balance"), 15'001'500);
    EXPECT_EQ(Data::GetLong("TotalEarned"), 1'500);
    EXPECT_EQ(Data::GetLong("SmartphoneTotalEarned"), 1'000);
    EXPECT_EQ(Data::GetLong("NTotalEarned"), 500);
    EXPECT_EQ(Data::GetLong("YearRevenue"), 1'500);
    // Only the running week grows, 7 + 1,000 + 500 = 1,507; the closed week keeps its 5.
    EXPECT_EQ(Data::GetLongArray("WeeklyRevenue"), (Longs{5, 1'507}));
    EXPECT_EQ(Data::GetLongArray("MonthlyRevenue"), (Longs{1'500}));  // absent: starts as [income]
    EXPECT_EQ(ui.moneyUpdates, 2);
    ASSERT_FALSE(ui.balanceLabels.empty());
    EXPECT_EQ(ui.balanceLabels.back(), "15,001,500$");
}

TEST_F(LedgerTest, ZeroIncomeWritesEveryKeyAndRefreshesTheLabelsWithoutADebugLine) {
    FinanceController::_debug = true;
    Data::SetLong("Balance", 42);
    FinanceController::AddMoney(0, "N", "start");
    // A default of -1 shows that the 0 was really written, since an absent key would give -1.
    EXPECT_EQ(Data::GetLong("TotalEarned", -1), 0);
    EXPECT_EQ(Data::GetLong("YearRevenue", -1), 0);
    EXPECT_EQ(Data::GetLongArray("WeeklyRevenue"), (Longs{0}));
    EXPECT_EQ(Data::GetLongArray("MonthlyRevenue"), (Longs{0}));
    EXPECT_EQ(ui.balanceLabels, (std::vector<std::string>{"42$"}));
    EXPECT_TRUE(Data::GetStringArray("finance_operations").empty());
}

TEST_F(LedgerTest, DebugListRecordsIncomeOnlyWhileDebugging) {
    Data::SetLong("Balance", 1'000);
    Data::SetLongArray("WeeklyRevenue", {2'000});
    FinanceController::AddMoney(5, "N", "Random event");  // not debugging: nothing
    Data::SetBoolSetting("debug", true);
    FinanceController finance;
    // Awake copies the setting into the static flag; storing the setting alone does not start the
    // recording.
    finance.Awake();  // the game screen's start takes the setting
    ASSERT_TRUE(FinanceController::_debug);
    FinanceController::AddMoney(1'234, "Cpu", "Sellings");
    // The first figure is the balance before the income, 1,000 + 5. The second is the running
    // week's revenue after it, 2,000 + 5 + 1,234 = 3,239, while the balance is then 2,239. The
    // unrecorded 5 has no entry but counts in both.
    EXPECT_EQ(Data::GetStringArray("finance_operations"),
              (std::vector<std::string>{"start", "1,005$  >  3,239\nAdd: 1,234, office: Cpu, reason: Sellings"}));
}

TEST_F(LedgerTest, IncomeAndFansSaturateInsteadOfWrapping) {
    const auto max = FinanceController::LongMax;
    Data::SetLong("Balance", max - 10);
    Data::SetLong("TotalEarned", max - 5);
    Data::SetLongArray("WeeklyRevenue", {max});
    FinanceController::AddMoney(100, "N", "Investor");
    EXPECT_EQ(Data::GetLong("Balance"), max);
    EXPECT_EQ(Data::GetLong("TotalEarned"), max);
    // Each figure is capped by itself: the balance had room for only 10, yet the year still books
    // the full 100.
    EXPECT_EQ(Data::GetLong("YearRevenue"), 100);
    EXPECT_EQ(Data::GetLongArray("WeeklyRevenue"), (Longs{max}));

    Data::SetLong("Fans", max - 1);
    FinanceController::AddFans(10);
    EXPECT_EQ(Data::GetLong("Fans"), max);
    // Taking away more than there are stops at none, whichever operation does it.
    Data::SetLong("Fans", 30);
    FinanceController::AddFans(-50);
    EXPECT_EQ(Data::GetLong("Fans"), 0);
    Data::SetLong("Fans", 30);
    FinanceController::RemoveFans(31);
    EXPECT_EQ(Data::GetLong("Fans"), 0);
    FinanceController::RemoveFans(0);
    // Four calls, four refreshes: removing 0 fans counts too.
    EXPECT_EQ(ui.fansUpdates, 4);
}

TEST_F(LedgerTest, PaymentsGoThroughOnlyWithinTheBalanceOrTheAllowedMinimum) {
    struct Case { std::int64_t balance, amount; bool underZero; bool paid; std::int64_t after; };
    // Without underZero the amount has to fit in the balance and the minimum plays no part. With
    // it the balance may fall as far as -10,000,000. In the last case -5 less the 64-bit maximum
    // lies below the lowest 64-bit value, so the check itself must not wrap round and let the
    // payment through.
    for (Case c : {Case{1'000, 1'000, false, true, 0},                      // the whole balance
                   Case{1'000, 1'001, false, false, 1'000},                 // refused although above the minimum
                   Case{1'000'000, 8'000'000, true, true, -7'000'000},      // month end may go negative
                   Case{1'000'000, 11'000'000, true, true, -10'000'000},    // down to the minimum exactly
                   Case{1'000'000, 11'000'001, true, false, 1'000'000},     // but not below it
                   Case{-5, FinanceController::LongMax, true, false, -5}}) {  // would pass the 64-bit range
        Data::SetLong("Balance", c.balance);
        EXPECT_EQ(FinanceController::RemoveMoney(c.amount, "N", "Monthly expenses", false, c.underZero), c.paid)
            << c.balance << " - " << c.amount;
        EXPECT_EQ(Data::GetLong("Balance"), c.after);
    }
}

TEST_F(LedgerTest, PaymentBooksSpendingAndARefusalChangesNothing) {
    Data::SetLong("Balance", 10'000);
    Data::SetLongArray("WeeklySpent", {1, 2});
    ASSERT_TRUE(FinanceController::RemoveMoney(4'000, "N", "Office upgrade", true, false));
    EXPECT_EQ(Data::GetLong("Balance"), 6'000);
    EXPECT_EQ(Data::GetLong("TotalSpent"), 4'000);
    EXPECT_EQ(Data::GetLong("YearSpent"), 4'000);
    EXPECT_EQ(Data::GetLongArray("WeeklySpent"), (Longs{1, 4'002}));
    EXPECT_EQ(Data::GetLongArray("MonthlySpent"), (Longs{4'000}));
    EXPECT_EQ(ui.balanceLabels.back(), "6,000$");

    const auto save = Data::CurrentSaveRecord();
    // Assigned in place, so the pointer given to SetUi stays valid while the counts start again
    // from zero.
    ui = RecordingFinanceUi{};
    EXPECT_FALSE(FinanceController::RemoveMoney(7'000, "N", "Marketing expenses", false, false));
    EXPECT_TRUE(ui.Quiet());
    // Comparing the whole save record also catches a write to a key this test does not name.
    EXPECT_TRUE(Data::CurrentSaveRecord() == save);
    // The fourth argument asks for the panel on a refusal; the labels stay as they are, since the
    // balance did not change.
    EXPECT_FALSE(FinanceController::RemoveMoney(7'000, "N", "Office upgrade", true, false));
    EXPECT_EQ(ui.notEnoughMoneyPanels, 1);
    EXPECT_TRUE(ui.balanceLabels.empty());
}

TEST_F(LedgerTest, PeriodEndsKeepTenWeeksAndTwelveMonths) {
    FinanceController::CloseLedgerWeek();  // absent histories count as [0]
    // Closing appends a 0 as the new running week, so [0] becomes [0, 0].
    EXPECT_EQ(Data::GetLongArray("WeeklyRevenue"), (Longs{0, 0}));
    EXPECT_EQ(Data::GetLongArray("WeeklySpent"), (Longs{0, 0}));

    Longs weeks{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    Data::SetLongArray("WeeklyRevenue", weeks);
    FinanceController::CloseLedgerWeek();
    // The eleventh entry pushes out the oldest, the 1, and the history stays at ten.
    EXPECT_EQ(Data::GetLongArray("WeeklyRevenue"), (Longs{2, 3, 4, 5, 6, 7, 8, 9, 10, 0}));

    Longs months(12, 7);
    Data::SetLongArray("MonthlyRevenue", months);
    Data::SetLongArray("MonthlySpent", {});  // an empty history counts as [0] too
    FinanceController::CloseLedgerMonth();
    Longs expected(11, 7);
    expected.push_back(0);
    EXPECT_EQ(Data::GetLongArray("MonthlyRevenue"), expected);
    EXPECT_EQ(Data::GetLongArray("MonthlySpent"), (Longs{0, 0}));
    // Income after a week's end goes to the new running week only.
    FinanceController::AddMoney(9, "N", "Startup");
    EXPECT_EQ(Data::GetLongArray("WeeklyRevenue").back(), 9);
    // Index 8 is the week closed last, just before the running one, and keeps its 10.
    EXPECT_EQ(Data::GetLongArray("WeeklyRevenue")[8], 10);
}
