/*
 * Reads the list of editable values from a JSON resource and runs the panel that edits them and
 * the calendar. Opening pauses the clock, has the rows reload their stored values and fills the
 * date fields; closing gives the pause back once, with _open as the guard in both CloseSandbox and
 * OnDestroy. Typing in a date field leads to DateValueChanged, which decides whether the date
 * buttons show, and ConfirmDateClick tests the same limits again before it moves the calendar. The
 * rows check and write their own values in SandboxChar.
 */
#include "progression/Sandbox.h"

#include <nlohmann/json.hpp>

#include "core/CustomDebug.h"
#include "core/Data.h"
#include "core/LanguageController.h"
#include "core/TimeController.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/Resources.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "progression/Panels.h"
#include "progression/ScaleButtons.h"
#include "shell/UIController.h"
#include "ui/Builders.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {

// A field that is gone reads as empty text, which Parse refuses, so the date simply counts as
// invalid.
std::string FieldText(const engine::Ref<engine::InputField>& field) {
    auto* f = field.Get();
    return f ? f->GetText() : std::string();
}

}  // namespace

// ---- rows ----------------------------------------------------------------------------------------------------

std::vector<SandboxRowData> Sandbox::ReadRows(const std::string& text) {
    std::vector<SandboxRowData> rows;
    // With exceptions off, broken JSON comes back as a discarded value, which is not an object, so
    // the next check returns an empty list.
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object() || !json.contains("rows") || !json["rows"].is_array()) return rows;
    for (const auto& r : json["rows"]) {
        if (!r.is_object() || !r.contains("key") || !r["key"].is_string()) continue;
        SandboxRowData row;
        row.key = r["key"].get<std::string>();
        row.type = r.value("type", 0);
        // An unknown type drops this entry alone; the entries around it are kept. A reversed range
        // is treated the same way below.
        if (row.type < 0 || row.type > 3) continue;
        // An entry that gives neither bound gets the range 0 to 0, so its row takes no value but
        // 0.
        row.minValue = r.value("min", 0.0);
        row.maxValue = r.value("max", 0.0);
        // An entry that does not say otherwise marks the game as sandbox-used.
        row.disableSandbox = r.value("disableSandbox", true);
        if (row.maxValue < row.minValue) continue;
        rows.push_back(std::move(row));
    }
    return rows;
}

const std::vector<SandboxRowData>& Sandbox::Rows() {
    // Read once, on the first call. A failed read is kept too, so later calls return the same
    // empty list without logging again.
    static const std::vector<SandboxRowData> rows = [] {
        auto text = engine::Resources::LoadText("Progression/sandbox");
        if (!text) {
            CustomDebug::LogError("The sandbox rows are missing");
            return std::vector<SandboxRowData>{};
        }
        return ReadRows(*text);
    }();
    return rows;
}

// ---- the panel -----------------------------------------------------------------------------------------------

void Sandbox::Awake() { Instance = this; }

void Sandbox::OnDestroy() {
    // A screen torn down with the panel open would otherwise leave the clock paused by a panel
    // that no longer exists.
    if (_open)
        if (auto* clock = TimeController::Instance()) clock->Panel(false);
    _open = false;
    // Another Sandbox may have taken the pointer since, and its registration must stay.
    if (Instance == this) Instance = nullptr;
}

void Sandbox::OpenSandbox() {
    // A second open would take a second pause count, while closing gives back just one.
    if (_open) return;
    _open = true;
    // No day passes under an edit.
    if (auto* clock = TimeController::Instance()) clock->Panel(true);
    // Cancel closes it as its close control does, giving the pause back.
    if (auto* stack = ui::PanelStack::Current(); stack && panel) {
        // The stack keeps the callback, so it holds a Ref, which reads as null once the component
        // is gone.
        engine::Ref<Sandbox> self(this);
        stack->SetOnCancel(panel.Get(), [self] {
            if (auto* s = self.Get()) s->CloseSandbox();
        });
    }
    progression::OpenPanel(panel.Get());
    // The game may have changed the stored values since the last opening, so the rows read them
    // afresh.
    for (auto& ref : chars)
        if (auto* row = ref.Get()) row->UpdateValue();
    ShowDateButtons(false, 0.0f);
    _dateValid = false;
    const int date[3] = {TimeController::Day, TimeController::Month, TimeController::Year};
    for (std::size_t i = 0; i < 3; ++i)
        if (auto* field = dateInputs[i].Get()) field->SetTextWithoutNotify(std::to_string(date[i]));
}

