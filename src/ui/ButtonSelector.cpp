/*
 * Keeps a control's look in step with the event system's selection. Hovering never touches the
 * look: the pointer methods only set or clear the selected object, and OnSelect and OnDeselect
 * then start the transitions and run the callbacks. Both do nothing until Start has recorded the
 * defaults to return to.
 */
#include "ui/ButtonSelector.h"

#include "core/AudioController.h"
#include "core/Data.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "ui/InputController.h"

namespace ui {

namespace {
bool IsSelected(const engine::Component* c) { return engine::EventSystem::Instance().CurrentSelectedGameObject() == c->Owner(); }
}  // namespace

// On phones and tablets it removes itself when it wakes and again in each handler.
void ButtonSelector::Awake() { InputController::RemoveOnMobile(this); }

void ButtonSelector::Start() {
    graphic_ = Owner()->GetComponent<engine::Graphic>();
    TakeDefaults(Transform(), graphic_);
    // Replaces the scale TakeDefaults just read from the transform, so it must come after that
    // call.
    defaultLocalScale_ = defaultLocalScale;
    started_ = true;
    // OnSelect returns early while started_ is false, so the flag has to be set first.
    if (IsSelected(this)) OnSelect();  // selected before it started: the look follows now
}

void ButtonSelector::OnDisable() {
    // Before Start no defaults are recorded, and Restore would write unset values.
    if (!started_) return;
    selected_ = false;
    // The look snaps back without easing, and onDeselectEvent does not run.
    Restore(this, graphic_);
}

void ButtonSelector::OnSelect() {
    if (InputController::RemoveOnMobile(this)) return;
    if (!started_) return;
    selected_ = true;
    Transition(this, graphic_, true);
    if (playSound && Data::GetBoolSetting("selection_sound", true)) AudioController::PlaySound("select");
    if (onSelectEvent) onSelectEvent();
}

void ButtonSelector::OnDeselect() {
    if (InputController::RemoveOnMobile(this)) return;
    if (!started_) return;
    selected_ = false;
    Transition(this, graphic_, false);
    if (onDeselectEvent) onDeselectEvent();
}

bool ButtonSelector::HoverAllowed() const {
    return selectOnHover && !useChildHoverTrigger && Data::GetBoolSetting("select_on_hover", true);
}

void ButtonSelector::OnPointerEnter(engine::PointerEventData&) {
    if (InputController::RemoveOnMobile(this)) return;
    if (HoverAllowed() && (engine::Input::CursorVisible() || !onlyVisibleCursor))
        engine::EventSystem::Instance().SetSelectedGameObject(Owner());
}

void ButtonSelector::OnPointerExit(engine::PointerEventData&) {
    if (InputController::RemoveOnMobile(this)) return;
    // If the selection has already moved to another object, leaving this one must not clear it.
    if (HoverAllowed() && IsSelected(this)) engine::EventSystem::Instance().SetSelectedGameObject(nullptr);
}

// HoverAllowed is false whenever useChildHoverTrigger is set, so a hover forwarded by a child
// cannot go through it.
void ButtonSelector::PointerEnterTrigger() {
    if (InputController::RemoveOnMobile(this)) return;
    if (engine::Input::CursorVisible() || !onlyVisibleCursor) engine::EventSystem::Instance().SetSelectedGameObject(Owner());
}

void ButtonSelector::PointerExitTrigger() {
    if (InputController::RemoveOnMobile(this)) return;
    if (IsSelected(this)) engine::EventSystem::Instance().SetSelectedGameObject(nullptr);
}

}  // namespace ui
