/*
 * Changes a control's look, plays a sound and runs events as the event system selects and
 * deselects it. Hovering goes the same way: the pointer handlers only set or clear the event
 * system's selection, which then leads to OnSelect or OnDeselect. Those two wait for Start, which
 * reads the default look that later changes return to.
 */
#include "shell/ButtonSelector.h"

#include "core/AudioController.h"
#include "core/Data.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"

namespace shell {

namespace {
bool IsSelected(const engine::Component* c) { return engine::EventSystem::Instance().CurrentSelectedGameObject() == c->Owner(); }
}  // namespace

void ButtonSelector::Start() {
    graphic_ = Owner()->GetComponent<engine::Graphic>();
    TakeDefaults(Transform(), graphic_);
    defaultLocalScale_ = defaultLocalScale;
    started_ = true;
    if (IsSelected(this)) OnSelect();  // selected before it started: the look follows now
}

// Puts the look back through Restore, not Transition, and runs no deselect event.
void ButtonSelector::OnDisable() {
    if (!started_) return;
    selected_ = false;
    Restore(this, graphic_);
}

void ButtonSelector::OnSelect() {
    if (!started_) return;
    selected_ = true;
    Transition(this, graphic_, true);
    if (playSound && Data::GetBoolSetting("selection_sound", true)) AudioController::PlaySound("select");
    if (onSelectEvent) onSelectEvent();
}

void ButtonSelector::OnDeselect() {
    if (!started_) return;
    selected_ = false;
    Transition(this, graphic_, false);
    if (onDeselectEvent) onDeselectEvent();
}

bool ButtonSelector::HoverAllowed() const {
    return selectOnHover && !useChildHoverTrigger && Data::GetBoolSetting("select_on_hover", true);
}

void ButtonSelector::OnPointerEnter(engine::PointerEventData&) {
    if (HoverAllowed() && (engine::Input::CursorVisible() || !onlyVisibleCursor))
        engine::EventSystem::Instance().SetSelectedGameObject(Owner());
}

void ButtonSelector::OnPointerExit(engine::PointerEventData&) {
    // Clears the selection only if it is still here, so leaving this control cannot undo a
    // selection that has moved to another.
    if (HoverAllowed() && IsSelected(this)) engine::EventSystem::Instance().SetSelectedGameObject(nullptr);
}

// Skips HoverAllowed, which refuses every hover while useChildHoverTrigger is set.
void ButtonSelector::PointerEnterTrigger() {
    if (engine::Input::CursorVisible() || !onlyVisibleCursor) engine::EventSystem::Instance().SetSelectedGameObject(Owner());
}

void ButtonSelector::PointerExitTrigger() {
    if (IsSelected(this)) engine::EventSystem::Instance().SetSelectedGameObject(nullptr);
}

}  // namespace shell
