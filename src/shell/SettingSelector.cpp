/*
 * Eases a row between the look taken as its defaults in Start and its selected look, driven by the
 * event system's select and deselect calls. Hover only moves the selection, so pointer and keys
 * end in the same transition.
 */
#include "shell/SettingSelector.h"

#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "ui/InputController.h"

namespace shell {

void SettingSelector::Awake() { ui::InputController::RemoveOnMobile(this); }

void SettingSelector::Start() {
    graphic_ = Owner()->GetComponent<engine::Graphic>();
    TakeDefaults(Transform(), graphic_);
    started_ = true;
    // The row may have been selected before Start, when OnSelect did nothing, so the look is
    // applied now.
    if (engine::EventSystem::Instance().CurrentSelectedGameObject() == Owner()) OnSelect();
}

void SettingSelector::OnDisable() {
    if (started_) Restore(this, graphic_);
}

void SettingSelector::OnSelect() {
    if (started_) Transition(this, graphic_, true);
}

void SettingSelector::OnDeselect() {
    if (started_) Transition(this, graphic_, false);
}

void SettingSelector::OnPointerEnter(engine::PointerEventData&) {
    if (selectOnHover && (engine::Input::CursorVisible() || !onlyVisibleCursor))
        engine::EventSystem::Instance().SetSelectedGameObject(Owner());
}

void SettingSelector::OnPointerExit(engine::PointerEventData&) {
    auto& events = engine::EventSystem::Instance();
    if (selectOnHover && events.CurrentSelectedGameObject() == Owner()) events.SetSelectedGameObject(nullptr);
}

}  // namespace shell
