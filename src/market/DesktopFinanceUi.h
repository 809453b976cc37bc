#pragma once
// The ledger's view of the game desktop: the header's balance and fans, the balance labels, the
// not-enough-money panel, the expenses pop-up and error notices, shown by the desktop's UIController.
// Handed to FinanceController::SetUi while the game screen runs.
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "market/FinanceUi.h"

class DesktopFinanceUi : public engine::Component, public FinanceUi {
public:
    void Start() override;
    void OnDestroy() override;

    void UpdateMoney() override;
    void UpdateFans() override;
    void SetBalanceLabels(const std::string& text) override;
    void OpenNotEnoughMoneyPanel() override;
    void ShowExpenses(const std::string& title, std::int64_t sum) override;
    void ShowErrorNotification(const std::string& title, const std::string& text) override;
};
