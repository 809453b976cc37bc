/*
 * Scrolls a content rectangle behind a viewport by changing the content's anchored position. Drag,
 * wheel, scrollbars and code all move that position, and both rectangles are compared in the
 * viewport's local space to find how far the content has left an edge open. LateUpdate then
 * applies the spring or the glide, measures the velocity of a drag, refreshes the scrollbars and
 * reports a changed normalized position.
 */
#include "engine/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Scrollbar.h"
#include "engine/Time.h"

namespace engine {

RectTransform* ScrollRect::Content() const { return content_.Get() ? &content_->Transform() : nullptr; }
void ScrollRect::SetContent(RectTransform* content) { content_ = content ? content->Owner() : nullptr; }
// Without a viewport of its own, the component's own rectangle serves as the view.
RectTransform* ScrollRect::Viewport() const { return viewport_.Get() ? &viewport_->Transform() : &Transform(); }
void ScrollRect::SetViewport(RectTransform* viewport) { viewport_ = viewport ? viewport->Owner() : nullptr; }

void ScrollRect::SetHorizontalScrollbar(Scrollbar* bar) {
    horizontalBar_ = bar;
    if (bar) {
        // The listener holds a reference it can test instead of a bare pointer, since the bar may
        // outlive this component. The updatingBars_ check keeps changes made by UpdateScrollbars
        // from coming back as scroll requests.
        Ref<ScrollRect> self(this);
        bar->onValueChanged.AddListener([self](float v) {
            if (self && !self->updatingBars_) self->SetNormalizedAxis(0, v);
        });
    }
    UpdateScrollbars();
}

void ScrollRect::SetVerticalScrollbar(Scrollbar* bar) {
    verticalBar_ = bar;
    if (bar) {
        Ref<ScrollRect> self(this);
        bar->onValueChanged.AddListener([self](float v) {
            if (self && !self->updatingBars_) self->SetNormalizedAxis(1, v);
        });
    }
    UpdateScrollbars();
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    const Rect r = Viewport()->GetRect();
    return {r.Min(), r.Max()};
}

// Returns the axis-aligned box around the content's corners in viewport space, so scale and
// rotation are accounted for. Without content it equals the view, which leaves nothing to scroll.
ScrollRect::Bounds ScrollRect::ContentBounds() const {
    RectTransform* content = Content();
    if (!content) return ViewBounds();
    const RectTransform* view = Viewport();
    Bounds b{{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()},
             {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()}};
    for (const Vector2& corner : content->WorldCorners()) {
        const Vector2 p = view->WorldToLocal(corner);
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    // Content smaller than the view behaves as if it were the view's size around its pivot.
    const Bounds v = ViewBounds();
    const Vector2 pivot = content->Pivot();
    for (int axis = 0; axis < 2; ++axis) {
        float& lo = axis == 0 ? b.min.x : b.min.y;
        float& hi = axis == 0 ? b.max.x : b.max.y;
        const float viewSize = axis == 0 ? v.Size().x : v.Size().y;
        const float excess = viewSize - (hi - lo);
        // The pivot decides where the padding goes. With a view 100 high, content 60 high and
        // pivot y 1, all 40 go below, so short content rests against the top.
        if (excess > 0.0f) {
            const float p = axis == 0 ? pivot.x : pivot.y;
            lo -= excess * p;
            hi += excess * (1.0f - p);
        }
    }
    return b;
}

// Gives the correction that would close the gap at an edge after moving the content by delta, or
// zero if the view stays covered. With a view from 0 to 100 and content from 10 to 210, x becomes
// -10. The bounds are padded to at least the view's size, so closing one side does not open the
// other.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movement_ == MovementType::Unrestricted || !Content()) return offset;
    const Bounds view = ViewBounds();
    Bounds content = ContentBounds();
    content.min += delta;
    content.max += delta;
    if (horizontal_) {
        if (content.min.x > view.min.x) offset.x = view.min.x - content.min.x;
        else if (content.max.x < view.max.x) offset.x = view.max.x - content.max.x;
    }
    if (vertical_) {
        if (content.max.y < view.max.y) offset.y = view.max.y - content.max.y;
        else if (content.min.y > view.min.y) offset.y = view.min.y - content.min.y;
    }
    return offset;
}

// Turns an overshoot into a damped one that keeps its sign and approaches, but does not reach, the
// view size. An overshoot of 100 in a view of 100 gives about 35.5.
float ScrollRect::RubberDelta(float over, float viewSize) {
    if (!(viewSize > 0.0f)) return 0.0f;
    return (1.0f - 1.0f / (std::abs(over) * 0.55f / viewSize + 1.0f)) * viewSize * (over < 0.0f ? -1.0f : 1.0f);
}

// Moves current towards target like a critically damped spring, carrying velocity from call to
// call. A dt that is not positive returns current unchanged, which also avoids dividing by zero
// below.
float ScrollRect::SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    if (!(dt > 0.0f)) return current;
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float goal = target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = (current - change) + (change + temp) * decay;
    // A step that would pass the goal stops on it. Output equals goal by the time velocity is
    // computed, so velocity becomes zero.
    if ((goal - current > 0.0f) == (output > goal)) {
        output = goal;
        velocity = (output - goal) / dt;
    }
    return output;
}

