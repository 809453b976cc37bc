// A release played on the real game screen from the desktop's card to the products selling, through real
// clicks and then through the keys alone; and a release left at every step, reloaded from the store.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Data.h"
#include "core/TimeController.h"
#include "core/Variables.h"
#include "core/DesignString.h"
#include "engine/Canvas.h"
#include "engine/EventSystem.h"
#include "engine/InputField.h"
#include "engine/Navigation.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "release/CopiesPanel.h"
#include "shell/MenuDevelopment.h"
#include "release/Presentation.h"
#include "release/PresentationComponent.h"
#include "shell/SellingComponent.h"
#include "shell/DesktopFixture.h"
#include "shell/Initialization.h"
#include "shell/TrainingController.h"
#include "shell/UIController.h"
#include "support/RealInput.h"
#include "support/Sweep.h"

namespace {

using engine::Key;

// Slot 0 a phone, slot 1 a processor, both finished; the company can afford a presentation.
class ReleasePlay : public DesktopFixture {
protected:
    // Fills Data in memory and then saves it, so a test starts with memory and store alike.
    // Whatever a later check finds to differ was written by the release itself.
    void SetUp() override {
        DesktopFixture::SetUp();
        engine::Navigation::Reset();
        // Must come before the calls of Finished below, which size a product's Values array by the
        // database line of its office.
        Data::LoadDatabaseFrom(engine::Resources::Root() / "Database");
        Data::SetBool("StartRelease", true);  // the rivals' first year is out already
        // The tests choose Tier1, which costs 10,000,000, so 50,000,000 is left for the production
        // run.
        Data::SetLong("Balance", 60'000'000);
        Data::SetString("CompanyName", "Northwind Mobile");
        Data::SetBoolSetting("PresentationsUnlocked", true);
        Data::SetBoolSetting("PresentationInfoShown", true);
        // Writes DevelopmentOffice0 = 0 and DevelopmentComponent0 = 2, and the product itself
        // under keys such as SmartphonePrice2 = 499. Slot and product id are separate numbers.
        Finished(0, 0, 2, "Aurora 4", 499, 120);
        Finished(1, 2, 0, "Quanta X2", 180, 60);
        Data::SetIntSetting("SavesAmount", 1);
        Data::SetBoolSetting("orlimast_pre_registered", true);  // the menu shows no promotion over Play
        Data::Save();  // the game as it stands before the release
    }
    void TearDown() override {
        // Navigation is static and outlives the fixture, so it is reset after a test as well as
        // before one.
        engine::Navigation::Reset();
        DesktopFixture::TearDown();
    }

    // Two sets of keys are filled: the Development keys end in the slot, the product's own keys
    // start with the office's name and end in the product id. The release finds the product by
    // reading office and id from the slot.
    static void Finished(int slot, int office, int id, const char* name, int price, int cost) {
        const std::string key(Variables::OfficeKeys[static_cast<size_t>(office)]), si = std::to_string(id),
            ss = std::to_string(slot);
        // The maximum keeps a higher count that is already there, so slots can be filled in any
        // order. The count covers the slots from 0 up, so none below the highest may be left out.
        Data::SetInt("Developments", std::max(Data::GetInt("Developments"), slot + 1));
        Data::SetInt("DevelopmentOffice" + ss, office);
        Data::SetInt("DevelopmentComponent" + ss, id);
        // Needed and generated work are equal, which agrees with the finished flag set below.
        Data::SetInt("DevelopmentNeeded" + ss, 1000);
        Data::SetInt("DevelopmentGenerated" + ss, 1000);
        Data::SetBool("DevelopmentFinished" + ss, true);
        Data::SetString(key + "Name" + si, name);
        Data::SetInt(key + "Price" + si, price);
        Data::SetInt(key + "ProductionCost" + si, cost);
        Data::SetInt(key + "TechnologyRate" + si, 300 + 10 * id);
        Data::SetString(key + "Design" + si, DesignString::DefaultDesign(office));
        Data::SetIntArray(key + "Values" + si, std::vector<int>(Data::DatabaseLine(office).size(), 1));
    }

