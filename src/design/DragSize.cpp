/*
 * Resizes moveObject while its handle is dragged, adding the gap between pointer and handle to the
 * current size, then has dObg place the handles again; the panels fade in and out with the drag.
 */
#include "design/DragSize.h"

#include "design/DraggableObject.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"

using engine::Vector2;

void DragSize::OnBeginDrag(engine::PointerEventData&) {
    for (auto& p : showOnMoveObjects)
        if (p) engine::Tweens::Fade(p.Get(), 1.0f, 0.25f);
}

void DragSize::OnDrag(engine::PointerEventData& e) {
    if (!moveObject) return;
    auto& element = moveObject->Transform();
    const Vector2 pointer = e.WorldPosition(), handle = Transform().WorldPosition();
    Vector2 size = element.SizeDelta();
    // The factor's sign picks the growing direction: with x = -1, a pointer 10 left of the handle
    // gives -1 * -10, so 10 wider.
    if (x != 0.0f) size.x += x * (pointer.x - handle.x);
    if (y != 0.0f) {
        size.y += y * (pointer.y - handle.y);
        Transform().SetWorldPosition({handle.x, pointer.y});
    }
    element.SetSizeDelta(size);
    if (dObg) dObg->UpdateSize();
}

void DragSize::OnEndDrag(engine::PointerEventData&) {
    for (auto& p : showOnMoveObjects)
        if (p) engine::Tweens::Fade(p.Get(), 0.0f, 0.25f);
}
