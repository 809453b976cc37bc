/*
 * Turns a frame of mouse and axis input into handler calls on game objects. The pointer pass runs
 * before navigation, so a selection changed by a click is already current when submit, cancel and
 * moves are sent. Within the pointer pass the order is raycast, press, release, hover, drag,
 * scroll, and one PointerEventData lives on between frames to carry the press and drag from one to
 * the next. Handlers receive that same object by reference, and targets are read again from their
 * Ref after callbacks, because a handler may destroy them or change the selection.
 */
#include "engine/EventSystem.h"

#include <algorithm>

#include "engine/CanvasRenderer.h"
#include "engine/Graphic.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"

namespace engine {

namespace {
constexpr double kDoubleClick = 0.3;     // seconds between clicks that count as one double click
constexpr double kRepeatDelay = 0.5;     // a held direction moves again after this,
constexpr double kRepeatRate = 0.1;      // then this often
// Input counts as neutral only while both axes are below this, so a stick held at (0.5, 0.5) moves
// nothing.
constexpr float kMoveDeadZone = 0.6f;
// True while OnDeselect or OnSelect is running; a handler that changes the selection from there
// would otherwise recurse.
bool selecting = false;

// Left and top edges are inside, right and bottom edges outside: x = 10 with w = 5 covers 10 up to
// but not including 15, so touching rectangles never both contain a point.
bool Contains(const PixelRect& r, Vector2 p) { return p.x >= r.x && p.y >= r.y && p.x < r.x + r.w && p.y < r.y + r.h; }
}  // namespace

Vector2 PointerEventData::WorldPosition() const { return LayoutSpace::ScreenToWorld(position); }
Vector2 PointerEventData::WorldDelta() const {
    // Converts both end points and subtracts, so an origin offset in the conversion cancels out.
    return LayoutSpace::ScreenToWorld(position) - LayoutSpace::ScreenToWorld(position - delta);
}

EventSystem& EventSystem::Instance() {
    static EventSystem instance;
    return instance;
}

// Clears state silently: no exit, deselect or end-drag event is sent. The navigation switch and
// drag threshold are settings and survive.
void EventSystem::Reset() {
    pointer_ = PointerEventData{};
    selected_ = nullptr;
    lastMove_ = MoveDirection::None;
    nextMoveTime_ = 0;
    consecutiveMoves_ = 0;
    pointerMovedOnce_ = false;
}

std::vector<RaycastHit> EventSystem::RaycastAll(Vector2 p) const {
    std::vector<RaycastHit> hits;
    const auto items = CanvasRenderer::Instance().Collect();
    // Items come in draw order, so walking backwards puts the topmost hit first.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        Graphic* g = it->graphic;
        if (!g->RaycastTarget() || !it->state.blocksRaycasts) continue;
        if (it->state.clip && !Contains(*it->state.clip, p)) continue;
        if (!g->Raycast(p)) continue;
        // Hits that are not interactable are kept in the list, since the caller needs them to
        // block what lies below.
        hits.push_back({g, g->Owner(), it->state.interactable});
    }
    return hits;
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    if (selecting) {
        Log::Warning("Selection changed while a selection change was being delivered; ignored");
        return;
    }
    if (object == selected_.Get()) return;
    selecting = true;
    GameObject* old = selected_.Get();
    if (old) Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    // Assigned between the two calls: OnDeselect still sees the old object as current, OnSelect
    // already sees the new one.
    selected_ = object;
    if (object) Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
    selecting = false;
}

void EventSystem::Process() {
    ProcessPointer();
    ProcessNavigation();
}

