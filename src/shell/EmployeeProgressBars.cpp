/*
 * Shows at most one of three status bars for the staff member at a desk, and handles the click
 * that opens the holiday offer. A refresh hides the three groups and then shows the one that
 * applies, fading it in only if it was hidden before. The holiday button runs on its own flag and
 * a count of openings, which the delayed close and the fade's end both check before they act.
 */
#include "shell/EmployeeProgressBars.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/Data.h"
#include "core/Employee.h"
#include "core/Numbers.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Tween.h"

namespace shell {

namespace {
constexpr float Fade = 0.15f;

// A bar's share; never NaN, whatever a damaged record holds.
float Share(float done, float total) {
    // Written as a negated comparison so that a NaN total also ends here, as do zero and negative
    // ones.
    if (!(total > 0.0f)) return 0.0f;
    const float share = done / total;
    return std::isfinite(share) ? std::clamp(share, 0.0f, 1.0f) : 0.0f;
}

void Show(engine::CanvasGroup* group, engine::Image* bar, float value, bool wasShown) {
    if (!group) return;
    group->Owner()->SetActive(true);
    if (!bar) return;
    // A bar already on screen glides to its new value; a newly shown one starts at the value and
    // only its group fades in.
    if (wasShown) {
        engine::Tweens::FillAmount(bar, value, Fade);
    } else {
        bar->SetFillAmount(value);
        group->SetAlpha(0.0f);
        engine::Tweens::Fade(group, 1.0f, Fade);
    }
}
}  // namespace

void EmployeeProgressBars::StartHoliday(Employee& employee) {
    employee.holiday_spent = 0;
    // At energy 20 and age 30 this is 80 * 40 / 350, which whole-number division makes 9 days. The
    // 64-bit arithmetic keeps the product from overflowing before the clamp below.
    const std::int64_t days = (100 - static_cast<std::int64_t>(numbers::ToInt(employee.energy))) * (static_cast<std::int64_t>(employee.age) + 10) / 350;
    employee.holiday_total = static_cast<int>(std::clamp<std::int64_t>(days, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    employee.energy = 100.0f;
}

engine::Color EmployeeProgressBars::EnergyColor(float energy) {
    // The bounds are strict: an energy of exactly 20 already takes the second colour, and exactly
    // 10 the last.
    if (energy > 20.0f) return engine::Color::FromBytes(255, 150, 0, 255);
    if (energy > 10.0f) return engine::Color::FromBytes(255, 50, 0, 255);
    return engine::Color::FromBytes(200, 0, 0, 255);
}

void EmployeeProgressBars::UpdateProgressBar() {
    // Read before the loop below hides the groups; afterwards each bar would look newly shown and
    // fade in at every refresh.
    const bool energyShown = energyObject && energyObject->Owner()->ActiveSelf();
    const bool studyShown = studyObject && studyObject->Owner()->ActiveSelf();
    const bool holidayShown = holidayObject && holidayObject->Owner()->ActiveSelf();
    for (auto* group : {energyObject.Get(), studyObject.Get(), holidayObject.Get()})
        if (group) group->Owner()->SetActive(false);
    if (id < 0 || id >= static_cast<int>(Data::MyEmployees.size())) return;  // an empty desk shows nothing
    const Employee& e = Data::MyEmployees[static_cast<size_t>(id)];
    // The order is the priority: a holiday hides a study, and either hides the energy warning.
    if (e.holiday_total > 0) {
        Show(holidayObject.Get(), holidayBar.Get(),
             Share(static_cast<float>(e.holiday_spent), static_cast<float>(e.holiday_total)), holidayShown);
    } else if (e.study >= 0) {
        Show(studyObject.Get(), studyBar.Get(), Share(static_cast<float>(e.study_spent), static_cast<float>(e.study_needed)),
             studyShown);
    } else if (e.energy < 30.0f) {
        Show(energyObject.Get(), energyBar.Get(), Share(e.energy, 100.0f), energyShown);
        if (auto* bar = energyBar.Get()) engine::Tweens::GraphicColor(bar, EnergyColor(e.energy), Fade);
    }
}

void EmployeeProgressBars::ClickLowEnergy() {
    if (_holidayButtonActive) {
        CloseHolidayButton();
        return;
    }
    auto* button = holidayButton.Get();
    if (!button) return;
    button->Owner()->SetActive(true);
    button->SetAlpha(0.0f);
    engine::Tweens::Fade(button, 1.0f, Fade).SetUnscaled();
    _holidayButtonActive = true;
    // The new count marks this opening, so a wait left over from an earlier one finds a different
    // number and does nothing.
    StartRoutine(CloseLater(this, ++_openings));
}

engine::Routine EmployeeProgressBars::CloseLater(EmployeeProgressBars* self, std::uint64_t opening) {
    co_await engine::WaitSecondsUnscaled(HolidayButtonSeconds);
    // Only the opening that started this wait closes the button, not a later one.
    if (self->_openings == opening) self->CloseHolidayButton();
}

void EmployeeProgressBars::CloseHolidayButton() {
    if (!_holidayButtonActive) return;
    _holidayButtonActive = false;
    auto* button = holidayButton.Get();
    if (!button) return;
    engine::Ref<engine::CanvasGroup> ref(button);
    engine::Tweens::Fade(button, 0.0f, Fade).SetUnscaled().OnComplete([ref, this] {
        // A click during the fade may have opened the button again, and then it must stay active.
        if (auto* b = ref.Get(); b && !_holidayButtonActive) b->Owner()->SetActive(false);
    });
}

void EmployeeProgressBars::HolidayClick() {
    CloseHolidayButton();
    if (id < 0 || id >= static_cast<int>(Data::MyEmployees.size())) return;
    Employee& e = Data::MyEmployees[static_cast<size_t>(id)];
    // A second click during the fade must not start the holiday over.
    if (e.holiday_total > 0) return;
    StartHoliday(e);
    UpdateProgressBar();
}

}  // namespace shell
