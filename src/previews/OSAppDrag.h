#pragma once
// The drag area of a mock window: the window follows the pointer, with no bound.
#include "engine/Component.h"
#include "engine/EventSystem.h"
#include "engine/Math.h"
#include "engine/Object.h"

class OSAppDrag : public engine::Component, public engine::IBeginDragHandler, public engine::IDragHandler, public engine::IEndDragHandler {
public:
    engine::Ref<engine::GameObject> appWindow;
    engine::Vector2 _posCorrection{0, 0};

    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData&) override {}
};
