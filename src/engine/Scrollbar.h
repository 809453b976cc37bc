#pragma once
#include "engine/Selectable.h"

namespace engine {

class RectTransform;

// A scroll position from 0 to 1 shown by a handle whose length is `size` of the track. Dragging
// the handle moves it; the axes step it by one step (numberOfSteps > 1) or a tenth.
class Scrollbar : public Selectable, public IBeginDragHandler, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float Value() const { return value_; }
    void SetValue(float value);               // clamped to 0..1; fires onValueChanged on a change
    void SetValueWithoutNotify(float value);
    float Size() const { return size_; }
    void SetSize(float size);                 // 0..1, the visible part of the content
    int NumberOfSteps() const { return steps_; }
    void SetNumberOfSteps(int steps);         // 0 or 1: continuous
    Direction GetDirection() const { return direction_; }
    void SetDirection(Direction direction);
    // The handle's parent is the track.
    void SetHandleRect(RectTransform* handle);

    Listeners<float> onValueChanged;

    void OnPointerDown(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnMove(AxisEventData& e) override;

private:
    void Set(float value, bool notify);
    void UpdateVisuals();
    float PointerToValue(const PointerEventData& e, float grabOffset) const;
    bool Horizontal() const { return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft; }
    bool Reversed() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }

    float value_ = 0.0f;
    float size_ = 0.2f;
    int steps_ = 0;
    Direction direction_ = Direction::LeftToRight;
    Ref<GameObject> handle_;
    float grab_ = 0.0f;  // where on the handle the drag took it, as a fraction of the track
};

}  // namespace engine
