#pragma once
// What the ledger and the weekly step show on the desktop. The desktop implements this and hands it to
// FinanceController::SetUi; without one (headless runs) nothing is shown. RecordingFinanceUi records the
// calls for tests.
#include <cstdint>
#include <string>

class FinanceUi {
public:
    virtual ~FinanceUi() = default;
    // The header's balance, refreshed a moment later.
    virtual void UpdateMoney() = 0;
    // The header's fan count, at once.
    virtual void UpdateFans() = 0;
    // Every balance label of the finance screens shows this text ("15,000,000$").
    virtual void SetBalanceLabels(const std::string& text) = 0;
    // Fades in the not-enough-money panel (it closes with its own control).
    virtual void OpenNotEnoughMoneyPanel() = 0;
    // The expenses pop-up: a title and the sum paid.
    virtual void ShowExpenses(const std::string& title, std::int64_t sum) = 0;
    // A desktop notification with the finance screen's error icon and no click action.
    virtual void ShowErrorNotification(const std::string& title, const std::string& text) = 0;

};

// The month end's two panels. The market's panels implement this and hand it to
// FinanceController::SetMonthUi; without one nothing is shown.
class FinanceMonthUi {
public:
    virtual ~FinanceMonthUi() = default;
    // The loan warning (the clock stays paused until its close control calls CloseLoanPanel).
    virtual void OpenLoanPanel(const std::string& text) = 0;
    virtual void CloseLoanPanel() = 0;
    // The bankruptcy panel behind a black transition; the restore button only with a month backup.
    virtual void OpenBankruptPanel(bool canRestore) = 0;
};
