// A new company designs its first products as a player does: real clicks at the controls' centres and
// typed names, from the desktop's taskbar through the design app's pages to the create button, then the
// desktop's list of developments. After every change the cost, rate and price labels must show what the
// evaluation gives for the product on screen.
#include "CreationFixture.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/AudioController.h"
#include "core/CustomMath.h"
#include "core/Data.h"
#include "core/LanguageController.h"
#include "core/Variables.h"
#include "design/ComponentDesigns.h"
#include "design/CreationChar.h"
#include "design/DefaultDesigns.h"
#include "engine/Navigation.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "platform/RewardedAdverts.h"
#include "engine/Toggle.h"
#include "shell/MenuDevelopment.h"
#include "support/RealInput.h"

namespace {

// At and ClickAt put this root in front of their paths, so callers give paths from the design
// app's body down. TextOf and RealInput::Find get no such help and need the full path, which is
// why some checks below spell the root out.
const std::string W = "App0/Body/Creation/";

// A path that is not found is recorded as a failure and null still comes back, because gtest's
// fatal asserts cannot be used in a function that returns a value. A caller that wants to go on
// after a miss has to test the result, as ClickAt and RectOf do.
engine::GameObject* At(const std::string& path) {
    auto* object = RealInput::Find(W + path);
    EXPECT_TRUE(object) << path;
    return object;
}

// The tests share one order of calls: stored state first (Found, Research, currencies), then
// OpenFromDesktop, then clicks and typing through the helpers. The product being designed is read
// partly from the returned Creation and partly from its static members, so a value needed after a
// later click must be copied beforehand.
class WizardPlay : public CreationFixture {
protected:
    // The desktop, then the design app from the taskbar.
    Creation& OpenFromDesktop(RealInput& input) {
        market_db::Install();  // every characteristic of every line
        engine::Screens::Load("MainScene");
        input.Seconds(1.0f);
        input.Click(RealInput::Find("Canvas/Taskbar/App0"));
        input.Seconds(1.5f);
        EXPECT_TRUE(Creation::Instance);
        // The reference is still used after the create button has closed the app; the processor
        // test calls DevelopmentNeeded on it then. The tests therefore rely on this instance
        // outliving its window.
        return *Creation::Instance;
    }
    // A missing control ends the call after At has recorded it. A hidden or covered control is a
    // non-fatal failure and the click is still sent, so later failures in the same test may only
    // be consequences of the first one. The wait runs after the click, so the caller reads the
    // state that follows it.
    void ClickAt(RealInput& input, const std::string& path, float wait = 0.6f) {
        auto* object = At(path);
        if (!object) return;
        EXPECT_TRUE(object->ActiveInHierarchy()) << path;
        // Nothing lies over the control's centre.
        auto* hit = RealInput::HitAt(RealInput::CentreOf(object));
        bool mine = false;
        // The topmost hit is often a label or icon inside the control, so the search climbs the
        // parents until it meets the control itself. With nothing hit the loop does not run and
        // the check fails, naming "nothing".
        for (auto* o = hit; o && !mine; o = o->Parent()) mine = o == object;
        EXPECT_TRUE(mine) << path << " is covered by " << (hit ? hit->Name() : std::string("nothing"));
        input.Click(object);
        input.Seconds(wait);
    }
    void TypeInto(RealInput& input, const std::string& path, const std::string& text) {
        // The click comes first because typing takes no target of its own: the text goes to
        // whatever has the focus. Nothing is cleared here, so the field is expected to be empty
        // beforehand.
        ClickAt(input, path, 0.1f);
        input.Type(text);
        input.Seconds(0.3f);
    }

    // The bottom bar's labels against a fresh evaluation of the product on screen.
    void ExpectLabelsFollow(const Creation& c, const std::string& where) {
        // The helper runs many times in one test, so the trace adds the caller's step to every
        // failure reported below; without it the line numbers alone would not tell which step went
        // wrong.
        SCOPED_TRACE(where);
        // The pair holds the production cost first and the technology rate second, for whichever
        // line is evaluated.
        std::pair<int, int> expected;
        const float factory = Data::GetFloat("FactoryMultiplier", 1.0f);
        // One contract multiplier for each chosen component: index 0 is the processor, index 1 the
        // system. Phones and tablets pass them to their evaluation; the other lines have no
        // components and leave them unused.
        std::vector<float> multipliers(2, 1.0f);
        for (int s = 0; s < 2; ++s)
            multipliers[s] = c.ContractMultiplier(Creation::SMARTPHONE_COMPONENT_OFFICE_IDS[s], Creation::_componentCompanies[s],
                                                  Creation::_componentIDs[s]);
        // Phones and tablets have evaluations of their own, which also take the chosen components
        // and the camera rows. Processors and systems (offices 2 and 3) share the plain one, which
        // works from the values and the factory multiplier.
        if (c._officeID == 0)
            expected = Creation::GetSmartphoneParametrs(c._smartphoneType, -1, Creation::_values, Creation::_componentCompanies,
                                                        Creation::_componentIDs, Creation::CameraRows(), factory, true, multipliers);
        else if (c._officeID == 1)
            expected = Creation::GetTabletParametrs(-1, Creation::_values, Creation::_componentCompanies, Creation::_componentIDs,
                                                    Creation::CameraRows(), factory, true, multipliers);
        else
            expected = Creation::GetParametrs(Creation::_values, c._officeID, factory);
        // The stored field and the visible label are compared separately with the fresh result, so
        // a label left unrefreshed fails even when the field behind it is right.
        EXPECT_EQ(c._technologyRate, expected.second);
        EXPECT_EQ(TextOf("App0/Body/Creation/BottomPanel/Stats/Rate"), std::to_string(expected.second));
        if (c._officeID == 3) return;  // a system shows its development price instead
        // The cost is checked before the price because the expected price is worked out from the
        // expected cost; when both fail, the cost is the one to look at first.
        EXPECT_EQ(c._productionCost, expected.first);
        EXPECT_EQ(TextOf("App0/Body/Creation/BottomPanel/Stats/Cost"), std::to_string(expected.first));
        // The price follows the cost at the slider's multiple, and its category marker the price.
        EXPECT_EQ(c._price, Creation::SliderPrice(c.priceSlider ? c.priceSlider->Value() : c._priceMultiple, expected.first));
        EXPECT_EQ(TextOf("App0/Body/Creation/PricePanel/Price"), std::to_string(c._price) + "$");
        EXPECT_EQ(c._priceCategory, Variables::PriceCategory(c._officeID, c._price));
    }

