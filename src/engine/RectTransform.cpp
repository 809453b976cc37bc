/*
 * Fits the layout space to the window and works out where each interface rect lies in it. Setters
 * store a value and mark the node and its subtree dirty; getters call Ensure, which recomputes a
 * dirty node after its parent. World matrices stay in layout units, and the window's scale and
 * offset come in when a point is converted to or from the screen. The fit is one state shared by
 * the whole program.
 */
#include "engine/RectTransform.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/World.h"

namespace engine {

namespace {
struct SpaceState {
    Vector2 window{1600.0f, 900.0f};  // the size the layout is fitted to (the last with two sides)
    Vector2 actual{1600.0f, 900.0f};  // the size last reported, sides of 0 included
    LayoutSpace::FitFunction fit;
    LayoutSpace::Fit current;
};
SpaceState& Space() {
    static SpaceState s;
    return s;
}
// Nodes depend on the root rect's size alone, so a window change that alters just scale or offset
// leaves their cached matrices valid and marks nothing dirty.
void Refit() {
    auto& s = Space();
    const Vector2 before = s.current.rootSize;
    s.current = s.fit ? s.fit(s.window) : LayoutSpace::DefaultFit(s.window);
    // ScreenToWorld divides by the scale. The negated test also replaces NaN, which a plain "<= 0"
    // would let through.
    if (!(s.current.scale > 0.0f)) s.current.scale = 1.0f;
    if (!(before == s.current.rootSize)) World::Instance().MarkAllLayoutDirty();
}
}  // namespace

LayoutSpace::Fit LayoutSpace::DefaultFit(Vector2 window) {
    Fit fit;
    const Vector2 ref = ReferenceSize();
    if (window.x <= 0.0f || window.y <= 0.0f) return fit;
    // The tighter side decides. A 1920 x 1200 window allows 1.2 across and 1.33 up, so the scale
    // is 1.2; the picture is 1080 pixels high and the offset is (0, 60).
    fit.scale = std::min(window.x / ref.x, window.y / ref.y);
    fit.offset = {(window.x - ref.x * fit.scale) * 0.5f, (window.y - ref.y * fit.scale) * 0.5f};
    return fit;
}

void LayoutSpace::SetWindowSize(int width, int height) {
    auto& s = Space();
    s.actual = {static_cast<float>(std::max(width, 0)), static_cast<float>(std::max(height, 0))};
    // A side of 0 (a minimised window) has nothing to fit to: the layout and the pointer keep the
    // last size, and the watchers of the window see the 0 and wait for it to come back.
    if (width <= 0 || height <= 0) return;
    // Reached with two positive sides, so s.window never holds a 0 that would spoil the fit or the
    // pointer conversion.
    s.window = s.actual;
    Refit();
}

Vector2 LayoutSpace::WindowSize() { return Space().actual; }

void LayoutSpace::SetFitFunction(FitFunction fit) {
    Space().fit = std::move(fit);
    Refit();
}

const LayoutSpace::Fit& LayoutSpace::Current() { return Space().current; }

Rect LayoutSpace::RootRect() {
    const Vector2 size = Space().current.rootSize;
    return {0.0f, 0.0f, size.x, size.y};
}

// Flips y: with the default fit in a 1600 x 900 window, world (0, 0) lands on screen (0, 900). It
// uses the fitted window size, not the reported one, so it agrees with the current scale while the
// window is minimised.
Vector2 LayoutSpace::WorldToScreen(Vector2 world) {
    const auto& s = Space();
    return {s.current.offset.x + world.x * s.current.scale, s.window.y - (s.current.offset.y + world.y * s.current.scale)};
}

Vector2 LayoutSpace::ScreenToWorld(Vector2 screen) {
    const auto& s = Space();
    return {(screen.x - s.current.offset.x) / s.current.scale, (s.window.y - screen.y - s.current.offset.y) / s.current.scale};
}

void LayoutSpace::Reset() {
    auto& s = Space();
    s.fit = {};
    s.window = s.actual = {1600.0f, 900.0f};
    Refit();
}

// --- RectTransform ---

void RectTransform::MarkDirty() {
    // A dirty node's subtree is dirty already (nothing below can recompute before it does).
    if (dirty_) {
        World::Instance().MarkLayoutDirty();
        return;
    }
    // Set before the walk down. A clean node must have clean ancestors, and this is what lets the
    // early return above skip the subtree.
    dirty_ = true;
    for (auto& child : owner_->children_) child->transform_.MarkDirty();
    World::Instance().MarkLayoutDirty();
}

// Setting an equal value returns early, so the subtree stays clean and Version keeps its number
// for cached meshes.
#define PF_SETTER(Name, member, type)      \
    void RectTransform::Name(type v) {     \
        if (member == v) return;           \
        member = v;                        \
        MarkDirty();                       \
    }
PF_SETTER(SetAnchorMin, anchorMin_, Vector2)
PF_SETTER(SetAnchorMax, anchorMax_, Vector2)
PF_SETTER(SetPivot, pivot_, Vector2)
PF_SETTER(SetAnchoredPosition, anchoredPosition_, Vector2)
PF_SETTER(SetSizeDelta, sizeDelta_, Vector2)
PF_SETTER(SetLocalScale, localScale_, Vector2)
PF_SETTER(SetRotation, rotation_, float)
#undef PF_SETTER

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    // Size delta and anchored position stay as they are, so the rect itself changes. Under a
    // parent 400 wide, a size delta of 100 is 100 wide with both anchors at 0.5, but 500 wide with
    // anchors 0 and 1.
    SetAnchorMin(min);
    SetAnchorMax(max);
}