// Used for movement by the player and by physics: an axis that does not scroll keeps its present
// position.
void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* content = Content();
    if (!content) return;
    const Vector2 current = content->AnchoredPosition();
    if (!horizontal_) position.x = current.x;
    if (!vertical_) position.y = current.y;
    content->SetAnchoredPosition(position);
}

// On each axis 0 means the minimum edges meet (left, bottom) and 1 the maximum edges. A view from
// 0 to 100 over content from -50 to 250 hides 200, giving 50 / 200 = 0.25. Values leave the range
// 0 to 1 while the content is pulled past an edge.
Vector2 ScrollRect::NormalizedPosition() const {
    const Bounds view = ViewBounds();
    const Bounds content = ContentBounds();
    Vector2 n;
    const Vector2 hidden = content.Size() - view.Size();
    n.x = hidden.x > 0.0f ? (view.min.x - content.min.x) / hidden.x : (view.min.x > content.min.x ? 1.0f : 0.0f);
    n.y = hidden.y > 0.0f ? (view.min.y - content.min.y) / hidden.y : (view.min.y > content.min.y ? 1.0f : 0.0f);
    return n;
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    SetNormalizedAxis(0, position.x);
    SetNormalizedAxis(1, position.y);
}

void ScrollRect::SetNormalizedAxis(int axis, float value) {
    RectTransform* content = Content();
    if (!content || std::isnan(value)) return;
    const Bounds view = ViewBounds();
    const Bounds bounds = ContentBounds();
    const float hidden = axis == 0 ? bounds.Size().x - view.Size().x : bounds.Size().y - view.Size().y;
    const float contentMin = axis == 0 ? bounds.min.x : bounds.min.y;
    const float viewMin = axis == 0 ? view.min.x : view.min.y;
    // The inverse of NormalizedPosition: with 200 hidden and a view starting at 0, a value of 0.25
    // puts the content's minimum at -50. With nothing hidden, every finite value aligns the
    // minimum edges.
    const float wantedMin = viewMin - value * std::max(hidden, 0.0f);
    const float delta = wantedMin - contentMin;
    if (std::abs(delta) < 0.001f) return;
    Vector2 p = content->AnchoredPosition();
    if (axis == 0) p.x += delta;
    else p.y += delta;
    content->SetAnchoredPosition(p);  // from code: allowed on either axis
    // A jump ends any glide, which would otherwise carry the content away from the requested
    // place.
    velocity_ = {};
    UpdateScrollbars();
}

