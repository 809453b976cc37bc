// The design app through real input: its windows in the sweep, a walk through its own buttons, and
// screenshots of its pages (written when PF_WIZARD_SHOTS names a folder).
#include "CreationFixture.h"

#include <cstdlib>
#include <filesystem>

#include "core/Data.h"
#include "engine/InputField.h"
#include "engine/Navigation.h"
#include "support/RealInput.h"
#include "support/Sweep.h"

namespace {

// Opens the app as a player would, from the taskbar, and waits for the window to finish opening.
// The wizard's root is returned so a sweep can search it for controls.
engine::GameObject* Wizard(RealInput& input) {
    engine::Screens::Load("MainScene");
    input.Seconds(1.0f);
    input.Click(RealInput::Find("Canvas/Taskbar/App0"));
    input.Seconds(1.5f);
    return RealInput::Find("App0/Body/Creation");
}

// Does nothing unless the folder is set, so test results do not depend on it. Two frames pass
// before the capture so the picture shows the latest state.
void Shot(RealInput& input, const char* name) {
    const char* folder = std::getenv("PF_WIZARD_SHOTS");
    if (!folder) return;
    input.Frames(2);
    input.App().SaveScreenshot(std::filesystem::path(folder) / (std::string(name) + ".png"));
}

// Each field is clicked before typing because the typed text goes to the focused field. The final
// second lets the page change finish.
void Confirm(RealInput& input, const char* series, const char* model) {
    input.Click(RealInput::Find("App0/Body/Creation/NamePanel/NameBlock/Series/SeriesInput"));
    input.Type(series);
    input.Click(RealInput::Find("App0/Body/Creation/NamePanel/NameBlock/Model/ModelInput"));
    input.Type(model);
    input.Click(RealInput::Find("App0/Body/Creation/NamePanel/NameBlock/Confirm"));
    input.Seconds(1.0f);
}

// Each entry gives an area, a window name and a function that brings the window up and returns the
// object to sweep. The area "design" is what the instantiation below asks for.
const sweep::Add windows[] = {
    {"design", "name page of a phone", [](RealInput& input) { return Wizard(input); }},
    {"design", "name page of a system", [](RealInput& input) {
         // The unlock is stored before the scene loads, so the office can already be clicked when
         // the wizard appears.
         Data::SetBool("OSUnlocked", true);
         Wizard(input);
         input.Click(RealInput::Find("App0/Body/Creation/Offices/Office3"));
         input.Seconds(0.6f);
         input.Click(RealInput::Find("App0/Body/Creation/NamePanel/OSNamePanel/Choice/Develop"));
         input.Seconds(0.6f);
         return RealInput::Find("App0/Body/Creation");
     }},
    {"design", "processor pages", [](RealInput& input) {
         Data::SetBool("CpuUnlocked", true);
         Wizard(input);
         input.Click(RealInput::Find("App0/Body/Creation/Offices/Office2"));
         input.Seconds(0.6f);
         Confirm(input, "Core", "X1");
         return RealInput::Find("App0/Body/Creation");
     }},
    {"design", "phone sections", [](RealInput& input) {
         Wizard(input);
         Confirm(input, "Nova", "1");
         // The third selector leads past the processor and system choices to the characteristic
         // pages.
         input.Click(RealInput::Find("App0/Body/Creation/PageSelection/SmartphoneSelectors/Selector2/Icon"));
         input.Seconds(0.6f);
         return RealInput::Find("App0/Body/Creation");
     }},
};

class CreationRealInput : public CreationFixture {
};

// The parameter is the name of one window and is handed to the sweep unchanged, so each window
// reports as its own test.
class DesignSweep : public CreationRealInput, public ::testing::WithParamInterface<std::string> {};

}  // namespace