    // The first shown slider rows of the page that can go up take one step up through their "+" buttons.
    int RaiseShownRows(RealInput& input, Creation& c, const std::string& where, int rows = 1) {
        // Counts steps taken, not rows looked at. Rows that cannot move are passed over without
        // using up the allowance: with rows at 1 and Row0 already at its maximum, Row1 is raised
        // instead. The result may be 0, and callers that need movement compare the total
        // themselves.
        int changed = 0;
        for (int r = 0; r < Creation::RowsPerPage && changed < rows; ++r) {
            CreationChar* row = c.RowAt(r);
            if (!row || !row->Owner()->ActiveInHierarchy() || !row->slider) continue;
            auto* slider = row->slider.Get();
            // A row can be shown while its slider is hidden, so both are tested. A slider at its
            // maximum is skipped too, since the exact one-step check below could not hold for it.
            if (!slider->Owner()->ActiveInHierarchy() || slider->Value() >= slider->MaxValue()) continue;
            // Read before the click, because the slider pointer gives the live value and would
            // already show the new one afterwards.
            const float before = slider->Value();
            const std::string path = "CharacteristicsPanel/Characteristics/Row" + std::to_string(r) + "/Slider/Up";
            ClickAt(input, path, 0.05f);
            EXPECT_EQ(slider->Value(), before + 1) << where << " row " << r;
            ExpectLabelsFollow(c, where + " row " + std::to_string(r));
            ++changed;
        }
        return changed;
    }

    // Next until the price section, raising what can be raised on each page on the way.
    int WalkToPrice(RealInput& input, Creation& c, int rowsPerPage = 1, std::vector<int> leave = {}) {
        // Sections are numbered 0 for hardware, 1 for design and 2 for price, and the walk stops
        // at 2. It starts from whatever page is open, so pages before that one stay as they are.
        // The return value is the number of slider steps taken, which the tests hold against a
        // minimum.
        int changed = 0;
        // The limit of 60 presses keeps a next button that stops advancing from hanging the test;
        // the check after the loop then reports it.
        for (int i = 0; i < 60 && c._selSection != 2; ++i) {
            // The component choice has no characteristic sliders to raise and is passed with Next
            // alone. Pages listed in leave are matched by page number only, so a listed number is
            // skipped in whichever section it comes up.
            if (c._selSection >= 0 && c.page > 0 && !c._inComponents &&
                std::find(leave.begin(), leave.end(), c.page) == leave.end())
                changed += RaiseShownRows(input, c, "page " + std::to_string(c.page), rowsPerPage);
            ClickAt(input, "BottomPanel/Next");
        }
        EXPECT_EQ(c._selSection, 2) << "the next button ends on the price section";
        return changed;
    }

    // Researched levels as the research app leaves them: level 1 of every characteristic of the line.
    static void Research(int office, int level) {
        // Only the number of keys is used. The stored name is the office's key, then CharLevel,
        // then the index, so a line with three characteristics gets indices 0, 1 and 2. The tests
        // call this before the design app opens.
        const auto& keys = Variables::ComponentKeys(office);
        for (size_t k = 0; k < keys.size(); ++k)
            Data::SetInt(std::string(Variables::OfficeKeys[static_cast<size_t>(office)]) + "CharLevel" + std::to_string(k), level);
    }

    // New cards are added at the end, so the last one is the latest. With no cards the result is
    // null, so a caller asserts the number of cards before using it.
    static const MenuDevelopment* LastCard() {
        const auto& cards = shell::UIController::Instance->Developments();
        return cards.empty() ? nullptr : cards.back().Get();
    }
};

}  // namespace

