#pragma once
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
}

namespace ui {

class InputPanel;

// The screen's keyboard and gamepad navigation: applies the player's "keypad_navigation" and
// "hide_cursor" to engine::Navigation and knows which panel has the keys. The cursor rule itself
// (hide on the axes, show on mouse movement) is the engine's, run every frame by Navigation::Update.
// One per screen; on phones and tablets it removes itself.
class InputController : public engine::Component {
public:
    static inline InputController* Instance = nullptr;
    // True until a controller wakes, then whether this is a phone or tablet platform. Set before the
    // first screen is built, so components that wake early read it right.
    static inline bool IsMobile = true;
    // True while the desktop's tutorial runs: Cancel and the keys' clicks wait for the tutorial's own
    // controls. The tutorial owns it (TrainingController::IsTraining names the same flag).
    static inline bool TutorialRunning = false;

    bool keypadNavigation = true;
    bool hideCursor = true;
    engine::Ref<InputPanel> panel;         // the panel that has the keys now
    engine::Ref<InputPanel> defaultPanel;  // the screen's base panel

    // Reads "keypad_navigation" and "hide_cursor" and applies them at once.
    void UpdateKeypadNavigationState();
    // Gives the keys to `target` (the default panel when null).
    void SelectInputPanel(InputPanel* target);
    // Selects the current panel's opening object (after a save row is deleted, say).
    void SelectDefaultInputPanelObject();

    // On phones and tablets a navigation component removes itself (the touch screens carry no
    // navigation logic); true when `component` was removed.
    static bool RemoveOnMobile(engine::Component* component);

    // The current controller's UpdateKeypadNavigationState, if there is one.
    static void Refresh();
    // The screen's one highlight frame over the keys' selection: a ring on top of everything under `root`.
    static engine::GameObject* BuildHighlight(engine::GameObject* root);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace ui
