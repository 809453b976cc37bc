/*
 * Feeds key, mouse, text and controller events straight into the engine's global Input state and
 * checks what the queries return. Raw axes and down or up edges answer right after an injection,
 * while the smoothed key axes move only when Update runs. Frame calls Update and then EndFrame,
 * which clears what lasts a single frame: edges, typed text, mouse movement and taps. Because the
 * state is global, the fixture resets it around each test.
 */
#include <gtest/gtest.h>

#include "engine/Input.h"

using namespace engine;

namespace {

class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
    // What the Application does around a frame.
    void Frame(float dt = 0.1f) {
        // Update goes first, while this frame's events are still there; EndFrame then clears them.
        Input::Update(dt);
        Input::EndFrame();
    }
};

TEST_F(InputTest, KeysDriveTheNamedAxesRawAndSmoothed) {
    struct Case {
        Key key;
        const char* axis;
        float value;
    };
    for (const Case& c : {Case{Key::Right, "Horizontal", 1}, Case{Key::A, "Horizontal", -1}, Case{Key::Up, "Vertical", 1},
                          Case{Key::S, "Vertical", -1}}) {
        Input::InjectKey(c.key, true);
        EXPECT_EQ(Input::GetAxisRaw(c.axis), c.value) << c.axis;
        // Update alone, without EndFrame, so the axis can be examined partway up its ramp.
        Input::Update(0.1f);
        EXPECT_NEAR(Input::GetAxis(c.axis), 0.3f * c.value, 1e-4f) << "the smoothed axis ramps up";
        // The first 0.1 s moved the axis by 0.3, a rate of 3 per second. Another 0.5 s would bring
        // it to 1.8, so it must stop at 1, or at -1 for the negative keys.
        Frame(0.5f);
        EXPECT_EQ(Input::GetAxis(c.axis), c.value) << "and reaches full tilt";
        Input::InjectKey(c.key, false);
        EXPECT_EQ(Input::GetAxisRaw(c.axis), 0);
        Frame(0.5f);
        EXPECT_EQ(Input::GetAxis(c.axis), 0) << "and falls back to rest";
    }
    // Opposite keys cancel out.
    Input::InjectKey(Key::Left, true);
    Input::InjectKey(Key::Right, true);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0);
}

TEST_F(InputTest, ControllersPluggedInAndOutWhileRunning) {
    EXPECT_EQ(Input::ControllerCount(), 0);
    // 7 is an id that later events carry to name this controller, not a position in a list: the
    // count becomes 1.
    Input::InjectControllerAdded(7);
    EXPECT_EQ(Input::ControllerCount(), 1);
    Input::InjectPadAxis(7, PadAxis::LeftX, 0.1f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0) << "inside the dead zone";
    Input::InjectPadAxis(7, PadAxis::LeftX, 1.0f);
    Input::InjectPadAxis(7, PadAxis::LeftY, -1.0f);  // the stick pushed up
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.0f) << "sticks are not smoothed and y points up";
    Input::InjectPadAxis(7, PadAxis::LeftX, -0.595f);
    // What lies beyond the dead zone is stretched to the full range. A dead zone of 0.19 gives
    // (0.595 - 0.19) / (1 - 0.19) = 0.5, so the axis starts from 0 at its edge instead of jumping.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.5f, 1e-3f) << "scaled past the dead zone";

    Input::InjectPadButton(7, PadButton::A, true);
    EXPECT_TRUE(Input::GetButtonDown("Submit"));
    Frame();
    EXPECT_FALSE(Input::GetButtonDown("Submit"));
    EXPECT_TRUE(Input::GetButton("Submit"));

    // The stick is still pushed and button A still held at this point, and no release events
    // follow, so the removal itself has to let go of both.
    Input::InjectControllerRemoved(7);
    EXPECT_EQ(Input::ControllerCount(), 0);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0) << "an unplugged controller leaves nothing held";
    EXPECT_FALSE(Input::GetButton("Submit"));
    Input::InjectPadAxis(7, PadAxis::LeftX, 1.0f);  // late events from a gone controller are ignored
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0);
}

