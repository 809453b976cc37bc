#pragma once
#include "engine/Selectable.h"

namespace engine {

class RectTransform;

// A value between a minimum and a maximum, shown by a fill and a handle and moved by dragging,
// clicking the track, or the navigation axes along its direction (one step: 1 with whole numbers,
// a tenth of the range otherwise). The value is always clamped (and rounded with whole numbers).
class Slider : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float MinValue() const { return min_; }
    float MaxValue() const { return max_; }
    void SetMinValue(float value);
    void SetMaxValue(float value);
    bool WholeNumbers() const { return whole_; }
    void SetWholeNumbers(bool whole);
    Direction GetDirection() const { return direction_; }
    void SetDirection(Direction direction);

    float Value() const { return value_; }
    void SetValue(float value);                // fires onValueChanged when the value changes
    void SetValueWithoutNotify(float value);
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized);
    // The step of one key or pad press.
    float StepSize() const { return whole_ ? 1.0f : (max_ - min_) * 0.1f; }

    // The fill's anchors span from the start to the value; the handle's anchors sit at the value.
    // The handle's parent is the track that dragging measures against.
    void SetFillRect(RectTransform* fill);
    void SetHandleRect(RectTransform* handle);

    Listeners<float> onValueChanged;

    void OnPointerDown(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnMove(AxisEventData& e) override;
    void OnEnable() override;

private:
    void Set(float value, bool notify);
    float Clean(float value) const;
    void UpdateVisuals();
    void UpdateFromPointer(const PointerEventData& e);
    bool Horizontal() const { return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft; }
    bool Reversed() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }

    float min_ = 0.0f;
    float max_ = 1.0f;
    bool whole_ = false;
    float value_ = 0.0f;
    Direction direction_ = Direction::LeftToRight;
    Ref<GameObject> fill_;
    Ref<GameObject> handle_;
};

}  // namespace engine
