/*
 * Checks the rivals' release calendar by founding a market, letting the first release run frame by
 * frame and then calling the daily update for chosen dates. The fixture writes the start values
 * into Data before it creates the Market object, because the News component works from them.
 * Stepping the World drives the first release and the refill of contract values, while Day() runs
 * one daily update directly. The tests read back the products, the numbered news entries and the
 * release pointer. Those that expect news ids from 20 on call FinishFirstRelease() first, as it
 * uses up ids 0 to 19.
 */
#include <set>

#include "RivalsFixture.h"
#include "engine/Random.h"
#include "shell/FoundingState.h"

// A founded market: the rivals' start values written as a new game writes them, then the first release.
class ScheduleTest : public RivalsFixture {
protected:
    void SetUp() override {
        RivalsFixture::SetUp();
        engine::World::Instance().Reset();
        // A fixed seed repeats the same start values and market on each run, so the tests can
        // state exact counts.
        engine::Random::Instance().Seed(7);
        shell::StoreWriter writer;
        shell::FoundingState::InitializeCompanies(engine::Random::Instance(), writer);
        shell::FoundingState::CategoryPopularity(engine::Random::Instance(), writer);
        Data::SetBool("StartRelease", false);
        Data::SetBoolSetting("AppUnlocked6", true);  // the news app's slot
        TimeController::Year = 2012;
        TimeController::Month = 1;
        TimeController::Day = 1;
        TimeController::TotalDays = 10;  // past day 5: only the first release itself stays silent
        // The callback is static and captures this fixture, so TearDown has to clear it before the
        // fixture is gone. The id is joined to the text so that one comparison covers both.
        News::ShowPresentationNotification = [this](int, const std::string& text, int id) {
            notifications.push_back(text + "#" + std::to_string(id));
        };
        auto* object = engine::GameObject::Create("Market");
        news = object->AddComponent<News>();
        partnership = object->AddComponent<PartnershipController>();
    }
    void TearDown() override {
        News::ShowPresentationNotification = {};
        RivalsFixture::TearDown();
    }
    void FinishFirstRelease() {
        // The release begins only with the first frame, hence the forced step at i == 0; without
        // it the loop would end before anything ran. The cap of 200 steps, 4 simulated seconds,
        // turns a release that hangs into a failure.
        for (int i = 0; i < 200 && (i == 0 || news->FirstReleaseRunning()); ++i) engine::World::Instance().Step(0.02f);
        ASSERT_FALSE(news->FirstReleaseRunning());
    }
    int Products() const {
        int n = 0;
        for (int office = 0; office < 4; ++office)
            for (int c = 0; c < 12; ++c) n += Data::GetComponentsNumber(office, c);
        return n;
    }
    // The day's update at (day, month, year), run to its end.
    bool Day(int day, int month, int year) {
        TimeController::Day = day;
        TimeController::Month = month;
        TimeController::Year = year;
        // The routine takes only month and day. The year reaches it through TimeController, so the
        // three fields must be set before the call.
        return Run(news->DailyUpdateRoutine(month, day), 400);
    }
    std::vector<std::string> notifications;
};

TEST_F(ScheduleTest, TheFirstReleaseMakesTheMarketOfTwentyElevenWithSavingLocked) {
    engine::World::Instance().Step(0.02f);
    ASSERT_TRUE(news->FirstReleaseRunning());
    EXPECT_TRUE(Data::SaveLocked());
    FinishFirstRelease();
    EXPECT_FALSE(Data::SaveLocked());
    // 26 products under 20 news ids is the offset 0 row of the product table in SeriesTest.
    EXPECT_EQ(Products(), 26);
    ASSERT_EQ(Data::GetInt("NewId"), 20);
    std::vector<int> lines;
    for (int id = 0; id < 20; ++id) {
        const std::string date = Data::GetString("NewDate" + std::to_string(id));
        EXPECT_EQ(date.substr(date.size() - 5), ".2011") << date;
        // Offices are gathered in id order, which is the order of presentation, so the partition
        // check below tests the sequence and not just the contents.
        lines.push_back(Data::GetInt("NewOffice" + std::to_string(id)));
    }
    // Processors and systems first, then the devices.
    EXPECT_TRUE(std::is_partitioned(lines.begin(), lines.end(), [](int office) { return office >= 2; }));
    EXPECT_TRUE(notifications.empty());
    EXPECT_EQ(Data::GetInt("ReleaseId"), 0);
    EXPECT_EQ(Data::GetInt("Company3ReleasesNumberOS"), 1);
    EXPECT_EQ(Data::GetInt("Company4ReleasesNumberOS"), 0);  // Hyper OS starts a year later
    EXPECT_EQ(Data::GetInt("Company2ReleasesNumberCpu"), 0);
    for (int c = 0; c < 12; ++c) EXPECT_GE(Data::GetInt("Company" + std::to_string(c) + "RevenueValue"), 1) << c;
    for (int office = 0; office < 4; ++office)
        for (int c = 0; c < 12; ++c)
            for (int id = 0; id < Data::GetComponentsNumber(office, c); ++id) {
                const NewsComponent& r = Data::GetNewComponent(office, c, id);
                // These products predate the first day of the game, so their release day is
                // negative.
                EXPECT_LT(r.releaseDay, 0) << r.name;
                EXPECT_TRUE(r.rating >= 1 && r.rating <= 10) << r.name;
            }
}

