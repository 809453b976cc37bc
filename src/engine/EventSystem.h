#pragma once
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

class Graphic;

// What a pointer event carries. Positions are window pixels (y down); WorldPosition converts.
struct PointerEventData {
    int button = 0;                 // 0 left, 1 right, 2 middle
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    Vector2 scrollDelta;            // wheel steps, y up
    int clickCount = 0;
    double clickTime = 0;
    bool dragging = false;
    bool eligibleForClick = false;
    bool used = false;              // a handler may mark it used
    Ref<GameObject> pointerEnter;   // the object under the pointer (the hit)
    Ref<GameObject> pointerPress;   // the object that took the press
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> pointerDrag;    // the object that takes the drag

    Vector2 WorldPosition() const;
    Vector2 WorldDelta() const;
    void Use() { used = true; }
};

// Direction of a navigation move from the axes.
enum class MoveDirection { Left, Up, Right, Down, None };
struct AxisEventData {
    MoveDirection moveDir = MoveDirection::None;
    Vector2 moveVector;
    bool used = false;
};

// Components take events by implementing these. An event goes to the hit object's handler, or, when
// it has none, to the nearest parent that has one (enter and exit go to every object whose hover
// changed).
class IEventHandler {
public:
    virtual ~IEventHandler() = default;
};
class IPointerEnterHandler : public virtual IEventHandler { public: virtual void OnPointerEnter(PointerEventData& e) = 0; };
class IPointerExitHandler : public virtual IEventHandler { public: virtual void OnPointerExit(PointerEventData& e) = 0; };
class IPointerDownHandler : public virtual IEventHandler { public: virtual void OnPointerDown(PointerEventData& e) = 0; };
class IPointerUpHandler : public virtual IEventHandler { public: virtual void OnPointerUp(PointerEventData& e) = 0; };
class IPointerClickHandler : public virtual IEventHandler { public: virtual void OnPointerClick(PointerEventData& e) = 0; };
class IInitializePotentialDragHandler : public virtual IEventHandler { public: virtual void OnInitializePotentialDrag(PointerEventData& e) = 0; };
class IBeginDragHandler : public virtual IEventHandler { public: virtual void OnBeginDrag(PointerEventData& e) = 0; };
class IDragHandler : public virtual IEventHandler { public: virtual void OnDrag(PointerEventData& e) = 0; };
class IEndDragHandler : public virtual IEventHandler { public: virtual void OnEndDrag(PointerEventData& e) = 0; };
class IDropHandler : public virtual IEventHandler { public: virtual void OnDrop(PointerEventData& e) = 0; };
class IScrollHandler : public virtual IEventHandler { public: virtual void OnScroll(PointerEventData& e) = 0; };
class ISelectHandler : public virtual IEventHandler { public: virtual void OnSelect() = 0; };
class IDeselectHandler : public virtual IEventHandler { public: virtual void OnDeselect() = 0; };
class IUpdateSelectedHandler : public virtual IEventHandler { public: virtual void OnUpdateSelected() = 0; };
class IMoveHandler : public virtual IEventHandler { public: virtual void OnMove(AxisEventData& e) = 0; };
class ISubmitHandler : public virtual IEventHandler { public: virtual void OnSubmit() = 0; };
class ICancelHandler : public virtual IEventHandler { public: virtual void OnCancel() = 0; };

// A raycast result: a graphic under the pointer, topmost first.
struct RaycastHit {
    Graphic* graphic = nullptr;
    GameObject* object = nullptr;
    bool interactable = true;  // false inside a group that is not interactable
};

// Turns the pointer and the navigation axes into events, once a frame (after input, before the
// world's step). Hit-testing follows draw order: the topmost graphic that is a raycast target, is
// not clipped away by a RectMask2D and is not under a group that lets input through, takes the hit.
// A hit inside a group that is not interactable stops the ray but delivers nothing.
class EventSystem {
public:
    static EventSystem& Instance();

    void Process();  // called by the Application every frame
    void Reset();    // forgets hover, presses, drags and the selection

    std::vector<RaycastHit> RaycastAll(Vector2 screenPoint) const;
    // The object under the pointer that takes input, or null.
    GameObject* Hovered() const { return pointer_.pointerEnter.Get(); }
    bool IsPointerOverGameObject() const { return Hovered() != nullptr; }
    const PointerEventData& Pointer() const { return pointer_; }

    GameObject* CurrentSelectedGameObject() const { return selected_.Get(); }
    void SetSelectedGameObject(GameObject* object);
    bool SendNavigationEvents() const { return sendNavigation_; }
    void SetSendNavigationEvents(bool on) { sendNavigation_ = on; }
    int DragThreshold() const { return dragThreshold_; }
    void SetDragThreshold(int pixels) { dragThreshold_ = pixels < 0 ? 0 : pixels; }

    // The nearest object from `object` up that has an enabled component of type T, or null.
    template <class T>
    static GameObject* HandlerInParents(GameObject* object);
    // Calls `fn(handler)` on every enabled T of `object`; true when there was one.
    template <class T, class F>
    static bool Execute(GameObject* object, F&& fn);

private:
    EventSystem() = default;
    void ProcessPointer();
    void ProcessNavigation();
    void UpdateHover(GameObject* hit);

    PointerEventData pointer_;
    Ref<GameObject> selected_;
    bool sendNavigation_ = true;
    int dragThreshold_ = 10;
    MoveDirection lastMove_ = MoveDirection::None;
    double nextMoveTime_ = 0;
    int consecutiveMoves_ = 0;
    bool pointerMovedOnce_ = false;
};

}  // namespace engine


// Handler lookup, used by the event system and by controls that forward events.
namespace engine {

template <class T>
GameObject* EventSystem::HandlerInParents(GameObject* object) {
    for (GameObject* o = object; o; o = o->Parent()) {
        if (!o->ActiveInHierarchy() || o->IsDestroying()) continue;
        for (const auto& c : o->Components())
            if (c->IsActiveAndEnabled() && dynamic_cast<T*>(c.get())) return o;
    }
    return nullptr;
}

template <class T, class F>
bool EventSystem::Execute(GameObject* object, F&& fn) {
    if (!object || !object->ActiveInHierarchy() || object->IsDestroying()) return false;
    // Handlers may add or remove components: collect first, then call those still alive.
    std::vector<Ref<Component>> targets;
    for (const auto& c : object->Components())
        if (c->IsActiveAndEnabled() && dynamic_cast<T*>(c.get())) targets.emplace_back(c.get());
    for (auto& ref : targets)
        if (Component* c = ref.Get(); c && c->IsActiveAndEnabled()) fn(*dynamic_cast<T*>(c));
    return !targets.empty();
}

}  // namespace engine
