/*
 * Turns a graphic into pixel vertices and submits them through the draw context. Draw first has
 * PopulateMesh build a mesh in local units, then maps it to pixels through the object's matrix and
 * a DrawView, and repeats either stage only when its inputs changed. transformVersion_,
 * drawnAlpha_ and drawnView_ record the state of the last mapping.
 */
#include "engine/Graphic.h"

#include <cmath>

#include "engine/CanvasRenderer.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Shapes.h"
#include "engine/Texture.h"

namespace engine {

void Mesh::AddQuad(Vector2 min, Vector2 max, Color color, Vector2 uvMin, Vector2 uvMax) {
    const int a = AddVertex(min, color, uvMin);
    const int b = AddVertex({min.x, max.y}, color, {uvMin.x, uvMax.y});
    const int c = AddVertex(max, color, uvMax);
    const int d = AddVertex({max.x, min.y}, color, {uvMax.x, uvMin.y});
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
}

// The images of two world points give the origin and, by their difference, the scale of each axis.
DrawView DrawView::Screen() {
    const Vector2 p0 = LayoutSpace::WorldToScreen({0, 0});
    const Vector2 p1 = LayoutSpace::WorldToScreen({1, 1});
    return {p0.x, p0.y, p1.x - p0.x, p1.y - p0.y};
}

// For a world rect at (10, 5) sized 100 x 50 on 200 x 100 pixels, the scale is 2 and the origin
// (-20, 110), so (10, 5) lands at pixel (0, 100), the bottom-left. An empty side gets scale 1
// instead of a division by zero.
DrawView DrawView::Target(const Rect& r, int width, int height) {
    const float sx = r.width > 0 ? width / r.width : 1.0f;
    const float sy = r.height > 0 ? height / r.height : 1.0f;
    return {-r.x * sx, height + r.y * sy, sx, -sy};
}

void Graphic::SetColor(Color color) {
    if (color == color_) return;
    color_ = color;
    meshDirty_ = true;
}

void Graphic::PopulateMesh(Mesh& mesh, float) {
    const Rect r = Transform().GetRect();
    mesh.AddQuad(r.Min(), r.Max(), color_);
}

bool Graphic::Raycast(Vector2 screenPoint) const { return Transform().ContainsScreenPoint(screenPoint); }

void Graphic::OnEnable() { CanvasRenderer::Instance().Invalidate(); }
void Graphic::OnDisable() { CanvasRenderer::Instance().Invalidate(); }

namespace {
std::uint8_t Byte(float v) {
    // Written as a negation so that NaN also gives 0.
    if (!(v > 0.0f)) return 0;
    if (v >= 1.0f) return 255;
    return static_cast<std::uint8_t>(std::lround(v * 255.0f));
}
}  // namespace

void Graphic::Draw(DrawContext& context) {
    const DrawView& view = context.View();
    const float alpha = context.State().alpha;
    const std::uint64_t tv = Transform().Version();
    if (meshDirty_ || tv != transformVersion_ || !(view == drawnView_)) {
        mesh_.Clear();
        PopulateMesh(mesh_, std::abs(view.PixelsPerUnit()));
        meshDirty_ = false;
        // Forces the pixel stage below, since the new mesh has no matching pixels yet.
        drawnAlpha_ = -1;
    }
    if (drawnAlpha_ != alpha || tv != transformVersion_ || !(view == drawnView_)) {
        const Matrix2D& m = Transform().LocalToWorldMatrix();
        pixels_.resize(mesh_.vertices.size());
        for (std::size_t i = 0; i < mesh_.vertices.size(); ++i) {
            const UIVertex& v = mesh_.vertices[i];
            const Vector2 p = view.ToPixels(m.TransformPoint(v.position));
            pixels_[i] = {p.x, p.y, Byte(v.color.r), Byte(v.color.g), Byte(v.color.b), Byte(v.color.a * alpha), v.uv.x, v.uv.y};
        }
        const auto [quadVertices, quadIndices] = LeadingQuads();
        // Snapping needs the quads' sides to follow the pixel axes, so a rotated or skewed matrix
        // skips it.
        if (quadIndices > 0 && quadIndices <= mesh_.indices.size() && quadVertices <= pixels_.size() && m.b == 0.0f && m.c == 0.0f)
            Shapes::SnapLeadingQuads(pixels_, quadVertices);
        transformVersion_ = tv;
        drawnAlpha_ = alpha;
        drawnView_ = view;
        ++drawVersion_;
    }
    if (pixels_.empty() || alpha <= 0.0f) return;
    const std::size_t quadIndices = LeadingQuads().second;
    if (quadIndices > 0 && quadIndices < mesh_.indices.size()) {
        const std::span<const int> all(mesh_.indices);
        // Both parts pass the whole vertex list, since the indices count from its start.
        context.Submit(pixels_, all.first(quadIndices), MainTexture());
        context.Submit(pixels_, all.subspan(quadIndices), MainTexture());
        return;
    }
    context.Submit(pixels_, mesh_.indices, MainTexture());
}

}  // namespace engine
