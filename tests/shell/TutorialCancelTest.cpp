// Cancel during the tutorial, through real keys and a pad: the app the player has open stays open
// while the base part runs (Cancel moves the keys between the step and the app), and closes on Cancel
// once the tutorial is skipped.
#include "DesktopFixture.h"
#include "engine/Navigation.h"
#include "support/RealInput.h"
#include "support/Sweep.h"

using namespace shell;
using engine::Key;

namespace {

class TutorialCancel : public DesktopFixture {
protected:
    void SetUp() override {
        DesktopFixture::SetUp();
        engine::Navigation::Reset();
        Data::SetBoolSetting("TrainingFinished", false);
        Data::SetBoolSetting("BaseTrainingPassed", false);
    }
    void TearDown() override {
        engine::Navigation::Reset();
        DesktopFixture::TearDown();
    }
    static void Press(RealInput& input, Key key) {
        input.Key(key);
        input.Frames(3);
    }
    static std::string SelectedPath() { return sweep::PathOf(RealInput::Selected()); }
};

}  // namespace

TEST_F(TutorialCancel, CancelOverAnOpenAppMovesTheKeysToTheStepAndBackAndClosesTheAppOnlyOnceSkipped) {
    RealInput input;
    engine::Screens::Load("MainScene");
    input.Seconds(1.5f);
    auto* training = TrainingController::Instance;
    auto* ui = UIController::Instance;
    ASSERT_TRUE(TrainingController::IsTraining);

    // The keys go from the step down to the taskbar; Return opens the research app.
    for (Key key : {Key::Down, Key::Up, Key::Down, Key::Right}) Press(input, key);
    ASSERT_EQ(SelectedPath(), "Canvas/Taskbar/App1");
    Press(input, Key::Return);
    input.Seconds(1.0f);
    ASSERT_TRUE(ui->appOpened);
    ASSERT_EQ(ui->openedApp, 1);
    engine::GameObject* inApp = RealInput::Selected();
    ASSERT_TRUE(inApp && inApp->IsChildOf(RealInput::Find("App1"))) << SelectedPath();
    const int step = training->id;

    // Escape takes the keys to the step, a pad's B back to where they were in the app: the app stays
    // open and the step where it was.
    input.Key(Key::Escape);
    input.Seconds(1.0f);
    EXPECT_EQ(SelectedPath(), "Training/Step" + std::to_string(step) + "/Continue");
    EXPECT_TRUE(ui->appOpened);
    input.Pad(engine::PadButton::B);
    input.Seconds(1.0f);
    EXPECT_EQ(RealInput::Selected(), inApp) << SelectedPath();
    EXPECT_TRUE(ui->appOpened);
    EXPECT_EQ(ui->openedApp, 1);
    EXPECT_TRUE(RealInput::Find("App1")->ActiveSelf());
    EXPECT_EQ(training->id, step);

    // The tutorial skipped from its step, Cancel closes the app again.
    input.Click(RealInput::Find("Training/Step" + std::to_string(step) + "/Skip"));
    input.Seconds(1.0f);
    ASSERT_FALSE(TrainingController::IsTraining);
    ASSERT_TRUE(ui->appOpened);
    input.Key(Key::Escape);
    input.Seconds(1.0f);
    EXPECT_FALSE(ui->appOpened);
    EXPECT_FALSE(RealInput::Find("App1")->ActiveSelf());
}
