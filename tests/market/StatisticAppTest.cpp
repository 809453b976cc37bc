/*
 * Tests the statistics app on two levels. The slice tests call the static functions of Statistic
 * on values put straight into Data, so sorting, cut-offs and rounding are checked without a
 * screen. The app tests load the game screen and work it by simulated clicks and keys, then read
 * the texts, graph values and pie sections that result. Data changed while the app is closed shows
 * up when it is opened again, so those tests close it, write new figures and reopen it. The sweep
 * at the end takes the app's windows by name and tries their controls.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/Data.h"
#include "engine/Dropdown.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Navigation.h"
#include "engine/Text.h"
#include "engine/Screens.h"
#include "engine/World.h"
#include "market/FinanceController.h"
#include "market/MarketRules.h"
#include "market/RadialChart.h"
#include "market/RecordingFinanceUi.h"
#include "market/Statistic.h"
#include "shell/AppsManager.h"
#include "shell/DesktopFixture.h"
#include "support/RealInput.h"
#include "support/StoreFixture.h"
#include "support/Sweep.h"
#include "ui/GraphChartController.h"

namespace {

using Series = std::vector<std::int64_t>;
const std::string App = "App11/Body/Statistic/";

std::vector<std::string> Titles(const std::vector<Statistic::Slice>& slices) {
    std::vector<std::string> titles;
    for (const auto& s : slices) titles.push_back(s.title);
    return titles;
}

}  // namespace

// ---- the slices, without a screen ------------------------------------------------------------------

class StatisticSlices : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        Boot();
        // The expected titles are English text, so the language must not depend on the settings of
        // an earlier test.
        Data::SetIntSetting("Language", 0);
        // MarketRules is shared by the whole program, so the real salary function is kept here and
        // put back in TearDown.
        salary = MarketRules::Get().totalSalary;
        // The lambda reads payroll when it is called, so a test can set the sum after SetUp has
        // run.
        MarketRules::Get().totalSalary = [this] { return payroll; };
        FinanceController::SetMarketing(&marketing);
    }
    void TearDown() override {
        // Both hooks refer to members of this fixture and must be undone before it is destroyed,
        // or later tests would call into a dead object.
        FinanceController::SetMarketing(nullptr);
        MarketRules::Get().totalSalary = salary;
        StoreFixture::TearDown();
    }
    std::function<std::int64_t()> salary;
    std::int64_t payroll = 0;
    FixedMarketingBudget marketing;
};

TEST_F(StatisticSlices, SortingKeepsThreeAndAnOtherFromFiveOn) {
    using S = Statistic::Slice;
    // Six kinds: the three largest, then "Other" with the rest's sum; equal values keep their order.
    auto [values, titles] = Statistic::SortChartValues({S{5, "a"}, S{40, "b"}, S{7, "c"}, S{40, "d"}, S{1, "e"}, S{9, "f"}});
    // The rest is 5 + 7 + 1 = 13. "Other" stays last although it is larger than the 9 before it,
    // so the list is sorted before the rest is summed and not afterwards.
    EXPECT_EQ(values, (Series{40, 40, 9, 13}));
    EXPECT_EQ(titles, (std::vector<std::string>{"b", "d", "f", "Other"}));
    // Four kinds stay four, with no "Other"; zeros stay slices.
    auto [four, fourTitles] = Statistic::SortChartValues({S{0, "a"}, S{3, "b"}, S{0, "c"}, S{8, "d"}});
    EXPECT_EQ(four, (Series{8, 3, 0, 0}));
    EXPECT_EQ(fourTitles, (std::vector<std::string>{"d", "b", "a", "c"}));
    EXPECT_TRUE(Statistic::SortChartValues({}).first.empty());
}

TEST_F(StatisticSlices, ExpensesOfficeAndSalariesAlwaysTheRestWhenPositive) {
    // A new company: rent and salaries are slices even at 0, nothing else.
    EXPECT_EQ(Titles(Statistic::ExpenseSlices()), (std::vector<std::string>{"Office", "Salaries"}));

    payroll = 12'000;
    // Weekly costs are turned into a month by a factor of 4.5 and the fraction is dropped: 1,001 *
    // 4.5 = 4,504.5 becomes 4,504.
    marketing.expenses = 1'001;  // weekly: 4.5 weeks cut to 4504
    Data::SetLong("OfficeRent", 30'000);
    Data::SetLong("PayedSearchExpenses", 3);  // 13.5 cut to 13
    Data::SetLong("FactoryService", 700);
    Data::SetLong("ShopMonthlyExpenses", 50);
    const auto slices = Statistic::ExpenseSlices();
    ASSERT_EQ(slices.size(), 6u);
    EXPECT_EQ(Titles(slices), (std::vector<std::string>{"Office", "Salaries", "Marketing", "Employee search", "Factory", "Shops"}));
    EXPECT_EQ(slices[2].value, 4'504);
    EXPECT_EQ(slices[3].value, 13);
    auto [values, titles] = Statistic::SortChartValues(slices);
    // Employee search, factory and shops fall into "Other": 13 + 700 + 50 = 763.
    EXPECT_EQ(values, (Series{30'000, 12'000, 4'504, 763}));
    EXPECT_EQ(titles.back(), "Other");
}

TEST_F(StatisticSlices, TheFirstMonthShowsTheRunningMonth) {
    Data::SetLongArray("MonthlyOfficeRevenue", {1'000, 0, 250, 0});
    // The first key holds the last finished month and the second the running one, which is used
    // only while the first has no usable figures.
    auto slices = Statistic::OfficeSlices("MonthlyOfficeRevenueLast", "MonthlyOfficeRevenue");
    // Offices with 0 get no slice, unlike rent and salaries in the expenses, so only entries 0 and
    // 2 of the array remain.
    EXPECT_EQ(Titles(slices), (std::vector<std::string>{"Smartphones", "Processors"}));
    // Once a month has ended, its figures win.
    Data::SetLongArray("MonthlyOfficeRevenueLast", {0, 0, 0, 9});
    slices = Statistic::OfficeSlices("MonthlyOfficeRevenueLast", "MonthlyOfficeRevenue");
    ASSERT_EQ(slices.size(), 1u);
    EXPECT_EQ(slices[0].value, 9);
    // Arrays of three or fewer entries are no month at all.
    Data::SetLongArray("MonthlyOfficeRevenueLast", {5, 5, 5});
    Data::SetLongArray("MonthlyOfficeRevenue", {});
    // The three fives are ignored although they are positive, since a month needs one entry for
    // each of the four offices. The fallback is empty too, so no slice is left.
    EXPECT_TRUE(Statistic::OfficeSlices("MonthlyOfficeRevenueLast", "MonthlyOfficeRevenue").empty());
}

TEST_F(StatisticSlices, TimeTexts) {
    EXPECT_EQ(Statistic::TimeText(0), "0m");
    EXPECT_EQ(Statistic::TimeText(59), "59m");
    // From 60 minutes on the hours appear, and the minutes stay even at 0 and are not padded: 125
    // is 2 * 60 + 5, "2h 5m".
    EXPECT_EQ(Statistic::TimeText(60), "1h 0m");
    EXPECT_EQ(Statistic::TimeText(125), "2h 5m");
}

// ---- the app on the game screen --------------------------------------------------------------------

class StatisticApp : public DesktopFixture {
protected:
    void SetUp() override {
        DesktopFixture::SetUp();
        engine::Navigation::Reset();
        // ScheduleTest sets this flag to false to get the first release; here it is true before
        // the screen loads, so these tests start with that step marked as done.
        Data::SetBool("StartRelease", true);
    }
    void TearDown() override {
        engine::Navigation::Reset();
        DesktopFixture::TearDown();
    }
    // The cast is unchecked and the pointer belongs to the loaded screen, so call this only after
    // Load().
    static Statistic& Stats() { return *static_cast<Statistic*>(shell::AppsManager::Statistic); }
    static std::string Line(int i) { return TextOf((App + "Totals/Value" + std::to_string(i)).c_str()); }
    static bool Active(const std::string& path) {
        // A missing object counts as inactive, so EXPECT_FALSE alone would also accept a misspelt
        // path. The first test below sees each of its paths active at some point as well.
        auto* o = RealInput::Find(path);
        return o && o->ActiveInHierarchy();
    }
    static void OpenStatistics(RealInput& input) {
        input.Click(RealInput::Find("Canvas/Header/MenuButton"));
        // Time has to pass between the clicks, because the menu entry can be hit only once its
        // panel has come into place.
        input.Seconds(0.6f);
        input.Click(RealInput::Find("Canvas/MenuPanel/Panel/MenuApp11"));
        input.Seconds(1.0f);
    }
    static void CloseApp(RealInput& input) {
        input.Key(engine::Key::Escape);
        input.Seconds(1.0f);
    }
    // Opens a drop-down by a click and picks its option by a click.
    static void Choose(RealInput& input, const std::string& dropdown, int option) {
        input.Click(RealInput::Find(App + "Graphs/" + dropdown));
        // The list and its items exist only while the drop-down is open, so a few frames pass
        // before the item is looked up.
        input.Frames(3);
        auto* item = engine::World::Instance().FindByName("Item " + std::to_string(option));
        // ASSERT leaves only this helper, not the test that called it; the checks after the call
        // still run.
        ASSERT_NE(item, nullptr) << dropdown << " has no option " << option;
        input.Click(item);
        input.Frames(3);
    }
    static std::vector<std::string> SpanOptions() {
        std::vector<std::string> texts;
        for (const auto& o : Stats().graphTimeDropdown->Options()) texts.push_back(o.text);
        return texts;
    }
};

TEST_F(StatisticApp, TheNoticeUntilTwoWeeksAndTheSpansThatWereRecorded) {
    Load();
    RealInput input;
    OpenStatistics(input);
    EXPECT_TRUE(Active(App + "Graphs/GraphUnavailable"));
    EXPECT_FALSE(Active(App + "Graphs/Graph"));
    EXPECT_FALSE(Active(App + "Graphs/GraphTime"));  // no span to choose yet
    CloseApp(input);

    // One week recorded: still the notice.
    Data::SetLongArray("FansWeek", {100});
    OpenStatistics(input);
    // Type 4 is the fans graph, fed by the FansWeek, FansMonth and FansYear arrays.
    Choose(input, "GraphType", 4);
    EXPECT_EQ(Stats().graphTypeDropdown->Value(), 4);
    EXPECT_TRUE(Active(App + "Graphs/GraphUnavailable"));

    // Two weeks: the graph, weeks only while a single month is recorded.
    CloseApp(input);
    Data::SetLongArray("FansWeek", {100, 300});
    // One month is a single point and draws no line, so it must not offer a span; the same minimum
    // of two holds for weeks and years.
    Data::SetLongArray("FansMonth", {100});
    OpenStatistics(input);
    Choose(input, "GraphType", 4);
    EXPECT_FALSE(Active(App + "Graphs/GraphUnavailable"));
    EXPECT_TRUE(Active(App + "Graphs/Graph"));
    EXPECT_TRUE(Active(App + "Graphs/GraphTime"));
    // The label takes its number from the recorded points, so it grows with the array.
    EXPECT_EQ(SpanOptions(), (std::vector<std::string>{"Last 2 weeks"}));
    EXPECT_EQ(Stats().newGraph->values, (Series{100, 300}));

    // Months from two, years from two year ends; the chosen span is kept across a type change.
    CloseApp(input);
    Data::SetLongArray("FansMonth", {1, 2, 3});
    Data::SetLongArray("FansYear", {7, 8});
    Data::SetLongArray("CompanyPriceWeek", {5, 6, 7});
    OpenStatistics(input);
    // No type is chosen after reopening, yet these are the spans of the fans: the graph type
    // outlasts closing the app. The company value would have offered three weeks only.
    EXPECT_EQ(SpanOptions(), (std::vector<std::string>{"Last 2 weeks", "Last 3 months", "Last 2 years"}));
    Choose(input, "GraphTime", 2);
    EXPECT_EQ(Stats().newGraph->values, (Series{7, 8}));
    Choose(input, "GraphType", 0);  // company value: three weeks, nothing longer
    EXPECT_EQ(SpanOptions(), (std::vector<std::string>{"Last 3 weeks"}));
    // Index 2 pointed at the years, which this type does not have, so the selection has to land on
    // the one span left and the graph must follow it.
    EXPECT_EQ(Stats().graphTimeDropdown->Value(), 0);
    EXPECT_EQ(Stats().newGraph->values, (Series{5, 6, 7}));
}

TEST_F(StatisticApp, TotalsLinesAndPies) {
    Data::SetInt("Minutes", 125);
    // Play time is kept twice, once in the game's own data and once in the device settings. Equal
    // values here prepare the line without a bracket.
    Data::SetIntSetting("Minutes", 125);
    Data::SetInt("GameDays", 40);
    Data::SetIntSetting("GameDays", 40);
    Data::SetLong("CopiesSold", 12'345);
    Data::SetLong("TotalEarned", 1'500'000);
    Data::SetLong("TotalSpent", 999);
    Data::SetInt("SmartphoneRealAmount", 3);
    Data::SetInt("CpuRealAmount", 1'200);
    Data::SetLongArray("MonthlyOfficeCopiesSoldLast", {300, 100, 0, 0});
    Load();
    RealInput input;
    OpenStatistics(input);
    // The device's play time equals the game's: no bracket.
    EXPECT_EQ(Line(0), "Time spent: 2h 5m, 40 game days");
    EXPECT_EQ(Line(2), "Copies sold: 12.3k");
    EXPECT_EQ(Line(3), "Total earned: 1.5m$");
    EXPECT_EQ(Line(4), "Total spent: 999$");
    // Sums the amounts of the offices, 3 + 1,200, and groups the thousands; the money and copies
    // lines shorten large numbers instead.
    EXPECT_EQ(Line(6), "Products developed: 1,203");
    // Only the beginning and the end of the line are compared, so the test does not depend on how
    // many technologies the game has. rfind with position 0 matches only at the start.
    EXPECT_EQ(Line(5).rfind("Technologies researched: ", 0), 0u) << Line(5);
    EXPECT_EQ(Line(5).substr(Line(5).size() - 2), "%)") << Line(5);
    // The cast cuts the fraction off, so progress is never rounded up to a percentage not yet
    // reached.
    EXPECT_EQ(Line(7), "Game progress: " + std::to_string(static_cast<int>(Statistic::GetGameProgress() * 100)) + "%");
    CloseApp(input);

    // More time on this device than in this game: the device's total in brackets.
    Data::SetIntSetting("Minutes", 200);
    Data::SetIntSetting("GameDays", 90);
    OpenStatistics(input);
    EXPECT_EQ(Line(0), "Time spent: 2h 5m, 40 game days (3h 20m, 90 game days)");

    // The copies pie: two slices of 3/4 and 1/4, each short of its share by the gap, one after the other.
    auto* copies = Stats().monthlyComparisionCharts[2].Get();
    ASSERT_TRUE(copies);
    EXPECT_EQ(copies->title->GetText(), "Monthly copies sold: 400");
    const float gap = 0.01f * static_cast<float>(copies->addSpaceDegree);
    // 300 of 400 copies is a share of 0.75, and the fill is reduced by the gap. With a spacing of
    // d degrees the gap is 0.01 * d of the circle.
    EXPECT_NEAR(copies->sectionImages[0]->FillAmount(), 0.75f - gap, 1e-5);
    EXPECT_NEAR(copies->sectionImages[1]->FillAmount(), 0.25f - gap, 1e-5);
    EXPECT_FLOAT_EQ(copies->sectionImages[0]->Transform().Rotation(), 0.0f);
    // The second slice is turned by the first one's filled angle less the spacing, with a minus
    // sign for the direction: for spacing d that is -(270 - 4.6 * d) degrees.
    EXPECT_NEAR(copies->sectionImages[1]->Transform().Rotation(), -((0.75f - gap) * 360 - static_cast<float>(copies->addSpaceDegree)), 1e-3);
    EXPECT_EQ(copies->sectionTitles[0]->GetText(), "Smartphones: 300");
    // Images and titles are a fixed set made for the largest pie, so the ones without a slice must
    // be switched off or they would show stale content.
    EXPECT_FALSE(copies->sectionImages[2]->Owner()->ActiveSelf());
    EXPECT_FALSE(copies->sectionTitles[2]->Owner()->ActiveSelf());

    // The earnings pie of a month with no sales: no slices, nothing filled, no NaN.
    auto* earnings = Stats().monthlyComparisionCharts[1].Get();
    EXPECT_EQ(earnings->title->GetText(), "Monthly earnings: 0$");
    for (auto& image : earnings->sectionImages) EXPECT_FALSE(image->Owner()->ActiveSelf());
}

TEST_F(StatisticApp, APieSummingToZeroFillsNothing) {
    Load();
    auto* chart = Stats().monthlyComparisionCharts[0].Get();
    ASSERT_TRUE(chart);
    // Two zeros are passed on purpose: the share would be 0 / 0, which is NaN in floating point
    // and would spread to fill and rotation. Unlike the empty pie above, both sections stay
    // visible, because a slice of 0 still has a title to show.
    chart->SetValues("Monthly expenses", {0, 0}, {"Office", "Salaries"}, "$");
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(chart->sectionImages[static_cast<size_t>(i)]->Owner()->ActiveSelf());
        EXPECT_EQ(chart->sectionImages[static_cast<size_t>(i)]->FillAmount(), 0.0f);
        EXPECT_TRUE(std::isfinite(chart->sectionImages[static_cast<size_t>(i)]->Transform().Rotation()));
    }
    EXPECT_EQ(chart->sectionTitles[1]->GetText(), "Salaries: 0$");
}

TEST_F(StatisticApp, TheInfoPanelShowsTheGameProgress) {
    // Puts the app's button on the taskbar; it must be set before Load().
    Data::SetBoolSetting("AppAdded11", true);
    Data::SetIntArray("companies_bought", {0, 1, 2, 3, 4, 5});  // companies term 0.5
    auto& desktop = Load();
    RealInput input;
    auto* button = desktop.TaskbarButton(11);
    ASSERT_TRUE(button && button->Owner()->ActiveInHierarchy());
    // The panel belongs to a held button, so this is a press without a release. The button is let
    // go only after the panel has been read.
    input.Press(RealInput::CentreOf(button->Owner()));
    input.Seconds(0.5f);
    const int percent = static_cast<int>(Statistic::GetGameProgress() * 100);
    // The lower bound keeps the comparison below from passing with 0% and an empty bar.
    EXPECT_GE(percent, 12);
    EXPECT_EQ(Stats().infoProgressText->GetText(), std::to_string(percent) + "%");
    // The bar takes the exact fraction while the text shows whole percent, hence the separate
    // tolerance.
    EXPECT_NEAR(Stats().infoProgressBar->FillAmount(), Statistic::GetGameProgress(), 1e-6);
    input.Release(RealInput::CentreOf(button->Owner()));
    input.Seconds(1.0f);
}

namespace {

// Each entry gives a group, a window's name and a function that brings the window up and returns
// the object to sweep. The group must match the name asked for in the instantiation at the end, or
// the window would get no test.
const sweep::Add windows[] = {
    {"statistic", "statistics with a graph", [](RealInput& input) {
         // Both types get three weeks, so the sweep meets the graph and the span drop-down rather
         // than the notice.
         Data::SetLongArray("FansWeek", {1, 2, 3});
         Data::SetLongArray("CompanyPriceWeek", {1, 2, 3});
         Data::SetLongArray("CompanyPriceMonth", {1, 2});
         Data::SetLongArray("MonthlyOfficeRevenueLast", {10, 20, 30, 40});
         engine::Screens::Load("MainScene");
         input.Seconds(1.0f);
         input.Click(RealInput::Find("Canvas/Header/MenuButton"));
         input.Seconds(0.6f);
         input.Click(RealInput::Find("Canvas/MenuPanel/Panel/MenuApp11"));
         input.Seconds(1.0f);
         return RealInput::Find("App11");
     }},
    {"statistic", "statistics span list", [](RealInput& input) {
         Data::SetLongArray("CompanyPriceWeek", {1, 2, 3});
         // Two months besides the weeks give the list more than one item to click and to reach by
         // keys.
         Data::SetLongArray("CompanyPriceMonth", {1, 2});
         engine::Screens::Load("MainScene");
         input.Seconds(1.0f);
         input.Click(RealInput::Find("Canvas/Header/MenuButton"));
         input.Seconds(0.6f);
         input.Click(RealInput::Find("Canvas/MenuPanel/Panel/MenuApp11"));
         input.Seconds(1.0f);
         input.Click(RealInput::Find(App + "Graphs/GraphTime"));
         input.Frames(3);
         // Returns the open list and not the app, so the sweep is limited to the list's own items.
         return engine::World::Instance().FindByName("Dropdown List");
     }},
};

// Builds on StatisticApp for its set-up and adds the window's name as the parameter, so each
// window runs as a test of its own on a fresh screen.
class StatisticSweep : public StatisticApp, public ::testing::WithParamInterface<std::string> {};

}  // namespace

TEST_P(StatisticSweep, EveryControlAnswersAClickAtItsCentreAndTheKeysReachIt) {
    RealInput input;
    sweep::Expect(input, GetParam());
}

// The names come from the entries registered above; a further entry in the group becomes a further
// test with no change here.
INSTANTIATE_TEST_SUITE_P(Windows, StatisticSweep, ::testing::ValuesIn(sweep::Names("statistic")), sweep::TestName);
