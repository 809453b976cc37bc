#include "EffectsFixture.h"

#include "engine/Glow.h"
#include "engine/Gradient.h"
#include "engine/PixelatedView.h"
#include "engine/RoundedMask.h"
#include "engine/Shadow.h"
#include "engine/Text.h"

// Effects inside effects under a scaled parent, as device drawings nest them: a pixelated screen picture
// in a rounded screen mask, a half's mask inside the body's mask, a gradient title with a glow.
class NestedEffectsTest : public EffectsFixture {
protected:
    engine::GameObject* ScaledParent() {
        auto* parent = engine::GameObject::Create("Scaled", canvas);
        parent->Transform().SetAnchors({0, 0}, {0, 0});
        parent->Transform().SetPivot({0, 0});
        parent->Transform().SetSizeDelta({1600, 900});
        parent->Transform().SetLocalScale({0.75f, 0.75f});
        return parent;
    }
    // Every pixel of a layout-space column between two heights is reddish.
    bool RedColumn(float x, float y0, float y1) {
        for (float y = y0; y <= y1; y += 2.0f)
            if (Red(PixelAt(x, y)) < 150) {
            ADD_FAILURE() << "x " << x << " y " << y << " red " << Red(PixelAt(x, y)) << " left " << Red(PixelAt(x - 2, y))
                          << " right " << Red(PixelAt(x + 2, y));
            return false;
        }
        return true;
    }
};

TEST_F(NestedEffectsTest, APixelatedPictureInARoundedMaskHasNoGapsAlongItsCorners) {
    auto* parent = ScaledParent();
    // The mask covers layout (200, 200)-(600, 800) on screen after the 0.75 scale: it sits at 200/0.75.
    auto* mask = Place<engine::RoundedMask>(parent, 200 / 0.75f, 200 / 0.75f, 400 / 0.75f, 600 / 0.75f);
    mask->SetRadius(80);
    // Children are placed from their parent's lower-left corner (200, 200) in its scaled units.
    auto* pixels = Place<engine::PixelatedView>(mask->Owner(), 200, 200, 400 / 0.75f, 600 / 0.75f);
    pixels->SetPixelSize(100, 150);
    Place<engine::Image>(pixels->Owner(), 200, 200, 400 / 0.75f, 600 / 0.75f, engine::Color{1, 0, 0, 1});
    Frame();
    EXPECT_GT(Red(PixelAt(400, 500)), 200);
    EXPECT_LT(Red(PixelAt(203, 797)), 60);  // the rounded corner is cut away
    const float r = 80 * 0.75f;
    // Where the corner pieces meet the straight pieces.
    EXPECT_TRUE(RedColumn(200 + r, 800 - r + 4, 796));
    EXPECT_TRUE(RedColumn(600 - r, 212, 200 + r - 4));
}

TEST_F(NestedEffectsTest, AMaskInAMaskCutsBothCorners) {
    auto* parent = ScaledParent();
    auto* body = Place<engine::RoundedMask>(parent, 200 / 0.75f, 200 / 0.75f, 400 / 0.75f, 600 / 0.75f);
    body->SetRadius(80);
    // The lower half, masked again with its own corners.
    auto* half = Place<engine::RoundedMask>(body->Owner(), 200, 200, 400 / 0.75f, 300 / 0.75f);
    half->SetRadius(40);
    Place<engine::Image>(half->Owner(), 200, 200, 400 / 0.75f, 600 / 0.75f, engine::Color{1, 0, 0, 1});
    Frame();
    EXPECT_GT(Red(PixelAt(400, 300)), 200);
    EXPECT_LT(Red(PixelAt(400, 600)), 60);   // above the half: nothing
    EXPECT_LT(Red(PixelAt(203, 203)), 60);   // the body's corner
    EXPECT_LT(Red(PixelAt(597, 497)), 60);   // the half's own upper corner
    EXPECT_GT(Red(PixelAt(400, 490)), 200);  // its upper edge, between the corners
}

TEST_F(NestedEffectsTest, GradientTextWithAGlowDrawsBothColoursAndAHalo) {
    auto* parent = ScaledParent();
    // The glow is a copy of the title drawn behind it: an object draws through one effect only.
    auto* halo = Place<engine::Text>(parent, 200 / 0.75f, 400 / 0.75f, 800 / 0.75f, 200 / 0.75f);
    halo->SetText("IIIIIIII");
    halo->SetFontSize(160);
    halo->SetAlignment(engine::TextAnchor::MiddleCenter);
    auto* text = Place<engine::Text>(parent, 200 / 0.75f, 400 / 0.75f, 800 / 0.75f, 200 / 0.75f);
    text->SetText("IIIIIIII");
    text->SetFontSize(160);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    auto* gradient = text->Owner()->AddComponent<engine::Gradient>();
    gradient->SetColors({1, 0, 0, 1}, {0, 0, 1, 1});
    gradient->SetAngle(0);
    auto* glow = halo->Owner()->AddComponent<engine::Glow>();
    glow->SetDrawGraphics(false);
    glow->SetRadius(25);
    glow->SetColor({0, 1, 0, 1});
    Frame();
    int reddish = 0, bluish = 0, green = 0;
    auto pixels = renderer->ReadPixels();
    for (int y = 150; y < 300; ++y)
        for (int x = 100; x < 500; ++x) {
            const auto p = pixels->At(x, y);
            if (Red(p) > 150 && Blue(p) < 100) ++reddish;
            if (Blue(p) > 150 && Red(p) < 100) ++bluish;
            if (Green(p) > 150 && Red(p) < 100 && Blue(p) < 100) ++green;
        }
    EXPECT_GT(reddish, 50);
    EXPECT_GT(bluish, 50);
    EXPECT_GT(green, 50);
    // The halo spreads its radius (25 units, 18.75 on screen under the parent's scale, 9.4 pixels
    // here) above the glyphs' top row, and no further.
    int topRow = -1, column = -1;
    for (int y = 0; y < 450 && topRow < 0; ++y)
        for (int x = 100; x < 700; ++x) {
            const auto p = pixels->At(x, y);
            if (Red(p) > 150 || Blue(p) > 150) {
                topRow = y;
                column = x;
                break;
            }
        }
    ASSERT_GT(topRow, 20);
    EXPECT_GT(Green(pixels->At(column, topRow - 3)), 30);
    EXPECT_EQ(Green(pixels->At(column, topRow - 14)), 0);
}