TEST_P(DesignSweep, EveryControlAnswersAClickAtItsCentre) {
    RealInput input;
    sweep::Expect(input, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Windows, DesignSweep, ::testing::ValuesIn(sweep::NamesInLanguages("design")), sweep::TestName);

TEST_F(CreationRealInput, APhoneFromItsNameThroughTheNextButtonWithAClickInTheDelayIgnoredAndACancelHonoured) {
    RealInput input;
    Wizard(input);
    // Taken only after the wizard has been opened, because the instance belongs to the loaded
    // screen.
    auto& c = *Creation::Instance;
    Shot(input, "wizard-name-phone");
    Confirm(input, "Nova", "1");
    EXPECT_EQ(c._productName, "Nova 1");
    EXPECT_EQ(c._selSmartphoneSection, 0);
    auto* next = RealInput::Find("App0/Body/Creation/BottomPanel/Next");
    ASSERT_TRUE(next);
    input.Click(next);  // to the system choice
    input.Click(next);  // a frame later: inside the delay, dropped
    EXPECT_EQ(c._selSmartphoneSection, 1);
    input.Seconds(0.5f);
    std::vector<int> pages;
    // The limit of 40 clicks ends the walk if the button stops advancing; the assertion after the
    // loop then reports it.
    for (int i = 0; i < 40 && c._selSection != 2; ++i) {
        input.Click(next);
        // Half a second outlasts the delay between page changes, so no click of the walk is
        // dropped.
        input.Seconds(0.5f);
        // A page is noted only when it differs from the last one. The final click reaches the
        // price section without a new page number and must not add an entry.
        if (pages.empty() || pages.back() != c.page) pages.push_back(c.page);
        if (c.page == 1 && pages.size() == 1) Shot(input, "wizard-phone-page1");
    }
    ASSERT_EQ(c._selSection, 2) << "the next button ends on the price section";
    // Every characteristic page in order, then every design page, then the price section.
    std::vector<int> expected;
    // Page numbers run on from the characteristic pages into the design pages, starting at 1, so
    // one count covers both.
    for (int p = 1; p <= c.CharPages() + c.DesignPages(); ++p) expected.push_back(p);
    EXPECT_EQ(pages, expected);
    // Back to the design section, then cancel at once: the name page, whatever the delay.
    input.Click(RealInput::Find("App0/Body/Creation/PageSelection/Design/Icon"));
    // A single frame keeps the cancel inside the delay that would drop a click on the next button.
    // Page 0 with section -1 is the state of the name page.
    input.Frames(1);
    c.ClickCancelCreation();
    input.Seconds(1.0f);
    EXPECT_EQ(c.page, 0);
    EXPECT_EQ(c._selSection, -1);
    EXPECT_TRUE(RealInput::Find("App0/Body/Creation/NamePanel")->ActiveInHierarchy());
}

TEST_F(CreationRealInput, NamePageOfASystem) {
    Data::SetBool("OSUnlocked", true);
    RealInput input;
    Wizard(input);
    input.Click(RealInput::Find("App0/Body/Creation/Offices/Office3"));
    input.Seconds(0.6f);
    input.Click(RealInput::Find("App0/Body/Creation/NamePanel/OSNamePanel/Choice/Develop"));
    input.Seconds(0.6f);
    input.Click(RealInput::Find("App0/Body/Creation/NamePanel/OSNamePanel/Name/NameInput"));
    input.Type("Orbit");
    input.Click(RealInput::Find("App0/Body/Creation/NamePanel/OSNamePanel/Version/VersionInput"));
    input.Type("1");
    input.Seconds(0.5f);
    // Name and version are checked together before Create is clicked.
    EXPECT_TRUE(Creation::Instance->_osNameCorrect);
    Shot(input, "wizard-name-os");
    input.Click(RealInput::Find("App0/Body/Creation/NamePanel/OSNamePanel/Create"));
    input.Seconds(1.0f);
    EXPECT_TRUE(Creation::Instance->_inCreation);
    // A system has no processor or system to choose, so creation leads straight to the first
    // characteristic page.
    EXPECT_EQ(Creation::Instance->page, 1);
    Shot(input, "wizard-os-page1");
}
