/*
 * Drives navigation with injected keys, stick, d-pad and mouse moves, and checks which control is
 * selected, whether the cursor shows and where the highlight sits. Every test builds a grid of
 * buttons, runs a frame and selects a starting button before it sends input. The selection is
 * mostly read back by name from the event system. The cursor and highlight tests also call
 * Navigation::Update themselves before they look at the result.
 */
#include "engine/Navigation.h"

#include "ControlsFixture.h"
#include "engine/Button.h"

using namespace engine;

namespace {

class NavigationTest : public ControlsFixture {
protected:
    // A 3 x 3 grid of buttons 100 wide with 50 between them, named "B<row><column>", row 0 on top.
    void Grid(GameObject* parent = nullptr, float left = 100, float top = 700) {
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column) {
                const std::string name = "B" + std::to_string(row) + std::to_string(column);
                // Rows go down the screen while y grows upward: by default row 0 is at y 700 and
                // row 2 at 400, and the columns start at x 100, 250 and 400.
                GameObject* o = Box(name.c_str(), left + column * 150.0f, top - row * 150.0f, 100, 100, parent);
                buttons[row][column] = o->AddComponent<Button>();
            }
    }
    std::string Selected() const {
        GameObject* o = EventSystem::Instance().CurrentSelectedGameObject();
        return o ? o->Name() : "none";
    }
    Button* buttons[3][3] = {};
};

TEST_F(NavigationTest, ArrowsFollowExplicitLinksFirstThenGeometry) {
    Grid();
    Frame();
    buttons[1][1]->Select();
    struct Step { Key key; const char* expect; };
    // The second Right starts in the last column and must leave the selection alone: the walk does
    // not wrap round.
    const Step walk[] = {{Key::Right, "B12"}, {Key::Right, "B12"}, {Key::Up, "B02"}, {Key::Left, "B01"}, {Key::Down, "B11"}, {Key::Down, "B21"}};
    for (const Step& step : walk) {
        Tap(step.key);
        EXPECT_EQ(Selected(), step.expect);
    }
    // An explicit link wins over what lies nearest.
    buttons[2][1]->Nav().up = buttons[0][0];
    // By position alone, Up from B21 would give B11.
    Tap(Key::Up);
    EXPECT_EQ(Selected(), "B00");
    // A disabled neighbour is passed over.
    buttons[0][1]->SetInteractable(false);
    Tap(Key::Right);
    EXPECT_EQ(Selected(), "B02");
    // Explicit mode with no link goes nowhere.
    buttons[0][2]->Nav().mode = NavigationLinks::Mode::Explicit;
    // B12 lies straight below B02, yet without a link it is not taken.
    Tap(Key::Down);
    EXPECT_EQ(Selected(), "B02");
}

TEST_F(NavigationTest, SearchStaysInsideTheTopmostPanelAndStopsWhenSwitchedOff) {
    Grid();
    GameObject* panel = Box("Panel", 700, 300, 500, 500);
    Button* ok = Box("Ok", 750, 350, 120, 60, panel)->AddComponent<Button>();
    Button* cancel = Box("Cancel", 1000, 350, 120, 60, panel)->AddComponent<Button>();
    Frame();
    buttons[1][2]->Select();
    Tap(Key::Right);
    EXPECT_EQ(Selected(), "Ok") << "without a scope the panel's buttons are neighbours too";
    Navigation::SetScope(panel);
    Tap(Key::Left);
    EXPECT_EQ(Selected(), "Ok") << "the grid lies outside the open panel";
    Tap(Key::Right);
    EXPECT_EQ(Selected(), "Cancel");
    int clicks = 0;
    cancel->onClick.AddListener([&] { ++clicks; });
    Navigation::SetEnabled(false);
    // Left would otherwise reach Ok and Return would click, so both keys are tried while
    // navigation is off. The single click counted afterwards shows that the selection stayed on
    // Cancel.
    Tap(Key::Left);
    Tap(Key::Return);
    EXPECT_EQ(Selected(), "Cancel");
    EXPECT_EQ(clicks, 0) << "no submit while navigation is off";
    Navigation::SetEnabled(true);
    Tap(Key::Return);
    EXPECT_EQ(clicks, 1);
    (void)ok;
}

