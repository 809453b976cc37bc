// The wizard's pages in the real-input sweep: a phone named by typing on the name page, then its
// component page, a characteristic page, the camera editor, a design page, the price page, a system's
// licence page and the design unlock panel, each reached as a player does.
#include <cstdlib>
#include <filesystem>

#include "CreationFixture.h"
#include "design/CreationChar.h"
#include "design/DefaultDesigns.h"
#include "engine/Canvas.h"
#include "engine/Navigation.h"
#include "fixtures/market-db/MarketDb.h"
#include "support/RealInput.h"
#include "support/Sweep.h"

namespace {

// Dereferences the singleton with no check, so call it only once the main scene is loaded and the
// wizard exists.
Creation& Wizard() { return *Creation::Instance; }

// An empty reference gives nullptr instead of a crash, but callers that chain another Find onto
// the result still need the named child to exist.
engine::GameObject* ChildOf(const engine::Ref<engine::GameObject>& object, const char* name) {
    return object ? object->Find(name) : nullptr;
}

// The wizard opened from the desktop's menu with a phone named "Nova 1": the processor choice shows.
engine::GameObject* NamedPhone(RealInput& input) {
    engine::Screens::Load("MainScene");
    input.Seconds(1.0f);
    market_db::Install();
    // Ids 0 to 61 all get level 2 before the wizard is opened.
    for (int id = 0; id < 62; ++id) Data::SetInt("SmartphoneCharLevel" + std::to_string(id), 2);
    input.Click(RealInput::Find("Canvas/Header/MenuButton"));
    input.Seconds(0.6f);
    input.Click(RealInput::Find("Canvas/MenuPanel/Panel/MenuApp0"));
    input.Seconds(1.5f);
    auto& c = Wizard();
    // Each field is clicked before typing so that the keys go to it: series first, then model,
    // which together make "Nova 1".
    input.Click(c.seriesInput->Owner());
    input.Type("Nova");
    input.Click(c.modelInput->Owner());
    input.Type("1");
    input.Click(c.root->FindDescendant("Confirm"));
    input.Seconds(1.0f);
    return c.root.Get();
}

// Opens one section selector of a freshly named phone, then one of its pages. Selector(input, 3,
// 2) clicks selector 3's icon and then the owner of its buttonFills[2]; page 0 skips the second
// click and keeps the page the selector opens on.
engine::GameObject* Selector(RealInput& input, int selector, int page) {
    NamedPhone(input);
    auto& c = Wizard();
    input.Click(ChildOf(c.smartphoneSectionSelectors[static_cast<size_t>(selector)].rt, "Icon"));
    input.Seconds(0.6f);
    if (page > 0) {
        input.Click(c.smartphoneSectionSelectors[static_cast<size_t>(selector)].buttonFills[static_cast<size_t>(page)]->Owner());
        input.Seconds(0.8f);
    }
    return c.characteristicsPanel.Get();
}

// The name must be a child of pageSelectionPanel that has an "Icon" child. Callers here ignore the
// returned root and hand back the narrower panel they want swept.
engine::GameObject* Section(RealInput& input, const char* name) {
    NamedPhone(input);
    input.Click(ChildOf(Wizard().pageSelectionPanel, name)->Find("Icon"));
    input.Seconds(1.0f);
    return Wizard().root.Get();
}

// Each entry gives a group, a window name and an opener that returns the object to sweep. The
// group string must match the one passed to NamesInLanguages, and the picture test finds its
// windows by name, so rename in both places.
const sweep::Add windows[] = {
    {"wizard pages", "component page", [](RealInput& input) {
         NamedPhone(input);
         return Wizard().componentsSelectionCg->Owner();
     }},
    {"wizard pages", "characteristic page", [](RealInput& input) { return Selector(input, 2, 0); }},
    {"wizard pages", "camera editor", [](RealInput& input) { return Selector(input, 3, 2); }},
    {"wizard pages", "design page", [](RealInput& input) {
         Section(input, "Design");
         return Wizard().characteristicsPanel.Get();
     }},
    {"wizard pages", "price page", [](RealInput& input) {
         Section(input, "Price");
         return Wizard().pricePanel.Get();
     }},
    {"wizard pages", "system licence page", [](RealInput& input) {
         engine::Screens::Load("MainScene");
         input.Seconds(1.0f);
         market_db::Install();
         Data::SetBool("OSUnlocked", true);
         Data::SetBoolSetting("OSInfo", true);  // the tutorial's system notice was read
         shell::UIController::Instance->OpenApp(0);
         input.Seconds(1.5f);
         auto& c = Wizard();
         // Office and creation type come first, then name and version, because StartOSCreation
         // needs a name that was already accepted.
         c.SelectOffice(3);
         c.SelectOSCreationType(0);
         c.osNameInput->SetText("Orbit");
         c.osVersionInput->SetText("1");
         c.StartOSCreation();
         input.Seconds(1.0f);
         input.Click(ChildOf(c.pageSelectionPanel, "Price")->Find("Icon"));
         input.Seconds(1.0f);
         c.SelectOSLicenseType(2);
         input.Seconds(0.5f);
         return c.osPricePanel.Get();
     }},
    {"wizard pages", "design unlock", [](RealInput& input) {
         Section(input, "Design");
         auto& c = Wizard();
         auto& prices = c.defaultDesigns->phone.backCoverDesignUnlockPrices;
         // Clears every price while keeping at least two entries, so index 1 is valid: an empty
         // list ends as {0, 30}, a list of four as {0, 30, 0, 0}.
         prices.assign(std::max<size_t>(prices.size(), 2), 0);
         prices[1] = 30;
         // Selects design 1, the only one with a price, before asking for the unlock panel.
         c._designValues[0] = 1;
         c.ClickUnlockDesign(false);
         input.Seconds(0.6f);
         return c.unlockDesignObject->Owner();
     }},
};

// CreationFixture is already a test class, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class CreationPagesSweep : public CreationFixture, public ::testing::WithParamInterface<std::string> {
};

}  // namespace

TEST_P(CreationPagesSweep, EveryControlAnswersAClickAtItsCentre) {
    RealInput input;
    sweep::Expect(input, GetParam());
}

// GoogleTest evaluates this generator when it registers parameterised tests, after the static
// window table has been built.
INSTANTIATE_TEST_SUITE_P(Windows, CreationPagesSweep, ::testing::ValuesIn(sweep::NamesInLanguages("wizard pages")), sweep::TestName);

// Pictures of the pages at 1600 x 900 for looking at, written only when PF_PICTURES names a folder.
TEST_F(CreationFixture, PicturesOfTheWizardsPages) {
    const char* folder = std::getenv("PF_PICTURES");
    if (!folder) GTEST_SKIP() << "set PF_PICTURES to a folder to write the pictures";
    for (const std::string name : {"component page", "camera editor", "design page", "price page", "system licence page",
                                   "design unlock"}) {
        // Resets the world before the new RealInput is made, so no page starts on top of the
        // previous one.
        engine::World::Instance().Reset();
        RealInput input;
        sweep::Find(name)->open(input);
        input.Seconds(1.0f);
        // The loop's name is const, so a copy is edited: "camera editor" becomes
        // camera-editor.png.
        std::string file = name;
        std::replace(file.begin(), file.end(), ' ', '-');
        // EXPECT lets the remaining pictures be written after one fails.
        EXPECT_TRUE(input.App().SaveScreenshot(std::filesystem::path(folder) / (file + ".png"))) << name;
    }
}
