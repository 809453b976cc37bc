#pragma once
#include "engine/Math.h"

namespace engine {
class Component;
class Graphic;
class RectTransform;
}  // namespace engine

namespace ui {

// The eased look a focused control takes (colour, scale, size) and the one it had before. The base of
// the option control and the selection highlights, so they all move alike: one tween per property,
// owned by the component, a new focus change replacing the running one.
class FocusLook {
public:
    bool changeColor = false;
    engine::Color onSelectColor{1, 1, 1, 1};
    bool changeLocalScale = false;
    engine::Vector2 onSelectLocalScale{1, 1};
    bool changeSizeDelta = false;
    engine::Vector2 onSelectSizeDelta{0, 0};
    float duration = 0.1f;

protected:
    // Takes the colour, scale and size the control has now as the look to return to.
    void TakeDefaults(const engine::RectTransform& rect, const engine::Graphic* graphic);
    // Eases to the focused look or back to the defaults over `duration`.
    void Transition(engine::Component* owner, engine::Graphic* graphic, bool focused) const;
    // Back to the defaults at once (the control is hidden).
    void Restore(engine::Component* owner, engine::Graphic* graphic) const;

    engine::Color defaultColor_{1, 1, 1, 1};
    engine::Vector2 defaultLocalScale_{1, 1};
    engine::Vector2 defaultSizeDelta_{0, 0};
};

}  // namespace ui
