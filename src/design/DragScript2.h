/*
 * Declares the drag handler, whose callbacks share the offset taken when a drag starts; the public
 * fields set what moves, along which axes and how it snaps.
 */
#pragma once
// An edge handle that moves its DraggableObject's element along one or both axes, snapping it to the
// centre lines.
#include <vector>

#include "engine/Component.h"
#include "engine/EventSystem.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Selectable.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Graphic;
}  // namespace engine
class DraggableObject;

class DragScript2 : public engine::Component,
                    public engine::IBeginDragHandler,
                    public engine::IDragHandler,
                    public engine::IEndDragHandler {
public:
    std::vector<engine::Ref<engine::CanvasGroup>> showOnMoveObjects;
    engine::Ref<engine::GameObject> moveObject;
    engine::Ref<DraggableObject> dObg;
    bool x = true, y = true;
    // Snap distance from anchored 0, compared strictly: with 10, a coordinate of 9 snaps and 10
    // does not. Zero or less turns off both snapping and guide colouring.
    float allign = 0.0f;
    engine::Ref<engine::Graphic> allignXAxis, allignYAxis;
    engine::Color allignColor{0.0f, 0.784f, 1.0f, 0.784f};
    engine::Color allignDefaultColor{1.0f, 1.0f, 1.0f, 0.196f};
    engine::Listeners<> onDragEvent;

    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

private:
    // Element position minus handle position in world space, taken again at each drag start that
    // has a moveObject.
    float _addX = 0, _addY = 0;
};
