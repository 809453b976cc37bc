/*
 * Builds meshes for rounded rects, rings, lines and curves, tints them with gradients and converts
 * them to pixel vertices. The rounded shapes rest on one idea: Outline returns rings of equal
 * point count at different insets, Fan fills the innermost and Strip joins two of them. Soft edges
 * are strips whose alpha runs to zero, half of the feather inside the true edge and half outside.
 * The Add functions append to the mesh they are given, so shapes can share one, while ToPixels
 * overwrites its output.
 */
#include "engine/Shapes.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace engine::Shapes {

namespace {

constexpr float kPi = 3.14159265358979f;

// The outline of `rect` moved inward by `inset` (outward when negative), with corner `radius`
// (clamped to what the moved rect can hold), as 4 x (segments + 1) points counter-clockwise from
// the right end of the top edge's rounded corner.
std::vector<Vector2> Outline(const Rect& rect, float inset, float radius, int segments) {
    const Vector2 centre = rect.Center();
    // An inset larger than the rect collapses it to a line or a point instead of turning it inside
    // out.
    const float halfW = std::max(rect.width * 0.5f - inset, 0.0f);
    const float halfH = std::max(rect.height * 0.5f - inset, 0.0f);
    // A negative radius becomes 0. The corner then yields segments + 1 points on one spot, so the
    // point count stays the same and Strip can pair the outlines by index.
    const float r = std::clamp(radius, 0.0f, std::min(halfW, halfH));
    const Vector2 corners[4] = {
        {centre.x + halfW - r, centre.y + halfH - r},  // top right: 0..90 degrees
        {centre.x - halfW + r, centre.y + halfH - r},  // top left: 90..180
        {centre.x - halfW + r, centre.y - halfH + r},  // bottom left: 180..270
        {centre.x + halfW - r, centre.y - halfH + r},  // bottom right: 270..360
    };
    std::vector<Vector2> points;
    points.reserve(static_cast<std::size_t>(4 * (segments + 1)));
    for (int corner = 0; corner < 4; ++corner) {
        for (int step = 0; step <= segments; ++step) {
            // Corner 1, step 2 of 4 gives (1 + 0.5) * 90 = 135 degrees. At least one segment is
            // needed, as the step is divided by the count; CornerSegments guarantees it.
            const float angle = (static_cast<float>(corner) + static_cast<float>(step) / static_cast<float>(segments)) * kPi * 0.5f;
            points.push_back({corners[corner].x + r * std::cos(angle), corners[corner].y + r * std::sin(angle)});
        }
    }
    return points;
}

// Joins two outlines of equal length with quads; colours per side.
void Strip(Mesh& mesh, const std::vector<Vector2>& a, Color colorA, const std::vector<Vector2>& b, Color colorB,
           const std::function<Vector2(Vector2)>& uv) {
    // Vertices go in as pairs, a then b, so point i sits at base + 2i and base + 2i + 1. The
    // modulo below joins the last pair to the first and closes the ring.
    const int base = static_cast<int>(mesh.vertices.size());
    const int count = static_cast<int>(a.size());
    for (int i = 0; i < count; ++i) {
        mesh.AddVertex(a[i], colorA, uv(a[i]));
        mesh.AddVertex(b[i], colorB, uv(b[i]));
    }
    for (int i = 0; i < count; ++i) {
        const int next = (i + 1) % count;
        const int a0 = base + 2 * i, b0 = a0 + 1, a1 = base + 2 * next, b1 = a1 + 1;
        mesh.AddTriangle(a0, b0, b1);
        mesh.AddTriangle(a0, b1, a1);
    }
}

// A fan from the centre to the outline.
void Fan(Mesh& mesh, Vector2 centre, const std::vector<Vector2>& outline, Color color, const std::function<Vector2(Vector2)>& uv) {
    // The centre goes in before `base` is taken, so base + i is outline point i.
    const int middle = mesh.AddVertex(centre, color, uv(centre));
    const int base = static_cast<int>(mesh.vertices.size());
    for (const Vector2& p : outline) mesh.AddVertex(p, color, uv(p));
    const int count = static_cast<int>(outline.size());
    for (int i = 0; i < count; ++i) mesh.AddTriangle(middle, base + i, base + (i + 1) % count);
}

void FilledShape(Mesh& mesh, const Rect& rect, float radius, Color color, float feather, float pixelsPerUnit,
                 const std::function<Vector2(Vector2)>& uv) {
    // Written as a negated comparison so that NaN sizes are turned away along with zero and
    // negative ones.
    if (!(rect.width > 0.0f) || !(rect.height > 0.0f)) return;
    const float r = ClampRadius(rect, radius);
    const float half = std::max(feather, 0.0f) * 0.5f;
    // The segment count comes from the outermost arc, the longest one, and is shared by both
    // outlines because Strip needs matching points.
    const int segments = CornerSegments(r + half, pixelsPerUnit);
    if (half <= 0.0f) {
        Fan(mesh, rect.Center(), Outline(rect, 0.0f, r, segments), color, uv);
        return;
    }
    // Inset and radius change together, which keeps the arcs on the same corner centres. A 100 by
    // 40 rect with radius 8 and feather 4 gives an inner outline of 96 by 36 with radius 6 and an
    // outer one of 104 by 44 with radius 10.
    const auto inner = Outline(rect, half, r - half, segments);
    const auto outer = Outline(rect, -half, r + half, segments);
    Fan(mesh, rect.Center(), inner, color, uv);
    Strip(mesh, inner, color, outer, color.WithAlpha(0.0f), uv);
}

// A zero vector stays zero instead of being divided by its length; AddPolyline uses that to detect
// a full reversal.
Vector2 Normalised(Vector2 v) {
    const float length = v.Length();
    return length > 0.0f ? v / length : Vector2{0, 0};
}

Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }

