/*
 * Switches toggles on and off and lets a group turn the others off. Clicks, submits and both
 * setters go through Set, which stores the state, updates the check mark, has the group switch the
 * others off, and only then fires this toggle's own event.
 */
#include "engine/Toggle.h"

#include <algorithm>

namespace engine {

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::SetCheckGraphic(Graphic* graphic) {
    graphic_ = graphic;
    ShowGraphic();
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.Get()) old->Unregister(this);
    group_ = group;
    if (group) {
        group->Register(this);
        // A toggle that joins while on wins: the others go off, without events.
        if (isOn_) group->NotifyOn(this, false);
    }
}

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    ToggleGroup* group = group_.Get();
    // The last one on in a group that needs one stays on.
    if (!on && group && !group->AllowSwitchOff() && group->ActiveToggle() == this) return;
    isOn_ = on;
    ShowGraphic();
    if (on && group) group->NotifyOn(this, notify);
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
    if (Graphic* graphic = graphic_.Get()) graphic->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != 0 || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnSubmit() {
    if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowGraphic();
}

void Toggle::OnDestroy() {
    // The group holds raw pointers, so a destroyed toggle has to leave it.
    if (ToggleGroup* group = group_.Get()) group->Unregister(this);
}

Toggle* ToggleGroup::ActiveToggle() const {
    for (Toggle* toggle : toggles_)
        if (toggle->IsOn()) return toggle;
    return nullptr;
}

void ToggleGroup::Register(Toggle* toggle) {
    if (std::find(toggles_.begin(), toggles_.end(), toggle) == toggles_.end()) toggles_.push_back(toggle);
}

void ToggleGroup::Unregister(Toggle* toggle) { toggles_.erase(std::remove(toggles_.begin(), toggles_.end(), toggle), toggles_.end()); }

void ToggleGroup::NotifyOn(Toggle* on, bool notify) {
    // Loops over a copy because a listener may add or remove toggles, which would invalidate the
    // iterators.
    const auto toggles = toggles_;
    for (Toggle* toggle : toggles) {
        if (toggle == on || !toggle->isOn_) continue;
        // Written directly because Set could refuse: this toggle may still be the group's
        // ActiveToggle.
        toggle->isOn_ = false;
        toggle->ShowGraphic();
        if (notify) toggle->onValueChanged.Invoke(false);
    }
}

}  // namespace engine
