/*
 * Turns boxes into upright world rectangles, which the overlap check then compares by their edges.
 */
#include "ui/RectTransformExtensions.h"

#include "engine/RectTransform.h"

namespace ui {

engine::Rect RectTransformExtensions::WorldRect(const engine::RectTransform& box) {
    const engine::Rect local = box.GetRect();
    // The middle of the box is converted, so the size can be spread evenly around it wherever the
    // pivot lies: local x -20, width 100 and scale 2 around world 0 give centre 60, width 200 and
    // left edge -40.
    const engine::Vector2 centre = box.LocalToWorld({local.x + local.width * 0.5f, local.y + local.height * 0.5f});
    const engine::Vector2 scale = box.WorldScale();
    const float w = local.width * scale.x, h = local.height * scale.y;
    return {centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
}

bool RectTransformExtensions::Overlaps(const engine::RectTransform& a, const engine::RectTransform& b) {
    const engine::Rect ra = WorldRect(a), rb = WorldRect(b);
    const float aLeft = ra.x, aRight = ra.x + ra.width, aBottom = ra.y, aTop = ra.y + ra.height;
    const float bLeft = rb.x, bRight = rb.x + rb.width, bBottom = rb.y, bTop = rb.y + rb.height;
    return aBottom < bTop && bLeft < aRight && aLeft < bRight && bBottom < aTop;
}

}  // namespace ui
