#include "engine/Scrollbar.h"

#include "ControlsFixture.h"

using namespace engine;

namespace {

class ScrollbarTest : public ControlsFixture {
protected:
    // A 400 x 20 track at (100, 100) whose handle is a quarter of it.
    Scrollbar* MakeBar() {
        GameObject* root = Box("Bar", 100, 100, 400, 20);
        auto* bar = root->AddComponent<Scrollbar>();
        GameObject* handle = Box("Handle", 100, 100, 10, 20, root);
        handle->Transform().SetAnchors({0, 0}, {0, 1});  // full height of the track
        handle->Transform().SetPivot({0.5f, 0.5f});
        handle->Transform().SetSizeDelta({0, 0});
        handle->Transform().SetAnchoredPosition({0, 0});
        bar->SetHandleRect(&handle->Transform());
        bar->SetSize(0.25f);
        bar->onValueChanged.AddListener([this](float v) { changes.push_back(v); });
        return bar;
    }
    static Rect HandleRect(Scrollbar* bar) { return bar->Owner()->Find("Handle")->Transform().WorldRect(); }
    std::vector<float> changes;
};

TEST_F(ScrollbarTest, HandleSpansItsSizeAndStepsRoundTheValue) {
    Scrollbar* bar = MakeBar();
    bar->SetValue(0.5f);
    EXPECT_FLOAT_EQ(HandleRect(bar).x, 100 + 0.5f * 300);
    EXPECT_FLOAT_EQ(HandleRect(bar).width, 100);
    bar->SetValue(7);
    EXPECT_FLOAT_EQ(bar->Value(), 1);
    bar->SetNumberOfSteps(5);
    bar->SetValue(0.3f);
    EXPECT_FLOAT_EQ(bar->Value(), 0.25f) << "snapped to the nearest of five steps";
    bar->SetDirection(Scrollbar::Direction::RightToLeft);
    EXPECT_FLOAT_EQ(HandleRect(bar).x, 100 + 0.75f * 300);
    EXPECT_EQ(changes, (std::vector<float>{0.5f, 1.0f, 0.25f}));
}

TEST_F(ScrollbarTest, DraggingKeepsTheGrabPointAndTrackClicksJump) {
    Scrollbar* bar = MakeBar();
    Frame();
    // The handle spans 100..200; grab it 30 units right of its centre and move 150 to the right.
    Drag({180, 110}, {330, 110});
    EXPECT_NEAR(bar->Value(), 0.5f, 1e-4f);
    EXPECT_NEAR(HandleRect(bar).x, 250, 1e-3f);
    ClickAt(450, 110);  // on the track: the handle's centre jumps there
    EXPECT_NEAR(HandleRect(bar).x + 50, 450, 1e-3f);
    bar->Select();
    Tap(Key::Left);
    EXPECT_NEAR(bar->Value(), (450.0f - 150) / 300 - 0.1f, 1e-4f) << "keys step a tenth";
}

}  // namespace
