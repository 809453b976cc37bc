/*
 * Keeps a number within a range and mirrors it in the anchors of a fill and a handle object.
 * Pointer input, navigation steps and the value setters end in Set, which cleans the value,
 * redraws and then notifies. A pointer position becomes a 0..1 fraction of the track, which
 * SetNormalizedValue turns into a value; UpdateVisuals goes the other way. Changing a bound or the
 * whole-number mode sends the current value through Set again, so listeners can fire then too.
 */
#include "engine/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Navigation.h"
#include "engine/RectTransform.h"

namespace engine {

void Slider::SetMinValue(float value) {
    // An infinite or NaN bound is ignored, since NormalizedValue divides by the range.
    if (!std::isfinite(value)) return;
    min_ = whole_ ? std::round(value) : value;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
    if (!std::isfinite(value)) return;
    max_ = whole_ ? std::round(value) : value;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
    whole_ = whole;
    // The bounds must be whole too: Clean clamps first and rounds after, so a fractional bound
    // could let the rounded value leave the range.
    if (whole_) {
        min_ = std::round(min_);
        max_ = std::round(max_);
    }
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetDirection(Direction direction) {
    direction_ = direction;
    UpdateVisuals();
}

float Slider::Clean(float value) const {
    if (std::isnan(value)) value = min_;
    // Sorted because the minimum may exceed the maximum, and std::clamp needs low <= high.
    const float low = std::min(min_, max_), high = std::max(min_, max_);
    value = std::clamp(value, low, high);
    if (whole_) value = std::round(value);
    return value;
}

void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

void Slider::Set(float value, bool notify) {
    const float clean = Clean(value);
    // An unchanged value still redraws, because its fraction moves with the bounds: 5 is 0.5 of
    // 0..10 but 0.25 of 0..20.
    if (clean == value_) {
        UpdateVisuals();
        return;
    }
    value_ = clean;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

float Slider::NormalizedValue() const {
    // Avoids dividing by zero. An inverted range needs no special case: 2.5 between 10 and 0 gives
    // -7.5 / -10 = 0.75.
    if (max_ == min_) return 0.0f;
    return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) { SetValue(min_ + (max_ - min_) * std::clamp(normalized, 0.0f, 1.0f)); }

void Slider::SetFillRect(RectTransform* fill) {
    fill_ = fill ? fill->Owner() : nullptr;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* handle) {
    handle_ = handle ? handle->Owner() : nullptr;
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float n = NormalizedValue();
    const int axis = Horizontal() ? 0 : 1;
    auto along = [&](Vector2 v, float value) {
        if (axis == 0) v.x = value;
        else v.y = value;
        return v;
    };
    if (GameObject* fill = fill_.Get()) {
        RectTransform& rt = fill->Transform();
        // At a fraction of 0.25 the fill spans 0..0.25, or 0.75..1 when reversed; the anchors
        // across the slider keep their values.
        Vector2 amin = along(rt.AnchorMin(), Reversed() ? 1.0f - n : 0.0f);
        Vector2 amax = along(rt.AnchorMax(), Reversed() ? 1.0f : n);
        rt.SetAnchors(amin, amax);
    }
    if (GameObject* handle = handle_.Get()) {
        RectTransform& rt = handle->Transform();
        const float at = Reversed() ? 1.0f - n : n;
        rt.SetAnchors(along(rt.AnchorMin(), at), along(rt.AnchorMax(), at));
    }
}

void Slider::UpdateFromPointer(const PointerEventData& e) {
    GameObject* track = handle_.Get() ? handle_->Parent() : fill_.Get() ? fill_->Parent() : Owner();
    if (!track) track = Owner();
    const RectTransform& rt = track->Transform();
    const Rect rect = rt.GetRect();
    const Vector2 local = rt.ScreenToLocal(e.position);
    const float length = Horizontal() ? rect.width : rect.height;
    if (!(length > 0.0f)) return;
    // The rect's origin need not be 0: with x = -100, width 200 and a local x of -50 the fraction
    // is 0.25.
    float n = Horizontal() ? (local.x - rect.x) / length : (local.y - rect.y) / length;
    if (Reversed()) n = 1.0f - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (e.button != 0 || !IsInteractable()) return;
    UpdateFromPointer(e);
}

void Slider::OnInitializePotentialDrag(PointerEventData&) {}

void Slider::OnDrag(PointerEventData& e) {
    if (e.button != 0 || !IsInteractable()) return;
    UpdateFromPointer(e);
}

void Slider::OnMove(AxisEventData& e) {
    if (!IsInteractable() || !Navigation::Enabled()) {
        Selectable::OnMove(e);
        return;
    }
    const bool horizontalMove = e.moveDir == MoveDirection::Left || e.moveDir == MoveDirection::Right;
    const bool increases = e.moveDir == MoveDirection::Right || e.moveDir == MoveDirection::Up;
    // An explicit neighbour in the pressed direction wins over changing the value.
    const bool linked = (e.moveDir == MoveDirection::Left && Nav().left) || (e.moveDir == MoveDirection::Right && Nav().right) ||
                        (e.moveDir == MoveDirection::Up && Nav().up) || (e.moveDir == MoveDirection::Down && Nav().down);
    if (horizontalMove == Horizontal() && !linked) {
        // Reversing flips the sign so the handle follows the key: Right on a right-to-left slider
        // lowers the value.
        const float sign = (increases ? 1.0f : -1.0f) * (Reversed() ? -1.0f : 1.0f);
        SetValue(value_ + sign * StepSize());
        e.used = true;
        return;
    }
    Selectable::OnMove(e);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

}  // namespace engine
