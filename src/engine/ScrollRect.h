#pragma once
#include "engine/Component.h"
#include "engine/EventSystem.h"
#include "engine/Math.h"
#include "engine/Selectable.h"

namespace engine {

class RectTransform;
class Scrollbar;

// A view onto content larger than it: drag with inertia, elastic (or clamped) edges, the mouse
// wheel, optional scrollbars, and a normalised position (0 left/bottom, 1 right/top) to read and
// set. The content is a child of the viewport (its own rect when none is given); moving it
// changes its anchored position only. Runs on unscaled time, so a paused game still scrolls.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    RectTransform* Content() const;
    void SetContent(RectTransform* content);
    RectTransform* Viewport() const;  // the viewport, or this object's own rect
    void SetViewport(RectTransform* viewport);

    bool Horizontal() const { return horizontal_; }
    bool Vertical() const { return vertical_; }
    void SetHorizontal(bool on) { horizontal_ = on; }
    void SetVertical(bool on) { vertical_ = on; }
    MovementType Movement() const { return movement_; }
    void SetMovementType(MovementType type) { movement_ = type; }
    float Elasticity() const { return elasticity_; }
    void SetElasticity(float seconds) { elasticity_ = seconds; }
    bool Inertia() const { return inertia_; }
    void SetInertia(bool on) { inertia_ = on; }
    float DecelerationRate() const { return deceleration_; }
    void SetDecelerationRate(float rate) { deceleration_ = rate; }  // velocity kept after one second
    float ScrollSensitivity() const { return sensitivity_; }
    void SetScrollSensitivity(float unitsPerStep) { sensitivity_ = unitsPerStep; }

    void SetHorizontalScrollbar(Scrollbar* bar);
    void SetVerticalScrollbar(Scrollbar* bar);

    Vector2 Velocity() const { return velocity_; }
    void SetVelocity(Vector2 velocity) { velocity_ = velocity; }
    void StopMovement() { velocity_ = {}; }
    bool Dragging() const { return dragging_; }

    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedAxis(0, value); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedAxis(1, value); }

    // The normalised position after every change.
    Listeners<Vector2> onValueChanged;

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;
    void LateUpdate() override;
    void OnDisable() override;

    // Spring-damper step towards a target (the elastic edges).
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);

protected:
    struct Bounds {
        Vector2 min, max;
        Vector2 Size() const { return max - min; }
    };
    Bounds ViewBounds() const;
    Bounds ContentBounds() const;  // in the viewport's space, grown to at least the view's size
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    void SetNormalizedAxis(int axis, float value);
    void UpdateScrollbars();

private:
    static float RubberDelta(float overStretching, float viewSize);

    Ref<GameObject> content_;
    Ref<GameObject> viewport_;
    Ref<Scrollbar> horizontalBar_;
    Ref<Scrollbar> verticalBar_;
    bool horizontal_ = true;
    bool vertical_ = true;
    MovementType movement_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float deceleration_ = 0.135f;
    float sensitivity_ = 40.0f;

    Vector2 velocity_;
    bool dragging_ = false;
    bool scrolling_ = false;
    Vector2 pointerStart_;
    Vector2 contentStart_;
    Vector2 previousPosition_;
    bool hasPrevious_ = false;
    Vector2 reported_{-1.0f, -1.0f};
    bool updatingBars_ = false;
};

}  // namespace engine
