/*
 * Writes the device's time and date into text labels and turns clock hands; a separate component
 * spins a gradient. Awake fills the labels at once and sets a countdown to the next full minute.
 * Frame runs it down in unscaled time, then refreshes texts and hands and starts a new one of 60
 * seconds. The hands are first turned at that refresh, not in Awake.
 */
#include "shell/TimeTextsController.h"

#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Gradient.h"
#include "engine/Text.h"
#include "engine/Time.h"

namespace shell {

std::string TimeTextsController::LongDate(int weekday, int month, int day) {
    const char* suffix = "th";
    if (day == 1 || day == 21 || day == 31) suffix = "st";
    else if (day == 2 || day == 22) suffix = "nd";
    else if (day == 3 || day == 23) suffix = "rd";
    // The double modulo brings any number into the table, negatives too: weekday -1 gives 6,
    // Saturday, and month 0 gives 11, December.
    const auto w = static_cast<size_t>(((weekday % 7) + 7) % 7);
    const auto m = static_cast<size_t>(((month - 1) % 12 + 12) % 12);
    return std::string(_weekdays[w]) + ", " + std::string(_months[m]) + " " + std::to_string(day) + suffix;
}

void TimeTextsController::Awake() {
    const std::string time = engine::Device::ShortTime();
    const std::string date = engine::Device::ShortDate();
    for (auto& t : minutesTexts)
        if (auto* text = t.Get()) text->SetText(time);
    for (auto& t : dateTexts)
        if (auto* text = t.Get()) text->SetText(date);
    // The first refresh at the start of the device clock's next minute.
    const auto now = engine::Device::LocalNow();
    // At 45.5 seconds past the minute this leaves 14.5.
    _delay = static_cast<float>(60.0 - (now.second + now.subsecond));
}

void TimeTextsController::Update() { Frame(engine::Time::UnscaledDeltaTime()); }

void TimeTextsController::Frame(float dt) {
    // The frame that brings the delay to zero or below still returns; the refresh comes on the
    // next one.
    if (_delay > 0.0f) {
        _delay -= dt;
        return;
    }
    UpdateTime();
    UpdateDate();
    _delay = 60.0f;
}

void TimeTextsController::UpdateTime() {
    const auto now = engine::Device::LocalNow();
    _s = engine::Device::ShortTime();
    for (auto& t : minutesTexts)
        if (auto* text = t.Get()) text->SetText(_s);
    for (auto& hand : analogMinuteArrows)
        if (auto* h = hand.Get()) h->Transform().SetRotation(-6.0f * static_cast<float>(now.minute));
    // At 15:30 the hour hand gets -(30 * 3 + 15) = -105 degrees; the half degree per minute moves
    // it between the hours.
    for (auto& hand : analogHourArrows)
        if (auto* h = hand.Get())
            h->Transform().SetRotation(-(30.0f * static_cast<float>(now.hour % 12) + static_cast<float>(now.minute) / 2.0f));
}

void TimeTextsController::UpdateDate() {
    const auto now = engine::Device::LocalNow();
    _s = LongDate(now.weekday, now.month, now.day);
    for (auto& t : dateTexts)
        if (auto* text = t.Get()) text->SetText(_s);
}

// ---- GradientAnimator -----------------------------------------------------------------------------------

void GradientAnimator::Awake() { _gradient = Owner()->GetComponent<engine::Gradient>(); }

void GradientAnimator::Update() {
    if (!animate) return;
    angle -= engine::Time::DeltaTime() * speed;
    // Adding a full turn keeps the direction the same: -181 becomes 179.
    if (angle <= -180.0f) angle += 360.0f;
    if (auto* g = static_cast<engine::Gradient*>(_gradient.Get())) g->SetAngle(angle);
}

// Takes over the gradient's present angle, so the turning goes on from there. It looks the
// component up itself if Awake has not found it yet.
void GradientAnimator::UpdateAngle() {
    if (!_gradient) _gradient = Owner()->GetComponent<engine::Gradient>();
    if (auto* g = static_cast<engine::Gradient*>(_gradient.Get())) angle = g->Angle();
}

}  // namespace shell