    // This and Run() dereference the live instance unchecked, so a test loads MainScene before it
    // uses either.
    static Presentation& P() { return *Presentation::Instance; }
    static CopiesPanel& Run() { return *CopiesPanel::Instance(); }
    // Looks a row up by its development slot and not by its place in the list, so the tests do not
    // depend on how the list is sorted.
    static PresentationComponent* Row(int slot) {
        for (const auto& row : P().Components())
            if (row->DevID() == slot) return row.Get();
        // Callers go straight on to Owner(), so they ask only for slots that SetUp has filled.
        return nullptr;
    }
    static engine::GameObject* At(const char* path) {
        auto* object = RealInput::Find(path);
        // EXPECT and not ASSERT, because ASSERT needs a function that returns void. A missing path
        // is recorded with its name and null goes back to the caller.
        EXPECT_NE(object, nullptr) << path;
        return object;
    }
    static bool Open(const engine::Ref<engine::CanvasGroup>& group) {
        // Being active is not enough, since a panel that fades is active while still nearly
        // invisible. It counts as open once its alpha is past one half.
        return group && group->Owner()->ActiveInHierarchy() && group->Alpha() > 0.5f;
    }
    static std::string SelectedPath() { return sweep::PathOf(RealInput::Selected()); }
    // Frames until the reveal of the product shown has ended.
    static void UntilRevealed(RealInput& input) {
        // The bound of 900 frames turns a reveal that never ends into a failed assertion instead
        // of an endless loop. That ASSERT leaves this helper only; the calling test runs on.
        for (int i = 0; i < 900 && !Run().RevealDone(); ++i) input.Frames(1);
        ASSERT_TRUE(Run().RevealDone());
    }
    static std::vector<std::string> OnSale() {
        std::vector<std::string> names;
        // Goes by the cards on the desktop, not by the Sellings count in Data, so a product that
        // was stored but got no card is missing from the result.
        for (const auto& card : shell::UIController::Instance->Sellings()) {
            const std::string key(Variables::OfficeKeys[static_cast<size_t>(card->OfficeID())]);
            names.push_back(Data::GetString(key + "Name" + std::to_string(card->ProductID())));
        }
        return names;
    }
    // The release done: both products on sale, the holds given back, the money paid.
    void ExpectReleased(std::int64_t balanceBefore) {
        // The order is that of the slots, phone first, even in the mouse test, where the processor
        // is picked and presented first.
        EXPECT_EQ(OnSale(), (std::vector<std::string>{"Aurora 4", "Quanta X2"}));
        for (const auto& card : shell::UIController::Instance->Sellings()) {
            EXPECT_TRUE(card->Owner()->ActiveInHierarchy());
            EXPECT_FLOAT_EQ(card->Transform().LocalScale().x, 1.0f) << "the card has grown in, it shows";
        }
        // The desktop's list and the stored count are checked separately, since a card could
        // outlive its slot or the other way round.
        EXPECT_TRUE(shell::UIController::Instance->Developments().empty());
        EXPECT_EQ(Data::GetInt("Developments"), 0);
        EXPECT_FALSE(Presentation::InPresentation);
        EXPECT_FALSE(Data::SaveLocked());
        EXPECT_EQ(Pauses(), 0);
        // The run's price is worked out again from the recorded copies and the unit costs given in
        // SetUp. 900 processors at 60, for example, make 54,000.
        const std::int64_t run = Data::GetLong("SmartphoneCopiesMade2") * 120 + Data::GetLong("CpuCopiesMade0") * 60;
        EXPECT_GT(run, 0);
        // The argument is the balance before the tier was paid, so a charge taken twice or left
        // out shows up here.
        EXPECT_EQ(Data::GetLong("Balance"), balanceBefore - 10'000'000 - run) << "the tier and the run are paid";
    }
};

}  // namespace