float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }

}  // namespace

float ClampRadius(const Rect& rect, float radius) {
    // Half the shorter side is the limit, where two corners meet: 20 for a 100 by 40 rect. The
    // outer max keeps it at zero for a rect of negative size.
    const float limit = std::max(0.0f, std::min(rect.width, rect.height) * 0.5f);
    if (!(radius > 0.0f)) return 0.0f;  // also NaN
    return std::min(radius, limit);
}

int CornerSegments(float radius, float pixelsPerUnit) {
    const float pixels = radius * std::max(pixelsPerUnit, 0.0f);
    if (!(pixels > 0.5f)) return 1;
    // The count grows with the square root of the radius in pixels, which keeps the gap between
    // chord and arc about constant: 16 pixels give 4 * 1.6 = 6.4, so 7 segments, and from 225
    // pixels on the cap of 24 applies.
    return std::clamp(static_cast<int>(std::ceil(std::sqrt(pixels) * 1.6f)), 2, 24);
}

void AddRoundedRect(Mesh& mesh, const Rect& rect, float radius, Color color, float feather, float pixelsPerUnit) {
    FilledShape(mesh, rect, radius, color, feather, pixelsPerUnit, [](Vector2) { return Vector2{}; });
}

void AddRoundedTexturedQuad(Mesh& mesh, const Rect& rect, float radius, Color tint, Vector2 uvMin, Vector2 uvMax,
                            float feather, float pixelsPerUnit) {
    auto uv = [&](Vector2 p) {
        // The feathered strip reaches past the rect: clamp so it repeats the edge texels.
        const float tx = std::clamp((p.x - rect.x) / rect.width, 0.0f, 1.0f);
        const float ty = std::clamp((p.y - rect.y) / rect.height, 0.0f, 1.0f);
        return Vector2{uvMin.x + (uvMax.x - uvMin.x) * tx, uvMin.y + (uvMax.y - uvMin.y) * ty};
    };
    // The uv function divides by the rect's sides; FilledShape returns on an empty rect before
    // calling it.
    FilledShape(mesh, rect, radius, tint, feather, pixelsPerUnit, uv);
}