// The walk raises a row wherever it can and so runs into a combination the rules refuse. The test
// follows the player through the warning, one step back and the creation, then compares the saved
// record with what was on screen at the click.
TEST_F(WizardPlay, ANewCompanyDesignsItsFirstPhoneFromNameToCreate) {
    Research(0, 1);
    RealInput input;
    auto& c = OpenFromDesktop(input);
    ASSERT_EQ(c._officeID, 0);
    // Flip is locked and unaffordable for a new company: the locker sounds its error and changes nothing.
    input.Seconds(1.0f);
    // The recorder is emptied after a pause so that sounds from opening the app are not counted.
    // The comparison below is exact, so a second sound, or the same one twice, would fail it.
    engine::Audio::Recorder()->ClearEntries();
    ClickAt(input, "NamePanel/SmartphoneTypes/flip/Locker");
    EXPECT_EQ(engine::Audio::Recorder()->Played(), std::vector<std::string>{"error"});
    EXPECT_FALSE(Data::GetBool("FlipPhonesUnlocked"));
    EXPECT_EQ(c._smartphoneType, 0);

    TypeInto(input, "NamePanel/NameBlock/Series/SeriesInput", "Nova");
    TypeInto(input, "NamePanel/NameBlock/Model/ModelInput", "1");
    EXPECT_TRUE(c._nameCorrect);
    ClickAt(input, "NamePanel/NameBlock/Confirm", 1.0f);
    ASSERT_TRUE(c._inCreation);
    EXPECT_EQ(c._selSmartphoneSection, 0);  // the processor choice first
    ExpectLabelsFollow(c, "processor chosen");
    // The first press of Next does not leave the component stage: it moves from the processor (0)
    // to the system (1). Both keep their preselected choice, which is why the saved component
    // companies further down are fixed values.
    ClickAt(input, "BottomPanel/Next");
    EXPECT_EQ(c._selSmartphoneSection, 1);
    ExpectLabelsFollow(c, "system chosen");

    const int changes = WalkToPrice(input, c);
    // At least 16 steps are needed to pass, so a page whose rows quietly stopped being adjustable
    // can bring the total below the limit.
    EXPECT_GT(changes, 15) << "a researched characteristic on each page takes a step";

    // The newer memory type is more than the stock processor takes: the price page offers no create
    // button, and the warning names the rule.
    EXPECT_FALSE(At("PricePanel/Create/CreateButton")->ActiveSelf());
    ClickAt(input, "PricePanel/Create/ErrorButton");
    EXPECT_TRUE(c.warningPanel->ActiveSelf());
    EXPECT_NE(Creation::warningText->GetText().find("memory type"), std::string::npos) << Creation::warningText->GetText();
    // The player goes back to the memory page (hardware selector, its first page) and lowers it.
    ClickAt(input, "PageSelection/SmartphoneSelectors/Selector4/Icon");
    EXPECT_EQ(c._selSection, 0);
    EXPECT_EQ(c.page, 9);
    // Takes back the memory step made during the walk. Nothing else is changed, so the create
    // button that reappears below shows that this one characteristic was the cause of the refusal.
    ClickAt(input, "CharacteristicsPanel/Characteristics/Row0/Slider/Down", 0.1f);
    ExpectLabelsFollow(c, "memory type lowered");
    ClickAt(input, "PageSelection/Price/Icon");
    EXPECT_EQ(c._selSection, 2);

    // The price: one step up moves price, margin and perhaps the category; the create button starts it.
    const int price = c._price;
    ClickAt(input, "PricePanel/PriceUp", 0.1f);
    EXPECT_EQ(c._price, price + 1);
    EXPECT_EQ(TextOf("App0/Body/Creation/PricePanel/Price"), std::to_string(price + 1) + "$");
    EXPECT_EQ(c._priceCategory, Variables::PriceCategory(0, c._price));
    // Cost, rate and values are copied before the create click, so the saved record is compared
    // with the design as the player last saw it and not with whatever the app holds after closing.
    const int cost = c._productionCost, rate = c._technologyRate;
    const auto values = Creation::_values;
    const int cards = static_cast<int>(shell::UIController::Instance->Developments().size());
    ASSERT_TRUE(At("PricePanel/Create/CreateButton")->ActiveInHierarchy()) << Creation::warningText->GetText();
    ClickAt(input, "PricePanel/Create/CreateButton", 1.5f);

    EXPECT_FALSE(shell::UIController::Instance->appOpened);
    ASSERT_EQ(static_cast<int>(shell::UIController::Instance->Developments().size()), cards + 1);
    // The keys read below end in 0 because this is the first development and the first phone of
    // the company; the development record and the product record are separate sets of keys.
    EXPECT_EQ(LastCard()->Slot(), 0);
    EXPECT_EQ(Data::GetInt("Developments"), 1);
    EXPECT_EQ(Data::GetInt("DevelopmentOffice0"), 0);
    EXPECT_EQ(Data::GetInt("DevelopmentComponent0"), 0);
    EXPECT_GT(Data::GetInt("DevelopmentNeeded0"), 0);
    // The saved name joins the two typed fields with a space, while the list of series further
    // down holds the series part alone.
    EXPECT_EQ(Data::GetString("SmartphoneName0"), "Nova 1");
    EXPECT_EQ(Data::GetInt("SmartphoneProductionCost0"), cost);
    EXPECT_EQ(Data::GetInt("SmartphonePrice0"), price + 1);
    EXPECT_EQ(Data::GetInt("SmartphoneTechnologyRate0"), rate);
    EXPECT_EQ(Data::GetIntArray("SmartphoneValues0"), values);
    EXPECT_EQ(Data::GetIntArray("SmartphoneComponentCompanies0"), (std::vector<int>{9, 2}));
    EXPECT_EQ(Data::GetInt("SmartphoneAmount"), 1);
    EXPECT_EQ(Data::GetIntArray("Chronology"), std::vector<int>{0});
    EXPECT_EQ(Data::GetStringArray("SmartphoneSeries"), std::vector<std::string>{"Nova"});
}

namespace {

// A new company founded with another first product line.
void Found(int line) {
    shell::NewGameChoice choice;
    choice.companyName = "Nimbus Labs";
    choice.mode = 0;
    choice.component = line;
    shell::FoundingState::ApplyNewGame(choice);
}

}  // namespace

// A processor has no components to choose, so confirming the name leads straight to
// characteristics page 1 and the cost can be checked at once.
TEST_F(WizardPlay, ANewProcessorCompanyDesignsItsFirstChip) {
    Found(2);
    Research(2, 1);
    RealInput input;
    auto& c = OpenFromDesktop(input);
    ASSERT_EQ(c._officeID, 2);
    EXPECT_FALSE(At("NamePanel/SmartphoneTypes")->ActiveInHierarchy());  // form factors are a phone's
    TypeInto(input, "NamePanel/NameBlock/Series/SeriesInput", "Core");
    TypeInto(input, "NamePanel/NameBlock/Model/ModelInput", "X1");
    ClickAt(input, "NamePanel/NameBlock/Confirm", 1.0f);
    ASSERT_TRUE(c._inCreation);
    EXPECT_EQ(c.page, 1);
    ExpectLabelsFollow(c, "named");
    // A page button of the bar, then the next button through the rest.
    ClickAt(input, "PageSelection/Characteristics/Page2");
    // The buttons count from 0 and c.page from 1, so Page2 opens page 3 and Page0 page 1. Going
    // back to page 1 lets the walk below start from the beginning.
    EXPECT_EQ(c.page, 3);
    ClickAt(input, "PageSelection/Characteristics/Page0");
    EXPECT_EQ(c.page, 1);
    EXPECT_GE(WalkToPrice(input, c), 5);

    ASSERT_TRUE(At("PricePanel/Create/CreateButton")->ActiveInHierarchy()) << Creation::warningText->GetText();
    ClickAt(input, "PricePanel/PriceDown", 0.1f);
    ExpectLabelsFollow(c, "price lowered");
    const int price = c._price, cost = c._productionCost, rate = c._technologyRate;
    ClickAt(input, "PricePanel/Create/CreateButton", 1.5f);
    EXPECT_FALSE(shell::UIController::Instance->appOpened);
    ASSERT_EQ(shell::UIController::Instance->Developments().size(), 1u);
    EXPECT_EQ(Data::GetInt("DevelopmentOffice0"), 2);
    EXPECT_EQ(Data::GetString("CpuName0"), "Core X1");
    EXPECT_EQ(Data::GetInt("CpuPrice0"), price);
    EXPECT_EQ(Data::GetInt("CpuProductionCost0"), cost);
    EXPECT_EQ(Data::GetInt("CpuTechnologyRate0"), rate);
    // Worked out again from the design object, which still holds the finished product although its
    // window has closed.
    EXPECT_EQ(Data::GetInt("DevelopmentNeeded0"), c.DevelopmentNeeded());
    EXPECT_EQ(Data::GetInt("CpuAmount"), 1);
}