TEST_F(ReleasePlay, ByMouseFromTheCardToProductsSellingOnTheDesktop) {
    RealInput input;
    engine::Screens::Load("MainScene");
    input.Seconds(1.0f);
    auto& desktop = *shell::UIController::Instance;
    // An ASSERT, because the next step indexes the first card.
    ASSERT_EQ(desktop.Developments().size(), 2u);
    input.Click(desktop.Developments()[0]->Owner());
    input.Seconds(1.2f);
    ASSERT_TRUE(Presentation::InPresentation);

    input.Click(Row(1)->Owner());  // the processor first: presented first, produced in slot order
    input.Seconds(0.3f);
    input.Click(Row(0)->Owner());
    input.Seconds(0.3f);
    input.Click(At("Canvas/Presentation/Selection/Continue"));
    input.Seconds(0.5f);
    input.Click(At("Canvas/Presentation/Tiers/Tier1"));
    // The tier is charged at the click, before the keynote runs: 60,000,000 less 10,000,000.
    EXPECT_EQ(Data::GetLong("Balance"), 50'000'000);

    std::vector<std::string> presented;
    for (int product = 0; product < 2; ++product) {
        input.Seconds(3.0f);  // watched a while
        // Read while the keynote still shows this product, because the clicks below replace the
        // name. The order is compared after the loop.
        presented.push_back(P().productName->GetText());
        input.Click(At("Canvas/KeynoteLayer/Keynote"));  // hurried
        input.Seconds(0.3f);
        input.Click(At("Canvas/KeynoteLayer/Keynote"));  // the overview
        // After 9.5 seconds the first overview has ended by itself, so one click leaves it. The
        // second is still running after 1 second and needs two: one to hurry it and one to leave.
        input.Seconds(product == 0 ? 9.5f : 1.0f);        // the first overview watched to its end
        if (product == 1) {
            input.Click(At("Canvas/KeynoteLayer/Overview"));  // hurried
            input.Seconds(0.2f);
        }
        input.Click(At("Canvas/KeynoteLayer/Overview"));
    }
    EXPECT_EQ(presented, (std::vector<std::string>{"Quanta X2", "Aurora 4"}));
    input.Seconds(0.6f);
    ASSERT_TRUE(Open(Run().copiesPanel));
    // From here on the store keeps what was saved before the run, until the completion gives the
    // lock back.
    EXPECT_TRUE(Data::SaveLocked());

    // The phone's slider dragged to three quarters, the processor's copies typed.
    auto* slider = At("Canvas/Release/ProductionRun/Card/Sliders/Row0/Slider");
    const auto centre = RealInput::CentreOf(slider);
    const float width = slider->Transform().WorldRect().width;
    // The centre stands for 50 on the scale of 0 to 100, and a quarter of the width further right
    // adds 25, so about 75 is expected.
    input.Click({centre.x + width / 4, centre.y});
    EXPECT_NEAR(Run().SliderValue(0), 75, 2);
    input.Click(At("Canvas/Release/ProductionRun/Card/Sliders/TypedNumbers"));
    input.Seconds(0.4f);
    auto* field = At("Canvas/Release/ProductionRun/Card/Fields/Row1/Copies");
    input.Click(field);
    // A selection longer than the text covers it whole, so typing replaces the proposed number
    // instead of adding digits to it.
    field->GetComponent<engine::InputField>()->SetSelection(0, 100);
    input.Type("900");
    EXPECT_EQ(Run().Components[1].Copies, 900);
    // Read after the typing and before Confirm, to prove that confirming stores the number the
    // panel held.
    const std::int64_t phones = Run().Components[0].Copies;
    EXPECT_GT(phones, 0);
    input.Click(At("Canvas/Release/ProductionRun/Card/Confirm"));
    EXPECT_EQ(Data::GetLong("SmartphoneCopiesMade2"), phones);
    EXPECT_EQ(Data::GetLong("CpuCopiesMade0"), 900);

    for (int product = 0; product < 2; ++product) {
        input.Seconds(1.5f);
        // The first click on the card only speeds the reveal up. The product is left with Close,
        // once the reveal has ended.
        input.Click(At("Canvas/Release/RatingReveal/Card"));  // hurried
        UntilRevealed(input);
        input.Seconds(0.3f);
        input.Click(At("Canvas/Release/RatingReveal/Card/Close"));
    }
    input.Seconds(0.6f);
    ASSERT_TRUE(Open(Run().benchmarksPanel));
    input.Click(At("Canvas/Release/BenchmarkReveal/Card"));  // skipped
    input.Seconds(0.2f);
    // The first click jumps to the final ranking without closing the panel, so the row's label can
    // be compared with the computed rank.
    EXPECT_EQ(Run().benchmarkRows[1].rank->GetText(), "#" + std::to_string(Run().Rank(1)));
    input.Click(At("Canvas/Release/BenchmarkReveal/Card/Close"));
    input.Seconds(0.5f);
    ExpectReleased(60'000'000);

    // The days sell both; the processor's 900 copies run out and the desktop says so.
    const std::int64_t balance = Data::GetLong("Balance");
    input.Click(At("Canvas/TimeSpeed1"));
    // Allows 30 days of 2 seconds at 60 frames, 3600 frames in all, and stops as soon as one card
    // leaves the desktop.
    for (int i = 0; i < 60 * 2 * 30 && OnSale().size() == 2; ++i) input.Frames(1);
    EXPECT_GT(Data::GetLong("SmartphoneCopiesSold2"), 0);
    // Exactly the 900 made: the last day must not sell more than the stock.
    EXPECT_EQ(Data::GetLong("CpuCopiesSold0"), 900);
    EXPECT_GT(Data::GetLong("Balance"), balance);
    EXPECT_EQ(OnSale(), (std::vector<std::string>{"Aurora 4"}));
    input.Seconds(1.0f);
    EXPECT_EQ(desktop.notificationTitle->GetText(), "Quanta X2");
    EXPECT_TRUE(desktop.notificationCg->Owner()->ActiveInHierarchy());
}