TEST_F(InputTest, ButtonsKeysAndPointerLastOneFrame) {
    Input::InjectKey(Key::Escape, true);
    Input::InjectText("é");
    EXPECT_TRUE(Input::GetButtonDown("Cancel"));
    EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
    EXPECT_EQ(Input::InputString(), "é");
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(Key::Escape));
    EXPECT_TRUE(Input::GetKey(Key::Escape));
    EXPECT_TRUE(Input::InputString().empty());
    Input::InjectKey(Key::Escape, false);
    EXPECT_TRUE(Input::GetButtonUp("Cancel"));
    EXPECT_FALSE(Input::GetButton("Cancel"));
    // A name that matches no button reads as not pressed.
    EXPECT_FALSE(Input::GetButton("NoSuchButton"));

    // This move and the frame after it set the starting point, so the next movement is measured
    // from (100, 100).
    Input::InjectMouseMove({100, 100});
    Frame();
    Input::InjectMouseMove({130, 90});
    // Mouse axes are the movement times 0.1: 30 to the right gives 3. Screen y grows downwards, so
    // going from 100 to 90 is 10 up and gives 1.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 3.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), 1.0f) << "moving up the screen is positive";
    Input::InjectMouseButton(0, true);
    Input::InjectMouseButton(0, false);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0)) << "a press and release inside one frame both count";
    Frame();
    EXPECT_EQ(Input::MouseDelta(), Vector2(0, 0));
}

TEST_F(InputTest, AKeyOrPadButtonTappedWithinOneFrameDrivesForThatFrameOnly) {
    Input::InjectControllerAdded(0);
    struct Case {
        const char* what;
        // A plain function pointer; the lambdas in the table capture nothing and so convert to it.
        void (*press)(bool down);
        const char* axis;  // or null for "Submit"
        float value;
    };
    const Case cases[] = {
        {"arrow", [](bool d) { Input::InjectKey(Key::Left, d); }, "Horizontal", -1},
        {"WASD", [](bool d) { Input::InjectKey(Key::W, d); }, "Vertical", 1},
        {"d-pad", [](bool d) { Input::InjectPadButton(0, PadButton::DpadDown, d); }, "Vertical", -1},
        {"Return", [](bool d) { Input::InjectKey(Key::Return, d); }, nullptr, 1},
        {"pad A", [](bool d) { Input::InjectPadButton(0, PadButton::A, d); }, nullptr, 1},
    };
    // Reads Submit as 1 or 0 when there is no axis, so a single comparison serves the whole table.
    auto value = [](const Case& c) { return c.axis ? Input::GetAxisRaw(c.axis) : Input::GetButton("Submit") ? 1.0f : 0.0f; };
    for (const Case& c : cases) {
        // Press and release both come before the query, so nothing is held any more; the value can
        // only come from the tap being remembered until the end of the frame.
        c.press(true);
        c.press(false);
        EXPECT_EQ(value(c), c.value) << c.what;
        Frame();
        EXPECT_EQ(value(c), 0) << c.what << ": the next frame it is over";
    }
    // A key a text field takes drives nothing, tapped or held.
    Input::SetTextInput(true);
    Input::InjectKey(Key::A, true);
    Input::InjectKey(Key::A, false);
    // The same key pulls this axis to -1 when no text field is taking input, so 0 shows that the
    // tap was not remembered either.
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0);
    Input::SetTextInput(false);
}

}  // namespace

TEST_F(InputTest, KeysAreFoundByTheirConfiguredNames) {
    struct Case {
        const char* name;
        Key key;
    };
    // Upper and lower case are treated alike, and "enter" is the main Return key while "[enter]"
    // is the one on the keypad. Function keys run from f1 to f12, so f0, f13 and f1x are unknown.
    // The whole name has to match: "escape " with its trailing space is not trimmed, and an axis
    // name such as "horizontal" is not a key.
    for (const Case& c : {Case{"1", Key::Num1}, Case{"3", Key::Num3}, Case{"a", Key::A}, Case{"Z", Key::Z}, Case{"space", Key::Space},
                          Case{"Return", Key::Return}, Case{"enter", Key::Return}, Case{"[enter]", Key::KeypadEnter},
                          Case{"escape", Key::Escape}, Case{"tab", Key::Tab}, Case{"page down", Key::PageDown}, Case{"up", Key::Up},
                          Case{"right", Key::Right}, Case{"f1", Key::F1}, Case{"F12", Key::F12}, Case{"left shift", Key::LeftShift},
                          Case{"", Key::Unknown}, Case{"f13", Key::Unknown}, Case{"f0", Key::Unknown}, Case{"f1x", Key::Unknown},
                          Case{"-", Key::Unknown}, Case{"escape ", Key::Unknown}, Case{"horizontal", Key::Unknown}}) {
        EXPECT_EQ(Input::KeyFromName(c.name), c.key) << '"' << c.name << '"';
    }
    Input::InjectKey(Key::Num2, true);
    EXPECT_TRUE(Input::GetKeyDown("2"));
    EXPECT_FALSE(Input::GetKeyDown("3"));
    // An unknown name simply reads as not pressed, even while another key is down.
    EXPECT_FALSE(Input::GetKeyDown("no such key"));
    Frame();
    EXPECT_FALSE(Input::GetKeyDown("2")) << "down only in the frame it went down";
}
