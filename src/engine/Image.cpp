/*
 * Turns a sprite, or a plain colour when there is none, into triangles for the object's rect. Each
 * setter compares the new value with the stored one and marks the vertices dirty when it differs.
 * PopulateMesh later reads those fields and picks one of four builders: Simple, Sliced, Tiled or
 * Filled. The builders are const and append to the mesh they are given, so the look depends on the
 * fields and the rect alone. Rect y grows upward while texture v grows downward, which is why the
 * builders pair the lower edge with V1.
 */
#include "engine/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"

namespace engine {

// Compares pointers, not pictures: handing in the same Sprite object again leaves the mesh as it
// is.
void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
    if (sprite == sprite_) return;
    sprite_ = std::move(sprite);
    SetVerticesDirty();
}

// Defines a setter that returns early on an equal value, so code may call it every frame without
// causing a rebuild. The value is stored unchecked; an origin outside the method's range is dealt
// with where the mesh is built.
#define PF_IMAGE_SETTER(Name, field, Type) \
    void Image::Name(Type value) {         \
        if (field == value) return;        \
        field = value;                     \
        SetVerticesDirty();                \
    }
PF_IMAGE_SETTER(SetType, type_, Type)
PF_IMAGE_SETTER(SetPreserveAspect, preserveAspect_, bool)
PF_IMAGE_SETTER(SetFillCenter, fillCenter_, bool)
PF_IMAGE_SETTER(SetFillMethod, fillMethod_, FillMethod)
PF_IMAGE_SETTER(SetFillOrigin, fillOrigin_, int)
PF_IMAGE_SETTER(SetFillClockwise, fillClockwise_, bool)
PF_IMAGE_SETTER(SetSlicedFill, slicedFill_, bool)
#undef PF_IMAGE_SETTER

void Image::SetFillAmount(float amount) {
    // NaN must be caught first: std::clamp would let it through, and since NaN differs from itself
    // the equality test below would then mark the mesh dirty on each call.
    amount = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
    if (amount == fillAmount_) return;
    fillAmount_ = amount;
    SetVerticesDirty();
}

void Image::SetPixelsPerUnitMultiplier(float value) {
    // NaN becomes the neutral 1 instead of the 0.01 that std::max would yield. The lower bound
    // keeps the division in UnitsPerPixel away from zero.
    value = std::isnan(value) ? 1.0f : std::max(0.01f, value);
    if (value == pixelsPerUnitMultiplier_) return;
    pixelsPerUnitMultiplier_ = value;
    SetVerticesDirty();
}

float Image::UnitsPerPixel() const {
    // Sprites are authored at 100 pixels per unit of our layout, like the reference canvas.
    const float ppu = sprite_ ? sprite_->PixelsPerUnit() : 100.0f;
    // A sprite at 200 pixels per unit with a multiplier of 2 gives (100 / 200) / 2 = 0.25, so a 40
    // pixel border is drawn 10 units wide.
    return (100.0f / ppu) / pixelsPerUnitMultiplier_;
}

void Image::SetNativeSize() {
    if (!sprite_) return;
    // The multiplier is left out here, unlike in UnitsPerPixel: it scales borders and tiles, not
    // the native size. A 300 pixel wide sprite at 100 pixels per unit becomes 300 units wide.
    const float upp = (100.0f / sprite_->PixelsPerUnit());
    Transform().SetSizeWithCurrentAnchors(0, sprite_->Width() * upp);
    Transform().SetSizeWithCurrentAnchors(1, sprite_->Height() * upp);
    SetVerticesDirty();
}

void Image::PopulateMesh(Mesh& mesh, float) {
    const Rect r = Transform().GetRect();
    // An empty rect adds nothing, and the builders may then divide by the width and height.
    if (r.width <= 0 || r.height <= 0) return;
    // Sliced and Tiled dereference sprite_ without a test, so the case without a sprite has to end
    // here.
    if (!sprite_) {
        // Without a picture the shapes still apply (a plain bar fills, a plain panel tiles as one).
        if (type_ == Type::Filled) Filled(mesh, r);
        else mesh.AddQuad(r.Min(), r.Max(), color_);
        return;
    }
    switch (type_) {
        case Type::Simple: Simple(mesh, preserveAspect_ ? AspectRect(r) : r); break;
        case Type::Sliced: Sliced(mesh, r); break;
        case Type::Tiled: Tiled(mesh, r); break;
        case Type::Filled: Filled(mesh, preserveAspect_ ? AspectRect(r) : r); break;
    }
}