TEST_F(ReleasePlay, ByTheKeysAloneFromTheDesktopToProductsSelling) {
    // Undoes the setting from SetUp, so the tier view opens with its hint over it and the keys
    // have to go there and come back.
    Data::SetBoolSetting("PresentationInfoShown", false);  // the first presentation: its hint shows once
    RealInput input;
    engine::Screens::Load("MainScene");
    input.Seconds(1.0f);
    // The first key gives the taskbar the keys; up and left reach the developments' first card.
    for (Key k : {Key::Down, Key::Up, Key::Left, Key::Left, Key::Left}) {
        input.Key(k);
        // A few frames between keys let the selection settle before the next key moves on from it.
        input.Frames(3);
    }
    ASSERT_EQ(RealInput::Selected(), shell::UIController::Instance->Developments()[0]->Owner()) << SelectedPath();
    input.Key(Key::Return);
    input.Seconds(1.2f);
    ASSERT_TRUE(Presentation::InPresentation);
    // Two rows lie one under the other, not spread over the list's height.
    const auto first = Row(0)->Owner()->Transform().WorldRect(), second = Row(1)->Owner()->Transform().WorldRect();
    // World y grows upwards, so this is the gap between the bottom of the first row and the top of
    // the second. It must stay under half a row.
    EXPECT_LT(first.y - (second.y + second.height), first.height / 2);

    // The first row has the keys: Submit picks it, the arrows move on.
    EXPECT_EQ(RealInput::Selected(), Row(0)->Owner()) << SelectedPath();
    input.Key(Key::Return);
    input.Key(Key::Down);
    EXPECT_EQ(RealInput::Selected(), Row(1)->Owner()) << SelectedPath();
    input.Key(Key::Return);
    input.Seconds(0.3f);
    EXPECT_EQ(P().selectedComponents, (std::vector<int>{0, 1}));
    input.Key(Key::Down);
    EXPECT_EQ(SelectedPath(), "Canvas/Presentation/Selection/Continue");
    input.Key(Key::Return);
    input.Seconds(0.5f);
    ASSERT_TRUE(P().TierViewShown());
    ASSERT_TRUE(RealInput::Selected() &&
                RealInput::Selected()->IsChildOf(shell::TrainingController::Instance->presentationInfo.panel->Owner()))
        << "the hint takes the keys: " << SelectedPath();
    input.Key(Key::Return);  // got it
    input.Seconds(0.5f);
    EXPECT_EQ(SelectedPath(), "Canvas/Presentation/Tiers/Tier0") << "the keys come back to the first tier";
    input.Key(Key::Right);
    // Right has moved from Tier0 to Tier1, the tier that costs 10,000,000.
    input.Key(Key::Return);
    EXPECT_EQ(Data::GetLong("Balance"), 50'000'000);

    for (int product = 0; product < 2; ++product) {
        input.Seconds(0.8f);
        // Return does the work of all four steps, and what it does depends on the state of the
        // keynote. The waits let one state begin before the next press, or two presses could fall
        // into the same one.
        input.Key(Key::Return);  // hurried
        input.Seconds(0.3f);
        input.Key(Key::Return);  // the overview
        input.Seconds(0.8f);
        input.Key(Key::Return);  // hurried
        input.Seconds(0.2f);
        input.Key(Key::Return);  // the next product, or the production run
    }
    input.Seconds(0.6f);
    ASSERT_TRUE(Open(Run().copiesPanel));

    // The keys start on the first slider: Right moves it up, Down goes to the next row.
    EXPECT_EQ(SelectedPath(), "Canvas/Release/ProductionRun/Card/Sliders/Row0/Slider");
    for (int i = 0; i < 10; ++i) input.Key(Key::Right);
    // A slider starts at 50 and a key press moves it by 1, so ten presses to the right give 60. On
    // the second row twenty to the left give 30.
    EXPECT_FLOAT_EQ(Run().SliderValue(0), 60);
    input.Key(Key::Down);
    EXPECT_EQ(SelectedPath(), "Canvas/Release/ProductionRun/Card/Sliders/Row1/Slider");
    for (int i = 0; i < 20; ++i) input.Key(Key::Left);
    EXPECT_FLOAT_EQ(Run().SliderValue(1), 30);
    input.Key(Key::Down);
    EXPECT_EQ(SelectedPath(), "Canvas/Release/ProductionRun/Card/Confirm");
    input.Key(Key::Left);
    EXPECT_EQ(SelectedPath(), "Canvas/Release/ProductionRun/Card/Sliders/TypedNumbers");
    input.Key(Key::Right);
    EXPECT_EQ(SelectedPath(), "Canvas/Release/ProductionRun/Card/Confirm");
    // Read before the confirming key, so the charge can be compared with the budget the panel
    // showed.
    const std::int64_t run = Run().totalBudjetUsed;
    input.Key(Key::Return);
    EXPECT_EQ(Data::GetLong("Balance"), 50'000'000 - run);

    for (int product = 0; product < 2; ++product) {
        input.Seconds(1.5f);
        input.Key(Key::Escape);  // Cancel hurries the reveal
        // Cancel acts as a hurry here and does not close the panel: the speed goes from 1 to 1.5.
        EXPECT_FLOAT_EQ(Run()._ratingSpeedMult, 1.5f);
        UntilRevealed(input);
        input.Seconds(0.3f);
        EXPECT_EQ(SelectedPath(), "Canvas/Release/RatingReveal/Card/Close");
        input.Key(Key::Return);
    }
    input.Seconds(0.6f);
    ASSERT_TRUE(Open(Run().benchmarksPanel));
    EXPECT_EQ(SelectedPath(), "Canvas/Release/BenchmarkReveal/Card/Close");
    // Two products, two rows: the close control sits right under the second, no empty third row between.
    const auto closeRect = RealInput::Selected()->Transform().WorldRect();
    const auto rowRect = Run().benchmarkRows[1].object->Transform().WorldRect();
    // The gap from the bottom of the second row to the top of the close control. An empty third
    // row between them would make it at least one row high.
    EXPECT_LT(rowRect.y - (closeRect.y + closeRect.height), rowRect.height);
    input.Key(Key::Return);
    input.Seconds(0.5f);
    ExpectReleased(60'000'000);

    // Back on the desktop the keys start the clock, and the days sell both products.
    for (Key k : {Key::Down, Key::Up, Key::Left}) {
        input.Key(k);
        input.Frames(3);
    }
    ASSERT_EQ(SelectedPath(), "Canvas/TimeSpeed1");
    input.Key(Key::Return);
    const std::int64_t balance = Data::GetLong("Balance");
    // Five days at 2 seconds each. The check below asks for four, which leaves room for a day not
    // yet complete.
    input.Seconds(2.0f * 5);
    EXPECT_GE(TimeController::TotalDays, 4);
    EXPECT_GT(Data::GetLong("SmartphoneCopiesSold2"), 0);
    EXPECT_GT(Data::GetLong("CpuCopiesSold0"), 0);
    EXPECT_GT(Data::GetLong("Balance"), balance);
    EXPECT_EQ(OnSale(), (std::vector<std::string>{"Aurora 4", "Quanta X2"}));
}

