/*
 * Turns a pointer drag on the handle into a move of moveObject, one axis at a time. OnBeginDrag
 * records how far the element lies from the handle, OnDrag adds that offset back so the two keep
 * their distance, and OnEndDrag fades out the panels that the start faded in.
 */
#include "design/DragScript2.h"

#include <cmath>

#include "design/DraggableObject.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Tween.h"

using engine::Vector2;

void DragScript2::OnBeginDrag(engine::PointerEventData&) {
    for (auto& p : showOnMoveObjects)
        if (p) engine::Tweens::Fade(p.Get(), 1.0f, 0.25f);
    if (!moveObject) return;
    const Vector2 d = moveObject->Transform().WorldPosition() - Transform().WorldPosition();
    _addX = d.x;
    _addY = d.y;
}

void DragScript2::OnDrag(engine::PointerEventData& e) {
    if (!moveObject) return;
    auto& element = moveObject->Transform();
    auto& handle = Transform();
    const Vector2 pointer = e.WorldPosition();
    // Each call moves one axis and leaves the other coordinate as read. With _addX = 40, a pointer
    // at x = 100 puts the handle at 100 and the element at 140.
    auto axis = [&](bool horizontal) {
        Vector2 h = handle.WorldPosition();
        (horizontal ? h.x : h.y) = horizontal ? pointer.x : pointer.y;
        handle.SetWorldPosition(h);
        Vector2 m = element.WorldPosition();
        (horizontal ? m.x : m.y) = (horizontal ? h.x : h.y) + (horizontal ? _addX : _addY);
        element.SetWorldPosition(m);
        engine::Graphic* guide = (horizontal ? allignXAxis : allignYAxis).Get();
        // Leaves only the lambda: without a snap distance the other axis, UpdateSize and the event
        // still run.
        if (allign <= 0.0f) return;
        const float at = horizontal ? element.AnchoredPosition().x : element.AnchoredPosition().y;
        const bool snap = std::abs(at) < allign;
        if (snap) {
            Vector2 a = element.AnchoredPosition();
            (horizontal ? a.x : a.y) = 0.0f;
            element.SetAnchoredPosition(a);
            Vector2 ha = handle.AnchoredPosition();
            (horizontal ? ha.x : ha.y) = 0.0f;
            handle.SetAnchoredPosition(ha);
        }
        if (guide) engine::Tweens::GraphicColor(guide, snap ? allignColor : allignDefaultColor, 0.25f);
    };
    if (x) axis(true);
    if (y) axis(false);
    // Comes after both axes, so the handles are placed around the element's final, possibly
    // snapped, position.
    if (dObg) dObg->UpdateSize();
    onDragEvent.Invoke();
}

void DragScript2::OnEndDrag(engine::PointerEventData&) {
    for (auto& p : showOnMoveObjects)
        if (p) engine::Tweens::Fade(p.Get(), 0.0f, 0.25f);
}