// Finds the largest rect with the sprite's proportions inside r and shares out the spare room by
// the pivot. A square sprite in a 200 x 100 rect gets w = 100; with pivot.x = 0.5 it moves right
// by 50, with pivot.x = 0 it stays at the left edge.
Rect Image::AspectRect(Rect r) const {
    if (!sprite_ || sprite_->Height() <= 0 || r.height <= 0) return r;
    const float aspect = sprite_->Width() / sprite_->Height();
    const Vector2 pivot = Transform().Pivot();
    if (r.width / r.height > aspect) {
        const float w = r.height * aspect;
        return {r.x + (r.width - w) * pivot.x, r.y, w, r.height};
    }
    const float h = r.width / aspect;
    return {r.x, r.y + (r.height - h) * pivot.y, r.width, h};
}

void Image::Simple(Mesh& mesh, Rect r) const {
    const float u0 = sprite_ ? sprite_->U0() : 0, u1 = sprite_ ? sprite_->U1() : 1;
    const float v0 = sprite_ ? sprite_->V0() : 0, v1 = sprite_ ? sprite_->V1() : 1;
    mesh.AddQuad(r.Min(), r.Max(), color_, {u0, v1}, {u1, v0});
}

void Image::Sliced(Mesh& mesh, Rect r) const {
    const Sprite::Border& b = sprite_->GetBorder();
    if (!b.Any()) {
        Simple(mesh, r);
        return;
    }
    const float upp = UnitsPerPixel();
    float L = b.left * upp, R = b.right * upp, B = b.bottom * upp, T = b.top * upp;
    // A rect smaller than its borders shrinks them in proportion rather than folding them over.
    if (L + R > r.width && L + R > 0) {
        // With a width of 30 and borders of 20 + 20, k is 0.75 and each side becomes 15. The
        // middle column then has no width and is skipped in the loop.
        const float k = r.width / (L + R);
        L *= k;
        R *= k;
    }
    if (B + T > r.height && B + T > 0) {
        const float k = r.height / (B + T);
        B *= k;
        T *= k;
    }
    const float tw = static_cast<float>(sprite_->GetTexture()->Width()), th = static_cast<float>(sprite_->GetTexture()->Height());
    const float xs[4] = {r.x, r.x + L, r.x + r.width - R, r.x + r.width};
    const float ys[4] = {r.y, r.y + B, r.y + r.height - T, r.y + r.height};
    // Texture cuts come from the unscaled borders in pixels, divided by the size of the whole
    // texture. Shrunken borders therefore still show their full corner picture, only smaller.
    const float us[4] = {sprite_->U0(), sprite_->U0() + b.left / tw, sprite_->U1() - b.right / tw, sprite_->U1()};
    const float vs[4] = {sprite_->V1(), sprite_->V1() - b.bottom / th, sprite_->V0() + b.top / th, sprite_->V0()};
    // The part of the rect a sliced fill shows; the whole rect otherwise.
    float cx0 = r.x, cx1 = r.x + r.width, cy0 = r.y, cy1 = r.y + r.height;
    // The radial methods match neither branch, so they leave the window at the whole rect; an
    // amount of 0 draws nothing for any method.
    if (slicedFill_) {
        if (fillAmount_ <= 0) return;
        if (fillMethod_ == FillMethod::Horizontal) {
            if (fillOrigin_ == Right) cx0 = cx1 - r.width * fillAmount_;
            else cx1 = cx0 + r.width * fillAmount_;
        } else if (fillMethod_ == FillMethod::Vertical) {
            if (fillOrigin_ == Top) cy0 = cy1 - r.height * fillAmount_;
            else cy1 = cy0 + r.height * fillAmount_;
        }
    }
    // Cuts [a0, a1] with its texture span [t0, t1] to [c0, c1]; false when nothing is left.
    auto cut = [](float& a0, float& a1, float& t0, float& t1, float c0, float c1) {
        const float n0 = std::max(a0, c0), n1 = std::min(a1, c1);
        if (n1 <= n0) return false;
        const float span = a1 - a0;
        // Both texture ends are worked out before a0 and t0 are overwritten. Cutting 0..10 with
        // texture 0..0.1 at 4 gives 0..4 with 0..0.04, so the picture is cropped and not squeezed.
        const float s0 = t0 + (t1 - t0) * (n0 - a0) / span, s1 = t0 + (t1 - t0) * (n1 - a0) / span;
        a0 = n0;
        a1 = n1;
        t0 = s0;
        t1 = s1;
        return true;
    };
    for (int iy = 0; iy < 3; ++iy)
        for (int ix = 0; ix < 3; ++ix) {
            if (ix == 1 && iy == 1 && !fillCenter_) continue;
            float x0 = xs[ix], x1 = xs[ix + 1], y0 = ys[iy], y1 = ys[iy + 1];
            if (x1 - x0 <= 0 || y1 - y0 <= 0) continue;
            float u0 = us[ix], u1 = us[ix + 1], v0 = vs[iy], v1 = vs[iy + 1];
            if (!cut(x0, x1, u0, u1, cx0, cx1) || !cut(y0, y1, v0, v1, cy0, cy1)) continue;
            mesh.AddQuad({x0, y0}, {x1, y1}, color_, {u0, v0}, {u1, v1});
        }
}

