/*
 * Turns interactability, pointer, press and selection into one state per control, tints the target
 * graphic to match, and finds the neighbour that a move leads to. Event handlers change a flag and
 * then call RefreshState, which compares the resulting state with the one last shown and recolours
 * on a difference. Update repeats that check and also picks up what no handler reports: canvas
 * group changes, a selection made elsewhere, and a colour the game wrote to the graphic. Enabled
 * controls sit in one shared registry, which the geometric search for a neighbour walks.
 */
#include "engine/Selectable.h"

#include <algorithm>
#include <limits>

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Navigation.h"
#include "engine/RectTransform.h"
#include "engine/Tween.h"

namespace engine {

namespace {
// Holds plain pointers that own nothing, so OnDisable and the destructor must take a control out
// before it goes away. The function-local static is built on first use, whatever the order of
// static initialisation.
std::vector<Selectable*>& Registry() {
    static std::vector<Selectable*> all;
    return all;
}

Color Clamp01(Color c) {
    return {std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f), std::clamp(c.b, 0.0f, 1.0f), std::clamp(c.a, 0.0f, 1.0f)};
}

Vector2 DirectionVector(MoveDirection direction) {
    switch (direction) {
        case MoveDirection::Left: return {-1, 0};
        case MoveDirection::Right: return {1, 0};
        case MoveDirection::Up: return {0, 1};
        case MoveDirection::Down: return {0, -1};
        default: return {0, 0};
    }
}
}  // namespace

const std::vector<Selectable*>& Selectable::All() { return Registry(); }

// The flag changes before the selection is dropped, so a refresh made on the way already sees the
// control as disabled.
void Selectable::SetInteractable(bool interactable) {
    if (interactable_ == interactable) return;
    interactable_ = interactable;
    if (!interactable_ && IsSelected()) EventSystem::Instance().SetSelectedGameObject(nullptr);
    RefreshState();
}

// The group's answer is a cached value, read in OnEnable and once per Update, so a change in a
// canvas group takes effect here at the next Update.
bool Selectable::IsInteractable() const {
    return interactable_ && IsActiveAndEnabled() && groupInteractable_;
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    targetGraphic_ = graphic;
    if (graphic) baseColor_ = graphic->GetColor();
    // Clearing shownOnce_ gets RefreshState past its early return, as the new graphic needs
    // painting even when the state is the same. Before Awake nothing is painted; OnEnable does it
    // later.
    shownOnce_ = false;
    if (Awoken()) RefreshState(true);
}

void Selectable::SetTargetBaseColor(Color color) {
    baseColor_ = color;
    shownOnce_ = false;
    RefreshState(true);
}

void Selectable::SetColors(const ColorBlock& colors) {
    colors_ = colors;
    shownOnce_ = false;
    RefreshState(true);
}

bool Selectable::IsSelected() const { return Owner() && EventSystem::Instance().CurrentSelectedGameObject() == Owner(); }

void Selectable::Select() {
    if (!IsInteractable()) return;
    EventSystem::Instance().SetSelectedGameObject(Owner());
}

// The order of the tests is the priority: a pressed control that is also selected and hovered
// shows Pressed. Leaving with the pointer does not clear pressed_, so the pressed look lasts until
// the button is released.
Selectable::State Selectable::CurrentState() const {
    if (!IsInteractable()) return State::Disabled;
    if (pressed_) return State::Pressed;
    if (IsSelected()) return State::Selected;
    if (hovered_ && Input::CursorVisible()) return State::Highlighted;  // no hover look under a hidden cursor
    return State::Normal;
}

Color Selectable::StateTint(State state) const {
    Color tint = colors_.normal;
    switch (state) {
        case State::Normal: tint = colors_.normal; break;
        case State::Highlighted: tint = colors_.highlighted; break;
        case State::Pressed: tint = colors_.pressed; break;
        case State::Selected: tint = colors_.selected; break;
        case State::Disabled: tint = colors_.disabled; break;
    }
    // The multiplier scales alpha along with the colour, and clamping comes last: a disabled alpha
    // of 0.5 with a multiplier of 2 ends up fully opaque.
    const float m = colors_.colorMultiplier;
    return Clamp01(Color(tint.r * m, tint.g * m, tint.b * m, tint.a * m));
}

