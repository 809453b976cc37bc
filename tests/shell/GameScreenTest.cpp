/*
 * Runs the main game screen through simulated time and checks that its parts move together: the
 * clock, the date label and the weekly finance step. The fixture registers the screens, boots and
 * fixes the settings; the test then stores a game in Data, loads the screen and drives it with
 * clicks and waits. The finance step shows through the value it leaves in Data and through the
 * hook it holds while the screen lives.
 */
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "core/Data.h"
#include "core/DayTickHooks.h"
#include "core/TimeController.h"
#include "engine/Audio.h"
#include "engine/AudioNullBackend.h"
#include "engine/Button.h"
#include "engine/Screens.h"
#include "engine/Text.h"
#include "market/FinanceController.h"
#include "game/ShellGame.h"
#include "support/RealInput.h"

using namespace shell;

namespace {

class GameScreen : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        engine::Audio::SetBackend(std::make_unique<engine::AudioNullBackend>());
        engine::Screens::ClearRegistered();
        game::ShellGame::RegisterScreens();
        Boot();
        Data::SetIntSetting("Language", 0);
        Data::SetBoolSetting("Rated", true);
        Data::SetBoolSetting("TrainingFinished", true);  // no tutorial: its days run 1.5 times as fast
    }
    void TearDown() override {
        engine::World::Instance().Reset();
        engine::Screens::ClearRegistered();
        engine::Audio::Shutdown();
        ShellFixture::TearDown();
    }
};

TEST_F(GameScreen, DaysRunAndTheWeeklyFinanceStepComesThroughTheTick) {
    Data::SetInt("GameMode", 2);
    Data::SetInt("month", 1);
    Data::SetInt("day", 1);
    Data::SetInt("TotalDays", 1);
    RealInput input;
    engine::Screens::Load("MainScene");
    input.Frames(2);
    ASSERT_TRUE(TimeController::Instance());
    ASSERT_TRUE(FinanceController::Instance());
    EXPECT_EQ(FinanceController::Difficulty, 2);
    EXPECT_EQ(TimeController::TactSpeed, 0);  // a loaded game starts paused
    input.Seconds(3);
    EXPECT_EQ(TimeController::TotalDays, 1);

    input.Click(RealInput::Find("Canvas/TimeSpeed2"));  // fast: a day a second
    EXPECT_EQ(TimeController::TactSpeed, 2);
    EXPECT_FALSE(Data::HasInt("WeeklySellingsMult"));
    // Five whole days pass, from day 1 to day 6; the extra 0.4 s keeps the check clear of a change
    // of day.
    input.Seconds(5.4f);
    EXPECT_EQ(TimeController::GetDateString(), "06.01.2012");
    // The fallback of -1 lies below the accepted range, so a multiplier that was not stored fails
    // the test.
    const int mult = Data::GetInt("WeeklySellingsMult", -1);  // day 6: the week's step drew its multiplier
    EXPECT_GE(mult, 80);
    EXPECT_LE(mult, 124);
    EXPECT_EQ(engine::World::Instance().Find("Canvas/Date")->GetComponent<engine::Text>()->GetText(), "06.01.2012");

    input.Click(RealInput::Find("Canvas/TimeSpeed0"));
    input.Seconds(3);
    EXPECT_EQ(TimeController::TotalDays, 6);

    // Leaving the screen takes the finance component's subscription with it.
    engine::World::Instance().Reset();
    EXPECT_FALSE(DayTickHooks::Instance().Has(DayTickHook::FinanceWeeklyUpdate));
}

}  // namespace