// ---- a release left at any step ------------------------------------------------------------------------

namespace {

// The parameter is an index into Steps. A test plays to that step's stage with PlayTo, leaves the
// game, starts it again and compares the data with the step's expected state in ExpectStored.
class ReleaseLeft : public ReleasePlay, public ::testing::WithParamInterface<int> {
public:
    // The three states a reload may find: both developments and the full balance; both
    // developments with the tier paid and one more news item; or both products on sale with the
    // run paid too. Nothing in between is accepted.
    enum class Stored { BeforePayment, BeforePublish, Released };
    struct Step {
        const char* name;
        int stage;  // how far the release goes: 0 the list, 1 the tier paid, ... 6 completed
        Stored stored;
    };
    // Paying the tier does not yet change the expected store: a release left during the keynote
    // gives the money back. From the production run on the payment stays, but the products count
    // as released only after the completion.
    static constexpr Step Steps[] = {
        {"release screen open", 0, Stored::BeforePayment}, {"tier paid", 1, Stored::BeforePayment},
        {"keynote running", 2, Stored::BeforePayment},     {"production run", 3, Stored::BeforePublish},
        {"mid-reveal", 4, Stored::BeforePublish},          {"benchmarks", 5, Stored::BeforePublish},
        {"after completion", 6, Stored::Released},
    };