// Moves the lower-left edges and keeps the upper-right ones. With size 100, pivot 0.5 and position
// 0 the offsets are -50 and 50; setting -30 gives an offset of 20, size delta 80 and position 10,
// so the far edge stays at 50.
void RectTransform::SetOffsetMin(Vector2 value) {
    const Vector2 offset = value - OffsetMin();
    SetSizeDelta(sizeDelta_ - offset);
    SetAnchoredPosition(anchoredPosition_ + Vector2::Scale(offset, Vector2::One() - pivot_));
}

void RectTransform::SetOffsetMax(Vector2 value) {
    // Taken before either setter runs, because OffsetMax is derived from the two values they
    // change.
    const Vector2 offset = value - OffsetMax();
    SetSizeDelta(sizeDelta_ + offset);
    SetAnchoredPosition(anchoredPosition_ + Vector2::Scale(offset, pivot_));
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    const Rect parent = ParentRect();
    Vector2 delta = sizeDelta_;
    // Solves size = span + size delta, as used in Recompute. With a parent 400 wide and anchors 0
    // and 1, a size of 300 needs a delta of -100.
    if (axis == 0) delta.x = size - parent.width * (anchorMax_.x - anchorMin_.x);
    else delta.y = size - parent.height * (anchorMax_.y - anchorMin_.y);
    SetSizeDelta(delta);
}

void RectTransform::Stretch() {
    SetAnchors({0, 0}, {1, 1});
    SetSizeDelta({0, 0});
    SetAnchoredPosition({0, 0});
}

// GetRect brings a dirty parent up to date first, so a recomputation climbs to the nearest clean
// ancestor or the root.
Rect RectTransform::ParentRect() const {
    if (GameObject* parent = owner_->Parent()) return parent->transform_.GetRect();
    return LayoutSpace::RootRect();
}

