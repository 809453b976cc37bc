// The staff's records: drawing a new employee, the salary rule, the staff's totals and the checks of
// stored values that index tables.
#include "operations/Employees.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/CustomDebug.h"
#include "core/Data.h"
#include "core/Numbers.h"
#include "engine/Random.h"
#include "market/FinanceController.h"

namespace {
engine::Random& Rng() { return engine::Random::Instance(); }

// The potential a skill grows towards: younger people have more room.
float Potential(float skill, int age) {
    // At age 30 the skill gets 10 to 30 points of room, at 50 none. Above 50 the term is negative,
    // so the potential can lie below the skill.
    return std::clamp(skill + Rng().RangeFloat(0.5f, 1.5f) * static_cast<float>(50 - age), 10.0f, 100.0f);
}
}  // namespace

Employee Employees::CreateEmployee(std::string name, float development, float researching, int age, int portrait,
                                   int skill, float skillPower) {
    Employee e;
    // In both fields -1 means none; 0 is already a valid study and a valid special skill.
    e.study = -1;
    e.special_skill = -1;
    e.name = std::move(name);
    e.development = development;
    e.development_potential = Potential(development, age);
    e.researching = researching;
    e.researching_potential = Potential(researching, age);

    // A special skill only for the strongest: a third of the share of the skills' sum above 150.
    const float x = Rng().RangeFloat(0.0f, development + researching);
    const int k = Rng().RangeExclusive(0, 3);
    // With a skill sum of 180 the draw passes 150 one time in six, and k is 2 one time in three,
    // which makes one in eighteen. A sum of 150 or less gives no special skill.
    if (x > 150.0f && k == 2) {
        e.special_skill = Rng().RangeExclusive(0, 4);
        e.special_skill_value = Rng().RangeExclusive(5, 20);
    }

    // Comes after the special skill is drawn, because that skill raises the salary.
    e.salary = GetSalary(numbers::ToInt(development), numbers::ToInt(researching), age, skill >= 0, skillPower,
                         e.special_skill, e.special_skill_value);
    e.energy = 100.0f;
    e.age = age;
    e.portrait = portrait;
    e.skill = skill;
    e.skill_power = skillPower;
    const int r = numbers::ToInt(researching);
    // Whole division, and the upper end is excluded: a researching skill of 100 draws 1 or 2, a
    // skill of 10 draws 1 to 4.
    e.research_cooldown = Rng().RangeExclusive(1, (150 - r) / 40 + 2);
    return e;
}

// Development 50, researching 50 and age 30 without extras give 53,033, doubled by the age to
// 106,066, plus 5,000. The random factor then puts the salary between 83,000 and 138,000. Because
// of that draw, two calls with the same arguments can differ.
int Employees::GetSalary(int development, int researching, int age, bool hasSkill, float skillPower, int specialSkill,
                         int specialSkillValue) {
    // A negative base with a broken exponent would give NaN, so the skills are held at 0 or above.
    const float a = std::pow(static_cast<float>(std::max(development, 0)), 1.5f);
    const float b = std::pow(static_cast<float>(std::max(researching, 0)), 1.5f);
    const float m = std::max(Data::GetFloat("SalaryMultiplier", 1.0f), 1.0f);
    // 64-bit throughout with the same truncations: a high multiplier gives a high salary, not a wrap.
    // Any step beyond 10^15 ends at the ceiling anyway; holding it there keeps every product in range.
    static constexpr std::int64_t bound = 1'000'000'000'000'000;
    const auto held = [](std::int64_t v) { return std::clamp(v, -bound, bound); };
    std::int64_t c = held(numbers::ToLong((80.0f * a + 70.0f * b) * m));
    // Age 60 leaves the amount as it is, and younger people cost more. The lower limit of 1 avoids
    // a division by zero.
    c = c * 60 / std::max(age, 1) + 5000;
    if (hasSkill) c = held(c + held(numbers::ToLong(static_cast<float>(c) * 0.2f * skillPower)));
    // Works on the amount already raised by the ordinary skill, so the two bonuses multiply. At a
    // rate of 0.10, a value of 10 doubles the salary.
    if (specialSkill >= 0 && specialSkill <= 3) {
        const float rate = specialSkill <= 1 ? 0.10f : specialSkill == 2 ? 0.02f : 0.03f;
        c = held(c + held(numbers::ToLong(static_cast<float>(c) * rate * static_cast<float>(specialSkillValue))));
    }
    std::int64_t s = held(numbers::ToLong(Rng().RangeFloat(0.75f, 1.25f) * static_cast<float>(c)));
    if (Difficulty() == 2) s = s * 3 / 2;
    // Cut to whole thousands before the limits; the ceiling of 15,000,000 is also what makes the
    // cast to int fit.
    s = s / 1000 * 1000;
    s = std::min<std::int64_t>(s, 15'000'000);
    s = std::max<std::int64_t>(s, 10'000);
    return static_cast<int>(s);
}

std::int64_t Employees::GetTotalSalary() {
    std::int64_t total = 0;
    for (const Employee& employee : Data::MyEmployees) {
        if (__builtin_add_overflow(total, static_cast<std::int64_t>(employee.salary), &total))
            return std::numeric_limits<std::int64_t>::max();
    }
    return total;
}

float Employees::GetAverageSkill(bool development) {
    // No staff means an average of 0 and no division by zero.
    if (Data::MyEmployees.empty()) return 0.0f;
    float sum = 0.0f;
    for (const Employee& e : Data::MyEmployees) sum += development ? e.development : e.researching;
    return sum / static_cast<float>(Data::MyEmployees.size());
}

int Employees::SpecialSkill(const Employee& employee) {
    return employee.special_skill >= 0 && employee.special_skill <= 3 ? employee.special_skill : -1;
}

int Employees::Difficulty() {
    const int stored = FinanceController::Difficulty;
    const int mode = std::clamp(stored, 0, 2);
    // Remembers the last bad value reported, so repeated reads of it write one log line. The
    // stored value itself is not corrected.
    static int logged = std::numeric_limits<int>::min();
    if (mode != stored && logged != stored) {
        logged = stored;
        CustomDebug::LogError("GameMode " + std::to_string(stored) + " read as " + std::to_string(mode));
    }
    return mode;
}

int Employees::OfficesUnlocked() {
    const int stored = Data::GetInt("OfficesUnlocked", 1);
    const int offices = std::clamp(stored, 1, 4);
    // Logs once per bad value, in the same way as Difficulty.
    static int logged = std::numeric_limits<int>::min();
    if (offices != stored && logged != stored) {
        logged = stored;
        CustomDebug::LogError("OfficesUnlocked " + std::to_string(stored) + " read as " + std::to_string(offices));
    }
    return offices;
}

void Employees::CheckRecords() {
    for (auto* list : {&Data::MyEmployees, &Data::FreeSearchEmployees, &Data::PayedSearchEmployees}) {
        for (Employee& e : *list) {
            // Done before the copy is taken, so dropping a special skill that has no positive
            // value is not reported as damage.
            if (e.special_skill_value <= 0) e.special_skill = -1;
            const Employee before = e;
            e.portrait = std::clamp(e.portrait, 0, 1);
            if (e.skill < -1 || e.skill > 3) e.skill = -1;
            if (e.special_skill < -1 || e.special_skill > 3) e.special_skill = -1;
            e.study = std::clamp(e.study, -1, 1);
            // One line per changed record, however many of its fields were out of range.
            if (!(e == before)) CustomDebug::LogError("Employee record out of range, read as valid: " + e.name);
        }
    }
}