// The refused attempt comes first and the accepted one second, in the same session. The single
// card and the record with index 0 at the end therefore also show that the refusal left nothing
// behind.
TEST_F(WizardPlay, ANewTabletCompanyDesignsItsFirstTabletAndARefusedDesignWritesNothing) {
    Found(1);
    Research(1, 1);
    RealInput input;
    auto& c = OpenFromDesktop(input);
    ASSERT_EQ(c._officeID, 1);
    TypeInto(input, "NamePanel/NameBlock/Series/SeriesInput", "Slate");
    TypeInto(input, "NamePanel/NameBlock/Model/ModelInput", "One");
    ClickAt(input, "NamePanel/NameBlock/Confirm", 1.0f);
    ASSERT_TRUE(c._inCreation);
    EXPECT_TRUE(At("PageSelection/TabletSelectors")->ActiveInHierarchy());
    EXPECT_FALSE(At("PageSelection/SmartphoneSelectors")->ActiveInHierarchy());
    ExpectLabelsFollow(c, "processor chosen");
    ClickAt(input, "BottomPanel/Next");
    EXPECT_EQ(c._selSmartphoneSection, 1);
    EXPECT_EQ(Creation::_componentIDs[1], 1) << "the maker's tablet system, not its phone system";
    ExpectLabelsFollow(c, "system chosen");

    // The front-camera page carries the top-or-side switch, and only that page.
    ClickAt(input, "PageSelection/TabletSelectors/Selector3/Icon");
    EXPECT_FALSE(c.tabletFrontCameraTopObject->ActiveInHierarchy());
    ClickAt(input, "PageSelection/TabletSelectors/Selector3/Page3");
    // Buttons are numbered within their selector while c.page runs on across the selectors, so
    // Page3 under Selector3 is page 8.
    EXPECT_EQ(c.page, 8);
    ASSERT_TRUE(c.tabletFrontCameraTopObject->ActiveInHierarchy());
    // The switch starts on "top", so one click moves the camera to the side. The toggle is a
    // component, and its owner is the object that can be clicked.
    input.Click(c.tabletFrontCameraTopToggle->Owner());
    input.Seconds(0.3f);
    EXPECT_FALSE(c._tabletFrontCameraTop);
    ExpectLabelsFollow(c, "front camera on the side");
    ClickAt(input, "PageSelection/TabletSelectors/Selector2/Icon");
    EXPECT_FALSE(c.tabletFrontCameraTopObject->ActiveInHierarchy());

    // A bigger screen would leave the home button no room: the player keeps the screen as it is.
    EXPECT_GT(WalkToPrice(input, c, 1, {2}), 12);
    // The newer memory type is refused: create shows the warning, plays the error sound and writes
    // nothing, and the warning controls stay on "refused".
    ASSERT_FALSE(At("PricePanel/Create/CreateButton")->ActiveSelf());
    input.Seconds(1.0f);
    engine::Audio::Recorder()->ClearEntries();
    // Called directly because the create button is hidden while the design is refused, so no real
    // click could reach it. This tests the refusal inside the creation itself and not just the
    // hiding of its button.
    c.FinishCreation();
    input.Frames(2);
    EXPECT_TRUE(c.warningPanel->ActiveSelf());
    EXPECT_EQ(engine::Audio::Recorder()->Played(), std::vector<std::string>{"error"});
    EXPECT_EQ(Data::GetInt("Developments"), 0);
    EXPECT_EQ(Data::GetInt("TabletAmount"), 0);
    EXPECT_EQ(Data::GetString("TabletName0"), "");
    EXPECT_TRUE(Creation::priceErrorButton->ActiveSelf());
    EXPECT_FALSE(Creation::priceCreateButton->ActiveSelf());
    EXPECT_TRUE(Creation::warningButton->ActiveSelf());

    ClickAt(input, "PageSelection/TabletSelectors/Selector4/Icon");
    EXPECT_EQ(c.page, 9);
    ClickAt(input, "CharacteristicsPanel/Characteristics/Row0/Slider/Down", 0.1f);
    ExpectLabelsFollow(c, "memory type lowered");
    ClickAt(input, "PageSelection/Price/Icon");
    ASSERT_TRUE(At("PricePanel/Create/CreateButton")->ActiveInHierarchy()) << Creation::warningText->GetText();
    const int cost = c._productionCost, price = c._price;
    ClickAt(input, "PricePanel/Create/CreateButton", 1.5f);
    ASSERT_EQ(shell::UIController::Instance->Developments().size(), 1u);
    EXPECT_EQ(Data::GetInt("DevelopmentOffice0"), 1);
    EXPECT_EQ(Data::GetString("TabletName0"), "Slate One");
    EXPECT_EQ(Data::GetInt("TabletProductionCost0"), cost);
    EXPECT_EQ(Data::GetInt("TabletPrice0"), price);
    // The fallback passed here is true, so a key that was never written reads as true and fails.
    // Only a stored false passes, for the product and for its series alike.
    EXPECT_FALSE(Data::GetBool("TabletFrontCameraTop0", true));
    EXPECT_FALSE(Data::GetBool("TabletFrontCameraTopSeries0", true));
}

