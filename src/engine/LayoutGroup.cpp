/*
 * Lays out rows and columns of children, and walks a subtree to run its fitters and groups. The
 * outermost group starts the walk in LateUpdate, and each object is handled before its children,
 * because a nested group reads the rect its parent has just set. For each axis a group gathers the
 * children's min, preferred and flexible sizes, compares their totals with its own rect, and
 * writes the results through PlaceChild. The size queries and SetLayout share the same per-child
 * figures, so a group's reported needs match how it divides its space.
 */
#include "engine/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/ContentSizeFitter.h"
#include "engine/GameObject.h"
#include "engine/LayoutElement.h"
#include "engine/RectTransform.h"

namespace engine {

namespace {
// An enabled group or fitter on any ancestor counts, even with plain objects in between.
bool HasLayoutAbove(const GameObject& object) {
    for (const GameObject* o = object.Parent(); o; o = o->Parent()) {
        for (const auto& c : o->Components()) {
            if (!c->Enabled()) continue;
            if (dynamic_cast<const LayoutGroup*>(c.get()) || dynamic_cast<const ContentSizeFitter*>(c.get())) return true;
        }
    }
    return false;
}

// Fitters run before groups on the same object, so that the groups divide the fitted rect. An
// inactive object ends the walk for its whole subtree.
void Rebuild(GameObject& object) {
    if (!object.ActiveInHierarchy()) return;
    for (auto* fitter : object.GetComponents<ContentSizeFitter>())
        if (fitter->Enabled()) fitter->SetLayout();
    for (auto* group : object.GetComponents<LayoutGroup>())
        if (group->Enabled()) group->SetLayout();
    for (const auto& child : object.Children()) Rebuild(*child);
}
}  // namespace

std::vector<GameObject*> LayoutGroup::LayoutChildren() const {
    std::vector<GameObject*> children;
    for (const auto& child : Owner()->Children())
        if (!LayoutElement::Ignored(*child)) children.push_back(child.get());
    return children;
}

void LayoutGroup::LateUpdate() {
    // The outermost layout of a subtree lays out everything below it, in order.
    if (HasLayoutAbove(*Owner())) return;
    ForceRebuildLayoutImmediate(Transform());
}

void LayoutGroup::ForceRebuildLayoutImmediate(RectTransform& root) {
    if (GameObject* object = root.Owner()) Rebuild(*object);
}

float LayoutGroup::AlignmentFraction(int axis) const {
    const int index = static_cast<int>(alignment_);
    if (axis == 0) return (index % 3) * 0.5f;
    return (index / 3) * 0.5f;
}

// With left padding 10, inner width 200 and content 80, centring gives 10 + 120 * 0.5 = 70.
// Content larger than the inner space makes the difference negative, so centred content sticks out
// on both sides.
float LayoutGroup::AlignmentOffset(int axis, float innerSize, float contentSize) const {
    const float start = axis == 0 ? padding_.left : padding_.top;
    return start + (innerSize - contentSize) * AlignmentFraction(axis);
}

void LayoutGroup::PlaceChild(GameObject& child, int axis, float position, float size, bool setSize) {
    RectTransform& rt = child.Transform();
    // Read before the anchors change: a stretched child would otherwise lose its length when its
    // anchors are brought together below.
    const float current = axis == 0 ? rt.GetRect().width : rt.GetRect().height;
    if (!setSize) size = current;
    Vector2 amin = rt.AnchorMin(), amax = rt.AnchorMax();
    Vector2 delta = rt.SizeDelta();
    Vector2 anchored = rt.AnchoredPosition();
    const Vector2 pivot = rt.Pivot();
    if (axis == 0) {
        // Both anchors go to the left edge, so the size delta alone carries the width. The
        // anchored position refers to the pivot: position 10, size 100 and pivot 0.5 give 60.
        amin.x = amax.x = 0.0f;
        delta.x = size;
        anchored.x = position + size * pivot.x;
    } else {
        // The vertical anchor is the top edge and y grows upward, hence the negative signs:
        // position 10, size 40 and pivot 0.5 give -10 - 20 = -30.
        amin.y = amax.y = 1.0f;
        delta.y = size;
        anchored.y = -position - size * (1.0f - pivot.y);
    }
    rt.SetAnchors(amin, amax);
    rt.SetSizeDelta(delta);
    rt.SetAnchoredPosition(anchored);
}

HorizontalOrVerticalLayoutGroup::Sizes HorizontalOrVerticalLayoutGroup::ChildSizes(const GameObject& child, int axis) const {
    Sizes sizes{};
    if (control_[axis]) {
        sizes.min = LayoutElement::MinSize(child, axis);
        sizes.preferred = LayoutElement::PreferredSize(child, axis);
        sizes.flexible = LayoutElement::FlexibleSize(child, axis);
    } else {
        const Rect r = child.Transform().GetRect();
        // A child whose size is not controlled reports its current length as both min and
        // preferred, so the group never plans to shrink it.
        sizes.min = sizes.preferred = axis == 0 ? r.width : r.height;
        sizes.flexible = 0.0f;
    }
    // Forced expansion gives each child a weight of at least 1; a larger weight of its own is
    // kept.
    if (expand_[axis]) sizes.flexible = std::max(sizes.flexible, 1.0f);
    return sizes;
}

// Lengths add up along the layout direction, while across it the largest child decides. Children
// of 50 and 30 with spacing 10 and padding 5 on each side need 100 along; the same lengths across
// need 60.
float HorizontalOrVerticalLayoutGroup::Total(int axis, int which) const {
    const bool along = (axis == 1) == vertical_;
    const auto children = LayoutChildren();
    float total = 0.0f;
    for (GameObject* child : children) {
        const Sizes s = ChildSizes(*child, axis);
        const float v = which == 0 ? s.min : which == 1 ? s.preferred : s.flexible;
        total = along ? total + v : std::max(total, v);
    }
    // Flexible values are weights, not lengths, so spacing and padding do not belong in them.
    if (which == 2) return total;
    // The empty check matters because size() is unsigned and 0 - 1 would wrap to a huge count.
    if (along && !children.empty()) total += spacing_ * static_cast<float>(children.size() - 1);
    return total + (axis == 0 ? padding_.left + padding_.right : padding_.top + padding_.bottom);
}

float HorizontalOrVerticalLayoutGroup::MinSize(int axis) const { return Total(axis, 0); }
float HorizontalOrVerticalLayoutGroup::PreferredSize(int axis) const { return std::max(Total(axis, 0), Total(axis, 1)); }
float HorizontalOrVerticalLayoutGroup::FlexibleSize(int axis) const { return Total(axis, 2); }

void HorizontalOrVerticalLayoutGroup::SetLayout() {
    auto children = LayoutChildren();
    // Reversal changes only the placing order; the totals do not depend on it.
    if (reverse_) std::reverse(children.begin(), children.end());
    const Rect rect = Transform().GetRect();
    for (int axis = 0; axis < 2; ++axis) {
        const float size = axis == 0 ? rect.width : rect.height;
        const float padStart = axis == 0 ? padding_.left : padding_.top;
        const float padTotal = axis == 0 ? padding_.left + padding_.right : padding_.top + padding_.bottom;
        const float inner = size - padTotal;
        const bool along = (axis == 1) == vertical_;
        // Across the layout direction the children do not share space, so each is sized and
        // aligned on its own.
        if (!along) {
            for (GameObject* child : children) {
                const Sizes s = ChildSizes(*child, axis);
                const float required = control_[axis] ? std::clamp(inner, s.min, s.flexible > 0.0f ? size : s.preferred) : s.preferred;
                const float start = AlignmentOffset(axis, inner, required);
                PlaceChild(*child, axis, start, required, control_[axis]);
            }
            continue;
        }
        const float totalMin = Total(axis, 0);
        const float totalPreferred = std::max(totalMin, Total(axis, 1));
        const float totalFlexible = Total(axis, 2);
        float position = padStart;
        // Alignment moves the start only when no child has a weight to absorb the spare room. The
        // totals include padding, so they are compared with the full size, and padding is taken
        // off again for the offset.
        if (totalFlexible == 0.0f && totalPreferred < size) position = AlignmentOffset(axis, inner, totalPreferred - padTotal);
        float lerp = 0.0f;
        // Between the two totals every child grows from min towards preferred by the same
        // fraction: size 150 with totals 100 and 200 gives 0.5. Below the minimum it stays 0, so
        // children keep their min and run past the edge. The test avoids dividing by zero.
        if (totalMin != totalPreferred) lerp = std::clamp((size - totalMin) / (totalPreferred - totalMin), 0.0f, 1.0f);
        // Room beyond the preferred total is shared by weight: 60 spare units over a total weight
        // of 3 give 20 per unit.
        const float flexMultiplier = size > totalPreferred && totalFlexible > 0.0f ? (size - totalPreferred) / totalFlexible : 0.0f;
        for (GameObject* child : children) {
            const Sizes s = ChildSizes(*child, axis);
            const float childSize = s.min + (s.preferred - s.min) * lerp + s.flexible * flexMultiplier;
            if (control_[axis]) {
                PlaceChild(*child, axis, position, childSize, true);
            } else {
                // The child keeps its own size and is aligned inside its slot: 60 in a slot of
                // 100, centred, starts 20 in.
                const float offset = (childSize - s.preferred) * AlignmentFraction(axis);
                PlaceChild(*child, axis, position + offset, s.preferred, false);
            }
            // Advances by the slot, not by the child's own length, so expanded slots stay evenly
            // spaced.
            position += childSize + spacing_;
        }
    }
}

}  // namespace engine
