#pragma once
#include "engine/Component.h"

namespace engine {

class GameObject;

// Sizes a layout group asks of its child. A value below 0 is unset: the child's own layout group
// or text answers, else 0. With ignoreLayout the groups leave the object alone.
class LayoutElement : public Component {
public:
    bool IgnoreLayout() const { return ignoreLayout_; }
    void SetIgnoreLayout(bool ignore);
    float MinWidth() const { return min_[0]; }
    float MinHeight() const { return min_[1]; }
    float PreferredWidth() const { return preferred_[0]; }
    float PreferredHeight() const { return preferred_[1]; }
    float FlexibleWidth() const { return flexible_[0]; }
    float FlexibleHeight() const { return flexible_[1]; }
    void SetMinWidth(float v) { Set(min_[0], v); }
    void SetMinHeight(float v) { Set(min_[1], v); }
    void SetPreferredWidth(float v) { Set(preferred_[0], v); }
    void SetPreferredHeight(float v) { Set(preferred_[1], v); }
    void SetFlexibleWidth(float v) { Set(flexible_[0], v); }
    void SetFlexibleHeight(float v) { Set(flexible_[1], v); }

    // What the layout asks of `object` on an axis (0 horizontal, 1 vertical). Preferred is at
    // least min; flexible is 0 when nobody says otherwise.
    static float MinSize(const GameObject& object, int axis);
    static float PreferredSize(const GameObject& object, int axis);
    static float FlexibleSize(const GameObject& object, int axis);
    // True when a layout group should skip `object` (inactive, or ignoreLayout).
    static bool Ignored(const GameObject& object);

    float Min(int axis) const { return min_[axis]; }
    float Preferred(int axis) const { return preferred_[axis]; }
    float Flexible(int axis) const { return flexible_[axis]; }

private:
    void Set(float& field, float value);

    bool ignoreLayout_ = false;
    float min_[2] = {-1, -1};
    float preferred_[2] = {-1, -1};
    float flexible_[2] = {-1, -1};
};

}  // namespace engine
