// Marketing: the rules on the record (budgets, effectiveness, channels, the week), the stored record,
// and the app on the game screen through real input, with finance's weekly charge.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../shell/DesktopFixture.h"
#include "core/Data.h"
#include "engine/Button.h"
#include "engine/Navigation.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "market/FinanceController.h"
#include "operations/Marketing.h"
#include "operations/MarketingRows.h"
#include "shell/DesktopScreen.h"
#include "shell/FoundingState.h"
#include "support/RealInput.h"
#include "support/StoreFixture.h"
#include "support/Sweep.h"

namespace {

// Tests the rules with no screen loaded. The difficulty and the marketing record are static and
// outlive a test, so both are put back before and after each one; otherwise one test's budgets or
// mode would decide the ceilings and ratings of the next.
class MarketingRules : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        Boot();
        Data::StartNewSlot(0);
        FinanceController::Difficulty = 0;
        Marketing::marketingData = MarketingData::Zero();
    }
    void TearDown() override {
        FinanceController::Difficulty = 0;
        Marketing::marketingData = MarketingData::Zero();
        StoreFixture::TearDown();
    }
    // Searches all the lines logged since the last ClearLog, so a test that expects a line from
    // one particular step has to clear the log before it.
    bool LoggedSomething(std::string_view part) const {
        return std::any_of(LogLines().begin(), LogLines().end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }
    // `v` is a slider position from 0 to 100, not money: what it costs depends on the region's
    // ceiling at the time of the call.
    static void AllSliders(int v) {
        for (int r = 0; r < Marketing::Regions; ++r) Marketing::SetRegionBudget(r, v);
    }
};

