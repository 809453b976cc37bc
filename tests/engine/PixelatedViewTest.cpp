#include "engine/PixelatedView.h"

#include "EffectsFixture.h"
#include "engine/RoundedImage.h"
#include "engine/Texture.h"

using namespace engine;

namespace {

class PixelatedViewTest : public EffectsFixture {};

// A disc drawn at 16 x 9 pixels over a 640 x 360 rect: every screen pixel inside one big pixel
// has the same colour, and the disc's edge falls on big-pixel borders.
TEST_F(PixelatedViewTest, SubtreeIsDrawnSmallAndScaledUpWithHardPixels) {
    Place<Image>(nullptr, 0, 0, 1600, 900, Color::FromBytes(10, 10, 10));
    auto* view = Place<PixelatedView>(nullptr, 160, 180, 640, 360);
    view->SetPixelSize(16, 9);
    auto* disc = Place<RoundedImage>(view->Owner(), 160, 180, 640, 360, Color::FromBytes(250, 200, 40));
    disc->SetRadius(1000);
    Frame();
    ASSERT_TRUE(view->Target());
    EXPECT_EQ(view->Target()->Width(), 16);
    EXPECT_EQ(view->Target()->GetFilter(), Texture::Filter::Nearest);
    // One big pixel is 40 x 40 layout units (20 x 20 screen pixels): sample its corners.
    int uneven = 0;
    for (int bx = 0; bx < 16; ++bx)
        for (int by = 0; by < 9; ++by) {
            const float x = 160 + bx * 40.0f, y = 180 + by * 40.0f;
            const auto first = PixelAt(x + 3, y + 3);
            if (PixelAt(x + 36, y + 36) != first || PixelAt(x + 3, y + 36) != first) ++uneven;
        }
    EXPECT_EQ(uneven, 0) << "no smoothing between the big pixels";
    EXPECT_GT(Red(PixelAt(480, 360)), 200) << "the disc shows in the middle";
    EXPECT_LT(Red(PixelAt(165, 185)), 40) << "and not in the corner";
}

}  // namespace
