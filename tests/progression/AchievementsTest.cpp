// The achievements on a store without the desktop: a list of the test's own, checked by hand or by the
// 10-second schedule, with the game service played by the recorder.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "ProgressionFixture.h"
#include "core/LanguageController.h"
#include "core/ProgressionHooks.h"
#include "engine/Device.h"
#include "engine/Text.h"
#include "market/AchievementsInfo.h"
#include "market/Statistic.h"
#include "platform/BuildSettings.h"
#include "platform/GameServiceRecorder.h"
#include "progression/AchievementRow.h"
#include "progression/Achievements.h"

namespace {

// One achievement of a test list. The type picks where the measured key is read: 0 int, 1 float, 2
// long and 3 bool from the save, 4 int and 5 bool from the profile's settings. The defaults let a
// test name only what it depends on.
struct Goal {
    std::string key;
    std::string measured;
    int type = 0;
    std::int64_t target = 1;
    int gems = 10;
    bool secret = false;
};

// Turns the goals into the list's parallel arrays. Each goal adds one entry to every array, so
// index i means the same achievement in all of them and is also its id. A new array in
// AchievementList needs its push here, or the indexes stop matching. The key "three" gets the
// service ids "cloud_three" and "google_three".
AchievementList ListOf(std::initializer_list<Goal> goals) {
    AchievementList l;
    for (const auto& g : goals) {
        l.achievementKeys.push_back(g.key);
        l.achievementFillValues.push_back("");
        l.charKeys.push_back(g.measured);
        l.types.push_back(g.type);
        l.neededValues.push_back(g.target);
        l.rewardGems.push_back(g.gems);
        l.isSecret.push_back(g.secret);
        l.achievementCloudKeys.push_back("cloud_" + g.key);
        l.achievementGooglePlayKeys.push_back("google_" + g.key);
    }
    return l;
}

class AchievementsTest : public ProgressionFixture {
protected:
    // Linux is set because its service ids are the plain cloud ones, which the tests look up, and
    // because the check does send reports there, unlike on Windows. The hook collects the
    // experience paid out, one entry for each payment.
    void SetUp() override {
        ProgressionFixture::SetUp();
        platform::GameService::SetInstance(&service);
        engine::Device::SetPlatform(engine::Device::Platform::Linux);
        xpHook = ProgressionHooks::Instance().SubscribeAddXp([this](int x) { xp.push_back(x); });
    }
    // The hook's lambda captures this fixture, so it is released before anything else is taken
    // down. The platform is global state, and tests that switch it rely on this line to put Linux
    // back for the next one.
    void TearDown() override {
        xpHook = {};
        engine::Device::SetPlatform(engine::Device::Platform::Linux);
        ProgressionFixture::TearDown();
    }
    // The app on its own object with the test's list; its start runs on the next frame.
    Achievements& App(AchievementList list) {
        auto* object = engine::GameObject::Create("Achievements");
        app = object->AddComponent<Achievements>();
        // Must come between AddComponent and the frame: the start builds the rows and the platform
        // ids from whatever list is there by then.
        app->list = std::move(list);
        Frames(1);
        return *app;
    }
    // Plays a new run of the program over the same store. The list is copied first because the app
    // that owns it is about to go, and the frame in between lets the old app finish before the new
    // one starts.
    void Restart() {
        auto list = app->list;
        engine::GameObject::Destroy(app->Owner());
        Frames(1);
        App(std::move(list));
    }
    std::vector<const platform::GameServiceRecorder::Report*> Reports(const std::string& id) const { return service.For(id); }
    // Reads the flag of the current save. The profile keeps a flag under the same name, read with
    // GetBoolSetting, and after a new game that one can be true while this one is false.
    static bool Unlocked(int i) { return Data::GetBool("Achievement" + std::to_string(i), false); }

