/*
 * Checks the geometry of generated shapes by measuring the meshes instead of comparing lists of
 * vertices. Two helpers do the measuring: one adds up the area of the opaque triangles, the other
 * tells how far a point lies from the ideal rounded outline. Expected areas come from plain
 * geometry, with a tolerance because arcs are built from straight pieces. A feathered rim shows up
 * as vertices with alpha 0, which is how the tests tell it from the solid body. Gradients and
 * smoothed curves are sampled at points whose answer is known.
 */
#include "engine/Shapes.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::Color;
using engine::Mesh;
using engine::Rect;
using engine::Vector2;
namespace Shapes = engine::Shapes;

namespace {

constexpr float kPi = 3.14159265f;

// Area covered by the mesh's triangles whose three corners are all opaque (the solid body).
float SolidArea(const Mesh& mesh) {
    float area = 0;
    // Takes three indices at a time; one or two left over at the end are ignored.
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const auto& a = mesh.vertices[mesh.indices[i]];
        const auto& b = mesh.vertices[mesh.indices[i + 1]];
        const auto& c = mesh.vertices[mesh.indices[i + 2]];
        // One transparent corner is enough to mark a triangle as part of the feathered rim.
        if (a.color.a == 0 || b.color.a == 0 || c.color.a == 0) continue;
        // Half the cross product of two sides. The absolute value makes winding irrelevant, but it
        // also means overlapping triangles count twice.
        area += std::abs((b.position.x - a.position.x) * (c.position.y - a.position.y) -
                         (c.position.x - a.position.x) * (b.position.y - a.position.y)) * 0.5f;
    }
    return area;
}