void Selectable::RefreshState(bool instant) {
    const State state = CurrentState();
    if (shownOnce_ && state == shown_) return;
    const bool changed = !shownOnce_ || state != shown_;
    shown_ = state;
    shownOnce_ = true;
    if (Graphic* graphic = targetGraphic_.Get(); graphic && colorTint_) {
        const Color target = Clamp01(baseColor_ * StateTint(state));
        // The old fade must end first, or two tweens would write the same colour by turns.
        fade_.Kill();
        if (instant || colors_.fadeDuration <= 0.0f || !Started()) {
            graphic->SetColor(target);
        } else {
            // The fade can outlive the graphic, so both callbacks go through a Ref and test it
            // before use.
            Ref<Graphic> ref(graphic);
            fade_ = Tweens::Colour([ref] { return ref ? ref->GetColor() : Color(); },
                                   [ref](Color c) {
                                       if (ref) ref->SetColor(c);
                                   },
                                   target, colors_.fadeDuration, graphic, graphic, "tint")
                        .SetUnscaled();
        }
        // Records the fade's destination, not the colour on screen now. Update therefore compares
        // against it only once the fade is no longer active.
        applied_ = target;
        appliedValid_ = true;
    }
    // Also reached with an unchanged state after shownOnce_ was cleared, so an override must
    // accept being told the same state twice.
    if (changed) OnStateChanged(state);
}

// Covers a control that is still registered when destroyed; if OnDisable already removed it, the
// erase finds nothing.
Selectable::~Selectable() {
    auto& all = Registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void Selectable::Awake() {
    if (!targetGraphic_.Get() && Owner()) {
        if (Graphic* graphic = Owner()->GetComponent<Graphic>()) {
            targetGraphic_ = graphic;
            baseColor_ = graphic->GetColor();
        }
    }
}

void Selectable::OnEnable() {
    Registry().push_back(this);
    // The group is read before the refresh, because CurrentState relies on the cached answer.
    groupInteractable_ = CanvasGroup::GroupInteractable(*Owner());
    shownOnce_ = false;
    RefreshState(true);
}

void Selectable::OnDisable() {
    auto& all = Registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    // Without this a control disabled under the pointer would come back hovered or pressed. The
    // graphic is also left in its normal tint rather than halfway through a fade.
    hovered_ = false;
    pressed_ = false;
    if (IsSelected()) EventSystem::Instance().SetSelectedGameObject(nullptr);
    shownOnce_ = false;
    fade_.Kill();
    if (Graphic* graphic = targetGraphic_.Get(); graphic && colorTint_) {
        graphic->SetColor(Clamp01(baseColor_ * colors_.normal));
        applied_ = graphic->GetColor();
    }
}

void Selectable::Update() {
    // The game recoloured the graphic itself: that colour, without our tint, is the new base.
    if (Graphic* graphic = targetGraphic_.Get(); graphic && colorTint_ && appliedValid_ && !fade_.IsActive() &&
                                                 !(graphic->GetColor() == applied_)) {
        const Color now = graphic->GetColor();
        const Color tint = StateTint(shown_);
        // Divides the tint back out, channel by channel: if the game sets 0.39 while the pressed
        // tint is 0.78, the new base is 0.5. A channel whose tint is nearly zero cannot be
        // recovered and keeps its old base, and results above 1 are cut to 1.
        auto undo = [](float value, float t, float old) { return t > 0.001f ? std::clamp(value / t, 0.0f, 1.0f) : old; };
        baseColor_ = {undo(now.r, tint.r, baseColor_.r), undo(now.g, tint.g, baseColor_.g), undo(now.b, tint.b, baseColor_.b),
                      undo(now.a, tint.a, baseColor_.a)};
        // Accepts the game's colour as the applied one, so the next Update does not divide the
        // tint out again.
        applied_ = now;
    }
    const bool group = CanvasGroup::GroupInteractable(*Owner());
    if (group != groupInteractable_) {
        groupInteractable_ = group;
        if (!group && IsSelected()) EventSystem::Instance().SetSelectedGameObject(nullptr);
    }
    RefreshState();  // also catches a selection made elsewhere
}

void Selectable::OnPointerEnter(PointerEventData&) {
    hovered_ = true;
    RefreshState();
    // Listeners run last: they see the new state, and since one may destroy the control, no member
    // is touched afterwards.
    onPointerEnter.Invoke();
}

void Selectable::OnPointerExit(PointerEventData&) {
    hovered_ = false;
    RefreshState();
    onPointerExit.Invoke();
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != 0 || !IsInteractable()) return;
    // A control outside navigation can be pressed without taking the selection away from another.
    if (navigation_.mode != NavigationLinks::Mode::None) EventSystem::Instance().SetSelectedGameObject(Owner());
    pressed_ = true;
    RefreshState();
}