    platform::GameServiceRecorder service;
    Achievements* app = nullptr;
    std::vector<int> xp;
    HookToken xpHook;
};

TEST_F(AchievementsTest, ATargetOfThreeShowsAThirdThenUnlocksWithGemsWaiting) {
    auto& a = App(ListOf({{"three", "Score", 0, 3, 12}}));
    Data::SetInt("Score", 1);
    a.CheckAchievements();
    // 1 of 3 gives 33.333 percent. The value is kept twice, in the save for this game and in the
    // settings as the profile's best.
    EXPECT_NEAR(Data::GetFloat("AchievementProgress0"), 33.333f, 0.01f);
    EXPECT_NEAR(Data::GetFloatSetting("AchievementProgress0"), 33.333f, 0.01f);
    ASSERT_EQ(Reports("cloud_three").size(), 1u);
    EXPECT_NEAR(Reports("cloud_three")[0]->progress, 33.333, 0.01);
    // The recorder has received the report but not answered it, and an id stays pending until the
    // service confirms it.
    EXPECT_EQ(a.PendingReports(), std::vector<int>{0});
    a.UpdateProgressBars();
    auto* row = a.Rows().at(0).Get();
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(Unlocked(0));

    Data::SetInt("Score", 3);
    a.CheckAchievements();
    EXPECT_TRUE(Unlocked(0));
    EXPECT_TRUE(Data::GetBoolSetting("Achievement0"));
    EXPECT_EQ(Data::GetIntSetting("AchievementGems"), 12);
    EXPECT_FLOAT_EQ(Data::GetFloat("AchievementProgress0"), 100.0f);
    // Experience is ten times the gems: 12 gems give 120. The gems themselves are only added to
    // AchievementGems, where they wait to be collected.
    EXPECT_EQ(xp, std::vector<int>{120});
    const auto unlock = analytics.Find(platform::AnalyticsRecord::Kind::Event, "unlock_achievement");
    ASSERT_EQ(unlock.size(), 1u);
    EXPECT_EQ(unlock[0].parameters["achievement_id"], "three");
    EXPECT_EQ(Reports("cloud_three").back()->progress, 100.0);
    // A confirmed report leaves the pending list; the earlier, unconfirmed one keeps it there until then.
    service.Answer(service.reports.size() - 1, true);
    EXPECT_TRUE(a.PendingReports().empty());
    // Reached: never measured again in this game.
    const auto sent = service.reports.size();
    a.CheckAchievements();
    EXPECT_EQ(service.reports.size(), sent);
}

TEST_F(AchievementsTest, ASecondGameRepeatsExperienceAndNoticeOfSaveGoalsButPaysGemsOnce) {
    // Type 0 measures Score in the save, type 4 measures Level in the profile's settings. That
    // difference decides below whether reaching the goal again counts as new.
    auto& a = App(ListOf({{"saved", "Score", 0, 5, 10}, {"profile", "Level", 4, 5, 20}}));
    Data::SetInt("Score", 5);
    Data::SetIntSetting("Level", 5);
    a.CheckAchievements();
    EXPECT_EQ(xp, (std::vector<int>{100, 200}));
    EXPECT_EQ(Data::GetIntSetting("AchievementGems"), 30);

    // The next game: a new save, the same profile.
    for (int i = 0; i < 2; ++i) {
        // Clears only what belongs to the save. The settings with the same names stay, and they
        // are what stops a second payment of gems, a second analytics event and a second report.
        Data::SetBool("Achievement" + std::to_string(i), false);
        Data::DeleteFloat("AchievementProgress" + std::to_string(i));
    }
    xp.clear();
    const auto unlocks = [&] { return analytics.Find(platform::AnalyticsRecord::Kind::Event, "unlock_achievement").size(); };
    const auto before = unlocks();
    const auto sent = service.reports.size();
    a.CheckAchievements();
    EXPECT_TRUE(Unlocked(0));
    EXPECT_TRUE(Unlocked(1));
    EXPECT_EQ(xp, std::vector<int>{100});                    // the save goal again, the profile goal not
    EXPECT_EQ(Data::GetIntSetting("AchievementGems"), 30);   // no second gems
    EXPECT_EQ(unlocks(), before);
    EXPECT_EQ(service.reports.size(), sent);                 // the profile's best is 100 already
}

TEST_F(AchievementsTest, ASecretGoalKeepsNoProgressAndHidesItsTitleUntilReached) {
    auto& a = App(ListOf({{"hidden", "Score", 0, 10, 15, true}}));
    auto* row = a.Rows().at(0).Get();
    ASSERT_NE(row, nullptr);
    Data::SetInt("Score", 5);
    a.CheckAchievements();
    // With -1 as the default, a missing value can be told from a stored 0. An open goal at 5 of 10
    // would have stored 50 here.
    EXPECT_EQ(Data::GetFloat("AchievementProgress0", -1), -1);
    EXPECT_EQ(Data::GetFloatSetting("AchievementProgress0", -1), -1);
    EXPECT_TRUE(service.reports.empty());
    Data::SetInt("Score", 10);
    a.CheckAchievements();
    EXPECT_TRUE(Unlocked(0));
    EXPECT_EQ(Reports("cloud_hidden").size(), 1u);  // the unlock is reported
}

TEST_F(AchievementsTest, GemsOfAnEarlierGameWaitUntilThisGameReachesTheGoalToo) {
    Data::SetBoolSetting("Achievement0", true);  // reached in an earlier game, gems not collected
    Data::SetIntSetting("AchievementGems", 10);
    Data::SetIntSetting("Gems", 0);
    auto& a = App(ListOf({{"earlier", "Score", 0, 4, 10}}));
    // The profile's flag is set but the save's is not, so the claim is refused: nothing is paid
    // and the goal is not marked as collected.
    a.GetAchievementGem(0);
    EXPECT_EQ(Gems(), 0);
    EXPECT_FALSE(Data::GetBoolSetting("AchievementGemCollected0"));
    Data::SetInt("Score", 4);
    a.CheckAchievements();
    EXPECT_EQ(Data::GetIntSetting("AchievementGems"), 10);  // not counted twice
    a.GetAchievementGem(0);
    // The first call sets AchievementGemCollected0, so this repeat adds nothing and the total
    // stays at 10 instead of 20.
    a.GetAchievementGem(0);
    EXPECT_EQ(Gems(), 10);
    EXPECT_EQ(Data::GetIntSetting("AchievementGems"), 0);
    EXPECT_TRUE(Data::GetBoolSetting("AchievementGemCollected0"));
}

TEST_F(AchievementsTest, NoCheckRunsInASandboxGameAndTheEasierModeBuildsNoList) {
    Data::SetBool("SandboxUsed", true);
    Data::SetBoolSetting("Achievement0", true);
    // Set before App, because the start reads it: signed in already, it sends the profile's
    // unlocks at once instead of waiting for a sign-in.
    service.authenticated = true;
    auto& a = App(ListOf({{"any", "Score", 0, 1}, {"other", "Score", 0, 2}}));
    // The profile's unlocks still go out at the start, even here.
    EXPECT_EQ(Reports("cloud_any").size(), 1u);
    Data::SetInt("Score", 5);
    StepSeconds(35);
    EXPECT_FALSE(Unlocked(0));
    // A check that runs leaves ResearchesProgress in the save, as the schedule's test shows. Its
    // absence after 35 seconds proves that no check ran, not merely that none found anything to
    // unlock.
    EXPECT_FALSE(Data::HasInt("ResearchesProgress"));
    EXPECT_EQ(a.Rows().size(), 2u);

    engine::GameObject::Destroy(a.Owner());
    Frames(1);
    Data::SetBool("SandboxUsed", false);
    // From here the list stays empty because of the game mode alone, as the sandbox mark has been
    // taken off. The profile's flag for goal 0 is still set.
    Data::SetInt("GameMode", 1);
    auto& easier = App(ListOf({{"any", "Score", 0, 1}}));
    EXPECT_TRUE(easier.Rows().empty());
    StepSeconds(35);
    // Called by hand, the check and the claim must also cope with an app that built no rows, even
    // for id 0, which the list does contain.
    easier.CheckAchievements();
    easier.GetAchievementGem(0);
    EXPECT_FALSE(Unlocked(0));
}

TEST_F(AchievementsTest, TheScheduleChecksEveryTenSeconds) {
    App(ListOf({{"any", "Score", 0, 1}}));
    Data::SetInt("Score", 1);
    // The two steps enclose the tick: nothing at 9.5 seconds, unlocked by 10.5.
    StepSeconds(9.5f);
    EXPECT_FALSE(Unlocked(0));
    StepSeconds(1.0f);
    EXPECT_TRUE(Unlocked(0));
    EXPECT_TRUE(Data::HasInt("ResearchesProgress"));
}

TEST_F(AchievementsTest, OnWindowsTheCheckSendsNothingAndKeepsItPending) {
    // Has to precede App, since the start picks the ids for the platform it finds.
    engine::Device::SetPlatform(engine::Device::Platform::Windows);
    auto& a = App(ListOf({{"win", "Score", 0, 2}}));
    Data::SetInt("Score", 1);
    a.CheckAchievements();
    Data::SetInt("Score", 2);
    // Signed in from here on, so the missing reports cannot be put down to the sign-in. The goal
    // passes through 50 and then 100 percent, yet its id is pending once, not twice.
    service.authenticated = true;
    a.CheckAchievements();
    EXPECT_TRUE(Unlocked(0));
    EXPECT_TRUE(service.reports.empty());
    EXPECT_EQ(a.PendingReports(), std::vector<int>{0});
}

TEST_F(AchievementsTest, AFailedReportIsSentAgainAfterARestartWithTheBestProgress) {
    // Scores of 4 and 2 against targets of 4 give 100 and 50 percent, two values that can be told
    // apart when the reports are sent again.
    auto& a = App(ListOf({{"retry", "Score", 0, 4}, {"half", "Other", 0, 4}}));
    Data::SetInt("Score", 4);
    Data::SetInt("Other", 2);
    a.CheckAchievements();
    service.AnswerAll(false);
    EXPECT_EQ(a.PendingReports(), (std::vector<int>{0, 1}));
    Data::Save();
    // The pending ids are stored as an array in the settings, and this is how they reach the app
    // that Restart creates.
    ASSERT_TRUE(Data::GetIntArraySetting("report_achievements"));
    EXPECT_EQ(*Data::GetIntArraySetting("report_achievements"), (std::vector<int>{0, 1}));

    // Empties the recorder, so the counts and positions below cover only what the restarted app
    // sends.
    service.Clear();
    Restart();
    EXPECT_EQ(app->PendingReports(), (std::vector<int>{0, 1}));
    app->CheckAchievements();  // not signed in: no retry
    EXPECT_TRUE(service.reports.empty());
    service.authenticated = true;
    app->CheckAchievements();
    ASSERT_EQ(service.reports.size(), 2u);
    EXPECT_EQ(service.reports[0].id, "cloud_retry");
    EXPECT_EQ(service.reports[0].progress, 100.0);
    // Nothing is measured anew for this value: the retry takes the profile's stored best, 50 for
    // the goal that is still open.
    EXPECT_EQ(service.reports[1].progress, 50.0);
    // The second report is answered before the first, so each answer has to remove the id it was
    // sent for rather than the front of the list.
    service.Answer(1, true);  // out of order
    service.Answer(0, true);
    EXPECT_TRUE(app->PendingReports().empty());
}

TEST_F(AchievementsTest, StartUpReportsTheProfilesUnlocksOnceSignedIn) {
    Data::SetBoolSetting("Achievement1", true);
    App(ListOf({{"a", "Score", 0, 4}, {"b", "Score", 0, 4}}));
    EXPECT_TRUE(service.reports.empty());
    // The service is not signed in, so the start asks once and holds the reports back until the
    // answer.
    ASSERT_EQ(std::count(service.calls.begin(), service.calls.end(), "SignIn"), 1);
    service.AnswerSignIn(true);
    ASSERT_EQ(service.reports.size(), 1u);
    // Goal a was never reached in this profile, so only b goes out.
    EXPECT_EQ(service.reports[0].id, "cloud_b");
    EXPECT_EQ(service.reports[0].progress, 100.0);
}

TEST_F(AchievementsTest, EachPlatformHasItsIdsAndBadge) {
    struct Case {
        engine::Device::Platform platform;
        std::string id;
        int badge;
    };
    const std::string prefix = platform::BuildSettings::Get().appleIdPrefix;
    // The badge is the index of the one icon left active: 0 for Linux and Android, 1 for the two
    // Apple platforms, 2 for Windows. Only the Apple ids carry the prefix from the build settings,
    // in front of the cloud id.
    for (const auto& c : {Case{engine::Device::Platform::Linux, "cloud_x", 0}, Case{engine::Device::Platform::Android, "google_x", 0},
                          Case{engine::Device::Platform::IPhone, prefix + "cloud_x", 1}, Case{engine::Device::Platform::MacOS, prefix + "cloud_x", 1},
                          Case{engine::Device::Platform::Windows, "cloud_x", 2}}) {
        engine::Device::SetPlatform(c.platform);
        auto* object = engine::GameObject::Create("Achievements");
        std::array<engine::GameObject*, 3> badges{};
        auto* a = object->AddComponent<Achievements>();
        // The icons have to be in place before the frame below, in which the start switches them.
        for (std::size_t b = 0; b < 3; ++b) a->platformAchievementIcons[b] = badges[b] = engine::GameObject::Create("Badge", object);
        a->list = ListOf({{"x", "Score", 0, 1}});
        Frames(1);
        EXPECT_EQ(a->PlatformIds().at(0), c.id);
        for (int b = 0; b < 3; ++b) EXPECT_EQ(badges[static_cast<std::size_t>(b)]->ActiveSelf(), b == c.badge) << c.id;
        // Removes the app and lets a frame finish it, so that two of them never run together
        // across the loop's cases.
        engine::GameObject::Destroy(object);
        Frames(1);
    }
}

TEST_F(AchievementsTest, ProgressIsExactNearTheTopOfTheRange) {
    struct Case {
        std::int64_t value, target;
        float progress;
    };
    const std::int64_t nine = 9'000'000'000'000'000'000;
    // Covers both ends of the range. 7 of 3 is capped at 100, -5 of 3 is raised to 0, and a target
    // of 0 gives 0 instead of a division by zero. With values near 9 x 10^18, multiplying by 100
    // before dividing would overflow 64 bits.
    for (const auto& c : {Case{1, 3, 33.3333f}, Case{3, 3, 100}, Case{7, 3, 100}, Case{-5, 3, 0}, Case{0, 3, 0},
                          Case{nine, nine, 100}, Case{nine / 2, nine, 50}, Case{nine - 1, nine, 100.0f - 1e-16f},
                          Case{std::numeric_limits<std::int64_t>::max(), 1, 100}, Case{5, 0, 0}})
        EXPECT_NEAR(Achievements::Progress(c.value, c.target), c.progress, 1e-3) << c.value << " / " << c.target;

    // 9 x 10^18 in the store: measured and compared in 64 bits.
    auto& a = App(ListOf({{"huge", "Money", 2, nine}}));
    // One short of the target is already 100 percent once rounded to a float. The goal staying
    // locked shows that the unlock compares the whole numbers and not the percentage.
    Data::SetLong("Money", nine - 1);
    a.CheckAchievements();
    EXPECT_FALSE(Unlocked(0));
    Data::SetLong("Money", nine);
    a.CheckAchievements();
    EXPECT_TRUE(Unlocked(0));
}

TEST_F(AchievementsTest, MeasuredValuesByType) {
    Data::SetInt("I", 7);
    Data::SetFloat("F", 3'000'000'000.9f);
    // Converting NaN to an integer is undefined in C++, so the measuring has to catch it first; it
    // then reads as 0.
    Data::SetFloat("NaN", std::nanf(""));
    Data::SetLong("L", 1LL << 40);
    Data::SetBool("B", true);
    Data::SetIntSetting("SI", 9);
    Data::SetBoolSetting("SB", true);
    EXPECT_EQ(Achievements::MeasuredValue(0, "I"), 7);
    // The value lies above 2,147,483,647, so it would not survive a detour through a 32-bit int.
    EXPECT_EQ(Achievements::MeasuredValue(1, "F"), 3'000'000'000);  // truncated, beyond 32 bits
    EXPECT_EQ(Achievements::MeasuredValue(1, "NaN"), 0);
    EXPECT_EQ(Achievements::MeasuredValue(2, "L"), 1LL << 40);
    EXPECT_EQ(Achievements::MeasuredValue(3, "B"), 1);
    EXPECT_EQ(Achievements::MeasuredValue(4, "SI"), 9);
    EXPECT_EQ(Achievements::MeasuredValue(5, "SB"), 1);
    // Type 6 is past the known ones and reads as 0, although "I" itself holds 7.
    EXPECT_EQ(Achievements::MeasuredValue(6, "I"), 0);
}

TEST_F(AchievementsTest, ATargetOfZeroIsSkippedWithOneLogLine) {
    // Without the skip, a Score of 1 would pass the target of 0 and unlock the goal. The one after
    // it must still be checked, so the bad entry is passed over and the loop goes on.
    auto& a = App(ListOf({{"broken", "Score", 0, 0}, {"fine", "Score", 0, 1}}));
    Data::SetInt("Score", 1);
    a.CheckAchievements();
    a.CheckAchievements();
    EXPECT_FALSE(Unlocked(0));
    EXPECT_TRUE(Unlocked(1));
    EXPECT_EQ(LoggedCount("Achievement broken has no target above 0; skipped"), 1);
}

TEST_F(AchievementsTest, TheListSortsGemsWaitingThenOpenThenDone) {
    auto& a = App(ListOf({{"done", "A", 0, 1}, {"open", "B", 0, 1}, {"waiting", "C", 0, 1}, {"open2", "D", 0, 1}}));
    Data::SetInt("A", 1);
    Data::SetInt("C", 1);
    a.CheckAchievements();
    // Collecting moves goal 0 from waiting to done, while goal 2 keeps its gems waiting. The new
    // order shows after UpdateProgressBars.
    a.GetAchievementGem(0);
    a.UpdateProgressBars();
    std::vector<int> order;
    auto* parent = a.Rows().at(0)->Owner()->Parent();
    // Rows() is indexed by id, so the order on screen has to be read from the parent's children.
    // Children without an AchievementRow are passed over.
    for (const auto& child : parent->Children())
        if (auto* row = child->GetComponent<AchievementRow>()) order.push_back(row->id);
    // Waiting is 2, open are 1 and 3 in their list order, done is 0.
    EXPECT_EQ(order, (std::vector<int>{2, 1, 3, 0}));
}

TEST_F(AchievementsTest, TheGamesListIsCompleteAndTheStatisticsReadItWithoutTheApp) {
    const auto& l = Achievements::List();
    ASSERT_GE(l.Count(), 30);
    // Equal keys would merge in the set, so equal sizes prove that no key occurs twice.
    std::set<std::string> keys(l.achievementKeys.begin(), l.achievementKeys.end());
    EXPECT_EQ(keys.size(), static_cast<std::size_t>(l.Count()));
    int counted = 0;
    for (int i = 0; i < l.Count(); ++i) {
        const auto u = static_cast<std::size_t>(i);
        EXPECT_GT(l.neededValues[u], 0) << l.achievementKeys[u];
        EXPECT_GE(l.types[u], 0);
        EXPECT_LE(l.types[u], 5);
        EXPECT_FALSE(l.charKeys[u].empty());
        EXPECT_TRUE(LanguageController::HasKey("ach." + l.achievementKeys[u])) << l.achievementKeys[u];
        // Counts the goals the statistic divides by: not secret and measured in the save, types 0
        // to 3. Profile goals, types 4 and 5, are left out.
        if (!l.isSecret[u] && l.types[u] <= 3) ++counted;
    }
    EXPECT_EQ(l.achievementCloudKeys.size(), static_cast<std::size_t>(l.Count()));
    EXPECT_EQ(l.achievementGooglePlayKeys.size(), static_cast<std::size_t>(l.Count()));
    ASSERT_GT(counted, 0);

    // The statistics hold one shared pointer, so the earlier one is remembered here and put back
    // at the end for the tests that follow.
    const auto* before = Statistic::Achievements();
    Statistic::SetAchievements(&Achievements::Info());
    Data::SetBool("Achievement0", true);
    // One unlocked goal out of the counted ones. This expects goal 0 of the game's list to be
    // among them; reordering the list so that a secret or profile goal comes first would change
    // the result.
    EXPECT_NEAR(Statistic::GetAchievementsProgress(), 1.0f / static_cast<float>(counted), 1e-6);
    Statistic::SetAchievements(before);
}

}  // namespace