void RectTransform::Recompute() const {
    const Rect parent = ParentRect();
    const Vector2 aMin = parent.Min() + Vector2::Scale(anchorMin_, parent.Size());
    const Vector2 aMax = parent.Min() + Vector2::Scale(anchorMax_, parent.Size());
    const Vector2 span = aMax - aMin;
    const Vector2 size = span + sizeDelta_;
    // The pivot is the origin of local space: a width of 100 with pivot 0.5 runs from -50 to 50.
    const Rect rect(-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y);
    // Compared before rect_ is overwritten. A move without a new size does not raise the flag, and
    // nothing in this method lowers it.
    if (!(rect.Size() == rect_.Size())) sizeChanged_ = true;
    rect_ = rect;
    // A parent 400 wide with pivot 0.5 starts at -200. Anchors 0 and 1, pivot 0.5 and position 10
    // give -200 + 200 + 10 = 10.
    localPosition_ = aMin + Vector2::Scale(span, pivot_) + anchoredPosition_;
    const Matrix2D local = Matrix2D::TRS(localPosition_, rotation_, localScale_);
    if (GameObject* p = owner_->Parent()) {
        const RectTransform& pt = p->transform_;
        pt.Ensure();
        // The parent's matrix stands on the left, so a point passes through this node's transform
        // first and then the parent's.
        world_ = pt.world_ * local;
        worldScale_ = Vector2::Scale(pt.worldScale_, localScale_);
        worldRotation_ = pt.worldRotation_ + rotation_;
    } else {
        world_ = local;
        worldScale_ = localScale_;
        worldRotation_ = rotation_;
    }
    inverse_ = world_.Inverse();
    dirty_ = false;
    ++version_;
}

Rect RectTransform::GetRect() const {
    Ensure();
    return rect_;
}

Vector2 RectTransform::LocalPosition() const {
    Ensure();
    return localPosition_;
}

const Matrix2D& RectTransform::LocalToWorldMatrix() const {
    Ensure();
    return world_;
}

Vector2 RectTransform::WorldPosition() const {
    Ensure();
    return {world_.tx, world_.ty};
}

// Runs Recompute's position formula backwards: the wanted point in the parent's space, minus the
// anchor reference point, is the anchored position.
void RectTransform::SetWorldPosition(Vector2 world) {
    GameObject* parent = owner_->Parent();
    const Vector2 local = parent ? parent->transform_.WorldToLocal(world) : world;
    const Rect pr = ParentRect();
    const Vector2 aMin = pr.Min() + Vector2::Scale(anchorMin_, pr.Size());
    const Vector2 aMax = pr.Min() + Vector2::Scale(anchorMax_, pr.Size());
    SetAnchoredPosition(local - (aMin + Vector2::Scale(aMax - aMin, pivot_)));
}

Vector2 RectTransform::WorldScale() const {
    Ensure();
    return worldScale_;
}

float RectTransform::WorldRotation() const {
    Ensure();
    return worldRotation_;
}

std::array<Vector2, 4> RectTransform::WorldCorners() const {
    Ensure();
    const Vector2 mn = rect_.Min();
    const Vector2 mx = rect_.Max();
    return {world_.TransformPoint(mn), world_.TransformPoint({mn.x, mx.y}), world_.TransformPoint(mx),
            world_.TransformPoint({mx.x, mn.y})};
}

// Grows with rotation: an unscaled 100 x 100 rect turned by 45 degrees has a box about 141 on each
// side.
Rect RectTransform::WorldRect() const {
    const auto corners = WorldCorners();
    Vector2 mn = corners[0];
    Vector2 mx = corners[0];
    for (const auto& c : corners) {
        mn = {std::min(mn.x, c.x), std::min(mn.y, c.y)};
        mx = {std::max(mx.x, c.x), std::max(mx.y, c.y)};
    }
    return Rect::MinMax(mn, mx);
}

Vector2 RectTransform::LocalToWorld(Vector2 local) const {
    Ensure();
    return world_.TransformPoint(local);
}

Vector2 RectTransform::WorldToLocal(Vector2 world) const {
    Ensure();
    return inverse_.TransformPoint(world);
}

bool RectTransform::ContainsWorldPoint(Vector2 world) const {
    Ensure();
    // A zero scale flattens the rect to a line or a point, and its matrix then has no inverse to
    // test the point with.
    if (worldScale_.x == 0.0f || worldScale_.y == 0.0f) return false;
    return rect_.Contains(inverse_.TransformPoint(world));
}

}  // namespace engine
