/*
 * Each late update confines key navigation to one part of the mock and sees that a control there
 * is selected. Scope picks the part in a fixed order: boot overlay, installer, login, open start
 * panel, front window, taskbar row. Cancel asks Scope again before it closes a window, so both
 * follow one order.
 */
#include "previews/OSDesktopKeys.h"

#include "engine/Canvas.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Navigation.h"
#include "engine/Selectable.h"
#include "previews/OSApp.h"
#include "previews/OSPreview.h"
#include "ui/PanelStack.h"

namespace {
bool Shown(const engine::CanvasGroup* group) { return group && group->Owner()->ActiveInHierarchy() && group->Alpha() > 0.0f; }

// The root counts as inside itself, and a null object is inside nothing.
bool Inside(const engine::GameObject* object, const engine::GameObject* root) {
    for (; object; object = object->Parent())
        if (object == root) return true;
    return false;
}
}  // namespace

engine::GameObject* OSDesktopKeys::Scope() const {
    auto* s = shell.Get();
    if (!s) return nullptr;
    if (bootOverlay && bootOverlay->ActiveSelf()) return bootOverlay.Get();
    if (Shown(s->installCg.Get())) return s->installCg->Owner();
    // The login panel gives up the keys once the desktop's object is active, even while its own
    // alpha is still above zero.
    if (Shown(s->logInCg.Get()) && !(s->defaultCg && s->defaultCg->Owner()->ActiveSelf())) return s->logInCg->Owner();
    const auto style = static_cast<std::size_t>(s->TaskbarDesignLevel());
    if (s->_startPanelOpened && style < s->startPanel.size() && s->startPanel[style]) return s->startPanel[style]->Owner();
    if (auto* front = s->FrontWindow()) return front->Owner();
    return taskbarRow ? taskbarRow() : nullptr;
}

void OSDesktopKeys::LateUpdate() {
    // A panel over the mock (the game manager, the wallet's notice) holds the keys while it is on top.
    if (auto* stack = ui::PanelStack::Current(); stack && stack->Top() && stack->Top()->Owner() != Owner()) return;
    engine::GameObject* scope = Scope();
    if (!scope) return;
    if (engine::Navigation::Scope() != scope) engine::Navigation::SetScope(scope);
    auto& events = engine::EventSystem::Instance();
    engine::GameObject* selected = events.CurrentSelectedGameObject();
    const bool changed = _scope.Get() != scope;
    // Stored before the checks below, so a change of part is acted on once; after that an active
    // selection is left alone.
    _scope = scope;
    if (changed || !selected || !selected->ActiveInHierarchy()) {
        // A choice already made inside the new part is kept instead of jumping to its first
        // control.
        if (selected && selected->ActiveInHierarchy() && Inside(selected, scope)) return;
        if (auto* first = ui::PanelStack::FirstControl(scope)) events.SetSelectedGameObject(first->Owner());
        else if (selected && !Inside(selected, scope)) events.SetSelectedGameObject(nullptr);
    }
}

void OSDesktopKeys::Cancel() {
    auto* s = shell.Get();
    if (!s) {
        if (leave) leave();
        return;
    }
    // A toast on screen goes first: the keys have no other way to stop a looping alarm.
    if (auto* toast = s->NotificationPanel(); toast && toast->Owner()->ActiveSelf() && toast->Alpha() > 0.5f) {
        s->ClickNotification();
        return;
    }
    if (s->_startPanelOpened) {
        s->ClickStartPanel();
        return;
    }
    // The window closes only if it holds the keys. Behind the boot overlay, the installer or the
    // login, it stays open and Cancel goes on to leave.
    if (auto* front = s->FrontWindow(); front && Scope() == front->Owner()) {
        front->CloseApp();
        return;
    }
    if (leave) leave();
}