// Covers the same kind of shape as AddRoundedTexturedQuad, but puts up to three axis-aligned
// rectangles in `quads` and the corners with the soft edge in `rim`. The caller joins the two
// meshes and has to shift the rim's indices.
void AddRoundedTexturedQuadSplit(Mesh& quads, Mesh& rim, const Rect& rect, float radius, Color tint, Vector2 uvMin, Vector2 uvMax,
                                 float feather, float pixelsPerUnit) {
    if (!(rect.width > 0.0f) || !(rect.height > 0.0f)) return;
    auto uv = [&](Vector2 p) {
        const float tx = std::clamp((p.x - rect.x) / rect.width, 0.0f, 1.0f);
        const float ty = std::clamp((p.y - rect.y) / rect.height, 0.0f, 1.0f);
        return Vector2{uvMin.x + (uvMax.x - uvMin.x) * tx, uvMin.y + (uvMax.y - uvMin.y) * ty};
    };
    const float half = std::max(feather, 0.0f) * 0.5f;
    // The radius is raised to half the feather where the rect has room, so the side strips do not
    // get a negative width. With feather 16 and radius 3, r becomes 8 and the corner discs vanish.
    const float r = std::max(ClampRadius(rect, radius), std::min(half, std::min(rect.width, rect.height) * 0.5f));
    const float x0 = rect.x, x1 = rect.x + rect.width, y0 = rect.y, y1 = rect.y + rect.height;
    auto quad = [&](Vector2 min, Vector2 max) {
        // Drops slivers, such as the side strips when r equals half the feather.
        if (max.x - min.x > 1e-4f && max.y - min.y > 1e-4f) quads.AddQuad(min, max, tint, uv(min), uv(max));
    };
    // For a 100 by 60 rect at the origin with r 12 and half 8, the column spans x 12 to 88 and y 8
    // to 52, and the left strip x 8 to 12 and y 12 to 48. The corner left between them is filled
    // by a disc of radius 4 around (12, 12).
    quad({x0 + r, y0 + half}, {x1 - r, y1 - half});  // the middle column
    quad({x0 + half, y0 + r}, {x0 + r, y1 - r});     // left and right strips
    quad({x1 - r, y0 + r}, {x1 - half, y1 - r});
    // Quarter discs in the corners, between the strips.
    const int segments = CornerSegments(r + half, pixelsPerUnit);
    // The same corner order as in Outline, so the same angle formula applies and the disc's arc
    // points meet those of the soft strip below.
    const Vector2 centres[4] = {{x1 - r, y1 - r}, {x0 + r, y1 - r}, {x0 + r, y0 + r}, {x1 - r, y0 + r}};
    const float inner = r - half;
    for (int corner = 0; corner < 4 && inner > 0.0f; ++corner) {
        const int middle = rim.AddVertex(centres[corner], tint, uv(centres[corner]));
        for (int step = 0; step <= segments; ++step) {
            const float angle = (static_cast<float>(corner) + static_cast<float>(step) / static_cast<float>(segments)) * kPi * 0.5f;
            const Vector2 p{centres[corner].x + inner * std::cos(angle), centres[corner].y + inner * std::sin(angle)};
            rim.AddVertex(p, tint, uv(p));
            // Arc point `step` is vertex middle + 1 + step, so this triangle joins the previous
            // point and the current one to the centre.
            if (step > 0) rim.AddTriangle(middle, middle + step, middle + step + 1);
        }
    }
    if (half > 0.0f) {
        const auto innerOutline = Outline(rect, half, r - half, segments);
        const auto outerOutline = Outline(rect, -half, r + half, segments);
        Strip(rim, innerOutline, tint, outerOutline, tint.WithAlpha(0.0f), uv);
    }
}

