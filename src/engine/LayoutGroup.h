#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class GameObject;
class RectTransform;

// Where a layout puts its children when they do not fill it.
enum class TextAnchorLayout {
    UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight
};

struct LayoutPadding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

// Base of the layout groups: padding, child alignment and the sizes the group asks of its own
// parent. Groups lay their active children out once a frame (after LateUpdate changes, before
// drawing); ForceRebuildLayoutImmediate does it at once for a subtree, deepest fitters and
// groups in the right order, so code can read the new sizes straight away.
class LayoutGroup : public Component {
public:
    const LayoutPadding& Padding() const { return padding_; }
    void SetPadding(const LayoutPadding& padding) { padding_ = padding; }
    TextAnchorLayout ChildAlignment() const { return alignment_; }
    void SetChildAlignment(TextAnchorLayout alignment) { alignment_ = alignment; }

    // Children that take part, in order.
    std::vector<GameObject*> LayoutChildren() const;

    // The group's own needs on an axis (0 horizontal, 1 vertical).
    virtual float MinSize(int axis) const = 0;
    virtual float PreferredSize(int axis) const = 0;
    virtual float FlexibleSize(int axis) const = 0;
    // Positions and sizes the children in the current rect.
    virtual void SetLayout() = 0;

    void LateUpdate() override;

    // Fitters and groups of the subtree, now: sizes bottom-up, then positions top-down.
    static void ForceRebuildLayoutImmediate(RectTransform& root);

protected:
    // The offset on an axis that aligns content of `size` inside the inner space.
    float AlignmentOffset(int axis, float innerSize, float contentSize) const;
    float AlignmentFraction(int axis) const;
    // Places a child with its rect's top-left corner at `position` from the group's top-left
    // (x right, y down), `size` long on the axis; sets size only when `setSize`.
    static void PlaceChild(GameObject& child, int axis, float position, float size, bool setSize);

    LayoutPadding padding_;
    TextAnchorLayout alignment_ = TextAnchorLayout::UpperLeft;
};

// A row (horizontal) or column (vertical) of children with spacing, optionally sizing them from
// their min, preferred and flexible sizes and expanding them to fill.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float Spacing() const { return spacing_; }
    void SetSpacing(float spacing) { spacing_ = spacing; }
    bool ChildControlWidth() const { return control_[0]; }
    bool ChildControlHeight() const { return control_[1]; }
    void SetChildControlWidth(bool v) { control_[0] = v; }
    void SetChildControlHeight(bool v) { control_[1] = v; }
    bool ChildForceExpandWidth() const { return expand_[0]; }
    bool ChildForceExpandHeight() const { return expand_[1]; }
    void SetChildForceExpandWidth(bool v) { expand_[0] = v; }
    void SetChildForceExpandHeight(bool v) { expand_[1] = v; }
    bool ReverseArrangement() const { return reverse_; }
    void SetReverseArrangement(bool v) { reverse_ = v; }

    float MinSize(int axis) const override;
    float PreferredSize(int axis) const override;
    float FlexibleSize(int axis) const override;
    void SetLayout() override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    struct Sizes {
        float min, preferred, flexible;
    };
    Sizes ChildSizes(const GameObject& child, int axis) const;
    float Total(int axis, int which) const;  // which: 0 min, 1 preferred, 2 flexible

    bool vertical_;
    float spacing_ = 0.0f;
    bool control_[2] = {false, false};
    bool expand_[2] = {true, true};
    bool reverse_ = false;
};

}  // namespace engine