TEST_F(MarketingRules, BudgetsEffectivenessAndChannels) {
    // The ceilings from the revenue history.
    struct Ceiling {
        std::vector<std::int64_t> revenue;
        int mode;
        std::int64_t max;
    };
    // The ceiling is a sixtieth of the monthly revenue, held between 1,000,000 and 15,000,000.
    // 600,000,000 gives 10,000,000, while 1,000,000,000 would give 16,666,666 and is cut to
    // 15,000,000. Mode 2 doubles the result after the bounds, hence 2,000,000 and 30,000,000.
    for (const Ceiling& c : {Ceiling{{}, 0, 1'000'000}, Ceiling{{}, 2, 2'000'000}, Ceiling{{600'000'000}, 0, 10'000'000},
                             Ceiling{{1'000'000'000}, 0, 15'000'000}, Ceiling{{1'000'000'000}, 2, 30'000'000}}) {
        Data::SetLongArray("MonthlyRevenue", c.revenue);
        FinanceController::Difficulty = c.mode;
        EXPECT_EQ(Marketing::GetMaxExpenses(), c.max) << c.revenue.size() << " months, mode " << c.mode;
    }
    Data::SetLongArray("MonthlyRevenue", {});
    FinanceController::Difficulty = 0;
    // Shares of 25, 20, 15, 15, 15 and 10 % of the 1,000,000 ceiling. They add up to exactly the
    // whole, which is why all sliders at 100 spend the full ceiling further down.
    const std::vector<std::int64_t> regionMax = {250'000, 200'000, 150'000, 150'000, 150'000, 100'000};
    for (int r = 0; r < Marketing::Regions; ++r) EXPECT_EQ(Marketing::GetMaxExpenses(r), regionMax[static_cast<size_t>(r)]);

    // Effectiveness by slider value: channels at level 0 (bonus 25), then a bonus of 100 or more.
    EXPECT_EQ(Marketing::GetMarketingBonus(), 25);
    const std::vector<int> sliders = {0, 10, 25, 50, 75, 100};
    // Ratings rise more slowly than spending: at the starting bonus the first tenth of the slider
    // earns 9, and all of it 51. The larger bonus roughly doubles every step and reaches 100 at
    // the top.
    const std::vector<int> atStart = {0, 9, 18, 30, 41, 51}, atFull = {0, 20, 40, 68, 93, 100};
    for (size_t i = 0; i < sliders.size(); ++i)
        EXPECT_EQ(Marketing::GetRegionEffectiveness(static_cast<float>(sliders[i]) / 100.0f), atStart[i]) << sliders[i];
    // The levels are written straight into the record, and the bonus follows without an update
    // call because it is worked out from them on each request.
    Marketing::marketingData.upgradeLevels = {4, 0, 0, 0, 0};  // 75 + 4 x 5
    EXPECT_EQ(Marketing::GetMarketingBonus(), 95);
    Marketing::marketingData.upgradeLevels = {5, 0, 0, 0, 0};
    for (size_t i = 0; i < sliders.size(); ++i)
        EXPECT_EQ(Marketing::GetRegionEffectiveness(static_cast<float>(sliders[i]) / 100.0f), atFull[i]) << sliders[i];
    Marketing::marketingData.upgradeLevels = {0, 0, 0, 0, 0};

    // Every slider at 100: the whole ceiling, 51 %.
    AllSliders(100);
    EXPECT_EQ(Marketing::marketingData.totalExpenses, 1'000'000);
    // The total weighs each region's rating by its share. With every region at 51 the weighted
    // result is 51 as well.
    EXPECT_EQ(Marketing::marketingData.totalEffectiveness, 51);

    // A channel's first level: 25 -> 30 bonus, every region re-rated at once, the budgets unchanged.
    Data::SetInt("ResearchPoints", 60);
    // The price is 50 points and 10,000,000. The balance matches it exactly, so paying down to
    // zero is allowed.
    Data::SetLong("Balance", 10'000'000);
    ASSERT_TRUE(Marketing::UpgradeChannel(0));
    EXPECT_EQ(Data::GetInt("ResearchPoints"), 10);
    EXPECT_EQ(Data::GetLong("Balance"), 0);
    EXPECT_EQ(Marketing::GetMarketingBonus(), 30);
    EXPECT_EQ(Marketing::marketingData.totalExpenses, 1'000'000);
    EXPECT_EQ(Marketing::marketingData.regionEffectiveness[0], Marketing::GetRegionEffectiveness(1.0f));
    EXPECT_GT(Marketing::marketingData.totalEffectiveness, 51);
    // Short of points or money: nothing happens.
    Data::SetLong("Balance", 100'000'000);
    // Only 10 points are left against ample money. Neither the level nor the balance may move, so
    // a refusal must come before anything is taken.
    EXPECT_FALSE(Marketing::UpgradeChannel(0));
    EXPECT_EQ(Marketing::marketingData.upgradeLevels[0], 1);
    EXPECT_EQ(Data::GetLong("Balance"), 100'000'000);
    // At the top nothing opens or pays.
    Marketing::marketingData.upgradeLevels[1] = Marketing::MaxLevel;
    // Points and money are both plentiful here, which leaves the top level as the reason for the
    // refusal.
    Data::SetInt("ResearchPoints", 100'000);
    EXPECT_FALSE(Marketing::UpgradeChannel(1));

    // The ceiling falls to half: the money budgets stay, at 200 %, rated from a fraction of 2 (capped).
    Marketing::marketingData.upgradeLevels = {0, 0, 0, 0, 0};
    // Two months of 180,000,000 count as their monthly level and are not added together:
    // 180,000,000 / 60 = 3,000,000. Region 0 may spend a quarter of that, 750,000, and half the
    // slider gives 375,000.
    Data::SetLongArray("MonthlyRevenue", {180'000'000, 180'000'000});  // a ceiling of 3,000,000
    AllSliders(50);
    EXPECT_EQ(Marketing::marketingData.regionExpenses[0], 375'000);
    Data::SetLongArray("MonthlyRevenue", {90'000'000, 90'000'000});  // 1,500,000
    // Region 0's ceiling is now 1,500,000 / 4 = 375,000, the same as its unchanged budget, so what
    // was 50 % reads as 100 %.
    Marketing::WeeklyUpdate();
    EXPECT_EQ(Marketing::marketingData.regionExpenses[0], 375'000);
    EXPECT_EQ(Marketing::RegionPercent(0), 100);
    Data::SetLongArray("MonthlyRevenue", {120'000'000});  // 2,000,000
    AllSliders(100);
    Data::SetLongArray("MonthlyRevenue", {60'000'000});  // 1,000,000
    Marketing::WeeklyUpdate();
    // The budget of 500,000 was the full quarter of 2,000,000. Against the new 1,000,000 the
    // region's ceiling is 250,000, so the kept money is twice what the slider could set.
    EXPECT_EQ(Marketing::RegionPercent(0), 200);
    EXPECT_EQ(Marketing::marketingData.regionExpenses[0], 500'000);
    EXPECT_EQ(Marketing::marketingData.regionEffectiveness[0], Marketing::GetRegionEffectiveness(2.0f));
    // Double the spending lifts the rating from 51 to 86, not to 102, since the curve flattens
    // here too.
    EXPECT_EQ(Marketing::marketingData.regionEffectiveness[0], 86);
}

TEST_F(MarketingRules, TheStoredRecordInItsExactFormAndBadRecords) {
    Marketing::marketingData = MarketingData({1, 0, 2, 0, 8}, {250'000, 0, 0, 0, 0, 100'000}, {51, 0, 0, 0, 0, 51}, 17);
    // Only the totals are worked out from what the regions hold; their own ratings of 51 stay as
    // given. Region 0 weighs 25 % and region 5 weighs 10 %, so 51 x 35 / 100 = 17.85, cut to 17.
    // The expenses add up to 350,000.
    Marketing::UpdateEffectiveness();
    Marketing::SaveMarketingData();
    const std::string text = Data::GetString("marketing_data");
    // The comparison is on the text itself, so a renamed or reordered field, or a single added
    // space, would fail even where the values are right.
    EXPECT_EQ(text, R"({"totalEffectiveness":17,"totalExpenses":350000,"upgradeLevels":[1,0,2,0,8],)"
                    R"("regionExpenses":[250000,0,0,0,0,100000],"regionEffectiveness":[51,0,0,0,0,51]})");
    // The record in memory is emptied first, so that what comes back can only have been read from
    // the stored text.
    Marketing::marketingData = MarketingData::Zero();
    Marketing::LoadMarketingData();
    EXPECT_EQ(ToJsonText(Marketing::marketingData), text);

    struct Bad {
        const char* text;
        const char* logged;  // nullptr: replaced without a line (nothing stored)
    };
    // The three "shape" records are readable but their lists are wrong: four levels instead of
    // five, five ratings instead of six, and five budgets with no ratings at all. The "unreadable"
    // ones are broken text and a word where a number belongs.
    for (const Bad& bad : {Bad{"", nullptr},
                           Bad{R"({"upgradeLevels":[1,1,1,1],"regionExpenses":[1,1,1,1,1,1],"regionEffectiveness":[1,1,1,1,1,1]})", "shape"},
                           Bad{R"({"upgradeLevels":[1,1,1,1,1],"regionExpenses":[1,1,1,1,1,1],"regionEffectiveness":[1,1,1,1,1]})", "shape"},
                           Bad{R"({"upgradeLevels":[1,1,1,1,1],"regionExpenses":[1,1,1,1,1]})", "shape"},
                           Bad{"{not a record", "unreadable"}, Bad{R"({"totalExpenses":"lots"})", "unreadable"}}) {
        ClearLog();
        Data::SetString("marketing_data", bad.text);
        // A mark left in memory: were a failed load to keep the old record, this 3 would show up
        // in the comparison.
        Marketing::marketingData.upgradeLevels[0] = 3;
        Marketing::LoadMarketingData();
        // A bad record is dropped as a whole; the lists in it that have the right length are not
        // kept.
        EXPECT_EQ(ToJsonText(Marketing::marketingData), ToJsonText(MarketingData::Zero())) << bad.text;
        if (bad.logged) {
            EXPECT_TRUE(LoggedSomething(bad.logged)) << bad.text;
        }
    }

    // Values out of range are brought into it: levels 0..8, no negative budget.
    Data::SetString("marketing_data", R"({"totalEffectiveness":0,"totalExpenses":0,"upgradeLevels":[12,-3,2,0,1],)"
                                      R"("regionExpenses":[-500,100,0,0,0,0],"regionEffectiveness":[0,0,0,0,0,0]})");
    ClearLog();
    Marketing::LoadMarketingData();
    EXPECT_EQ(Marketing::marketingData.upgradeLevels, (std::vector<int>{8, 0, 2, 0, 1}));
    EXPECT_EQ(Marketing::marketingData.regionExpenses[0], 0);
    // The total is added up again after the budgets are corrected: 0 + 100. Neither the stored
    // total of 0 nor the raw sum of -400 survives.
    EXPECT_EQ(Marketing::marketingData.totalExpenses, 100);
    EXPECT_TRUE(LoggedSomething("out of range"));
}

// ---- the app on the game screen ---------------------------------------------------------------------------

class MarketingApp : public DesktopFixture {
protected:
    void SetUp() override {
        DesktopFixture::SetUp();
        shell::NewGameChoice choice;
        choice.companyName = "Nimbus Labs";
        shell::FoundingState::ApplyNewGame(choice);
        Data::SetBoolSetting("AppAdded8", true);
        Data::SetBoolSetting("MarketingInfo", true);
        // The selected control is static state. Resetting it before and after each test keeps a
        // selection made on one test's screen from reaching the next.
        engine::Navigation::Reset();
    }
    void TearDown() override {
        engine::Navigation::Reset();
        DesktopFixture::TearDown();
    }

public:
    // Public and static because the window entries further down call it from plain lambdas,
    // outside any test. It takes the player's way in, through the header's menu, and waits after
    // each step for the screen to settle. Sample data has to be filled in before the screen loads.
    static Marketing& OpenMarketing(RealInput& input, bool sample = false) {
        if (sample) shell::DesktopScreen::FillSample();
        engine::Screens::Load("MainScene");
        input.Seconds(1.0f);
        input.Click(RealInput::Find("Canvas/Header/MenuButton"));
        input.Seconds(0.6f);
        input.Click(RealInput::Find("Canvas/MenuPanel/Panel/MenuApp8"));
        input.Seconds(1.0f);
        EXPECT_TRUE(Marketing::Instance);
        return *Marketing::Instance;
    }
    static engine::GameObject* Control(const std::string& path) {
        auto* object = RealInput::Find("App8/Body/Marketing/" + path);
        EXPECT_TRUE(object) << path;
        return object;
    }
    // A missing object or text comes back as a readable marker with its path, so the comparison in
    // the test fails and names what was not found. Control reports the same case as a failure of
    // its own.
    static std::string Text(const std::string& path) {
        auto* object = RealInput::Find("App8/Body/Marketing/" + path);
        auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
        return text ? text->GetText() : "<missing " + path + ">";
    }
};

TEST_F(MarketingApp, ASliderDraggedSetsTheBudgetAndTheChannelPanelPays) {
    RealInput input;
    Marketing& app = OpenMarketing(input);
    // North America's slider dragged to its right end by the mouse.
    auto* slider = Control("Regions/Rows/Region0/Slider");
    const engine::Vector2 centre = RealInput::CentreOf(slider);
    input.Press({centre.x, centre.y});
    // Twelve moves of 25 end 300 to the right of the centre, where the button is released. The
    // slider must stand at exactly 100 there.
    for (int step = 1; step <= 12; ++step) input.MoveTo({centre.x + 25.0f * static_cast<float>(step), centre.y});
    input.Release({centre.x + 300, centre.y});
    input.Seconds(0.3f);
    EXPECT_EQ(slider->GetComponent<engine::Slider>()->Value(), 100.0f);
    EXPECT_EQ(Marketing::marketingData.regionExpenses[0], 250'000);
    // Only region 0 spends, and it weighs a quarter of the whole, so its 51 counts for 12 in the
    // total.
    EXPECT_EQ(Marketing::marketingData.totalEffectiveness, 51 * 25 / 100);
    EXPECT_EQ(Text("Regions/Rows/Region0/Budget"), "250,000$/week");
    EXPECT_EQ(Text("Regions/Rows/Region0/Effectiveness"), "51%");
    EXPECT_EQ(Text("Side/Total"), "250,000/week");
    EXPECT_EQ(Text("Regions/Map/Value0"), "51.0%");

    // The channels: the first click opens the price panel, the second pays.
    input.Click(Control("Side/Tab1"));
    input.Seconds(0.4f);
    EXPECT_EQ(app.SelectedSection(), 1);
    Data::SetInt("ResearchPoints", 80);
    Data::SetLong("Balance", 12'000'000);
    input.Click(Control("Channels/Upgrade2"));
    input.Seconds(0.3f);
    // The label counts from 1 while the record counts from 0: a stored level 0 reads as "Level 1",
    // and after paying the stored 1 reads as "Level 2".
    EXPECT_EQ(Text("Channels/Channel2/Level"), "Level 1 > 2  |  +10%");
    EXPECT_EQ(Text("Channels/Channel2/Price"), "80` / 50`\n12m$ / 10m$");
    input.Click(Control("Channels/Upgrade2"));
    input.Seconds(0.3f);
    EXPECT_EQ(Marketing::marketingData.upgradeLevels[2], 1);
    // 80 - 50 points and 12,000,000 - 10,000,000 money: the price shown in the panel is what the
    // second click takes, once.
    EXPECT_EQ(Data::GetInt("ResearchPoints"), 30);
    EXPECT_EQ(Data::GetLong("Balance"), 2'000'000);
    EXPECT_EQ(Text("Channels/Channel2/Level"), "Level 2  |  +10%");
    EXPECT_EQ(Marketing::marketingData.regionEffectiveness[0], Marketing::GetRegionEffectiveness(1.0f));
    // Short now: the panel opens and the second click leaves it open, taking nothing.
    input.Click(Control("Channels/Upgrade2"));
    input.Click(Control("Channels/Upgrade2"));
    input.Seconds(0.3f);
    EXPECT_EQ(Marketing::marketingData.upgradeLevels[2], 1);
    EXPECT_TRUE(app.upgradeRows[2]->PanelOpen());
    // The open panel's white fill carries its title and prices in dark ink, fully shown.
    auto& row = *app.upgradeRows[2];
    for (const engine::Text* t : {row.title.Get(), row.priceText.Get()}) {
        const engine::Color c = t->GetColor();
        // Colour parts run from 0 to 1, so a sum below 0.5 out of 3 is close to black. Full alpha
        // shows that no fade has stopped half way.
        EXPECT_LT(c.r + c.g + c.b, 0.5f) << t->Owner()->Name();
        EXPECT_FLOAT_EQ(c.a, 1.0f) << t->Owner()->Name();
    }

    // Closing the game screen keeps the record in the save.
    engine::Screens::Load("SampleScene");
    input.Seconds(0.5f);
    // The test never saves by itself, so the text can only be there because leaving the screen
    // wrote it. The single 1 is the channel paid for above.
    EXPECT_NE(Data::GetString("marketing_data").find("\"upgradeLevels\":[0,0,1,0,0]"), std::string::npos);
}

TEST_F(MarketingApp, KeysAndPadMoveTheSliders) {
    RealInput input;
    OpenMarketing(input);
    auto* slider = Control("Regions/Rows/Region1/Slider");
    // Selected directly, so the first arrow key already goes to this slider and not to finding a
    // way to it.
    engine::Navigation::Select(slider->GetComponent<engine::Slider>());
    for (int i = 0; i < 10; ++i) input.Tap(engine::Key::Right);
    input.Seconds(0.2f);
    EXPECT_GT(Marketing::marketingData.regionExpenses[1], 0);
    const int byKeys = Marketing::marketingData.regionExpenses[1];
    for (int i = 0; i < 5; ++i) input.PadTap(engine::PadButton::DpadRight);
    input.Seconds(0.2f);
    // The pad goes on from where the keys stopped. Ten key taps must therefore leave the slider
    // short of its end, or there would be nothing left to gain.
    EXPECT_GT(Marketing::marketingData.regionExpenses[1], byKeys);
}

TEST_F(MarketingApp, ARefusedWeeklyChargeClearsTheBudgetAndQueuesTheNotice) {
    RealInput input;
    Marketing& app = OpenMarketing(input, true);  // products on sale
    for (int r = 0; r < Marketing::Regions; ++r) app.regionRows[static_cast<size_t>(r)]->slider->SetValue(80);
    ASSERT_GT(Marketing::marketingData.totalEffectiveness, 0);
    // The window is closed before the charge, yet `app` and its rows live on, and their sliders
    // must still follow the cleared record.
    input.Click(RealInput::Find("App8/Body/TitleBar/Close"));
    input.Seconds(1.0f);
    // Far too little: 80 % of even the smallest ceiling of 1,000,000 is 800,000 a week.
    Data::SetLong("Balance", 1000);
    auto& desktop = *shell::UIController::Instance;
    const size_t queued = desktop.QueuedNotifications();
    // Runs finance's weekly step directly instead of letting a week pass. A refused charge takes
    // nothing, not even the 1,000 that is there.
    FinanceController::Instance()->UpdatePlayerPopularities();
    EXPECT_EQ(Marketing::marketingData.totalExpenses, 0);
    EXPECT_EQ(Marketing::marketingData.totalEffectiveness, 0);
    for (int r = 0; r < Marketing::Regions; ++r) EXPECT_EQ(app.regionRows[static_cast<size_t>(r)]->slider->Value(), 0.0f);
    EXPECT_EQ(Data::GetLong("Balance"), 1000);
    // With nothing else waiting, the notice may already have moved from the queue to the screen,
    // so either place counts.
    EXPECT_TRUE(desktop.QueuedNotifications() > queued || RealInput::Find("Canvas/Notification")->ActiveInHierarchy());
}

// Each entry gives a group, a name and a way to open the window, and returns the window's root
// object. The sweep and the pictures below both go by the group, so a new entry here is covered by
// both without further code.
const sweep::Add windows[] = {
    {"marketing", "marketing regions", [](RealInput& input) {
         MarketingApp::OpenMarketing(input);
         return RealInput::Find("App8");
     }},
    {"marketing", "marketing channels with an open price", [](RealInput& input) {
         MarketingApp::OpenMarketing(input);
         input.Click(MarketingApp::Control("Side/Tab1"));
         input.Seconds(0.4f);
         // A single click opens the price panel and pays nothing.
         input.Click(MarketingApp::Control("Channels/Upgrade0"));
         input.Seconds(0.4f);
         return RealInput::Find("App8");
     }},
};

// Takes the founded company and the settings from MarketingApp; the parameter is the name of one
// window in the list above.
class MarketingSweep : public MarketingApp, public ::testing::WithParamInterface<std::string> {};
TEST_P(MarketingSweep, EveryControlAnswersAClickAtItsCentreAndTheKeysReachIt) {
    RealInput input;
    sweep::Expect(input, GetParam());
}
// The window names contain spaces, which a test name may not, hence the naming function as the
// last argument.
INSTANTIATE_TEST_SUITE_P(Windows, MarketingSweep, ::testing::ValuesIn(sweep::Names("marketing")), sweep::TestName);

// Pictures at 1600 x 900 of the windows above, written only when PF_PICTURES names a folder.
TEST_F(MarketingApp, PicturesOfTheWindows) {
    const char* folder = std::getenv("PF_PICTURES");
    if (!folder) GTEST_SKIP() << "set PF_PICTURES to a folder to write the pictures";
    for (const std::string& name : sweep::Names("marketing")) {
        // Every window starts from an emptied world and fresh input, so that nothing opened for
        // one picture shows in the next. The file takes the window's name with dashes, as in
        // "marketing-regions.png".
        engine::World::Instance().Reset();
        RealInput input;
        sweep::Find(name)->open(input);
        input.Seconds(1.0f);
        std::string file = name;
        std::replace(file.begin(), file.end(), ' ', '-');
        EXPECT_TRUE(input.App().SaveScreenshot(std::filesystem::path(folder) / (file + ".png"))) << name;
    }
}

}  // namespace
