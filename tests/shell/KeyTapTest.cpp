// Keys and pad buttons as fast fingers and scripted players send them: a press and its release in
// the same frame still make exactly one step; a held key repeats at its fixed rate.
#include <string>

#include "RealMenuFixture.h"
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
