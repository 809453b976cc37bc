#pragma once
#include "engine/Math.h"

namespace engine {
class RectTransform;
}

namespace ui {

// Rectangles of boxes in world units, for telling whether an element is on screen.
struct RectTransformExtensions {
    // The box's local rectangle, scaled by its world scale, centred on its world centre.
    static engine::Rect WorldRect(const engine::RectTransform& box);
    // True when the two world rectangles overlap; edges that only touch do not.
    static bool Overlaps(const engine::RectTransform& a, const engine::RectTransform& b);
};

}  // namespace ui
