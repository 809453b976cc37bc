// Forcing events from the developer screen and playing them with a game controller: F12 on the game
// screen, the events strip's arrows and buttons, back on the game screen the event on the next day (or
// the attack at once), answered and played by pad only. Developer builds only.
#ifdef PF_DEVELOPER_BUILD
#include "EventsFixture.h"

#include "engine/EventSystem.h"
#include "engine/Text.h"
#include "shell/SceneController.h"
#include "tools/DeveloperScreen.h"

namespace {

class RandomEventsForcing : public EventsFixture {
protected:
    // The game screen through the real loop, as the switcher left it.
    RandomEvents& Game(RealInput& input) {
        RandomEvents& events = Events(input);
        shell::SceneController::CurrentScene = shell::SceneController::SceneIndex("MainScene");
        return events;
    }
    // F12, then the strip's arrows to event `index` (the shorter way round), then `button` ("Force" or
    // "Attack"); returns on the game screen it went back to.
    static RandomEvents& ForceFromDeveloperScreen(RealInput& input, int index, const char* button) {
        input.Key(engine::Key::F12);
        input.Seconds(2.5f);
        EXPECT_EQ(shell::SceneController::CurrentScene, shell::SceneController::SceneIndex("DeveloperScene"));
        auto* forcing = RealInput::Find("Canvas/Console/Events")->GetComponent<Utils::EventForcing>();
        const bool back = index > RandomEvents::EventsCount / 2;
        const int presses = back ? RandomEvents::EventsCount - index : index;
        for (int i = 0; i < presses; ++i) input.Click(RealInput::Find(back ? "Canvas/Console/Events/Previous" : "Canvas/Console/Events/Next"));
        EXPECT_EQ(forcing->selected, index);
        EXPECT_EQ(forcing->nameText->GetText(), std::to_string(index) + "  " + Utils::EventForcing::Names[static_cast<size_t>(index)]);
        input.Click(RealInput::Find(std::string("Canvas/Console/Events/") + button));
        input.Seconds(2.5f);
        EXPECT_EQ(shell::SceneController::CurrentScene, shell::SceneController::SceneIndex("MainScene"));
        EXPECT_TRUE(RandomEvents::Instance);
        return *RandomEvents::Instance;
    }
    // Frames of fast play until `done`, at most a minute.
    static bool PlayUntil(RealInput& input, const std::function<bool()>& done) {
        for (int frame = 0; frame < 3600 && !done(); ++frame) {
            if (TimeController::TactSpeed == 0 && RandomEvents::Instance && RandomEvents::Instance->PauseHeld() == 0)
                TimeController::Instance()->TimeScaleButton(2);
            input.Frames(1);
        }
        return done();
    }
    static int Index(const engine::GameObject* selected) {
        for (int i = 0; i < HackerAttackMiniGame::ButtonsCount; ++i)
            if (Attack().buttons[static_cast<size_t>(i)]->Owner() == selected) return i;
        return -1;
    }
    // The pad's cross to button `target` of the terminal, then A.
    static void PadPick(RealInput& input, int target) {
        for (int guard = 0; guard < 8 && Index(RealInput::Selected()) != target; ++guard)
            input.PadTap(Index(RealInput::Selected()) < target ? engine::PadButton::DpadRight : engine::PadButton::DpadLeft);
        ASSERT_EQ(Index(RealInput::Selected()), target);
        input.PadTap(engine::PadButton::A);
        input.Frames(2);
    }
};

TEST_F(RandomEventsForcing, AForcedDilemmaComesOnTheNextDayAndIsAnsweredByPad) {
    RealInput input;
    Game(input);
    Data::SetLong("Balance", 20'000'000);
    Data::SetInt("RandomEventTimer", 100);  // the calendar's own pause does not hold a forced event
    RandomEvents& events = ForceFromDeveloperScreen(input, 11, "Force");
    EXPECT_EQ(events.testEvent, 11);
    const int day = TimeController::TotalDays;
    ASSERT_TRUE(PlayUntil(input, [&] { return events.DilemmaOpen(); }));
    EXPECT_EQ(TimeController::TotalDays, day + 1);
    EXPECT_EQ(Question(events), Cap("charity_event"));
    EXPECT_EQ(events.testEvent, -1);
    EXPECT_EQ(Pauses(), 1);
    input.Seconds(0.5f);

    // The cross starts on the first answer and walks to the second; A there donates 1,000,000; the focus
    // goes to the close button.
    input.PadTap(engine::PadButton::DpadRight);
    input.Frames(2);
    ASSERT_EQ(RealInput::Selected(), events.dilemmaButtons[0]->Owner());
    input.PadTap(engine::PadButton::DpadRight);
    input.Frames(2);
    ASSERT_EQ(RealInput::Selected(), events.dilemmaButtons[1]->Owner());
    input.PadTap(engine::PadButton::A);
    input.Seconds(0.4f);
    ASSERT_TRUE(events.DilemmaResultMode());
    EXPECT_EQ(Data::GetLong("Balance"), 19'000'000);
    EXPECT_EQ(RealInput::Selected(), events.dilemmaCloseButton->Owner());
    input.PadTap(engine::PadButton::A);
    input.Seconds(0.6f);
    EXPECT_FALSE(events.DilemmaOpen());
    EXPECT_EQ(Pauses(), 0);

    // A plain event by pad: B closes its panel.
    RandomEvents& again = ForceFromDeveloperScreen(input, 7, "Force");
    ASSERT_TRUE(PlayUntil(input, [&] { return again.EventPanelOpen(); }));
    input.Seconds(0.5f);
    input.PadTap(engine::PadButton::B);
    input.Seconds(0.6f);
    EXPECT_FALSE(again.EventPanelOpen());
    EXPECT_EQ(Pauses(), 0);
}

TEST_F(RandomEventsForcing, TheAttackButtonStartsAnAttackPlayedByPad) {
    RealInput input;
    Game(input);
    Data::SetLong("Balance", 5'000'000);
    RandomEvents& events = ForceFromDeveloperScreen(input, 2, "Attack");
    ASSERT_TRUE(PlayUntil(input, [] { return Attack().CurrentPhase() == HackerAttackMiniGame::Phase::Playing; }));
    EXPECT_EQ(Attack()._damage, 0);  // a developer's attack stakes nothing
    EXPECT_EQ(Pauses(), 1);
    input.Frames(2);

    // One wrong pick marks its button; then the right word every time, by the cross and A.
    const int wrong = Attack().correctButton == 0 ? 1 : 0;
    PadPick(input, wrong);
    EXPECT_EQ(Attack()._wrongAnswers, std::vector<int>{wrong});
    EXPECT_GT(Attack().Fill(), 0.0f);
    for (int pick = 0; pick < 200 && Attack().CurrentPhase() == HackerAttackMiniGame::Phase::Playing; ++pick) {
        PadPick(input, Attack().correctButton);
        if (HasFatalFailure()) return;
    }
    EXPECT_EQ(Attack().CurrentPhase(), HackerAttackMiniGame::Phase::Outcome);
    EXPECT_EQ(Attack().attackDefendedText->GetText(), Cap("attack_defended"));
    input.Seconds(3.0f);
    EXPECT_FALSE(Attack().Running());
    EXPECT_EQ(Data::GetLong("Balance"), 5'000'000);
    EXPECT_EQ(events.PauseHeld(), 0);
    EXPECT_EQ(Pauses(), 0);
}

TEST_F(RandomEventsForcing, WithoutAGameBehindTheStripOnlySaysSo) {
    RealInput input;
    if (auto* key = Utils::DeveloperKey::Instance()) key->openedFrom = -1;
    engine::Screens::Load("DeveloperScene");
    input.Seconds(0.5f);
    input.Click(RealInput::Find("Canvas/Console/Events/Force"));
    input.Seconds(0.5f);
    EXPECT_NE(TextOf("Canvas/Console/Events/Status").find("F12 from a game"), std::string::npos);
    ASSERT_TRUE(Utils::DeveloperKey::Instance());
    EXPECT_EQ(Utils::DeveloperKey::Instance()->requestedEvent, -1);
}

}  // namespace
#endif