// Rounds the leading rectangles to whole pixels and moves other vertices lying on the same edges
// along with them, so no gap opens between the two. It records each coordinate before and after
// rounding: if an edge at 12.4 goes to 12, a rim vertex at 12.405 follows it to 12, while one at
// 15.3 stays. X and y are matched separately.
void SnapLeadingQuads(std::vector<Vertex>& pixels, std::size_t quadVertices) {
    quadVertices = std::min(quadVertices, pixels.size());
    std::vector<std::pair<float, float>> xs, ys;
    xs.reserve(quadVertices);
    ys.reserve(quadVertices);
    for (std::size_t i = 0; i < quadVertices; ++i) {
        Vertex& v = pixels[i];
        xs.emplace_back(v.x, std::round(v.x));
        ys.emplace_back(v.y, std::round(v.y));
        v.x = std::round(v.x);
        v.y = std::round(v.y);
    }
    auto snap = [](float& value, const std::vector<std::pair<float, float>>& edges) {
        for (const auto& [from, to] : edges)
            if (std::abs(value - from) < 1e-2f) {
                value = to;
                return;
            }
    };
    for (std::size_t i = quadVertices; i < pixels.size(); ++i) {
        snap(pixels[i].x, xs);
        snap(pixels[i].y, ys);
    }
}

void AddRoundedRing(Mesh& mesh, const Rect& rect, float radius, float thickness, Color color, float feather, float pixelsPerUnit) {
    if (!(rect.width > 0.0f) || !(rect.height > 0.0f) || !(thickness > 0.0f)) return;
    const float shorterHalf = std::min(rect.width, rect.height) * 0.5f;
    // A band this thick leaves no hole, so the ring becomes a filled shape.
    if (thickness >= shorterHalf) {
        AddRoundedRect(mesh, rect, radius, color, feather, pixelsPerUnit);
        return;
    }
    const float r = ClampRadius(rect, radius);
    // The feather is limited to the thickness, or the two soft edges would overlap inside the
    // band: thickness 2 with feather 6 gives half 1 and no solid part.
    const float half = std::min(std::max(feather, 0.0f) * 0.5f, thickness * 0.5f);
    const int segments = CornerSegments(r + half, pixelsPerUnit);
    auto noUv = [](Vector2) { return Vector2{}; };
    const Color clear = color.WithAlpha(0.0f);
    // With thickness 6 and feather 2 the band is solid from inset 1 to 5 and fades from 1 out to
    // -1 and from 5 in to 7. Radii shrink by the same insets, and Outline stops them at zero,
    // which makes the inner corners square.
    const auto outerIn = Outline(rect, half, r - half, segments);
    const auto innerOut = Outline(rect, thickness - half, r - thickness + half, segments);
    Strip(mesh, outerIn, color, innerOut, color, noUv);
    if (half > 0.0f) {
        Strip(mesh, Outline(rect, -half, r + half, segments), clear, outerIn, color, noUv);
        Strip(mesh, innerOut, color, Outline(rect, thickness + half, r - thickness - half, segments), clear, noUv);
    }
}

Color GradientAt(const Rect& bounds, Color from, Color to, float angleDegrees, Vector2 point) {
    const float angle = angleDegrees * kPi / 180.0f;
    const Vector2 direction{std::cos(angle), std::sin(angle)};
    // Projects the four corners on the direction to find the range, so the end colours land on the
    // extreme corners at any angle. For a box 100 wide at the origin and angle 0, the range is 0
    // to 100 and a point at x = 25 gets t = 0.25.
    float low = Dot(bounds.Min(), direction), high = low;
    for (Vector2 corner : {Vector2{bounds.x + bounds.width, bounds.y}, Vector2{bounds.x, bounds.y + bounds.height}, bounds.Max()}) {
        low = std::min(low, Dot(corner, direction));
        high = std::max(high, Dot(corner, direction));
    }
    // A box without extent along the direction gives `from` instead of dividing by zero.
    const float t = high > low ? std::clamp((Dot(point, direction) - low) / (high - low), 0.0f, 1.0f) : 0.0f;
    return Color::Lerp(from, to, t);
}

