#pragma once
// The lock screen's swipe: its content follows the pointer up; past a quarter of the screen it opens the
// home screen, else it springs back. Focused by the keys or the pad, Submit makes the whole swipe.
#include "engine/EventSystem.h"
#include "engine/Object.h"
#include "engine/Selectable.h"

namespace engine {
class GameObject;
}

class MobileOSPreview;

class MobileOSUnlockLine : public engine::Selectable,
                           public engine::IBeginDragHandler,
                           public engine::IDragHandler,
                           public engine::IEndDragHandler,
                           public engine::ISubmitHandler {
public:
    explicit MobileOSUnlockLine(bool isTablet = false) : tablet(isTablet) {}

    const bool tablet;
    engine::Ref<engine::GameObject> target;

    void Awake() override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
    void OnSubmit() override;

protected:
    void OnStateChanged(State state) override;

private:
    void Unlock();
    float Pointer(const engine::PointerEventData& e) const;

    engine::Ref<MobileOSPreview> _preview;
    float _start = 0.0f, _offset = 0.0f;
};
