/*
 * Checks how an employee record is created, paid, averaged and mended. Salary and creation depend
 * on random draws, so the tests script them; the number and order of draws are part of what is
 * checked. The stored salary multiplier and the static difficulty also feed the salary, so a test
 * that compares two salaries scripts the same draw before each call. Other tests store values out
 * of range and check that they are read or repaired as the nearest valid value or as none.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <set>

#include "StaffFixture.h"

namespace {

class EmployeeRecord : public StaffFixture {};

// The arguments are development, researching, age, whether there is a skill, its power, then the
// special skill and its value, with -1 for none. A salary takes one draw, here a neutral 1.0.
TEST_F(EmployeeRecord, SalaryOfTheWorkedExample) {
    engine::ScriptedDraws draws{1.0};
    EXPECT_EQ(Employees::GetSalary(60, 60, 25, true, 1.45f, -1, 0), 222'000);
}

TEST_F(EmployeeRecord, SalariesAreWholeThousandsInRangeAndHardIsHalfAgainBeforeRounding) {
    struct Case {
        int development, researching, age;
        bool skill;
        float power;
        int special, value;
    };
    const Case cases[] = {{10, 10, 59, false, 1, -1, 0},  {10, 10, 20, false, 1, -1, 0}, {60, 60, 25, true, 1.45f, -1, 0},
                          {79, 65, 20, true, 1.6f, 0, 19}, {100, 100, 20, true, 1.6f, 0, 19}, {45, 90, 44, false, 1, 2, 5},
                          {30, 12, 33, true, 1.1f, 3, 12}, {100, 100, 59, false, 1, 1, 7}};
    for (const Case& c : cases) {
        for (double draw : {0.75, 1.0, 1.25}) {
            FinanceController::Difficulty = 0;
            // The script is set again before the second call, so both difficulties work from the
            // same draw and differ by the difficulty alone.
            engine::Random::Instance().Script({draw});
            const int normal = Employees::GetSalary(c.development, c.researching, c.age, c.skill, c.power, c.special, c.value);
            FinanceController::Difficulty = 2;
            engine::Random::Instance().Script({draw});
            const int hard = Employees::GetSalary(c.development, c.researching, c.age, c.skill, c.power, c.special, c.value);
            for (int salary : {normal, hard}) {
                EXPECT_EQ(salary % 1000, 0) << c.development << " " << draw;
                EXPECT_GE(salary, 10'000);
                EXPECT_LE(salary, 15'000'000);
            }
            // normal holds s rounded down to thousands, hard 1.5 s rounded down: within one step of 1.5 x normal.
            if (normal > 10'000 && hard < 15'000'000) {
                // For a normal salary of 222,000 the hard one must lie from 332,000 up to, but not
                // including, 334,500. Salaries at the floor or the ceiling are left out, since the
                // limit and not the rounding decides them.
                EXPECT_GE(hard, normal * 3 / 2 - 1000) << c.development << "/" << c.researching << " at " << draw;
                EXPECT_LT(hard, normal * 3 / 2 + 1500) << c.development << "/" << c.researching << " at " << draw;
            }
        }
    }
}

TEST_F(EmployeeRecord, AMultiplierBelowOneCountsAsOne) {
    Data::SetFloat("SalaryMultiplier", 1.0f);
    engine::Random::Instance().Script({1.1});
    const int atOne = Employees::GetSalary(70, 40, 30, true, 1.3f, -1, 0);
    // With the same draw, 0.4 must give the same salary as 1.0: a weak labour market never lowers
    // the pay.
    Data::SetFloat("SalaryMultiplier", 0.4f);
    engine::Random::Instance().Script({1.1});
    EXPECT_EQ(Employees::GetSalary(70, 40, 30, true, 1.3f, -1, 0), atOne);
}

TEST_F(EmployeeRecord, AHighLabourMarketGivesTheCeilingNotTheFloor) {
    // The 32-bit form wrapped here and paid the 10,000 minimum.
    Data::SetFloat("SalaryMultiplier", 1000.0f);
    engine::ScriptedDraws draws{1.0};
    EXPECT_EQ(Employees::GetSalary(60, 60, 25, true, 1.45f, -1, 0), 15'000'000);
    // A product of this size fits no integer type, and converting it would be undefined, so the
    // ceiling has to be applied while the value is still floating point.
    Data::SetFloat("SalaryMultiplier", 1e30f);
    engine::Random::Instance().Script({0.75});
    EXPECT_EQ(Employees::GetSalary(100, 100, 20, true, 1e9f, 0, 19), 15'000'000);
}

TEST_F(EmployeeRecord, DrawingKeepsItsOrderAndTheSpecialSkillNeedsMoreThan150) {
    // potentials, x, k, salary factor, cooldown
    {
        // x is exactly 150 and k is 2, so the limit on x alone rules out the special skill. No
        // kind or value is drawn then, which is why six draws are enough.
        engine::ScriptedDraws draws{1.0, 0.5, 150, 2, 1.0, 2};
        const Employee e = Employees::CreateEmployee("Ana Lind", 75, 75, 30, 1, 0, 1.4f);
        EXPECT_EQ(draws.Left(), 0u);
        EXPECT_EQ(e.special_skill, -1);
        EXPECT_EQ(e.special_skill_value, 0);
        EXPECT_FLOAT_EQ(e.development_potential, 95.0f);  // 75 + 1.0 x 20
        EXPECT_FLOAT_EQ(e.researching_potential, 85.0f);  // 75 + 0.5 x 20
        EXPECT_EQ(e.research_cooldown, 2);
        EXPECT_EQ(e.study, -1);
        EXPECT_FLOAT_EQ(e.energy, 100.0f);
        EXPECT_EQ(e.portrait, 1);
        EXPECT_EQ(e.skill, 0);
        EXPECT_FLOAT_EQ(e.skill_power, 1.4f);
    }
    {
        // x above 150 but k not 2: none; k 2: a kind and a value 5..19.
        engine::ScriptedDraws draws{1.0, 1.0, 151, 1, 1.0, 1, 1.0, 1.0, 151, 2, 3, 19, 1.0, 1};
        // The first candidate uses six draws and the second eight, because a special skill adds
        // its kind and its value before the salary factor. One draw too many or too few would
        // shift the second candidate's values.
        EXPECT_EQ(Employees::CreateEmployee("A B", 80, 80, 30, 0, -1, 1).special_skill, -1);
        const Employee e = Employees::CreateEmployee("C D", 80, 80, 30, 0, -1, 1);
        EXPECT_EQ(e.special_skill, 3);
        EXPECT_EQ(e.special_skill_value, 19);
        EXPECT_EQ(draws.Left(), 0u);
    }
    // Old candidates' potentials fall below their skills but never below 10; young ones stop at 100.
    {
        // The potential is the skill plus the draw times 50 less the age: 95 + 1.5 x (50 - 59) =
        // 81.5. For the skill of 12 this gives -1.5, which is raised to 10.
        engine::ScriptedDraws draws{1.5, 1.5, 0, 0, 1.0, 1};
        const Employee e = Employees::CreateEmployee("E F", 12, 95, 59, 0, -1, 1);
        EXPECT_FLOAT_EQ(e.development_potential, 10.0f);
        EXPECT_FLOAT_EQ(e.researching_potential, 81.5f);
    }
}

TEST_F(EmployeeRecord, ResearchCooldownsFollowTheResearchSkill) {
    std::set<int> low, high;
    // The sets are compared exactly, so every possible value must turn up at least once; that is
    // what the many rounds are for. A research skill of 10 gives up to 4 days, 100 at most 2.
    for (int i = 0; i < 400; ++i) {
        low.insert(Employees::CreateEmployee("G H", 40, 10, 30, 0, -1, 1).research_cooldown);
        high.insert(Employees::CreateEmployee("G H", 40, 100, 30, 0, -1, 1).research_cooldown);
    }
    EXPECT_EQ(low, (std::set<int>{1, 2, 3, 4}));
    EXPECT_EQ(high, (std::set<int>{1, 2}));
}

TEST_F(EmployeeRecord, TotalsAndAverages) {
    EXPECT_EQ(Employees::GetTotalSalary(), 0);
    // No staff means an average of 0, not a division by zero.
    EXPECT_FLOAT_EQ(Employees::GetAverageSkill(true), 0.0f);
    Hire(Member(60, 20)).salary = 150'000;
    Employee& away = Hire(Member(80, 40));
    // Two salaries of this size pass the 32-bit range together, so the total must be summed as
    // 64-bit. Members on holiday or studying are paid and averaged like the others; the search
    // candidate below is not.
    away.salary = 2'000'000'000;
    away.holiday_total = 4;
    Employee& studying = Hire(Member(70, 90));
    studying.salary = 2'000'000'000;
    studying.study = 1;
    Data::FreeSearchEmployees.push_back(Member());
    EXPECT_EQ(Employees::GetTotalSalary(), 4'000'150'000LL);
    // (60 + 80 + 70) / 3 for development and (20 + 40 + 90) / 3 for researching.
    EXPECT_FLOAT_EQ(Employees::GetAverageSkill(true), 70.0f);
    EXPECT_FLOAT_EQ(Employees::GetAverageSkill(false), 50.0f);
}

TEST_F(EmployeeRecord, StartCheckMendsSpecialSkillsAndIndexesOutOfRange) {
    Employee& weak = Hire(Member());
    weak.special_skill = 2;
    // A special skill without a positive value is removed altogether, for staff and for candidates
    // alike.
    weak.special_skill_value = 0;
    Employee& damaged = Hire(Member());
    damaged.portrait = 7;
    damaged.skill = 9;
    // Here the value is valid but the kind is not, and the kind alone is enough to remove it.
    // Portrait and study fall back to their last valid index, 1, while a bad skill becomes -1,
    // none.
    damaged.special_skill = -4;
    damaged.special_skill_value = 10;
    damaged.study = 3;
    Employee candidate = Member();
    candidate.special_skill = 1;
    candidate.special_skill_value = -3;
    Data::PayedSearchEmployees.push_back(candidate);
    ClearLog();
    Employees::CheckRecords();
    EXPECT_EQ(Data::MyEmployees[0].special_skill, -1);
    EXPECT_EQ(Data::MyEmployees[1].portrait, 1);
    EXPECT_EQ(Data::MyEmployees[1].skill, -1);
    EXPECT_EQ(Data::MyEmployees[1].special_skill, -1);
    EXPECT_EQ(Data::MyEmployees[1].study, 1);
    EXPECT_EQ(Data::PayedSearchEmployees[0].special_skill, -1);
}

}  // namespace

namespace {

TEST_F(EmployeeRecord, AStoredModeOutOfRangeReadsAsTheNearestMode) {
    auto salary = [](int mode) {
        FinanceController::Difficulty = mode;
        engine::ScriptedDraws draws{1.0};
        return Employees::GetSalary(60, 60, 25, true, 1.45f, -1, 0);
    };
    EXPECT_EQ(salary(7), salary(2));
    EXPECT_EQ(salary(-3), salary(0));
    // The last salary call left -3 stored; reading the mode limits it to 0..2.
    EXPECT_EQ(Employees::Difficulty(), 0);
    FinanceController::Difficulty = 9;
    EXPECT_EQ(Employees::Difficulty(), 2);
    // The same reading within limits holds for other stored numbers: at most 4 offices, and a
    // search effectivity of at most 100.
    Data::SetInt("OfficesUnlocked", 12);
    EXPECT_EQ(Employees::OfficesUnlocked(), 4);
    Data::SetInt("PayedSearchEffectivity", 250);
    EXPECT_EQ(Employees::PayedSearchEffectivity(), 100);
}

}  // namespace
