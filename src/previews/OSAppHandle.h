#pragma once
// A resize handle of a mock window (left, right or bottom edge): the far edge stays, the dragged one
// follows the pointer, down to the window's minimum size and without an upper limit.
#include "engine/Component.h"
#include "engine/EventSystem.h"
#include "engine/Math.h"
#include "engine/Object.h"

class OSApp;

class OSAppHandle : public engine::Component, public engine::IBeginDragHandler, public engine::IDragHandler, public engine::IEndDragHandler {
public:
    enum class Direction { Left = 0, Right = 1, Bottom = 2 };

    engine::Ref<OSApp> app;
    Direction direction = Direction::Left;
    engine::Vector2 _posCorrection{0, 0};
    engine::Vector2 _startWindowPos{0, 0}, _startWindowSize{0, 0}, _startPos{0, 0};
    float minPos = 0.0f;

    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData&) override {}

private:
    bool Allowed() const;
    bool _dragging = false;
};
