/*
 * Draws a blurred halo behind an object's graphics and then, unless told otherwise, the graphics
 * themselves, followed by the children. Two caches keep this cheap. A hash of everything that
 * shapes the halo decides whether Rebuild must rasterize the meshes into a coverage grid, blur it
 * and store it as the alpha of a white picture on one quad. A second check covers transform, view,
 * tint and group alpha, and only recolours the quad and converts it to pixels again.
 */
#include "engine/Glow.h"

#include <algorithm>
#include <cmath>

#include "engine/CanvasRenderer.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Shapes.h"
#include "engine/Texture.h"

namespace engine {

namespace {

// Cells per side at most: a huge element glows in coarser cells rather than in a huge picture.
constexpr int kMaxCells = 256;

// Nearest texel, without filtering. The clamp keeps uv 1.0 inside: in a bitmap 4 wide it gives x =
// 4, which becomes 3.
float TextureAlpha(const Bitmap* bitmap, Vector2 uv) {
    if (!bitmap || bitmap->Empty()) return 1.0f;  // plain colour, or a target whose pixels live elsewhere
    const int x = std::clamp(static_cast<int>(uv.x * static_cast<float>(bitmap->width)), 0, bitmap->width - 1);
    const int y = std::clamp(static_cast<int>(uv.y * static_cast<float>(bitmap->height)), 0, bitmap->height - 1);
    return static_cast<float>(bitmap->rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(bitmap->width) + static_cast<std::size_t>(x)) * 4 + 3]) /
           255.0f;
}

