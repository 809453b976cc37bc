#include "ui/ScrollViewNavigation.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/ScrollRect.h"
#include "engine/Tween.h"
#include "ui/InputController.h"

namespace ui {

void ScrollViewNavigation::Awake() { InputController::RemoveOnMobile(this); }

engine::ScrollRect* ScrollViewNavigation::Scroll() {
    if (!scroll_.Get()) scroll_ = Owner()->GetComponent<engine::ScrollRect>();
    return scroll_.Get();
}

engine::Vector2 ScrollViewNavigation::Target() const {
    auto* scroll = scroll_.Get();
    if (moving_ && scroll && scroll->Content() && engine::Tweens::IsTweening(scroll->Content())) return target_;
    return scroll && scroll->Content() ? scroll->Content()->AnchoredPosition() : engine::Vector2{};
}

namespace {

// How far the content moves up (world units) so that [low, high] lies inside the view with its
// borders; the low edge is checked first.
float Shift(float low, float high, float viewLow, float viewHigh, float lowBorder, float highBorder) {
    if (low - lowBorder < viewLow) return viewLow - (low - lowBorder);
    if (high + highBorder > viewHigh) return viewHigh - (high + highBorder);
    return 0;
}

}  // namespace

void ScrollViewNavigation::ShowObject(engine::RectTransform* box) {
    engine::ScrollRect* scroll = Scroll();
    if (!scroll || !box || !scroll->Content()) return;
    engine::RectTransform* content = scroll->Content();
    const engine::Rect view = scroll->Viewport()->WorldRect();
    // Measured where the content is headed, not where a running move has got to.
    const engine::Vector2 current = content->AnchoredPosition();
    const engine::Vector2 base = Target();
    const engine::Rect own = content->GetRect();
    const engine::Rect world = content->WorldRect();
    const float scaleX = own.width > 0 ? world.width / own.width : 1;
    const float scaleY = own.height > 0 ? world.height / own.height : 1;
    const engine::Vector2 ahead{(base.x - current.x) * scaleX, (base.y - current.y) * scaleY};
    engine::Rect item = box->WorldRect();
    item.x += ahead.x;
    item.y += ahead.y;
    engine::Rect all = world;
    all.x += ahead.x;
    all.y += ahead.y;

    engine::Vector2 move{};
    if (vertical) {
        // Vertical positions grow upwards; the bottom edge is checked first.
        move.y = Shift(item.y, item.y + item.height, view.y, view.y + view.height, bottomBorder, topBorder);
        if (all.height > view.height) move.y = std::clamp(move.y, view.y + view.height - (all.y + all.height), view.y - all.y);
        else move.y = 0;
    }
    if (horizontal) {
        // The right edge is checked first; moving the content left is a negative move.
        const float right = item.x + item.width + rightBorder - (view.x + view.width);
        if (right > 0) move.x = -right;
        else if (item.x - leftBorder < view.x) move.x = view.x - (item.x - leftBorder);
        if (all.width > view.width) move.x = std::clamp(move.x, view.x + view.width - (all.x + all.width), view.x - all.x);
        else move.x = 0;
    }
    if (move.x == 0 && move.y == 0) return;
    target_ = {base.x + move.x / scaleX, base.y + move.y / scaleY};
    moving_ = true;
    scroll->StopMovement();
    engine::Tweens::AnchorPos(content, target_, 0.1f).SetEase(engine::Ease::InOutSine);
}

void ScrollViewNavigationItem::Awake() { InputController::RemoveOnMobile(this); }

void ScrollViewNavigationItem::OnSelect() {
    ScrollViewNavigation* nav = scrollViewNavigation.Get();
    if (!nav) return;
    engine::Component* box = positionRectTransform.Get();
    nav->ShowObject(box ? &box->Transform() : &Transform());
}

}  // namespace ui
