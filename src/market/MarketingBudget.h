#pragma once
// The weekly marketing budget as the finance step sees it. The marketing app implements this and hands it
// to FinanceController::SetMarketing; without one there is no marketing (effectiveness 0, budget 0).
#include <cstdint>

class MarketingBudget {
public:
    virtual ~MarketingBudget() = default;
    virtual int TotalEffectiveness() const = 0;           // 0..100
    virtual std::int64_t TotalExpenses() const = 0;       // the weekly budget in $
    // The balance could not pay the budget: every region's expenses and effectiveness and both totals go
    // to 0, and the marketing app shows the cleared budget (its weekly update).
    virtual void StopForLackOfMoney() = 0;
};
