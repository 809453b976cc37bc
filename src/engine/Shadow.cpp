/*
 * Draws a shadow mesh behind an object, then the object's active graphics, then its children. The
 * work is cached in two stages: the mesh in the object's own units, rebuilt when settings, size,
 * view or copied graphics change, and its pixel vertices, redone when the mesh, the transform or
 * the alpha changes. An unchanged object therefore goes straight to submitting.
 */
#include "engine/Shadow.h"

#include <cmath>

#include "engine/CanvasRenderer.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Shapes.h"

namespace engine {

void Shadow::DrawSubtree(DrawContext& context, GameObject& object) {
    const float alpha = context.State().alpha;
    const RectTransform& rt = object.Transform();
    const auto graphics = object.GetComponents<Graphic>();
    // What the shadow depends on: the rect (through the transform), the graphics' meshes.
    std::uint64_t key = 1469598103934665603ull;
    // Folds values into the key by xor and a wrapping multiply, so their order matters as well as
    // their values.
    auto mix = [&](std::uint64_t v) { key = (key ^ v) * 1099511628211ull; };
    const Rect rect = rt.GetRect();
    // Sizes count in steps of 1/64 unit, so 100.25 becomes 6416 and smaller jitter does not cause
    // a rebuild.
    mix(static_cast<std::uint64_t>(std::llround(rect.width * 64)));
    mix(static_cast<std::uint64_t>(std::llround(rect.height * 64)));
    // Only Outline copies the graphics' meshes, so a Soft shadow is not rebuilt when its graphics
    // change. The pointer catches a replaced graphic, the version a redrawn one.
    if (mode_ == Mode::Outline)
        for (Graphic* g : graphics) {
            mix(reinterpret_cast<std::uintptr_t>(g));
            mix(g->DrawVersion());
            mix(g->IsActiveAndEnabled());
        }
    const bool stale = builtSettings_ != settings_ || builtKey_ != key || !(builtView_ == context.View());
    if (stale) {
        mesh_.Clear();
        quadVertices_ = quadIndices_ = 0;
        const float ppu = std::abs(context.View().PixelsPerUnit());
        if (mode_ == Mode::Soft) {
            // For a rect of 100 by 40 at the origin, offset (0, -6) and spread 4 give a box at
            // (-4, -10) of 108 by 48.
            Rect r{rect.x + offset_.x - spread_, rect.y + offset_.y - spread_, rect.width + 2 * spread_, rect.height + 2 * spread_};
            // The middle as rectangles (a software renderer fills those many times faster than
            // triangles), then the corners and the soft edge.
            Mesh rim;
            Shapes::AddRoundedTexturedQuadSplit(mesh_, rim, r, radius_ + spread_, color_, {0, 1}, {1, 0}, softness_, ppu);
            quadVertices_ = mesh_.vertices.size();
            quadIndices_ = mesh_.indices.size();
            // The rim's indices count from its own first vertex, so they are shifted past the
            // rectangles already in the mesh.
            const int base = static_cast<int>(mesh_.vertices.size());
            mesh_.vertices.insert(mesh_.vertices.end(), rim.vertices.begin(), rim.vertices.end());
            for (int index : rim.indices) mesh_.indices.push_back(base + index);
        } else {
            std::vector<Vector2> offsets;
            if (glow_) {
                // Eight directions 45 degrees apart: i = 2 is 90 degrees, which moves that copy up
                // by the spread.
                for (int i = 0; i < 8; ++i) {
                    const float a = static_cast<float>(i) * 3.14159265f / 4.0f;
                    offsets.push_back(offset_ + Vector2{std::cos(a), std::sin(a)} * spread_);
                }
            } else {
                offsets.push_back(offset_);
            }
            Mesh source;
            for (Graphic* g : graphics) {
                if (!g->IsActiveAndEnabled()) continue;
                source.Clear();
                g->PopulateMesh(source, ppu);
                for (const Vector2& d : offsets) {
                    const int base = static_cast<int>(mesh_.vertices.size());
                    // A copy takes its colour from the shadow but keeps the source vertex's alpha
                    // as a factor, so faded parts of a graphic cast a fainter shadow.
                    for (const UIVertex& v : source.vertices)
                        mesh_.AddVertex(v.position + d, Color(color_.r, color_.g, color_.b, color_.a * v.color.a), v.uv);
                    for (int index : source.indices) mesh_.indices.push_back(base + index);
                }
            }
        }
        builtSettings_ = settings_;
        builtKey_ = key;
        builtView_ = context.View();
        // Forces the pixel stage below to run, as the new mesh may come with an unchanged
        // transform and alpha.
        builtTransform_ = ~0ull;
        ++rebuilds_;
    }
    if (builtTransform_ != rt.Version() || builtAlpha_ != alpha) {
        const Matrix2D& m = rt.LocalToWorldMatrix();
        Shapes::ToPixels(mesh_, m, context.View(), alpha, pixels_);
        // Must follow ToPixels directly, since snapping matches the unrounded positions of both
        // parts.
        if (quadIndices_ > 0 && m.b == 0.0f && m.c == 0.0f) Shapes::SnapLeadingQuads(pixels_, quadVertices_);
        builtTransform_ = rt.Version();
        builtAlpha_ = alpha;
    }
    // Outline copies sample the graphic's texture (glyphs); the soft shape is plain colour.
    Texture* texture = nullptr;
    if (mode_ == Mode::Outline)
        for (Graphic* g : graphics)
            if (g->IsActiveAndEnabled() && g->MainTexture()) texture = g->MainTexture();
    if (alpha > 0.0f && !pixels_.empty()) {
        const std::span<const int> all(mesh_.indices);
        // With no rectangles, or nothing but rectangles, split is 0 and everything goes out in a
        // single submission.
        const std::size_t split = quadIndices_ < all.size() ? quadIndices_ : 0;
        if (split > 0) context.Submit(pixels_, all.first(split), texture);
        context.Submit(pixels_, all.subspan(split), texture);
    }
    for (Graphic* g : graphics)
        if (g->IsActiveAndEnabled()) g->Draw(context);
    context.DrawChildren(object);
}

}  // namespace engine
