#include "shell/SettingSelector.h"

#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"

namespace shell {

void SettingSelector::Start() {
    graphic_ = Owner()->GetComponent<engine::Graphic>();
    defaults_.TakeDefaults(Transform(), graphic_);
    started_ = true;
    if (engine::EventSystem::Instance().CurrentSelectedGameObject() == Owner()) OnSelect();
}

FocusLook SettingSelector::Look() const {
    FocusLook look = defaults_;
    look.changeColor = changeColor;
    look.onSelectColor = onSelectColor;
    look.changeLocalScale = changeLocalScale;
    look.onSelectLocalScale = onSelectLocalScale;
    look.changeSizeDelta = changeSizeDelta;
    look.onSelectSizeDelta = onSelectSizeDelta;
    look.duration = duration;
    return look;
}

void SettingSelector::OnDisable() {
    if (started_) Look().Restore(this, graphic_);
}

void SettingSelector::OnSelect() {
    if (started_) Look().Transition(this, graphic_, true);
}

void SettingSelector::OnDeselect() {
    if (started_) Look().Transition(this, graphic_, false);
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
