#pragma once
#include "engine/Component.h"
#include "engine/EventSystem.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class RectTransform;
class ScrollRect;
}  // namespace engine

namespace ui {

// Keeps the focused item of a scroll view in sight: ShowObject scrolls, over 0.1 s, just far enough
// that the item's box lies inside the view with the given margins. The scroll view is the one on
// the same object. The content never moves past its own ends.
class ScrollViewNavigation : public engine::Component {
public:
    bool vertical = true;
    bool horizontal = false;
    float topBorder = 0, bottomBorder = 0, leftBorder = 0, rightBorder = 0;

    void Awake() override;
    void ShowObject(engine::RectTransform* box);
    // Where the content is headed (its anchored position once the running move ends).
    engine::Vector2 Target() const;

private:
    engine::ScrollRect* Scroll();
    engine::Ref<engine::ScrollRect> scroll_;
    engine::Vector2 target_{};
    bool moving_ = false;
};

// An item of a scroll view that brings itself into sight when it takes the focus.
class ScrollViewNavigationItem : public engine::Component, public engine::ISelectHandler {
public:
    engine::Ref<ScrollViewNavigation> scrollViewNavigation;
    engine::Ref<engine::Component> positionRectTransform;  // any component of the box to show; the item's own when unset

    void Awake() override;
    void OnSelect() override;
};

}  // namespace ui
