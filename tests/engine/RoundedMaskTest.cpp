#include "engine/RoundedMask.h"

#include "EffectsFixture.h"
#include "engine/ChartLine.h"
#include "engine/RoundedImage.h"
#include "engine/Shadow.h"

using namespace engine;

namespace {

class RoundedMaskTest : public EffectsFixture {};

// A card clipped by a rounded mask over a shadow, a ring, a chart curve and a pixelated patch:
// saved as effect-rounded-mask.png for a person to look at.
TEST_F(RoundedMaskTest, SubtreeIsClippedToRoundedCornersAndSaved) {
    Place<Image>(nullptr, 0, 0, 1600, 900, Color::FromBytes(30, 34, 48));
    auto* shadow = Place<Shadow>(nullptr, 200, 200, 600, 500);  // a soft shadow under the card
    shadow->SetRadius(60);
    shadow->SetSoftness(40);
    shadow->SetOffset({0, -16});
    shadow->SetColor({0, 0, 0, 0.6f});
    auto* mask = Place<RoundedMask>(nullptr, 200, 200, 600, 500);
    GameObject* card = mask->Owner();
    mask->SetRadius(60);
    // Content that overflows the card on every side: a red field with a yellow band.
    Place<Image>(card, 150, 150, 700, 600, Color::FromBytes(220, 60, 60));
    Place<Image>(card, 150, 420, 700, 80, Color::FromBytes(250, 210, 60));

    auto* ring = Place<RoundedImage>(nullptr, 950, 500, 400, 200, Color::FromBytes(90, 200, 250));
    ring->SetRadius(40);
    ring->SetRingThickness(12);
    auto* fill = Place<RoundedImage>(nullptr, 1000, 540, 300, 120, Color::FromBytes(90, 200, 250, 120));
    fill->SetRadius(1000);
    auto* chart = Place<ChartLine>(nullptr, 950, 150, 500, 250, Color::FromBytes(120, 240, 140));
    chart->SetWidth(8);
    chart->SetSmooth(true);
    chart->SetPoints({{0, 40}, {80, 160}, {160, 120}, {240, 220}, {320, 90}, {400, 140}, {500, 30}});

    Frame();
    Frame();
    ASSERT_TRUE(mask->Target());
    EXPECT_EQ(Red(PixelAt(500, 300)), 220) << "inside the card its content shows";
    EXPECT_EQ(Green(PixelAt(500, 460)), 210) << "the band";
    EXPECT_LT(Red(PixelAt(204, 696)), 60) << "the corner is cut away";
    EXPECT_LT(Red(PixelAt(170, 450)), 60) << "content past the card's edge is clipped";
    EXPECT_GT(Red(PixelAt(230, 450)), 200) << "but not inside the straight edge";
    EXPECT_GT(Blue(PixelAt(956, 600)), 200) << "the ring's side";
    EXPECT_LT(Blue(PixelAt(1010, 520)), 120) << "the ring is open between frame and fill";
    EXPECT_TRUE(renderer->SaveScreenshot("effect-rounded-mask.png"));
}

TEST_F(RoundedMaskTest, ShadowMeshIsBuiltOnceWhileNothingChanges) {
    auto* shadow = Place<Shadow>(nullptr, 100, 100, 300, 200);
    Place<Image>(shadow->Owner(), 100, 100, 300, 200);
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(shadow->Rebuilds(), 1);
    shadow->Owner()->Transform().SetAnchoredPosition({300, 300});
    Frame();
    EXPECT_EQ(shadow->Rebuilds(), 1) << "moving keeps the mesh";
    shadow->Owner()->Transform().SetSizeDelta({320, 200});
    Frame();
    EXPECT_EQ(shadow->Rebuilds(), 2) << "resizing rebuilds it";
}

// The soft shadow's middle is drawn as rectangles and its corners and edge as triangles: across
// the seams between them, on pixel edges that are not whole, its inside keeps one shade.
TEST_F(RoundedMaskTest, ASoftShadowHasNoSeamsInside) {
    Place<Image>(nullptr, 0, 0, 1600, 900);
    auto* shadow = Place<Shadow>(nullptr, 301, 203, 601, 401);
    shadow->SetColor({0, 0, 0, 0.5f});
    shadow->SetOffset({0, 0});
    shadow->SetRadius(60);
    shadow->SetSoftness(20);
    Frame();
    const int inside = Red(PixelAt(600, 400));
    EXPECT_NEAR(inside, 128, 2);
    // Rows through the corners' middles and columns through their sides cross every seam.
    for (float x = 330; x < 880; x += 2) EXPECT_NEAR(Red(PixelAt(x, 240)), inside, 1) << "x " << x;
    for (float y = 230; y < 580; y += 2) EXPECT_NEAR(Red(PixelAt(330, y)), inside, 1) << "y " << y;
    for (float y = 230; y < 580; y += 2) EXPECT_NEAR(Red(PixelAt(872, y)), inside, 1) << "y " << y;
}

}  // namespace
