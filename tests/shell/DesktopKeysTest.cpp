// The game screen's keys through real input: Cancel closes the open app, from the keyboard and from a pad.
#include "DesktopFixture.h"
#include "engine/Navigation.h"
#include "shell/DesktopScreen.h"
#include "support/RealInput.h"

using namespace shell;

namespace {

class DesktopKeys : public DesktopFixture {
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

TEST_F(DesktopKeys, CancelClosesTheOpenApp) {
    DesktopScreen::FillSample(false);
    RealInput input;
    engine::Screens::Load("MainScene");
    input.Seconds(1.0f);
    for (const bool pad : {false, true}) {
        SCOPED_TRACE(pad ? "pad" : "keys");
        input.Click(RealInput::Find("Canvas/Header/MenuButton"));
        input.Seconds(0.6f);
        input.Click(RealInput::Find("Canvas/MenuPanel/Panel/MenuApp2"));
        input.Seconds(1.0f);
        auto* ui = UIController::Instance;
        ASSERT_TRUE(ui->appOpened);
        EXPECT_TRUE(RealInput::Find("App2")->ActiveInHierarchy());
        if (pad) input.Pad(engine::PadButton::B);
        else input.Key(engine::Key::Escape);
        input.Seconds(1.0f);
        EXPECT_FALSE(ui->appOpened);
        EXPECT_FALSE(RealInput::Find("App2")->ActiveSelf());
    }
}
