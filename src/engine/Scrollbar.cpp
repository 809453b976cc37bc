/*
 * Keeps a value between 0 and 1 and shows it by moving a handle's anchors inside its parent, the
 * track. Presses, drags and axis moves are turned into a value, and setters, step changes and
 * input alike go through Set, which cleans the value, redraws the handle and then tells the
 * listeners. A press must come before a drag, as it records the grab point that OnDrag subtracts.
 */
#include "engine/Scrollbar.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Navigation.h"
#include "engine/RectTransform.h"

namespace engine {

void Scrollbar::SetValue(float value) { Set(value, true); }
void Scrollbar::SetValueWithoutNotify(float value) { Set(value, false); }

void Scrollbar::Set(float value, bool notify) {
    if (std::isnan(value)) value = 0.0f;
    value = std::clamp(value, 0.0f, 1.0f);
    // Snaps to the nearest of steps_ evenly spaced values: with 5 steps, 0.6 becomes round(2.4) /
    // 4 = 0.5.
    if (steps_ > 1) value = std::round(value * (steps_ - 1)) / static_cast<float>(steps_ - 1);
    const bool changed = value != value_;
    value_ = value;
    UpdateVisuals();
    // Invoked last, so a listener that reads the bar sees the new value and handle.
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Scrollbar::SetSize(float size) {
    size_ = std::isnan(size) ? 0.0f : std::clamp(size, 0.0f, 1.0f);
    UpdateVisuals();
}

void Scrollbar::SetNumberOfSteps(int steps) {
    steps_ = std::clamp(steps, 0, 11);
    // Snaps the current value to the new steps, which can notify listeners.
    Set(value_, true);
}

void Scrollbar::SetDirection(Direction direction) {
    direction_ = direction;
    UpdateVisuals();
}

void Scrollbar::SetHandleRect(RectTransform* handle) {
    handle_ = handle ? handle->Owner() : nullptr;
    UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
    GameObject* handle = handle_.Get();
    if (!handle) return;
    // The handle travels only the part of the track it leaves free: size 0.2 and value 0.5 give
    // anchors from 0.4 to 0.6, and value 1 ends exactly at 1.
    const float start = (Reversed() ? 1.0f - value_ : value_) * (1.0f - size_);
    RectTransform& rt = handle->Transform();
    Vector2 amin = rt.AnchorMin(), amax = rt.AnchorMax();
    if (Horizontal()) {
        amin.x = start;
        amax.x = start + size_;
    } else {
        amin.y = start;
        amax.y = start + size_;
    }
    rt.SetAnchors(amin, amax);
}

float Scrollbar::PointerToValue(const PointerEventData& e, float grabOffset) const {
    GameObject* track = handle_.Get() && handle_->Parent() ? handle_->Parent() : Owner();
    const RectTransform& rt = track->Transform();
    const Rect rect = rt.GetRect();
    const Vector2 local = rt.ScreenToLocal(e.position);
    const float length = Horizontal() ? rect.width : rect.height;
    const float free = length * (1.0f - size_);
    // A handle that fills the track has nowhere to go, so the value stays; the negated test also
    // catches NaN.
    if (!(free > 0.0f)) return value_;
    const float along = (Horizontal() ? local.x - rect.x : local.y - rect.y) - grabOffset * length;
    // Puts the handle's centre under the pointer: on a track of 200 with size 0.2, a pointer 100
    // along gives (100 - 20) / 160 = 0.5.
    const float v = (along - length * size_ * 0.5f) / free;
    return Reversed() ? 1.0f - v : v;
}

void Scrollbar::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (e.button != 0 || !IsInteractable()) return;
    grab_ = 0.0f;
    // Pressing the handle keeps the grab point; pressing the track jumps the handle there.
    if (GameObject* handle = handle_.Get(); handle && handle->Transform().ContainsScreenPoint(e.position)) {
        const RectTransform& rt = handle->Transform();
        const Vector2 local = rt.ScreenToLocal(e.position);
        const Rect r = rt.GetRect();
        GameObject* track = handle->Parent() ? handle->Parent() : Owner();
        const Rect tr = track->Transform().GetRect();
        const float trackLength = Horizontal() ? tr.width : tr.height;
        // Measured from the handle's centre, because PointerToValue places that centre; dragging
        // from the handle's edge then causes no jump.
        if (trackLength > 0.0f) grab_ = (Horizontal() ? local.x - r.Center().x : local.y - r.Center().y) / trackLength;
        return;
    }
    SetValue(PointerToValue(e, 0.0f));
}

void Scrollbar::OnBeginDrag(PointerEventData&) {}

void Scrollbar::OnDrag(PointerEventData& e) {
    if (e.button != 0 || !IsInteractable()) return;
    SetValue(PointerToValue(e, grab_));
}

void Scrollbar::OnMove(AxisEventData& e) {
    const bool horizontalMove = e.moveDir == MoveDirection::Left || e.moveDir == MoveDirection::Right;
    if (!IsInteractable() || !Navigation::Enabled() || horizontalMove != Horizontal()) {
        Selectable::OnMove(e);
        return;
    }
    const float step = steps_ > 1 ? 1.0f / static_cast<float>(steps_ - 1) : 0.1f;
    const bool increases = e.moveDir == MoveDirection::Right || e.moveDir == MoveDirection::Up;
    // A reversed bar flips the sign, so Right lowers a RightToLeft value and the handle still
    // moves right.
    SetValue(value_ + (increases != Reversed() ? step : -step));
    e.used = true;
}

}  // namespace engine
