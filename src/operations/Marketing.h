#pragma once
// Marketing. For now only the budget ceiling that the staff's paid search is sized against; the
// marketing app itself arrives with its own work.
#include <cstdint>

class Marketing {
public:
    // The total maximum weekly budget: 5 % of the smaller of a third of the best month's revenue and the
    // average month, in whole thousands, 1,000,000..15,000,000 (doubled in the hard mode).
    static std::int64_t GetMaxExpenses();
};
