#include "engine/Glow.h"

#include "EffectsFixture.h"
#include "engine/Text.h"

using namespace engine;

namespace {

class GlowTest : public EffectsFixture {};

// A white square with a green halo of radius 25 drawn alone (the square itself hidden): the halo
// is brightest at the edge and fades smoothly to nothing at the radius, with no ghost copies of
// the square out there.
TEST_F(GlowTest, TheHaloFadesSmoothlyOutToItsRadius) {
    auto* square = Place<Image>(nullptr, 600, 300, 200, 200);
    auto* glow = square->Owner()->AddComponent<Glow>();
    glow->SetColor({0, 1, 0, 1});
    glow->SetRadius(25);
    glow->SetDrawGraphics(false);
    Frame();
    EXPECT_GT(Green(PixelAt(700, 400)), 200) << "inside the shape";
    EXPECT_LT(Red(PixelAt(700, 400)), 20) << "the square itself is not drawn";
    int previous = 256;
    for (float d = 2; d <= 36; d += 2) {
        const int g = Green(PixelAt(800 + d, 400));
        EXPECT_LE(g, previous + 2) << "brightness rises again at " << d << " units out";
        previous = g;
    }
    EXPECT_GT(Green(PixelAt(806, 400)), 60) << "just outside the edge";
    EXPECT_LT(Green(PixelAt(830, 400)), 8) << "beyond the radius";
    glow->SetRadius(0);
    Frame();
    EXPECT_EQ(Green(PixelAt(806, 400)), 0) << "no radius, no halo";
}

// The blur keeps the amount of alpha and spreads a point over 3 x the half width each way.
TEST(GlowBlur, SpreadsAPointEvenlyAndKeepsItsWeight) {
    const int n = 21;
    std::vector<float> grid(n * n, 0.0f);
    grid[10 * n + 10] = 1.0f;
    const auto out = Glow::Blur(grid, n, n, 2);
    float sum = 0;
    for (float v : out) sum += v;
    EXPECT_NEAR(sum, 1.0f, 1e-4f);
    EXPECT_NEAR(out[10 * n + 4], out[10 * n + 16], 1e-6f) << "symmetric";
    EXPECT_GT(out[10 * n + 4], 0.0f) << "reaches 6 cells";
    EXPECT_EQ(out[10 * n + 3], 0.0f) << "and no further";
}

// The blurred picture is made once and kept while only the colour, the group alpha or the place
// change; new text, a new size or a new radius make it again.
TEST_F(GlowTest, KeepsItsPictureUntilTheShapeChanges) {
    auto* label = Place<Text>(nullptr, 300, 300, 800, 200);
    label->SetText("Glow");
    label->SetFontSize(120);
    auto* glow = label->Owner()->AddComponent<Glow>();
    Frame();
    Frame();
    EXPECT_EQ(glow->Rebuilds(), 1);
    glow->SetColor({1, 0, 0, 1});
    label->Owner()->Transform().SetAnchoredPosition({340, 300});
    Frame();
    EXPECT_EQ(glow->Rebuilds(), 1) << "recoloured and moved, not blurred again";

    label->SetText("Glows");
    Frame();
    EXPECT_EQ(glow->Rebuilds(), 2);
    label->Owner()->Transform().SetSizeDelta({900, 200});
    Frame();
    EXPECT_EQ(glow->Rebuilds(), 3);
    glow->SetRadius(24.5f);
    Frame();
    EXPECT_EQ(glow->Rebuilds(), 4);
}

}  // namespace