// Multiplies into the colours already there, so a feathered edge with alpha 0 stays clear. Passing
// the vertex count from before a shape was added limits the gradient to that shape.
void ApplyLinearGradient(Mesh& mesh, const Rect& bounds, Color from, Color to, float angleDegrees, std::size_t firstVertex) {
    for (std::size_t i = firstVertex; i < mesh.vertices.size(); ++i) {
        UIVertex& vertex = mesh.vertices[i];
        vertex.color = vertex.color * GradientAt(bounds, from, to, angleDegrees, vertex.position);
    }
}

void AddPolyline(Mesh& mesh, std::span<const Vector2> input, float width, Color color, float feather) {
    std::vector<Vector2> points;
    for (const Vector2& p : input) {
        // A point that is not finite is left out and its neighbours are joined directly. Near
        // duplicates go as well, because a segment without length has no direction.
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        if (points.empty() || Vector2::Distance(points.back(), p) > 1e-4f) points.push_back(p);
    }
    if (points.size() < 2 || !(width > 0.0f)) return;
    const float half = width * 0.5f;
    const float fringe = std::max(feather, 0.0f) * 0.5f;
    // Width 4 with feather 2 gives a solid core out to 1 and clear edges at 3. A line thinner than
    // its feather keeps a core of zero width, so it still peaks at the full colour in the middle.
    const float innerOffset = std::max(half - fringe, 0.0f);
    const float outerOffset = half + fringe;
    const Color clear = color.WithAlpha(0.0f);
    const bool feathered = fringe > 0.0f;
    const int perPoint = feathered ? 4 : 2;

    const int base = static_cast<int>(mesh.vertices.size());
    const std::size_t count = points.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The end points have one segment only and use its direction for both sides, which cuts
        // the line off square.
        const Vector2 before = i > 0 ? Normalised(points[i] - points[i - 1]) : Normalised(points[1] - points[0]);
        const Vector2 after = i + 1 < count ? Normalised(points[i + 1] - points[i]) : before;
        Vector2 tangent = Normalised(before + after);
        if (tangent.Length() == 0.0f) tangent = after;  // a full turn back
        const Vector2 normal = Perpendicular(tangent);
        // Miter: the offset grows as the join sharpens; capped at twice the width (then it bevels).
        const float cosHalf = std::max(Dot(normal, Perpendicular(after)), 0.25f);
        // At a right-angle turn cosHalf is about 0.707, so a half width of 2 is laid out at 2.83
        // along the join and the straight parts keep their width.
        const float scale = 1.0f / cosHalf;
        const Vector2 p = points[i];
        if (feathered) {
            mesh.AddVertex(p + normal * (outerOffset * scale), clear);
            mesh.AddVertex(p + normal * (innerOffset * scale), color);
            mesh.AddVertex(p - normal * (innerOffset * scale), color);
            mesh.AddVertex(p - normal * (outerOffset * scale), clear);
        } else {
            mesh.AddVertex(p + normal * (half * scale), color);
            mesh.AddVertex(p - normal * (half * scale), color);
        }
    }
    for (std::size_t i = 0; i + 1 < count; ++i) {
        const int a = base + static_cast<int>(i) * perPoint;
        const int b = a + perPoint;
        // Joins the two cross-sections lane by lane: three lanes with a feather (fade, core,
        // fade), one without.
        for (int lane = 0; lane + 1 < perPoint; ++lane) {
            mesh.AddTriangle(a + lane, a + lane + 1, b + lane + 1);
            mesh.AddTriangle(a + lane, b + lane + 1, b + lane);
        }
    }
}

