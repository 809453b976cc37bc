#include "engine/RoundedMask.h"

#include <algorithm>
#include <cmath>

#include "engine/CanvasRenderer.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Shapes.h"
#include "engine/Texture.h"

namespace engine {

void RoundedMask::DrawSubtree(DrawContext& context, GameObject& object) {
    const Rect world = object.Transform().WorldRect();
    const DrawView& view = context.View();
    const int width = std::max(1, static_cast<int>(std::ceil(world.width * std::abs(view.scaleX))));
    const int height = std::max(1, static_cast<int>(std::ceil(world.height * std::abs(view.scaleY))));
    if (world.width <= 0.0f || world.height <= 0.0f) return;
    if (!target_ || target_->Width() != width || target_->Height() != height) target_ = Texture::RenderTarget(width, height);
    context.DrawSubtreeInto(object, *target_, world);
    if (dirty_ || !(builtRect_ == world) || !(builtView_ == view)) {
        // Built in world units, so the identity transform takes it to pixels.
        mesh_.Clear();
        rim_.Clear();
        Shapes::AddRoundedTexturedQuadSplit(mesh_, rim_, world, radius_, Color::White(), {0, 1}, {1, 0},
                                            feather_ / std::max(std::abs(view.PixelsPerUnit()), 1e-4f), std::abs(view.PixelsPerUnit()));
        builtRect_ = world;
        builtView_ = view;
        dirty_ = false;
        pixels_.clear();
    }
    Shapes::ToPixels(mesh_, Matrix2D::Identity(), view, context.State().alpha, pixels_);
    Shapes::ToPixels(rim_, Matrix2D::Identity(), view, context.State().alpha, rimPixels_);
    // Whole pixels: rectangle copies round each edge on its own, and shared edges must meet. The
    // corners and the rim share those edges, so their points on them move with the rectangles, or
    // a hairline of what lies behind shows along every seam.
    // The texture coordinates move with them, so the picture stays where the rim shows it.
    const float dudx = 1.0f / (world.width * view.scaleX), dvdy = -1.0f / (world.height * view.scaleY);
    std::vector<std::pair<float, float>> xs, ys;
    for (Vertex& v : pixels_) {
        const float x = std::round(v.x), y = std::round(v.y);
        xs.emplace_back(v.x, x);
        ys.emplace_back(v.y, y);
        v.u += (x - v.x) * dudx;
        v.v += (y - v.y) * dvdy;
        v.x = x;
        v.y = y;
    }
    auto snap = [](float& value, const std::vector<std::pair<float, float>>& edges) {
        for (const auto& [from, to] : edges)
            if (std::abs(value - from) < 1e-2f) {
                value = to;
                return;
            }
    };
    for (Vertex& v : rimPixels_) {
        snap(v.x, xs);
        snap(v.y, ys);
    }
    context.Submit(pixels_, mesh_.indices, target_.get());
    context.Submit(rimPixels_, rim_.indices, target_.get());
}

}  // namespace engine