    // Plays the release by clicks up to the step's stage.
    static void PlayTo(RealInput& input, int stage) {
        // Set in memory after SetUp has saved, so the store can hold this 3 only if something
        // saved it later. ExpectStored looks for it.
        Data::SetInt("DaysPlayedSinceTheLastSave", 3);  // played on after the last save, before the release
        engine::Screens::Load("MainScene");
        input.Seconds(1.0f);
        input.Click(shell::UIController::Instance->Developments()[0]->Owner());
        input.Seconds(1.2f);
        for (int slot : {0, 1}) {
            input.Click(Row(slot)->Owner());
            input.Seconds(0.3f);
        }
        input.Click(At("Canvas/Presentation/Selection/Continue"));
        input.Seconds(0.5f);
        // The stages build on one another, and each of these returns leaves the release standing
        // where it is, with its holds still taken.
        if (stage < 1) return;
        input.Click(At("Canvas/Presentation/Tiers/Tier1"));
        // Returns straight after the paying click, with no further time run.
        if (stage < 2) return;
        input.Seconds(4.0f);
        if (stage < 3) return;
        for (int product = 0; product < 2; ++product) {
            // The first click on a layer hurries it and the second leaves it, so four clicks take
            // one product through and eight take both.
            for (const char* path : {"Canvas/KeynoteLayer/Keynote", "Canvas/KeynoteLayer/Keynote", "Canvas/KeynoteLayer/Overview",
                                     "Canvas/KeynoteLayer/Overview"}) {
                input.Click(At(path));
                input.Seconds(0.7f);
            }
        }
        if (stage < 4) return;
        input.Click(At("Canvas/Release/ProductionRun/Card/Confirm"));
        // Two seconds are short enough to leave the first product's reveal unfinished.
        input.Seconds(2.0f);
        if (stage < 5) return;
        for (int product = 0; product < 2; ++product) {
            UntilRevealed(input);
            input.Seconds(0.3f);
            input.Click(At("Canvas/Release/RatingReveal/Card/Close"));
            input.Seconds(0.8f);
        }
        if (stage < 6) return;
        input.Click(At("Canvas/Release/BenchmarkReveal/Card"));
        input.Seconds(0.2f);
        input.Click(At("Canvas/Release/BenchmarkReveal/Card/Close"));
        input.Seconds(0.5f);
    }