// The four weights add up to 1; t = 0 gives p0 and t = 1 gives p3, while p1 and p2 only pull the
// curve.
Vector2 CubicBezier(Vector2 p0, Vector2 p1, Vector2 p2, Vector2 p3, float t) {
    const float u = 1.0f - t;
    return p0 * (u * u * u) + p1 * (3.0f * u * u * t) + p2 * (3.0f * u * t * t) + p3 * (t * t * t);
}

std::vector<Vector2> SmoothCurve(std::span<const Vector2> points, int samplesPerSegment) {
    std::vector<Vector2> curve;
    if (points.size() < 3) {
        curve.assign(points.begin(), points.end());
        return curve;
    }
    const int samples = std::max(samplesPerSegment, 1);
    const std::size_t count = points.size();
    for (std::size_t i = 0; i + 1 < count; ++i) {
        // At either end the missing neighbour is replaced by the end point itself.
        const Vector2 p0 = points[i > 0 ? i - 1 : i];
        const Vector2 p1 = points[i];
        const Vector2 p2 = points[i + 1];
        const Vector2 p3 = points[i + 2 < count ? i + 2 : i + 1];
        // The slope at a point follows the line between its two neighbours, and a sixth of that
        // line places the Bezier control point, so adjoining segments meet in one direction unless
        // the clamp below steps in.
        Vector2 c1 = p1 + (p2 - p0) / 6.0f;
        Vector2 c2 = p2 - (p3 - p1) / 6.0f;
        const float lowY = std::min(p1.y, p2.y), highY = std::max(p1.y, p2.y);
        const float lowX = std::min(p1.x, p2.x), highX = std::max(p1.x, p2.x);
        // Keeps the control points inside the box of p1 and p2, and with them the curve, so it
        // does not overshoot the data. For heights 20, 10, 10 the control point would sit at 10 -
        // 10 / 6 = 8.33 and is put back to 10.
        c1 = {std::clamp(c1.x, lowX, highX), std::clamp(c1.y, lowY, highY)};
        c2 = {std::clamp(c2.x, lowX, highX), std::clamp(c2.y, lowY, highY)};
        // Stops short of the segment's end, which is the next segment's first sample; the last
        // point is added after the loop. Four points with 8 samples give 3 * 8 + 1 = 25 points.
        for (int s = 0; s < samples; ++s) curve.push_back(CubicBezier(p1, c1, c2, p2, static_cast<float>(s) / static_cast<float>(samples)));
    }
    curve.push_back(points.back());
    return curve;
}

void AddCurve(Mesh& mesh, std::span<const Vector2> points, float width, Color color, float feather, int samplesPerSegment) {
    const auto curve = SmoothCurve(points, samplesPerSegment);
    AddPolyline(mesh, curve, width, color, feather);
}

void ToPixels(const Mesh& mesh, const Matrix2D& localToWorld, const DrawView& view, float alpha, std::vector<Vertex>& out) {
    // NaN and negative values become 0, values from 1 up become 255, and 0.5 rounds to 128.
    auto byte = [](float v) -> std::uint8_t {
        if (!(v > 0.0f)) return 0;
        if (v >= 1.0f) return 255;
        return static_cast<std::uint8_t>(std::lround(v * 255.0f));
    };
    // Output vertex i stands for mesh vertex i, so the mesh's index list can be used with the
    // pixel vertices unchanged. The extra alpha scales only the vertex alpha, not the colour
    // channels.
    out.resize(mesh.vertices.size());
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        const UIVertex& v = mesh.vertices[i];
        const Vector2 p = view.ToPixels(localToWorld.TransformPoint(v.position));
        out[i] = {p.x, p.y, byte(v.color.r), byte(v.color.g), byte(v.color.b), byte(v.color.a * alpha), v.uv.x, v.uv.y};
    }
}

}  // namespace engine::Shapes