// Distance from p to the rounded rectangle's edge, negative inside.
float SignedDistance(const Rect& rect, float radius, Vector2 p) {
    const Vector2 c = rect.Center();
    // Symmetry folds the point into one quadrant, and q is its offset from the centre of that
    // corner's arc. For a 100 x 40 rect with radius 8, the middle of the right side gives qx = 50
    // - 42 = 8 and qy = 0 - 12 = -12, so the result is 8 + 0 - 8 = 0, on the edge. The centre
    // gives -12 - 8 = -20.
    const float qx = std::abs(p.x - c.x) - (rect.width * 0.5f - radius);
    const float qy = std::abs(p.y - c.y) - (rect.height * 0.5f - radius);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

TEST(Shapes, RadiusIsClampedToHalfTheShorterSide) {
    const Rect rect{0, 0, 100, 40};
    struct Case { float asked, used; };
    // Half the shorter side is 20, the upper limit. Negative and NaN radii become 0.
    for (const Case c : {Case{10, 10}, Case{30, 20}, Case{1000, 20}, Case{0, 0}, Case{-5, 0}, Case{NAN, 0}})
        EXPECT_FLOAT_EQ(Shapes::ClampRadius(rect, c.asked), c.used) << c.asked;
}

TEST(Shapes, RoundedRectCoversTheRoundedAreaWithAFeatheredRim) {
    const Rect rect{10, 20, 100, 40};
    for (float radius : {0.0f, 8.0f, 500.0f}) {
        // Only the expected values use the clamped radius. The shape gets the raw one, so with 500
        // it must reduce it to 20 by itself.
        const float r = Shapes::ClampRadius(rect, radius);
        Mesh hard;
        Shapes::AddRoundedRect(hard, rect, radius, Color::White(), 0.0f, 8.0f);
        // Rounding cuts (4 - pi) * r * r off the full 4000, the difference between a square of
        // side 2r and its circle. For r = 8 that is about 55.
        EXPECT_NEAR(SolidArea(hard), 100 * 40 - (4 - kPi) * r * r, 4.0f) << radius;

        Mesh soft;
        Shapes::AddRoundedRect(soft, rect, radius, Color(1, 0, 0, 0.8f), 2.0f, 8.0f);
        int rim = 0;
        for (const auto& v : soft.vertices) {
            const float d = SignedDistance(rect, r, v.position);
            if (v.color.a == 0) {
                ++rim;
                // A feather of 2 is centred on the outline, one unit to each side. At radius 0 a
                // square outer corner would be sqrt 2 away and fail, so the rim has to go round
                // the corner.
                EXPECT_NEAR(d, 1.0f, 0.05f) << "outer strip one unit outside at radius " << radius;
            } else {
                EXPECT_FLOAT_EQ(v.color.a, 0.8f);
                EXPECT_LE(d, -0.95f) << "solid part one unit inside at radius " << radius;
            }
        }
        EXPECT_GT(rim, 4);
    }
}

TEST(Shapes, RingLeavesItsMiddleOpenAndFillsWhenThick) {
    const Rect rect{0, 0, 60, 60};
    Mesh ring;
    Shapes::AddRoundedRing(ring, rect, 10, 5, Color::White(), 0.0f, 8.0f);
    const float outer = 60 * 60 - (4 - kPi) * 100;
    // A ring 5 thick inside a 60 x 60 rect leaves a 50 x 50 hole, whose radius shrinks from 10 to
    // 5, hence the 25.
    const float inner = 50 * 50 - (4 - kPi) * 25;
    EXPECT_NEAR(SolidArea(ring), outer - inner, 4.0f);
    // No vertex may lie deeper than the thickness, or the hole would be partly covered.
    for (const auto& v : ring.vertices) EXPECT_GE(SignedDistance(rect, 10, v.position), -5.01f);

    Mesh thick;
    // 40 is more than half the side, so no hole remains and the area is that of the whole rounded
    // rect.
    Shapes::AddRoundedRing(thick, rect, 10, 40, Color::White(), 0.0f, 8.0f);
    EXPECT_NEAR(SolidArea(thick), outer, 4.0f);
}

TEST(Shapes, TexturedQuadMapsPositionsLinearlyIntoTheUvRange) {
    const Rect rect{0, 0, 200, 100};
    Mesh mesh;
    Shapes::AddRoundedTexturedQuad(mesh, rect, 20, Color::White(), {0.25f, 1.0f}, {0.75f, 0.0f}, 2.0f);
    for (const auto& v : mesh.vertices) {
        // The feather puts vertices just outside the rect. Without the clamp, x = 201 would map to
        // 0.7525 and sample beyond the asked range.
        const float tx = std::clamp(v.position.x / 200.0f, 0.0f, 1.0f);
        const float ty = std::clamp(v.position.y / 100.0f, 0.0f, 1.0f);
        EXPECT_NEAR(v.uv.x, 0.25f + 0.5f * tx, 1e-5f);
        EXPECT_NEAR(v.uv.y, 1.0f - ty, 1e-5f);
        EXPECT_GE(v.uv.x, 0.25f);
        EXPECT_LE(v.uv.x, 0.75f);
    }
}

TEST(Shapes, GradientRunsAlongItsAngle) {
    const Rect rect{0, 0, 100, 100};
    const Color red{1, 0, 0, 1}, blue{0, 0, 1, 0.5f};
    struct Case { float angle; Vector2 atFrom, atTo; };
    // At 45 degrees the run goes from corner to corner, so its length depends on the angle. The
    // centre is halfway at every angle tested.
    for (const Case c : {Case{0, {0, 50}, {100, 50}}, Case{90, {50, 0}, {50, 100}}, Case{180, {100, 50}, {0, 50}},
                         Case{45, {0, 0}, {100, 100}}, Case{-90, {50, 100}, {50, 0}}}) {
        const Color start = Shapes::GradientAt(rect, red, blue, c.angle, c.atFrom);
        EXPECT_NEAR(start.r, 1.0f, 1e-5f) << c.angle;
        EXPECT_NEAR(start.b, 0.0f, 1e-5f) << c.angle;
        const Color end = Shapes::GradientAt(rect, red, blue, c.angle, c.atTo);
        EXPECT_NEAR(end.b, 1.0f, 1e-5f) << c.angle;
        EXPECT_NEAR(end.a, 0.5f, 1e-5f) << c.angle;
        EXPECT_NEAR(Shapes::GradientAt(rect, red, blue, c.angle, {50, 50}).r, 0.5f, 1e-5f) << c.angle;
    }
    Mesh quad;
    quad.AddQuad({0, 0}, {100, 100}, Color(1, 1, 1, 0.5f));
    Shapes::ApplyLinearGradient(quad, rect, red, blue, 0);
    // The vertex at (0, 0) is at the red start: alpha 1 times the vertex's own 0.5 gives 0.5.
    EXPECT_EQ(quad.vertices[0].color, Color(1, 0, 0, 0.5f)) << "multiplies the vertex colour";
}

TEST(Shapes, PolylineHasItsWidthAndMitredJoins) {
    const std::vector<Vector2> straight = {{0, 0}, {10, 0}, {10, 0}, {20, 0}};  // a repeated point is dropped
    Mesh line;
    Shapes::AddPolyline(line, straight, 4, Color::White(), 0);
    // 20 long times 4 wide is 80.
    EXPECT_NEAR(SolidArea(line), 80, 1e-3f);
    for (const auto& v : line.vertices) EXPECT_NEAR(std::abs(v.position.y), 2.0f, 1e-5f);

    const std::vector<Vector2> corner = {{0, 0}, {10, 0}, {10, 10}};
    Mesh bent;
    Shapes::AddPolyline(bent, corner, 4, Color::White(), 2);
    // The join's corners sit on the diagonal at half width times sqrt 2 (inner edge) and
    // (half width + half feather) times sqrt 2 (feathered outer edge).
    const auto& outerFringe = bent.vertices[4];
    EXPECT_EQ(outerFringe.color.a, 0);
    EXPECT_NEAR(Vector2::Distance(outerFringe.position, {10, 0}), 3 * std::sqrt(2.0f), 1e-4f);
    // Half width 2 less half feather 1 leaves 1, lengthened by sqrt 2 at a right-angled join.
    EXPECT_NEAR(Vector2::Distance(bent.vertices[5].position, {10, 0}), 1 * std::sqrt(2.0f), 1e-4f);

    Mesh nothing;
    // The repeated point is dropped, and one point alone makes no line.
    const std::vector<Vector2> single = {{5, 5}, {5, 5}};
    Shapes::AddPolyline(nothing, single, 4, Color::White());
    EXPECT_TRUE(nothing.vertices.empty());
}

TEST(Shapes, SmoothCurvePassesThroughPointsWithoutOvershoot) {
    const std::vector<Vector2> values = {{0, 0}, {1, 5}, {2, 5}, {3, 0}, {4, 2}};
    const auto curve = Shapes::SmoothCurve(values, 10);
    // Four segments of 10 steps plus the end point make 41, so input point i sits at index i * 10.
    ASSERT_EQ(curve.size(), 41u);
    for (std::size_t i = 0; i < values.size(); ++i) EXPECT_EQ(curve[i * 10], values[i]);
    for (const auto& p : curve) {
        if (p.x >= 1 && p.x <= 2) {
            EXPECT_NEAR(p.y, 5, 1e-4f) << "flat between equal values";
        }
        EXPECT_GE(p.y, -1e-4f);
        EXPECT_LE(p.y, 5 + 1e-4f);
    }
    for (std::size_t i = 1; i < curve.size(); ++i) EXPECT_GE(curve[i].x, curve[i - 1].x) << "never runs backwards";
    // Smooth: the middle of a segment is not on the straight chord.
    EXPECT_GT(std::abs(curve[2].y - 1.0f), 0.1f);
}

}  // namespace
