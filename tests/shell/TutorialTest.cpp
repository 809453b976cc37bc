/*
 * Drives the tutorial on a loaded desktop from its first step to its last, and checks what it
 * leaves behind in the settings, the save lock and the taskbar. A test loads the screen, walks to
 * the step it is about, then replaces single answers in the controller's static link to open or
 * shut that step's gate. Settings stand for the player's profile and outlast a world reset, which
 * is how a second load can show that a skip is remembered. The last test needs no screen and reads
 * the texts alone.
 */
#include "DesktopFixture.h"

#include "core/DayTickHooks.h"
#include "market/News.h"

using namespace shell;

namespace {

class Tutorial : public DesktopFixture {
protected:
    // Deleting both flags, rather than setting them to false, starts each test as a profile that
    // has never seen the tutorial.
    void SetUp() override {
        DesktopFixture::SetUp();
        Data::DeleteBoolSetting("TrainingFinished");
        Data::DeleteBoolSetting("BaseTrainingPassed");
    }
    // Dereferences the instance, so a screen has to be loaded first.
    static TrainingController& T() { return *TrainingController::Instance; }
    // Walks the base part up to `step` through its continue control, gates satisfied by their links.
    static void WalkTo(int step) {
        // These answers satisfy the gates met on the way: a budget of 6,000,000 at a cost of 100
        // makes 60,000 copies, inside the range step 12 accepts. They overwrite whatever the link
        // held, so a test sets its own answers after the walk.
        auto& link = TrainingController::Link();
        link.seriesName = [] { return std::string("Aurora"); };
        link.modelName = [] { return std::string("1"); };
        link.isPricePanel = [] { return false; };
        link.selectedComponents = [] { return std::size_t{1}; };
        link.totalBudjetUsed = [] { return std::int64_t{6'000'000}; };
        link.firstProductionCost = [] { return 100; };
        while (T().id < step) {
            const int before = T().id;
            // Step 6 waits for the price page, so the page counts as open only from here on.
            if (before == 6) link.isPricePanel = [] { return true; };
            if (before == 9) Data::SetBool("DevelopmentFinished0", true);
            T().NextPage();
            if (T().id == before) T().NextPage();  // step 4's first request is only remembered
            // Steps 9 and 15 may need a day to pass when the continue control alone does not move
            // them on.
            if (T().id == before && (before == 9 || before == 15)) T().DailyUpdate();
            // A failed ASSERT returns from this helper only; the calling test still runs on from
            // the step that was reached.
            ASSERT_NE(T().id, before) << "stuck at " << before;
        }
    }
};

TEST_F(Tutorial, BaseStartTakesTheLockResetsTheTaskbarAndLeavingMidPartReleasesIt) {
    // Added before loading, so that its absence afterwards shows the taskbar was reset.
    Data::SetBoolSetting("AppAdded7", true);
    auto& d = Load();
    EXPECT_TRUE(TrainingController::IsTraining);
    EXPECT_TRUE(DayTickHooks::Instance().IsTraining());
    EXPECT_TRUE(Data::SaveLocked());
    EXPECT_FALSE(d.addAppsButton->ActiveSelf());
    EXPECT_FALSE(Data::HasBoolSetting("AppAdded7"));
    EXPECT_TRUE(T().panels[0]->Owner()->ActiveSelf());
    Seconds(1.5f);
    EXPECT_EQ(T().texts[0]->GetText().substr(0, 10), "Welcome to");

    engine::World::Instance().Reset();  // the player leaves before any day has passed
    EXPECT_FALSE(TrainingController::IsTraining);
    EXPECT_FALSE(Data::SaveLocked()) << "later saves of the run are not skipped";
}

TEST_F(Tutorial, Step4NeedsASecondTapAndStep6FollowsThePricePage) {
    Load();
    WalkTo(4);
    T().NextPage();
    EXPECT_EQ(T().id, 4);
    EXPECT_TRUE(T().OsSelected());
    T().NextPage();
    EXPECT_EQ(T().id, 5);
    T().NextPage();
    EXPECT_EQ(T().id, 6);
    bool price = false;
    TrainingController::Link().isPricePanel = [&] { return price; };
    T().NextPage();
    EXPECT_EQ(T().id, 6);
    price = true;
    // No NextPage here: a single frame has to notice the open page.
    Frames(1);
    EXPECT_EQ(T().id, 7) << "the price page opening moves the step on by itself";
}

TEST_F(Tutorial, Step12AcceptsRunsOf50000To100000CopiesAndConfirmsThem) {
    struct Case {
        std::int64_t budget;
        int cost;
        bool passes;
    };
    // Copies are budget divided by cost: 49,999 is refused, 50,000 and 100,000 pass, 100,001 is
    // refused. A cost of 0 gives no number of copies and is refused too.
    for (const Case c : {Case{4'999'900, 100, false}, Case{5'000'000, 100, true}, Case{10'000'000, 100, true},
                         Case{10'000'100, 100, false}, Case{10'000'000, 0, false}}) {
        Load();
        WalkTo(12);
        int confirmed = 0;
        // Set after the walk, which installs its own budget and cost.
        TrainingController::Link().totalBudjetUsed = [c] { return c.budget; };
        TrainingController::Link().firstProductionCost = [c] { return c.cost; };
        TrainingController::Link().confirmCopies = [&] { ++confirmed; };
        T().NextPage();
        EXPECT_EQ(T().id, c.passes ? 13 : 12) << c.budget << "/" << c.cost;
        EXPECT_EQ(confirmed, c.passes ? 1 : 0);
        engine::World::Instance().Reset();
        // The link is static and outlives the world, and confirmCopies refers to this round's
        // local counter, so it is emptied before that counter goes.
        TrainingController::Link() = {};
    }
}

TEST_F(Tutorial, Step15EndsOnItsDayRule) {
    struct Case {
        int points, sellings, days;
    };
    // With 30 points and one model on sale the step ends on the first day; with 10 points and one
    // on sale it takes ten days; with nothing on sale it ends on the first day again. Points below
    // 25 are raised to 25, while 30 stays 30.
    for (const Case c : {Case{30, 1, 1}, Case{10, 1, 10}, Case{10, 0, 1}}) {
        Data::SetInt("ResearchPoints", c.points);
        Data::SetInt("Sellings", 0);
        Load();
        WalkTo(15);
        // Written again at step 15, so that the day count rests on these values and not on what
        // the walk left.
        Data::SetInt("ResearchPoints", c.points);
        Data::SetInt("Sellings", c.sellings);
        int days = 0;
        // Each DailyUpdate stands for one day; the cap of 20 turns a step that never ends into a
        // failed expectation instead of a hang.
        while (T().id == 15 && days < 20) {
            T().DailyUpdate();
            ++days;
        }
        EXPECT_EQ(days, c.days) << c.points << " points, " << c.sellings << " on sale";
        EXPECT_EQ(Data::GetInt("ResearchPoints"), std::max(c.points, 25));
        EXPECT_EQ(TimeController::TactSpeed, 0) << "the end of step 15 pauses";
        engine::World::Instance().Reset();
        TrainingController::Link() = {};
    }
}

TEST_F(Tutorial, SkippingEndsItForTheProfile) {
    auto& d = Load();
    WalkTo(3);
    T().SkipTutorialClick();
    EXPECT_FALSE(TrainingController::IsTraining);
    EXPECT_FALSE(T().HoldsSaveLock());
    // The rivals' first release keeps its own hold until it is made; then nothing holds saving.
    for (int i = 0; i < 2000 && News::Instance() && News::Instance()->FirstReleaseRunning(); ++i) Frames(1);
    EXPECT_FALSE(Data::SaveLocked());
    EXPECT_TRUE(Data::GetBoolSetting("TrainingFinished"));
    EXPECT_TRUE(d.addAppsButton->ActiveSelf());
    // A second load with the same settings: the tutorial must stay off and its canvas hidden.
    engine::World::Instance().Reset();
    Load();
    EXPECT_FALSE(TrainingController::IsTraining);
    EXPECT_FALSE(T().canvas->ActiveSelf());
}

TEST_F(Tutorial, TheSecondPartStartsOnTheFirstDayAtLadderLevelOneAndAddsItsApps) {
    // A passed base part together with ladder level 1 makes the controller wait at step 18, and
    // the next day tick moves it to 19.
    Data::SetBoolSetting("BaseTrainingPassed", true);
    Data::SetIntSetting("PTGLevel", 1);
    Data::SetBoolSetting("AppAdded8", true);
    auto& d = Load();
    EXPECT_EQ(T().id, 18);
    EXPECT_FALSE(TrainingController::IsTraining);
    Clock().TimeScaleButton(2);
    const int day = TimeController::TotalDays;
    // Runs until the day number changes, for at most 600 frames.
    for (int i = 0; i < 600 && TimeController::TotalDays == day; ++i) Frames(1);
    Frames(5);  // the tick's end
    ASSERT_EQ(T().id, 19);
    EXPECT_FALSE(TrainingController::IsTraining) << "the flag stays off in the second part";
    EXPECT_FALSE(Data::GetBoolSetting("AppAdded8")) << "the taskbar is back to the first four apps";
    EXPECT_FALSE(Data::SaveLocked()) << "the tick that started the part unlocked saving at its end";
    // Below 10, so that the raise in step 21 shows.
    Data::SetInt("ResearchPoints", 3);
    // No row is -1, so the later 1 proves that the reward was collected and for which row.
    int collected = -1;
    TrainingController::Link().collectLadderReward = [&](int row) { collected = row; };
    for (int i = 0; i < 10 && T().id < 23; ++i) T().NextPage();
    EXPECT_EQ(Data::GetInt("ResearchPoints"), 10) << "step 21 raises research points to 10";
    EXPECT_TRUE(Data::GetBoolSetting("AppAdded4"));
    EXPECT_TRUE(Data::GetBoolSetting("AppAdded5"));
    EXPECT_EQ(collected, 1);
    for (int i = 0; i < 10 && T().id < 25; ++i) T().NextPage();
    // One more page after step 25 finishes the tutorial.
    T().NextPage();
    EXPECT_TRUE(Data::GetBoolSetting("TrainingFinished"));
    EXPECT_TRUE(d.addAppsButton->ActiveSelf());
}

TEST_F(Tutorial, TheEndOfSaleHintShowsOncePerProfileWithoutTheCanvas) {
    Data::SetBoolSetting("TrainingFinished", true);
    Load();
    T().ShowSellingEndingInfo();
    EXPECT_TRUE(T().sellingEndingInfo.panel->Owner()->ActiveSelf());
    EXPECT_FALSE(T().canvas->ActiveSelf());
    // Hidden by hand, so that a second showing would be noticed.
    T().sellingEndingInfo.panel->Owner()->SetActive(false);
    T().ShowSellingEndingInfo();
    EXPECT_FALSE(T().sellingEndingInfo.panel->Owner()->ActiveSelf());
}

// Text returns the key itself when it has no entry, so a result that differs from its key proves
// the text exists.
TEST(TutorialTexts, EveryStepAndHintHasItsEnglishText) {
    TrainingController texts;
    texts.LoadTexts();
    for (int step = 0; step < TrainingController::Steps; ++step)
        EXPECT_NE(texts.Text("step_" + std::to_string(step)), "step_" + std::to_string(step));
    for (const char* key : {"presentation_info", "price_category_info_1", "price_category_info_2", "os_info", "companies_info",
                            "research_add_price_info", "marketing_info_general", "marketing_info_sections", "new_office_introduction",
                            "factory_info", "heat_release_info", "100_weeks_selling_info"})
        EXPECT_NE(texts.Text(key), key);
    EXPECT_TRUE(texts.LoadTexts(R"({"values":[{"id":"+a","value":"1"},{"id":"a","value":"2"}]})"));
    EXPECT_EQ(texts.Text("a"), "2") << "a later entry replaces an earlier one";
    EXPECT_EQ(texts.Text("missing"), "missing");
}

}  // namespace
