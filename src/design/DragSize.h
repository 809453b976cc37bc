#pragma once
// An edge handle that resizes its DraggableObject's element: per axis a factor (0 leaves that axis).
#include <vector>

#include "engine/Component.h"
#include "engine/EventSystem.h"
#include "engine/Object.h"

namespace engine {
class CanvasGroup;
class GameObject;
}  // namespace engine
class DraggableObject;

class DragSize : public engine::Component,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler {
public:
    std::vector<engine::Ref<engine::CanvasGroup>> showOnMoveObjects;
    engine::Ref<engine::GameObject> moveObject;
    engine::Ref<DraggableObject> dObg;
    float x = 0.0f, y = 0.0f;

    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
};
