/*
 * Runs the daily quests against a scripted network date, with frames stepped by hand and progress
 * kept in the settings. A readable date from the network starts everything: it is held, moved on
 * by the minute and, on a new day, draws ten quests with their targets. Progress then counts
 * towards a target, a reached quest can be claimed, and claims, skips and prizes pass through the
 * gem wallet. The tests follow that order, from the date through the wallet and the draw to
 * progress and rewards. Quest numbers in the settings are kinds, while the click methods take
 * rows.
 */
#include <gtest/gtest.h>

#include <set>

#include "ProgressionFixture.h"
#include "core/ProgressionHooks.h"
#include "engine/Canvas.h"
#include "engine/Text.h"
#include "support/StepFrames.h"

namespace {

using platform::UtcDateTime;

class DailyQuestsTest : public ProgressionFixture {
protected:
    // Records the experience the quests hand out.
    void RecordXp() {
        // The token keeps the subscription alive and so has to be a member. Tests that look at
        // experience call this after Start, so anything paid during the start is not in the list.
        xpHook = ProgressionHooks::Instance().SubscribeAddXp([this](int xp) { xp_.push_back(xp); });
    }
    // Starts inactive, so a test that finds it active knows the code opened it.
    engine::CanvasGroup* Panel(const char* name) {
        auto* group = engine::GameObject::Create(name)->AddComponent<engine::CanvasGroup>();
        group->Owner()->SetActive(false);
        return group;
    }
    HookToken xpHook;
    std::vector<int> xp_;
};

// ---- the network date ------------------------------------------------------------------------------------------

TEST_F(DailyQuestsTest, AGoodDateIsHeldAndAdvancedByTheMinuteUntil2359ThenFetchedAgain) {
    auto& q = Start("Sun, 27 Dec 2026 23:58:30 GMT");
    EXPECT_TRUE(q.TimeReceived());
    EXPECT_EQ(q.DateTime(), (UtcDateTime{2026, 12, 27, 23, 58, 30}));
    // From 23:58:30 the minute is full after 30 seconds. The held date moves on without another
    // request.
    StepSeconds(30.1f);
    EXPECT_EQ(q.DateTime(), (UtcDateTime{2026, 12, 27, 23, 59, 0}));
    EXPECT_EQ(date->Fetches(), 1);
    date->Header("Mon, 28 Dec 2026 00:00:02 GMT", 30);  // the next answer comes half a second late
    // A local clock would turn to 00:00 here. Instead the end of 23:59 starts a fetch, and until
    // its delayed answer arrives the old date stands still.
    StepSeconds(60.1f);
    EXPECT_EQ(date->Fetches(), 2);
    EXPECT_TRUE(q.Fetching());
    EXPECT_EQ(q.DateTime(), (UtcDateTime{2026, 12, 27, 23, 59, 0}));  // no local 00:00
    StepSeconds(0.6f);
    EXPECT_EQ(q.DateTime(), (UtcDateTime{2026, 12, 28, 0, 0, 2}));
    EXPECT_EQ(Setting("DailyQuestsResetDay"), 28);  // the new day drew new quests
}

TEST_F(DailyQuestsTest, NoHeaderOrAFailureHoldsNoDateAndRetriesEveryThreeSeconds) {
    date->NoHeader();
    auto& q = Start("");  // the first fetch fails; the second answers without a header
    EXPECT_FALSE(q.HasDate());
    EXPECT_EQ(clock->PanelCount(), 0);  // no panel for a plain failure
    EXPECT_EQ(date->Fetches(), 2);  // the first retry goes at once
    // 2.7 seconds are still short of the three-second wait, and the next half second passes it.
    StepSeconds(2.7f);
    EXPECT_EQ(date->Fetches(), 2);
    StepSeconds(0.5f);
    EXPECT_EQ(date->Fetches(), 3);
    EXPECT_FALSE(q.QuestsAvailable());
}

TEST_F(DailyQuestsTest, AnUnreadableDateOpensTheNoInternetPanelOnceAndItsCloseGivesThePauseBack) {
    date->Header("Sunday, 27-Dec-26 10:00:00 GMT");
    date->Header("27 Dec 2026");
    auto& q = Start("yesterday");
    q.noWifiPanel = Panel("NoWifi");
    q.noWifiPanel->Owner()->SetActive(true);  // it opened with the answer
    EXPECT_FALSE(q.HasDate());
    EXPECT_TRUE(q.NoWifiPanelOpen());
    EXPECT_EQ(clock->PanelCount(), 1);
    StepSeconds(8);  // two more unreadable answers: the panel was shown on this screen already
    EXPECT_GE(date->Fetches(), 3);
    EXPECT_EQ(clock->PanelCount(), 1);
    q.CloseNoWifiPanel();
    // The second close finds the panel closed already and must not give back a pause again.
    q.CloseNoWifiPanel();
    EXPECT_EQ(clock->PanelCount(), 0);
}

TEST_F(DailyQuestsTest, OfflineNothingIsFetchedNorRecordedAndThePanelOpensOnce) {
    engine::Device::SetInternetReachability(engine::Device::Reachability::NotReachable);
    auto& q = Start();  // the first fetch still answers (it was under way)
    Quests({{2, 70}});
    // Would add 1 of 70 with a connection. Offline the progress is dropped, and it opens the panel
    // instead.
    q.ProgressDailyQuest(2, 1, -1);
    EXPECT_EQ(Setting("quest_value_2"), 0);
    EXPECT_EQ(clock->PanelCount(), 1);
    q.ProgressDailyQuest(2, 1, -1);
    EXPECT_EQ(clock->PanelCount(), 1);
}

TEST_F(DailyQuestsTest, OneRequestAtATimeAndTheMinuteClockWaitsForIt) {
    // Holds the answer back for 600 frames, about ten seconds, which leaves room to ask again
    // while the first request is under way.
    date->Header("Sun, 27 Dec 2026 10:00:00 GMT", 600);
    engine::Random::Instance().Seed(1);
    // Built by hand instead of through Start, so that the test has hold of the controllers before
    // any date has arrived.
    controllers = engine::GameObject::Create("GameController");
    clock = controllers->AddComponent<TimeController>();
    quests = controllers->AddComponent<DailyQuests>();
    StepSeconds(5);
    // Neither this direct call nor the three-second retry may start a second request during the
    // first five seconds.
    quests->CheckGlobalTime();
    EXPECT_EQ(date->Fetches(), 1);
    EXPECT_TRUE(quests->Fetching());
    StepSeconds(6);
    // Eleven seconds in, the answer has come. The date is exactly the header's, so the time spent
    // waiting was not added to it.
    EXPECT_EQ(quests->DateTime(), (UtcDateTime{2026, 12, 27, 10, 0, 0}));
}

// ---- the wallet ----------------------------------------------------------------------------------------------------

TEST_F(DailyQuestsTest, TheWalletPaysRefusesAndFillsEveryGemLabel) {
    auto& q = Start();
    q.noGemsPanel = Panel("NoGems");
    auto* label = engine::GameObject::Create("Gems")->AddComponent<engine::Text>();
    q.gemTexts = {label};
    // The endings run parallel to the labels: label i shows the number followed by ending i, here
    // "30^".
    q.textsEndings = {"^"};
    EXPECT_TRUE(q.RemoveGems(0, true));  // nothing to pay with nothing held
    q.AddGems(30);
    EXPECT_EQ(label->GetText(), "30^");
    // The second argument decides whether a refusal opens the panel: with false it stays shut.
    EXPECT_FALSE(q.RemoveGems(31, false));
    EXPECT_FALSE(q.noGemsPanel->Owner()->ActiveSelf());
    // Taking away -5 would add five gems, so a negative price is refused like one that is too
    // high, and with true it opens the panel as well.
    EXPECT_FALSE(q.RemoveGems(-5, true));  // a negative price pays nobody
    EXPECT_TRUE(q.noGemsPanel->Owner()->ActiveSelf());
    // Goes through the hook to the same wallet, so the label follows: 30 - 30 leaves "0^".
    EXPECT_TRUE(ProgressionHooks::RemoveGems(30, false));
    EXPECT_EQ(label->GetText(), "0^");
    // A write straight into the setting shows once its writer says so.
    Data::SetIntSetting("Gems", 120);
    ProgressionHooks::GemsChanged();
    EXPECT_EQ(label->GetText(), "120^");
}

TEST_F(DailyQuestsTest, OffTheGameScreenTheWalletStillKeepsTheGems) {
    // No quests object exists here, as Start is not called, and the hooks have to work on the
    // stored gems alone. A price of 16 against 15 takes nothing, not a part.
    ProgressionHooks::AddGems(15);
    EXPECT_EQ(Gems(), 15);
    EXPECT_FALSE(ProgressionHooks::RemoveGems(16, true));
    EXPECT_TRUE(ProgressionHooks::RemoveGems(15, true));
    EXPECT_EQ(Gems(), 0);
}

// ---- drawing the quests ------------------------------------------------------------------------------------------

TEST_F(DailyQuestsTest, TheFirstFetchDrawsTenQuestsAndTheSameDayAYearLaterDoesNot) {
    auto& q = Start();
    EXPECT_EQ(Setting("DailyQuestsResetDay"), 27);
    EXPECT_EQ(Setting("DailyQuestsResetMonth"), 12);
    std::set<int> kinds;
    for (int r = 0; r < 10; ++r) kinds.insert(q.RowKind(r));
    // A kind drawn twice would merge in the set, so ten entries mean ten different quests.
    EXPECT_EQ(kinds.size(), 10u);
    EXPECT_EQ(analytics.Find(platform::AnalyticsRecord::Kind::Event, "daily_quests_reset").size(), 1u);
    ASSERT_EQ(notifications.scheduled.size(), 1u);
    // From 10:00 to midnight are 14 hours, 50,400 seconds.
    EXPECT_DOUBLE_EQ(notifications.scheduled[0].delaySeconds, 14 * 3600.0);  // to the network midnight
    // A mark that a new draw would wipe. It is still there at the end because only the day and the
    // month are stored, and 27 December matches in either year.
    Data::SetIntSetting("quest_value_" + std::to_string(q.RowKind(0)), 1);
    engine::World::Instance().Reset();
    Start("Mon, 27 Dec 2027 10:00:00 GMT");
    // Reads through the quests member, which the second Start has set; q referred to an object
    // that went with the world reset.
    EXPECT_EQ(Setting("quest_value_" + std::to_string(quests->RowKind(0))), 1);
}

TEST_F(DailyQuestsTest, TheOfficeUpgradeQuestIsOnlyDrawnWhileAnUpgradeIsLeft) {
    auto& q = Start();
    for (int level : {8, 9}) {
        Data::SetInt("OfficeLevel", level);
        int seen = 0;
        // One draw can miss the kind by chance, so forty seeds are tried. At level 8 kind 11 must
        // turn up at least once, at level 9 in none of the 400 rows.
        for (int seed = 0; seed < 40; ++seed) {
            engine::Random::Instance().Seed(static_cast<std::uint64_t>(seed));
            q.ResetDailyQuests();
            for (int r = 0; r < 10; ++r) seen += q.RowKind(r) == 11;
        }
        if (level == 8) EXPECT_GT(seen, 0);
        else EXPECT_EQ(seen, 0);
    }
}

TEST_F(DailyQuestsTest, TargetsFollowTheCompany) {
    auto& q = Start();
    // Draws with sixty seeds and collects every target the kind receives. Draws without the kind
    // leave no target above 0 and are passed over, so the sets below hold the complete choice for
    // one state of the company.
    auto targets = [&](int kind) {
        std::set<int> seen;
        for (int seed = 0; seed < 60; ++seed) {
            engine::Random::Instance().Seed(static_cast<std::uint64_t>(seed));
            q.ResetDailyQuests();
            if (const int t = Setting("quest_needed_value_" + std::to_string(kind)); t > 0) seen.insert(t);
        }
        return seen;
    };
    // Deals: from the product lines open.
    EXPECT_EQ(targets(7), (std::set<int>{2}));
    Data::SetBool("TabletUnlocked", true);
    Data::SetBool("CpuUnlocked", true);
    EXPECT_EQ(targets(7), (std::set<int>{2, 4}));
    Data::SetBool("OSUnlocked", true);
    // A further line adds no larger target: the deals stay at 2 or 4.
    EXPECT_EQ(targets(7), (std::set<int>{2, 4}));
    // Sales: a huge month (beyond an int) still caps at 100,000,000, a quarter of it for one of four lines.
    Data::SetLongArray("MonthCopiesSold", {5, 9'000'000'000LL, 7});
    // Builds on the unlocks above, which bring the open lines to four. A quest for one line asks
    // 100,000,000 / 4 = 25,000,000; one for any line asks the full cap.
    EXPECT_EQ(targets(1), (std::set<int>{25'000'000, 100'000'000}));
    Data::SetLongArray("MonthCopiesSold", {});
    // With no months on record the target falls back to 50,000.
    EXPECT_EQ(targets(1), (std::set<int>{50'000}));
    // Research points: this month's earnings, between 100 and 1,000.
    TimeController::Day = 15;
    Data::SetInt("MonthlyRPEarned", 0);
    EXPECT_EQ(targets(4), (std::set<int>{100}));
    // Close to the largest int, 2,147,483,647, so even doubling it in 32 bits would overflow
    // before the limit of 1,000 applies.
    Data::SetInt("MonthlyRPEarned", 2'000'000'000);
    EXPECT_EQ(targets(4), (std::set<int>{1000}));
}

// ---- progress ----------------------------------------------------------------------------------------------------

TEST_F(DailyQuestsTest, ProgressKeepsToTheLineClampsAndPaysTheExperienceOnce) {
    auto& q = Start();
    RecordXp();
    Quests({{0, 3}, {2, 70}, {10, 9}});
    for (int line : {1, -1, 2}) {
        Data::SetIntSetting("quest_office_0", line);
        Data::SetIntSetting("quest_value_0", 0);
        q.ProgressDailyQuest(0, 1, 2);
        EXPECT_EQ(Setting("quest_value_0"), line == 1 ? 0 : 1) << line;
    }
    // Progress below zero is held at 0, so a negative step cannot put a quest into debt.
    q.ProgressDailyQuest(2, -5, -1);
    EXPECT_EQ(Setting("quest_value_2"), 0);
    q.ProgressDailyQuest(2, 2'147'483'647, -1);  // overshoot, even by the whole int range
    EXPECT_EQ(Setting("quest_value_2"), 70);
    // The quest is already at 70, so nothing is added and the experience is not paid again: the
    // list holds a single 10.
    q.ProgressDailyQuest(2, 5, -1);
    EXPECT_EQ(xp_, (std::vector<int>{10}));
    q.ProgressDailyQuest(10, 10, -1);  // a review of 9 against 9 completes at once
    EXPECT_EQ(Setting("quest_value_10"), 9);
    // A kind without a needed value counts as not drawn, and its progress is not stored.
    Data::DeleteIntSetting("quest_needed_value_5");
    q.ProgressDailyQuest(5, 1, -1);  // not drawn today
    EXPECT_EQ(Setting("quest_value_5"), 0);
    Data::SetIntSetting("quest_office_1", 77);  // a damaged line reads as line 0
    Quests({{1, 100}});
    q.ProgressDailyQuest(1, 10, 3);
    EXPECT_EQ(Setting("quest_value_1"), 0);
    q.ProgressDailyQuest(1, 10, 0);
    EXPECT_EQ(Setting("quest_value_1"), 10);
}

TEST_F(DailyQuestsTest, ClaimingSkippingAndTheMainPrize) {
    auto& q = Start();
    q.noGemsPanel = Panel("NoGems");
    // All ten kinds are listed in order, so row r shows kind r and the same numbers serve the
    // clicks and the settings.
    Quests({{0, 3}, {1, 50000}, {2, 70}, {3, 25}, {4, 100}, {5, 15}, {6, 4}, {7, 2}, {8, 3}, {9, 3}});
    const int gems[] = {1, 2, 3, 4, 5, 1, 1, 1, 1, 1};
    for (int k = 0; k < 10; ++k) Data::SetIntSetting("quest_reward_gems_" + std::to_string(k), gems[k]);
    // Ten gems for each gem of the reward, held between 25 and 50: 1 and 2 cost 25, 3 costs 30, 4
    // costs 40, and 5 and 9 cost 50.
    for (auto [g, cost] : std::initializer_list<std::pair<int, int>>{{1, 25}, {2, 25}, {3, 30}, {4, 40}, {5, 50}, {9, 50}})
        EXPECT_EQ(DailyQuests::SkipCost(g), cost) << g;

    // One gem short, so the skip is refused whole: no gems are taken and the panel opens.
    Data::SetIntSetting("Gems", 24);
    q.SkipQuest(0);  // 25 wanted
    EXPECT_EQ(Gems(), 24);
    EXPECT_TRUE(q.noGemsPanel->Owner()->ActiveSelf());
    Data::SetIntSetting("Gems", 25);
    q.SkipQuest(0);
    EXPECT_EQ(Gems(), 0);  // paid, and no reward for a skipped quest
    EXPECT_TRUE(Data::GetBoolSetting("quest_reward_collected_0"));
    // Skipping fills the quest up to its target of 3, which is why it counts towards the main
    // prize below.
    EXPECT_EQ(Setting("quest_value_0"), 3);

    q.ClickDailyQuest(1);  // not reached
    EXPECT_EQ(Gems(), 0);
    for (int k = 1; k < 10; ++k) Data::SetIntSetting("quest_value_" + std::to_string(k), Setting("quest_needed_value_" + std::to_string(k)));
    q.ClickMainReward();  // nine of ten claimed, but all ten done: the prize is open
    EXPECT_EQ(Gems(), 50);
    q.ClickMainReward();
    EXPECT_EQ(Gems(), 50);
    EXPECT_EQ(Setting("quests_performed"), 1);
    for (int r = 1; r < 10; ++r) q.ClickDailyQuest(r);
    q.ClickDailyQuest(1);  // twice
    // The prize's 50 plus 19 from rows 1 to 9 make 69. Row 0 adds nothing because it was skipped,
    // and the second click on row 1 pays nothing.
    EXPECT_EQ(Gems(), 50 + 2 + 3 + 4 + 5 + 1 + 1 + 1 + 1 + 1);
    // The skipped quest is among the ten.
    EXPECT_EQ(q.ClaimedCount(), 10);
}

TEST_F(DailyQuestsTest, TheQuestsGiftAtSevenPaysOnceAndLeavesTwo) {
    auto& q = Start();
    RecordXp();
    Data::SetIntSetting("quests_performed", 7);
    Data::SetIntSetting("Gems", 0);
    q.ClickQuestsGift();
    // The gift uses up five performed quests, 7 - 5 = 2, and keeps the rest for the next one.
    EXPECT_EQ(Setting("quests_performed"), 2);
    EXPECT_EQ(xp_, (std::vector<int>{250}));
    // The gems are drawn at random in steps of ten between 250 and 350, so the test checks the
    // range and the step rather than one amount.
    EXPECT_GE(Gems(), 250);
    EXPECT_LE(Gems(), 350);
    EXPECT_EQ(Gems() % 10, 0);
    q.ClickQuestsGift();  // two left: only the hint
    EXPECT_EQ(Setting("quests_performed"), 2);
}

TEST_F(DailyQuestsTest, ASettingOutOfRangeReadsAsItsDefaultAndIsLoggedOnce) {
    auto& q = Start();
    Data::SetIntSetting("quest_id_3", 40);
    Data::SetIntSetting("quest_id_4", -2);
    // 40 and -2 lie on either side of the valid kinds, and both read as kind 0. Reading row 3
    // twice must still log its setting once, as the rows are read again whenever they are drawn.
    EXPECT_EQ(q.RowKind(3), 0);
    EXPECT_EQ(q.RowKind(3), 0);
    EXPECT_EQ(q.RowKind(4), 0);
    EXPECT_EQ(LoggedCount("Setting quest_id_3 out of range: 40"), 1);
    q.UpdateDailyQuestsValues();  // rows over a damaged table still draw
}

}  // namespace
