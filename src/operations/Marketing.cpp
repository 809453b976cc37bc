#include "operations/Marketing.h"

#include <algorithm>

#include "core/CustomMath.h"
#include "core/Data.h"
#include "market/FinanceController.h"

std::int64_t Marketing::GetMaxExpenses() {
    const std::vector<std::int64_t> revenue = Data::GetLongArray("MonthlyRevenue");
    const std::int64_t a = CustomMath::Max(revenue) / 3;
    const std::int64_t b = CustomMath::Average(revenue, true);
    const std::int64_t m = std::min(a, b);
    std::int64_t budget = std::clamp<std::int64_t>(m / 20'000 * 1000, 1'000'000, 15'000'000);
    if (std::clamp(FinanceController::Difficulty, 0, 2) == 2) budget *= 2;
    return budget;
}
