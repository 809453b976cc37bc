#include "engine/BackgroundBlur.h"

#include "EffectsFixture.h"
#include "engine/Text.h"
#include "engine/Texture.h"

using namespace engine;

namespace {

class BackgroundBlurTest : public EffectsFixture {
protected:
    void TearDown() override {
        BackgroundBlur::SetMaxUpdatesPerSecond(30);
        EffectsFixture::TearDown();
    }
    // Black and white stripes 40 units wide behind everything.
    void Stripes() {
        Place<Image>(nullptr, 0, 0, 1600, 900, Color::FromBytes(245, 245, 245));
        for (int i = 0; i < 20; ++i) Place<Image>(nullptr, i * 80.0f, 0, 40, 900, Color::FromBytes(10, 10, 10));
    }
};

// Sharp stripes behind a blurred panel: inside the panel they melt to grey, outside they stay
// sharp. Saved as effect-blur.png.
TEST_F(BackgroundBlurTest, PanelShowsABlurredCopyOfWhatLiesBehind) {
    Stripes();
    auto* blur = Place<BackgroundBlur>(nullptr, 400, 200, 800, 500, Color(0.85f, 0.9f, 1.0f, 1.0f));
    blur->SetRadius(40);
    auto* label = Place<Text>(blur->Owner(), 460, 560, 700, 100, Color::FromBytes(20, 30, 60));
    label->SetFontSize(64);
    label->SetText("Quarterly report");
    Frame();
    ASSERT_EQ(blur->Refreshes(), 1);
    // Inside: neighbouring stripes differ little. Outside: full contrast.
    const int insideBlack = Red(PixelAt(820, 300)), insideWhite = Red(PixelAt(860, 300));
    EXPECT_LT(std::abs(insideBlack - insideWhite), 60) << insideBlack << " vs " << insideWhite;
    EXPECT_GT(insideBlack, 60);
    EXPECT_LT(Red(PixelAt(20, 100)), 20);
    EXPECT_GT(Red(PixelAt(60, 100)), 230);
    EXPECT_TRUE(renderer->SaveScreenshot("effect-blur.png"));
}

TEST_F(BackgroundBlurTest, RefreshRateCapsPicturesAndZeroKeepsTheLastOne) {
    Stripes();
    // A bar that moves every frame behind the panel.
    auto* moving = Place<Image>(nullptr, 0, 400, 40, 100, Color::FromBytes(200, 40, 40));
    auto* blur = Place<BackgroundBlur>(nullptr, 400, 200, 800, 500);
    BackgroundBlur::SetMaxUpdatesPerSecond(30);
    for (int i = 0; i < 60; ++i) {  // one second at 60 frames a second
        moving->Owner()->Transform().SetAnchoredPosition({400.0f + i * 10, 400});
        Frame();
    }
    EXPECT_NEAR(blur->Refreshes(), 30, 1);

    const int moved = blur->Refreshes();
    for (int i = 0; i < 5; ++i) Frame();
    const int settled = blur->Refreshes();
    EXPECT_LE(settled, moved + 1) << "the last move is caught once, when the rate allows";
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_EQ(blur->Refreshes(), settled) << "at any rate, a still background keeps its picture";
    moving->SetColor(Color::FromBytes(40, 200, 40));
    Frame();
    EXPECT_EQ(blur->Refreshes(), settled + 1) << "and a change behind brings a new one";
    moving->SetColor(Color::FromBytes(40, 40, 200));

    BackgroundBlur::SetMaxUpdatesPerSecond(0);
    const int kept = blur->Refreshes();
    const auto version = blur->Picture()->Version();
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_EQ(blur->Refreshes(), kept) << "a still background keeps its picture";
    EXPECT_EQ(blur->Picture()->Version(), version);
    BackgroundBlur::RequestRefresh();
    Frame();
    Frame();
    EXPECT_EQ(blur->Refreshes(), kept + 1) << "one picture on request";

    // One background moved elsewhere: it alone takes a new picture, the others keep theirs.
    auto* other = Place<BackgroundBlur>(nullptr, 0, 0, 200, 100);
    Frame();
    const int others = other->Refreshes(), own = blur->Refreshes();
    blur->Retake();
    Frame();
    Frame();
    EXPECT_EQ(blur->Refreshes(), own + 1);
    EXPECT_EQ(other->Refreshes(), others);
}

// A panel opening asks every blurred background for the screen as it is now: one with nothing new
// behind it keeps its picture (taking it again would give the same one), one with a change behind it
// takes a new one.
TEST_F(BackgroundBlurTest, ARequestKeepsThePictureOfABackgroundWithNothingNewBehindIt) {
    Stripes();
    auto* still = Place<BackgroundBlur>(nullptr, 0, 0, 300, 200);
    auto* bar = Place<Image>(nullptr, 900, 400, 40, 100, Color::FromBytes(200, 40, 40));
    auto* over = Place<BackgroundBlur>(nullptr, 800, 300, 400, 300);
    // Each picture is part of what lies behind the next background: let them settle first.
    BackgroundBlur::SetMaxUpdatesPerSecond(30);
    for (int i = 0; i < 10; ++i) Frame();
    BackgroundBlur::SetMaxUpdatesPerSecond(0);
    const int stillPictures = still->Refreshes(), overPictures = over->Refreshes();
    BackgroundBlur::RequestRefresh();
    Frame();
    Frame();
    EXPECT_EQ(still->Refreshes(), stillPictures);
    EXPECT_EQ(over->Refreshes(), overPictures);

    bar->SetColor(Color::FromBytes(40, 200, 40));  // behind the second background only
    Frame();
    EXPECT_EQ(over->Refreshes(), overPictures) << "at rate 0 a change waits for a request";
    BackgroundBlur::RequestRefresh();
    Frame();
    Frame();
    EXPECT_EQ(over->Refreshes(), overPictures + 1);
    EXPECT_EQ(still->Refreshes(), stillPictures);
}

// Even at rate 0, a panel that changes size (a taskbar gaining a button) shows a picture of its new area.
TEST_F(BackgroundBlurTest, APanelThatGrowsTakesAPictureOfItsNewArea) {
    Place<Image>(nullptr, 0, 0, 1600, 900, Color::FromBytes(245, 245, 245));
    auto* blur = Place<BackgroundBlur>(nullptr, 400, 200, 400, 300, Color(0.1f, 0.1f, 0.2f, 1.0f));
    blur->SetRadius(0);
    BackgroundBlur::SetMaxUpdatesPerSecond(0);
    for (int i = 0; i < 3; ++i) Frame();
    const int before = blur->Refreshes();
    EXPECT_GT(Red(PixelAt(900, 350)), 200) << "outside the panel at first";
    blur->Owner()->Transform().SetSizeDelta({800, 300});
    Frame();
    EXPECT_EQ(blur->Refreshes(), before + 1);
    EXPECT_LT(Red(PixelAt(900, 350)), 100) << "the grown part is drawn";
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(blur->Refreshes(), before + 1) << "and then kept";
}

TEST_F(BackgroundBlurTest, BlurKeepsAverageBrightnessAndSmoothsEdges) {
    Bitmap half{64, 8, {}};
    half.rgba.resize(64 * 8 * 4);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 64; ++x)
            for (int c = 0; c < 4; ++c) half.rgba[(y * 64 + x) * 4 + c] = x < 32 ? 0 : 255;
    const Bitmap out = BackgroundBlur::BlurRegion(half, 0, 0, 64, 8, 4, 2);
    ASSERT_EQ(out.width, 16);
    ASSERT_EQ(out.height, 2);
    EXPECT_EQ(out.At(0, 0) >> 24, 0u) << "far from the edge: unchanged";
    EXPECT_EQ(out.At(15, 1) >> 24, 255u);
    const int atEdge = static_cast<int>(out.At(7, 0) >> 24), past = static_cast<int>(out.At(8, 0) >> 24);
    EXPECT_GT(atEdge, 10);
    EXPECT_LT(past, 245);
    EXPECT_LT(atEdge, past);
    const Bitmap clipped = BackgroundBlur::BlurRegion(half, 60, 4, 100, 100, 4, 2);
    EXPECT_EQ(clipped.width, 1) << "the region is cut to the source";
}

}  // namespace
