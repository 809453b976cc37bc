/*
 * Builds one row of the alarm list and passes its edits on to the clock app. Build creates the
 * fields and the switch and connects their events to EditTime, EditTitle, Enable and Disable.
 * UpdateDesign then supplies the app, the alarm's id and the colours for the chosen design level
 * and theme. It has to run before edits can reach an app, and every edit is reported under the id
 * it stored.
 */
#include "previews/AlarmRow.h"

#include <algorithm>

#include "core/LanguageController.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "previews/ClockApp.h"
#include "previews/OSDesktopParts.h"

using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::TextAnchor;
using P = OSDesktopParts;

namespace {
const Color kGrey{50.0f / 255.0f, 50.0f / 255.0f, 50.0f / 255.0f, 1};

// Pads one digit to two, 7 to "07"; longer numbers stay as they are.
std::string TwoDigits(int v) { return v < 10 ? "0" + std::to_string(v) : std::to_string(v); }

// Styles a field's background and the first text found below it. The search passes true to take in
// inactive objects too; a missing part is skipped.
void FieldLook(engine::InputField* field, float corner, Color back, Color ink, const std::string& font) {
    if (!field) return;
    if (auto* bg = field->Owner()->GetComponent<engine::Image>()) {
        bg->SetPixelsPerUnitMultiplier(corner);
        P::Paint(bg, back);
    }
    if (auto* text = field->Owner()->GetComponentInChildren<engine::Text>(true)) {
        text->SetColor(ink);
        text->SetFont(font);
    }
}
}  // namespace

AlarmRow* AlarmRow::Build(GameObject* parent) {
    // Anchored to both top corners of the parent, so the row follows its width; the size delta of
    // -40 makes it 40 units narrower.
    auto* bg = P::Sliced(parent, "Alarm", {0, 0}, {0, 58}, 3, Color{0, 0, 0, 0.12f}, {0.5f, 1});
    bg->Owner()->Transform().SetAnchors({0, 1}, {1, 1});
    bg->Owner()->Transform().SetSizeDelta({-40, 58});
    auto* row = bg->Owner()->AddComponent<AlarmRow>();
    row->backgroundImage = bg;
    row->hourInput = P::Field(bg->Owner(), "Hours", {44, 0}, {56, 40}, 22, true, {0, 0.5f});
    row->timeInputsSeparator = P::Label(bg->Owner(), "Separator", ":", 22, {84, 0}, {14, 40}, Color::Black(), TextAnchor::MiddleCenter, {0, 0.5f});
    row->minuteInput = P::Field(bg->Owner(), "Minutes", {124, 0}, {56, 40}, 22, true, {0, 0.5f});
    row->nameInput = P::Field(bg->Owner(), "Title", {300, 0}, {260, 40}, 18, false, {0, 0.5f});
    // Filled without notice, as no app is known yet.
    row->hourInput->SetTextWithoutNotify("00");
    row->minuteInput->SetTextWithoutNotify("00");
    auto s = P::MakeSwitch(bg->Owner(), "Switch", {-44, 0}, {1, 0.5f});
    row->toggleBg = s.track;
    row->toggleImage = s.knob;
    row->toggle = s.toggle;
    // The listeners hold a Ref, not the bare pointer, and test it at each event, so an event that
    // outlives the row does nothing.
    Ref<AlarmRow> ref(row);
    // Hours and minutes share one handler because EditTime reads and sends both together.
    auto edit = [ref](const std::string&) {
        if (auto* r = ref.Get()) r->EditTime();
    };
    row->hourInput->onEndEdit.AddListener(edit);
    row->minuteInput->onEndEdit.AddListener(edit);
    row->nameInput->onEndEdit.AddListener([ref](const std::string&) {
        if (auto* r = ref.Get()) r->EditTitle();
    });
    s.toggle->onValueChanged.AddListener([ref](bool on) {
        if (auto* r = ref.Get()) on ? r->Enable() : r->Disable();
    });
    return row;
}

