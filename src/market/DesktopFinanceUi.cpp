/*
 * Passes the ledger's display calls on to the game desktop, and registers itself with
 * FinanceController for as long as the component lives.
 */
#include "market/DesktopFinanceUi.h"

#include "market/FinanceController.h"
#include "shell/UIController.h"

using shell::UIController;

void DesktopFinanceUi::Start() { FinanceController::SetUi(this); }

void DesktopFinanceUi::OnDestroy() {
    // Withdraws only while it is still the registered view, so a view that has already replaced it
    // stays. Without the reset the ledger would keep a pointer to a destroyed component.
    if (FinanceController::Ui() == this) FinanceController::SetUi(nullptr);
}

void DesktopFinanceUi::UpdateMoney() { UIController::UpdateMoney(); }
void DesktopFinanceUi::UpdateFans() { UIController::UpdateFans(); }

void DesktopFinanceUi::SetBalanceLabels(const std::string& text) {
    if (auto* desktop = UIController::Instance) desktop->SetBalanceLabels(text);
}

void DesktopFinanceUi::OpenNotEnoughMoneyPanel() {
    if (auto* desktop = UIController::Instance) desktop->OpenNotEnoughMoneyPanel();
}

void DesktopFinanceUi::ShowExpenses(const std::string& title, std::int64_t sum) {
    if (auto* desktop = UIController::Instance) desktop->ShowExpenses(title, sum);
}

void DesktopFinanceUi::ShowErrorNotification(const std::string& title, const std::string& text) {
    if (auto* desktop = UIController::Instance) desktop->ShowErrorNotification(title, text);
}
