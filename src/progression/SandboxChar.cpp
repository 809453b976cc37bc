/*
 * Carries one stored value to its widget and back. UpdateValue loads it as the starting value, and
 * edits to the field or slider are compared with that to show or hide the buttons. ConfirmChange
 * checks the input again and packs the write into a callback, which runs at once or waits for the
 * shop's confirmation; Write then stores the value and refreshes the desktop. Types 0 to 2 go
 * through the integer and the field, type 3 through the float and the slider.
 */
#include "progression/SandboxChar.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "core/CustomDebug.h"
#include "core/CustomMath.h"
#include "core/Data.h"
#include "engine/GameObject.h"
#include "engine/InputField.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "progression/ScaleButtons.h"
#include "progression/ShopController.h"
#include "shell/UIController.h"

namespace {

std::string OneDecimal(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
    return text;
}

}  // namespace

// " +42 " gives 42, while "12a", "4 2" and blank text give none.
std::optional<std::int64_t> SandboxChar::Parse(const std::string& text, bool wide) {
    std::size_t begin = 0, end = text.size();
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    while (begin < end && space(text[begin])) ++begin;
    while (end > begin && space(text[end - 1])) --end;
    if (begin == end) return std::nullopt;
    // from_chars accepts a minus sign but no plus, so the plus is skipped by hand. A lone "+"
    // leaves nothing and is refused next.
    if (text[begin] == '+') ++begin;
    if (begin == end) return std::nullopt;
    std::int64_t value = 0;
    auto [at, error] = std::from_chars(text.data() + begin, text.data() + end, value);
    // The error covers text with no number and values beyond 64 bits; the end check refuses
    // anything left after the digits.
    if (error != std::errc() || at != text.data() + end) return std::nullopt;
    // 2147483648 parses as 64 bits but is one above the 32-bit maximum, so it passes only with
    // `wide`.
    if (!wide && (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()))
        return std::nullopt;
    return value;
}

std::optional<std::int64_t> SandboxChar::Accepted(const std::string& text) const {
    auto value = Parse(text, type == 1);
    // Typed values become table indexes and counts elsewhere: the row's range holds.
    if (!value || static_cast<double>(*value) < minValue || static_cast<double>(*value) > maxValue) return std::nullopt;
    return value;
}

float SandboxChar::SliderValue() const {
    // Without a slider the starting value stands in, which reads as no change.
    auto* s = slider.Get();
    return CustomMath::Round(s ? s->Value() : _startValueFloat, 1);
}

void SandboxChar::ShowButtons(bool shown, float duration) {
    _buttonsShown = shown;
    progression::ScaleButton(confirmButton, shown, duration);
    progression::ScaleButton(cancelButton, shown, duration);
}

void SandboxChar::UpdateValue() {
    // No animation here: the row is being reset, and buttons left from an earlier edit must go at
    // once.
    ShowButtons(false, 0.0f);
    switch (type) {
        case 0: _startValue = Data::GetInt(key, 0); break;
        case 1: _startValue = Data::GetLong(key, 0); break;
        case 2: _startValue = Data::GetIntSetting(key, 0); break;
        default:
            _startValueFloat = CustomMath::Round(Data::GetFloat(key, 1.0f), 1);
            CustomDebug::Log("_startValueFloat: " + OneDecimal(_startValueFloat));
            break;
    }
    if (type == 3) {
        // The silent setter keeps SliderValueChanged from running, so the "x" text has to be set
        // here as well.
        if (auto* s = slider.Get()) s->SetValueWithoutNotify(_startValueFloat);
        if (auto* t = sliderText.Get()) t->SetText("x" + OneDecimal(_startValueFloat));
    } else if (auto* field = inputField.Get()) {
        field->SetTextWithoutNotify(std::to_string(_startValue));
    }
}

void SandboxChar::InputFieldValueChanged() {
    auto* field = inputField.Get();
    if (!field) return;
    const auto value = Accepted(field->GetText());
    // The numbers are compared, not the texts: "007" beside a starting 7 is no change and shows no
    // buttons.
    ShowButtons(value && *value != _startValue, 0.25f);
}

void SandboxChar::SliderValueChanged() {
    const float value = SliderValue();
    if (auto* t = sliderText.Get()) t->SetText("x" + OneDecimal(value));
    // Both sides are rounded to tenths, so a real step is about 0.1 and the small threshold only
    // absorbs float error.
    ShowButtons(std::fabs(value - _startValueFloat) > 0.005f, 0.25f);
}

void SandboxChar::Write(std::int64_t value, float multiplier) {
    switch (type) {
        // Accepted parsed types 0 and 2 as 32 bits, so this cast and the one for type 2 lose
        // nothing.
        case 0: Data::SetInt(key, static_cast<int>(value)); break;
        case 1: Data::SetLong(key, value); break;
        case 2: Data::SetIntSetting(key, static_cast<int>(value)); break;
        default: Data::SetFloat(key, multiplier); break;
    }
    ShowButtons(false, 0.25f);
    // The header shows the new money, fans, date and research points at once.
    if (auto* desktop = shell::UIController::Instance) desktop->DailyUpdate();
}

void SandboxChar::ConfirmChange() {
    std::int64_t value = 0;
    float multiplier = 1.0f;
    if (type == 3) {
        // The float 2.3 is really about 2.29999995 and would fail a lower bound of 2.3 without the
        // 1e-4 margin.
        multiplier = SliderValue();
        // The slider keeps it in range; a float a hair beside a decimal bound is still inside.
        if (!(multiplier >= minValue - 1e-4 && multiplier <= maxValue + 1e-4)) return;
    } else {
        auto* field = inputField.Get();
        const auto accepted = field ? Accepted(field->GetText()) : std::nullopt;
        if (!accepted) return;
        value = *accepted;
    }
    // The write may wait behind the confirmation panel, so it holds the row by Ref and the value
    // as it was at the click; later typing does not alter it.
    engine::Ref<SandboxChar> self(this);
    auto write = [self, value, multiplier] {
        if (auto* row = self.Get()) row->Write(value, multiplier);
    };
    if (!disableSandbox) return write();
    // The shop runs the write at once in a game already marked. With no shop, a marked game still
    // writes and an unmarked one is refused with a log.
    if (auto* shop = ShopController::Instance) shop->ShowSandboxUsageConfirmationPanel(write);
    else if (Data::GetBool("SandboxUsed", false)) write();
    else CustomDebug::LogError("The sandbox change waits for the shop's confirmation, which is not on this screen");
}

void SandboxChar::CancelChange() {
    if (type == 3) {
        if (auto* s = slider.Get()) s->SetValueWithoutNotify(_startValueFloat);
        if (auto* t = sliderText.Get()) t->SetText("x" + OneDecimal(_startValueFloat));
    } else if (auto* field = inputField.Get()) {
        field->SetTextWithoutNotify(std::to_string(_startValue));
    }
    ShowButtons(false, 0.25f);
}
