#pragma once
// The lock screen's unlock circle: dragged up to its ring it opens the home screen, else it slides back.
#include "engine/Component.h"
#include "engine/EventSystem.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class CanvasGroup;
class GameObject;
}  // namespace engine

class MobileOSPreview;

class MobileOSUnlockCircle : public engine::Component,
                             public engine::IBeginDragHandler,
                             public engine::IDragHandler,
                             public engine::IEndDragHandler {
public:
    explicit MobileOSUnlockCircle(bool isTablet = false) : tablet(isTablet) {}

    const bool tablet;
    engine::Ref<engine::GameObject> target;
    engine::Ref<engine::CanvasGroup> onMoveCg;
    float minDist = 25.0f;

    void Awake() override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
    engine::Vector2 StartPosition() const { return _start; }

private:
    engine::Vector2 Pointer(const engine::PointerEventData& e) const;

    engine::Ref<MobileOSPreview> _preview;
    engine::Vector2 _start, _offset;
};
