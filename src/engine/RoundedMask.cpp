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
    // Whole pixels: rectangle copies round each edge on its own, and shared edges must meet.
    for (Vertex& v : pixels_) {
        v.x = std::round(v.x);
        v.y = std::round(v.y);
    }
    Shapes::ToPixels(rim_, Matrix2D::Identity(), view, context.State().alpha, rimPixels_);
    context.Submit(pixels_, mesh_.indices, target_.get());
    context.Submit(rimPixels_, rim_.indices, target_.get());
}

}  // namespace engine
