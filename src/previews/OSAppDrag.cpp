#include "previews/OSAppDrag.h"

#include "engine/GameObject.h"

void OSAppDrag::OnBeginDrag(engine::PointerEventData& e) {
    if (!Enabled() || !appWindow) return;
    _posCorrection = e.WorldPosition() - appWindow->Transform().WorldPosition();
}

void OSAppDrag::OnDrag(engine::PointerEventData& e) {
    if (!Enabled() || !appWindow) return;
    appWindow->Transform().SetWorldPosition(e.WorldPosition() - _posCorrection);
}