TEST_F(NavigationTest, StickMovesPastItsDeadZoneAndRepeatsWhileHeld) {
    Grid();
    Input::InjectControllerAdded(0);
    Frame();
    buttons[0][0]->Select();
    Input::InjectPadAxis(0, PadAxis::LeftX, 0.15f);  // resting thumb
    Frames(60);
    EXPECT_EQ(Selected(), "B00");
    Input::InjectPadAxis(0, PadAxis::LeftX, 0.5f);  // half way: not yet a move
    Frames(10);
    EXPECT_EQ(Selected(), "B00");
    Input::InjectPadAxis(0, PadAxis::LeftY, 0.0f);
    Input::InjectPadAxis(0, PadAxis::LeftX, 1.0f);
    Frame();
    EXPECT_EQ(Selected(), "B01") << "a full push moves at once";
    // The first move comes in the frame of the push. After 20 more frames none has followed, and
    // by 40 one has. B02 ends the row, so further repeats would not show here.
    Frames(20);
    EXPECT_EQ(Selected(), "B01") << "holding waits before repeating";
    Frames(20);
    EXPECT_EQ(Selected(), "B02") << "then repeats";
    // The stick is centred first, so the move down can only come from the d-pad.
    Input::InjectPadAxis(0, PadAxis::LeftX, 0.0f);
    Input::InjectPadButton(0, PadButton::DpadDown, true);
    Frame();
    EXPECT_EQ(Selected(), "B12") << "the d-pad drives too";
}

TEST_F(NavigationTest, CursorHidesWhileKeysDriveAndShowsWhenTheMouseMoves) {
    Grid();
    Frame();
    buttons[0][0]->Select();
    Input::SetCursorVisible(true);
    Input::InjectKey(Key::Right, true);
    Frame();
    Navigation::Update();
    EXPECT_FALSE(Input::CursorVisible());
    Input::InjectKey(Key::Right, false);
    Frame();
    // One move and a frame settle the pointer, so the next move covers a known distance of 60 by
    // 30.
    Input::InjectMouseMove({400, 400});
    Frame();
    Input::InjectMouseMove({460, 430});
    Navigation::Update();
    EXPECT_TRUE(Input::CursorVisible());
    Navigation::SetHideCursor(false);
    Input::InjectKey(Key::Down, true);
    Frame();
    Navigation::Update();
    EXPECT_TRUE(Input::CursorVisible()) << "hiding switched off";
    // From B00, Right led to B01 and Down to B11.
    EXPECT_EQ(Navigation::Selected(), buttons[1][1]) << "the selected control is a selectable";
    EXPECT_EQ(buttons[1][1]->CurrentState(), Selectable::State::Selected) << "shown with its selected colour";
}

TEST_F(NavigationTest, HighlightFollowsTheSelectionWhileKeysDrive) {
    Grid();
    GameObject* frame = Box("Highlight", 0, 0, 10, 10);
    Navigation::SetHighlight(frame, 5);
    Frame();
    buttons[0][0]->Select();
    Navigation::Update();
    EXPECT_FALSE(frame->ActiveSelf()) << "not before the keys are used";
    Input::InjectKey(Key::Down, true);
    Frame();
    Navigation::Update();
    ASSERT_TRUE(frame->ActiveSelf());
    // Down selected B10 at (100, 550), 100 wide. The margin of 5 on each side gives x 95, y 545
    // and width 110.
    const Rect r = frame->Transform().WorldRect();
    EXPECT_FLOAT_EQ(r.x, 95);
    EXPECT_FLOAT_EQ(r.y, 545);
    EXPECT_FLOAT_EQ(r.width, 110);
    Input::InjectKey(Key::Down, false);
    Input::InjectMouseMove({10, 10});
    Frame();
    Input::InjectMouseMove({80, 80});
    Navigation::Update();
    EXPECT_FALSE(frame->ActiveSelf()) << "hidden once the mouse drives";
}

}  // namespace
