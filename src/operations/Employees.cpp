#include "operations/Employees.h"

#include <limits>

#include "core/Data.h"

std::int64_t Employees::GetTotalSalary() {
    std::int64_t total = 0;
    for (const Employee& employee : Data::MyEmployees) {
        if (__builtin_add_overflow(total, static_cast<std::int64_t>(employee.salary), &total))
            return std::numeric_limits<std::int64_t>::max();
    }
    return total;
}
