// The daily roll: start weights, the pause between events, the day's chance, the walk over the weights,
// the last-five skip, the days that skip the roll, the countdowns' order and the pause of the clock.
#include "EventsFixture.h"

#include <numeric>

#include "engine/Random.h"
#include "market/FinanceController.h"

namespace {
int Sum(const std::vector<int>& v) { return std::accumulate(v.begin(), v.end(), 0); }
}  // namespace

using RandomEventsRoll = EventsFixture;

TEST_F(RandomEventsRoll, ANewGameStoresTheStartWeightsAndRollsFirstOnTheHundredthDay) {
    RandomEvents& events = Events();
    const std::vector<int> stored = Data::GetIntArray("EventChances");
    ASSERT_EQ(stored.size(), 25u);
    EXPECT_EQ(Sum(stored), 300);
    EXPECT_EQ(stored[2], 35);
    EXPECT_EQ(events.totalChance, 300);
    EXPECT_EQ(events.timer, 100);
    for (int day = 1; day < 100; ++day) events.DailyUpdate();
    EXPECT_EQ(Data::GetInt("RandomEventTimer"), 1);
    EXPECT_FLOAT_EQ(events.eventChance, 0.0f);  // no chance grows while the pause runs
    engine::ScriptedDraws draws{0.9};  // above the day's chance: nothing happens
    events.DailyUpdate();
    EXPECT_FLOAT_EQ(Data::GetFloat("EventChance"), 0.005f);
    EXPECT_FALSE(events.EventPanelOpen() || events.DilemmaOpen());
}

