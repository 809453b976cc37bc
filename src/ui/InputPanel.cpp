#include "ui/InputPanel.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Navigation.h"
#include "engine/Selectable.h"
#include "engine/Time.h"
#include "ui/InputController.h"

namespace ui {

InputPanel* InputPanel::Attach(engine::GameObject* panel, engine::Button* close, engine::GameObject* first) {
    auto* keys = panel->GetComponent<InputPanel>();
    if (!keys) keys = panel->AddComponent<InputPanel>();
    keys->closeButton = close;
    keys->onOpenSelectObject = first;
    return keys;
}

void InputPanel::Activate() {
    active_ = true;
    buttonDelay_ = 0.25f;
}

void InputPanel::Awake() { InputController::RemoveOnMobile(this); }

void InputPanel::OnEnable() { TakeKeys(); }
void InputPanel::PanelOpened() {
    TakeKeys();
    FocusIn();
    LetGoOfOutside();
}

void InputPanel::LetGoOfOutside() {
    // A panel with nothing to focus yet: the control behind it must not keep the keys (nor the
    // highlight). It gets them back when the panel closes.
    if (!focusPending_ || !open_) return;
    auto& events = engine::EventSystem::Instance();
    engine::GameObject* selected = events.CurrentSelectedGameObject();
    if (selected && !selected->IsChildOf(Owner())) events.SetSelectedGameObject(nullptr);
}
void InputPanel::PanelClosed() { GiveBackKeys(); }

void InputPanel::OnDisable() {
    if (canBeDisabled) GiveBackKeys();
}

engine::GameObject* InputPanel::FirstSelected() {
    engine::GameObject* first = onOpenSelectObject.Get();
    return first && first->ActiveInHierarchy() ? first : nullptr;
}

namespace {

// The stack's top panel when it is another navigable panel that is shown.
InputPanel* StackTop(const InputPanel* self) {
    ui::PanelStack* stack = ui::PanelStack::Current();
    engine::CanvasGroup* top = stack ? stack->Top() : nullptr;
    if (!top || top->Owner() == self->Owner() || !top->Owner()->ActiveInHierarchy()) return nullptr;
    return top->Owner()->GetComponent<InputPanel>();
}

// The stack has the panel open (it starts the keys in its own panels).
bool OnStack(const InputPanel* self) {
    ui::PanelStack* stack = ui::PanelStack::Current();
    auto* group = self->Owner()->GetComponent<engine::CanvasGroup>();
    return stack && group && stack->IsOpen(group);
}

// A panel of the stack with another panel above it waits for its turn.
bool Covered(const InputPanel* self) {
    ui::PanelStack* stack = ui::PanelStack::Current();
    auto* group = self->Owner()->GetComponent<engine::CanvasGroup>();
    return stack && group && stack->IsOpen(group) && stack->Top() != group;
}

}  // namespace

void InputPanel::TakeKeys() {
    InputController* controller = InputController::Instance;
    if (!controller || !Owner()->ActiveInHierarchy() || controller->panel.Get() == this || Covered(this)) return;
    if (selectChild) {
        selectChild = false;  // once per panel
        engine::GameObject* parent = selectionParentTransform.Get() ? selectionParentTransform.Get() : Owner();
        engine::GameObject* found = nullptr;
        for (std::size_t i = 0; i < parent->ChildCount(); ++i) {
            engine::GameObject* child = parent->Child(i);
            if (child->ActiveSelf()) {
                found = child;
                break;
            }
        }
        if (!found && parent->ChildCount() > 0) found = parent->Child(parent->ChildCount() - 1);
        onOpenSelectObject = found;
    }
    previousPanel_ = controller->panel.Get();
    controller->SelectInputPanel(this);
    open_ = true;
    auto& events = engine::EventSystem::Instance();
    engine::GameObject* selected = events.CurrentSelectedGameObject();
    onCloseSelectObject_ = selected;
    reselectFrame_ = 0;
    // Only a player on the keys has a selection to carry into the panel; a mouse user's stays empty.
    focusPending_ = selected != nullptr;
    FocusIn();
}

void InputPanel::FocusIn() {
    if (!focusPending_) return;
    engine::GameObject* first = onOpenSelectObject.Get();
    // The panel's controls come alive after the panel itself: until then there is none to find.
    if (!first || !first->ActiveInHierarchy())
        if (engine::Selectable* control = ui::PanelStack::FirstControl(Owner())) first = control->Owner();
    if (!first || !first->ActiveInHierarchy()) return;
    focusPending_ = false;
    engine::EventSystem::Instance().SetSelectedGameObject(first);
    opened_ = first;
    reselectFrame_ = engine::Time::FrameCount() + 2;
}

void InputPanel::GiveBackKeys() {
    if (!open_) return;
    open_ = false;
    reselectFrame_ = 0;
    focusPending_ = false;
    InputController* controller = InputController::Instance;
    engine::GameObject* back = onCloseSelectObject_.Get();
    if (!controller || controller->panel.Get() != this) {
        // Another panel has the keys: the focus goes back only if it is still in this one (an app opened
        // from the desktop menu keeps its focus when the menu fades out behind it).
        engine::GameObject* now = engine::EventSystem::Instance().CurrentSelectedGameObject();
        const bool ours = !now || !now->ActiveInHierarchy() || now->IsChildOf(Owner());
        if (ours && back && back->ActiveInHierarchy()) engine::EventSystem::Instance().SetSelectedGameObject(back);
        return;
    }
    active_ = false;
    // The panel stack's order wins: a panel that opened behind this one takes the keys next.
    InputPanel* next = StackTop(this);
    if (back && back->ActiveInHierarchy()) engine::EventSystem::Instance().SetSelectedGameObject(back);
    if (next && !next->open_) {
        controller->SelectInputPanel(nullptr);
        next->TakeKeys();
        return;
    }
    if (!next) {
        // A panel that closed while this one was on top (a wizard's step that went on to the next)
        // has no keys to take back: the one before it does.
        // Panels that took the keys from each other while fading chain in a ring: each is walked once.
        std::vector<const InputPanel*> walked{this};
        next = previousPanel_.Get();
        while (next && !next->open_ && next != controller->defaultPanel.Get()) {
            if (std::find(walked.begin(), walked.end(), next) != walked.end()) {
                next = controller->defaultPanel.Get();
                break;
            }
            walked.push_back(next);
            next = next->previousPanel_.Get();
        }
    }
    controller->SelectInputPanel(next);
}

void InputPanel::Update() {
    if (focusPending_ && open_) {
        FocusIn();
        LetGoOfOutside();
    }
    if (reselectFrame_ != 0 && engine::Time::FrameCount() >= reselectFrame_) {
        reselectFrame_ = 0;
        // Its highlight and scroll following run again, now that the panel has its layout.
        engine::GameObject* first = opened_.Get();
        if (first && engine::EventSystem::Instance().CurrentSelectedGameObject() == first)
            engine::EventSystem::Execute<engine::ISelectHandler>(first, [](engine::ISelectHandler& h) { h.OnSelect(); });
    }
    if (!active_) return;
    if (buttonDelay_ > 0) {
        buttonDelay_ = std::clamp(buttonDelay_ - engine::Time::UnscaledDeltaTime(), 0.0f, 5.0f);
        return;
    }
    if (!engine::Input::GetButtonDown("Cancel") || InputController::TutorialRunning) return;
    if (engine::Button* close = closeButton.Get()) {
        if (close->Owner()->ActiveInHierarchy() && close->IsInteractable()) close->Press();
    } else if (closeAction) {
        closeAction();
    }
}

// After every component's own step, so a screen or an app that places the keys itself goes first.
void InputPanel::LateUpdate() { StartKeys(); }

void InputPanel::StartKeys() {
    // With the keys and nothing in focus (a click on a blank spot of an app, a hint that opened under the
    // mouse), the first arrow or Submit gives the focus to the panel's opening control or its first one.
    // The panel stack starts the keys in its own panels, the screen in its base panel.
    if (!startKeys || !active_ || !engine::Navigation::Enabled()) return;
    InputController* controller = InputController::Instance;
    if (!controller || controller->panel.Get() != this || controller->defaultPanel.Get() == this || OnStack(this)) return;
    // Only with no focus at all: a focused control that just went (a step's confirm) is the owner's to
    // replace, as the design app does with the control that takes its place.
    auto& events = engine::EventSystem::Instance();
    if (events.CurrentSelectedGameObject()) return;
    const bool keys = std::abs(engine::Input::GetAxisRaw("Horizontal")) > 0.5f || std::abs(engine::Input::GetAxisRaw("Vertical")) > 0.5f ||
                      engine::Input::GetButtonDown("Submit");
    if (!keys) return;
    engine::GameObject* first = FirstSelected();
    if (!first)
        if (engine::Selectable* control = ui::PanelStack::FirstControl(Owner())) first = control->Owner();
    if (first) events.SetSelectedGameObject(first);
}

}  // namespace ui
