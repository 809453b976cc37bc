/*
 * Drives scroll views and paged views with simulated pointer, wheel and scrollbar input, then
 * reads where the content has ended up. Tests build a view, change its settings, run a frame, feed
 * it input and step further frames before looking at the result. The content's anchored position
 * is the shared measure: y grows from 0 as the view scrolls down, and x goes negative as it
 * scrolls right. For content 1000 high in a view 200 high, y therefore runs from 0 to 800.
 */
#include "engine/ScrollRect.h"

#include "ControlsFixture.h"
#include "engine/PageView.h"
#include "engine/Scrollbar.h"

using namespace engine;

namespace {

class ScrollRectTest : public ControlsFixture {
protected:
    // A 400 x 200 view at (100, 100) whose content hangs from its top-left corner.
    template <class View = ScrollRect>
    View* MakeView(Vector2 contentSize) {
        GameObject* viewport = Box("View", 100, 100, 400, 200);
        auto* view = viewport->AddComponent<View>();
        GameObject* content = Box("Content", 100, 100, contentSize.x, contentSize.y, viewport);
        auto& t = content->Transform();
        // Anchors and pivot all sit at the top-left corner, so position (0, 0) means unscrolled
        // and the size delta is the content's full size.
        t.SetAnchors({0, 1}, {0, 1});
        t.SetPivot({0, 1});
        t.SetAnchoredPosition({0, 0});
        t.SetSizeDelta(contentSize);
        view->SetContent(&t);
        return view;
    }
    static Vector2 At(ScrollRect* view) { return view->Content()->AnchoredPosition(); }
};

TEST_F(ScrollRectTest, FlungContentGlidesThenSettlesInsideItsBounds) {
    auto* view = MakeView({400, 1000});
    view->SetHorizontal(false);
    Frame();
    Drag({300, 120}, {300, 270}, 3);  // a quick upward flick of 150 units
    const float released = At(view).y;
    EXPECT_GT(released, 100.0f);
    Frames(5);
    EXPECT_GT(At(view).y, released + 10.0f) << "inertia carries it on";
    Frames(600);
    EXPECT_EQ(view->Velocity(), Vector2{}) << "the glide dies out";
    const float settled = At(view).y;
    EXPECT_GE(settled, 0.0f);
    EXPECT_LE(settled, 800.0f);
    // The value must match exactly after 30 more frames, so a remaining creep, however slow, fails
    // here.
    Frames(30);
    EXPECT_EQ(At(view).y, settled);
    EXPECT_FLOAT_EQ(At(view).x, 0.0f) << "a vertical view never moves sideways";
}

TEST_F(ScrollRectTest, ElasticEdgesGiveAndSpringBackWhileClampedOnesHold) {
    auto* view = MakeView({400, 1000});
    Frame();
    Drag({300, 250}, {300, 150}, 4, false);  // pull the top of the content down past the edge
    // Read while the pointer is still held, because the spring pulls the content back once it is
    // released.
    const float pulled = At(view).y;
    EXPECT_LT(pulled, 0.0f);
    EXPECT_GT(pulled, -100.0f) << "the rubber band gives less than the pointer moved";
    Release();
    Frames(60);
    EXPECT_NEAR(At(view).y, 0.0f, 0.5f);

    view->SetMovementType(ScrollRect::MovementType::Clamped);
    Drag({300, 250}, {300, 150}, 4, false);
    EXPECT_NEAR(At(view).y, 0.0f, 1e-3f);
    Release();
}

TEST_F(ScrollRectTest, WheelNormalisedPositionAndScrollbarAgree) {
    auto* view = MakeView({400, 1000});
    view->SetMovementType(ScrollRect::MovementType::Clamped);
    GameObject* barObject = Box("Bar", 500, 100, 20, 200);
    auto* bar = barObject->AddComponent<Scrollbar>();
    bar->SetDirection(Scrollbar::Direction::BottomToTop);
    view->SetVerticalScrollbar(bar);
    Frame();
    EXPECT_FLOAT_EQ(view->VerticalNormalizedPosition(), 1.0f) << "starts at the top";
    // The handle's share is view over content: 200 / 1000 = 0.2.
    EXPECT_FLOAT_EQ(bar->Size(), 0.2f);
    MoveTo(300, 200);
    Input::InjectScroll({0, -2});  // two steps towards the player: further down
    Frame();
    EXPECT_FLOAT_EQ(At(view).y, 80.0f);
    // Two wheel steps moved 80 of the 800 units, and the value counts from the bottom: 1 - 80 /
    // 800 = 0.9.
    EXPECT_FLOAT_EQ(bar->Value(), 0.9f);
    view->SetVerticalNormalizedPosition(0.0f);
    EXPECT_FLOAT_EQ(At(view).y, 800.0f);
    bar->SetValue(0.5f);
    EXPECT_FLOAT_EQ(At(view).y, 400.0f);
    Input::InjectScroll({0, 50});
    Frame();
    EXPECT_FLOAT_EQ(At(view).y, 0.0f) << "clamped at the top";
}

TEST_F(ScrollRectTest, PagesSnapReportTheirStepAndMoveFromCode) {
    auto* pages = MakeView<PageView>({1200, 200});
    std::vector<Vector2> steps;
    std::vector<int> changes;
    pages->onSnapPosition.AddListener([&](Vector2 s) { steps.push_back(s); });
    pages->onPageChanged.AddListener([&](int p) { changes.push_back(p); });
    Frame();
    EXPECT_EQ(pages->PageCount(), 3);
    // 100 of the 400 units in a page is enough to turn it; the 40 units dragged further down are
    // not.
    Drag({400, 200}, {300, 200});  // a quarter page to the left
    EXPECT_TRUE(pages->Snapping());
    Frames(20);
    EXPECT_FALSE(pages->Snapping());
    EXPECT_EQ(pages->Page(), 1);
    EXPECT_FLOAT_EQ(At(pages).x, -400.0f);
    EXPECT_EQ(steps.back(), Vector2(-1, 0));
    Drag({400, 200}, {360, 200});  // a tenth: falls back
    Frames(20);
    EXPECT_EQ(pages->Page(), 1);
    EXPECT_FLOAT_EQ(At(pages).x, -400.0f);
    // Pages count from 0, so 7 is cut to 2, which lies at -2 * 400 = -800.
    pages->SetPage(7);
    Frames(20);
    EXPECT_EQ(pages->Page(), 2) << "clamped to the last page";
    EXPECT_FLOAT_EQ(At(pages).x, -800.0f);
    // With true the content is in place at once, with no frames in between.
    pages->SetPage(0, true);
    EXPECT_FLOAT_EQ(At(pages).x, 0.0f);
    // The drag that fell back adds no entry, since the page stayed 1.
    EXPECT_EQ(changes, (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(steps.back(), Vector2(0, 0));
}

}  // namespace