    // What the store holds now, as a game started on it would find it.
    static void ExpectStored(Stored stored, std::int64_t run, int news) {
        const bool released = stored == Stored::Released;
        EXPECT_EQ(Data::GetInt("DaysPlayedSinceTheLastSave"), 3) << "nothing played before the release is lost";
        EXPECT_EQ(Data::GetInt("Developments"), released ? 0 : 2);
        // Either none or both: one product on sale alone would mean the release had been cut in
        // two.
        EXPECT_EQ(Data::GetInt("Sellings"), released ? 2 : 0) << "nothing half on sale";
        EXPECT_EQ(Data::GetBool("SmartphoneDevFinished2"), released);
        EXPECT_EQ(Data::GetBool("CpuDevFinished0"), released);
        if (!released) {
            EXPECT_TRUE(Data::GetBool("DevelopmentFinished0"));
            EXPECT_TRUE(Data::GetBool("DevelopmentFinished1"));
            // The default of -1 tells a key that was never written from a stored count of 0.
            EXPECT_EQ(Data::GetLong("SmartphoneCopiesMade2", -1), -1) << "no run recorded";
        }
        // Gives 60,000,000 before the payment, 50,000,000 before the publish and 50,000,000 less
        // the run once released. A run confirmed in memory does not count while the release is
        // unfinished.
        const std::int64_t balance = stored == Stored::BeforePayment ? 60'000'000 : 50'000'000 - (released ? run : 0);
        EXPECT_EQ(Data::GetLong("Balance"), balance);
        // NewId goes up by one with the presentation's news item, so the item and the payment must
        // be kept or lost together.
        EXPECT_EQ(Data::GetInt("NewId"), news + (stored == Stored::BeforePayment ? 0 : 1)) << "the presentation's news item";
    }
};

}  // namespace

// Closing the window saves as the game quits (skipped while a release holds the lock); the next run reads
// the store.
TEST_P(ReleaseLeft, ClosingTheWindowReloadsBeforeThePublishOrWithEverythingOnSale) {
    const Step& step = Steps[GetParam()];
    // Taken before the release starts, as the base that the presentation's item is counted from.
    const int news = Data::GetInt("NewId");
    std::int64_t run = 0;
    {
        // The block ends the input's life before the world is reset and the game restarted.
        RealInput input;
        PlayTo(input, step.stage);
        // Read before the restart, while the copies are still in memory; the reloaded store is
        // then measured against it.
        run = Data::GetLong("SmartphoneCopiesMade2") * 120 + Data::GetLong("CpuCopiesMade0") * 60;
        engine::World::Instance().BroadcastQuit();  // what closing the window does
    }
    engine::World::Instance().Reset();
    Restart();
    ExpectStored(step.stored, run, news);
}

// Going to the menu saves before the switch (skipped while a release holds the lock); Play saves again and
// loads the game screen from what is in memory.
TEST_P(ReleaseLeft, TheMenuAndPlayAgainFindBeforeThePublishOrEverythingOnSale) {
    const Step& step = Steps[GetParam()];
    const int news = Data::GetInt("NewId");
    std::int64_t run = 0;
    {
        RealInput input;
        PlayTo(input, step.stage);
        run = Data::GetLong("SmartphoneCopiesMade2") * 120 + Data::GetLong("CpuCopiesMade0") * 60;
        shell::UIController::Instance->MainMenu();
        input.Seconds(3.0f);  // the loading screen, then the menu
        // An ASSERT, because the next line calls through this instance.
        ASSERT_TRUE(shell::Initialization::Instance()) << "on the menu";
        shell::Initialization::Instance()->OnPlayClick();  // the menu's Play
        input.Seconds(3.0f);
        ASSERT_TRUE(shell::UIController::Instance);
        // Checks memory first. The same check after Restart below reads the disk, so a save that
        // differs from the running game is noticed.
        ExpectStored(step.stored, run, news);  // the game screen as loaded again
        EXPECT_EQ(static_cast<int>(shell::UIController::Instance->Sellings().size()), Data::GetInt("Sellings"));
        // Leaving through the menu has to give back the lock, the flag and the pause even though
        // the release never completed, or the new game could not save or run its days.
        EXPECT_FALSE(Data::SaveLocked());
        EXPECT_FALSE(Presentation::InPresentation);
        EXPECT_EQ(Pauses(), 0);
    }
    engine::World::Instance().Reset();
    Restart();
    ExpectStored(step.stored, run, news);  // and on disk
}

