/*
 * Lets the player drag the taskbar up and down, then settles it fully shown or hidden on release.
 * The pointer handlers convert the position to the parent's space and pass it to BeginDragAt,
 * DragTo and EndDrag, which work on plain heights. EndDrag records the result in _opened and then
 * moves the side panels, whose bottom edge depends on it.
 */
#include "shell/TaskbarDrag.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Tween.h"
#include "shell/SafeAreaController.h"

namespace shell {

namespace {
constexpr engine::Ease Smooth = engine::Ease::InOutQuad;

// Subtracting the parent's y makes pointer movement comparable with the anchored position; the
// constant offset left over is absorbed by _addY.
float ParentY(const engine::RectTransform& rect, engine::Vector2 world) {
    auto* parent = rect.Owner()->Parent();
    if (!parent) return world.y;
    return world.y - parent->Transform().WorldRect().y;
}
}  // namespace

void TaskbarDrag::Awake() { _opened = true; }

void TaskbarDrag::OnBeginDrag(engine::PointerEventData& data) { BeginDragAt(ParentY(Transform(), data.WorldPosition())); }
void TaskbarDrag::OnDrag(engine::PointerEventData& data) { DragTo(ParentY(Transform(), data.WorldPosition())); }
void TaskbarDrag::OnEndDrag(engine::PointerEventData&) { EndDrag(); }

void TaskbarDrag::BeginDragAt(float pointerY) {
    // A settling tween still running would pull the bar away from the finger.
    engine::Tweens::Kill(&Transform());
    // Keeps the grip point: a bar at 60 grabbed at 40 stores 20, so a pointer at 35 puts it at 55,
    // before clamping.
    _addY = Transform().AnchoredPosition().y - pointerY;
}

void TaskbarDrag::DragTo(float pointerY) {
    auto& rect = Transform();
    rect.SetAnchoredPosition({rect.AnchoredPosition().x, std::clamp(pointerY + _addY, HiddenY, ShownY)});
}

void TaskbarDrag::EndDrag() {
    auto& rect = Transform();
    // The release height alone decides, whatever the direction or speed of the drag.
    if (rect.AnchoredPosition().y < 30.0f) {
        _opened = false;
        engine::Tweens::AnchorPosY(&rect, HiddenY, 0.25f).SetEase(Smooth);
        if (auto* h = handle.Get()) h->SetActive(true);
        if (auto* a = arrow.Get()) engine::Tweens::GraphicColor(a, {1, 1, 1, 50.0f / 255.0f}, 0.25f);
    } else {
        _opened = true;
        engine::Tweens::AnchorPosY(&rect, ShownY, 0.25f).SetEase(engine::Ease::OutElastic);
        if (auto* a = arrow.Get()) {
            // The handle stays active until the arrow has faded out, and may be destroyed by then,
            // so the callback holds a checked reference.
            engine::Ref<engine::GameObject> h = handle.Get();
            engine::Tweens::GraphicColor(a, {1, 1, 1, 0}, 0.25f).OnComplete([h] {
                if (auto* o = h.Get()) o->SetActive(false);
            });
        } else if (auto* h = handle.Get()) {
            h->SetActive(false);
        }
    }
    UpdateSidePanelsSizes();
}

// Raises the panels to 160 when the shown taskbar leaves less than 700 units of width, otherwise
// 25. A 1600 by 900 area with a bar of 1000 leaves 600, giving 160; at 2000 by 900 the reference
// grows to 2000, leaving 1000 and giving 25. Taking the longer side first makes the result the
// same in either orientation.
float TaskbarDrag::SidePanelsBottom(float safeWidth, float safeHeight, bool taskbarShown, float taskbarWidth) {
    const float longer = std::max(safeWidth, safeHeight);
    const float shorter = std::min(safeWidth, safeHeight);
    const float ratio = shorter > 0.0f ? longer / shorter : 16.0f / 9.0f;
    const float reference = ratio > 16.0f / 9.0f ? ratio * 900.0f : 1600.0f;
    return taskbarShown && reference - taskbarWidth < 700.0f ? 160.0f : 25.0f;
}

// Must run after _opened is updated, as it reads the new state.
void TaskbarDrag::UpdateSidePanelsSizes() {
    const engine::Rect area = SafeAreaController::Mode != 0 ? SafeAreaController::SafeArea : SafeAreaController::CurrentSafeArea();
    const float bottom = SidePanelsBottom(area.width, area.height, _opened, Transform().Size().x);
    for (auto* panel : {leftPanel.Get(), rightPanel.Get()}) {
        if (!panel) continue;
        auto& rect = panel->Transform();
        // Only the bottom offset is animated; x is read afresh at each step, so a change made to
        // it meanwhile is kept.
        engine::Tweens::Float([&rect] { return rect.OffsetMin().y; },
                              [&rect](float y) { rect.SetOffsetMin({rect.OffsetMin().x, y}); }, bottom, 0.25f, panel, &rect,
                              "offsetMinY")
            .SetEase(Smooth);
    }
}

}  // namespace shell
