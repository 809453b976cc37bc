/*
 * Drives the game's release flow with simulated clicks and key presses, from the list of finished
 * developments through the tier choice and the keynote to the publish. Setup writes six
 * development slots into the shared Data store, the scene lists the finished ones, and the tests
 * read results back from the Presentation singleton, from Data and from the log. A test has to
 * open the screen and let game time pass before it looks at a widget. Timing also decides meaning:
 * a click in the keynote's first two seconds acts differently from a later one. The last part
 * hands the same views to a parameterised sweep.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../shell/ShellFixture.h"
#include "core/Data.h"
#include "core/TimeController.h"
#include "core/Variables.h"
#include "design/ComponentDesigns.h"
#include "core/DesignString.h"
#include "engine/Audio.h"
#include "engine/AudioNullBackend.h"
#include "engine/Canvas.h"
#include "engine/Graphic.h"
#include "engine/Image.h"
#include "engine/Navigation.h"
#include "engine/Resources.h"
#include "engine/Screens.h"
#include "engine/Text.h"
#include "shell/MenuDevelopment.h"
#include "release/Presentation.h"
#include "release/PresentationComponent.h"
#include "game/ShellGame.h"
#include "shell/TrainingController.h"
#include "shell/UIController.h"
#include "support/RealInput.h"
#include "support/Sweep.h"

// The release screen on the real game screen, driven by real clicks. Six development slots: 0 and 2 still
// running, 1 a phone, 3 a processor, 4 a tablet and 5 a phone system, all finished.
class ReleaseScreen : public ShellFixture {
protected:
    // The balance of 50,000,000 lies between two tiers: tier 1 takes 10,000,000 of it, while tier
    // 3 at 100,000,000 is refused. Changing it changes what the tier tests expect.
    void SetUp() override {
        ShellFixture::SetUp();
        engine::Audio::SetBackend(std::make_unique<engine::AudioNullBackend>());
        // Clearing before registering leaves just this game's screens, even if an earlier test in
        // the process registered others.
        engine::Screens::ClearRegistered();
        game::ShellGame::RegisterScreens();
        engine::Navigation::Reset();
        Boot();
        Data::LoadDatabaseFrom(engine::Resources::Root() / "Database");
        Data::SetIntSetting("Language", 0);
        Data::SetBoolSetting("Rated", true);
        Data::SetBoolSetting("TrainingFinished", true);
        Data::SetBoolSetting("BaseTrainingPassed", true);
        Data::SetBool("StartRelease", true);  // the rivals' first year is out already
        Data::SetLong("Balance", 50'000'000);
        Data::SetString("CompanyName", "Northwind Mobile");
        Developments();
    }
    // Takes the scene objects down first and the base fixture last. Screens, navigation and audio
    // are process-wide and would otherwise carry over into the next test.
    void TearDown() override {
        engine::World::Instance().Reset();
        engine::Screens::ClearRegistered();
        engine::Navigation::Reset();
        engine::Audio::Shutdown();
        ShellFixture::TearDown();
    }

    // The office is the product line (0 phone, 1 tablet, 2 processor, 3 phone system) and product
    // is the number within that line. The position in Slots is a third number, the development
    // slot, which the rows report as DevID.
    struct Slot {
        int office, product;
        bool finished;
        const char* name;
    };
    // No product number equals its slot: slot 1 holds product 3 and slot 3 holds product 2. Code
    // that mixes the two up finds another product or none, and the name checks fail.
    static constexpr Slot Slots[] = {{0, 1, false, "Draft"},      {0, 3, true, "Aurora 4"}, {1, 0, false, "Draft Tab"},
                                     {2, 2, true, "Quanta X2"}, {1, 1, true, "Slate 12"}, {3, 4, true, "Nimbus 3"}};
    // Uses two kinds of key: the Development ones end in the slot, while name, price, rate, design
    // and values sit under the office's key and end in the product number. Slot 3 therefore gets
    // DevelopmentComponent3 = 2, and its price of 303 is stored under office 2's key with Price2.
    static void Developments() {
        Data::SetInt("Developments", 6);
        for (int n = 0; n < 6; ++n) {
            const Slot& s = Slots[n];
            const std::string key(Variables::OfficeKeys[static_cast<size_t>(s.office)]);
            const std::string id = std::to_string(s.product);
            Data::SetInt("DevelopmentOffice" + std::to_string(n), s.office);
            Data::SetInt("DevelopmentComponent" + std::to_string(n), s.product);
            Data::SetInt("DevelopmentNeeded" + std::to_string(n), 1000);
            Data::SetInt("DevelopmentGenerated" + std::to_string(n), s.finished ? 1000 : 200);
            Data::SetBool("DevelopmentFinished" + std::to_string(n), s.finished);
            Data::SetString(key + "Name" + id, s.name);
            Data::SetInt(key + "Price" + id, 300 + n);
            Data::SetInt(key + "TechnologyRate" + id, 100 + n);
            Data::SetString(key + "Design" + id, DesignString::DefaultDesign(s.office));
            Data::SetIntArray(key + "Values" + id, DesignString::DefaultArrays(s.office).addValues);
        }
    }

    // Dereferences the singleton without a check, so call it only after Open.
    static Presentation& P() { return *Presentation::Instance; }
    // The release screen must add one panel to this count and take it away on closing. A 2 would
    // mean that a second opening counted again, a leftover 1 that closing forgot its panel.
    static int Pauses() { return TimeController::Instance()->PanelCount(); }
    static std::vector<int> RowSlots() {
        std::vector<int> slots;
        for (const auto& row : P().Components()) slots.push_back(row->DevID());
        return slots;
    }
    // Looks a row up by its current slot, not by its place in the list. After a cancel the later
    // rows take lower numbers, so the same argument can name another product. The result is null
    // for a slot that is not listed.
    static PresentationComponent* Row(int slot) {
        for (const auto& row : P().Components())
            if (row->DevID() == slot) return row.Get();
        return nullptr;
    }
    // Alpha runs from 0 to 1, which is why the tests write byte values as fractions such as 50 /
    // 255.
    static float Alpha(const engine::Graphic* graphic) { return graphic->GetColor().a; }
    static std::string TextOf(const engine::Text* text) { return text ? text->GetText() : std::string("<none>"); }

    // The game screen, then the finished phone's card on the desktop.
    static void Open(RealInput& input) {
        engine::Screens::Load("MainScene");
        input.Seconds(1.0f);
        // Index 1 is the finished phone's slot. The waits before and after let the scene start and
        // the screen open before a test looks anything up.
        input.Click(shell::UIController::Instance->Developments()[1]->Owner());
        input.Seconds(1.2f);
    }
    // A click toggles, so naming a selected slot again deselects it. The order of the list matters
    // too, because the screen keeps products in the order they were picked.
    static void Select(RealInput& input, std::initializer_list<int> slots) {
        for (int slot : slots) {
            input.Click(Row(slot)->Owner());
            input.Seconds(0.3f);
        }
    }
    // A failed ASSERT leaves only this helper; the calling test is marked as failed but runs on.
    // Pass 0 seconds to watch what follows from its first moment.
    static void Click(RealInput& input, const char* path, float seconds = 0.5f) {
        auto* object = RealInput::Find(path);
        ASSERT_NE(object, nullptr) << path;
        input.Click(object);
        input.Seconds(seconds);
    }
};

// Makes the protected helpers public for the sweep lambdas below, which are not members of a
// fixture. The helpers are static, so no object of this type is needed.
struct ReleaseScreenSweepAccess : ReleaseScreen {
    using ReleaseScreen::Open;
    using ReleaseScreen::Select;
};

TEST_F(ReleaseScreen, OpensOnceListsTheFinishedAndRefusesAFourthSelection) {
    RealInput input;
    Open(input);
    ASSERT_TRUE(Presentation::InPresentation);
    EXPECT_EQ(Pauses(), 1);
    // The unfinished slots 0 and 2 are left out, yet the listed rows keep their slot numbers
    // instead of being counted from 0.
    EXPECT_EQ(RowSlots(), (std::vector<int>{1, 3, 4, 5}));
    EXPECT_EQ(RealInput::Find("Canvas/Presentation/Selection/NoMoney")->ActiveSelf(), false);
    EXPECT_EQ(TextOf(Row(3)->title.Get()), "Quanta X2");
    EXPECT_EQ(TextOf(Row(3)->price.Get()), "303$");
    EXPECT_NEAR(Alpha(P().continueImage.Get()), 50.0f / 255.0f, 1e-3f) << "dimmed while nothing is selected";

    P().ReleaseComponent();  // a second opening changes nothing
    EXPECT_EQ(Pauses(), 1);
    EXPECT_EQ(P().Components().size(), 4u);

    Select(input, {5});
    EXPECT_FLOAT_EQ(Alpha(P().continueImage.Get()), 1.0f) << "a first selection brightens it";
    // With 5 already picked, 3 and 1 fill the three places. Slot 4 is refused and does not push
    // out an earlier pick.
    Select(input, {3, 1, 4});
    EXPECT_EQ(P().selectedComponents, (std::vector<int>{5, 3, 1}));
    EXPECT_FALSE(Row(4)->Selected());
    EXPECT_EQ(Alpha(Row(4)->outline.Get()), 0.0f);
    Select(input, {5, 3, 1});
    EXPECT_TRUE(P().selectedComponents.empty());
    EXPECT_NEAR(Alpha(P().continueImage.Get()), 50.0f / 255.0f, 1e-3f);

    Click(input, "Canvas/Presentation/Selection/Continue");
    EXPECT_TRUE(Presentation::InPresentation) << "continue with nothing selected does nothing";
    input.Key(engine::Key::Escape);
    input.Seconds(0.6f);
    EXPECT_FALSE(Presentation::InPresentation);
    EXPECT_EQ(Pauses(), 0);
}

TEST_F(ReleaseScreen, CancellingARowBehindUnfinishedSlotsMovesTheLaterRowsDown) {
    RealInput input;
    Open(input);
    Select(input, {1, 4, 5});
    // Row 3 is the processor, second in the list but fourth in the store. Removing it turns slot 4
    // into 3 and slot 5 into 4, while 0, 1 and 2 stay where they are.
    input.Click(Row(3)->deleteButton.Get());
    input.Seconds(0.5f);
    EXPECT_TRUE(Data::GetBool("CpuDevCanceled2"));
    EXPECT_EQ(Data::GetInt("Developments"), 5);
    EXPECT_EQ(RowSlots(), (std::vector<int>{1, 3, 4})) << "the tablet and the system moved down one slot";
    EXPECT_EQ(TextOf(Row(3)->title.Get()), "Slate 12");
    // Slots 4 and 5 were selected as well, but those numbers have changed their meaning. A 4 left
    // in the selection would now stand for the phone system instead of the tablet, so moved rows
    // lose their selection.
    EXPECT_EQ(P().selectedComponents, (std::vector<int>{1})) << "the earlier row keeps its selection";
    EXPECT_FALSE(Row(3)->Selected());
    EXPECT_FALSE(Row(4)->Selected());

    // Goes from the highest slot down so that no cancel renumbers a row still to be removed. Five
    // developments less three leaves the two unfinished ones.
    for (int slot : {4, 3, 1}) {
        input.Click(Row(slot)->deleteButton.Get());
        input.Seconds(0.5f);
    }
    EXPECT_EQ(Data::GetInt("Developments"), 2);
    EXPECT_FALSE(Presentation::InPresentation) << "the last cancel closes the screen";
    EXPECT_EQ(Pauses(), 0);
}

TEST_F(ReleaseScreen, LockedPresentationsPublishAtOnceWithASaveAndTheLock) {
    RealInput input;
    Open(input);
    Select(input, {4, 1});
    // Drops what opening and selecting logged, so the save found below must come from Continue.
    ClearLog();
    Click(input, "Canvas/Presentation/Selection/Continue");
    EXPECT_FALSE(P().TierViewShown());
    EXPECT_FALSE(Data::GetBoolSetting("PresentationInfoShown"));
    EXPECT_TRUE(Logged("On save action invoked"));
    EXPECT_TRUE(Data::SaveLocked()) << "until the release completes";
    // Publishing has begun but the screen is still open, so its one panel must still be counted.
    EXPECT_TRUE(Presentation::InPresentation);
    EXPECT_EQ(Pauses(), 1);
}

TEST_F(ReleaseScreen, TiersAreRefusedWithoutTheMoneyAndTierZeroPublishesWithNoKeynote) {
    Data::SetBoolSetting("PresentationsUnlocked", true);
    RealInput input;
    Open(input);
    EXPECT_EQ(TextOf(P().tierPriceLabels[0].Get()), "Free");
    EXPECT_EQ(TextOf(P().tierPriceLabels[3].Get()), "100,000,000$");
    Select(input, {3});
    Click(input, "Canvas/Presentation/Selection/Continue");
    ASSERT_TRUE(P().TierViewShown());
    EXPECT_TRUE(Data::GetBoolSetting("PresentationInfoShown"));
    Click(input, "Training/PresentationInfo/Close");  // the presentation hint shown once
    // Baseline for the news counter, which neither the refused tier nor the free one may raise.
    const int news = Data::GetInt("NewId");

    ClearLog();
    Click(input, "Canvas/Presentation/Tiers/Tier3");
    EXPECT_EQ(Data::GetLong("Balance"), 50'000'000) << "100,000,000 is more than the company has";
    auto* notice = shell::UIController::Instance->notEnoughMoneyPanel.Get();
    ASSERT_TRUE(notice->Owner()->ActiveInHierarchy()) << "the finance part's notice shows";
    // An active notice could still lie beneath the release screen, so this asks what a click at
    // its centre would hit. That may be the notice itself or one of its children.
    auto* hit = RealInput::HitAt(RealInput::CentreOf(notice->Owner()));
    EXPECT_TRUE(hit == notice->Owner() || hit->IsChildOf(notice->Owner())) << "over the release screen: " << sweep::PathOf(hit);
    shell::UIController::Instance->CloseNotEnoughMoneyPanel();
    input.Seconds(0.4f);
    // A refusal leaves the player at the tiers with nothing begun: no lock, no news item and no
    // keynote. The Tier0 click below relies on that.
    EXPECT_TRUE(P().TierViewShown());
    EXPECT_FALSE(Data::SaveLocked());
    EXPECT_EQ(Data::GetInt("NewId"), news);
    EXPECT_FALSE(RealInput::Find("Canvas/KeynoteLayer/Keynote")->ActiveSelf());

    Click(input, "Canvas/Presentation/Tiers/Tier0");
    EXPECT_EQ(Data::GetLong("Balance"), 50'000'000);
    EXPECT_EQ(P().Tier(), 0);
    EXPECT_EQ(Data::GetInt("NewId"), news) << "no news item";
    EXPECT_FALSE(RealInput::Find("Canvas/KeynoteLayer/Keynote")->ActiveSelf());
    EXPECT_TRUE(Logged("On save action invoked"));
    EXPECT_TRUE(Data::SaveLocked());
}

// The tier's fee is paid with saving locked: a quit during the keynote stores nothing of it.
TEST_F(ReleaseScreen, APaidTierKeepsSavingLockedUntilThePublish) {
    Data::SetBoolSetting("PresentationsUnlocked", true);
    // Marks the hint as seen, so it does not open with the tiers and need closing first.
    Data::SetBoolSetting("PresentationInfoShown", true);
    RealInput input;
    Open(input);
    Select(input, {1});
    Click(input, "Canvas/Presentation/Selection/Continue");
    const int news = Data::GetInt("NewId");
    Click(input, "Canvas/Presentation/Tiers/Tier1");
    // 50,000,000 less tier 1's 10,000,000. The fee and the news item both come with the choice of
    // tier, before the keynote has played out.
    EXPECT_EQ(Data::GetLong("Balance"), 40'000'000);
    EXPECT_EQ(Data::GetInt("NewId"), news + 1);
    EXPECT_EQ(P().Tier(), 1);
    // Cleared after the payment, so both log checks below judge the quit alone.
    ClearLog();
    Data::OnApplicationQuit();
    EXPECT_TRUE(Logged("Save locked"));
    EXPECT_FALSE(Logged("On save action invoked"));
}

// Stage is the keynote view and Board the overview that follows it for each product. On either
// one, a click during the animation completes it and a click after that moves on.
class Keynote : public ReleaseScreen {
protected:
public:
    // Presentations unlocked; the given slots selected and tier 1 bought.
    static void Start(RealInput& input, std::initializer_list<int> slots) {
        Data::SetBoolSetting("PresentationsUnlocked", true);
        Data::SetBoolSetting("PresentationInfoShown", true);
        Open(input);
        Select(input, slots);
        Click(input, "Canvas/Presentation/Selection/Continue");
        // No wait after this click, so the tests can measure the keynote's first two seconds from
        // here.
        Click(input, "Canvas/Presentation/Tiers/Tier1", 0.0f);
    }
    static engine::GameObject* Stage() { return RealInput::Find("Canvas/KeynoteLayer/Keynote"); }
    static engine::GameObject* Board() { return RealInput::Find("Canvas/KeynoteLayer/Overview"); }
    static bool HintShown() { return P().closeHint->Owner()->ActiveSelf(); }
};

struct KeynoteSweepAccess : Keynote {
    using Keynote::Start;
};

TEST_F(Keynote, AClickBeforeTwoSecondsHurriesItAndTheCoverNeverTurnsWhite) {
    RealInput input;
    Start(input, {1});
    input.Seconds(1.0f);
    input.Click(Stage());
    EXPECT_TRUE(P().Skipped());
    EXPECT_TRUE(HintShown());
    EXPECT_NEAR(Alpha(P().closeHint.Get()), 200.0f / 255.0f, 1e-3f);
    // These are the end positions of the two texts, which the click reaches without waiting for
    // their movement.
    EXPECT_EQ(P().companyName->Transform().AnchoredPosition().x, 120.0f);
    EXPECT_EQ(P().productName->Transform().AnchoredPosition().x, 290.0f);
    EXPECT_EQ(TextOf(P().productName.Get()), "Aurora 4");
    float whitest = 0;
    // Stepping frame by frame and keeping the highest alpha catches a flash of a single frame,
    // which one check at the end would miss.
    for (int i = 0; i < 600; ++i) {
        input.Frames(1);
        whitest = std::max(whitest, Alpha(P().cover.Get()));
    }
    EXPECT_EQ(whitest, 0.0f);
    EXPECT_EQ(P().productName->Transform().AnchoredPosition().x, 290.0f) << "pending steps end as hurried";
    EXPECT_NEAR(Alpha(P().closeHint.Get()), 200.0f / 255.0f, 1e-3f);
    EXPECT_FALSE(Board()->ActiveSelf()) << "the first click only completes the keynote";
}

TEST_F(Keynote, AClickAfterTwoSecondsClearsTheCoverAndItsLateFadeChangesNothing) {
    RealInput input;
    Start(input, {1});
    input.Seconds(2.5f);
    EXPECT_EQ(Alpha(P().cover.Get()), 1.0f);
    EXPECT_FALSE(HintShown());
    input.Click(Stage());
    EXPECT_EQ(Alpha(P().cover.Get()), 0.0f);
    // Gives the cover's own fade, still due when the click came, time to run. It must not bring
    // the alpha back up.
    input.Seconds(7.0f);
    EXPECT_EQ(Alpha(P().cover.Get()), 0.0f);
    input.Click(Stage());  // the second click opens the overview
    input.Seconds(0.5f);
    EXPECT_TRUE(Board()->ActiveSelf());
    EXPECT_FALSE(Stage()->ActiveSelf());
}

TEST_F(Keynote, OverviewPanelsComeToRestByProductLine) {
    // Two releases of three and two products: phone, processor, phone system; tablet, tablet system.
    struct Release {
        std::initializer_list<int> slots;
        bool tabletSystem;
        std::vector<float> distances;
    };
    for (const Release& r : {Release{{1, 3, 5}, false, {525, 500, 500}}, Release{{4, 5}, true, {525, 525}}}) {
        // The 4 is the product number held by slot 5. The flag turns that phone system into a
        // tablet system, whose panels rest at 525 instead of 500.
        Data::SetBool("OSForTablets4", r.tabletSystem);
        RealInput input;
        Start(input, r.slots);
        auto x = [](int i) { return P().overviewPanels[static_cast<size_t>(i)]->Transform().AnchoredPosition().x; };
        for (size_t product = 0; product < r.distances.size(); ++product) {
            input.Seconds(0.6f);   // the black switch from the last overview
            // Only 0.6 seconds of this keynote have passed, so the click hurries it and the next
            // one opens the overview.
            input.Click(Stage());  // hurried
            input.Seconds(0.3f);
            input.Click(Stage());
            input.Seconds(0.6f);  // behind the black switch
            EXPECT_EQ(x(1), 1500.0f) << "panels start off screen";
            EXPECT_EQ(x(4), -1500.0f);
            // Together with the waits around it this gives the first overview about ten seconds on
            // its own. The slide that runs by itself and the hurried one must end at the same
            // distances.
            if (product == 0) input.Seconds(9.4f);  // the first overview slides in by itself
            else input.Click(Board());              // the others are hurried
            input.Seconds(0.1f);
            const float d = r.distances[product];
            // Even panels rest on the left and odd ones on the right, the side they came from.
            // With d = 525, panel 4 goes from -1500 to -525 and panel 1 from 1500 to 525.
            for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(x(i), i % 2 == 0 ? -d : d) << "product " << product << " panel " << i;
            input.Click(Board());
        }
        engine::World::Instance().Reset();
    }
}

TEST_F(Keynote, ThreeProductsShowThreeKeynotesThenPublishOnce) {
    RealInput input;
    // Picked as tablet, phone, phone system, which is not the slot order, so the names collected
    // below prove that keynotes follow the order of selection.
    Start(input, {4, 1, 5});
    std::vector<std::string> names;
    ClearLog();
    // The stage shows the device's front alone: the side view the drawing keeps beside it stays hidden.
    auto side = [](const engine::Ref<ComponentDesigns>& view, bool tablet) {
        // Tablet and phone drawings have separate areas with differently named parents, so the
        // flag must choose both the area and the path. Callers check the result for null before
        // using it.
        auto* area = tablet ? view->tabletArea.Get() : view->smartphoneArea.Get();
        return area->Find(tablet ? "tabletParent/Views/Side" : "smartphoneParent/Views/Side");
    };
    for (int product = 0; product < 3; ++product) {
        input.Seconds(0.5f);
        names.push_back(TextOf(P().productName.Get()));
        // Only the first two products are devices; the phone system at index 2 is left out of the
        // side view check.
        if (product < 2) {
            auto* shown = side(P().keynoteDesign, product == 0);
            ASSERT_NE(shown, nullptr) << product;
            EXPECT_FALSE(shown->ActiveSelf()) << product;
        }
        input.Click(Stage());  // hurry
        input.Seconds(0.2f);
        input.Click(Stage());  // overview
        input.Seconds(0.6f);
        ASSERT_TRUE(Board()->ActiveSelf()) << product;
        input.Click(Board());  // hurry the overview
        input.Seconds(0.2f);
        EXPECT_FLOAT_EQ(P().overviewPanels[5]->Transform().AnchoredPosition().x, P().OverviewPanelTarget(5));
        // Checked in each round just before the click that moves on, so the single save counted
        // after the loop must come from the third and last of those clicks.
        EXPECT_FALSE(Logged("On save action invoked")) << "nothing is published before the last overview";
        input.Click(Board());  // next product, or the production run
        input.Seconds(0.2f);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Slate 12", "Aurora 4", "Nimbus 3"}));
    for (bool tablet : {true, false}) {
        auto* left = side(P().overviewDesign, tablet);
        ASSERT_NE(left, nullptr) << "the last overview of each device holds its drawing";
        EXPECT_TRUE(left->ActiveSelf()) << "the drawing leaves the stage as it came";
    }
    EXPECT_EQ(LoggedCount("On save action invoked"), 1);
    EXPECT_TRUE(Data::SaveLocked());
    input.Seconds(1.0f);
    EXPECT_FALSE(Board()->ActiveSelf());
}

// ---- the sweep: the release screen's views, the keynote and its overview ----------------------------------

static const sweep::Add releaseList{"release screen", "release list", [](RealInput& input) {
    ReleaseScreenSweepAccess::Open(input);
    return RealInput::Find("Canvas/Presentation/Selection");
}};
static const sweep::Add releaseTiers{"release screen", "release tiers", [](RealInput& input) {
    // Without the first setting Continue would publish at once, and without the second the hint
    // would open with the tiers.
    Data::SetBoolSetting("PresentationsUnlocked", true);
    Data::SetBoolSetting("PresentationInfoShown", true);
    ReleaseScreenSweepAccess::Open(input);
    ReleaseScreenSweepAccess::Select(input, {1});
    input.Click(RealInput::Find("Canvas/Presentation/Selection/Continue"));
    input.Seconds(0.6f);
    return RealInput::Find("Canvas/Presentation/Tiers");
}};
static const sweep::Add keynoteStage{"release screen", "keynote", [](RealInput& input) {
    KeynoteSweepAccess::Start(input, {1});
    input.Seconds(0.6f);
    input.Key(engine::Key::Return);  // Submit hurries the keynote as a click does
    input.Seconds(0.2f);
    return RealInput::Find("Canvas/KeynoteLayer/Keynote");
}};
static const sweep::Add keynoteOverview{"release screen", "keynote overview", [](RealInput& input) {
    KeynoteSweepAccess::Start(input, {3});
    // The third wait outlasts the black switch, for which the tests above allow 0.6 seconds, so
    // the last Return reaches the overview and not the stage.
    for (float wait : {0.6f, 0.3f, 0.7f}) {  // hurry, the overview, hurry it: all by Submit
        input.Seconds(wait);
        input.Key(engine::Key::Return);
    }
    input.Seconds(0.2f);
    return RealInput::Find("Canvas/KeynoteLayer/Overview");
}};

// The parameter is the name of a sweep entry. GoogleTest builds a new fixture for each one, so a
// view does not inherit selections or payments from the view before it.
class ReleaseScreenSweep : public ReleaseScreen, public ::testing::WithParamInterface<std::string> {};
TEST_P(ReleaseScreenSweep, Controls) {
    RealInput input;
    sweep::Expect(input, GetParam());
}
// GoogleTest evaluates this generator while it initialises, after the static Add objects above
// have been constructed, so their names can be found.
INSTANTIATE_TEST_SUITE_P(Windows, ReleaseScreenSweep, ::testing::ValuesIn(sweep::Names("release screen")), sweep::TestName);
