#include "EffectsFixture.h"

#include "engine/PixelatedView.h"
#include "engine/RoundedMask.h"

using namespace engine;

// A rounded mask holding a band and a pixelated patch: what each draws into its texture is kept while
// its subtree shows the same, and the screen made from kept pictures is the screen drawn afresh.
class KeptPicturesTest : public EffectsFixture {
protected:
    void SetUp() override {
        EffectsFixture::SetUp();
        Place<Image>(nullptr, 0, 0, 1600, 900, Color::FromBytes(30, 34, 48));
        mask = Place<RoundedMask>(nullptr, 200, 200, 600, 500);
        mask->SetRadius(60);
        Place<Image>(mask->Owner(), 150, 150, 700, 600, Color::FromBytes(220, 60, 60));
        band = Place<Image>(mask->Owner(), 150, 420, 700, 80, Color::FromBytes(250, 210, 60));
        pixels = Place<PixelatedView>(mask->Owner(), 450, 250, 300, 140);
        pixels->SetPixelSize(30, 14);
        patch = Place<Image>(pixels->Owner(), 450, 250, 150, 140, Color::FromBytes(40, 200, 90));
    }
    std::vector<std::uint8_t> Screen() { return renderer->ReadPixels()->rgba; }
    // Draws the frame again with nothing kept and tells whether it matches `seen`.
    bool SameAsDrawnAfresh(const std::vector<std::uint8_t>& seen) {
        CanvasRenderer::Instance().ForgetKeptPictures();
        CanvasRenderer::Instance().Draw(*renderer);
        return CanvasRenderer::Instance().SubtreesKept() == 0 && Screen() == seen;
    }
    RoundedMask* mask = nullptr;
    Image* band = nullptr;
    PixelatedView* pixels = nullptr;
    Image* patch = nullptr;
};

TEST_F(KeptPicturesTest, AnUnchangedSubtreeKeepsItsPictureAndLooksTheSame) {
    Frame();
    EXPECT_EQ(CanvasRenderer::Instance().SubtreesDrawn(), 2);
    const auto first = Screen();
    Frame();
    EXPECT_EQ(CanvasRenderer::Instance().SubtreesDrawn(), 0);
    EXPECT_EQ(CanvasRenderer::Instance().SubtreesKept(), 1) << "the mask's; the patch inside it is not even visited";
    EXPECT_EQ(Screen(), first);
    EXPECT_TRUE(SameAsDrawnAfresh(first));
    // Moving the masked card somewhere else (its subtree with it) draws its picture again.
    mask->Owner()->Transform().SetAnchoredPosition({260, 200});
    Frame();
    EXPECT_EQ(CanvasRenderer::Instance().SubtreesDrawn(), 2);
    EXPECT_TRUE(SameAsDrawnAfresh(Screen()));
}

TEST_F(KeptPicturesTest, AChangeInsideDrawsAgainWhatShowsIt) {
    Frame();
    const auto before = Screen();
    band->SetColor(Color::FromBytes(60, 120, 250));  // in the mask, outside the pixelated patch
    Frame();
    EXPECT_EQ(CanvasRenderer::Instance().SubtreesDrawn(), 1) << "only the mask's picture";
    EXPECT_EQ(CanvasRenderer::Instance().SubtreesKept(), 1);
    EXPECT_EQ(Blue(PixelAt(300, 460)), 250);
    const auto recoloured = Screen();
    EXPECT_NE(recoloured, before);
    EXPECT_TRUE(SameAsDrawnAfresh(recoloured));

    patch->Owner()->Transform().SetSizeDelta({250, 140});  // in the patch: both pictures, nested
    Frame();
    EXPECT_EQ(CanvasRenderer::Instance().SubtreesDrawn(), 2);
    EXPECT_EQ(Green(PixelAt(660, 300)), 200);
    EXPECT_TRUE(SameAsDrawnAfresh(Screen()));

    pixels->Owner()->SetActive(false);  // a part taken away
    Frame();
    EXPECT_EQ(Green(PixelAt(500, 300)), 60);
    EXPECT_TRUE(SameAsDrawnAfresh(Screen()));
}
