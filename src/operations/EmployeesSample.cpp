// Pictures of the staff app and the office for screenshots: sample staff in memory only, the page asked
// for shown at once.
#include <algorithm>
#include <string>

#include "core/Data.h"
#include "core/Variables.h"
#include "engine/GameObject.h"
#include "engine/Slider.h"
#include "operations/Employees.h"
#include "shell/Office.h"
#include "shell/UIController.h"

namespace {
// Creates a staff member through the normal CreateEmployee and then raises both potentials, so
// each picture has visible room to grow. std::max keeps a higher potential that creation already
// gave: with development 72 the potential ends at 84 or more, with researching 64 at 70 or more.
Employee Sample(const char* name, float development, float researching, int age, int portrait) {
    Employee e = Employees::CreateEmployee(name, development, researching, age, portrait, -1, 1.0f);
    e.development_potential = std::max(e.development_potential, development + 12);
    e.researching_potential = std::max(e.researching_potential, researching + 6);
    return e;
}
}  // namespace

// Stages one picture and returns. A page beginning with "office" fills the office itself, and any
// other page fills the staff app and opens it at that page. Both branches clear Data::MyEmployees
// and write to Data, so whatever staff were loaded are replaced. Without a desktop nothing is
// touched.
void Employees::StageSample(const std::string& page) {
    auto* desktop = shell::UIController::Instance;
    if (!desktop) return;
    if (page.rfind("office", 0) == 0) {
        // Every desk of the level taken: working, tired, exhausted, away and studying in turn, and the
        // day's points rising.
        const int level = std::clamp(std::atoi(page.c_str() + 6), 0, 9);
        // The number follows the six letters of "office", so "office3" gives level 3. The clamp
        // keeps the level within 0 to 9 before it is used as an index into OfficeCapacities below.
        Data::SetInt("OfficeLevel", level);
        // All offices are switched off first, so the one switched on below is the only one
        // visible. If the desktop has fewer offices than the level asks for, its current office
        // stays selected.
        for (auto& o : desktop->offices)
            if (o) o->Owner()->SetActive(false);
        if (level < static_cast<int>(desktop->offices.size())) desktop->office = desktop->offices[static_cast<size_t>(level)];
        if (auto* office = desktop->office.Get()) office->Owner()->SetActive(true);
        const int seats = Variables::OfficeCapacities[static_cast<size_t>(level)];
        Data::MyEmployees.clear();
        for (int i = 0; i < seats; ++i) {
            Employee e = Sample("Desk Member", 50, 50, 30, i % 2);
            // The remainder of i by 5 picks the state: 0 works at 80 energy, 1 is tired at 25, 2
            // is exhausted at 8, 3 is on holiday and 4 is studying. Seat 7, for example, is
            // exhausted.
            e.energy = i % 5 == 1 ? 25.0f : i % 5 == 2 ? 8.0f : 80.0f;
            if (i % 5 == 3) {
                e.holiday_total = 6;
                e.holiday_spent = 2;
            }
            if (i % 5 == 4) {
                e.study = 0;
                e.study_needed = 14;
                e.study_spent = 10;
            }
            Data::MyEmployees.push_back(e);
        }
        desktop->DailyUpdate();
        if (auto* office = desktop->office.Get())
            for (int i = 0; i < seats; ++i)
                if (i % 5 <= 2) office->GeneratePoints(i, 2 + i % 5, i % 3 == 0 ? 3 : 0);
        return;
    }

    // The app's pages.
    Data::SetInt("OfficeCapacity", 4);
    Data::MyEmployees.clear();
    // The app's staff cover one state each: the first is at work with a skill, the second has
    // spent 3 of 8 holiday days, the third 9 of 21 study days. The indexes 0 to 2 below rely on
    // this order of insertion.
    Data::MyEmployees.push_back(Sample("Amara Okafor", 72, 64, 27, 1));
    Data::MyEmployees[0].skill = 0;
    Data::MyEmployees[0].skill_power = 1.45f;
    Data::MyEmployees[0].energy = 55;
    Data::MyEmployees.push_back(Sample("Lukas Horvat", 48, 58, 41, 0));
    Data::MyEmployees[1].holiday_total = 8;
    Data::MyEmployees[1].holiday_spent = 3;
    Data::MyEmployees.push_back(Sample("Mei Tanaka", 55, 70, 33, 1));
    Data::MyEmployees[2].study = 1;
    Data::MyEmployees[2].study_needed = 21;
    Data::MyEmployees[2].study_spent = 9;
    Data::MyEmployees[2].study_value = 10;
    Employee special = Sample("Rafael Duarte", 88, 79, 31, 0);
    special.special_skill = 0;
    special.special_skill_value = 14;
    special.skill = 2;
    special.skill_power = 1.3f;
    // The special candidate goes to the front, which moves the earlier candidates up by one. Index
    // 1 is therefore the first of the earlier ones, and it is marked as hired if there is one.
    Data::FreeSearchEmployees.insert(Data::FreeSearchEmployees.begin(), special);
    if (Data::FreeSearchEmployees.size() > 1) Data::FreeSearchEmployees[1].hired = true;
    for (int i = 0; i < 3; ++i) AddPayedSearchEmployee(70);
    if (page == "none") Data::MyEmployees.clear();

    _delay = 0.0f;
    // Section 1 serves the free search pages, 2 the paid search, and 0 the company's own staff,
    // which also takes every name not listed here, such as "holiday" or "fired".
    const int section = page == "free" || page == "special" || page == "hired" ? 1 : page == "paid" || page == "found" ? 2 : 0;
    SelectSection(section);
    _delay = 0.0f;
    ChangePage(0);
    if (page == "holiday") ChangePage(1);
    if (page == "studying") ChangePage(2);
    if (page == "hired") ChangePage(1);
    if (page == "paid")
        if (auto* slider = payedSearchSlider.Get()) slider->SetValue(60);
    if (page == "found") OpenPayedSearchEmployees();
    if (page == "study") {
        _delay = 0.0f;
        OpenStudy();
    }
    if (page == "fired") {
        FireEmployee();
        FireEmployee();
    }
    RefreshTotals();
}
