/*
 * Moves a handle with the pointer and carries the companion box along at an offset measured once,
 * in StartC. A drag step first puts the handle under the pointer, then clamps the companion's
 * resulting position and sets the handle back from it, so both stop together at a limit.
 */
#include "shell/DragScript.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"

namespace Utils {

void DragScript::StartC() {
    _rt = &Transform();
    if (moveChild) _add = moveChild->AnchoredPosition() - _rt->AnchoredPosition();
    _startMinX = minX;
    _startMinY = minY;
    _startMaxX = maxX;
    _startMaxY = maxY;
    _started = true;
}

void DragScript::ApplySizeLimits() {
    // The limits are worked out from the ones kept at the start, so repeated calls don't shrink
    // them further. With limits 0 to 100 and a width of 40 the centre may move from 20 to 80.
    if (!costSize || !moveChild) return;
    const engine::Vector2 size = moveChild->Size();
    minX = _startMinX + size.x / 2;
    maxX = _startMaxX - size.x / 2;
    minY = _startMinY + size.y / 2;
    maxY = _startMaxY - size.y / 2;
}

void DragScript::ClampAndFollow(engine::Vector2 companion) {
    // Below the minimum gives the minimum, above the maximum the maximum (the minimum wins when
    // the limits cross, so a companion larger than its range still lands somewhere fixed).
    companion.x = std::max(minX, std::min(companion.x, maxX));
    companion.y = std::max(minY, std::min(companion.y, maxY));
    moveChild->SetAnchoredPosition(companion);
    _rt->SetAnchoredPosition(companion - _add);
}

void DragScript::CorrectPosition() {
    if (!_started) StartC();
    if (!moveChild) return;
    ApplySizeLimits();
    ClampAndFollow(moveChild->AnchoredPosition());
}

void DragScript::OnBeginDrag(engine::PointerEventData&) {
    if (!_started) StartC();
    ApplySizeLimits();
}

void DragScript::OnDrag(engine::PointerEventData& e) {
    if (!_started) StartC();
    const engine::Vector2 pointer = e.WorldPosition();
    const engine::Vector2 current = _rt->WorldPosition();
    if (x && y) _rt->SetWorldPosition(pointer);
    else if (x) _rt->SetWorldPosition({pointer.x, current.y});
    else if (y) _rt->SetWorldPosition({current.x, pointer.y});
    if (!moveChild) return;
    // Without this second placement the handle would run on past the limit while the companion
    // stayed behind.
    ClampAndFollow(_rt->AnchoredPosition() + _add);
}

void DragScript::OnEndDrag(engine::PointerEventData&) {
    if (!disableOnEnd) return;
    for (auto& child : disableChildren)
        if (auto* object = child.Get()) object->SetActive(false);
    Owner()->SetActive(false);
}

}  // namespace Utils
