/*
 * Draws one scene with three gradients and a glowing caption, then samples pixels to check that
 * the horizontal and diagonal colours land where their angles put them. It also checks that an
 * unchanged panel is not rebuilt and that the picture can be saved.
 */
#include "engine/Gradient.h"

#include "EffectsFixture.h"
#include "engine/RoundedImage.h"
#include "engine/Shadow.h"
#include "engine/Text.h"

using namespace engine;

namespace {

class GradientTest : public EffectsFixture {};

// A horizontal gradient on a rounded panel, a diagonal one on a plain image and a vertical one on
// a title: saved as effect-gradient.png.
TEST_F(GradientTest, RunsAcrossImagesAndTextAtItsAngle) {
    // The dark backdrop fills the whole layout space and is placed first, so everything else draws
    // over it.
    Place<Image>(nullptr, 0, 0, 1600, 900, Color::FromBytes(24, 26, 36));
    auto* panel = Place<RoundedImage>(nullptr, 100, 450, 1400, 300);
    panel->SetRadius(40);
    auto* across = panel->Owner()->AddComponent<Gradient>();
    across->SetColors(Color::FromBytes(255, 90, 60), Color::FromBytes(60, 120, 255));
    across->SetAngle(0);

    auto* square = Place<Image>(nullptr, 100, 80, 300, 300);
    auto* diagonal = square->Owner()->AddComponent<Gradient>();
    diagonal->SetColors(Color::FromBytes(40, 220, 120), Color::FromBytes(250, 230, 60));
    diagonal->SetAngle(45);

    auto* title = Place<Text>(nullptr, 500, 100, 1000, 260);
    title->SetFontSize(110);
    title->SetText("Pocket Foundry");
    auto* vertical = title->Owner()->AddComponent<Gradient>();
    vertical->SetColors(Color::FromBytes(255, 150, 40), Color::FromBytes(255, 255, 200));
    vertical->SetAngle(90);

    // A glowing caption on the panel: eight copies of the text's own mesh around it.
    auto* caption = Place<Text>(nullptr, 140, 480, 1300, 100, Color::FromBytes(255, 255, 255));
    caption->SetFontSize(64);
    caption->SetText("Revenue up 24%");
    auto* glow = caption->Owner()->AddComponent<Shadow>();
    glow->SetMode(Shadow::Mode::Outline);
    glow->SetGlow(true);
    glow->SetSpread(3);
    glow->SetOffset({0, 0});
    glow->SetColor(Color::FromBytes(20, 10, 60, 200));

    Frame();
    Frame();
    // The panel spans x 100 to 1500, so these points lie 30 units in from each end and at its
    // centre. At y = 600 they clear both the rounded corners and the caption, whose box ends at
    // 580.
    const auto left = PixelAt(130, 600), right = PixelAt(1470, 600), middle = PixelAt(800, 600);
    EXPECT_GT(Red(left), 230);
    // 30 of 1400 units is about 2 percent of the way, so blue has only risen from 60 to about 64
    // here.
    EXPECT_LT(Blue(left), 90);
    EXPECT_GT(Blue(right), 230);
    EXPECT_LT(Red(right), 90);
    // The division gives 157 in whole numbers, so 149 to 165 passes.
    EXPECT_NEAR(Red(middle), (255 + 60) / 2, 8) << "half way across";
    EXPECT_GT(Green(PixelAt(110, 90)), 200) << "diagonal starts green at the lower left";
    EXPECT_GT(Red(PixelAt(390, 370)), 230) << "and ends yellow at the upper right";
    EXPECT_LT(Blue(PixelAt(390, 370)), 100);

    // The mesh has been built by the two frames above, so this count is the baseline that two more
    // frames must not raise.
    const int rebuilt = across->Rebuilds();
    Frame();
    Frame();
    EXPECT_EQ(across->Rebuilds(), rebuilt) << "an unchanged panel keeps its tinted mesh";
    EXPECT_TRUE(renderer->SaveScreenshot("effect-gradient.png"));
}

}  // namespace
