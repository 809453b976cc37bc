// A panel outside the screen's panel stack that has the keys starts them itself: after the focus is
// lost (a click on a blank spot of an open app), the first arrow or pad press lands in the panel,
// not nowhere.
#include "DesktopFixture.h"
#include "engine/Navigation.h"
#include "shell/DesktopScreen.h"
#include "support/RealInput.h"
#include "support/Sweep.h"

using namespace shell;

namespace {

class PanelKeysStart : public DesktopFixture {
protected:
    void SetUp() override {
        DesktopFixture::SetUp();
        engine::Navigation::Reset();
    }
    void TearDown() override {
        engine::Navigation::Reset();
        DesktopFixture::TearDown();
    }
};

}  // namespace

TEST_F(PanelKeysStart, TheFirstKeyAfterABlankClickInAnOpenAppFocusesTheApp) {
    DesktopScreen::FillSample();
    RealInput input;
    engine::Screens::Load("MainScene");
    input.Seconds(1.0f);
    const std::vector<std::pair<const char*, std::function<void(RealInput&)>>> presses = {
        {"arrow", [](RealInput& in) { in.Key(engine::Key::Down); }},
        {"pad", [](RealInput& in) { in.Pad(engine::PadButton::DpadDown); }},
    };
    for (const auto& [name, press] : presses) {
        SCOPED_TRACE(name);
        input.Click(RealInput::Find("Canvas/Taskbar/App2"));
        input.Seconds(1.0f);
        auto* app = RealInput::Find("App2");
        ASSERT_TRUE(UIController::Instance->appOpened);
        // A spot of the window with no control on it takes the focus away.
        const engine::Vector2 blank = RealInput::CentreOf(RealInput::Find("App2/Body")) + engine::Vector2{0, 300};
        ASSERT_EQ(RealInput::HitAt(blank), RealInput::Find("App2/Body"));
        input.Click(blank);
        input.Frames(2);
        ASSERT_EQ(RealInput::Selected(), nullptr);

        press(input);
        input.Frames(3);
        ASSERT_NE(RealInput::Selected(), nullptr);
        EXPECT_TRUE(RealInput::Selected()->IsChildOf(app)) << sweep::PathOf(RealInput::Selected());
        input.Key(engine::Key::Escape);  // and Cancel closes it as before
        input.Seconds(1.0f);
        EXPECT_FALSE(UIController::Instance->appOpened);
    }
}