// A system has no production cost: the player pays a development price at the moment of creation.
// The test therefore follows the balance and the system's opening profit in place of a unit cost.
TEST_F(WizardPlay, ANewSystemCompanyDesignsItsFirstPaidSystem) {
    Found(3);
    Research(3, 1);
    RealInput input;
    auto& c = OpenFromDesktop(input);
    ASSERT_EQ(c._officeID, 3);
    EXPECT_TRUE(c.updateOsLocker->ActiveSelf());  // nothing to update yet
    ClickAt(input, "NamePanel/OSNamePanel/Choice/Develop");
    EXPECT_EQ(c.osCreationType, 0);
    TypeInto(input, "NamePanel/OSNamePanel/Name/NameInput", "Orbit");
    TypeInto(input, "NamePanel/OSNamePanel/Version/VersionInput", "1");
    EXPECT_TRUE(c._osNameCorrect);
    ClickAt(input, "NamePanel/OSNamePanel/Create", 1.0f);
    ASSERT_TRUE(c._inCreation);
    EXPECT_EQ(c.page, 1);
    ExpectLabelsFollow(c, "started");
    // The first phone system explains systems once; the player reads it and closes it.
    auto* info = shell::TrainingController::Instance->osInfo.panel->Owner();
    ASSERT_TRUE(info->ActiveInHierarchy());
    // The panel has to go before the walk: while it is open it could lie over the page's controls,
    // and ClickAt would report them as covered.
    input.Click(info->Find("Close"));
    input.Seconds(0.6f);
    EXPECT_FALSE(info->ActiveInHierarchy());
    const std::int64_t before = c._osDevelopmentPrice;
    EXPECT_GE(WalkToPrice(input, c, 2), 8);
    ExpectLabelsFollow(c, "price section");
    EXPECT_GE(c._osDevelopmentPrice, before);
    // This is the label ExpectLabelsFollow leaves out for systems. It shows the development price
    // in the shortened number format, so the expected text goes through the same formatter.
    EXPECT_EQ(TextOf("App0/Body/Creation/BottomPanel/Stats/Cost"), CustomMath::FormatInt3Symbols(c._osDevelopmentPrice));

    // The paid licence shows the price slider; a step up prices it at 2 $.
    ASSERT_TRUE(At("OSPricePanel")->ActiveInHierarchy());
    ClickAt(input, "OSPricePanel/Licenses/License2");
    EXPECT_EQ(c._osLicenseType, 2);
    ClickAt(input, "OSPricePanel/OSPrice/OSPriceUp", 0.1f);
    EXPECT_EQ(c._price, 2);
    EXPECT_EQ(TextOf("App0/Body/Creation/OSPricePanel/OSPrice/Price"), "2$");
    // Both are read before the click because creating the system changes the balance.
    const std::int64_t balance = Data::GetLong("Balance"), cost = c._osDevelopmentPrice;
    ClickAt(input, "OSPricePanel/Create/CreateButton", 1.5f);
    EXPECT_FALSE(shell::UIController::Instance->appOpened);
    ASSERT_EQ(shell::UIController::Instance->Developments().size(), 1u);
    EXPECT_EQ(Data::GetInt("DevelopmentOffice0"), 3);
    // The whole development price is taken at once and the system's profit starts at minus that
    // amount. With a balance of 10000 and a price of 500, the balance becomes 9500 and the profit
    // -500.
    EXPECT_EQ(Data::GetLong("Balance"), balance - cost);
    EXPECT_EQ(Data::GetLong("OSProfit0"), -cost);
    EXPECT_EQ(Data::GetString("OSName0"), "Orbit 1");
    EXPECT_EQ(Data::GetInt("OSPrice0"), 2);
    EXPECT_EQ(Data::GetInt("OSLicenseType0"), 2);
    EXPECT_EQ(Data::GetStringArray("OSNames"), std::vector<std::string>{"Orbit"});
    EXPECT_EQ(Data::GetInt("OSAmountSmartphone"), 1);
}

namespace {

// A missing object gives an empty rectangle after At has recorded the failure, so the test runs on
// and reports the other parts as well.
engine::Rect RectOf(const std::string& path) {
    auto* object = At(path);
    return object ? object->Transform().WorldRect() : engine::Rect{};
}
// Two rectangles are apart when one ends before the other begins on at least one axis. Touching
// edges count as apart: one ending at x 100 and another starting at x 100 pass, while one unit of
// overlap on both axes fails.
bool Apart(const engine::Rect& a, const engine::Rect& b) {
    return a.Max().x <= b.x || b.Max().x <= a.x || a.Max().y <= b.y || b.Max().y <= a.y;
}
// The limits are in the same units as WorldRect, a screen of 1600 by 900, and a rectangle lying
// exactly on an edge still counts as on screen.
bool OnScreen(const engine::Rect& r) { return r.x >= 0 && r.y >= 0 && r.Max().x <= 1600 && r.Max().y <= 900; }
// Compares the horizontal extent only, with half a unit allowed for rounding: against an outer
// edge at 800, 800.4 passes and 800.6 fails. A rectangle that sticks out above or below still
// passes, so a caller that cares about height must check y itself.
bool Within(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.x >= outer.x - 0.5f && inner.Max().x <= outer.Max().x + 0.5f;
}
std::string Show(const engine::Rect& r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ") to (" + std::to_string(r.Max().x) + ", " +
           std::to_string(r.Max().y) + ")";
}

}  // namespace