void ScrollRect::UpdateScrollbars() {
    if (!Content()) return;
    const Bounds view = ViewBounds();
    const Bounds content = ContentBounds();
    const Vector2 n = NormalizedPosition();
    updatingBars_ = true;
    if (Scrollbar* bar = horizontalBar_.Get()) {
        // The handle's size is the visible share of the content: a view of 100 over 400 gives
        // 0.25.
        bar->SetSize(content.Size().x > 0.0f ? std::clamp(view.Size().x / content.Size().x, 0.0f, 1.0f) : 1.0f);
        bar->SetValueWithoutNotify(n.x);
    }
    if (Scrollbar* bar = verticalBar_.Get()) {
        bar->SetSize(content.Size().y > 0.0f ? std::clamp(view.Size().y / content.Size().y, 0.0f, 1.0f) : 1.0f);
        bar->SetValueWithoutNotify(n.y);
    }
    updatingBars_ = false;
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    if (e.button != 0) return;
    // Pressing down on gliding content stops it.
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (e.button != 0 || !IsActiveAndEnabled() || !Content()) return;
    // Both starting points are kept so that OnDrag can work from the total pointer movement,
    // without adding up rounding errors from event to event.
    pointerStart_ = Viewport()->ScreenToLocal(e.position);
    contentStart_ = Content()->AnchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || e.button != 0 || !Content()) return;
    const Vector2 local = Viewport()->ScreenToLocal(e.position);
    Vector2 position = contentStart_ + (local - pointerStart_);
    // The offset is taken for the wanted position, not the present one. Adding it places the
    // content exactly at the edge, which is the final result for clamped movement.
    const Vector2 offset = CalculateOffset(position - Content()->AnchoredPosition());
    position += offset;
    if (movement_ == MovementType::Elastic) {
        const Vector2 viewSize = ViewBounds().Size();
        // Gives back part of the overshoot. Pulled 100 past the left edge of a view 100 wide,
        // offset.x is -100 and the content ends about 35.5 past the edge.
        if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, viewSize.x);
        if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, viewSize.y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.button != 0) return;
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!IsActiveAndEnabled() || !Content()) return;
    Vector2 delta = e.scrollDelta;
    delta.y *= -1.0f;  // the wheel away from the player shows what lies above
    if (vertical_ && !horizontal_) {
        // With one scrolling axis, the stronger wheel direction drives it, so a sideways wheel
        // also scrolls a vertical list.
        if (std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
        delta.x = 0.0f;
    }
    if (horizontal_ && !vertical_) {
        if (std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
        delta.y = 0.0f;
    }
    Vector2 position = Content()->AnchoredPosition() + delta * sensitivity_;
    // Elastic movement may pass the edge here; LateUpdate pulls it back.
    if (movement_ == MovementType::Clamped) position += CalculateOffset(position - Content()->AnchoredPosition());
    SetContentAnchoredPosition(position);
    scrolling_ = true;
    e.Use();
}

// Uses unscaled time, so scrolling goes on while the game's clock is slowed or stopped. The
// content moves first, so the bars and listeners below receive this frame's final position.
void ScrollRect::LateUpdate() {
    RectTransform* content = Content();
    if (!content) return;
    const float dt = Time::UnscaledDeltaTime();
    const Vector2 offset = CalculateOffset({});
    if (!dragging_ && (offset.x != 0.0f || offset.y != 0.0f || velocity_.x != 0.0f || velocity_.y != 0.0f) && dt > 0.0f) {
        Vector2 position = content->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float& p = axis == 0 ? position.x : position.y;
            float& v = axis == 0 ? velocity_.x : velocity_.y;
            const float o = axis == 0 ? offset.x : offset.y;
            if (movement_ == MovementType::Elastic && o != 0.0f) {
                // Wheel input since the last update makes the spring three times slower, so it
                // does not fight the wheel as hard.
                const float smooth = scrolling_ ? elasticity_ * 3.0f : elasticity_;
                p = SmoothDamp(p, p + o, v, smooth, dt);
                if (std::abs(v) < 1.0f) v = 0.0f;
            } else if (inertia_) {
                // Raising to the power of dt makes the slowdown independent of frame rate: with a
                // factor of 0.1, a tenth of the speed is left after one second however many frames
                // it took.
                v *= std::pow(deceleration_, dt);
                if (std::abs(v) < 1.0f) v = 0.0f;
                p += v * dt;
            } else {
                v = 0.0f;
            }
        }
        if (movement_ == MovementType::Clamped) position += CalculateOffset(position - content->AnchoredPosition());
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia_ && dt > 0.0f && hasPrevious_) {
        const Vector2 moved = (content->AnchoredPosition() - previousPosition_) / dt;
        // Blends towards the measured speed to smooth out uneven pointer events. A dt of 0.02
        // moves it 20% of the way; from 0.1 up the measurement is taken whole. The result is the
        // glide speed after release.
        velocity_ = Vector2::Lerp(velocity_, moved, std::min(dt * 10.0f, 1.0f));
    }
    previousPosition_ = content->AnchoredPosition();
    hasPrevious_ = true;
    scrolling_ = false;
    UpdateScrollbars();
    const Vector2 n = NormalizedPosition();
    // Comparing with the last reported value catches movement from every source, while the
    // tolerance keeps rounding noise from notifying listeners.
    if (std::abs(n.x - reported_.x) > 1e-5f || std::abs(n.y - reported_.y) > 1e-5f) {
        reported_ = n;
        onValueChanged.Invoke(n);
    }
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {};
    // Without this, a drag after re-enabling would measure its speed against a position from
    // before the pause.
    hasPrevious_ = false;
}

}  // namespace engine
