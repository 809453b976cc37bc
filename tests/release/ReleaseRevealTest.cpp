// The production run, the reveals and the completion on the game screen, driven through the frames of the
// clock and through real input.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/Data.h"
#include "core/TimeController.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/InputField.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "fixtures/market-db/MarketDb.h"
#include "engine/Slider.h"
#include "release/BenchmarksController.h"
#include "release/CopiesPanel.h"
#include "release/Presentation.h"
#include "release/Rating.h"
#include "engine/Text.h"
#include "shell/DesktopFixture.h"
#include "shell/UIController.h"
#include "support/RealInput.h"
#include "support/Sweep.h"

namespace {

// The index is the office number that Finished stores in DevelopmentOffice, so the order is fixed:
// 2 has to be "Cpu" and 3 "OS".
const char* const kKeys[] = {"Smartphone", "Tablet", "Cpu", "OS"};

// A finished development of a product with its levels, price and cost.
void Finished(int slot, int office, int id, int price, int cost, int level = 3) {
    const std::string k = kKeys[office], si = std::to_string(id), ss = std::to_string(slot);
    // Raised and never lowered, so a test may fill its slots in any order.
    Data::SetInt("Developments", std::max(Data::GetInt("Developments"), slot + 1));
    Data::SetInt("DevelopmentOffice" + ss, office);
    Data::SetInt("DevelopmentComponent" + ss, id);
    Data::SetInt("DevelopmentNeeded" + ss, 1000);
    Data::SetInt("DevelopmentGenerated" + ss, 1000);
    Data::SetBool("DevelopmentFinished" + ss, true);
    Data::SetString(k + "Name" + si, k + " Nova " + si);
    Data::SetInt(k + "Price" + si, price);
    Data::SetInt(k + "ProductionCost" + si, cost);
    // Product 0 gets 400, the number the whole release test later expects as the line's highest
    // rate.
    Data::SetInt(k + "TechnologyRate" + si, 400 + 10 * id);
    // The array lengths are 62, 63, 23 and 36 for offices 0 to 3, with one level throughout. The
    // same 62 comes back where the best levels are checked.
    Data::SetIntArray(k + "Values" + si, std::vector<int>(office == 3 ? 36 : office == 2 ? 23 : office == 1 ? 63 : 62, level));
}

// Drives the panel by direct calls after Begin, without the selection and the keynote. Tests that
// need clicks and keys use the derived ReleaseInput.
class Release : public DesktopFixture {
protected:
    void SetUp() override {
        DesktopFixture::SetUp();
        market_db::Install();
        // At a unit cost of 100 this buys 200,000 copies, so a single product at the starting
        // slider of 50 gets 100,000.
        Data::SetLong("Balance", 20'000'000);
    }
    void TearDown() override {
        // These statics outlive the screen. A test that ends before its completion leaves the
        // release flag set, and the tutorial test leaves IsTraining set.
        Presentation::InPresentation = false;
        shell::TrainingController::IsTraining = false;
        engine::Random::Instance().ClearScript();
        DesktopFixture::TearDown();
    }
    // The game screen with the holds the release screen takes before its publish.
    CopiesPanel& Begin() {
        // The screen is loaded first, because the clock and the panel used below belong to it.
        Load();
        Presentation::InPresentation = true;
        Clock().Panel(true);
        // Saved before the lock is taken, since saving is skipped while the lock is held.
        Data::Save();
        Data::LockSave(true);
        EXPECT_TRUE(CopiesPanel::Instance());
        return *CopiesPanel::Instance();
    }
    static bool Shown(const engine::Ref<engine::CanvasGroup>& group) {
        return group && group->Owner()->ActiveInHierarchy() && group->Alpha() > 0.5f;
    }
    // Frames until the reveal of the product shown has ended (at most `limit` seconds).
    static void UntilRevealed(CopiesPanel& panel, float limit = 10) {
        // Steps of one frame, 600 at the default limit. Nothing is asserted when the limit is
        // reached, so a test that depends on the end checks RevealDone itself.
        for (float t = 0; t < limit && !panel.RevealDone(); t += 1.0f / 60) Seconds(1.0f / 60);
    }
};

TEST(RevealStars, WholeStarsFullTheNextItsFractionAndThePlainFinalLabel) {
    struct Case {
        float rating;
        int full;
        float next;
        const char* label;
    };
    // In the last case stars and label part ways: 9.96 fills nine stars and 0.96 of the tenth,
    // while the label rounds to one decimal, 10.0, and drops the zero.
    for (const Case c : {Case{10, 10, 0, "10"}, Case{7.0f, 7, 0, "7"}, Case{7.3f, 7, 0.3f, "7.3"}, Case{0.5f, 0, 0.5f, "0.5"},
                         Case{9.96f, 9, 0.96f, "10"}}) {
        const auto stars = CopiesPanel::StarsFor(c.rating);
        for (int s = 0; s < c.full; ++s) EXPECT_EQ(stars[static_cast<size_t>(s)], 1.0f) << c.rating << " star " << s;
        // A rating of 10 has no star after the full ones, and index 10 would lie past the end of
        // the ten.
        if (c.full < 10) {
            EXPECT_NEAR(stars[static_cast<size_t>(c.full)], c.next, 1e-4f) << c.rating;
        }
        for (int s = c.full + 1; s < 10; ++s) EXPECT_EQ(stars[static_cast<size_t>(s)], 0.0f) << c.rating << " star " << s;
        EXPECT_EQ(CopiesPanel::PlainRating(c.rating), c.label);
    }
}

TEST(ReleaseRecords, BestLevelsPricesAndBenchmarkBars) {
    // Best levels: the common length element-wise, then the product's own levels; nothing earlier is lost.
    EXPECT_EQ(CopiesPanel::MergeMaxValues({}, {3, 1}), (std::vector<int>{3, 1}));
    // The first two places give max(5, 3) = 5 and max(0, 1) = 1; the third exists only in the new
    // product, so its 4 is appended.
    EXPECT_EQ(CopiesPanel::MergeMaxValues({5, 0}, {3, 1, 4}), (std::vector<int>{5, 1, 4}));
    // The other way round the earlier list is the longer one, and its last two values stay
    // although the new product has none there.
    EXPECT_EQ(CopiesPanel::MergeMaxValues({5, 0, 9, 9}, {3, 1}), (std::vector<int>{5, 1, 9, 9}));
    // The price the line's highest price may take, with an average extra charge of 2.
    EXPECT_EQ(CopiesPanel::CappedPrice(300, 100, 2), 250);
    // The cap is cost times charge times 1.25, here 100 x 2 x 1.25 = 250. A price of 200 lies
    // below it and stays as it is.
    EXPECT_EQ(CopiesPanel::CappedPrice(200, 100, 2), 200);
    // With the cost raised to 1 the cap is 2.5, and the whole number taken from it is 2.
    EXPECT_EQ(CopiesPanel::CappedPrice(300, 0, 2), 2) << "a cost below 1 counts as 1";
}

TEST_F(Release, WholeReleaseThroughTheFramesPutsTheProductOnSaleAndGivesTheHoldsBack) {
    Finished(0, 0, 0, 500, 100);
    CopiesPanel& panel = Begin();
    // Counted after Begin, so it includes the hold taken there. The completion has to bring it
    // down by exactly one.
    const int pauses = Pauses();
    panel.Initialize({0}, 0);
    Seconds(0.5f);
    EXPECT_TRUE(Shown(panel.copiesPanel));
    // The money buys 200,000 copies at 100, and the slider stands at 50 percent, which makes
    // 100,000.
    EXPECT_EQ(panel.Components[0].Copies, 50 * (20'000'000 / 100) / 100);

    panel.ConfirmCopies();
    EXPECT_EQ(Data::GetLong("Balance"), 10'000'000);
    EXPECT_EQ(Data::GetLong("SmartphoneCopiesMade0"), 100'000);
    // The profit starts at minus the cost of the run, 100,000 copies at 100, and sales have to
    // earn it back.
    EXPECT_EQ(Data::GetLong("SmartphoneProfit0"), -10'000'000);
    EXPECT_TRUE(Data::GetBool("SmartphoneDevFinished0"));
    EXPECT_EQ(Data::GetString("SmartphoneReleaseDate0"), TimeController::GetDateString());
    // The slot is already free at the confirmation, although the product goes on sale only at the
    // completion.
    EXPECT_EQ(Data::GetInt("Developments"), 0) << "the development slot is freed";

    UntilRevealed(panel);
    ASSERT_TRUE(panel.RevealDone());
    EXPECT_FALSE(Shown(panel.copiesPanel));
    EXPECT_TRUE(Shown(panel.ratingPanel));
    // The default of -1 makes a rating that was never stored fail the next check.
    const float rating = Data::GetFloat("SmartphoneRating0", -1);
    EXPECT_GE(rating, 1.0f);
    EXPECT_EQ(panel.TotalLabel(), CopiesPanel::PlainRating(rating) + " / 10");
    // The product was rated against the market as it stood: its line's records are not written yet.
    EXPECT_TRUE(Data::GetIntArray("SmartphoneMaxValues").empty());
    EXPECT_EQ(Data::GetInt("SmartphoneRealAmount"), 0);
    EXPECT_EQ(Data::GetInt("Sellings"), 0);

    // No other product waits for its rating, so closing this one leads on to the benchmarks.
    panel.CloseRating();
    Seconds(0.6f);
    EXPECT_TRUE(Shown(panel.benchmarksPanel));
    EXPECT_FALSE(panel.ratingPanel->Owner()->ActiveSelf());
    panel.SkipBenchmarks();
    Seconds(0.1f);
    EXPECT_EQ(panel.Rank(0), 1);
    EXPECT_FLOAT_EQ(panel.BenchmarkFill(0), 1.0f);

    // The holds go back in the order pause, save lock, release flag: seen where the lock is given back.
    int pausesAtUnlock = -1;
    bool flagAtUnlock = false;
    // The order of the three steps cannot be seen once CloseBenchmarks has returned, so the sink
    // takes a snapshot at the moment the unlock is logged.
    engine::Log::SetSink([&](engine::Log::Level, std::string_view line) {
        if (line != "Save unlocked") return;
        pausesAtUnlock = Pauses();
        flagAtUnlock = Presentation::InPresentation;
    });
    panel.CloseBenchmarks();
    // The sink holds references to two locals of this test, so it is taken off before they go out
    // of scope.
    engine::Log::SetSink({});
    EXPECT_EQ(pausesAtUnlock, pauses - 1) << "the pause first";
    EXPECT_TRUE(flagAtUnlock) << "the flag last";
    EXPECT_EQ(Data::GetInt("SmartphoneRealAmount"), 1);
    // The line had no earlier record, so the merge yields the product's own 62 levels.
    EXPECT_EQ(Data::GetIntArray("SmartphoneMaxValues"), std::vector<int>(62, 3));
    EXPECT_EQ(Data::GetInt("SmartphoneMaxTechRate"), 400);
    EXPECT_EQ(Data::GetInt("SmartphoneLastReleaseDay"), TimeController::TotalDays);
    EXPECT_EQ(Data::GetInt("SmartphoneMaxPrice"), 250) << "500 at a cost of 100 passes the cap of 2 x 1.25";
    ASSERT_EQ(Data::GetInt("Sellings"), 1);
    EXPECT_EQ(Data::GetInt("SellingOffice0"), 0);
    EXPECT_EQ(Pauses(), pauses - 1);
    EXPECT_FALSE(Data::SaveLocked());
    EXPECT_FALSE(Presentation::InPresentation);
    EXPECT_FALSE(panel._initialized);

    // A second completion does nothing.
    panel.CloseBenchmarks();
    // The closed release is recognised by its state: neither the product count nor the pauses move
    // a second time.
    EXPECT_EQ(Data::GetInt("SmartphoneRealAmount"), 1);
    EXPECT_EQ(Pauses(), pauses - 1);

    // On sale: the days sell it.
    Clock().TimeScaleButton(1);
    Seconds(7);
    EXPECT_GT(Data::GetLong("SmartphoneCopiesSold0"), 0);
}

TEST_F(Release, SkipsSpeedTheRevealUpToThreeAndTheNextProductStartsAgainAtOne) {
    Finished(0, 0, 0, 500, 100);
    Finished(1, 1, 0, 400, 100);
    CopiesPanel& panel = Begin();
    panel.Initialize({0, 1}, 0);
    panel.ConfirmCopies();
    // Gives the reveal time to get going before the skips.
    Seconds(1.2f);
    // A skip adds 0.5 to a start of 1. The fourth reaches 3, and the fifth shows that it stays
    // there.
    for (const float expected : {1.5f, 2.0f, 2.5f, 3.0f, 3.0f}) {
        panel.SkipRating();
        EXPECT_FLOAT_EQ(panel._ratingSpeedMult, expected);
    }
    UntilRevealed(panel);
    panel.CloseRating();
    // With another product waiting, closing moves the index on instead of opening the benchmarks.
    EXPECT_EQ(panel._rateID, 1);
    Seconds(0.8f);
    // The 3 reached on the first product must not carry over to the second.
    EXPECT_FLOAT_EQ(panel._ratingSpeedMult, 1.0f);
    UntilRevealed(panel);
    EXPECT_GE(Data::GetFloat("TabletRating0", -1), 1.0f);
    panel.CloseRating();
    Seconds(0.6f);
    EXPECT_TRUE(Shown(panel.benchmarksPanel));
}

TEST_F(Release, RankAndHalfBarAgainstABetterRival) {
    Finished(0, 2, 0, 300, 100);
    CopiesPanel& panel = Begin();
    const int score = BenchmarksController::GetBenchmarkPoints(2, Data::GetIntArray("CpuValues0"));
    ASSERT_GT(score, 0);
    // The rival gets twice the product's own score, which puts the product second and fills its
    // bar to score / (2 x score) = 0.5. It is added after Begin because the controller comes with
    // the loaded screen.
    BenchmarksController::Instance()->AddBenchmarkProduct(2, 0, 0, score * 2);
    panel.Initialize({0}, 0);
    panel.ConfirmCopies();
    UntilRevealed(panel);
    panel.CloseRating();
    Seconds(0.6f);
    panel.SkipBenchmarks();
    Seconds(0.1f);
    EXPECT_EQ(panel.Rank(0), 2);
    EXPECT_NEAR(panel.BenchmarkFill(0), 0.5f, 1e-4f);
    EXPECT_EQ(panel.benchmarkRows[0].rank->GetText(), "#2");
}

TEST_F(Release, SystemsAloneSkipTheRunAndAPrivateOneIsNeverSold) {
    Finished(0, 3, 0, 0, 1);
    Finished(1, 3, 1, 20, 1);
    // Type 0 keeps the system private and type 1 offers it for sale. Both are rated and counted,
    // but they part at the completion.
    Data::SetInt("OSLicenseType0", 0);
    Data::SetInt("OSLicenseType1", 1);
    Data::SetBool("OSForTablets1", true);
    CopiesPanel& panel = Begin();
    // ConfirmCopies is never called in this test: with nothing but systems in the list, Initialize
    // publishes them and goes on to the ratings by itself.
    panel.Initialize({0, 1}, 0);
    Seconds(0.5f);
    EXPECT_FALSE(Shown(panel.copiesPanel));
    EXPECT_TRUE(Shown(panel.ratingPanel));
    EXPECT_EQ(Data::GetLong("Balance"), 20'000'000) << "nothing is paid";
    // Read with a default of -1, so a stored 0 would fail as well: a system gets no copies entry
    // at all.
    EXPECT_EQ(Data::GetLong("OSCopiesMade0", -1), -1);
    EXPECT_EQ(Data::GetLong("OSProfit1", -1), -1);
    EXPECT_TRUE(Data::GetBool("OSDevFinished0"));
    EXPECT_TRUE(Data::GetBool("OSDevFinished1"));
    EXPECT_EQ(Data::GetInt("Developments"), 0);

    for (int product = 0; product < 2; ++product) {
        UntilRevealed(panel);
        panel.CloseRating();
    }
    Seconds(0.6f);
    panel.CloseBenchmarks();
    EXPECT_EQ(Data::GetInt("OSRealAmount"), 2);
    // The count by target follows the tablet flag: system 1 has it and counts for tablets, system
    // 0 lacks it and counts for smartphones.
    EXPECT_EQ(Data::GetInt("OSRealAmountSmartphone"), 1);
    EXPECT_EQ(Data::GetInt("OSRealAmountTablet"), 1);
    ASSERT_EQ(Data::GetInt("Sellings"), 1) << "the private system is not sold";
    // The one selling entry is slot 0 and holds product id 1, so leaving out the private system
    // leaves no gap.
    EXPECT_EQ(Data::GetInt("SellingId0"), 1);
}

TEST_F(Release, TutorialCompletesBeforeTheBenchmarksAndStillAddsThem) {
    Finished(0, 2, 0, 300, 100);
    CopiesPanel& panel = Begin();
    panel.Initialize({0}, 0);
    // The tutorial's production step reads the run and confirms it.
    auto& link = shell::TrainingController::Link();
    // The tutorial reaches the panel through these callbacks alone, and calling an empty one would
    // end the test, so they are checked first.
    ASSERT_TRUE(link.totalBudjetUsed && link.firstProductionCost && link.confirmCopies);
    EXPECT_EQ(link.totalBudjetUsed(), panel.totalBudjetUsed);
    EXPECT_EQ(link.firstProductionCost(), 100);
    link.confirmCopies();
    EXPECT_EQ(Data::GetLong("CpuCopiesMade0"), 100'000);
    UntilRevealed(panel);
    // Set only now, so the run and the reveal go their normal way and the closing alone takes the
    // tutorial's path.
    shell::TrainingController::IsTraining = true;
    panel.CloseRating();
    EXPECT_FALSE(Presentation::InPresentation) << "completed at once";
    EXPECT_EQ(Data::GetInt("CpuRealAmount"), 1);
    const auto list = BenchmarksController::Instance()->GetBenchmarksList(2);
    // Company -1 marks the player's own entries. Exactly one shows that the product was entered
    // although the benchmark panel never opened, and that it was not entered twice.
    EXPECT_EQ(std::count_if(list.begin(), list.end(), [](const auto& entry) { return entry.company == -1; }), 1);
    Seconds(0.6f);
    EXPECT_FALSE(panel.benchmarksPanel->Owner()->ActiveSelf());
    panel.CloseBenchmarks();
    EXPECT_EQ(Data::GetInt("CpuRealAmount"), 1) << "the close control after it does nothing";
}

TEST_F(Release, MissingCameraValuesReadAsZeros) {
    Finished(0, 0, 0, 500, 100);
    // One value where three rows are read, and the other modules have no array at all. Both cases
    // have to give zeros.
    Data::SetIntArray("SmartphoneCamera0Values0", {2});  // short: the rest read as 0
    CopiesPanel& panel = Begin();
    panel.Initialize({0}, 0);
    panel.ConfirmCopies();
    UntilRevealed(panel);
    panel.CloseRating();
    panel.CloseBenchmarks();
    // "camera" at level 3: four modules, only the first with a value.
    int expected = Data::ComponentTechnologyRate(0, 28, 2) + Data::ComponentTechnologyRate(0, 29, 0) +
                   Data::ComponentTechnologyRate(0, 30, 0);
    // Modules 1 to 3 add the rates at value 0, which need not be nothing, so they are summed like
    // the first.
    for (int module = 1; module < 4; ++module)
        for (int row = 28; row <= 30; ++row) expected += Data::ComponentTechnologyRate(0, row, 0);
    EXPECT_EQ(Data::GetInt("SmartphoneMaxCameraTechRate"), expected);
}

// ---- real input ---------------------------------------------------------------------------------

class ReleaseInput : public Release {};

TEST_F(ReleaseInput, PlayerSplitsTheMoneyTypesCopiesAndWatchesTheReveal) {
    // Set before Begin, which saves the game; it replaces the 20,000,000 from SetUp.
    Data::SetLong("Balance", 60'000'000);
    Finished(0, 0, 0, 500, 100);
    Finished(1, 1, 0, 400, 200);
    RealInput input;
    CopiesPanel& panel = Begin();
    panel.Initialize({0, 1}, 0);
    input.Seconds(0.5f);
    // The first slider dragged to its end by the keys: 100 against 50.
    input.Click(RealInput::Find("Canvas/Release/ProductionRun/Card/Sliders/Row0/Slider"));
    // The click at the centre leaves the slider at 50, so 50 presses reach the end and ten more
    // show that it stops there.
    for (int i = 0; i < 60; ++i) input.Key(engine::Key::Right);
    EXPECT_FLOAT_EQ(panel.SliderValue(0), 100);
    // The sliders stand at 100 and 50, so the first product's share is 100 / 150, cut to 66
    // percent. Its part of 600,000 affordable copies is 396,000.
    EXPECT_EQ(panel.Components[0].Copies, 66 * (60'000'000 / 100) / 100);

    input.Click(RealInput::Find("Canvas/Release/ProductionRun/Card/Sliders/TypedNumbers"));
    input.Seconds(0.4f);
    auto* field = RealInput::Find("Canvas/Release/ProductionRun/Card/Fields/Row1/Copies");
    input.Click(field);
    field->GetComponent<engine::InputField>()->SetSelection(0, 100);
    // The comma is typed as part of the number: it has to be read as a separator and still be
    // there in the field.
    input.Type("12,500");
    EXPECT_EQ(panel.Components[1].Copies, 12'500);
    EXPECT_EQ(field->GetComponent<engine::InputField>()->GetText(), "12,500");

    input.Click(RealInput::Find("Canvas/Release/ProductionRun/Card/Confirm"));
    EXPECT_EQ(Data::GetLong("TabletCopiesMade0"), 12'500);
    input.Seconds(1.3f);
    input.Click(RealInput::Find("Canvas/Release/RatingReveal/Card"));  // hurries the reveal
    // A click on the card does the same as SkipRating, one step from 1 to 1.5.
    EXPECT_FLOAT_EQ(panel._ratingSpeedMult, 1.5f);
    UntilRevealed(panel);
    input.Seconds(0.4f);
    input.Click(RealInput::Find("Canvas/Release/RatingReveal/Card/Close"));
    EXPECT_EQ(panel._rateID, 1);
}

// An entry registers under "release" a function that brings the game into one state and returns
// the window to sweep. They call the panel directly and do not take the holds of Begin.
const sweep::Add windows[] = {
    {"release", "production run", [](RealInput& input) {
         Data::SetLong("Balance", 60'000'000);
         Finished(0, 0, 0, 500, 100);
         Finished(1, 2, 0, 300, 100);
         engine::Screens::Load("MainScene");
         input.Seconds(1.0f);
         CopiesPanel::Instance()->Initialize({0, 1}, 0);
         input.Seconds(0.5f);
         return RealInput::Find("Canvas/Release/ProductionRun");
     }},
    {"release", "production run typed", [](RealInput& input) {
         Data::SetLong("Balance", 60'000'000);
         Finished(0, 0, 0, 500, 100);
         engine::Screens::Load("MainScene");
         input.Seconds(1.0f);
         CopiesPanel::Instance()->Initialize({0}, 0);
         // Switches from the sliders to the typed fields, so the sweep meets the controls that the
         // entry above does not show.
         CopiesPanel::Instance()->ClickInputFieldsButton();
         input.Seconds(0.5f);
         return RealInput::Find("Canvas/Release/ProductionRun");
     }},
    {"release", "rating reveal", [](RealInput& input) {
         Finished(0, 0, 0, 500, 100);
         engine::Screens::Load("MainScene");
         input.Seconds(1.0f);
         CopiesPanel::Instance()->Initialize({0}, 0);
         CopiesPanel::Instance()->ConfirmCopies();
         // A fixed wait with no skip, so the reveal runs on at its normal speed before the window
         // is swept.
         input.Seconds(7.0f);
         return RealInput::Find("Canvas/Release/RatingReveal");
     }},
    {"release", "benchmark reveal", [](RealInput& input) {
         Finished(0, 0, 0, 500, 100);
         engine::Screens::Load("MainScene");
         input.Seconds(1.0f);
         CopiesPanel::Instance()->Initialize({0}, 0);
         CopiesPanel::Instance()->ConfirmCopies();
         input.Seconds(7.0f);
         CopiesPanel::Instance()->CloseRating();
         // The benchmarks are not skipped either; the wait gives the bars time to finish before
         // their controls are tried.
         input.Seconds(5.0f);
         return RealInput::Find("Canvas/Release/BenchmarkReveal");
     }},
};

// The parameter is the name of a registered window, which sweep::Expect uses to prepare it and try
// its controls.
class ReleaseSweep : public Release, public ::testing::WithParamInterface<std::string> {};

}  // namespace

TEST_P(ReleaseSweep, EveryControlAnswersAClickAtItsCentreAndTheKeysReachIt) {
    RealInput input;
    sweep::Expect(input, GetParam());
}

// The names come from the entries above, so a new window gets its test without a change here.
INSTANTIATE_TEST_SUITE_P(Windows, ReleaseSweep, ::testing::ValuesIn(sweep::Names("release")), sweep::TestName);

namespace {

// What a label draws: its laid-out pieces, in order.
std::string Drawn(const engine::Text* label) {
    // Taken from the layout and not from GetText, because during the typing the two differ: the
    // layout holds just the characters shown so far.
    std::string text;
    for (const auto& piece : label->CurrentLayout().pieces) text += piece.text;
    return text;
}

}  // namespace

TEST_F(ReleaseInput, ReviewsTypeThemselvesByVisibleCharactersAndTheAnalysisOpensFromTheRating) {
    Finished(0, 0, 0, 500, 100);
    RealInput input;
    CopiesPanel& panel = Begin();
    panel.Initialize({0}, 0);
    input.Seconds(0.5f);
    input.Click(RealInput::Find("Canvas/Release/ProductionRun/Card/Confirm"));
    // Every frame of the reveal: a review shows the start of its text, never a tag.
    bool typing = false;
    // Checked frame by frame, since a tag that shows for a single frame would be missed by looking
    // only at the end.
    for (int frame = 0; frame < 900 && !panel.RevealDone(); ++frame) {
        input.Frames(1);
        for (const auto& reviewer : panel.reviewers) {
            const engine::Text* review = reviewer.review.Get();
            // Reviews that have not appeared yet have nothing to compare.
            if (!review || !review->Owner()->ActiveInHierarchy()) continue;
            const std::string drawn = Drawn(review);
            EXPECT_EQ(drawn.find('<'), std::string::npos) << drawn;
            std::string whole = review->GetText();
            // Spaces are taken out on both sides, so one lost where a line wraps does not count as
            // a difference.
            std::erase(whole, ' ');
            std::string start = drawn;
            std::erase(start, ' ');
            // What is drawn must be a prefix of the full text: with "Good ph" drawn, "Goodph" is
            // compared with the first six characters of the whole.
            EXPECT_EQ(whole.compare(0, start.size(), start), 0) << drawn << " | " << review->GetText();
            // Set once a frame shows some but not all of a review. Without it the test would also
            // pass if the reviews appeared whole at once.
            typing = typing || (!drawn.empty() && start.size() < whole.size());
        }
    }
    ASSERT_TRUE(panel.RevealDone());
    EXPECT_TRUE(typing) << "a review was seen half typed";
    input.Seconds(0.4f);
    auto* analysis = RealInput::Find("Canvas/Release/RatingReveal/Card/Analysis");
    // The button has to be active after the reveal, as the click below lands on its place on the
    // screen.
    ASSERT_TRUE(analysis && analysis->ActiveInHierarchy());
    input.Click(analysis);
    input.Seconds(0.5f);
    auto* rating = Rating::Instance();
    ASSERT_TRUE(rating && rating->ratingAnalysisPanel);
    EXPECT_TRUE(rating->ratingAnalysisPanel->Owner()->ActiveInHierarchy()) << "the rating analysis opens";
    // An open panel could still be empty, so at least one row is asked for.
    EXPECT_GT(rating->analysisRows.size(), 0u);
}
