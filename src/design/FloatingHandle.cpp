/*
 * Runs two handles that follow the pointer during a drag and drift back beside their target
 * afterwards: one moves the target, the other resizes it. Both use the same flags: _inDrag holds
 * Update back while the pointer leads, and _positionCorrected stops it once the handle has landed.
 * A drag start clears the second flag, so the glide begins with the first Update after OnEndDrag.
 */
#include "design/FloatingHandle.h"

#include <cmath>

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Tween.h"

using engine::Vector2;

namespace {

void FadePanels(const std::vector<engine::Ref<engine::CanvasGroup>>& panels, bool in) {
    for (const auto& p : panels)
        if (p) engine::Tweens::Fade(p.Get(), in ? 1.0f : 0.0f, 0.25f);
}

// Glides `rt` 0.1 of the rest of the way to `rest`; lands on it once closer than 1.
bool Glide(engine::RectTransform& rt, Vector2 rest) {
    const Vector2 p = rt.WorldPosition();
    // Steps of a tenth would never quite arrive, so the last stretch is a jump. From 100 away the
    // steps leave 90, 81, 72.9 and so on; they count calls, not seconds, so the frame rate sets
    // the speed.
    if (Vector2::Distance(p, rest) < 1.0f) {
        rt.SetWorldPosition(rest);
        return true;
    }
    rt.SetWorldPosition(p + (rest - p) * 0.1f);
    return false;
}

}  // namespace

Vector2 FloatingHandle::RestPlace(Vector2 targetWorld, Vector2 targetSize, Vector2 handleScale, Vector2 d, bool considerSizeDelta) {
    if (considerSizeDelta) {
        // Only an offset to the right or downwards gets half the target's size added. With size
        // (200, 100), scale 1 and d = (20, -10), the handle rests at (120, -60) from the target.
        if (d.x > 0) d.x += targetSize.x * 0.5f;
        if (d.y < 0) d.y -= targetSize.y * 0.5f;
    }
    return targetWorld + Vector2::Scale(handleScale, d);
}

Vector2 FloatingHandle::Rest() const {
    // Without a target the handle counts as resting where it is, so Glide finishes at once.
    if (!target) return Transform().WorldPosition();
    return RestPlace(target->Transform().WorldPosition(), target->Transform().SizeDelta(), Transform().WorldScale(), defaultAddPosition,
                     considerSizeDelta);
}

void FloatingHandle::OnEnable() {
    Transform().SetWorldPosition(Rest());
    _positionCorrected = true;
}

void FloatingHandle::Update() {
    if (_inDrag || _positionCorrected) return;
    _positionCorrected = Glide(Transform(), Rest());
}

void FloatingHandle::OnBeginDrag(engine::PointerEventData&) {
    FadePanels(showOnMoveObjects, true);
    if (target) _addPos = target->Transform().WorldPosition() - Transform().WorldPosition();
    _inDrag = true;
    _positionCorrected = false;
}

void FloatingHandle::OnDrag(engine::PointerEventData& e) {
    Transform().SetWorldPosition(e.WorldPosition());
    if (target) {
        auto& t = target->Transform();
        t.SetWorldPosition(Transform().WorldPosition() + _addPos);
        if (align > 0.0f) {
            Vector2 a = t.AnchoredPosition();
            // Only the target snaps; the handle stays under the pointer and _addPos keeps the
            // unsnapped offset, so a later event frees the target once it is past align.
            const bool snapX = std::abs(a.x) < align;
            if (snapX) a.x = 0.0f;
            if (alignXImage) engine::Tweens::GraphicColor(alignXImage.Get(), snapX ? alignColor : defaultColor, 0.1f);
            const bool snapY = std::abs(a.y) < align;
            if (snapY) a.y = 0.0f;
            if (alignYImage) engine::Tweens::GraphicColor(alignYImage.Get(), snapY ? alignColor : defaultColor, 0.1f);
            t.SetAnchoredPosition(a);
        }
    }
    onDragEvent.Invoke();
}

void FloatingHandle::OnEndDrag(engine::PointerEventData&) {
    FadePanels(showOnMoveObjects, false);
    onDragEnd.Invoke();
    // Cleared after the listeners, so InDrag() is still true while onDragEnd runs.
    _inDrag = false;
}

Vector2 FloatingHandleSize::Rest() const {
    if (!target) return Transform().WorldPosition();
    return FloatingHandle::RestPlace(target->Transform().WorldPosition(), target->Transform().SizeDelta(), Transform().WorldScale(),
                                     defaultAddPosition, considerSizeDelta);
}

void FloatingHandleSize::OnEnable() {
    Transform().SetWorldPosition(Rest());
    _positionCorrected = true;
}

void FloatingHandleSize::Update() {
    if (_inDrag || _positionCorrected) return;
    _positionCorrected = Glide(Transform(), Rest());
}

void FloatingHandleSize::OnBeginDrag(engine::PointerEventData&) {
    FadePanels(showOnMoveObjects, true);
    _startPos = Transform().WorldPosition();
    if (target) _sizeDelta = target->Transform().SizeDelta();
    _inDrag = true;
    _positionCorrected = false;
}

void FloatingHandleSize::OnDrag(engine::PointerEventData& e) {
    Transform().SetWorldPosition(e.WorldPosition());
    if (target) {
        // Measured from the start of the drag, so repeated events don't add up: a target 200 wide
        // with the handle moved 30 to the right becomes 230, however many events led there.
        const Vector2 h = Transform().WorldPosition();
        // Dragging right widens, dragging down heightens.
        target->Transform().SetSizeDelta({x ? _sizeDelta.x + (h.x - _startPos.x) : _sizeDelta.x,
                                          y ? _sizeDelta.y + (_startPos.y - h.y) : _sizeDelta.y});
    }
    onDragEvent.Invoke();
}

void FloatingHandleSize::OnEndDrag(engine::PointerEventData&) {
    FadePanels(showOnMoveObjects, false);
    onDragEnd.Invoke();
    _inDrag = false;
}
