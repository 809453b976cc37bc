#pragma once
// Drags the taskbar down out of the way and back up; the desktop's side lists make room for it on
// screens too narrow to hold both.
#include "engine/Component.h"
#include "engine/EventSystem.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace shell {

class TaskbarDrag : public engine::Component, public engine::IBeginDragHandler, public engine::IDragHandler,
                    public engine::IEndDragHandler {
public:
    static constexpr float HiddenY = -75.0f;
    static constexpr float ShownY = 85.0f;

    engine::Ref<engine::Image> arrow;
    engine::Ref<engine::GameObject> handle;
    engine::Ref<engine::GameObject> leftPanel, rightPanel;

    void Awake() override;
    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;

    // The drag in layout units (tests and the handlers): begin at pointer y, move to y, end.
    void BeginDragAt(float pointerY);
    void DragTo(float pointerY);
    void EndDrag();

    void UpdateSidePanelsSizes();
    // The side lists' bottom offset for a safe area of w x h and a taskbar of the given width.
    static float SidePanelsBottom(float safeWidth, float safeHeight, bool taskbarShown, float taskbarWidth);
    bool Opened() const { return _opened; }

private:
    float _addY = 0.0f;
    bool _opened = true;
};

}  // namespace shell