void Image::Tiled(Mesh& mesh, Rect r) const {
    const float upp = UnitsPerPixel();
    float tw = sprite_->Width() * upp, th = sprite_->Height() * upp;
    if (tw <= 0 || th <= 0) return;
    // Bound the tile count: a tiny tile on a big rect must not make a million quads.
    constexpr float maxTiles = 128.0f;
    // Tiles grow when more than 128 would be needed along an axis: a 1280 wide rect with 4 unit
    // tiles uses 10 unit tiles.
    tw = std::max(tw, r.width / maxTiles);
    th = std::max(th, r.height / maxTiles);
    const float u0 = sprite_->U0(), u1 = sprite_->U1(), v0 = sprite_->V0(), v1 = sprite_->V1();
    // The small margin stops rounding in the running sum from adding a sliver of a tile at the far
    // edge.
    for (float y = r.y; y < r.y + r.height - 1e-4f; y += th) {
        const float y1 = std::min(y + th, r.y + r.height);
        const float fy = (y1 - y) / th;
        for (float x = r.x; x < r.x + r.width - 1e-4f; x += tw) {
            const float x1 = std::min(x + tw, r.x + r.width);
            // The last tile is cropped: on a 250 wide rect with 100 unit tiles the third spans 50,
            // so fx is 0.5 and it shows the left half of the sprite.
            const float fx = (x1 - x) / tw;
            mesh.AddQuad({x, y}, {x1, y1}, color_, {u0, v1}, {u0 + (u1 - u0) * fx, v1 - (v1 - v0) * fy});
        }
    }
}

namespace {
// Where a ray from `c` at `angle` degrees leaves the unit square.
Vector2 SquareExit(Vector2 c, float angleDeg) {
    const float a = angleDeg * std::numbers::pi_v<float> / 180.0f;
    const float dx = std::cos(a), dy = std::sin(a);
    float t = 1e9f;
    // The nearest side in the ray's direction wins. Tiny components are skipped because the cosine
    // of 90 degrees is not exactly zero in floating point, and dividing by it would give a
    // meaningless distance.
    if (dx > 1e-6f) t = std::min(t, (1 - c.x) / dx);
    if (dx < -1e-6f) t = std::min(t, (0 - c.x) / dx);
    if (dy > 1e-6f) t = std::min(t, (1 - c.y) / dy);
    if (dy < -1e-6f) t = std::min(t, (0 - c.y) / dy);
    if (t > 1e8f) t = 0;
    return {std::clamp(c.x + dx * t, 0.0f, 1.0f), std::clamp(c.y + dy * t, 0.0f, 1.0f)};
}
}  // namespace