TEST_F(RandomEventsRoll, StoredWeightsAreReadOrReplaced) {
    RandomEvents& events = Events();
    // A stored array of another length: the start weights again, stored at once.
    Data::SetIntArray("EventChances", std::vector<int>(24, 7));
    events.StartEvents();
    EXPECT_EQ(Sum(Data::GetIntArray("EventChances")), 300);
    EXPECT_EQ(events.totalChance, 300);
    // 25 entries: read as they are, a negative one as 0, summed without overflow and rescaled.
    std::vector<int> weights(25, 4);
    weights[3] = -50;
    Data::SetIntArray("EventChances", weights);
    events.StartEvents();
    EXPECT_EQ(events.chances[3], 0);
    EXPECT_EQ(events.totalChance, 24 * 4);
    weights.assign(25, 2'000'000'000);
    Data::SetIntArray("EventChances", weights);
    events.StartEvents();
    EXPECT_EQ(events.chances[0], 20'000'000);
    EXPECT_EQ(events.totalChance, 25 * 20'000'000);
}

TEST_F(RandomEventsRoll, AnEventHalvesItsWeightRaisesTheOthersAndStartsThePause) {
    RandomEvents& events = Events();
    Data::SetLong("Balance", 1'000'000);
    OnlyEvent(events, 4, 11);  // the downtime
    events.SetWeight(7, 10);   // the tax deduction, never drawn below
    engine::ScriptedDraws draws{0.0, 5, 5};  // the day's chance, r = 5 (downtime), its length
    events.DailyUpdate();
    ASSERT_TRUE(events.EventPanelOpen());
    EXPECT_EQ(EventShown(events), Cap("downtime_event"));
    EXPECT_EQ(Data::GetInt("DowntimeTimer"), 5);
    EXPECT_EQ(events.chances[4], 5);    // 11 - ceil(5.5)
    EXPECT_EQ(events.chances[7], 13);   // 10 + ceil(10 x 0.3)
    EXPECT_EQ(events.totalChance, 18);
    EXPECT_EQ(Data::GetIntArray("EventChances"), events.chances);
    EXPECT_EQ(Data::GetIntArray("last_random_events"), (std::vector<int>{-1, -1, -1, -1, 4}));
    EXPECT_EQ(events.timer, 15);
    EXPECT_FLOAT_EQ(events.eventChance, 0.01f);
    EXPECT_EQ(Pauses(), 1);
    events.CloseRandomEvent();
    events.CloseRandomEvent();  // a second close during the fade-out gives nothing back
    EXPECT_EQ(Pauses(), 0);
    EXPECT_FALSE(events.EventPanelOpen());
}

TEST_F(RandomEventsRoll, AWeightOfOneFallsToZeroForGoodAndAWalkPastTheLastRowIsLogged) {
    RandomEvents& events = Events();
    OnlyEvent(events, 4, 1);
    events.DailyUpdate();
    ASSERT_TRUE(events.EventPanelOpen());
    events.CloseRandomEvent();
    EXPECT_EQ(events.chances[4], 0);
    EXPECT_EQ(events.totalChance, 0);
    // Nothing is left to draw: r = 1 is reached by no row.
    Data::SetInt("DowntimeTimer", 0);
    events.timer = 0;
    events.eventChance = 2;
    events.DailyUpdate();
    ASSERT_EQ(EventErrors().size(), 1u);
    EXPECT_NE(EventErrors()[0].find("Random event error: a = -1, event_random_number = 1, event_number_sum = 0, total_chance = 0"),
              std::string::npos);
    // Weights that no longer add up to the total.
    errors.clear();
    Data::DeleteIntArray("EventChances");  // the start weights again
    events.StartEvents();
    events.totalChance = 900;
    events.timer = 0;
    events.eventChance = 2;
    engine::ScriptedDraws draws{0.0, 500};
    events.DailyUpdate();
    ASSERT_EQ(EventErrors().size(), 1u);
    EXPECT_NE(EventErrors()[0].find("a = -1, event_random_number = 500, event_number_sum = 300, total_chance = 900"), std::string::npos);
    EXPECT_FALSE(events.EventPanelOpen() || events.DilemmaOpen());
}

TEST_F(RandomEventsRoll, AFailedEventOrOneAmongTheLastFiveChangesNothing) {
    RandomEvents& events = Events();
    Data::SetLong("Balance", 0);  // the charity needs 10,000,000
    OnlyEvent(events, 11);
    const std::vector<int> before = events.chances;
    events.DailyUpdate();
    EXPECT_FALSE(events.DilemmaOpen());
    EXPECT_EQ(events.timer, 0);
    EXPECT_FLOAT_EQ(events.eventChance, 2.005f);
    EXPECT_EQ(events.chances, before);
    EXPECT_TRUE(Data::GetIntArray("last_random_events").empty());
    EXPECT_EQ(Pauses(), 0);

    // The downtime happened lately: it is skipped, then tried again the next day.
    OnlyEvent(events, 4);
    Data::SetIntArray("last_random_events", {4, -1, 99, -1, -1});  // 99: a damaged entry, ignored
    events.DailyUpdate();
    EXPECT_FALSE(events.EventPanelOpen());
    EXPECT_EQ(Data::GetInt("DowntimeTimer"), 0);
    Data::SetIntArray("last_random_events", {-1, -1, 99, -1, -1});
    events.DailyUpdate();
    EXPECT_TRUE(events.EventPanelOpen());
    EXPECT_EQ(Data::GetIntArray("last_random_events"), (std::vector<int>{-1, 99, -1, -1, 4}));
}

TEST_F(RandomEventsRoll, TheFirstOfMarchAndSeptemberEndNothingAndRollNothing) {
    RandomEvents& events = Events();
    OnlyEvent(events, 7);
    Data::SetLong("Balance", 5'000'000);
    for (int month : {3, 9}) {
        Data::SetInt("DowntimeTimer", 1);
        TimeController::Day = 1;
        TimeController::Month = month;
        events.timer = 3;
        events.DailyUpdate();
        EXPECT_EQ(events.timer, 2);  // the pause still counts down
        EXPECT_EQ(Data::GetInt("DowntimeTimer"), 1);
        EXPECT_FALSE(events.EventPanelOpen());
        TimeController::Day = 2;
        events.DailyUpdate();  // the downtime ends a day late; no event on that day
        EXPECT_EQ(EventShown(events), Cap("downtime_end"));
        EXPECT_EQ(events.timer, 10);  // a closing panel: the next event at least 10 days later
        events.CloseRandomEvent();
        EXPECT_EQ(Pauses(), 0);
    }
}

TEST_F(RandomEventsRoll, TheDowntimesEndHoldsTheOtherCountdownsADay) {
    RandomEvents& events = Events();
    Data::SetInt("DowntimeTimer", 1);
    Data::SetInt("TabletDemandTimer", 1);
    Data::SetFloat("TabletDemandMultiplier", 0.3f);
    Data::SetInt("DemandOffices", 1);
    Data::SetInt("EmployeesStrikeTimer", 2);
    events.DailyUpdate();
    EXPECT_EQ(EventShown(events), Cap("downtime_end"));
    EXPECT_EQ(Data::GetInt("TabletDemandTimer"), 1);
    EXPECT_EQ(Data::GetInt("EmployeesStrikeTimer"), 2);
    events.CloseRandomEvent();
    events.DailyUpdate();
    EXPECT_EQ(EventShown(events), Cap("demand_normal", {"tablets"}));
    EXPECT_EQ(Data::GetInt("DemandOffices"), 0);
    EXPECT_FLOAT_EQ(Data::GetFloat("TabletDemandMultiplier", 9.0f), 9.0f);  // deleted
    EXPECT_EQ(Data::GetInt("EmployeesStrikeTimer"), 2);
    events.CloseRandomEvent();
    events.DailyUpdate();
    EXPECT_EQ(Data::GetInt("EmployeesStrikeTimer"), 1);
    EXPECT_FALSE(events.EventPanelOpen());
}

TEST_F(RandomEventsRoll, NegativeTimersAreSetToZeroAndEndNothing) {
    RandomEvents& events = Events();
    for (const char* key : {"DowntimeTimer", "EmployeesStrikeTimer", "TeambuildingTimer", "CrysisTimer"}) Data::SetInt(key, -3);
    Data::SetInt("CrysisStage", 2);
    events.DailyUpdate();
    for (const char* key : {"DowntimeTimer", "EmployeesStrikeTimer", "TeambuildingTimer", "CrysisTimer"}) EXPECT_EQ(Data::GetInt(key, 7), 0) << key;
    EXPECT_FALSE(events.EventPanelOpen());
    events.DailyUpdate();
    EXPECT_FALSE(events.EventPanelOpen());  // no crisis panel day after day
}

TEST_F(RandomEventsRoll, CrisisStagesAndTheirLengths) {
    RandomEvents& events = Events();
    TimeController::Year = 2015;
    {
        engine::ScriptedDraws draws{20, 0.5};
        ASSERT_TRUE(events.ForceEvent(8));  // nothing on sale: the text and the close button only
    }
    EXPECT_EQ(events.DilemmaAnswers(), 0);
    EXPECT_TRUE(events.DilemmaResultMode());
    EXPECT_TRUE(events.dilemmaCloseButton->Owner()->ActiveSelf());
    EXPECT_EQ(Question(events), Cap("economical_crysis_event_default"));
    events.timer = 100'000;  // no other event on the way
    EXPECT_EQ(Data::GetInt("CrysisStage"), 1);
    EXPECT_FLOAT_EQ(Data::GetFloat("CrysisMultiplier"), 0.5f);
    events.CancelDilemma();  // Cancel presses the close button
    EXPECT_FALSE(events.DilemmaOpen());
    int days = 0;
    while (!events.EventPanelOpen() && days < 100) {
        events.DailyUpdate();
        ++days;
    }
    EXPECT_EQ(days, 20);
    EXPECT_EQ(EventShown(events), Cap("economical_crysis_demand_low"));
    EXPECT_TRUE(events.randomEventBackgrounds[4]->Owner()->ActiveSelf());
    EXPECT_EQ(Data::GetInt("CrysisStage"), 2);
    // The rivals' month reads the stage: their growth is 0.0075 lower while it lasts.
    EXPECT_FLOAT_EQ(FinanceController::GrowthRatio(100, 100, 0.0f, Data::GetInt("CrysisStage")), 1.0f - 0.0075f);
    const int second = Data::GetInt("CrysisTimer");
    EXPECT_GE(second, 120);
    EXPECT_LT(second, 180);
    EXPECT_LE(Data::GetFloat("CrysisMultiplier"), -0.2f);
    events.CloseRandomEvent();
    days = 0;
    while (!events.EventPanelOpen() && days < 400) {
        events.DailyUpdate();
        ++days;
    }
    EXPECT_EQ(days, second);
    EXPECT_EQ(EventShown(events), Cap("economical_crysis_end"));
    EXPECT_EQ(Data::GetInt("CrysisStage"), 0);
    EXPECT_FLOAT_EQ(Data::GetFloat("CrysisMultiplier"), 0.0f);
}
