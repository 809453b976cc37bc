#include "previews/OSAppDrag.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"

void OSAppDrag::OnBeginDrag(engine::PointerEventData& e) {
    if (!Enabled() || !appWindow) return;
    // From where the press was: the pointer travels past the drag threshold before the drag begins.
    _posCorrection = engine::LayoutSpace::ScreenToWorld(e.pressPosition) - appWindow->Transform().WorldPosition();
}

void OSAppDrag::OnDrag(engine::PointerEventData& e) {
    if (!Enabled() || !appWindow) return;
    appWindow->Transform().SetWorldPosition(e.WorldPosition() - _posCorrection);
}
