/*
 * Checks the meshes an Image builds by measuring them, not by comparing vertex lists. Each test
 * sets the rect and the image's properties, calls Build, and compares the covered area, its centre
 * or the distinct x positions. With the pivot at (0, 0) the mesh runs from 0 to the rect's width
 * and height, y pointing up, so the expected numbers can be read as plain coordinates. The world
 * is global and is reset around each test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/World.h"

using namespace engine;

namespace {

class ImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Instance().Reset();
        object = GameObject::Create("Image");
        object->Transform().SetPivot({0, 0});
        object->Transform().SetSizeDelta({100, 100});
        image = object->AddComponent<Image>();
        // A 30 x 30 picture with 10-pixel borders.
        Bitmap b;
        b.width = b.height = 30;
        // Four bytes per pixel, 3600 in all, each 255: opaque white.
        b.rgba.assign(30 * 30 * 4, 255);
        image->SetSprite(Sprite::Create(Texture::FromBitmap(b), Sprite::Border{10, 10, 10, 10}));
    }
    void TearDown() override { World::Instance().Reset(); }

    Mesh Build() {
        Mesh m;
        image->PopulateMesh(m, 1.0f);
        return m;
    }
    // Covered area, and its centre, of the triangles.
    static float Area(const Mesh& m, Vector2* centre = nullptr) {
        float area = 0;
        Vector2 c;
        for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
            const Vector2 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                          d = m.vertices[m.indices[i + 2]].position;
            // Half the cross product of two edges. The absolute value makes the winding
            // irrelevant, and overlapping triangles add up, so a mesh that covers a spot twice
            // shows as too much area.
            const float t = std::abs((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y)) / 2;
            area += t;
            // Each triangle's centroid is weighted by its area; dividing by the total below gives
            // the centre of the whole shape.
            c += (a + b + d) * (t / 3);
        }
        // An empty mesh leaves the caller's centre untouched and avoids a division by zero.
        if (centre && area > 0) *centre = c / area;
        return area;
    }
    // The distinct x positions are the column edges of the mesh. They are compared exactly, so two
    // edges that differ by rounding would be listed twice.
    static std::vector<float> Xs(const Mesh& m) {
        std::vector<float> xs;
        for (const auto& v : m.vertices)
            if (std::find(xs.begin(), xs.end(), v.position.x) == xs.end()) xs.push_back(v.position.x);
        std::sort(xs.begin(), xs.end());
        return xs;
    }

    GameObject* object = nullptr;
    Image* image = nullptr;
};

TEST_F(ImageTest, SlicedCornersKeepTheirSizeScaledByTheMultiplier) {
    image->SetType(Image::Type::Sliced);
    object->Transform().SetSizeDelta({200, 50});
    // The 10-unit borders keep their size and only the middle stretches: 200 - 10 = 190.
    EXPECT_EQ(Xs(Build()), (std::vector<float>{0, 10, 190, 200}));
    EXPECT_FLOAT_EQ(Area(Build()), 200 * 50);
    image->SetPixelsPerUnitMultiplier(2);
    // The multiplier divides the border: 10 / 2 = 5 here, and 10 / 0.5 = 20 in the next case.
    EXPECT_EQ(Xs(Build()), (std::vector<float>{0, 5, 195, 200}));
    image->SetPixelsPerUnitMultiplier(0.5f);
    object->Transform().SetSizeDelta({30, 50});  // borders of 20 + 20 on a 30-wide rect shrink to fit
    // Two borders of 20 need 40 units where 30 are available, so each shrinks by 30 / 40 to 15 and
    // they meet in the middle, leaving three edges.
    EXPECT_EQ(Xs(Build()), (std::vector<float>{0, 15, 30}));
    image->SetFillCenter(false);
    image->SetPixelsPerUnitMultiplier(1);
    object->Transform().SetSizeDelta({100, 100});
    // Without the centre only the frame is left: 10000 - 6400 = 3600.
    EXPECT_FLOAT_EQ(Area(Build()), 100 * 100 - 80 * 80);
}

TEST_F(ImageTest, FillsCoverTheirShareFromTheirOrigin) {
    image->SetType(Image::Type::Filled);
    struct Case {
        Image::FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        float area;
        Vector2 centre;  // of the covered part; (0, 0): not checked
    };
    using M = Image::FillMethod;
    // A horizontal fill of 0.3 from the right covers x from 70 to 100, so its centre is at 85. The
    // radial amounts are ones where the square's symmetry makes the area equal the amount times
    // 10000: 0.125 from the top is 45 degrees, up to the corner, a triangle of 50 x 50 / 2 = 1250.
    // Other angles need not give a proportional area.
    const Case cases[] = {
        {M::Horizontal, Image::Left, true, 0.3f, 3000, {15, 50}},
        {M::Horizontal, Image::Right, true, 0.3f, 3000, {85, 50}},
        {M::Vertical, Image::Top, true, 0.5f, 5000, {50, 75}},
        {M::Radial360, Image::Origin360Bottom, true, 0.25f, 2500, {0, 0}},
        {M::Radial360, Image::Origin360Bottom, true, 0.5f, 5000, {25, 50}},  // clockwise from the bottom: the left half
        {M::Radial360, Image::Origin360Bottom, false, 0.5f, 5000, {75, 50}},
        {M::Radial360, Image::Origin360Top, true, 0.125f, 1250, {0, 0}},
        {M::Radial360, Image::Origin360Left, true, 1.0f, 10000, {50, 50}},
        {M::Radial180, Image::Origin180Bottom, true, 0.5f, 5000, {0, 0}},
        {M::Radial90, Image::BottomLeft, true, 0.5f, 5000, {0, 0}},
        {M::Radial360, Image::Origin360Bottom, true, 0.0f, 0, {0, 0}},
    };
    for (const Case& c : cases) {
        image->SetFillMethod(c.method);
        image->SetFillOrigin(c.origin);
        image->SetFillClockwise(c.clockwise);
        image->SetFillAmount(c.amount);
        Vector2 centre;
        const Mesh m = Build();
        EXPECT_NEAR(Area(m, &centre), c.area, 1.0f) << static_cast<int>(c.method) << " origin " << c.origin << " amount " << c.amount;
        if (c.centre.x > 0) {
            EXPECT_NEAR(centre.x, c.centre.x, 0.5f);
            EXPECT_NEAR(centre.y, c.centre.y, 0.5f);
        }
    }
    // Out-of-range amounts are clamped.
    image->SetFillAmount(7);
    EXPECT_FLOAT_EQ(image->FillAmount(), 1.0f);
    // NaN compares false with every number, so a clamp built on comparisons alone may let it
    // through; it has to end as 0.
    image->SetFillAmount(NAN);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.0f);
}

TEST_F(ImageTest, SimpleTiledAndPreservedAspect) {
    object->Transform().SetSizeDelta({200, 100});
    image->SetPreserveAspect(true);
    const Mesh fitted = Build();
    // The shorter side decides: a square picture in 200 x 100 becomes 100 x 100.
    EXPECT_FLOAT_EQ(Area(fitted), 100 * 100) << "a square picture in a wide rect stays square";
    image->SetPreserveAspect(false);
    EXPECT_FLOAT_EQ(Area(Build()), 200 * 100);

    image->SetType(Image::Type::Tiled);  // 30-unit tiles: 7 x 4 with clipped edges
    const Mesh tiled = Build();
    EXPECT_EQ(tiled.vertices.size(), 7u * 4u * 4u);
    EXPECT_FLOAT_EQ(Area(tiled), 200 * 100);
    // Six whole tiles cover 180 of the 200 units, so the seventh shows 20 of its 30. The check
    // relies on the last vertex lying on the right edge of the last tile.
    EXPECT_NEAR(tiled.vertices.back().uv.x, 20.0f / 30.0f, 1e-4f) << "the last tile shows only its share of the picture";

    image->SetSprite(nullptr);
    image->SetType(Image::Type::Simple);
    EXPECT_EQ(Build().vertices.size(), 4u) << "no picture: a plain coloured rectangle";
}

}  // namespace
