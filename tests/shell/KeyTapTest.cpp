// Keys and pad buttons as fast fingers and scripted players send them: a press and its release in
// the same frame still make exactly one step; a held key repeats at its fixed rate.
#include <string>

#include "RealMenuFixture.h"
#include "engine/Button.h"
#include "engine/Graphic.h"
#include "engine/SystemEvents.h"

namespace {

class KeyTaps : public RealMenuFixture {
protected:
    static engine::GameObject* Language(int i) { return RealInput::Find("Canvas/LanguagePanel/Panel/Lang" + std::to_string(i)); }
    // The language grid, three to a row, with the keys on English.
    static void OpenLanguages(RealInput& input) {
        Menu(input);
        Open(input, "Canvas/MenuGroup/Settings", "Canvas/SettingsPanel");
        Open(input, "Canvas/SettingsPanel/Panel/Language", "Canvas/LanguagePanel", 0.6f);
        ASSERT_EQ(RealInput::Selected(), Language(0));
    }
};

}  // namespace

TEST_F(KeyTaps, APressAndReleaseInOneFrameMoveOnceByKeyAndByPad) {
    RealInput input;
    OpenLanguages(input);
    struct Step {
        const char* what;
        void (*tap)(RealInput&);
        int lands;
    };
    const Step steps[] = {
        {"arrow", [](RealInput& in) { in.Tap(engine::Key::Right); }, 1},
        {"letter of WASD", [](RealInput& in) { in.Tap(engine::Key::S); }, 4},
        {"d-pad", [](RealInput& in) { in.PadTap(engine::PadButton::DpadLeft); }, 3},
        {"d-pad", [](RealInput& in) { in.PadTap(engine::PadButton::DpadUp); }, 0},
        {"two taps in successive frames",
         [](RealInput& in) {
             in.Tap(engine::Key::Right);
             in.Tap(engine::Key::Right);
         },
         2},
        {"two taps within one frame",
         [](RealInput& in) {
             for (int i = 0; i < 2; ++i) {
                 engine::SystemEvents::KeyDown(engine::Key::Down);
                 engine::SystemEvents::KeyUp(engine::Key::Down);
             }
             in.Frames(1);
         },
         8},
    };
    for (const Step& s : steps) {
        s.tap(input);
        EXPECT_EQ(RealInput::Selected(), Language(s.lands)) << s.what << ": a step for each tap, at once";
        input.Seconds(1.0f);
        EXPECT_EQ(RealInput::Selected(), Language(s.lands)) << s.what << ": and no more, as nothing is held";
    }

    // A tapped Cancel closes the panel the keys are in, from the keyboard and from the pad.
    input.Tap(engine::Key::Escape);
    input.Seconds(0.6f);
    EXPECT_FALSE(RealInput::Find("Canvas/LanguagePanel")->ActiveInHierarchy());
    Open(input, "Canvas/SettingsPanel/Panel/Language", "Canvas/LanguagePanel", 0.6f);
    input.PadTap(engine::PadButton::B);
    input.Seconds(0.6f);
    EXPECT_FALSE(RealInput::Find("Canvas/LanguagePanel")->ActiveInHierarchy());
}

TEST_F(KeyTaps, AHeldArrowMovesAtOnceThenAfterHalfASecondThenEveryTenth) {
    RealInput input;
    OpenLanguages(input);
    // Down the first column: English, Français, Italiano, Українська, Bahasa Indonesia.
    engine::SystemEvents::KeyDown(engine::Key::Down);
    input.Frames(1);
    EXPECT_EQ(RealInput::Selected(), Language(3));
    input.Seconds(0.45f);
    EXPECT_EQ(RealInput::Selected(), Language(3)) << "the repeat waits half a second";
    input.Seconds(0.1f);
    EXPECT_EQ(RealInput::Selected(), Language(6));
    input.Seconds(0.1f);
    EXPECT_EQ(RealInput::Selected(), Language(9));
    input.KeyUp(engine::Key::Down);
    input.Seconds(1.0f);
    EXPECT_EQ(RealInput::Selected(), Language(9)) << "let go, it stops";
}

TEST_F(KeyTaps, TheHoverLookGoesWhileTheKeysHideTheCursorAndComesBackWithTheMouse) {
    RealInput input;
    OpenLanguages(input);
    auto alpha = [](int i) { return Language(i)->GetComponent<engine::Button>()->TargetGraphic()->GetColor().a; };
    const float rest = alpha(4);
    input.MoveTo(Language(4));
    input.Seconds(0.3f);
    const float hovered = alpha(4);
    ASSERT_GT(hovered, rest * 2);
    input.Tap(engine::Key::Right);  // the keys take over: only the focus shows
    input.Seconds(0.3f);
    EXPECT_FALSE(engine::Input::CursorVisible());
    EXPECT_NEAR(alpha(4), rest, 0.01f);
    input.MoveTo(RealInput::CentreOf(Language(4)) + engine::Vector2{10, 0});  // a clear move shows the cursor
    input.Seconds(0.3f);
    EXPECT_TRUE(engine::Input::CursorVisible());
    EXPECT_NEAR(alpha(4), hovered, 0.01f);
}
