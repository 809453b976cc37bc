#pragma once
#include <cstdint>
#include <functional>

#include "engine/Object.h"
#include "ui/PanelStack.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace ui {

class InputController;

// A panel that takes the keys while it is shown. Opening it (its object activated, or the panel
// stack opening it) remembers the panel and the control that had the keys, and, for a player on
// the keys, moves the focus to `onOpenSelectObject`; closing it gives both back, so nested panels
// unwind in order. Cancel (Escape, pad B) presses `closeButton`, or runs `closeAction` without one,
// once the panel has had the keys for 0.25 s and never during the tutorial.
class InputPanel : public ui::PanelKeys {
public:
    std::function<void()> closeAction;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::GameObject> onOpenSelectObject;  // unset: the panel's first control
    // Find `onOpenSelectObject` once, as the first active child of `selectionParentTransform`
    // (the panel itself when unset); the last child when none is active.
    bool selectChild = false;
    engine::Ref<engine::GameObject> selectionParentTransform;
    // Give the keys back when the panel's object is deactivated.
    bool canBeDisabled = true;
    // With the keys and nothing in focus, the first arrow or Submit focuses the panel (off for a panel
    // whose owner places the keys itself; the panel stack starts its own panels anyway).
    bool startKeys = true;

    bool IsActive() const { return active_; }
    void Activate();
    void Inactivate() { active_ = false; }
    InputPanel* PreviousPanel() const { return previousPanel_.Get(); }

    // A panel built with the UI kit: Cancel presses its close button, the keys start on `first`
    // (the panel's first control when null).
    static InputPanel* Attach(engine::GameObject* panel, engine::Button* close, engine::GameObject* first = nullptr);

    void PanelOpened() override;
    void PanelClosed() override;
    engine::GameObject* FirstSelected() override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

private:
    friend class InputController;
    void TakeKeys();
    void GiveBackKeys();
    void FocusIn();
    void LetGoOfOutside();
    void StartKeys();

    engine::Ref<engine::GameObject> onCloseSelectObject_;
    engine::Ref<InputPanel> previousPanel_;
    engine::Ref<engine::GameObject> opened_;  // what the opening selected
    float buttonDelay_ = 0;
    bool active_ = false;
    bool focusPending_ = false;        // the opening selection waits for the panel's controls
    bool open_ = false;                // took the keys and has not given them back
    std::uint64_t reselectFrame_ = 0;  // when the opening selection is told again (0: not pending)
};

}  // namespace ui
