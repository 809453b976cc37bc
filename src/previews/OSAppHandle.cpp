/*
 * Resizes a window from one edge by moving its centre half the pointer's way and changing its size
 * by twice the centre's shift, which keeps the opposite edge still. OnBeginDrag records the start
 * state and the limit for the centre; OnDrag works from those values, not from the previous event,
 * so rounding does not build up.
 */
#include "previews/OSAppHandle.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "previews/OSApp.h"
#include "previews/OSAppDrag.h"

bool OSAppHandle::Allowed() const {
    auto* window = app.Get();
    return window && window->dragComponent && window->dragComponent->Enabled();
}

void OSAppHandle::OnBeginDrag(engine::PointerEventData& e) {
    // Kept for the whole drag: one that began while resizing was off has no start values to work
    // from.
    _dragging = Allowed();
    if (!_dragging) return;
    auto& rect = app->Rect();
    _startWindowPos = rect.AnchoredPosition();
    _startWindowSize = rect.SizeDelta();
    _startPos = rect.WorldPosition();
    // From where the press was: the pointer travels past the drag threshold before the drag begins.
    _posCorrection = engine::LayoutSpace::ScreenToWorld(e.pressPosition) - _startPos;
    // The centre's position at minimum size: width 800, minimum 420 and start x 0 give 190 for
    // Left and -190 for Right.
    switch (direction) {
        case Direction::Left: minPos = _startWindowPos.x + (_startWindowSize.x - app->minWidth) * 0.5f; break;
        case Direction::Right: minPos = _startWindowPos.x - (_startWindowSize.x - app->minWidth) * 0.5f; break;
        case Direction::Bottom: minPos = _startWindowPos.y + (_startWindowSize.y - app->minHeight) * 0.5f; break;
    }
}

void OSAppHandle::OnDrag(engine::PointerEventData& e) {
    if (!_dragging || !Allowed()) return;
    auto& rect = app->Rect();
    rect.SetWorldPosition(_startPos + ((e.WorldPosition() - _posCorrection) - _startPos) * 0.5f);
    const engine::Vector2 p = rect.AnchoredPosition();
    switch (direction) {
        case Direction::Left: {
            // Pointer 100 to the left: x = -50, width 900, right edge still at 400.
            const float x = std::min(p.x, minPos);
            rect.SetAnchoredPosition({x, _startWindowPos.y});
            rect.SetSizeDelta({_startWindowSize.x - (x - _startWindowPos.x) * 2.0f, _startWindowSize.y});
            break;
        }
        case Direction::Right: {
            const float x = std::max(p.x, minPos);
            rect.SetAnchoredPosition({x, _startWindowPos.y});
            rect.SetSizeDelta({_startWindowSize.x + (x - _startWindowPos.x) * 2.0f, _startWindowSize.y});
            break;
        }
        case Direction::Bottom: {
            const float y = std::min(p.y, minPos);
            rect.SetAnchoredPosition({_startWindowPos.x, y});
            rect.SetSizeDelta({_startWindowSize.x, _startWindowSize.y - (y - _startWindowPos.y) * 2.0f});
            break;
        }
    }
}
