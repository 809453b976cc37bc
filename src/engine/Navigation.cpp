/*
 * Keeps one shared record of how the player steers the interface and turns it, once a frame, into
 * cursor visibility and a frame round the selected control. Whether navigation is on and which
 * object is selected are not stored here; both are asked of the event system. Update reads the
 * axes first and places the highlight from the outcome.
 */
#include "engine/Navigation.h"

#include <cmath>

#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Selectable.h"

namespace engine {

namespace {
// Both objects are weak handles, so a deleted panel or frame reads back as null.
struct NavigationState {
    bool hideCursor = true;
    Ref<GameObject> scope;
    Ref<GameObject> highlight;
    float margin = 6.0f;
    bool keysDriving = false;
};
NavigationState& State() {
    static NavigationState state;
    return state;
}
}  // namespace

bool Navigation::Enabled() { return EventSystem::Instance().SendNavigationEvents(); }
void Navigation::SetEnabled(bool enabled) { EventSystem::Instance().SetSendNavigationEvents(enabled); }
bool Navigation::HideCursor() { return State().hideCursor; }

void Navigation::SetHideCursor(bool hide) {
    State().hideCursor = hide;
    if (!hide) Input::SetCursorVisible(true);
}

// A closed panel counts as no scope, but its handle stays, so it is the scope again once
// reactivated.
GameObject* Navigation::Scope() {
    GameObject* scope = State().scope.Get();
    return scope && scope->ActiveInHierarchy() ? scope : nullptr;
}

void Navigation::SetScope(GameObject* panel) { State().scope = panel; }

Selectable* Navigation::Selected() {
    GameObject* selected = EventSystem::Instance().CurrentSelectedGameObject();
    return selected ? selected->GetComponent<Selectable>() : nullptr;
}

void Navigation::Select(Selectable* selectable) {
    if (selectable) selectable->Select();
    else EventSystem::Instance().SetSelectedGameObject(nullptr);
}

void Navigation::SetHighlight(GameObject* frame, float margin) {
    State().highlight = frame;
    State().margin = margin;
    if (frame) frame->SetActive(false);
}

GameObject* Navigation::Highlight() { return State().highlight.Get(); }
bool Navigation::KeysDriving() { return State().keysDriving; }
void Navigation::SetKeysDriving(bool driving) { State().keysDriving = driving; }

void Navigation::Update() {
    auto& state = State();
    const bool keysDrive = std::abs(Input::GetAxisRaw("Horizontal")) > 0.5f || std::abs(Input::GetAxisRaw("Vertical")) > 0.5f;
    if (keysDrive && Enabled()) state.keysDriving = true;
    if (state.hideCursor && Enabled() && keysDrive) Input::SetCursorVisible(false);
    const bool mouseMoved = std::abs(Input::GetAxisRaw("Mouse X")) > 0.5f || std::abs(Input::GetAxisRaw("Mouse Y")) > 0.5f;
    // Tested after the keys, so the mouse wins when both move in one frame.
    if (mouseMoved) state.keysDriving = false;
    if (!state.hideCursor || mouseMoved) Input::SetCursorVisible(true);

    GameObject* frame = state.highlight.Get();
    if (!frame) return;
    Selectable* selected = Selected();
    const bool show = selected && state.keysDriving && Enabled() && selected->Owner()->ActiveInHierarchy();
    if (frame->ActiveSelf() != show) frame->SetActive(show);
    if (!show) return;
    const Rect r = selected->Transform().WorldRect();
    auto& t = frame->Transform();
    t.SetPivot({0.5f, 0.5f});
    // A 100 x 40 control with margin 6 gives 112 x 52; the centred pivot spreads the margin
    // evenly.
    t.SetSizeDelta({r.width + 2 * state.margin, r.height + 2 * state.margin});
    t.SetWorldPosition(r.Center());
}

void Navigation::Reset() {
    // Drops the scope and highlight too; the on/off switch lives in the event system and keeps its
    // value.
    State() = NavigationState{};
    Input::SetCursorVisible(true);
}

}  // namespace engine