// Twice the signed area of triangle a, b, p; the sign tells on which side of the line a-b the
// point lies. For (0,0), (1,0), (0,1) it is 1, and swapping a and b gives -1.
float Edge(Vector2 a, Vector2 b, Vector2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

// Coverage of a mesh on a grid of `step`-unit cells from (x0, y0), rows from the bottom, sampled at
// cell centres; overlapping triangles combine as layers of alpha.
void Rasterize(const Mesh& mesh, const Bitmap* texture, float x0, float y0, float step, int width, int height, std::vector<float>& out) {
    // A mesh without indices is read as consecutive vertex triples.
    const std::size_t count = mesh.indices.empty() ? mesh.vertices.size() : mesh.indices.size();
    auto vertex = [&](std::size_t i) -> const UIVertex& {
        return mesh.vertices[mesh.indices.empty() ? i : static_cast<std::size_t>(mesh.indices[i])];
    };
    for (std::size_t t = 0; t + 2 < count; t += 3) {
        const UIVertex& v0 = vertex(t);
        const UIVertex& v1 = vertex(t + 1);
        const UIVertex& v2 = vertex(t + 2);
        // Positions are turned into cell units, so the cell (x, y) covers x..x+1 and y..y+1.
        const Vector2 p0{(v0.position.x - x0) / step, (v0.position.y - y0) / step};
        const Vector2 p1{(v1.position.x - x0) / step, (v1.position.y - y0) / step};
        const Vector2 p2{(v2.position.x - x0) / step, (v2.position.y - y0) / step};
        const float area = Edge(p0, p1, p2);
        // A triangle with no area covers nothing and would cause a division by zero below.
        if (std::abs(area) < 1e-8f) continue;
        // The triangle's bounding box, cut to the grid, so no write falls outside `out`.
        const int minX = std::max(0, static_cast<int>(std::floor(std::min({p0.x, p1.x, p2.x}))));
        const int maxX = std::min(width - 1, static_cast<int>(std::ceil(std::max({p0.x, p1.x, p2.x}))));
        const int minY = std::max(0, static_cast<int>(std::floor(std::min({p0.y, p1.y, p2.y}))));
        const int maxY = std::min(height - 1, static_cast<int>(std::ceil(std::max({p0.y, p1.y, p2.y}))));
        for (int y = minY; y <= maxY; ++y)
            for (int x = minX; x <= maxX; ++x) {
                const Vector2 s{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
                // Dividing by the signed area makes the weights positive inside the triangle for
                // either winding, so mirrored shapes are filled too.
                const float w0 = Edge(p1, p2, s) / area, w1 = Edge(p2, p0, s) / area, w2 = 1.0f - w0 - w1;
                // The small tolerance keeps rounding from leaving gaps along an edge shared by two
                // triangles.
                if (w0 < -1e-4f || w1 < -1e-4f || w2 < -1e-4f) continue;
                float a = w0 * v0.color.a + w1 * v1.color.a + w2 * v2.color.a;
                if (texture) a *= TextureAlpha(texture, v0.uv * w0 + v1.uv * w1 + v2.uv * w2);
                a = std::clamp(a, 0.0f, 1.0f);
                float& cell = out[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
                // Layered alpha: 0.5 over 0.5 gives 0.75, so the cell approaches 1 and does not
                // pass it.
                cell = cell + a - cell * a;
            }
    }
}

// One box pass along rows (stride 1) or columns (stride width); outside the grid counts as 0.
void BoxPass(std::vector<float>& data, std::vector<float>& scratch, int length, int lines, std::size_t step, std::size_t lineStep, int k) {
    // A running sum over the window i - k to i + k makes the cost independent of k. The divisor is
    // the full window even at the borders, where the missing cells count as 0. With k = 1, the
    // values 0 3 0 become 1 1 1.
    const float norm = 1.0f / static_cast<float>(2 * k + 1);
    for (int line = 0; line < lines; ++line) {
        const std::size_t base = static_cast<std::size_t>(line) * lineStep;
        float sum = 0;
        for (int i = 0; i <= std::min(k, length - 1); ++i) sum += data[base + static_cast<std::size_t>(i) * step];
        for (int i = 0; i < length; ++i) {
            // Results go to scratch first, because the cells leaving the window must still hold
            // their old values when they are subtracted. Scratch needs room for at least `length`
            // values.
            scratch[static_cast<std::size_t>(i)] = sum * norm;
            const int enter = i + k + 1, leave = i - k;
            if (enter < length) sum += data[base + static_cast<std::size_t>(enter) * step];
            if (leave >= 0) sum -= data[base + static_cast<std::size_t>(leave) * step];
        }
        for (int i = 0; i < length; ++i) data[base + static_cast<std::size_t>(i) * step] = scratch[static_cast<std::size_t>(i)];
    }
}

}  // namespace

void Glow::SetRadius(float units) {
    if (units == radius_) return;
    radius_ = units;
    // The counter is part of the shape key, so the next DrawSubtree rebuilds the picture. Setting
    // the same value again costs nothing.
    ++settings_;
}

void Glow::SetIntensity(float gain) {
    if (gain == intensity_) return;
    intensity_ = gain;
    ++settings_;
}

std::vector<float> Glow::Blur(std::vector<float> coverage, int gw, int gh, int halfWidth) {
    if (gw <= 0 || gh <= 0 || halfWidth <= 0) return coverage;
    // One buffer serves both directions, hence the longer side.
    std::vector<float> scratch(static_cast<std::size_t>(std::max(gw, gh)));
    // Three box passes each way come close to a gaussian that fades out at 3 x halfWidth.
    for (int pass = 0; pass < 3; ++pass) {
        // Rows first: neighbours are 1 apart and lines gw apart. The column pass below swaps the
        // two strides and the two lengths.
        BoxPass(coverage, scratch, gw, gh, 1, static_cast<std::size_t>(gw), halfWidth);
        BoxPass(coverage, scratch, gh, gw, static_cast<std::size_t>(gw), 1, halfWidth);
    }
    return coverage;
}

void Glow::Rebuild(const std::vector<Graphic*>& graphics, const Rect& rect, float pixelsPerUnit) {
    // Cleared first, so that the early return below leaves an empty mesh and DrawSubtree submits
    // no halo, even if an older picture is still held.
    mesh_.Clear();
    // The shapes in local units, and how far they reach (text may overflow its rect).
    std::vector<std::pair<Mesh, const Bitmap*>> sources;
    float minX = rect.x, minY = rect.y, maxX = rect.x + rect.width, maxY = rect.y + rect.height;
    for (Graphic* g : graphics) {
        if (!g->IsActiveAndEnabled()) continue;
        Mesh m;
        g->PopulateMesh(m, pixelsPerUnit);
        for (const UIVertex& v : m.vertices) {
            minX = std::min(minX, v.position.x), maxX = std::max(maxX, v.position.x);
            minY = std::min(minY, v.position.y), maxY = std::max(maxY, v.position.y);
        }
        // Fetched after PopulateMesh, since making the mesh may render glyphs and change the
        // texture. An untextured graphic passes null, which counts as fully opaque.
        const Texture* texture = g->MainTexture();
        sources.emplace_back(std::move(m), texture ? &texture->Pixels() : nullptr);
    }
    if (radius_ <= 0.0f || sources.empty()) return;
    // The blur spreads about one radius outward, so the grid is widened by that much on each side;
    // otherwise the halo would be cut off at the border.
    const float pad = radius_;
    const float x0 = minX - pad, y0 = minY - pad;
    const float width = maxX - minX + 2 * pad, height = maxY - minY + 2 * pad;
    // About six cells to a radius, never finer than a screen pixel.
    float cell = std::max(radius_ / 6.0f, 1.0f / std::max(pixelsPerUnit, 1e-3f));
    // With radius 25 at one pixel per unit a cell is about 4.17 units. An element 2000 units wide
    // needs 2050 with padding, so its cells grow to about 8 to stay near the limit.
    cell = std::max(cell, std::max(width, height) / static_cast<float>(kMaxCells));
    const int gw = std::max(1, static_cast<int>(std::ceil(width / cell)));
    const int gh = std::max(1, static_cast<int>(std::ceil(height / cell)));
    // Coverage at twice the resolution, averaged down, so thin strokes are not missed.
    const int fw = gw * 2, fh = gh * 2;
    std::vector<float> fine(static_cast<std::size_t>(fw) * static_cast<std::size_t>(fh), 0.0f);
    // Half-size cells from the same origin, so each 2 x 2 block of the fine grid matches one
    // coverage cell.
    for (const auto& [m, texture] : sources) Rasterize(m, texture, x0, y0, cell / 2, fw, fh, fine);
    std::vector<float> coverage(static_cast<std::size_t>(gw) * static_cast<std::size_t>(gh));
    for (int y = 0; y < gh; ++y)
        for (int x = 0; x < gw; ++x) {
            auto at = [&](int fx, int fy) { return fine[static_cast<std::size_t>(fy) * static_cast<std::size_t>(fw) + static_cast<std::size_t>(fx)]; };
            coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(gw) + static_cast<std::size_t>(x)] =
                0.25f * (at(2 * x, 2 * y) + at(2 * x + 1, 2 * y) + at(2 * x, 2 * y + 1) + at(2 * x + 1, 2 * y + 1));
        }
    // Three passes reach 3 x halfWidth cells, so a third of the radius is taken. Radius 25 with
    // cells of 4.17 gives 2, a reach of 6 cells or 25 units. At least 1, since Blur does nothing
    // at 0.
    const int halfWidth = std::max(1, static_cast<int>(std::lround(radius_ / cell / 3.0f)));
    const std::vector<float> blurred = Blur(std::move(coverage), gw, gh, halfWidth);
    Bitmap bitmap;
    bitmap.width = gw;
    bitmap.height = gh;
    // Every channel starts at 255 and only alpha is written below, so the picture stays white and
    // the tint comes from the vertex colours.
    bitmap.rgba.assign(static_cast<std::size_t>(gw) * static_cast<std::size_t>(gh) * 4, 255);
    for (int row = 0; row < gh; ++row)  // bitmap rows run from the top
        for (int x = 0; x < gw; ++x) {
            // The coverage grid counts rows from the bottom, so it is read upside down here. The
            // gain is applied after the blur and then clamped: at intensity 2, 0.3 becomes 0.6 and
            // 0.6 becomes 1.
            const float a = std::clamp(blurred[static_cast<std::size_t>(gh - 1 - row) * static_cast<std::size_t>(gw) + static_cast<std::size_t>(x)] * intensity_, 0.0f, 1.0f);
            bitmap.rgba[(static_cast<std::size_t>(row) * static_cast<std::size_t>(gw) + static_cast<std::size_t>(x)) * 4 + 3] =
                static_cast<std::uint8_t>(std::lround(a * 255.0f));
        }
    // An existing texture object is refilled rather than replaced, so the pointer given out by
    // Picture stays the same across rebuilds.
    if (picture_) picture_->SetPixels(std::move(bitmap));
    else picture_ = Texture::FromBitmap(std::move(bitmap));
    // The quad spans whole cells, gw * cell rather than `width`, because the cell count was
    // rounded up; using `width` would squeeze the picture slightly.
    mesh_.AddQuad({x0, y0}, {x0 + static_cast<float>(gw) * cell, y0 + static_cast<float>(gh) * cell}, Color::White());
    ++rebuilds_;
}

void Glow::DrawSubtree(DrawContext& context, GameObject& object) {
    const float alpha = context.State().alpha;
    const RectTransform& rt = object.Transform();
    const auto graphics = object.GetComponents<Graphic>();
    const float ppu = std::abs(context.View().PixelsPerUnit());
    // What the blurred shape depends on. Making it may render a text's glyphs (a new texture
    // version), so the key is taken again afterwards.
    const Rect rect = rt.GetRect();
    auto shapeKey = [&] {
        std::uint64_t key = 1469598103934665603ull;
        auto mix = [&](std::uint64_t v) { key = (key ^ v) * 1099511628211ull; };
        // Rounded to 1/64, so tiny float noise does not cause a rebuild: 10.001 and 10 both give
        // 640.
        for (float f : {rect.x, rect.y, rect.width, rect.height, ppu}) mix(static_cast<std::uint64_t>(std::llround(f * 64)));
        mix(settings_);
        for (Graphic* g : graphics) {
            // The address, together with the order of mixing, makes the key change when graphics
            // are added, removed or reordered.
            mix(reinterpret_cast<std::uintptr_t>(g));
            mix(g->IsActiveAndEnabled());
            mix(g->ShapeVersion());
            // Only the alpha of a graphic's colour is mixed in; a change of hue leaves the halo as
            // it is.
            mix(static_cast<std::uint64_t>(std::lround(g->GetColor().a * 255)));
            if (g->IsActiveAndEnabled() && g->MainTexture()) mix(g->MainTexture()->Version());
        }
        return key;
    };
    if (shapeKey() != builtKey_) {
        Rebuild(graphics, rect, ppu);
        builtKey_ = shapeKey();
        // Forces the pixel vertices to be made again, since the quad may have a new size even
        // though the transform, colour and view are unchanged.
        builtTransform_ = ~0ull;
    }
    if (!mesh_.vertices.empty() &&
        (builtTransform_ != rt.Version() || builtAlpha_ != alpha || !(builtColor_ == color_) || !(builtView_ == context.View()))) {
        // The tint is written afresh from color_, while the group alpha is handed to ToPixels
        // separately, so repeated alpha changes do not pile up in mesh_.
        for (UIVertex& v : mesh_.vertices) v.color = color_;
        Shapes::ToPixels(mesh_, rt.LocalToWorldMatrix(), context.View(), alpha, pixels_);
        builtTransform_ = rt.Version();
        builtAlpha_ = alpha;
        builtColor_ = color_;
        builtView_ = context.View();
    }
    // Submitted before the graphics so that the halo lies behind them; a fully transparent halo is
    // not submitted at all.
    if (alpha > 0.0f && color_.a > 0.0f && !mesh_.vertices.empty()) context.Submit(pixels_, mesh_.indices, picture_.get());
    if (drawGraphics_)
        for (Graphic* g : graphics)
            if (g->IsActiveAndEnabled()) g->Draw(context);
    // Children are drawn in every case, also when the glow is invisible or drawGraphics_ is off.
    context.DrawChildren(object);
}

}  // namespace engine
