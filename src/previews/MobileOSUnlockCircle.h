#pragma once
// The lock screen's unlock circle: dragged up to its ring it opens the home screen, else it slides back.
// Focused by the keys or the pad, Submit brings it to its ring.
#include "engine/EventSystem.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Selectable.h"

namespace engine {
class CanvasGroup;
class GameObject;
}  // namespace engine

class MobileOSPreview;

class MobileOSUnlockCircle : public engine::Selectable,
                             public engine::IBeginDragHandler,
                             public engine::IDragHandler,
                             public engine::IEndDragHandler,
                             public engine::ISubmitHandler {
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
    void OnSubmit() override;
    engine::Vector2 StartPosition() const { return _start; }

protected:
    void OnStateChanged(State state) override;

private:
    void Unlock();
    engine::Vector2 Pointer(const engine::PointerEventData& e) const;

    engine::Ref<MobileOSPreview> _preview;
    engine::Vector2 _start, _offset;
};