void Sandbox::CloseSandbox() {
    if (!_open) return;
    _open = false;
    progression::ClosePanel(panel.Get());
    if (auto* clock = TimeController::Instance()) clock->Panel(false);
}

void Sandbox::ShowDateButtons(bool shown, float duration) {
    progression::ScaleButton(confirmDateButton, shown, duration);
    progression::ScaleButton(cancelDateButton, shown, duration);
}

// Runs on each edit of a date field. The date must parse, lie in 2012 to 2100, fit its month and
// differ from the current one. Month and day are tested even after a bad year, so the log names
// both problems.
void Sandbox::DateValueChanged() {
    bool valid = true;
    const auto year = SandboxChar::Parse(FieldText(dateInputs[2]), false);
    if (!year) {
        CustomDebug::Log("Can't parse year");
        valid = false;
    } else if (*year < 2012 || *year > 2100) {
        CustomDebug::Log("Incorrect year");
        valid = false;
    }
    const auto month = SandboxChar::Parse(FieldText(dateInputs[1]), false);
    const auto day = SandboxChar::Parse(FieldText(dateInputs[0]), false);
    if (!month) {
        CustomDebug::Log("Can't parse month");
        valid = false;
    } else if (*month < 1 || *month > 12) {
        CustomDebug::Log("Incorrect month");
        valid = false;
    } else if (!day) {
        CustomDebug::Log("Can't parse day");
        valid = false;
    } else if (*day < 1 || *day > TimeController::MONTH_DAYS_ARRAY[static_cast<std::size_t>(*month - 1)]) {
        // The chain gets to the day's table lookup only with a month of 1 to 12, so the index
        // stays inside the table: month 4 reads entry 3.
        CustomDebug::Log("Incorrect day");
        valid = false;
    } else if (valid && *day == TimeController::Day && *month == TimeController::Month && *year == TimeController::Year) {
        CustomDebug::Log("Date not changed");
        valid = false;
    }
    _dateValid = valid;
    ShowDateButtons(valid, 0.1f);
}

void Sandbox::ConfirmDateClick() {
    const auto day = SandboxChar::Parse(FieldText(dateInputs[0]), false);
    const auto month = SandboxChar::Parse(FieldText(dateInputs[1]), false);
    const auto year = SandboxChar::Parse(FieldText(dateInputs[2]), false);
    // The button shows only for a valid date; a click that still finds none changes nothing.
    if (!day || !month || !year || *year < 2012 || *year > 2100 || *month < 1 || *month > 12 || *day < 1 ||
        *day > TimeController::MONTH_DAYS_ARRAY[static_cast<std::size_t>(*month - 1)])
        return;
    TimeController::SetDate(static_cast<int>(*day), static_cast<int>(*month), static_cast<int>(*year));
    // The fields now show the calendar's own date, so there is no change left to confirm.
    _dateValid = false;
    ShowDateButtons(false, 0.1f);
    if (auto* desktop = shell::UIController::Instance) desktop->DailyUpdate();
}

void Sandbox::CancelDateClick() {
    const int date[3] = {TimeController::Day, TimeController::Month, TimeController::Year};
    // Setting the text silently keeps DateValueChanged from running three times on half-restored
    // dates.
    for (std::size_t i = 0; i < 3; ++i)
        if (auto* field = dateInputs[i].Get()) field->SetTextWithoutNotify(std::to_string(date[i]));
    _dateValid = false;
    ShowDateButtons(false, 0.1f);
}
