/*
 * Passes the selection of a list on to one of its elements. OnSelect refreshes the elements and
 * their links as configured, then only notes a target and a frame number; Update makes the
 * selection once that frame has come. The target is checked again there, since it may have been
 * hidden or destroyed in between.
 */
#include "ui/InputListSelector.h"

#include "engine/GameObject.h"
#include "engine/Selectable.h"
#include "engine/Time.h"
#include "ui/InputController.h"

namespace ui {

void InputListSelector::Awake() { InputController::RemoveOnMobile(this); }

void InputListSelector::Relink() {
    std::vector<engine::Selectable*> active;
    for (auto& ref : selectables)
        if (engine::Selectable* s = ref.Get(); s && s->Owner()->ActiveInHierarchy()) active.push_back(s);
    const std::size_t n = active.size();
    for (std::size_t i = 0; i < n; ++i) {
        auto& nav = active[i]->Nav();
        nav.mode = engine::NavigationLinks::Mode::Explicit;
        // Adding n before subtracting keeps the unsigned index from wrapping below 0: of three
        // elements, the first gets (0 + 3 - 1) % 3 = 2, the last. A lone element links to itself.
        engine::Selectable* before = active[(i + n - 1) % n];
        engine::Selectable* after = active[(i + 1) % n];
        if (vertical) {
            nav.up = before;
            nav.down = after;
        } else {
            nav.left = before;
            nav.right = after;
        }
    }
}

void InputListSelector::OnSelect() {
    if (dynamicUpdate) {
        selectables.clear();
        for (std::size_t i = 0; i < Owner()->ChildCount(); ++i)
            if (auto* s = Owner()->Child(i)->GetComponent<engine::Selectable>()) selectables.emplace_back(s);
    }
    if (updateOnSelect) Relink();
    if (selectables.empty()) return;
    engine::Selectable* target = selectables.front().Get();
    // The remembered id indexes `selectables`, inactive entries included, not the shorter list
    // Relink builds. Out of range or hidden, it falls back to the first entry.
    if (selectLastSelected && lastSelected_ >= 0 && lastSelected_ < static_cast<int>(selectables.size())) {
        engine::Selectable* last = selectables[static_cast<std::size_t>(lastSelected_)].Get();
        if (last && last->Owner()->ActiveInHierarchy()) target = last;
    }
    pending_ = target;
    pendingFrame_ = engine::Time::FrameCount() + 2;
}

void InputListSelector::Update() {
    // Frame 0 means nothing is waiting. A request made in frame 100 is carried out from frame 102
    // on.
    if (pendingFrame_ == 0 || engine::Time::FrameCount() < pendingFrame_) return;
    pendingFrame_ = 0;
    if (engine::Selectable* target = pending_.Get(); target && target->Owner()->ActiveInHierarchy()) target->Select();
    pending_ = nullptr;
}

}  // namespace ui
