#pragma once
// The staff. For now only what the month end reads: the monthly salaries of the hired staff.
#include <cstdint>

class Employees {
public:
    // The sum of the hired employees' salaries (saturating, never wrapping).
    static std::int64_t GetTotalSalary();
};
