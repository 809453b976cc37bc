#pragma once
// Design-editor handles. A floating handle sits beside the element it moves (title, logo, box text,
// cameras, back-cover screen, system names); dragging it drags the element, snapping it to the centre
// lines, and after the drag it glides back to its rest place beside the element, 0.1 of the way a frame.
// FloatingHandleSize is the same kind of handle but resizes its element.
#include <vector>

#include "engine/Component.h"
#include "engine/EventSystem.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Selectable.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Graphic;
class RectTransform;
}  // namespace engine

class FloatingHandle : public engine::Component,
                       public engine::IBeginDragHandler,
                       public engine::IDragHandler,
                       public engine::IEndDragHandler {
public:
    std::vector<engine::Ref<engine::CanvasGroup>> showOnMoveObjects;
    engine::Ref<engine::GameObject> target;
    engine::Vector2 defaultAddPosition;
    bool considerSizeDelta = false;
    float align = 0.0f;
    engine::Ref<engine::Graphic> alignXImage, alignYImage;
    engine::Color alignColor{0.0f, 0.784f, 1.0f, 0.784f};
    engine::Color defaultColor{1.0f, 1.0f, 1.0f, 0.196f};
    engine::Listeners<> onDragEvent;
    // Raised when a drag ends: the wizard re-evaluates the product in design.
    engine::Listeners<> onDragEnd;

    // Where the handle rests, in layout space.
    static engine::Vector2 RestPlace(engine::Vector2 targetWorld, engine::Vector2 targetSize, engine::Vector2 handleScale,
                                     engine::Vector2 defaultAddPosition, bool considerSizeDelta);
    void ResetPosition() { _positionCorrected = false; }
    bool Resting() const { return _positionCorrected; }
    bool InDrag() const { return _inDrag; }

    void OnEnable() override;
    void Update() override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

private:
    engine::Vector2 Rest() const;
    engine::Vector2 _addPos;
    bool _inDrag = false;
    bool _positionCorrected = true;
};

class FloatingHandleSize : public engine::Component,
                           public engine::IBeginDragHandler,
                           public engine::IDragHandler,
                           public engine::IEndDragHandler {
public:
    std::vector<engine::Ref<engine::CanvasGroup>> showOnMoveObjects;
    engine::Ref<engine::GameObject> target;
    engine::Vector2 defaultAddPosition;
    bool considerSizeDelta = false;
    bool x = true, y = true;
    engine::Listeners<> onDragEvent;
    engine::Listeners<> onDragEnd;

    void ResetPosition() { _positionCorrected = false; }
    bool Resting() const { return _positionCorrected; }

    void OnEnable() override;
    void Update() override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

private:
    engine::Vector2 Rest() const;
    engine::Vector2 _startPos, _sizeDelta;
    bool _inDrag = false;
    bool _positionCorrected = true;
};