// Does not ask IsInteractable, so a control that was disabled during the press still lets go of
// pressed_.
void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.button != 0) return;
    pressed_ = false;
    RefreshState();
}

void Selectable::OnSelect() {
    RefreshState();
    onSelect.Invoke();
}

void Selectable::OnDeselect() {
    RefreshState();
    onDeselect.Invoke();
}

void Selectable::OnMove(AxisEventData& e) {
    if (!Navigation::Enabled()) return;
    if (Selectable* next = FindSelectable(e.moveDir)) {
        // The event is marked used only when a neighbour was found; Select then checks once more
        // that it is interactable.
        e.used = true;
        next->Select();
    }
}

Selectable* Selectable::FindSelectable(MoveDirection direction) const {
    using Mode = NavigationLinks::Mode;
    const Ref<Selectable>* link = nullptr;
    switch (direction) {
        case MoveDirection::Up: link = &navigation_.up; break;
        case MoveDirection::Down: link = &navigation_.down; break;
        case MoveDirection::Left: link = &navigation_.left; break;
        case MoveDirection::Right: link = &navigation_.right; break;
        default: return nullptr;
    }
    const bool horizontal = direction == MoveDirection::Left || direction == MoveDirection::Right;
    if (navigation_.mode == Mode::None) return nullptr;
    if (navigation_.mode == Mode::Horizontal && !horizontal) return nullptr;
    if (navigation_.mode == Mode::Vertical && horizontal) return nullptr;
    // A linked control that cannot be used now does not block the move: the search below takes
    // over, except in Explicit mode, which ends with null.
    if (Selectable* linked = link->Get()) {
        if (linked->IsInteractable()) return linked;
    }
    if (navigation_.mode == Mode::Explicit) return nullptr;

    // Geometric search: from the edge of this control's rect in the move's direction, the
    // candidate whose centre lies ahead, scored by how straight ahead and how near it is.
    const Vector2 dir = DirectionVector(direction);
    const RectTransform& own = Transform();
    const Rect rect = own.GetRect();
    // The middle of the edge facing the move: for a 100 by 40 rect and a move to the right, the
    // centre plus (50, 0).
    const Vector2 localEdge = rect.Center() + Vector2::Scale(dir, rect.Size() * 0.5f);
    const Vector2 from = own.LocalToWorld(localEdge);
    GameObject* scope = Navigation::Scope();
    Selectable* best = nullptr;
    float bestScore = -std::numeric_limits<float>::infinity();
    for (Selectable* candidate : Registry()) {
        if (candidate == this || !candidate->IsInteractable()) continue;
        if (candidate->navigation_.mode == Mode::None) continue;
        if (!Canvas::IsDrawn(*candidate->Owner())) continue;
        if (scope && !candidate->Owner()->IsChildOf(scope)) continue;
        const RectTransform& other = candidate->Transform();
        const Vector2 centre = other.LocalToWorld(other.GetRect().Center());
        const Vector2 toward = centre - from;
        const float ahead = dir.x * toward.x + dir.y * toward.y;
        if (ahead <= 0.0f) continue;
        // This is the cosine of the angle off the direction divided by the distance. A centre 100
        // straight ahead scores 100 / 10000 = 0.01, the same as one at (50, 50), which is nearer
        // but 45 degrees off. The test on `ahead` also keeps the divisor above zero, and on a tie
        // the control enabled earlier wins.
        const float score = ahead / (toward.x * toward.x + toward.y * toward.y);
        if (score > bestScore) {
            bestScore = score;
            best = candidate;
        }
    }
    return best;
}

}  // namespace engine
