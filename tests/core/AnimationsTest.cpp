/*
 * Drives the screen animations through simulated frames and checks their state between steps:
 * panel switches behind a black cover, the typewriter, fills and image fades. The fixture resets
 * the shared world before and after each test, so no running animation or object carries over. The
 * tag handling of the typewriter is tested as plain string functions without a world, and the last
 * test draws a real frame offscreen and reads its pixels.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/Animations.h"
#include "engine/Canvas.h"
#include "engine/CanvasRenderer.h"
#include "engine/RectTransform.h"
#include "engine/SdlRenderer.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/World.h"

namespace {

using engine::GameObject;
using engine::World;

// A screen with its Animations and the black cover, stepped in frames of 0.05 s.
class AnimationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Instance().Reset();
        screen_ = GameObject::Create("Screen");
        animations_ = screen_->AddComponent<Animations>();
        auto* cover = GameObject::Create("BlackHider", screen_);
        animations_->blackHider = cover->AddComponent<engine::Image>();
        cover->SetActive(false);
        a_ = GameObject::Create("A", screen_);
        b_ = GameObject::Create("B", screen_);
        c_ = GameObject::Create("C", screen_);
        // Panel A starts hidden while B and C stay active, so opening A and closing either of the
        // others is a visible change.
        a_->SetActive(false);
        World::Instance().Step(0.05f);
    }
    void TearDown() override { World::Instance().Reset(); }
    void Play(float seconds) {
        // Adding 0.5 rounds to the nearest frame count; without it a quotient a hair under 6 for
        // 0.3 s would be cut to 5.
        for (int frames = static_cast<int>(seconds / 0.05f + 0.5f); frames > 0; --frames) World::Instance().Step(0.05f);
    }
    engine::Graphic* Cover() { return animations_->blackHider.Get(); }

    GameObject* screen_ = nullptr;
    Animations* animations_ = nullptr;
    GameObject *a_ = nullptr, *b_ = nullptr, *c_ = nullptr;
};

TEST_F(AnimationsTest, BlackSwitchChangesPanelsWhileTheScreenIsBlack) {
    int changes = 0;
    // The first panel is the one to open, the second the one to close; the callback runs once,
    // with the swap.
    animations_->ChangeBlack(a_, b_, [&] { ++changes; });
    EXPECT_TRUE(animations_->BlackRunning());
    Play(0.2f);
    EXPECT_FALSE(a_->ActiveSelf());
    EXPECT_TRUE(b_->ActiveSelf());
    EXPECT_GT(Cover()->Alpha(), 0.2f);  // fading towards black
    // The swap falls between 0.2 s and 0.3 s after the start, so the checks on either side of this
    // step bracket it.
    Play(0.1f);
    EXPECT_TRUE(a_->ActiveSelf());
    EXPECT_FALSE(b_->ActiveSelf());
    EXPECT_EQ(changes, 1);
    Play(0.3f);
    EXPECT_FALSE(animations_->BlackRunning());
    EXPECT_FLOAT_EQ(Cover()->Alpha(), 0.0f);
}

TEST_F(AnimationsTest, SecondSwitchWhileOneRuns) {
    int changes = 0;
    animations_->ChangeBlack(a_, b_, [&] { ++changes; });
    Play(0.1f);
    // The same switch again (a double click) is dropped.
    animations_->ChangeBlack(a_, b_, [&] { ++changes; });
    // A different switch is applied at once instead of being lost.
    animations_->CloseBlack(c_);
    // Checked with no frame stepped since the call: the panel closes inside CloseBlack itself,
    // without waiting for black.
    EXPECT_FALSE(c_->ActiveSelf());
    EXPECT_FALSE(a_->ActiveSelf());  // the first switch has not reached black yet
    Play(0.7f);
    EXPECT_TRUE(a_->ActiveSelf());
    EXPECT_FALSE(b_->ActiveSelf());
    // A count of 2 would mean the repeated switch had been queued or run instead of dropped.
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(animations_->BlackRunning());
}

TEST(AnimationsReveal, CountsCharactersAndKeepsTagsWhole) {
    // Each case gives the text, how many characters are revealed, and the exact markup expected.
    // The hidden rest stays in the string under a fully transparent colour. Tags cost no
    // characters, an open tag is closed at the cut, and bold is opened again in the hidden part
    // while colour tags are left out there. A lone "<" counts as an ordinary character, and
    // letters of several bytes count as one.
    const struct {
        const char* text;
        size_t visible;
        const char* shown;
    } cases[] = {
        {"Hello", 1, "H<color=\"#FFFFFF00\">ello</color>"},
        {"Hello", 5, "Hello"},
        {"Привет", 2, "Пр<color=\"#FFFFFF00\">ивет</color>"},
        {"a<color=\"#FF0000FF\">bc</color>d", 2, "a<color=\"#FF0000FF\">b</color><color=\"#FFFFFF00\">cd</color>"},
        {"a<color=\"#FF0000FF\">bc</color>d", 0, "<color=\"#FFFFFF00\">abcd</color>"},
        {"<b>ab</b>c", 1, "<b>a</b><color=\"#FFFFFF00\"><b>b</b>c</color>"},
        {"1 < 2", 2, "1 <color=\"#FFFFFF00\">< 2</color>"},
        {"😀x", 1, "😀<color=\"#FFFFFF00\">x</color>"},
    };
    for (const auto& c : cases) EXPECT_EQ(Animations::RevealText(c.text, c.visible), c.shown) << c.text;
    // Four characters, a, b, c and d, as the tags count for nothing; the next line expects 6 for
    // six Cyrillic letters, though they take 12 bytes in UTF-8.
    EXPECT_EQ(Animations::VisibleLength("a<color=\"#FF0000FF\">bc</color>d"), 4u);
    EXPECT_EQ(Animations::VisibleLength("Привет"), 6u);
}

TEST_F(AnimationsTest, TypewriterShowsOneCharacterOnTheFirstFrameAfterTheDelay) {
    auto* label = GameObject::Create("Label", screen_)->AddComponent<engine::Text>();
    Animations::TextAnim(label, "abcd", 1.0f, 0.5f);
    EXPECT_EQ(label->GetText(), Animations::RevealText("abcd", 0));
    // Counts the frames until the text first changes; the limit of 100 keeps a typewriter that
    // never starts from hanging the test.
    int frames = 0;
    while (label->GetText() == Animations::RevealText("abcd", 0) && frames++ < 100) World::Instance().Step(0.05f);
    EXPECT_EQ(label->GetText(), Animations::RevealText("abcd", 1));
    // The tolerance is one frame of 0.05 s plus a little for rounding.
    EXPECT_NEAR(frames * 0.05f, 0.5f, 0.051f);
    // Four characters over 1 s come 0.25 s apart, the first as the delay ends, so 0.5 s later the
    // third is showing.
    Play(0.5f);
    EXPECT_EQ(label->GetText(), Animations::RevealText("abcd", 3));
    Play(0.6f);
    // Once finished, the label holds the plain text with no hidden-colour markup left.
    EXPECT_EQ(label->GetText(), "abcd");

    Animations::TextAnim(label, "whole", 0.0f, 0.2f);  // time 0: whole text right after the delay
    Play(0.3f);
    EXPECT_EQ(label->GetText(), "whole");
    Animations::TextAnim(label, "", 1.0f, 0.0f);
    Play(1.1f);
    EXPECT_EQ(label->GetText(), "");
}

TEST_F(AnimationsTest, FillAmountAndPixelDensityEndExactlyOnTarget) {
    auto* bar = GameObject::Create("Bar", screen_)->AddComponent<engine::Image>();
    bar->SetFillAmount(0.0f);
    Animations::FillAmountAnimation(bar, 0.8f, 0.0f, 5.0f);  // time 0 ignores the delay
    // No frame is stepped before this check, so the value must be set within the call.
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.8f);
    Animations::FillAmountAnimation(bar, 0.2f, 1.0f, 0.0f);
    // Halfway from 0.8 to 0.2 is 0.5; the bounds of 0.3 and 0.7 leave room for easing and for a
    // frame's difference.
    Play(0.5f);
    EXPECT_GT(bar->FillAmount(), 0.3f);
    EXPECT_LT(bar->FillAmount(), 0.7f);
    Play(0.6f);
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.2f);

    Animations::PixelsPerUnitMultiplierTransition(bar, 3.0f, 0.4f, 0.1f);
    // Longer than the 0.4 s and 0.1 s passed above put together, so the transition is over.
    Play(0.7f);
    EXPECT_FLOAT_EQ(bar->PixelsPerUnitMultiplier(), 3.0f);
}

TEST_F(AnimationsTest, FadesOfImages) {
    auto* icon = GameObject::Create("Icon", screen_)->AddComponent<engine::Image>();
    icon->Owner()->SetActive(false);
    icon->SetColor({0.2f, 0.4f, 0.6f, 1.0f});
    Animations::CloseImage(icon);  // an inactive image is left alone
    Play(0.3f);
    EXPECT_FLOAT_EQ(icon->Alpha(), 1.0f);
    // Unlike the close above, opening activates the image's object itself. The fade ends at alpha
    // 0.2 and leaves the other colour channels as they were.
    animations_->OpenImageTransition50(icon);
    EXPECT_TRUE(icon->Owner()->ActiveSelf());
    Play(0.3f);
    EXPECT_FLOAT_EQ(icon->Alpha(), 0.2f);
    EXPECT_FLOAT_EQ(icon->GetColor().g, 0.4f);
}

// The typewriter half-way through a line with a coloured word, drawn for a person to look at
// (typewriter.png): the revealed part reads normally, the rest is invisible and no tag text shows.
TEST_F(AnimationsTest, TypewriterHalfWayLooksRight) {
    auto renderer = engine::SdlRenderer::CreateOffscreen(800, 450);
    // Stops here without a renderer, before the shared layout size is changed, so nothing needs
    // restoring on this path.
    ASSERT_NE(renderer, nullptr);
    engine::LayoutSpace::SetWindowSize(800, 450);
    engine::CanvasRenderer::Instance().Invalidate();
    auto* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->Transform().Stretch();
    auto* back = GameObject::Create("Back", canvas);
    back->Transform().Stretch();
    back->AddComponent<engine::Image>()->SetColor(engine::Color::FromBytes(28, 32, 44));
    auto* line = GameObject::Create("Line", canvas);
    line->Transform().SetAnchors({0, 1}, {0, 1});
    line->Transform().SetPivot({0, 1});
    line->Transform().SetAnchoredPosition({60, -120});
    line->Transform().SetSizeDelta({1480, 300});
    auto* label = line->AddComponent<engine::Text>();
    label->SetFontSize(64);
    const std::string text = "Sales report: <color=\"#7FD17FFF\">profit up</color> by 12 % this quarter";
    Animations::TextAnim(label, text, 1.0f, 0.0f);
    // Half of the 1 s reveal with no delay, so about half of the characters are visible.
    World::Instance().Advance(0.5f, 0.05f);
    engine::CanvasRenderer::Instance().Draw(*renderer);
    auto pixels = renderer->ReadPixels();
    // Counts bright pixels in a region at the right, where the unrevealed end of the line lies.
    // The background's channels are at most 44 and the coloured word's at least 127, so 120
    // separates letters from background.
    int litRight = 0;
    for (int y = 60; y < 200; ++y)
        for (int x = 560; x < 790; ++x) litRight += ((pixels->At(x, y) >> 24) & 0xFF) > 120;
    EXPECT_EQ(litRight, 0) << "the unrevealed end of the line shows through";
    EXPECT_TRUE(renderer->SaveScreenshot("typewriter.png"));
    // The layout size is shared state and the fixture's world reset is a separate call, so it is
    // put back here for later tests. The checks above are EXPECTs, which let the test run on to
    // this line even when they fail.
    engine::LayoutSpace::Reset();
}

}  // namespace