void Image::Filled(Mesh& mesh, Rect r) const {
    if (fillAmount_ <= 0.0f) return;
    const float u0 = sprite_ ? sprite_->U0() : 0, u1 = sprite_ ? sprite_->U1() : 1;
    const float v0 = sprite_ ? sprite_->V0() : 0, v1 = sprite_ ? sprite_->V1() : 1;
    // Work in the unit square of the rect; the picture maps linearly onto it.
    auto vertex = [&](Vector2 n) {
        return mesh.AddVertex({r.x + n.x * r.width, r.y + n.y * r.height}, color_, {u0 + (u1 - u0) * n.x, v1 - (v1 - v0) * n.y});
    };
    auto quad = [&](Vector2 a, Vector2 b) {
        const int i0 = vertex(a), i1 = vertex({a.x, b.y}), i2 = vertex(b), i3 = vertex({b.x, a.y});
        mesh.AddTriangle(i0, i1, i2);
        mesh.AddTriangle(i0, i2, i3);
    };
    const float f = fillAmount_;
    switch (fillMethod_) {
        case FillMethod::Horizontal:
            if (fillOrigin_ == Right) quad({1 - f, 0}, {1, 1});
            else quad({0, 0}, {f, 1});
            return;
        case FillMethod::Vertical:
            if (fillOrigin_ == Top) quad({0, 1 - f}, {1, 1});
            else quad({0, 0}, {1, f});
            return;
        default: break;
    }
    Vector2 centre{0.5f, 0.5f};
    float startCw = -90.0f, sweep = 360.0f;
    // The mask keeps the table index in 0..3 for any stored origin: 5 reads as 1.
    const int o = fillOrigin_ & 3;
    if (fillMethod_ == FillMethod::Radial90) {
        // Corners follow the order of Origin90, and each start angle points along the side where a
        // clockwise sweep enters the square. From the lower-left corner it runs from 90 degrees
        // (up) to 0 (right).
        static const Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        static const float starts[4] = {90, 0, -90, 180};
        centre = corners[o];
        startCw = starts[o];
        sweep = 90;
    } else if (fillMethod_ == FillMethod::Radial180) {
        static const Vector2 edges[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        static const float starts[4] = {180, 90, 0, -90};
        centre = edges[o];
        startCw = starts[o];
        sweep = 180;
    } else {
        static const float starts[4] = {-90, 0, 90, 180};
        startCw = starts[o];
    }
    // Counter-clockwise fills start from the other end of the clockwise sweep.
    const float start = fillClockwise_ ? startCw : startCw - sweep;
    // Angles grow counter-clockwise, so a clockwise fill walks them downward.
    const float dir = fillClockwise_ ? -1.0f : 1.0f;
    const float extent = f * sweep;
    struct Stop { float d; Vector2 p; };
    // The outline of the fan starts with the two ends of the sweep; corners of the square that lie
    // between them are added below, as the edge would otherwise cut straight across them.
    std::vector<Stop> stops{{0, SquareExit(centre, start)}, {extent, SquareExit(centre, start + dir * extent)}};
    for (Vector2 c : {Vector2{0, 0}, Vector2{0, 1}, Vector2{1, 1}, Vector2{1, 0}}) {
        // The fan's own centre can be a corner, and it has no direction from itself.
        if (Vector2::Distance(c, centre) < 1e-4f) continue;
        const float angle = std::atan2(c.y - centre.y, c.x - centre.x) * 180.0f / std::numbers::pi_v<float>;
        // Distance along the sweep, brought into 0..360. For a clockwise fill from -90, the
        // lower-left corner at -135 gives 45 and the upper-right one at 45 gives -135, hence 225.
        float d = std::fmod(dir * (angle - start), 360.0f);
        if (d < 0) d += 360.0f;
        // Corners that coincide with an end of the sweep are left out, since they would add
        // triangles without area.
        if (d > 1e-3f && d < extent - 1e-3f) stops.push_back({d, c});
    }
    std::sort(stops.begin(), stops.end(), [](const Stop& a, const Stop& b) { return a.d < b.d; });
    const int c = vertex(centre);
    int prev = vertex(stops[0].p);
    for (std::size_t i = 1; i < stops.size(); ++i) {
        const int next = vertex(stops[i].p);
        // Swapping the two outer points keeps the same winding for both fill directions.
        if (dir < 0) mesh.AddTriangle(c, prev, next);
        else mesh.AddTriangle(c, next, prev);
        prev = next;
    }
}

}  // namespace engine
