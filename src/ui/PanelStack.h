#pragma once
// The open panels of a screen, latest on top. Opening a panel fades it in, hands it the keys (the
// navigation looks only inside it and its first control takes the focus) and remembers what had the
// focus before; closing gives both back. Cancel (Escape, pad B) closes the top panel, or runs what
// the panel asked for instead.
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Selectable;
}  // namespace engine

namespace ui {

// A panel that runs its own keys (the game's navigable panel, on the panel's root object): the stack
// leaves the focus on opening and closing and Cancel to it, and tells it when it opens or closes the
// panel (opening one that is still fading out activates nothing, so the object alone cannot tell).
class PanelKeys : public engine::Component {
public:
    virtual void PanelOpened() = 0;
    virtual void PanelClosed() = 0;
    // Where the keys start in the panel when nothing has the focus, or null for its first control.
    virtual engine::GameObject* FirstSelected() = 0;
};

class PanelStack : public engine::Component {
public:
    // The stack of the current screen, if it has one.
    static PanelStack* Current() { return current_; }

    void Open(engine::CanvasGroup* panel);
    // Shows the panel at once, at full opacity.
    void Show(engine::CanvasGroup* panel);
    // Opens the panel behind the screen's black cover (the switch of the screen's Animations).
    void OpenBehindBlack(engine::CanvasGroup* panel);
    void Close(engine::CanvasGroup* panel);
    // Closes the top panel as Cancel does.
    void CancelTop();

    engine::CanvasGroup* Top() const;
    // The first control under `panel` in hierarchy order that the keys can reach, or null.
    static engine::Selectable* FirstControl(engine::GameObject* panel);
    bool IsOpen(const engine::CanvasGroup* panel) const;
    std::size_t Count() const { return open_.size(); }

    // What Cancel does while the panel is on top (default: close it).
    void SetOnCancel(engine::CanvasGroup* panel, std::function<void()> action);
    // The control that takes the focus when the panel opens (default: its first control).
    void SetFirstSelected(engine::CanvasGroup* panel, engine::GameObject* control);
    // The control the keys start from while no panel is open and nothing has the focus.
    void SetScreenFirstSelected(engine::GameObject* control);
    // Runs what Cancel does for `panel` (SetOnCancel's action, else closing it).
    void Cancel(engine::CanvasGroup* panel);

    // Gives a panel without keys of its own the screen's navigable-panel keys: called each time the
    // stack opens such a panel, before it is shown, with the panel's root object, the control its
    // keys start on (null: its first control) and what its Cancel runs; returns the keys it attached.
    using KeysMaker = std::function<PanelKeys*(engine::GameObject* panel, engine::GameObject* first, std::function<void()> cancel)>;
    void SetKeysMaker(KeysMaker maker) { keysMaker_ = std::move(maker); }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    struct Entry {
        engine::Ref<engine::CanvasGroup> panel;
        engine::Ref<engine::GameObject> previousSelection;
        bool focusPending = true;  // the focus moves in once the panel is shown
    };
    struct Settings {
        engine::Ref<engine::CanvasGroup> panel;
        std::function<void()> onCancel;
        engine::Ref<engine::GameObject> firstSelected;
        bool madeKeys = false;  // its keys came from the keys maker
    };
    void Push(engine::CanvasGroup* panel);
    void MakeKeys(engine::CanvasGroup* panel);
    Settings& SettingsOf(engine::CanvasGroup* panel);
    void Remove(engine::CanvasGroup* panel);
    void ApplyScope();
    void FocusInto(Entry& entry);
    Settings* Find(const engine::CanvasGroup* panel);

    static inline PanelStack* current_ = nullptr;
    std::vector<Entry> open_;
    std::vector<Settings> settings_;
    engine::Ref<engine::GameObject> firstOnScreen_;
    KeysMaker keysMaker_;
};

}  // namespace ui
