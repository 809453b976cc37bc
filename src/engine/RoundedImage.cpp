/*
 * Builds the mesh of a rounded rectangle as a ring, a textured shape or a plain fill, in that
 * order of preference. The setters clean their input and ask for a new mesh, and PopulateMesh then
 * picks the shape from the stored values.
 */
#include "engine/RoundedImage.h"

#include <algorithm>
#include <cmath>

#include "engine/RectTransform.h"
#include "engine/Shapes.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

namespace engine {

void RoundedImage::SetRadius(float radius) {
    // std::max alone would let infinity through, so values that are not finite become 0, as
    // negative ones do.
    radius_ = std::isfinite(radius) ? std::max(radius, 0.0f) : 0.0f;
    SetVerticesDirty();
}

void RoundedImage::SetFeatherPixels(float pixels) {
    feather_ = std::isfinite(pixels) ? std::max(pixels, 0.0f) : 0.0f;
    SetVerticesDirty();
}

void RoundedImage::SetRingThickness(float thickness) {
    ring_ = std::isfinite(thickness) ? std::max(thickness, 0.0f) : 0.0f;
    SetVerticesDirty();
}

void RoundedImage::SetTexture(std::shared_ptr<Texture> texture) {
    texture_ = std::move(texture);
    // Texture and sprite replace each other, so at most one is held and MainTexture has no
    // conflict to settle.
    sprite_.reset();
    SetVerticesDirty();
}

void RoundedImage::SetSprite(std::shared_ptr<Sprite> sprite) {
    sprite_ = std::move(sprite);
    texture_.reset();
    SetVerticesDirty();
}

Texture* RoundedImage::MainTexture() const {
    if (sprite_) return sprite_->GetTexture();
    return texture_.get();
}

void RoundedImage::PopulateMesh(Mesh& mesh, float pixelsPerUnit) {
    const Rect rect = Transform().GetRect();
    const float ppu = pixelsPerUnit > 0.0f ? pixelsPerUnit : 1.0f;
    // The feather is set in pixels but the mesh is in layout units: 2 pixels at 2 pixels per unit
    // make 1 unit.
    const float feather = feather_ / ppu;
    // Cleared first, so a ring or textured mesh does not keep the counts of an earlier plain fill.
    quads_ = {0, 0};
    if (ring_ > 0.0f) {
        Shapes::AddRoundedRing(mesh, rect, radius_, ring_, color_, feather, ppu);
        return;
    }
    if (MainTexture()) {
        // The sprite's rows run from the top: v0 is its top edge in the texture.
        Vector2 uvMin{0, 1}, uvMax{1, 0};
        if (sprite_) {
            uvMin = {sprite_->U0(), sprite_->V1()};
            uvMax = {sprite_->U1(), sprite_->V0()};
        }
        Shapes::AddRoundedTexturedQuad(mesh, rect, radius_, color_, uvMin, uvMax, feather, ppu);
        return;
    }
    // A plain fill: its middle as rectangles first, then the corners and the soft edge.
    const std::size_t firstVertex = mesh.vertices.size(), firstIndex = mesh.indices.size();
    Mesh rim;
    Shapes::AddRoundedTexturedQuadSplit(mesh, rim, rect, radius_, color_, {0, 1}, {1, 0}, feather, ppu);
    // Taken before the rim is appended, so the counts cover the middle alone. They count from the
    // start of the mesh and would be wrong if it already held something.
    if (firstVertex == 0 && firstIndex == 0) quads_ = {mesh.vertices.size(), mesh.indices.size()};  // a mesh of its own
    const int base = static_cast<int>(mesh.vertices.size());
    mesh.vertices.insert(mesh.vertices.end(), rim.vertices.begin(), rim.vertices.end());
    // Rim indices count from the rim's own first vertex: with 8 vertices already in the mesh,
    // index 3 becomes 11.
    for (int index : rim.indices) mesh.indices.push_back(base + index);
}

}  // namespace engine