void EventSystem::UpdateHover(GameObject* over) {
    GameObject* old = pointer_.pointerEnter.Get();
    if (old == over && pointer_.pointerEnter.Alive() == (over != nullptr)) return;
    GameObject* common = nullptr;
    // Parents shared by the old and new object hear nothing. Going from A/B to A/C, the walk up
    // from B stops at A, so B gets the exit and C the enter.
    if (old && over)
        for (GameObject* t = old; t; t = t->Parent())
            if (over->IsChildOf(t)) {
                common = t;
                break;
            }
    for (GameObject* t = old; t && t != common; t = t->Parent())
        Execute<IPointerExitHandler>(t, [&](IPointerExitHandler& h) { h.OnPointerExit(pointer_); });
    pointer_.pointerEnter = over;
    for (GameObject* t = over; t && t != common; t = t->Parent())
        Execute<IPointerEnterHandler>(t, [&](IPointerEnterHandler& h) { h.OnPointerEnter(pointer_); });
}

void EventSystem::ProcessPointer() {
    if (!Input::MousePresent()) return;
    PointerEventData& e = pointer_;
    const Vector2 pos = Input::MousePosition();
    // The first sample has no predecessor; without this check it would report a jump from the
    // origin.
    e.delta = pointerMovedOnce_ ? pos - e.position : Vector2{};
    e.position = pos;
    e.scrollDelta = Input::MouseScrollDelta();
    pointerMovedOnce_ = true;

    const auto hits = RaycastAll(pos);
    // A hit inside a group that is not interactable blocks what lies below and takes nothing itself.
    GameObject* over = !hits.empty() && hits[0].interactable ? hits[0].object : nullptr;

    if (Input::GetMouseButtonDown(0)) {
        e.button = 0;
        e.eligibleForClick = true;
        e.delta = {};
        e.dragging = false;
        e.used = false;
        e.pressPosition = pos;
        // Pressing anything that cannot be selected clears the selection.
        if (HandlerInParents<ISelectHandler>(over) != selected_.Get()) SetSelectedGameObject(nullptr);
        // An object that takes only clicks has no down handler, so it is looked up as a fallback
        // and can still be matched on release.
        GameObject* pressed = HandlerInParents<IPointerDownHandler>(over);
        if (pressed) Execute<IPointerDownHandler>(pressed, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
        else pressed = HandlerInParents<IPointerClickHandler>(over);
        const double now = Time::UnscaledNow();
        if (pressed && pressed == e.pointerPress.Address() && now - e.clickTime < kDoubleClick) ++e.clickCount;
        else e.clickCount = 1;
        e.clickTime = now;
        e.pointerPress = pressed;
        e.rawPointerPress = over;
        // The drag target is fixed at the press and keeps the drag even when the pointer leaves
        // it.
        e.pointerDrag = HandlerInParents<IDragHandler>(over);
        if (GameObject* d = e.pointerDrag.Get())
            Execute<IInitializePotentialDragHandler>(d, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(e); });
    }

    const bool released = Input::GetMouseButtonUp(0);
    if (released) {
        // The release goes to the object that took the press, wherever the pointer is now.
        if (GameObject* p = e.pointerPress.Get()) Execute<IPointerUpHandler>(p, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
        GameObject* clickHandler = HandlerInParents<IPointerClickHandler>(over);
        GameObject* pressed = e.pointerPress.Get();
        // A click needs press and release to resolve to the same object; releasing outside a
        // pressed button gives it the up event but no click.
        if (pressed && pressed == clickHandler && e.eligibleForClick) {
            Execute<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
        } else if (e.dragging && over) {
            if (GameObject* drop = HandlerInParents<IDropHandler>(over)) Execute<IDropHandler>(drop, [&](IDropHandler& h) { h.OnDrop(e); });
        }
        e.eligibleForClick = false;
        e.pointerPress = nullptr;
        e.rawPointerPress = nullptr;
        // End of drag follows the drop, so the drop handler still sees dragging as true and
        // pointerDrag set.
        if (e.dragging)
            if (GameObject* d = e.pointerDrag.Get()) Execute<IEndDragHandler>(d, [&](IEndDragHandler& h) { h.OnEndDrag(e); });
        e.dragging = false;
        e.pointerDrag = nullptr;
    }

    UpdateHover(over);

    GameObject* drag = e.pointerDrag.Get();
    if (drag && Input::GetMouseButton(0) && !released) {
        // Measured from the press position, not per frame: with the default of 10, a press at
        // (100, 100) starts dragging at (106, 108), exactly 10 pixels away.
        if (!e.dragging && Vector2::Distance(pos, e.pressPosition) >= static_cast<float>(dragThreshold_)) {
            Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
            e.dragging = true;
        }
        if (e.dragging && (e.delta.x != 0 || e.delta.y != 0)) {
            // A drag that began is no longer a click: the pressed object hears its release now.
            if (GameObject* p = e.pointerPress.Get(); p && p != drag) {
                Execute<IPointerUpHandler>(p, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
                e.eligibleForClick = false;
                e.pointerPress = nullptr;
                e.rawPointerPress = nullptr;
            }
            if (GameObject* d = e.pointerDrag.Get()) Execute<IDragHandler>(d, [&](IDragHandler& h) { h.OnDrag(e); });
        }
    }

    if (e.scrollDelta.x != 0 || e.scrollDelta.y != 0)
        if (GameObject* s = HandlerInParents<IScrollHandler>(over)) Execute<IScrollHandler>(s, [&](IScrollHandler& h) { h.OnScroll(e); });
}

void EventSystem::ProcessNavigation() {
    GameObject* sel = selected_.Get();
    if (sel && !sel->ActiveInHierarchy()) sel = nullptr;
    // Sent even when navigation events are switched off, as the switch is tested only afterwards.
    if (sel) Execute<IUpdateSelectedHandler>(sel, [](IUpdateSelectedHandler& h) { h.OnUpdateSelected(); });
    if (!sendNavigation_) return;
    sel = selected_.Get();
    if (sel && Input::GetButtonDown("Submit")) Execute<ISubmitHandler>(sel, [](ISubmitHandler& h) { h.OnSubmit(); });
    sel = selected_.Get();
    if (sel && Input::GetButtonDown("Cancel")) Execute<ICancelHandler>(sel, [](ICancelHandler& h) { h.OnCancel(); });

    const Vector2 v{Input::GetAxisRaw("Horizontal"), Input::GetAxisRaw("Vertical")};
    if (std::abs(v.x) < kMoveDeadZone && std::abs(v.y) < kMoveDeadZone) {
        lastMove_ = MoveDirection::None;
        consecutiveMoves_ = 0;
        return;
    }
    // The stronger axis wins and a tie goes to the vertical one: (0.7, 0.7) is Up.
    MoveDirection dir = std::abs(v.x) > std::abs(v.y) ? (v.x > 0 ? MoveDirection::Right : MoveDirection::Left)
                                                       : (v.y > 0 ? MoveDirection::Up : MoveDirection::Down);
    const double now = Time::UnscaledNow();
    // Each fresh press is a step, at once: quick taps in successive frames, or several in one slow
    // frame, are as many steps, not a hold.
    const bool horizontal = dir == MoveDirection::Left || dir == MoveDirection::Right;
    const int presses = Input::GetAxisPresses(horizontal ? "Horizontal" : "Vertical",
                                              dir == MoveDirection::Right || dir == MoveDirection::Up ? 1 : -1);
    if (dir == lastMove_ && now < nextMoveTime_ && presses == 0) return;
    consecutiveMoves_ = dir == lastMove_ && presses == 0 ? consecutiveMoves_ + 1 : 0;
    // Right held from time 0 moves at 0, 0.5, 0.6, 0.7 and so on. The wait counts from the current
    // frame, so a late frame does not cause catch-up moves.
    nextMoveTime_ = now + (consecutiveMoves_ == 0 ? kRepeatDelay : kRepeatRate);
    lastMove_ = dir;
    for (int step = 0; step < std::max(1, presses); ++step) {
        // Read on every step because OnMove may change the selection; three presses in one frame
        // can then walk across three objects.
        sel = selected_.Get();
        if (!sel) return;
        AxisEventData a{dir, v, false};
        Execute<IMoveHandler>(sel, [&](IMoveHandler& h) { h.OnMove(a); });
    }
}

}  // namespace engine
