/*
 * Runs a control that steps through a fixed list of choices and keeps the chosen one in the
 * settings store. Start finds the stored value's index, and each change goes through
 * ChangeSetting, which wraps the index, shows the label, stores the value and tells changedEvent.
 * While the control has focus, Update turns the horizontal axis into steps. Losing focus is not
 * settled in its callback but in a later Update, which may take the focus back.
 */
#include "shell/Setting.h"

#include "core/AudioController.h"
#include "core/Data.h"
#include "core/LanguageController.h"
#include "engine/Device.h"
#include "engine/Graphic.h"
#include "engine/Input.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "ui/InputController.h"

#include <algorithm>
#include <cmath>

namespace shell {

int Setting::Count() const {
    return static_cast<int>(type == Type::String ? stringValues.size() : values.size());
}

void Setting::Start() {
    started_ = true;
    TakeDefaults(Transform(), graphic_);
    selValue_ = -1;
    switch (type) {
        case Type::Bool: {
            float stored = Data::GetBoolSetting(key, defaultValue != 0) ? 1.0f : 0.0f;
            // Any non-zero choice counts as true, and the first match wins.
            for (size_t i = 0; i < values.size(); ++i)
                if ((values[i] != 0 ? 1.0f : 0.0f) == stored) { selValue_ = static_cast<int>(i); break; }
            break;
        }
        case Type::Int: {
            int stored = Data::GetIntSetting(key, static_cast<int>(defaultValue));
            for (size_t i = 0; i < values.size(); ++i)
                if (static_cast<int>(values[i]) == stored) { selValue_ = static_cast<int>(i); break; }
            break;
        }
        case Type::Float: {
            float stored = Data::GetFloatSetting(key, defaultValue);
            // Compared exactly: a stored number that is only close to a choice finds no match and
            // leaves -1.
            for (size_t i = 0; i < values.size(); ++i)
                if (values[i] == stored) { selValue_ = static_cast<int>(i); break; }
            break;
        }
        case Type::String: {
            auto stored = Data::GetStringSetting(key, defaultStringValue);
            auto it = std::find(stringValues.begin(), stringValues.end(), stored);
            if (it != stringValues.end()) selValue_ = static_cast<int>(it - stringValues.begin());
            break;
        }
    }
    // Adding 0 still shows the label, writes the value and fires changedEvent, so a listener hears
    // the starting state; just the sound is left out.
    ChangeSetting(0);  // a stored value that is not a choice selects, and stores, the last choice
    if (useKeys && !languageListener_)
        languageListener_ = LanguageController::AddUpdateLanguageListener([this] { ShowValue(); });
}

void Setting::OnDestroy() {
    // The listener holds this object's pointer, so it must not outlive the object.
    if (languageListener_) LanguageController::RemoveUpdateLanguageListener(languageListener_);
    languageListener_ = 0;
}

void Setting::ShowValue() {
    if (valueText && selValue_ >= 0 && selValue_ < static_cast<int>(valueStrings.size())) {
        const auto& label = valueStrings[static_cast<size_t>(selValue_)];
        valueText->SetText(useKeys ? LanguageController::GetCapString(label) : label);
    }
}

void Setting::ChangeSetting(int add) {
    const int count = Count();
    if (count == 0) return;
    // Past either end the index lands on the opposite end: with 3 choices, 2 + 1 becomes 0 and 0 -
    // 1 becomes 2.
    selValue_ += add;
    if (selValue_ < 0) selValue_ = count - 1;
    else if (selValue_ >= count) selValue_ = 0;
    if (Owner() && Owner()->ActiveInHierarchy() && add != 0) AudioController::PlaySound("select");
    ShowValue();
    switch (type) {
        case Type::Bool: Data::SetBoolSetting(key, values[static_cast<size_t>(selValue_)] != 0); break;
        case Type::Int: Data::SetIntSetting(key, static_cast<int>(values[static_cast<size_t>(selValue_)])); break;
        case Type::Float: Data::SetFloatSetting(key, values[static_cast<size_t>(selValue_)]); break;
        case Type::String: Data::SetStringSetting(key, stringValues[static_cast<size_t>(selValue_)]); break;
    }
    // Comes last, so a listener that reads the setting gets the new value.
    if (changedEvent) changedEvent();
}

void Setting::Awake() { graphic_ = Owner()->GetComponent<engine::Graphic>(); }

// Before Start there is no recorded look to restore, hence the started_ check.
void Setting::OnDisable() {
    // Focus lives while the control is shown; it comes back unfocused and in its own look.
    if (!started_) return;
    selected_ = false;
    deselectPending_ = false;
    Restore(this, graphic_);
}

void Setting::Update() {
    // Acts at least a frame after OnDeselect, so an OnSelect in between can cancel it by clearing
    // the flag. While deselect_ is above 0 the control asks for the focus back instead of giving
    // it up.
    if (deselectPending_ && engine::Time::FrameCount() > deselectFrame_) {
        deselectPending_ = false;
        if (deselect_ > 0) {
            engine::EventSystem::Instance().SetSelectedGameObject(Owner());
        } else {
            selected_ = false;
            Transition(this, graphic_, false);
        }
    }
    if (!selected_) return;
    // Unscaled, so the control responds even when game time is slowed or stopped.
    const float dt = engine::Time::UnscaledDeltaTime();
    if (deselect_ > 0) deselect_ = std::clamp(deselect_ - dt, 0.0f, 1.0f);
    if (delay_ > 0) {
        delay_ = std::clamp(delay_ - dt, 0.0f, 5.0f);
        return;
    }
    const float axis = engine::Input::GetAxisRaw("Horizontal");
    if (std::abs(axis) > 0.5f) {
        // Holding the axis repeats the step after 0.2 seconds, so at most about five a second.
        delay_ = 0.2f;
        // The factor 100 makes a full step of a partial tilt: 0.6 becomes 60, clamped to 1, where
        // a plain cast would cut 0.6 to 0.
        ChangeSetting(static_cast<int>(std::clamp(axis * 100, -1.0f, 1.0f)));
    }
}

void Setting::OnSelect() {
    if (engine::Device::IsMobilePlatform()) return;
    deselectPending_ = false;
    if (Data::GetBoolSetting("selection_sound", true)) AudioController::PlaySound("select");
    if (scrollView) scrollView(Owner());
    selected_ = true;
    Transition(this, graphic_, true);
}

void Setting::OnDeselect() {
    if (engine::Device::IsMobilePlatform()) return;
    deselectPending_ = true;
    deselectFrame_ = engine::Time::FrameCount();
}

bool Setting::HoverSelects() const { return selectOnHover && Data::GetBoolSetting("select_on_hover", true); }

void Setting::OnPointerEnter(engine::PointerEventData&) {
    if (!HoverSelects()) return;
    if (engine::Input::CursorVisible() || !onlyVisibleCursor) engine::EventSystem::Instance().SetSelectedGameObject(Owner());
}

void Setting::OnPointerExit(engine::PointerEventData&) {
    if (!HoverSelects()) return;
    auto& events = engine::EventSystem::Instance();
    // Clears the focus only if this control still has it; otherwise the pointer leaving here would
    // take it from another control.
    if (events.CurrentSelectedGameObject() == Owner()) events.SetSelectedGameObject(nullptr);
}

void SettingChangeButton::Awake() { ui::InputController::RemoveOnMobile(this); }

}  // namespace shell
