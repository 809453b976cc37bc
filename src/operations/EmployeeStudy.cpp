/*
 * Prices the study offers for a member of the staff and starts the one that is paid for.
 * Initialize takes the member's position in the staff list, works out price and length and shows
 * them; ConfirmStudy later charges that remembered price and writes the study into the record.
 * Initialize must therefore have run for the member first, and again when the record changes. The
 * record is looked up by position on each use, and the position is checked both times.
 */
#include "operations/EmployeeStudy.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/CustomMath.h"
#include "core/Data.h"
#include "core/Employee.h"
#include "core/LanguageController.h"
#include "core/Numbers.h"
#include "engine/Button.h"
#include "engine/Text.h"
#include "market/FinanceController.h"
#include "operations/Employees.h"

namespace {
bool Development(int offer) { return offer < 3; }
int Skill(const Employee& e, int offer) { return numbers::ToInt(Development(offer) ? e.development : e.researching); }
int Potential(const Employee& e, int offer) {
    return numbers::ToInt(Development(offer) ? e.development_potential : e.researching_potential);
}
int Add(int offer) { return Employees::_add[static_cast<size_t>(std::clamp(offer, 0, 5))]; }
}  // namespace

std::int64_t EmployeeStudy::Price(const Employee& e, int offer) {
    const float add = static_cast<float>(Add(offer));
    // For +10 at age 30 and skill 50: 4.467 x 25 x 60 is about 6,700, so the price is 670,000.
    const float price = std::pow(add, 0.65f) * (static_cast<float>(e.age) - 5.0f) * (static_cast<float>(Skill(e, offer)) + 10.0f);
    // In hundreds; a damaged record's absurd age cannot take the price past the 64-bit range.
    return std::min(numbers::ToLong(price), std::numeric_limits<std::int64_t>::max() / 100) * 100;
}

// Whole division: 670,000 gives 3 weeks. Anything under 400,000 takes one week, and the limit of
// 15 is reached at 3,000,000.
int EmployeeStudy::Weeks(std::int64_t price) { return static_cast<int>(std::clamp<std::int64_t>(price / 200'000, 1, 15)); }

bool EmployeeStudy::Offered(const Employee& e, int offer) {
    static constexpr int gaps[3] = {2, 4, 9};
    // Differences of stored skills, safe against any values a damaged save holds.
    const std::int64_t gap = static_cast<std::int64_t>(Potential(e, offer)) - Skill(e, offer);
    // The skills are whole numbers, so a gap above 2 is at least 3 and a study of +3 cannot pass
    // the potential. Offers 0 and 3 share a gap, as do 1 and 4, and 2 and 5.
    return gap > gaps[std::clamp(offer, 0, 5) % 3];
}

void EmployeeStudy::Initialize(int member) {
    // Stored before the check, so a bad position also makes ConfirmStudy return without charging.
    _member = member;
    if (member < 0 || member >= static_cast<int>(Data::MyEmployees.size())) return;
    const Employee& e = Data::MyEmployees[static_cast<size_t>(member)];
    _price = Price(e, offer);
    _weeks = Weeks(_price);
    // This only picks the colour; whether the payment goes through is decided in ConfirmStudy.
    const bool affordable = Data::GetLong("Balance") >= _price;
    const std::string price = "-" + CustomMath::FormatInt(_price) + "$ / " + LanguageController::GetCountString("x_weeks", _weeks);
    if (auto* t = priceText.Get()) {
        t->SetText(price);
        t->SetColor(affordable ? engine::Color::FromBytes(200, 255, 200, 255) : engine::Color::FromBytes(255, 200, 200, 255));
    }
    if (auto* t = descriptionText.Get()) {
        const int skill = Skill(e, offer), add = Add(offer);
        t->SetText(LanguageController::GetCapString(Development(offer) ? "development" : "researching") + ": " +
                   std::to_string(skill) + "% > " + std::to_string(skill + add) + "% (+" + std::to_string(add) + "%)");
    }
}

void EmployeeStudy::ConfirmStudy() {
    if (_member < 0 || _member >= static_cast<int>(Data::MyEmployees.size())) return;
    if (!FinanceController::RemoveMoney(_price, "N", "Employee study", true, false)) return;
    // Read again after the payment: the list is the store's, not ours to keep.
    Employee& e = Data::MyEmployees[static_cast<size_t>(_member)];
    e.study = Development(offer) ? 0 : 1;
    // The cooldown counts twice the study's own length: 3 weeks give 42 here and 21 needed.
    e.study_cooldown = _weeks * 14;
    e.study_spent = 0;
    e.study_needed = _weeks * 7;
    e.study_value = Add(offer);
    if (auto* staff = Employees::Instance) {
        staff->CloseStudy();
        staff->RefreshCard();
    }
}
