/*
 * Checks tweens and sequences by stepping the world in fixed frames and comparing values at exact
 * times. A tween reads its start value, moves one property of a target and may call back when it
 * completes; the list of running tweens is shared and advances with World::Step. A tween made
 * between steps counts no time in its first frame, so n frames after its creation it is (n - 1) /
 * 8 seconds old. The expected values below follow from that rule.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/ScrollRect.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/World.h"

using namespace engine;

namespace {

// Frames of 1/8 s add up exactly in floating point.
constexpr float kFrame = 0.125f;

// Each test starts in an empty world with one panel. The three pointers are borrowed from that
// world and are dead once the panel is destroyed or the world is reset.
class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Instance().Reset();
        object = GameObject::Create("Panel");
        group = object->AddComponent<CanvasGroup>();
        rect = &object->Transform();
    }
    void TearDown() override { World::Instance().Reset(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) World::Instance().Step(kFrame);
    }
    GameObject* object = nullptr;
    CanvasGroup* group = nullptr;
    RectTransform* rect = nullptr;
};

TEST_F(TweenTest, DelayDurationEndValueAndCompletion) {
    int completed = 0;
    Tweens::Fade(group, 0.0f, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    Frames(5);  // the frame it was made in counts 0, then 4 frames make the half-second delay
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
    Frames(4);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.5f);
    // 0.875 s of the one-second fade have passed, so alpha is still about 0.125 and the callback
    // must not have run yet.
    Frames(3);
    EXPECT_GT(group->Alpha(), 0.0f);
    EXPECT_EQ(completed, 0);
    Frames(1);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
    EXPECT_EQ(completed, 1);
    Frames(5);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, EveryEasingStartsAtZeroAndEndsAtOne) {
    const Ease all[] = {Ease::Linear,    Ease::InSine,   Ease::OutSine,    Ease::InOutSine,  Ease::InQuad,
                        Ease::OutQuad,   Ease::InOutQuad, Ease::InCubic,   Ease::OutCubic,   Ease::InOutCubic,
                        Ease::InBack,    Ease::OutBack,  Ease::InOutBack,  Ease::OutElastic, Ease::InBounce,
                        Ease::OutBounce, Ease::InOutBounce};
    // The ends are compared as exactly as floats allow, because a tween has to land on its end
    // value whatever the curve does on the way. The number printed on failure tells which easing
    // it was.
    for (Ease e : all) {
        EXPECT_FLOAT_EQ(Evaluate(e, 0.0f), 0.0f) << static_cast<int>(e);
        EXPECT_FLOAT_EQ(Evaluate(e, 1.0f), 1.0f) << static_cast<int>(e);
    }
    struct Mid {
        Ease ease;
        float at, value;
    };
    // OutBack is already past 1 at half time, so results must not be clamped to the range 0 to 1;
    // only the time is. OutBounce first touches 1 at 1/2.75 of its time.
    const Mid mids[] = {{Ease::Linear, 0.5f, 0.5f},     {Ease::InQuad, 0.5f, 0.25f},     {Ease::OutQuad, 0.5f, 0.75f},
                        {Ease::InCubic, 0.5f, 0.125f},  {Ease::OutCubic, 0.5f, 0.875f},  {Ease::InOutSine, 0.5f, 0.5f},
                        {Ease::OutBack, 0.5f, 1.0877f}, {Ease::OutBounce, 1 / 2.75f, 1.0f}};
    for (const auto& m : mids) EXPECT_NEAR(Evaluate(m.ease, m.at), m.value, 1e-3f) << static_cast<int>(m.ease);
    EXPECT_FLOAT_EQ(Evaluate(Ease::OutQuad, 2.0f), 1.0f);  // out of range is clamped
}

TEST_F(TweenTest, ANewTweenOnTheSamePropertyReplacesTheRunningOne) {
    bool firstDone = false;
    Tweens::AnchorPos(rect, {100, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { firstDone = true; });
    Tweens::SizeDelta(rect, {300, 300}, 1.0f).SetEase(Ease::Linear);  // another property: runs on
    Frames(5);
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().x, 50.0f);
    // The new tween starts from where the old one had got to, (50, 0), and takes over both axes.
    // The old one is dropped without its callback.
    Tweens::AnchorPos(rect, {0, 100}, 0.5f).SetEase(Ease::Linear);
    // Nine of these ten frames count, 1.125 s, more than the new tween's half second. The size
    // tween has by then run for 1.75 s in all and is done too.
    Frames(10);
    EXPECT_FALSE(firstDone);
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, 100.0f);
    EXPECT_FLOAT_EQ(rect->SizeDelta().x, 300.0f);
}

TEST_F(TweenTest, ATweenDiesWithItsTarget) {
    bool done = false;
    Tweens::Fade(group, 0.0f, 1.0f).OnComplete([&] { done = true; });
    Tweens::Scale(rect, 2.0f, 1.0f);
    Frames(2);
    GameObject::Destroy(object);
    // Twenty frames are 2.5 s, longer than either tween had left, so a survivor would have
    // completed and shown itself.
    Frames(20);
    EXPECT_FALSE(done);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, KillByTargetStopsOrCompletes) {
    int done = 0;
    Tweens::AnchorPosX(rect, 100, 1.0f).OnComplete([&] { ++done; });
    Tweens::Rotate(rect, 90, 1.0f).OnComplete([&] { ++done; });
    Tweens::Fade(group, 0.0f, 1.0f);
    Frames(2);
    EXPECT_TRUE(Tweens::IsTweening(rect));
    // With true, each killed tween jumps to its end value and runs its callback. The fade has
    // another target, the group, and is not counted although both sit on the same object.
    EXPECT_EQ(Tweens::Kill(rect, true), 2);
    EXPECT_EQ(done, 2);
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().x, 100.0f);
    EXPECT_FLOAT_EQ(rect->Rotation(), 90.0f);
    EXPECT_FALSE(Tweens::IsTweening(rect));
    EXPECT_TRUE(Tweens::IsTweening(group));
    const float alpha = group->Alpha();
    // Without the flag the tween just ends, and alpha stays at whatever it had reached.
    EXPECT_EQ(Tweens::Kill(group), 1);
    Frames(4);
    EXPECT_FLOAT_EQ(group->Alpha(), alpha);  // stopped where it was
}

// A long list laid out at once kills each card's tweens by its own target among thousands of others
// (once the list of every tween was copied for each card: a quadratic frame). A completion that starts
// a tween on the same target, and a sequence's tweens, keep their meaning.
TEST_F(TweenTest, KillingByTargetAmongThousandsTouchesOnlyThatTarget) {
    constexpr int kCards = 20000;
    std::vector<RectTransform*> cards;
    for (int i = 0; i < kCards; ++i) {
        auto* card = GameObject::Create("Card" + std::to_string(i));
        cards.push_back(&card->Transform());
        // The same property on different targets: these tweens do not replace one another.
        Tweens::AnchorPos(cards.back(), {0, static_cast<float>(-i)}, 0.5f);
    }
    Tweens::Fade(group, 0.0f, 1.0f);
    Frames(1);
    int restarted = 0;
    Tweens::Scale(cards[7], 2.0f, 1.0f).OnComplete([&] {
        ++restarted;
        // This runs in the middle of Kill on the same card. The new tween must neither be killed
        // by that call nor be counted in its result.
        Tweens::Rotate(cards[7], 45.0f, 1.0f);  // a new tween on the target being killed
    });
    for (int i = 0; i < kCards; ++i) {
        // Card 7 has its position tween and the scale, so it gives 2, the others 1. ASSERT ends
        // the test at the first wrong card and so avoids thousands of failure messages.
        ASSERT_EQ(Tweens::Kill(cards[static_cast<std::size_t>(i)], true), i == 7 ? 2 : 1) << i;
        ASSERT_FLOAT_EQ(cards[static_cast<std::size_t>(i)]->AnchoredPosition().y, static_cast<float>(-i));
    }
    EXPECT_EQ(restarted, 1);
    EXPECT_TRUE(Tweens::IsTweening(cards[7])) << "the tween the completion started runs";
    EXPECT_FALSE(Tweens::IsTweening(cards[8]));
    EXPECT_TRUE(Tweens::IsTweening(group));
    // What is left is the rotation on card 7 and the fade on the group.
    EXPECT_EQ(Tweens::ActiveCount(), 2);
    Frames(1);
    EXPECT_EQ(Tweens::Kill(cards[8]), 0);

    // A tween driven by a sequence is the sequence's: killing its target leaves it to the sequence.
    auto sequence = Tweens::NewSequence();
    sequence.Append(Tweens::AnchorPosX(cards[9], 100.0f, 1.0f));
    EXPECT_EQ(Tweens::Kill(cards[9]), 0);
    // Nine counted frames, 1.125 s, are enough for the one-second tween inside the sequence.
    Frames(10);
    EXPECT_FLOAT_EQ(cards[9]->AnchoredPosition().x, 100.0f);
}

TEST_F(TweenTest, ZeroDurationRelativeAndUnscaled) {
    rect->SetAnchoredPosition({10, 0});
    // Relative makes 50 a distance and not a goal: 10 + 50 = 60.
    Tweens::AnchorPosX(rect, 50, 0.0f).SetRelative();
    World::Instance().Step(kFrame);  // at once, in the frame it was made in
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().x, 60.0f);

    Time::SetTimeScale(0.0f);
    Tweens::Fade(group, 0.0f, 0.5f).SetEase(Ease::Linear).SetUnscaled();
    Tweens::Rotate(rect, 90, 0.5f);
    // Four counted frames are exactly the half second of the fade. The rotation is just as long
    // but follows the scaled time, which stands still, so it does not move at all.
    Frames(5);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(rect->Rotation(), 0.0f);
}

TEST_F(TweenTest, SequencePlaysAppendJoinIntervalAndCallbackInOrder) {
    std::vector<std::string> events;
    float a = 0, b = 0, c = 0;
    auto tween = [&](float* v, float duration, const char* name) {
        // The getter and setter hold a pointer to a local float, which therefore has to live as
        // long as the tween.
        return Tweens::Float([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, duration)
            .SetEase(Ease::Linear)
            .OnComplete([&events, name] { events.push_back(name); });
    };
    Sequence s = Tweens::NewSequence();
    // Join starts b together with a, while the other calls add at the end: a runs from 0 to 1.0 s,
    // b from 0 to 0.5, the pause lasts until 1.5, where the callback sits, and c runs from 1.5 to
    // 2.0.
    s.Append(tween(&a, 1.0f, "a"))
        .Join(tween(&b, 0.5f, "b"))
        .AppendInterval(0.5f)
        .AppendCallback([&] { events.push_back("call"); })
        .Append(tween(&c, 0.5f, "c"));
    s.OnComplete([&] { events.push_back("sequence"); });
    EXPECT_FLOAT_EQ(s.Duration(), 2.0f);
    EXPECT_EQ(Tweens::ActiveCount(), 1);  // the parts are driven by the sequence

    Frames(5);  // 0.5 s
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"b"}));
    Frames(4);  // 1.0 s
    EXPECT_EQ(events, (std::vector<std::string>{"b", "a"}));
    EXPECT_FLOAT_EQ(c, 0.0f);
    Frames(4);  // 1.5 s
    EXPECT_EQ(events.back(), "call");
    Frames(2);
    EXPECT_FLOAT_EQ(c, 0.5f);
    Frames(2);  // 2.0 s
    // Order follows the time at which each part ends, so b comes before a. The sequence's own
    // callback is last, after that of its final part.
    EXPECT_EQ(events, (std::vector<std::string>{"b", "a", "call", "c", "sequence"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, GraphicColourAlphaAndFillHelpers) {
    auto* image = GameObject::Create("Bar")->AddComponent<Image>();
    image->SetColor({1, 0, 0, 1});
    Tweens::GraphicColor(image, {0, 0, 1, 1}, 1.0f);
    Frames(2);
    Tweens::GraphicAlpha(image, 0.0f, 0.25f).SetEase(Ease::Linear);  // the same colour: replaces it
    Tweens::FillAmount(image, 0.25f, 0.25f);
    // Eleven counted frames are 1.375 s, by which time the one-second colour tween, had it gone
    // on, would have brought red down to 0.
    Frames(12);
    const Color c = image->GetColor();
    EXPECT_FLOAT_EQ(c.a, 0.0f);
    EXPECT_GT(c.r, 0.5f);  // the blue tween stopped early
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.25f);
}

TEST_F(TweenTest, ScrollPositionReachesItsEnd) {
    auto* view = GameObject::Create("View");
    view->Transform().SetSizeDelta({200, 200});
    auto* content = GameObject::Create("Content", view);
    content->Transform().SetAnchors({0, 1}, {1, 1});
    content->Transform().SetPivot({0.5f, 1});
    content->Transform().SetSizeDelta({0, 1000});
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->SetContent(&content->Transform());
    scroll->SetHorizontal(false);
    // One step is needed first so that the view has placed its content before the position is
    // read.
    World::Instance().Step(kFrame);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f, 1e-3f);  // at the top
    Tweens::ScrollVertical(scroll, 0.0f, 0.5f);
    Frames(5);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.0f, 1e-3f);
    // The content is 1000 high and the view 200, which leaves 800 to scroll. With the pivot and
    // anchors at the top, the bottom is reached at y = 800.
    EXPECT_NEAR(content->Transform().AnchoredPosition().y, 800.0f, 1e-2f);
}

TEST_F(TweenTest, YoyoLoopsComeBack) {
    // Two loops of 0.5 s, the second one backwards: alpha is 0.5 at 0.25 s, 0 at 0.5 s and 1 again
    // at 1.0 s, where the tween ends.
    Tweens::Fade(group, 0.0f, 0.5f).SetEase(Ease::Linear).SetLoops(2, true);
    Frames(3);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.5f);
    Frames(2);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
    Frames(4);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

}  // namespace