// Range leaves its end out, so 0 to 6 covers the seven entries of Steps. A step added there needs
// a higher end here.
INSTANTIATE_TEST_SUITE_P(Steps, ReleaseLeft, ::testing::Range(0, 7), [](const ::testing::TestParamInfo<int>& info) {
    std::string name = ReleaseLeft::Steps[info.param].name;
    // GoogleTest accepts only letters, digits and underscores in these names, so "mid-reveal"
    // becomes "mid_reveal".
    for (char& c : name)
        if (c == ' ' || c == '-') c = '_';
    return name;
});

TEST_F(ReleasePlay, ATypedZeroWithTooLittleMoneyForOneCopyIsOneEntryAndGivesOneCopy) {
    // Replaces the cost of 60 from SetUp. With 50,000,000 left after the tier, the money buys 0
    // whole copies.
    Data::SetInt("CpuProductionCost0", 70'000'000);  // one processor costs more than the money left
    RealInput input;
    engine::Screens::Load("MainScene");
    input.Seconds(1.0f);
    input.Click(shell::UIController::Instance->Developments()[0]->Owner());
    input.Seconds(1.2f);
    input.Click(Row(1)->Owner());
    input.Seconds(0.3f);
    input.Click(At("Canvas/Presentation/Selection/Continue"));
    input.Seconds(0.5f);
    input.Click(At("Canvas/Presentation/Tiers/Tier1"));
    // Up to 40 rounds of half a second, clicking whichever layer is up, so the test does not rely
    // on how many clicks the keynote takes.
    for (int i = 0; i < 40 && !Open(Run().copiesPanel); ++i) {
        input.Seconds(0.5f);
        // Find and not At, because a layer that is not there yet is no failure in this loop.
        if (auto* keynote = RealInput::Find("Canvas/KeynoteLayer/Keynote"); keynote && keynote->ActiveInHierarchy()) input.Click(keynote);
        if (auto* overview = RealInput::Find("Canvas/KeynoteLayer/Overview"); overview && overview->ActiveInHierarchy()) input.Click(overview);
    }
    ASSERT_TRUE(Open(Run().copiesPanel));
    input.Click(At("Canvas/Release/ProductionRun/Card/Sliders/TypedNumbers"));
    input.Seconds(0.4f);
    // The row is searched by its key, and the ASSERT below guards the index that the rest of the
    // test uses.
    int row = 0;
    while (row < static_cast<int>(Run().Components.size()) && Run().Components[static_cast<size_t>(row)].Key != "Cpu") ++row;
    ASSERT_LT(row, static_cast<int>(Run().Components.size()));
    auto* field = At(("Canvas/Release/ProductionRun/Card/Fields/Row" + std::to_string(row) + "/Copies").c_str());
    input.Click(field);
    field->GetComponent<engine::InputField>()->SetSelection(0, 100);
    // Cleared right before the typing, so the lines read at the end come from this one entry.
    ClearLog();
    input.Type("0");
    EXPECT_EQ(Run().Components[static_cast<size_t>(row)].Copies, 1) << "below 1 is 1, before the cap";
    // The corrected number is written back into the field too, so the player sees the 1 that will
    // be produced and not the typed 0.
    EXPECT_EQ(field->GetComponent<engine::InputField>()->GetText(), "1");
    EXPECT_EQ(Run().FieldText(row), "1");
    for (const auto& line : LogLines()) EXPECT_EQ(line.find("kept changing"), std::string::npos) << line;
}
