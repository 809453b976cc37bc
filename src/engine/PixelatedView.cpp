/*
 * Renders an object's subtree into a small texture, then draws that texture as one quad over the
 * object's rect. The texture is kept between calls and replaced when the chosen size changes.
 */
#include "engine/PixelatedView.h"

#include <algorithm>

#include "engine/CanvasRenderer.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Texture.h"

namespace engine {

void PixelatedView::SetPixelSize(int width, int height) {
    width_ = std::clamp(width, 1, 4096);
    height_ = std::clamp(height, 1, 4096);
}

void PixelatedView::DrawSubtree(DrawContext& context, GameObject& object) {
    const Rect world = object.Transform().WorldRect();
    // Without an area there is nothing to stretch over, so the children are not drawn either.
    if (world.width <= 0.0f || world.height <= 0.0f) return;
    if (!target_ || target_->Width() != width_ || target_->Height() != height_)
        target_ = Texture::RenderTarget(width_, height_, Texture::Filter::Nearest);
    context.DrawSubtreeInto(object, *target_, world);
    // Corner a takes the edge at y + height and texture row 0, b the opposite corner.
    const Vector2 a = context.View().ToPixels({world.x, world.y + world.height});
    const Vector2 b = context.View().ToPixels({world.x + world.width, world.y});
    // Adding 0.5 rounds to the nearest step: 0.5 gives 128.
    const std::uint8_t alpha = static_cast<std::uint8_t>(std::clamp(context.State().alpha, 0.0f, 1.0f) * 255.0f + 0.5f);
    const Vertex quad[6] = {
        {a.x, a.y, 255, 255, 255, alpha, 0, 0}, {b.x, a.y, 255, 255, 255, alpha, 1, 0}, {b.x, b.y, 255, 255, 255, alpha, 1, 1},
        {a.x, a.y, 255, 255, 255, alpha, 0, 0}, {b.x, b.y, 255, 255, 255, alpha, 1, 1}, {a.x, b.y, 255, 255, 255, alpha, 0, 1},
    };
    context.Submit(quad, {}, target_.get());
}

}  // namespace engine