// Rectangles are read only once their page is open and the wait has passed, since position and
// visibility belong to the page being shown. Each failure message prints the coordinates, so an
// overlap can be judged without running the app.
TEST_F(WizardPlay, ThePhonesPagesStayOnScreenAndClearOfEachOther) {
    Research(0, 1);
    RealInput input;
    auto& c = OpenFromDesktop(input);
    TypeInto(input, "NamePanel/NameBlock/Series/SeriesInput", "Nova");
    TypeInto(input, "NamePanel/NameBlock/Model/ModelInput", "1");
    ClickAt(input, "NamePanel/NameBlock/Confirm", 1.0f);
    // The component page: the product list and the chosen processor's rows.
    const auto page = RectOf("ComponentsSelection");
    const auto products = RectOf("ComponentsSelection/Products"), rows = RectOf("ComponentsSelection/Characteristics");
    EXPECT_TRUE(Within(products, page)) << Show(products) << " in " << Show(page);
    EXPECT_TRUE(Within(rows, page)) << Show(rows) << " in " << Show(page);
    EXPECT_TRUE(Apart(products, rows)) << Show(products) << " and " << Show(rows);
    const auto row0 = RectOf("ComponentsSelection/Characteristics/Viewport/Content/Row0");
    EXPECT_GE(row0.x, rows.x - 0.5f) << Show(row0);
    EXPECT_LE(row0.Max().x, rows.Max().x + 0.5f) << Show(row0);

    // The camera page: the camera modules sit below the section bar, the rows within the screen.
    ClickAt(input, "PageSelection/SmartphoneSelectors/Selector3/Icon");
    ClickAt(input, "PageSelection/SmartphoneSelectors/Selector3/Page2");
    ASSERT_TRUE(c.smartphoneCameraSelection->ActiveInHierarchy());
    const auto cameras = RectOf("CharacteristicsPanel/CameraSelection"), bar = RectOf("PageSelection");
    EXPECT_TRUE(Apart(cameras, bar)) << Show(cameras) << " and " << Show(bar);
    const auto panel = RectOf("CharacteristicsPanel"), preview = RectOf("DesignPage");
    for (int r = 0; r < 3; ++r) {
        const auto row = RectOf("CharacteristicsPanel/Characteristics/Row" + std::to_string(r));
        EXPECT_TRUE(Within(row, panel)) << r << " " << Show(row) << " in " << Show(panel);
        EXPECT_TRUE(Apart(row, preview)) << r << " " << Show(row);
        EXPECT_TRUE(Apart(cameras, row)) << r << " " << Show(row);
    }

    // The design section opens the widest bar: it still keeps clear of the offices and the close button.
    ClickAt(input, "PageSelection/Design/Icon", 1.0f);
    ASSERT_EQ(c._selSection, 1);
    const auto lastOffice = RectOf("Offices/Office3"), close = RectOf("Close");
    // Each part of the bar is held against the screen, the close button and the last office
    // separately, so a failure names both the part and what it ran into.
    for (const char* part : {"PageSelection/SmartphoneSelectors/Selector0", "PageSelection/Design/Page6", "PageSelection/Price"}) {
        const auto r = RectOf(std::string(part));
        EXPECT_TRUE(OnScreen(r)) << part << " " << Show(r);
        EXPECT_TRUE(Apart(r, close)) << part << " " << Show(r);
        EXPECT_TRUE(Apart(r, lastOffice)) << part << " " << Show(r);
    }
    ClickAt(input, "PageSelection/Price/Icon");
    EXPECT_EQ(c._selSection, 2);
}

TEST_F(WizardPlay, AFlipPhoneIsUnlockedNamedMovedAndStartedUnderItsOwnSeries) {
    Research(0, 1);
    // Enough for exactly one flip unlock: 300 - 250 leaves 50 points and 60 - 50 leaves 10 gems. A
    // second charge or a wrong price would show in the remainders.
    Data::SetInt("ResearchPoints", 300);
    Data::SetIntSetting("Gems", 60);
    RealInput input;
    auto& c = OpenFromDesktop(input);
    // The flip's locker takes 250 research points and 50 gems; the fold's price is now out of reach.
    ClickAt(input, "NamePanel/SmartphoneTypes/flip/Locker");
    EXPECT_TRUE(Data::GetBool("FlipPhonesUnlocked"));
    EXPECT_EQ(Data::GetInt("ResearchPoints"), 50);
    EXPECT_EQ(Data::GetIntSetting("Gems"), 10);
    EXPECT_FALSE(At("NamePanel/SmartphoneTypes/flip/Locker")->ActiveSelf());
    // The text is compared with its markup, so the colour tag itself is the sign that the price is
    // marked as too high.
    EXPECT_NE(TextOf("App0/Body/Creation/NamePanel/SmartphoneTypes/fold/Locker/Price").find("<color="), std::string::npos);
    // Paying only removes the lock; the type is chosen by this separate click, after which
    // _smartphoneType becomes 1.
    ClickAt(input, "NamePanel/SmartphoneTypes/flip");
    ASSERT_EQ(c._smartphoneType, 1);
    TypeInto(input, "NamePanel/NameBlock/Series/SeriesInput", "Clam");
    TypeInto(input, "NamePanel/NameBlock/Model/ModelInput", "1");
    ClickAt(input, "NamePanel/NameBlock/Confirm", 1.0f);
    ASSERT_TRUE(c._inCreation);
    ExpectLabelsFollow(c, "a flip");
    ClickAt(input, "BottomPanel/Next");  // the system

    // The first design page: the power and volume buttons move by their handles on the front view.
    ClickAt(input, "PageSelection/Design/Icon", 1.0f);
    ASSERT_EQ(c._selSection, 1);
    const auto preview = RectOf("DesignPage");
    // Rows 1 and 2 go through the same cycle: ChangePosition shows the handle and gives way to
    // ConfirmPosition, and confirming hides the handle and brings ChangePosition back. The second
    // pass also shows that the first row's edit was properly closed.
    for (int row = 1; row <= 2; ++row) {
        const std::string base = "CharacteristicsPanel/Characteristics/Row" + std::to_string(row);
        ClickAt(input, base + "/ChangePosition");
        CreationChar* r = c.RowAt(row);
        ASSERT_TRUE(r && r->targetHandle) << row;
        EXPECT_TRUE(r->targetHandle->ActiveInHierarchy()) << row;
        const auto handle = r->targetHandle->Transform().WorldRect();
        // Within looks at the width only, so the top and bottom of the preview are compared here
        // as well, without its half-unit allowance.
        EXPECT_TRUE(Within(handle, preview) && handle.y >= preview.y && handle.Max().y <= preview.Max().y) << row << " " << Show(handle);
        EXPECT_TRUE(At(base + "/ConfirmPosition")->ActiveSelf());
        ClickAt(input, base + "/ConfirmPosition");
        EXPECT_FALSE(r->targetHandle->ActiveInHierarchy()) << row;
        EXPECT_TRUE(At(base + "/ChangePosition")->ActiveSelf());
    }
    ExpectLabelsFollow(c, "buttons moved");
    ClickAt(input, "PageSelection/Price/Icon");
    // The characteristics were left at their starting levels, so the memory rule that stops the
    // raised designs in other tests does not come up and the button is expected straight away.
    ASSERT_TRUE(At("PricePanel/Create/CreateButton")->ActiveInHierarchy()) << Creation::warningText->GetText();
    ClickAt(input, "PricePanel/Create/CreateButton", 1.5f);
    ASSERT_EQ(shell::UIController::Instance->Developments().size(), 1u);
    EXPECT_EQ(Data::GetInt("SmartphoneType0"), 1);
    EXPECT_EQ(Data::GetString("SmartphoneName0"), "Clam 1");
    // Flip phones keep their series in a list of their own. The ordinary list must stay empty, or
    // the flip's series would turn up among the normal phones.
    EXPECT_EQ(Data::GetStringArray("FlipSmartphoneSeries"), std::vector<std::string>{"Clam"});
    EXPECT_TRUE(Data::GetStringArray("SmartphoneSeries").empty());
}