GameObject* AlarmRow::UpdateDesign(int designLevel, bool isLight, const std::string& font, Color accentColor, ClockApp* clockApp, int id) {
    // Sets the title to the current language's word for an alarm, without reporting it to the app
    // as an edit.
    if (nameInput) nameInput->SetTextWithoutNotify(LanguageController::GetCapString("alarm"));
    _clockApp = clockApp;
    _id = id;
    // The values for level 2 and above; the lower levels override some of them. Level 0 changes
    // all three, level 1 only the fields.
    float back = 3, fields = 3, switchCorner = 1;
    if (designLevel == 0) {
        back = 100;
        fields = 100;
        switchCorner = 30;
        colorOnTransition = isLight ? Color::Black() : Color{200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 1};
    } else if (designLevel == 1) {
        fields = 100;
        colorOnTransition = isLight ? kGrey : Color{200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 1};
    } else {
        colorOnTransition = accentColor;
    }
    const Color base = isLight ? Color::Black() : Color::White();
    const Color fieldBack = base.WithAlpha(20.0f / 255.0f);
    // White on a dark theme at every level. On a light theme the ink is black at level 0 and dark
    // grey above it.
    const Color ink = !isLight ? Color::White() : designLevel > 0 ? kGrey : Color::Black();
    // The switched-off track has the same faint tint as the fields.
    colorOffTransition = fieldBack;
    if (backgroundImage) {
        backgroundImage->SetPixelsPerUnitMultiplier(back);
        backgroundImage->SetColor(base.WithAlpha(30.0f / 255.0f));
    }
    FieldLook(hourInput.Get(), fields, fieldBack, ink, font);
    FieldLook(minuteInput.Get(), fields, fieldBack, ink, font);
    FieldLook(nameInput.Get(), fields, fieldBack, ink, font);
    if (timeInputsSeparator) timeInputsSeparator->SetColor(ink);
    if (toggleBg) toggleBg->SetPixelsPerUnitMultiplier(switchCorner);
    if (toggleImage) toggleImage->SetPixelsPerUnitMultiplier(switchCorner);
    // The two switch colours may just have changed, so the track is repainted for its present
    // state. Setting the toggle itself would also run its listeners.
    if (toggleBg && toggle) P::Paint(toggleBg.Get(), toggle->IsOn() ? colorOnTransition : colorOffTransition);
    return Owner();
}

// Brings both fields into range, writes them back with two digits and reports the time. Typed
// values of 27 and 5 become "23" and "05", and the app receives 23 and 5.
void AlarmRow::EditTime() {
    auto* app = _clockApp.Get();
    // Without an app the typed text stays as it is, neither clamped nor reported.
    if (!app || !hourInput || !minuteInput) return;
    const int hours = std::clamp(P::ReadNumber(hourInput->GetText()), 0, 23);
    const int minutes = std::clamp(P::ReadNumber(minuteInput->GetText()), 0, 59);
    // Written back without notice, so the correction does not count as a new edit.
    hourInput->SetTextWithoutNotify(TwoDigits(hours));
    minuteInput->SetTextWithoutNotify(TwoDigits(minutes));
    app->EditAlarmTime(_id, hours, minutes);
}

void AlarmRow::EditTitle() {
    // The title is passed on as typed, an empty one included.
    if (auto* app = _clockApp.Get(); app && nameInput) app->EditAlarmTitle(_id, nameInput->GetText());
}

void AlarmRow::Enable() {
    // The track is coloured even with no app to tell, so the switch shows its state either way.
    P::Paint(toggleBg.Get(), colorOnTransition);
    if (auto* app = _clockApp.Get()) app->EditAlarmEnabled(_id, true);
}

void AlarmRow::Disable() {
    P::Paint(toggleBg.Get(), colorOffTransition);
    if (auto* app = _clockApp.Get()) app->EditAlarmEnabled(_id, false);
}
