// The company ranking: its four views, the card, the buy-out offer with its chance and its two weeks'
// block, the product lists, and the quarterly report of the bought rivals kept until it is collected.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Data.h"
#include "core/NewsComponent.h"
#include "core/TimeController.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Navigation.h"
#include "engine/Random.h"
#include "engine/Screens.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "market/CompaniesRating.h"
#include "market/CompanyRow.h"
#include "market/FinanceController.h"
#include "market/News.h"
#include "shell/DesktopFixture.h"
#include "shell/UIController.h"
#include "support/RealInput.h"
#include "support/Sweep.h"

namespace {

// A missing object or component comes back as a marker holding the path, so a failed comparison
// names what was not found instead of crashing on a null pointer.
std::string Text(const std::string& path) {
    auto* object = RealInput::Find(path);
    if (!object) return "<missing " + path + ">";
    auto* text = object->GetComponent<engine::Text>();
    return text ? text->GetText() : "<no text " + path + ">";
}
// A path that finds nothing also counts as inactive, so a mistyped path satisfies EXPECT_FALSE;
// check the spelling when adding one.
bool Active(const std::string& path) {
    auto* object = RealInput::Find(path);
    return object && object->ActiveInHierarchy();
}
// Prefix for keys with the number in the middle, such as Company5Fans. Keys that end in the
// number, such as CompanyPrice5, are built by hand.
std::string C(int c) { return "Company" + std::to_string(c); }

// Goes through the menu with real clicks, so the main scene must be loaded first.
void OpenRanking(RealInput& input) {
    input.Click(RealInput::Find("Canvas/Header/MenuButton"));
    input.Seconds(0.6f);
    input.Click(RealInput::Find("Canvas/MenuPanel/Panel/MenuApp7"));
    input.Seconds(1.0f);
}

// Every rival's figures: value 1e9 - c x 1e7 and so on, so rival 0 leads every view.
void Figures() {
    // Price, last month's revenue and fans all fall as c rises. Rival 3, for example, gets a price
    // of 970,000,000, a last month of 5,700,000 and 897,000 fans.
    for (int c = 0; c < 12; ++c) {
        Data::SetLong("CompanyPrice" + std::to_string(c), 1'000'000'000 - c * 10'000'000LL);
        Data::SetLongArray("CompanyMonthlyRevenue" + std::to_string(c), {5'000'000, 6'000'000 - c * 100'000LL});
        Data::SetLong(C(c) + "Fans", 900'000 - c * 1000);
    }
}

// Rows() changes its order with the view, so tests look a row up by id; -1 is the player's row.
// The result is null if no row matches, and the callers use it unchecked.
CompanyRow* RowOf(int id) {
    for (auto& ref : CompaniesRating::Instance->Rows())
        if (auto* row = ref.Get(); row && row->id == id) return row;
    return nullptr;
}

}  // namespace

// SetUp only prepares the saved data. Each test adds its own figures and then loads the scene, so
// that the ranking starts with them in place.
class Ranking : public DesktopFixture {
protected:
    void SetUp() override {
        DesktopFixture::SetUp();
        engine::Navigation::Reset();
        for (int i = 0; i < 12; ++i) Data::SetBoolSetting("AppAdded" + std::to_string(i), true);
        Data::SetBool("StartRelease", true);
        Data::SetBoolSetting("CompaniesInfo", true);
        Data::SetString("CompanyName", "Nimbus");
        // The random source is shared by all tests, so scripted draws are cleared here and again
        // in TearDown; a draw left over would otherwise decide the next test's offer.
        engine::Random::Instance().ClearScript();
    }
    void TearDown() override {
        engine::Random::Instance().ClearScript();
        engine::Navigation::Reset();
        DesktopFixture::TearDown();
    }
    // Dereferences Instance, so it may be called only once the scene is loaded.
    static CompaniesRating& App() { return *CompaniesRating::Instance; }
};

TEST_F(Ranking, ViewsOrderTheRowsAndThePlayersPlaceFollowsTheView) {
    Figures();
    // Far above the 900,000 fans of rival 0, which puts the player first in view 3.
    Data::SetLong("Fans", 5'000'000);
    // The running month below the previous one: view 2 shows the previous month.
    Data::SetLongArray("MonthlyRevenue", {100, 7'000'000, 2'000});
    Load();
    RealInput input;
    OpenRanking(input);
    // Twelve rivals and the player make 13 places, and even the cheapest rival is worth
    // 890,000,000.
    EXPECT_EQ(App().PlayerPlace(), 13);  // a new company is worth little
    EXPECT_EQ(App().Rows()[0]->id, 0);
    App().OpenInfo();
    // Only the part from the bar onwards is compared, so the text before it does not matter here.
    EXPECT_EQ(App().infoTitle->GetText().substr(App().infoTitle->GetText().find('|')), "|   13 / 13");

    input.Click(RealInput::Find("App7/Body/Ranking/Views/View3"));
    input.Seconds(0.5f);
    EXPECT_EQ(App().SelectedSection(), 3);
    EXPECT_EQ(App().PlayerPlace(), 1);
    EXPECT_EQ(App().Rows()[0]->budjetText->GetText(), "5m");
    // Bars are measured against the leader of the view, so the first row's bar is full.
    EXPECT_FLOAT_EQ(App().Rows()[0]->progressBar->FillAmount(), 1.0f);

    input.Click(RealInput::Find("App7/Body/Ranking/Views/View2"));
    input.Seconds(0.5f);
    // The 7,000,000 of the previous month is shown rather than the running 2,000, and it beats the
    // 6,000,000 of rival 0.
    EXPECT_EQ(RowOf(-1)->budjet, 7'000'000);
    EXPECT_EQ(App().PlayerPlace(), 1);
    EXPECT_EQ(RowOf(3)->budjet, 5'700'000);

    // The player's title always has the bought colour; a rival's only once bought.
    EXPECT_EQ(RowOf(-1)->title->GetColor(), RowOf(-1)->boughtColor);
    EXPECT_EQ(RowOf(4)->title->GetColor(), (engine::Color{1, 1, 1, 1}));
}

// Figures is not called, so no fans are set and all rows tie. The sort must leave ties as they
// were, with the player last, and a bar measured against a leader of zero must come out as 0 and
// not as the NaN of 0 / 0, which would fail the comparison.
TEST_F(Ranking, EqualRowsKeepTheirOrderAndALeaderOfZeroLeavesEveryBarEmpty) {
    Load();
    App().SelectSection(3);
    Seconds(0.5f);
    std::vector<int> ids;
    for (auto& row : App().Rows()) ids.push_back(row->id);
    EXPECT_EQ(ids, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, -1}));
    for (auto& row : App().Rows()) EXPECT_FLOAT_EQ(row->progressBar->FillAmount(), 0.0f);
}

TEST_F(Ranking, TheOfferItsChanceAndTheBlockAfterARefusal) {
    Figures();
    Data::SetLong("CompanyPrice5", 123'456'789);
    // The balance lies between two offers made below: 1.65 times the price is about 203.7 million
    // and can be paid, 1.7 times is about 209.9 million and cannot.
    Data::SetLong("Balance", 205'000'000);
    Data::SetInt("TotalDays", 100);
    Load();
    RealInput input;
    OpenRanking(input);
    input.Click(RowOf(5)->Owner());
    input.Seconds(0.5f);
    EXPECT_EQ(Text("App7/Body/CompanyInfo/Panel/Company"), "Oppo");
    EXPECT_EQ(Text("App7/Body/CompanyInfo/Panel/Location"), "Beijing, China");
    EXPECT_TRUE(Active("App7/Body/CompanyInfo/Panel/Buy"));
    input.Click(RealInput::Find("App7/Body/CompanyInfo/Panel/Buy"));
    input.Seconds(0.5f);
    EXPECT_EQ(App().SliderValue(), 1.0f);
    // The offer goes through single precision, where neighbouring values of this size are 8 apart:
    // 123,456,789 becomes 123,456,792. A change to double would alter this figure.
    EXPECT_EQ(CompaniesRating::Offer(1.0f, 123'456'789), 123'456'792);
    // The three chances in this test fit the slider value minus 0.65: 1.0 gives 35%, 1.65 gives
    // 100%, and 0.6 gives just above -5%, which is cut to -4%.
    EXPECT_EQ(Text("App7/Body/BuyPanel/Panel/Talks/Chance"), "Chance of success: 35%");
    EXPECT_EQ(Text("App7/Body/BuyPanel/Panel/Talks/Confirm/Label"), "123m$");
    EXPECT_EQ(Text("App7/Body/BuyPanel/Panel/Profit").substr(0, 26), "Predicted monthly profit: ");

    // 0.6 (a little above it in single precision): a negative chance; the draw of 0 still refuses.
    App().SetSliderValue(0.6f);
    EXPECT_EQ(Text("App7/Body/BuyPanel/Panel/Talks/Chance"), "Chance of success: -4%");
    engine::Random::Instance().Script({0.0});
    input.Click(RealInput::Find("App7/Body/BuyPanel/Panel/Talks/Confirm"));
    input.Seconds(1.5f);
    // A refusal stores the day of the talks, here 100, and costs nothing. The block is counted
    // from this day.
    EXPECT_EQ(Data::GetInt(C(5) + "LastNegotiations", -1), 100);
    EXPECT_EQ(Text("App7/Body/BuyPanel/Panel/Result/Text"), "Offer refused");
    EXPECT_EQ(Data::GetLong("Balance", 0), 205'000'000);

    // Blocked through day 114, open on day 115.
    for (int day : {100, 114}) {
        // The day is set directly on the static field, so no game time has to pass. Day 114 is 14
        // days after the refusal and still blocked; 115 is the first open one.
        TimeController::TotalDays = day;
        EXPECT_FALSE(CompaniesRating::TalksOpen(5)) << day;
    }
    TimeController::TotalDays = 105;
    // Opening the panel checks the block again: five days after the refusal it shows the message
    // in place of the talks.
    App().ClickBuyCompany();
    input.Seconds(0.5f);
    EXPECT_FALSE(Active("App7/Body/BuyPanel/Panel/Talks"));
    EXPECT_EQ(Text("App7/Body/BuyPanel/Panel/Result/Text"), "They refused your last offer. Come back in two weeks.");
    TimeController::TotalDays = 115;
    EXPECT_TRUE(CompaniesRating::TalksOpen(5));
    App().ClickBuyCompany();
    input.Seconds(0.5f);
    EXPECT_TRUE(Active("App7/Body/BuyPanel/Panel/Talks/Confirm"));

    // Above the balance: red, and the confirm does nothing.
    App().SetSliderValue(1.7f);
    input.Seconds(0.2f);
    // Only the green channel is compared, which is enough to tell the red label from a white one.
    EXPECT_NEAR(RealInput::Find("App7/Body/BuyPanel/Panel/Talks/Confirm/Label")->GetComponent<engine::Text>()->GetColor().g, 100.0f / 255,
                1e-4f);  // red above the balance
    input.Click(RealInput::Find("App7/Body/BuyPanel/Panel/Talks/Confirm"));
    input.Seconds(0.5f);
    // Today is day 115, so an offer that had gone through and been refused would have replaced the
    // 100.
    EXPECT_EQ(Data::GetInt(C(5) + "LastNegotiations", -1), 100);

    // 1.65 is certain: the last draw of the range is accepted.
    App().SetSliderValue(1.65f);
    EXPECT_EQ(Text("App7/Body/BuyPanel/Panel/Talks/Chance"), "Chance of success: 100%");
    engine::Random::Instance().Script({1.0});
    input.Click(RealInput::Find("App7/Body/BuyPanel/Panel/Talks/Confirm"));
    input.Seconds(1.5f);
    EXPECT_EQ(Data::GetIntArray("companies_bought"), (std::vector<int>{5}));
    EXPECT_EQ(Data::GetInt("CompaniesBought", 0), 1);
    // The expected cost is taken from Offer itself, so its single precision rounding is the same
    // on both sides.
    EXPECT_EQ(Data::GetLong("Balance", 0), 205'000'000 - CompaniesRating::Offer(1.65f, 123'456'789));
    EXPECT_EQ(Text("App7/Body/BuyPanel/Panel/Result/Text"), "Offer accepted!");
    EXPECT_EQ(RowOf(5)->title->GetColor(), RowOf(5)->boughtColor);
    // The card is still open behind the offer and must change from Buy to Bought without being
    // opened again.
    EXPECT_TRUE(Active("App7/Body/CompanyInfo/Panel/Bought"));
    EXPECT_FALSE(Active("App7/Body/CompanyInfo/Panel/Buy"));
    App().ConfirmBuyOffer();  // bought rivals are never bought twice
    EXPECT_EQ(Data::GetIntArray("companies_bought"), (std::vector<int>{5}));
}

TEST_F(Ranking, ThePlayersCardAndProductLists) {
    // Each entry names a product line, and its number within that line is the count of earlier
    // entries of the same line. So 2, 0, 2 reads as CpuName0, SmartphoneName0, CpuName1.
    Data::SetIntArray("Chronology", {2, 0, 2});
    for (int i = 0; i < 2; ++i) {
        Data::SetString("CpuName" + std::to_string(i), "Ember " + std::to_string(i));
        Data::SetInt("CpuPrice" + std::to_string(i), 90 + i);
    }
    Data::SetString("SmartphoneName0", "Flare");
    NewsComponent chip;
    chip.name = "Dim 1";
    chip.price = 1234567;
    Data::SetNewComponent(2, 9, 0, chip);
    Data::SetIntArray(C(9) + "Chronology", {2, 7, 2});  // a line that does not exist, a number past the table
    Load();
    RealInput input;
    OpenRanking(input);
    input.Click(RowOf(-1)->Owner());
    input.Seconds(0.5f);
    // The player's own card offers neither Buy nor Bought.
    EXPECT_FALSE(Active("App7/Body/CompanyInfo/Panel/Buy"));
    EXPECT_FALSE(Active("App7/Body/CompanyInfo/Panel/Bought"));
    EXPECT_EQ(Text("App7/Body/CompanyInfo/Panel/Location"), "World, the Universe");
    input.Click(RealInput::Find("App7/Body/CompanyInfo/Panel/Products"));
    input.Seconds(0.5f);
    ASSERT_EQ(App().ListedComponents(), 3u);
    auto* content = RealInput::Find("App7/Body/CompanyComponents/Panel/List/Viewport/Content");
    EXPECT_EQ(content->Child(0)->Find("Title")->GetComponent<engine::Text>()->GetText(), "Ember 0");
    EXPECT_EQ(content->Child(1)->Find("Title")->GetComponent<engine::Text>()->GetText(), "Flare");
    EXPECT_EQ(content->Child(2)->Find("Price")->GetComponent<engine::Text>()->GetText(), "91$");

    App().OpenCompanyInfo(9);
    App().OpenCompanyComponents();
    input.Seconds(0.5f);
    // The 7 drops out, while the second 2 keeps its row although only number 0 was stored for this
    // rival.
    EXPECT_EQ(App().ListedComponents(), 2u);  // the line that does not exist is skipped
    // The same list held the player's three rows before, so this also shows that old rows are
    // removed and not left behind the new ones.
    EXPECT_EQ(content->ChildCount(), 2u);
    EXPECT_EQ(content->Child(0)->Find("Price")->GetComponent<engine::Text>()->GetText(), "1234567$");
    App().OpenCompanyInfo(3);
    App().OpenCompanyComponents();
    // Rival 3 has no chronology at all, which gives an empty list.
    EXPECT_EQ(App().ListedComponents(), 0u);
}

TEST_F(Ranking, ARivalProductOfTheListOpensItsPreviewAloneInTheNewsApp) {
    NewsComponent chip;
    chip.name = "Dim 1";
    chip.price = 300;
    chip.technologyRate = 50;
    chip.valuesArr.value = std::vector<int>(23, 1);
    Data::SetNewComponent(2, 9, 0, chip);
    Data::SetIntArray(C(9) + "Chronology", {2});
    auto& desktop = Load();
    RealInput input;
    OpenRanking(input);
    App().OpenCompanyInfo(9);
    App().OpenCompanyComponents();
    input.Seconds(0.5f);
    input.Click(RealInput::Find("App7/Body/CompanyComponents/Panel/List/Viewport/Content")->Child(0));
    input.Seconds(1.0f);
    EXPECT_TRUE(Shown(desktop, News::AppSlot));
    auto& news = *News::Instance();
    EXPECT_EQ(news.PreviewComponent().name, "Dim 1");
    // The preview was opened from the ranking, so News must not treat it as one of its own, with
    // its menu and further pages.
    EXPECT_FALSE(news.PreviewFromApp());
    EXPECT_FALSE(news.OpenMenuPreview());
    news.SwitchPreviewPage(1);  // a single page
    // With one page there is nowhere to go, so the id stays at 0.
    EXPECT_EQ(news.PreviewId(), 0);
    news.ClosePreview();
    input.Seconds(1.0f);
    // Closing the preview leads back to the ranking it was opened from.
    EXPECT_EQ(desktop.openedApp, CompaniesRating::AppSlot);
}

// ---- the quarterly report --------------------------------------------------------------------------

class QuarterlyReport : public Ranking {
protected:
    // Writes the two keys that the month's end reads, in place of three months of trading. Call it
    // before MonthEnd, which clears them when a quarter ends.
    static void Quarter(int c, std::int64_t money, int points) {
        Data::SetLong(C(c) + "QuarterRevenue", money);
        Data::SetInt(C(c) + "QuarterRP", points);
    }
    // Sets the calendar fields and calls the update directly, so no days run and nothing else
    // changes the figures. The scene must be loaded.
    static void MonthEnd(int month, int year = 2013) {
        TimeController::Month = month;
        TimeController::Year = year;
        App().MonthlyUpdate();
    }
};

TEST_F(QuarterlyReport, OnlyAQuartersLastMonthAndOnlyWithBoughtRivals) {
    Load();
    // The eight months that do not end a quarter; the figures must stay in place to go on adding
    // up.
    for (int month : {1, 2, 4, 5, 7, 8, 10, 11}) {
        Quarter(3, 5000, 2);
        MonthEnd(month);
        EXPECT_EQ(Data::GetLong(C(3) + "QuarterRevenue", 0), 5000) << month;
        EXPECT_FALSE(App().ReportOpen());
    }
    // Nothing bought: no report, no pause, the quarter cleared all the same.
    MonthEnd(6);
    EXPECT_FALSE(App().ReportOpen());
    EXPECT_EQ(Pauses(), 0);
    // Reading with a default of -1 tells a deleted key from a stored zero, which a default of 0
    // would hide.
    EXPECT_EQ(Data::GetLong(C(3) + "QuarterRevenue", -1), -1);  // deleted: 0 from now on
    EXPECT_FALSE(Data::HasInt(C(3) + "QuarterRP"));
}

TEST_F(QuarterlyReport, ListsTheRivalsInPurchaseOrderAndCollectsOnce) {
    // Not in number order, to show that the report follows the order of purchase. No rival has the
    // number 40, so it gets no row and Total comes third.
    Data::SetIntArray("companies_bought", {7, 2, 40});
    Data::SetLong("Balance", 1000);
    // Close to the top of the int range: the 17 points of this report still fit and leave room for
    // 630 more.
    Data::SetInt("ResearchPoints", 2'147'483'000);
    Load();
    RealInput input;
    Quarter(7, 1'234'000, 12);
    Quarter(2, 3'000, 5);
    MonthEnd(12, 2012);
    input.Seconds(0.5f);
    EXPECT_TRUE(App().ReportOpen());
    EXPECT_EQ(Pauses(), 1);
    const std::string panel = "QuarterlyReport/ReportPanel/Panel/";
    EXPECT_EQ(Text(panel + "Quarter"), "2012 Q4");
    auto* rows = RealInput::Find(panel + "Rows");
    EXPECT_EQ(rows->Child(0)->GetComponent<engine::Text>()->GetText(), "Tecno");
    EXPECT_EQ(rows->Child(0)->Find("Revenue")->GetComponent<engine::Text>()->GetText(), "+1,234,000$  &  +12`");
    EXPECT_EQ(rows->Child(1)->GetComponent<engine::Text>()->GetText(), "Goagle");
    EXPECT_EQ(rows->Child(2)->Name(), "Total");
    EXPECT_EQ(Text(panel + "Rows/Total"), "Total: +1,237,000$  &  +17`");
    // The quarter is cleared when the report opens, not when it is collected, so the new quarter
    // starts from zero while the report waits.
    EXPECT_EQ(Data::GetLong(C(7) + "QuarterRevenue", 0), 0);

    input.Click(RealInput::Find(panel + "Collect"));
    // The second call must add nothing; a double payment would show in the balance below as
    // 2,475,000 instead of 1,238,000.
    App().CollectQuarterlyRevenue();  // a second press while it fades out
    input.Seconds(0.5f);
    EXPECT_EQ(Data::GetLong("Balance", 0), 1000 + 1'237'000);
    EXPECT_EQ(Data::GetInt("ResearchPoints", 0), 2'147'483'017);
    EXPECT_EQ(Pauses(), 0);
    EXPECT_FALSE(App().ReportOpen());

    // Research points stop at the int range.
    Quarter(7, 0, 1000);
    MonthEnd(3);
    App().CollectQuarterlyRevenue();
    EXPECT_EQ(Data::GetInt("ResearchPoints", 0), 2'147'483'647);
}

TEST_F(QuarterlyReport, AReportLeftOpenIsInTheSaveAndOpensAgainAtTheNextStart) {
    Data::SetIntArray("companies_bought", {4});
    Data::SetLong("Balance", 500);
    Load();
    Quarter(4, 80'000, 3);
    MonthEnd(9);
    ASSERT_TRUE(App().ReportOpen());
    // The save is made while the report is open, so what it holds is all that the next start can
    // know of the report.
    Data::Save();
    // The game is quit with the report open; the next start loads that save.
    engine::World::Instance().Reset();
    // Memory is emptied before Boot, so whatever is found afterwards must have come from the save.
    Data::Reset();
    Boot();
    // The rival's own quarter is already empty in the save, so the 80,000 paid below can only come
    // from the stored report.
    EXPECT_EQ(Data::GetLong(C(4) + "QuarterRevenue", 0), 0);
    Load();
    Seconds(0.5f);
    EXPECT_TRUE(App().ReportOpen());
    // The pause is taken again at the new start, as the report opens with the scene.
    EXPECT_EQ(Pauses(), 1);
    EXPECT_EQ(Text("QuarterlyReport/ReportPanel/Panel/Quarter"), "2013 Q3");
    App().CollectQuarterlyRevenue();
    EXPECT_EQ(Data::GetLong("Balance", 0), 80'500);
    EXPECT_EQ(Data::GetInt("ResearchPoints", 0), 3);
    // Collected: nothing opens at the start after.
    Data::Save();
    engine::World::Instance().Reset();
    Data::Reset();
    Boot();
    Load();
    EXPECT_FALSE(App().ReportOpen());
    EXPECT_EQ(Pauses(), 0);
}

TEST_F(QuarterlyReport, AQuarterEndingWhileOneWaitsAddsToIt) {
    Data::SetIntArray("companies_bought", {1});
    Load();
    Quarter(1, 10'000, 1);
    MonthEnd(3);
    // The first report has not been collected, so the sums become 10,000 + 20,000 and 1 + 2.
    Quarter(1, 20'000, 2);
    MonthEnd(6);
    EXPECT_EQ(App().TotalRevenue(), 30'000);
    EXPECT_EQ(App().TotalRP(), 3);
    // The second quarter joins the waiting report without taking a second pause.
    EXPECT_EQ(Pauses(), 1);
}

namespace {
// Opens one window of the ranking by its step and returns its root object: 0 the ranking, 1 the
// card, 2 the offer, 3 the product list, 4 the quarterly report. Steps 1 to 3 go through the card
// of rival 2, and step 3 is what remains after the other returns.
engine::GameObject* RankingWindow(RealInput& input, int step) {
    Figures();
    Data::SetBool("StartRelease", true);
    // Well above the 980,000,000 that rival 2 costs, so the offer can be paid.
    Data::SetLong("Balance", 5'000'000'000LL);
    // Gives rival 2 one product, so that its list has a row to click.
    Data::SetIntArray(C(2) + "Chronology", {2});
    NewsComponent chip;
    chip.name = "Dim 1";
    chip.price = 300;
    Data::SetNewComponent(2, 2, 0, chip);
    engine::Screens::Load("MainScene");
    input.Seconds(1.0f);
    // The report stands outside the ranking's window, so this step returns before the ranking is
    // opened. The purchase is set only here, because a bought rival has no Buy button and step 2
    // needs one.
    if (step == 4) {
        Data::SetIntArray("companies_bought", {2});
        TimeController::Month = 3;
        CompaniesRating::Instance->MonthlyUpdate();
        input.Seconds(0.5f);
        return RealInput::Find("QuarterlyReport");
    }
    OpenRanking(input);
    if (step == 0) return RealInput::Find("App7");
    input.Click(RowOf(2)->Owner());
    input.Seconds(0.5f);
    if (step == 1) return RealInput::Find("App7/Body/CompanyInfo");
    if (step == 2) {
        input.Click(RealInput::Find("App7/Body/CompanyInfo/Panel/Buy"));
        input.Seconds(0.5f);
        return RealInput::Find("App7/Body/BuyPanel");
    }
    input.Click(RealInput::Find("App7/Body/CompanyInfo/Panel/Products"));
    input.Seconds(0.5f);
    return RealInput::Find("App7/Body/CompanyComponents");
}
// The first string is the one passed to sweep::Names at the end, so a new window added here with
// it joins the sweep. The number in each lambda is the step of RankingWindow.
const sweep::Add windows[] = {
    {"ranking", "ranking", [](RealInput& input) { return RankingWindow(input, 0); }},
    {"ranking", "company card", [](RealInput& input) { return RankingWindow(input, 1); }},
    {"ranking", "buy offer", [](RealInput& input) { return RankingWindow(input, 2); }},
    {"ranking", "product list", [](RealInput& input) { return RankingWindow(input, 3); }},
    {"ranking", "quarterly report", [](RealInput& input) { return RankingWindow(input, 4); }},
};
// Ranking already derives from the test class, so only the parameter interface is added;
// TestWithParam would bring in a second test base.
class RankingSweep : public Ranking, public ::testing::WithParamInterface<std::string> {};
}  // namespace

// There is no Load here: the window's own function loads the scene, after writing the data it
// needs.
TEST_P(RankingSweep, EveryControlAnswersAClickAtItsCentreAndTheKeysReachIt) {
    RealInput input;
    sweep::Expect(input, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Windows, RankingSweep, ::testing::ValuesIn(sweep::Names("ranking")), sweep::TestName);