TEST_F(WizardPlay, ALockedBackCoverOpensItsUnlockPanelFromItsLockMark) {
    Data::SetIntSetting("Gems", 1000);
    RealInput input;
    auto& c = OpenFromDesktop(input);
    TypeInto(input, "NamePanel/NameBlock/Series/SeriesInput", "Nova");
    TypeInto(input, "NamePanel/NameBlock/Model/ModelInput", "1");
    ClickAt(input, "NamePanel/NameBlock/Confirm", 1.0f);
    ClickAt(input, "BottomPanel/Next");
    // The second design page starts with the back-cover design: step up to the first paid one.
    ClickAt(input, "PageSelection/Design/Icon", 1.0f);
    ClickAt(input, "PageSelection/Design/Page1");
    const auto& table = DefaultDesigns::Instance()->phone;
    int paid = -1;
    // Finds the first design that is locked by default and costs gems; a locked one without a
    // price is passed over. The index stays at -1 if there is none, and the assert after the loop
    // stops the test before it is used to index the price table.
    for (size_t n = 0; n < table.backCoverDesignUnlockedDefault.size() && paid < 0; ++n)
        if (!table.backCoverDesignUnlockedDefault[n] && table.backCoverDesignUnlockPrices[n] > 0) paid = static_cast<int>(n);
    ASSERT_GT(paid, 0) << "the phone has a paid back cover";
    // One click moves the design by one index, so going from 0 to 3 takes three clicks. The slider
    // lets the player select a locked design; the lock shows on the preview and does not stop the
    // step.
    for (int n = c.GetDesignValue(0); n < paid; ++n) ClickAt(input, "CharacteristicsPanel/Characteristics/Row0/Slider/Up", 0.1f);
    input.Seconds(0.5f);
    ASSERT_EQ(c.GetDesignValue(0), paid);
    auto* mark = DefaultDesigns::Instance()->Phone().backUnavailable.Get();
    ASSERT_TRUE(mark->ActiveInHierarchy()) << "the locked design shows its lock";
    // The topmost object at the mark's centre must be a direct child of the mark. If part of the
    // phone's picture lay above it, the click below would land there and the panel would not open.
    EXPECT_EQ(RealInput::HitAt(RealInput::CentreOf(mark))->Parent(), mark);
    input.Click(mark);
    input.Seconds(0.6f);
    ASSERT_TRUE(c.unlockDesignObject->Owner()->ActiveInHierarchy());
    const int price = table.backCoverDesignUnlockPrices[static_cast<size_t>(paid)];
    // Searched for and not compared as a whole, because the label may hold more than the number.
    EXPECT_NE(TextOf("App0/Body/Creation/UnlockDesign/Gems/Label").find(std::to_string(price)), std::string::npos);
    input.Click(RealInput::Find("App0/Body/Creation/UnlockDesign/Gems"));
    input.Seconds(0.6f);
    EXPECT_EQ(Data::GetIntSetting("Gems"), 1000 - price);
    EXPECT_TRUE(Data::GetBoolSetting("SmartphoneDesignUnlocked" + std::to_string(paid)));
    EXPECT_FALSE(mark->ActiveInHierarchy());
    EXPECT_FALSE(c.unlockDesignObject->Owner()->ActiveInHierarchy());
}

