#include "ui/PanelStack.h"

#include <algorithm>
#include <cmath>

#include "core/Animations.h"
#include "engine/BackgroundBlur.h"
#include "engine/Canvas.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Navigation.h"
#include "engine/Selectable.h"
#include "engine/Tween.h"
#include "ui/Fade.h"

namespace ui {

namespace {

PanelKeys* KeysOf(engine::CanvasGroup* panel) { return panel ? panel->Owner()->GetComponent<PanelKeys>() : nullptr; }

}  // namespace

engine::Selectable* PanelStack::FirstControl(engine::GameObject* panel) {
    for (auto* s : panel->GetComponentsInChildren<engine::Selectable>()) {
        if (!s->IsInteractable() || !s->Owner()->ActiveInHierarchy()) continue;
        if (s->Nav().mode == engine::NavigationLinks::Mode::None) continue;
        return s;
    }
    return nullptr;
}

void PanelStack::Awake() { current_ = this; }

void PanelStack::OnDestroy() {
    if (current_ == this) current_ = nullptr;
    engine::Navigation::SetScope(nullptr);
}

PanelStack::Settings* PanelStack::Find(const engine::CanvasGroup* panel) {
    for (auto& s : settings_)
        if (s.panel.Get() == panel) return &s;
    return nullptr;
}

PanelStack::Settings& PanelStack::SettingsOf(engine::CanvasGroup* panel) {
    if (auto* s = Find(panel)) return *s;
    settings_.push_back({panel, nullptr, nullptr});
    return settings_.back();
}

void PanelStack::SetOnCancel(engine::CanvasGroup* panel, std::function<void()> action) {
    if (panel) SettingsOf(panel).onCancel = std::move(action);
}

void PanelStack::SetScreenFirstSelected(engine::GameObject* control) { firstOnScreen_ = control; }

void PanelStack::SetFirstSelected(engine::CanvasGroup* panel, engine::GameObject* control) {
    if (panel) SettingsOf(panel).firstSelected = control;
}

void PanelStack::Cancel(engine::CanvasGroup* panel) {
    if (!panel) return;
    if (auto* s = Find(panel); s && s->onCancel) {
        auto action = s->onCancel;  // the action may set another one for the panel
        action();
    } else {
        Close(panel);
    }
}

void PanelStack::MakeKeys(engine::CanvasGroup* panel) {
    if (!keysMaker_) return;
    if (KeysOf(panel) && !SettingsOf(panel).madeKeys) return;  // the panel runs keys of its own
    // Made again at every opening: the control the keys start on may have changed since.
    engine::Ref<PanelStack> self(this);
    engine::Ref<engine::CanvasGroup> ref(panel);
    PanelKeys* keys = keysMaker_(panel->Owner(), SettingsOf(panel).firstSelected.Get(), [self, ref] {
        if (self && ref) self->Cancel(ref.Get());
    });
    SettingsOf(panel).madeKeys = keys != nullptr;
}

engine::CanvasGroup* PanelStack::Top() const {
    for (auto it = open_.rbegin(); it != open_.rend(); ++it)
        if (auto* p = it->panel.Get()) return p;
    return nullptr;
}

bool PanelStack::IsOpen(const engine::CanvasGroup* panel) const {
    return std::any_of(open_.begin(), open_.end(), [panel](const Entry& e) { return e.panel.Get() == panel; });
}

void PanelStack::Push(engine::CanvasGroup* panel) {
    MakeKeys(panel);
    engine::GameObject* previous = engine::EventSystem::Instance().CurrentSelectedGameObject();
    if (IsOpen(panel)) {
        // Opened again: it comes to the top and keeps the focus it came back with before.
        auto it = std::find_if(open_.begin(), open_.end(), [panel](const Entry& e) { return e.panel.Get() == panel; });
        previous = it->previousSelection.Get();
        open_.erase(it);
    }
    open_.push_back({panel, previous, true});
    ApplyScope();
    // A blurred background shows the screen as it is now, not as it was when the panel last opened.
    engine::BackgroundBlur::RequestRefresh();
}

void PanelStack::Remove(engine::CanvasGroup* panel) {
    auto it = std::find_if(open_.begin(), open_.end(), [panel](const Entry& e) { return e.panel.Get() == panel; });
    if (it == open_.end()) return;
    const bool wasTop = it + 1 == open_.end();
    engine::Ref<engine::GameObject> previous = it->previousSelection;
    open_.erase(it);
    ApplyScope();
    if (PanelKeys* keys = KeysOf(panel)) {
        keys->PanelClosed();  // it gives the keys and the focus back itself
        return;
    }
    if (!wasTop) return;
    // The keys go back where they were before this panel took them.
    auto& events = engine::EventSystem::Instance();
    engine::GameObject* back = previous.Get();
    if (back && back->ActiveInHierarchy()) events.SetSelectedGameObject(back);
    else events.SetSelectedGameObject(nullptr);
}

void PanelStack::ApplyScope() {
    engine::CanvasGroup* top = Top();
    engine::Navigation::SetScope(top ? top->Owner() : nullptr);
}

void PanelStack::FocusInto(Entry& entry) {
    auto* panel = entry.panel.Get();
    if (!panel || !panel->Owner()->ActiveInHierarchy()) return;
    entry.focusPending = false;
    if (PanelKeys* keys = KeysOf(panel)) {
        keys->PanelOpened();  // takes the keys unless its activation already did
        return;
    }
    engine::GameObject* first = nullptr;
    if (auto* s = Find(panel); s && s->firstSelected.Get() && s->firstSelected->ActiveInHierarchy()) first = s->firstSelected.Get();
    if (!first)
        if (auto* control = FirstControl(panel->Owner())) first = control->Owner();
    if (first) engine::EventSystem::Instance().SetSelectedGameObject(first);
}

void PanelStack::Open(engine::CanvasGroup* panel) {
    if (!panel) return;
    Push(panel);
    panel->Owner()->SetActive(true);
    panel->SetAlpha(0);
    Fade::In(panel);
    FocusInto(open_.back());
}

void PanelStack::Show(engine::CanvasGroup* panel) {
    if (!panel) return;
    Push(panel);
    engine::Tweens::Kill(panel);
    panel->Owner()->SetActive(true);
    panel->SetAlpha(1);
    FocusInto(open_.back());
}

void PanelStack::OpenBehindBlack(engine::CanvasGroup* panel) {
    if (!panel) return;
    Push(panel);
    panel->SetAlpha(1);
    if (Animations::Instance()) Animations::Instance()->OpenBlack(panel->Owner());
    else panel->Owner()->SetActive(true);
    FocusInto(open_.back());  // once the cover has shown it, when it is not shown yet
}

void PanelStack::Close(engine::CanvasGroup* panel) {
    if (!panel) return;
    Remove(panel);
    if (panel->Owner()->ActiveSelf()) Fade::Out(panel);
}

void PanelStack::CancelTop() { Cancel(Top()); }

void PanelStack::Update() {
    for (auto& entry : open_)
        if (entry.focusPending && &entry == &open_.back()) FocusInto(entry);
    // The keys need somewhere to start: the first arrow or Submit with no focus on screen gives it
    // to the top panel's first control, or the screen's.
    auto& events = engine::EventSystem::Instance();
    engine::GameObject* selected = events.CurrentSelectedGameObject();
    const bool keys = std::abs(engine::Input::GetAxisRaw("Horizontal")) > 0.5f || std::abs(engine::Input::GetAxisRaw("Vertical")) > 0.5f ||
                      engine::Input::GetButtonDown("Submit");
    if (keys && engine::Navigation::Enabled() && (!selected || !selected->ActiveInHierarchy())) {
        if (engine::CanvasGroup* top = Top()) {
            engine::GameObject* first = KeysOf(top) ? KeysOf(top)->FirstSelected() : nullptr;
            if (!first)
                if (auto* control = FirstControl(top->Owner())) first = control->Owner();
            if (first) events.SetSelectedGameObject(first);
        } else if (auto* first = firstOnScreen_.Get(); first && first->ActiveInHierarchy()) {
            events.SetSelectedGameObject(first);
        }
    }
    if (engine::Navigation::Enabled() && engine::Input::GetButtonDown("Cancel") && !KeysOf(Top())) CancelTop();
}

}  // namespace ui
