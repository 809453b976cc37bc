/*
 * Steps the game clock through frames and records the hooks it calls, to check their order, the
 * dates they see, the pauses and the saves. A day is a countdown; when it runs out, a tick closes
 * the old date, moves to the new one and runs the first daily hooks, then polls the news task over
 * later frames before the remaining hooks run. Saving is locked while a tick is under way. The
 * date lives in the store as well as in the clock's static fields, so the store must be booted and
 * the date set before StartClock.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Data.h"
#include "core/DayTickHooks.h"
#include "core/ProgressionHooks.h"
#include "core/TimeController.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/World.h"
#include "platform/AnalyticsRecorder.h"
#include "support/PlayDays.h"
#include "support/StoreFixture.h"

namespace {

// A booted store, a clock and a hook table filled with recorders that note each call and the date it saw.
class ClockFixture : public StoreFixture {
protected:
    // The store is booted before the clock starts, as the clock takes its date from it. The hook
    // tables are shared by the whole program and are cleared, so nothing of an earlier test is
    // called.
    void SetUp() override {
        StoreFixture::SetUp();
        engine::World::Instance().Reset();
        Boot();
        platform::Analytics::SetInstance(&analytics_);
        DayTickHooks::Clear();
        ProgressionHooks::Clear();
        auto& h = DayTickHooks::Instance();
        auto note = [this](const char* name) {
            return [this, name] { calls_.push_back(std::string(name) + "@" + TimeController::GetDateString()); };
        };
        auto& progression = ProgressionHooks::Instance();
        tokens_.push_back(progression.SubscribeAddXp([this](int xp) { calls_.push_back("AddXp" + std::to_string(xp)); }));
        tokens_.push_back(progression.SubscribeDailyQuest([this](int kind, int amount, int office) {
            calls_.push_back("Quest" + std::to_string(kind) + "," + std::to_string(amount) + "," + std::to_string(office));
        }));
        // The lambda outlives SetUp, so it keeps a copy of note. The flags are raised only in this
        // monthly hook, which is how a test asks for a save or a backup at a month's end alone.
        tokens_.push_back(h.Subscribe(DayTickHook::FinanceMonthlyUpdate, [this, note] {
            note("FinanceMonthly")();
            if (raiseBackup_) TimeController::MonthBackUp = true;
            if (raiseSave_) TimeController::Save = true;
        }));
        tokens_.push_back(h.Subscribe(DayTickHook::CompaniesRatingMonthlyUpdate, note("RatingMonthly")));
        tokens_.push_back(h.Subscribe(DayTickHook::StatisticMonthlyUpdate, note("StatisticMonthly")));
        tokens_.push_back(h.Subscribe(DayTickHook::TestingToolsEndYear, note("TestingEndYear")));
        tokens_.push_back(h.Subscribe(DayTickHook::StatisticYearUpdate, note("StatisticYear")));
        tokens_.push_back(h.Subscribe(DayTickHook::NewsResetReleaseId, note("NewsReset")));
        tokens_.push_back(h.Subscribe(DayTickHook::EmployeesDailyUpdate, note("EmployeesDaily")));
        tokens_.push_back(h.Subscribe(DayTickHook::FinanceDailyUpdate, note("FinanceDaily")));
        // The returned task is polled until it gives true. With newsFramesNeeded_ at 3, polls 1 to
        // 3 answer false and the fourth true; with 0 the first poll already ends it.
        tokens_.push_back(h.SubscribeNews([this](int month, int day) -> DayTickHooks::Task {
            calls_.push_back("News" + std::to_string(month) + "/" + std::to_string(day));
            return [this] { return ++newsPolls_ > newsFramesNeeded_; };
        }));
        tokens_.push_back(h.Subscribe(DayTickHook::RandomEventsDailyUpdate, note("RandomEvents")));
        tokens_.push_back(h.Subscribe(DayTickHook::UIControllerDailyUpdate, note("UIDaily")));
        tokens_.push_back(h.Subscribe(DayTickHook::FactoryDailyUpdate, note("Factory")));
        tokens_.push_back(h.Subscribe(DayTickHook::TrainingDailyUpdate, note("TrainingDaily")));
        tokens_.push_back(h.Subscribe(DayTickHook::MarketingWeeklyUpdate, note("MarketingWeekly")));
        tokens_.push_back(h.Subscribe(DayTickHook::FinanceWeeklyUpdate, note("FinanceWeekly")));
        tokens_.push_back(h.Subscribe(DayTickHook::EmployeesWeeklyUpdate, note("EmployeesWeekly")));
        tokens_.push_back(h.Subscribe(DayTickHook::StatisticWeeklyUpdate, note("StatisticWeekly")));
        tokens_.push_back(h.SubscribeTraining([this] { return training_; }));
        ratePanel_ = engine::GameObject::Create("RatePanel");
        ratePanel_->SetActive(false);
        clock_.ratePanel = ratePanel_;
        clock_.Awake();
        clock_.StartClock();
    }
    // The clock goes first, while the panel and the hooks it uses still exist. The tokens are
    // given back before the tables are cleared, and the recorder is unset before the fixture's
    // member is destroyed.
    void TearDown() override {
        clock_.OnDestroy();
        engine::World::Instance().Reset();
        tokens_.clear();
        DayTickHooks::Clear();
        ProgressionHooks::Clear();
        platform::Analytics::SetInstance(nullptr);
        StoreFixture::TearDown();
    }

    // The store keeps the day number beside the date, and both must agree. StartClock then reads
    // them and leaves the game paused.
    void SetDate(int day, int month, int year) {
        Data::SetInt("day", day);
        Data::SetInt("month", month);
        Data::SetInt("year", year);
        Data::SetInt("TotalDays", TimeController::GetTotalDays(day, month, year));
        clock_.StartClock();
    }
    // Runs frames at fast speed until one whole tick has finished; returns the frames it took.
    int PlayDay(float frame = 0.5f) {
        if (TimeController::TactSpeed == 0) clock_.TimeScaleButton(2);
        const int before = TimeController::TotalDays;
        int frames = 0;
        // The date moves early in the tick, so a changed date alone is not the end: the tick may
        // still wait on the news. The cap ends the loop if the clock never gets there.
        while ((TimeController::TotalDays == before || clock_.InTick()) && frames < 100000) {
            clock_.Frame(frame);
            ++frames;
        }
        return frames;
    }
    // Frames from now until the tick starts.
    int FramesUntilTick(float frame) {
        const int before = TimeController::TotalDays;
        int frames = 0;
        while (TimeController::TotalDays == before && frames < 1000) {
            clock_.Frame(frame);
            ++frames;
        }
        return frames;
    }

    TimeController clock_;
    platform::AnalyticsRecorder analytics_;
    std::vector<HookToken> tokens_;
    std::vector<std::string> calls_;
    bool raiseBackup_ = false;
    bool raiseSave_ = false;
    bool training_ = false;
    // Counts on over ticks and is not reset, so once it has passed the number needed, a later
    // day's news is done at its first poll.
    int newsPolls_ = 0;
    int newsFramesNeeded_ = 0;
    engine::GameObject* ratePanel_ = nullptr;
};

TEST_F(ClockFixture, GameStartsPausedOnTheSavedDate) {
    SetDate(5, 3, 2014);
    EXPECT_EQ(TimeController::TactSpeed, 0);
    EXPECT_EQ(TimeController::GetDateString(), "05.03.2014");
    // Two years of 365 days, then 31 + 28 + 5: 730 + 64 = 794.
    EXPECT_EQ(TimeController::GetTotalDays(), 794);
    for (int i = 0; i < 100; ++i) clock_.Frame(1.0f);
    EXPECT_EQ(TimeController::TotalDays, 794);  // paused: no tick
}

TEST_F(ClockFixture, DayNumbers) {
    EXPECT_EQ(TimeController::GetTotalDays(1, 1, 2012), 1);
    // The calendar has no leap years, so 2012 ends on day 365 and 2013 starts on 366.
    EXPECT_EQ(TimeController::GetTotalDays(31, 12, 2012), 365);
    EXPECT_EQ(TimeController::GetTotalDays(1, 1, 2013), 366);
    EXPECT_EQ(TimeController::GetTotalDays("05.03.2014"), 794);
    EXPECT_EQ(TimeController::GetTotalDays("1.1.2012"), 1);
    // A text with a part missing or not a number gives 0, which lies below the first day, 1.
    EXPECT_EQ(TimeController::GetTotalDays("05.03"), 0);
    EXPECT_EQ(TimeController::GetTotalDays("a.b.c"), 0);
}

TEST_F(ClockFixture, MonthEndWithWeeklyStepRunsEveryHookInOrder) {
    SetDate(31, 8, 2012);  // the new day, 01.09.2012, is day 244: a weekly day
    newsFramesNeeded_ = 3;
    PlayDay();
    // The month's hooks still see the old date, the daily ones the new. The news takes three extra
    // frames here, and everything after it waits. Day 244 is weekly because days 6, 13, 20 and so
    // on are: 244 = 6 + 7 * 34.
    const std::vector<std::string> expected = {
        "AddXp1", "Quest2,1,-1", "FinanceMonthly@31.08.2012", "RatingMonthly@31.08.2012",
        "StatisticMonthly@31.08.2012", "EmployeesDaily@01.09.2012", "FinanceDaily@01.09.2012", "News9/1",
        "RandomEvents@01.09.2012", "UIDaily@01.09.2012", "Factory@01.09.2012", "TrainingDaily@01.09.2012",
        "MarketingWeekly@01.09.2012", "FinanceWeekly@01.09.2012", "EmployeesWeekly@01.09.2012",
        "StatisticWeekly@01.09.2012",
    };
    EXPECT_EQ(calls_, expected);
    EXPECT_EQ(TimeController::TotalDays, 244);
    EXPECT_EQ(Data::GetInt("TotalDays"), 244);
    EXPECT_EQ(Data::GetInt("day"), 1);
    EXPECT_EQ(Data::GetInt("month"), 9);
    EXPECT_EQ(Data::GetInt("GameDays"), 1);
    EXPECT_EQ(Data::GetIntSetting("GameDays"), 1);
}

TEST_F(ClockFixture, YearEndSeesTheNewYearAndClearsTheYearsTotals) {
    SetDate(31, 12, 2012);
    Data::SetInt("ReleaseId", 7);
    Data::SetLong("YearRevenue", 500);
    Data::SetLong("YearSpent", 300);
    Data::SetLong("YearCopiesSold", 20);
    Data::SetLongArray("YearRevenue", {100, 500});
    Data::MyEmployees.resize(2);
    Data::MyEmployees[0].age = 30;
    Data::MyEmployees[1].age = 41;

    PlayDay();
    // The year moves on before the day does, so the yearly hooks see 31.12.2013, a date that is
    // not played here, and the daily ones 01.01.2013. Day 366 is not weekly, so the list ends with
    // the training.
    const std::vector<std::string> expected = {
        "AddXp1", "Quest2,1,-1", "FinanceMonthly@31.12.2012", "RatingMonthly@31.12.2012",
        "StatisticMonthly@31.12.2012", "TestingEndYear@31.12.2013", "StatisticYear@31.12.2013",
        "NewsReset@31.12.2013", "EmployeesDaily@01.01.2013", "FinanceDaily@01.01.2013", "News1/1",
        "RandomEvents@01.01.2013", "UIDaily@01.01.2013", "Factory@01.01.2013", "TrainingDaily@01.01.2013",
    };
    EXPECT_EQ(calls_, expected);
    EXPECT_EQ(TimeController::TotalDays, 366);
    EXPECT_EQ(Data::GetInt("year"), 2013);
    EXPECT_EQ(Data::GetInt("ReleaseId", -1), 0);
    EXPECT_EQ(Data::MyEmployees[0].age, 31);
    EXPECT_EQ(Data::MyEmployees[1].age, 42);
    // The defaults of -1 tell a stored 0 from an absent entry: the revenue is set to 0, the other
    // two are removed.
    EXPECT_EQ(Data::GetLong("YearRevenue", -1), 0);
    EXPECT_EQ(Data::GetLong("YearSpent", -1), -1);
    EXPECT_EQ(Data::GetLong("YearCopiesSold", -1), -1);
    EXPECT_EQ(Data::GetLongArray("YearRevenue"), (std::vector<std::int64_t>{100, 500}));

    const auto events = analytics_.Find(platform::AnalyticsRecord::Kind::Event, "new_year");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].parameters.at("year"), "2013");
    const auto property = analytics_.Find(platform::AnalyticsRecord::Kind::UserProperty, "playing_year");
    ASSERT_EQ(property.size(), 1u);
    EXPECT_EQ(property[0].value, "2013");
}

TEST_F(ClockFixture, FebruaryNeverHasATwentyNinth) {
    SetDate(28, 2, 2013);
    PlayDay();
    EXPECT_EQ(TimeController::GetDateString(), "01.03.2013");
    SetDate(28, 2, 2016);
    PlayDay();
    EXPECT_EQ(TimeController::GetDateString(), "01.03.2016");
}

TEST_F(ClockFixture, FourHundredDaysKeepTheCalendarConsistent) {
    std::vector<int> weekly;
    auto weeklyHook = DayTickHooks::Instance().Subscribe(DayTickHook::MarketingWeeklyUpdate,
                                                         [&] { weekly.push_back(TimeController::TotalDays); });
    PlayDays(clock_, 400);
    EXPECT_EQ(TimeController::TotalDays, 401);
    EXPECT_EQ(TimeController::GetDateString(), "05.02.2013");
    EXPECT_EQ(TimeController::GetTotalDays(TimeController::Day, TimeController::Month, TimeController::Year), 401);
    EXPECT_EQ(Data::GetInt("GameDays"), 400);
    ASSERT_FALSE(weekly.empty());
    EXPECT_EQ(weekly.front(), 6);
    for (size_t i = 1; i < weekly.size(); ++i) EXPECT_EQ(weekly[i] - weekly[i - 1], 7);
    EXPECT_EQ(weekly.size(), 57u);  // days 6, 13, ..., 398
    EXPECT_EQ(analytics_.Find(platform::AnalyticsRecord::Kind::Event, "new_year").size(), 1u);
}

// A day lasts 2 s at speed 1 and 1 s at speed 2, divided by the flow. At speed 2 and flow 2 that
// is 0.5 s, two frames of 0.25 s, and the third starts the tick. The tutorial shortens the day of
// speed 1 to 1.5 s. A flow that is zero, negative or infinite counts as 1, as dividing by it would
// give no usable length.
TEST_F(ClockFixture, DayLengthFollowsSpeedFlowAndTutorial) {
    const struct {
        int speed;
        float flow;  // save float "TimeFlowSpeed"
        bool training;
        int frames;  // frames of 0.25 s until the tick starts (the tick runs on the frame after 0)
    } cases[] = {
        {1, 1.0f, false, 9}, {2, 1.0f, false, 5}, {1, 2.0f, false, 5}, {2, 2.0f, false, 3},
        {1, 1.0f, true, 7},  {2, 0.0f, false, 5}, {2, -1.0f, false, 5}, {2, INFINITY, false, 5},
    };
    for (const auto& c : cases) {
        Data::SetFloat("TimeFlowSpeed", c.flow);
        training_ = c.training;
        clock_.TimeScaleButton(c.speed);
        EXPECT_EQ(FramesUntilTick(0.25f), c.frames) << "speed " << c.speed << " flow " << c.flow;
        while (clock_.InTick()) clock_.Frame(0.25f);
    }
}

TEST_F(ClockFixture, NewsTaskIsPolledFrameByFrame) {
    newsFramesNeeded_ = 2;
    clock_.TimeScaleButton(2);
    // The tick has just begun, so the news has not been polled yet and the lock is held across
    // frames.
    FramesUntilTick(0.5f);
    EXPECT_TRUE(clock_.InTick());
    EXPECT_EQ(calls_.back(), "News1/2");
    EXPECT_TRUE(Data::SaveLocked());
    clock_.Frame(0.5f);  // first poll: still running
    clock_.Frame(0.5f);  // second poll: still running
    EXPECT_EQ(calls_.back(), "News1/2");
    clock_.Frame(0.5f);  // finished: the second step runs
    EXPECT_EQ(calls_.back(), "TrainingDaily@02.01.2012");
    EXPECT_FALSE(clock_.InTick());
    EXPECT_FALSE(Data::SaveLocked());
}

TEST_F(ClockFixture, CountingPause) {
    // Two panels over speed 2: the first close leaves the game paused, the second resumes.
    clock_.TimeScaleButton(2);
    clock_.Panel(true);
    clock_.Panel(true);
    EXPECT_EQ(TimeController::TactSpeed, 0);
    clock_.Panel(false);
    EXPECT_EQ(TimeController::TactSpeed, 0);
    clock_.Panel(false);
    // This is the speed remembered when the first panel opened; the second opened at speed 0 and
    // must not replace it.
    EXPECT_EQ(TimeController::TactSpeed, 2);
    EXPECT_FLOAT_EQ(clock_.NextDay(), 1.0f);

    // A panel opened while paused leaves the game paused.
    clock_.TimeScaleButton(0);
    clock_.Panel(true);
    clock_.Panel(false);
    EXPECT_EQ(TimeController::TactSpeed, 0);

    // Speed picked while a panel is open clears the count; the later close restores the remembered speed.
    clock_.TimeScaleButton(2);
    clock_.Panel(true);
    clock_.TimeScaleButton(1);
    EXPECT_EQ(clock_.PanelCount(), 0);
    // The count is 0 already and may not go below it, or the next panel would no longer be counted
    // right.
    clock_.Panel(false);
    EXPECT_EQ(TimeController::TactSpeed, 2);
    EXPECT_EQ(clock_.PanelCount(), 0);

    // With "AutoResuming" off closing every panel leaves the game paused.
    Data::SetBoolSetting("AutoResuming", false);
    clock_.Panel(true);
    clock_.Panel(false);
    EXPECT_EQ(TimeController::TactSpeed, 0);
    EXPECT_EQ(clock_.PanelCount(), 1);
}

TEST_F(ClockFixture, SpeedButtonsShowTheSelectedSpeed) {
    auto* bar = engine::GameObject::Create("SpeedBar");
    for (int i = 0; i < 3; ++i) {
        auto* button = engine::GameObject::Create("Speed" + std::to_string(i), bar);
        button->Transform().SetAnchoredPosition({100.0f * static_cast<float>(i), 0.0f});
        clock_.tactSpeedButtons.emplace_back(button->AddComponent<engine::Image>());
    }
    auto* underline = engine::GameObject::Create("Underline", bar);
    clock_.timeUnderline = underline;
    clock_.TimeScaleButton(1);
    // Long enough for the fade and the slide to finish, as the values below are the end ones.
    engine::World::Instance().Advance(0.4f, 0.05f);
    EXPECT_EQ(clock_.tactSpeedButtons[1]->GetColor().A8(), 255);
    EXPECT_EQ(clock_.tactSpeedButtons[0]->GetColor().A8(), 100);
    EXPECT_EQ(clock_.tactSpeedButtons[2]->GetColor().A8(), 100);
    EXPECT_FLOAT_EQ(underline->Transform().AnchoredPosition().x, 100.0f);
}

// The prompt needs day 500 or later, not day 500 exactly, so a day held back by the tutorial is
// made up on day 501. The test starts at 365 + 120 + 13 = 498.
TEST_F(ClockFixture, RatingPromptOncePerProfileOutsideTheTutorial) {
    SetDate(13, 5, 2013);  // day 498
    PlayDay();  // day 499
    EXPECT_FALSE(ratePanel_->ActiveSelf());
    training_ = true;
    PlayDay();  // day 500 in the tutorial: waits
    EXPECT_FALSE(ratePanel_->ActiveSelf());
    training_ = false;
    PlayDay();  // day 501
    EXPECT_TRUE(ratePanel_->ActiveSelf());
    // Kept in the settings and set when the panel shows, not when it is answered; that makes it
    // once per profile.
    EXPECT_TRUE(Data::GetBoolSetting("Rated"));
    EXPECT_EQ(TimeController::TactSpeed, 0);
    EXPECT_EQ(clock_.PanelCount(), 1);
    clock_.CloseRatePanel();
    EXPECT_FALSE(ratePanel_->ActiveSelf());
    EXPECT_EQ(TimeController::TactSpeed, 2);
    PlayDay();
    EXPECT_FALSE(ratePanel_->ActiveSelf());
}

TEST_F(ClockFixture, MonthEndSavesAndBacksUpOnlyWhenFinanceAsks) {
    SetDate(30, 1, 2012);
    ClearLog();
    PlayDay();  // an ordinary day ends without a save
    EXPECT_FALSE(Logged("On save action invoked"));

    // The finance recorder raises the flag in its monthly hook, and the clock acts on it after the
    // hooks, with a single logged save that also leaves the backup.
    raiseBackup_ = true;
    PlayDay();  // 31.01 -> 01.02, expenses booked
    EXPECT_EQ(LoggedCount("On save action invoked"), 1);
    EXPECT_TRUE(Data::LastMonthBackupAvailable());

    raiseBackup_ = false;
    raiseSave_ = true;
    SetDate(28, 2, 2012);
    ClearLog();
    PlayDay();  // the month-end charge lost the game: a plain save
    EXPECT_EQ(LoggedCount("On save action invoked"), 1);
    // Both flags must be down again, or the next ordinary day would save too.
    EXPECT_FALSE(TimeController::Save);
    EXPECT_FALSE(TimeController::MonthBackUp);
}

TEST_F(ClockFixture, SavesAskedDuringTheTickAreSkipped) {
    // Runs in the middle of the tick. The request is dropped, not put off: no save is logged after
    // the tick either.
    auto savingHook = DayTickHooks::Instance().Subscribe(DayTickHook::RandomEventsDailyUpdate, [] { Data::Save(); });
    ClearLog();
    PlayDay();
    EXPECT_TRUE(Logged("Save locked"));
    EXPECT_FALSE(Logged("On save action invoked"));
    EXPECT_FALSE(Data::SaveLocked());
}

TEST_F(ClockFixture, AFailingHookIsReportedAndTheTickEnds) {
    SetDate(31, 1, 2012);
    raiseBackup_ = true;
    auto salesHook = DayTickHooks::Instance().Subscribe(DayTickHook::FinanceDailyUpdate,
                                                        [] { throw std::runtime_error("sales table broken"); });
    // Not a std::exception, so a handler for that type alone would let it escape and leave the
    // tick open and saving locked.
    auto desktopHook = DayTickHooks::Instance().Subscribe(DayTickHook::UIControllerDailyUpdate, [] { throw 42; });
    PlayDay();
    EXPECT_FALSE(clock_.InTick());
    EXPECT_FALSE(Data::SaveLocked());
    EXPECT_TRUE(Data::LastMonthBackupAvailable());  // the month-end backup still happened
    EXPECT_EQ(calls_.back(), "TrainingDaily@01.02.2012");
    const auto errors = analytics_.Find(platform::AnalyticsRecord::Kind::Error);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].value.find("FinanceController.DailyUpdate"), std::string::npos);
    EXPECT_NE(errors[0].value.find("sales table broken"), std::string::npos);
    EXPECT_NE(errors[1].value.find("UIController.DailyUpdate"), std::string::npos);
    PlayDay();  // and the next day runs as usual
    EXPECT_EQ(TimeController::GetDateString(), "02.02.2012");
}

TEST_F(ClockFixture, LeavingTheScreenDuringATickReleasesTheLock) {
    clock_.OnDestroy();  // this test runs the clock of a real screen object instead
    newsFramesNeeded_ = 1000000;  // the news never finishes
    auto* object = engine::GameObject::Create("Clock");
    auto* clock = object->AddComponent<TimeController>();
    EXPECT_EQ(TimeController::Instance(), clock);
    engine::World::Instance().Step(0.5f);  // starts: paused on the saved date
    clock->TimeScaleButton(2);
    engine::World::Instance().Advance(1.5f, 0.5f);
    ASSERT_TRUE(clock->InTick());
    ASSERT_TRUE(Data::SaveLocked());
    // The object goes away with the next step, and the clock's end must give back the hold of the
    // unfinished tick, or saving would stay locked for the rest of the run.
    engine::GameObject::Destroy(object);
    engine::World::Instance().Step(0.5f);
    EXPECT_FALSE(Data::SaveLocked());
    EXPECT_EQ(TimeController::Instance(), nullptr);
}

}  // namespace

namespace {

TEST_F(ClockFixture, AHookThatUnsubscribesItselfWhileRunningLeavesTheTickWhole) {
    // As a component destroyed by its own daily step would: the running call must not be freed under it.
    HookToken once;
    once = DayTickHooks::Instance().Subscribe(DayTickHook::RandomEventsDailyUpdate, [this, &once] {
        // Gives up the token before the lambda is done; the line after still uses the captured
        // pointer, so the table has to keep the callable alive until the call returns.
        once.Reset();
        calls_.push_back("once");
    });
    PlayDay();
    PlayDay();
    EXPECT_EQ(std::count(calls_.begin(), calls_.end(), "once"), 1);
    EXPECT_EQ(std::count(calls_.begin(), calls_.end(), "UIDaily@03.01.2012"), 1);
    // None is left, not even the fixture's recorder, which the subscription above had replaced.
    EXPECT_FALSE(DayTickHooks::Instance().Has(DayTickHook::RandomEventsDailyUpdate));
}

}  // namespace

// A release opened while a tick waits on the news, and a release ending while the next tick waits: each
// holder gives back only its own hold, and saving unlocks once none is left.
TEST_F(ClockFixture, SavingStaysLockedWhileAnyHolderHoldsIt) {
    newsFramesNeeded_ = 2;
    clock_.TimeScaleButton(2);
    FramesUntilTick(0.5f);
    ASSERT_TRUE(clock_.InTick());
    Data::SaveHold release;
    release.Take();
    release.Take();  // a holder holds once
    while (clock_.InTick()) clock_.Frame(0.5f);
    EXPECT_TRUE(Data::SaveLocked()) << "the tick's end leaves the release's hold";

    // The news counter already stands at 3, above 2, so this tick's news ends on its first poll;
    // that poll comes a frame later, and the tick is still open here.
    FramesUntilTick(0.5f);
    ASSERT_TRUE(clock_.InTick());
    release.Give();
    release.Give();  // a second give-back takes nothing of the tick's
    EXPECT_TRUE(Data::SaveLocked()) << "the release's end leaves the tick's hold";
    while (clock_.InTick()) clock_.Frame(0.5f);
    EXPECT_FALSE(Data::SaveLocked());
}