TEST_F(WizardPlay, OpeningTheCameraPageLeavesThePageBeforeItAsItWas) {
    Research(0, 1);
    RealInput input;
    auto& c = OpenFromDesktop(input);
    TypeInto(input, "NamePanel/NameBlock/Series/SeriesInput", "Nova");
    TypeInto(input, "NamePanel/NameBlock/Model/ModelInput", "1");
    ClickAt(input, "NamePanel/NameBlock/Confirm", 1.0f);
    ClickAt(input, "PageSelection/SmartphoneSelectors/Selector3/Icon");
    ClickAt(input, "PageSelection/SmartphoneSelectors/Selector3/Page1");
    // The page before the cameras: its rows one step up, so a camera module's levels would show.
    RaiseShownRows(input, c, "the page before the cameras", Creation::RowsPerPage);
    // A copy of all values, so a write into any characteristic while the camera page opens is
    // caught, not just one on the page before it.
    const auto values = Creation::_values;
    ClickAt(input, "PageSelection/SmartphoneSelectors/Selector3/Page2", 1.0f);
    ASSERT_TRUE(c.smartphoneCameraSelection->ActiveInHierarchy());
    EXPECT_EQ(Creation::_values, values) << "the camera module's levels went into another page's characteristics";
    // The camera page's rows show the first module's levels; as many module buttons as the level allows.
    for (int j = 0; j < 3; ++j) {
        CreationChar* row = c.RowAt(j);
        ASSERT_TRUE(row && row->slider);
        EXPECT_EQ(static_cast<int>(row->slider->Value()), Creation::cameraValues[0][static_cast<size_t>(j)]) << j;
    }
    // The level counts the modules beyond the first: at level 0 only button 0 is shown, at level 1
    // buttons 0 and 1, and at level 3 all four.
    const int level = Creation::_values[19];
    for (int m = 0; m < 4; ++m)
        EXPECT_EQ(c.smartphoneCameraSelectionButtons[static_cast<size_t>(m)]->ActiveSelf(), m <= level) << m;
}

// WalkToPrice cannot be used here, because each page has to be examined before it is left and the
// tip closed before Next can be pressed.
TEST_F(WizardPlay, TheDesignTipOpensOnThePageWithTheHandlesAndOnlyThere) {
    Research(0, 1);
    RealInput input;
    auto& c = OpenFromDesktop(input);
    TypeInto(input, "NamePanel/NameBlock/Series/SeriesInput", "Nova");
    TypeInto(input, "NamePanel/NameBlock/Model/ModelInput", "1");
    ClickAt(input, "NamePanel/NameBlock/Confirm", 1.0f);
    // -1 means not seen yet. Only the first page is kept for each, and both are recorded in the
    // same pass before moving on, so equal numbers mean that the tip opened on the very page where
    // the handles first appear.
    int tipPage = -1, handlesPage = -1;
    for (int i = 0; i < 60 && c._selSection != 2; ++i) {
        if (c.componentDesigns && c.componentDesigns->PhoneHandlesShown() && handlesPage < 0) handlesPage = c.page;
        if (c.noticePanel->Owner()->ActiveSelf()) {
            if (tipPage < 0) tipPage = c.page;
            EXPECT_EQ(c.noticeTitle->GetText(), LanguageController::GetCapString("design_tip"));
            input.Click(c.noticePanel->Owner()->Find("Ok"));  // read and closed
            input.Seconds(0.3f);
        }
        ClickAt(input, "BottomPanel/Next");
    }
    ASSERT_GE(handlesPage, 0) << "a design page shows the handles";
    EXPECT_EQ(tipPage, handlesPage);
    EXPECT_TRUE(Data::GetBoolSetting("DesignTip"));
    // The loop ends as soon as the price section is reached, without looking at the notice there,
    // so that page is checked here.
    EXPECT_FALSE(c.noticePanel->Owner()->ActiveSelf()) << "not again on the price page";
}

TEST_F(WizardPlay, AFreeDesignWithNoAdvertReadySaysNotLoadedWithTheErrorSoundAndUnlocksNothing) {
    platform::RewardedAdverts::Set(std::make_unique<platform::LocalRewardedAdverts>(false));  // a player build: none loaded
    RealInput input;
    auto& c = OpenFromDesktop(input);
    TypeInto(input, "NamePanel/NameBlock/Series/SeriesInput", "Nova");
    TypeInto(input, "NamePanel/NameBlock/Model/ModelInput", "1");
    ClickAt(input, "NamePanel/NameBlock/Confirm", 1.0f);
    ClickAt(input, "BottomPanel/Next");
    ClickAt(input, "PageSelection/Design/Icon", 1.0f);
    ClickAt(input, "PageSelection/Design/Page1");
    const auto& table = DefaultDesigns::Instance()->phone;
    int paid = -1;
    for (size_t n = 0; n < table.backCoverDesignUnlockedDefault.size() && paid < 0; ++n)
        if (!table.backCoverDesignUnlockedDefault[n] && table.backCoverDesignUnlockPrices[n] > 0) paid = static_cast<int>(n);
    ASSERT_GT(paid, 0);
    for (int n = c.GetDesignValue(0); n < paid; ++n) ClickAt(input, "CharacteristicsPanel/Characteristics/Row0/Slider/Up", 0.1f);
    input.Seconds(0.5f);
    input.Click(DefaultDesigns::Instance()->Phone().backUnavailable.Get());
    input.Seconds(0.6f);
    ASSERT_TRUE(c.unlockDesignObject->Owner()->ActiveInHierarchy());
    // Emptied once the panel is open, so the exact list below contains the two presses and nothing
    // from the steps that led here.
    engine::Audio::Recorder()->ClearEntries();
    for (int press = 0; press < 2; ++press) {  // pressed again: the same word, still nothing granted
        ClickAt(input, "UnlockDesign/Advert", 0.3f);
        // The notice lives outside the design app's body, so it is looked up by its own path and
        // not through At.
        auto* notice = RealInput::Find("AdvertNotice/Card");
        ASSERT_TRUE(notice);
        EXPECT_TRUE(notice->ActiveInHierarchy()) << press;
        EXPECT_EQ(notice->Find("Text")->GetComponent<engine::Text>()->GetText(), "Not loaded");
        EXPECT_FALSE(DefaultDesigns::freeDesignUnlocked);
    }
    EXPECT_EQ(engine::Audio::Recorder()->Played(), (std::vector<std::string>{"error", "error"}));
    // Longer than the notice is meant to stay. Nothing is clicked during the wait, so its
    // disappearance can only come from its own timing.
    input.Seconds(3.0f);
    EXPECT_FALSE(RealInput::Find("AdvertNotice/Card")->ActiveInHierarchy()) << "the word goes by itself";
    // The advert provider is shared by the whole program, so the one set at the start is taken out
    // again before other tests run.
    platform::RewardedAdverts::Set(nullptr);
}
