/*
 * Two test doubles for the finance code: one notes each request to show something, the other
 * supplies marketing figures set by the test. Calls without content are counted, while those with
 * a text, sum or flag are kept in call order. Nothing resets the records, so a test that checks a
 * later step has to clear them or compare with earlier values.
 */
#pragma once
// A FinanceUi that records what the ledger asked the desktop to show, for tests of any subsystem.
#include <string>
#include <utility>
#include <vector>

#include "market/FinanceUi.h"
#include "market/MarketingBudget.h"

class RecordingFinanceUi : public FinanceUi, public FinanceMonthUi {
public:
    int moneyUpdates = 0;
    int fansUpdates = 0;
    int notEnoughMoneyPanels = 0;
    std::vector<std::string> balanceLabels;
    // Title and sum of each call, oldest first; repeated titles stay separate entries.
    std::vector<std::pair<std::string, std::int64_t>> expenses;
    std::vector<std::pair<std::string, std::string>> notifications;

    void UpdateMoney() override { ++moneyUpdates; }
    void UpdateFans() override { ++fansUpdates; }
    void SetBalanceLabels(const std::string& text) override { balanceLabels.push_back(text); }
    void OpenNotEnoughMoneyPanel() override { ++notEnoughMoneyPanels; }
    void ShowExpenses(const std::string& title, std::int64_t sum) override { expenses.emplace_back(title, sum); }
    void ShowErrorNotification(const std::string& title, const std::string& text) override {
        notifications.emplace_back(title, text);
    }
    std::vector<std::string> loanPanels;
    int loanCloses = 0;
    std::vector<bool> bankruptPanels;
    void OpenLoanPanel(const std::string& text) override { loanPanels.push_back(text); }
    void CloseLoanPanel() override { ++loanCloses; }
    void OpenBankruptPanel(bool canRestore) override { bankruptPanels.push_back(canRestore); }
    // Anything shown at all.
    bool Quiet() const {
        return moneyUpdates == 0 && fansUpdates == 0 && notEnoughMoneyPanels == 0 && balanceLabels.empty() &&
               expenses.empty() && notifications.empty();
    }
};

// A marketing budget the test sets by hand; StopForLackOfMoney clears it as the marketing app would.
class FixedMarketingBudget : public MarketingBudget {
public:
    int effectiveness = 0;
    std::int64_t expenses = 0;
    int stops = 0;
    int TotalEffectiveness() const override { return effectiveness; }
    std::int64_t TotalExpenses() const override { return expenses; }
    // Both figures drop to 0, so reads after a stop see a budget without effect or cost. stops
    // still tells how often it happened, even if the test sets new figures in between.
    void StopForLackOfMoney() override {
        ++stops;
        effectiveness = 0;
        expenses = 0;
    }
};
