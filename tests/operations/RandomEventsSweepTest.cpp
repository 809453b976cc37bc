// The event panels and the attack's terminal in the real-input sweep, each reached as in play.
#include "EventsFixture.h"
#include "support/Sweep.h"

namespace {

// Stocks the save with money and fans before an event is forced, because an event can refuse on
// its own conditions: the charity, event 11, needs a balance of 10,000,000.
RandomEvents& Screen(RealInput& input) {
    RandomEvents& events = EventsFixture::Events(input);
    Data::SetLong("Balance", 500'000'000);
    Data::SetLong("Fans", 2'000'000);
    return events;
}

// A refused event is reported by EXPECT, which does not stop the code, so the lookup still runs.
// The 0.6 seconds let the panel open before it is looked up.
engine::GameObject* Opened(RealInput& input, RandomEvents& events, int event, const char* panel) {
    EXPECT_TRUE(events.ForceEvent(event));
    input.Seconds(0.6f);
    return RealInput::Find(std::string("RandomEvents/") + panel);
}

const sweep::Add windows[] = {
    {"events", "plain event", [](RealInput& input) { return Opened(input, Screen(input), 7, "RandomEventPanel"); }},
    {"events", "dilemma with four answers", [](RealInput& input) { return Opened(input, Screen(input), 13, "DilemmaPanel"); }},
    {"events", "dilemma result", [](RealInput& input) {
         RandomEvents& events = Screen(input);
         Opened(input, events, 11, "DilemmaPanel");
         // Answering turns the open dilemma into its result, so the same panel is swept a second
         // time with other content.
         events.ClickDilemmaButton(0);
         input.Seconds(0.4f);
         return RealInput::Find("RandomEvents/DilemmaPanel");
     }},
    {"events", "crisis without answers", [](RealInput& input) {
         RandomEvents& events = Screen(input);
         TimeController::Year = 2016;
         return Opened(input, events, 8, "DilemmaPanel");
     }},
    {"events", "hacker attack", [](RealInput& input) {
         RandomEvents& events = Screen(input);
         EXPECT_TRUE(events.ForceEvent(2));
         // The attack goes through a wait of its own, longer than the one in Opened, before its
         // terminal is looked up.
         input.Seconds(3.2f);
         return RealInput::Find("HackerAttack/HackerAttackPanel");
     }},
};

class RandomEventsSweep : public EventsFixture, public ::testing::WithParamInterface<std::string> {};
TEST_P(RandomEventsSweep, EveryControlAnswersAClickAtItsCentreAndTheKeysReachIt) {
    RealInput input;
    sweep::Expect(input, GetParam());
}
INSTANTIATE_TEST_SUITE_P(Windows, RandomEventsSweep, ::testing::ValuesIn(sweep::Names("events")), sweep::TestName);

}  // namespace