TEST_F(ScheduleTest, ASaveDuringTheFirstReleaseIsSkippedAndLeavingTheScreenRepeatsItFromTheFoundingSave) {
    Data::Save();  // the founding save
    engine::World::Instance().Step(0.02f);
    engine::World::Instance().Step(0.02f);
    ASSERT_TRUE(news->FirstReleaseRunning());
    // Clears earlier lines, so the message found below can only come from the save that follows.
    ClearLog();
    Data::Save();
    EXPECT_TRUE(Logged("Save locked"));
    // Dropping the world must also give up the save lock; otherwise a release cut short would
    // block saving from then on.
    engine::World::Instance().Reset();  // the screen is left half way
    EXPECT_FALSE(Data::SaveLocked());
    Restart();
    // Both values are those of the founding save, so nothing of the half-finished release was kept
    // and it can run again from the start.
    EXPECT_FALSE(Data::GetBool("StartRelease"));
    EXPECT_EQ(Data::GetInt("NewId"), 0);
}

TEST_F(ScheduleTest, DaysOfTheScheduleInTwentyTwelveAndAfter) {
    FinishFirstRelease();
    const int products = Products();
    // 31.01.2012: the January presentation is skipped and the pointer moves to 01.02.
    ASSERT_TRUE(Day(31, 1, 2012));
    EXPECT_EQ(Products(), products);
    EXPECT_EQ(news->releaseID, 1);
    EXPECT_EQ(Data::GetInt("NewId"), 20);
    EXPECT_EQ(Data::GetInt("Company3ReleasesNumberOS"), 1);
    ASSERT_TRUE(Day(1, 2, 2012));
    EXPECT_EQ(Products(), products + 1);  // MatePad only in 2012
    EXPECT_EQ(news->releaseID, 2);
    ASSERT_EQ(notifications.size(), 1u);
    EXPECT_EQ(notifications[0], "Huawey has presented new products#20");
    // Goagle's processors start in 2013: 03.06.2012 releases nothing and moves on.
    news->releaseID = 10;
    // The pointer is the index together with its date. All three are set by hand to jump to
    // position 10, whose first row is due only from offset 1, that is 2013.
    news->releaseMonth = 6;
    news->releaseDay = 3;
    const int before = Products();
    ASSERT_TRUE(Day(3, 6, 2012));
    EXPECT_EQ(Products(), before);
    EXPECT_EQ(Data::GetInt("NewId"), 21);
    EXPECT_EQ(news->releaseID, 11);
    // 31.12 with the pointer wrapped to 0: nothing, although neither day nor month is below 31.01.
    news->ResetReleaseId();
    news->releaseMonth = 1;
    news->releaseDay = 31;
    ASSERT_TRUE(Day(31, 12, 2012));
    EXPECT_EQ(news->releaseID, 0);
    EXPECT_EQ(Data::GetInt("NewId"), 21);
    // 31.01.2013: the Huawey systems are presented.
    ASSERT_TRUE(Day(31, 1, 2013));
    // Id 21 goes to this presentation, since the two days before it used none.
    EXPECT_EQ(Data::GetInt("NewId"), 22);
    EXPECT_EQ(Data::GetInt("Company3ReleasesNumberOS"), 2);
    EXPECT_EQ(Data::GetComponentsNumber(3, 3), 4);
}

TEST_F(ScheduleTest, ThePlayersPresentationsShareTheNumbering) {
    FinishFirstRelease();
    news->AddPlayerPresentationNew({0, 1}, {3, 4});
    news->AddPlayerPresentationNew({0, 0}, {5, 6});
    // Offices 0 and 1 together give type 1 and office -1, while two products of office 0 keep that
    // office. The ids go on at 20, straight after the first release.
    EXPECT_EQ(Data::GetInt("NewType20"), 1);
    EXPECT_EQ(Data::GetInt("NewOffice20"), -1);
    EXPECT_EQ(Data::GetInt("NewOffice21"), 0);
    EXPECT_EQ(Data::GetIntArray("NewComponentIDs21"), (std::vector<int>{5, 6}));
    EXPECT_FALSE(Data::HasInt("NewCompany21"));
}

TEST_F(ScheduleTest, TheContractPoolRefillsOnTheFrameAfterADraw) {
    engine::World::Instance().Step(0.02f);
    ASSERT_EQ(news->_contractValues.size(), 10'000u);
    // Collecting the verdicts in a set gives one comparison for ten thousand values: exactly
    // {true} means that none lay outside 0.75 to 1.1.
    std::set<bool> inRange;
    for (float v : news->_contractValues) inRange.insert(v >= 0.75f && v <= 1.1f);
    EXPECT_EQ(inRange, std::set<bool>{true});
    news->GetContractValue();
    // The draw takes its value out of the pool, and the gap stays until the next frame fills it.
    // An emptied pool throws instead of returning a value.
    EXPECT_EQ(news->_contractValues.size(), 9'999u);
    engine::World::Instance().Step(0.02f);
    EXPECT_EQ(news->_contractValues.size(), 10'000u);
    news->_contractValues.clear();
    EXPECT_THROW(news->GetContractValue(), std::runtime_error);
}
