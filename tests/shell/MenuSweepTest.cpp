// The sweep over the boot screen, the menu and every panel of the menu and the new-game wizard,
// each opened the way a player opens it.
#include "RealMenuFixture.h"
#include "shell/Initialization.h"
#include "shell/MainMenuUI.h"
#include "shell/SettingsScript.h"
#include "support/Sweep.h"
#include "ui/PanelStack.h"

#include <tuple>

using namespace shell;

namespace {

// These three forward to static functions of RealMenuFixture, so the step functions and table
// lambdas below, which have no fixture object, can call them by short names.
engine::GameObject* Menu(RealInput& input) { return RealMenuFixture::Menu(input); }
engine::GameObject* Open(RealInput& input, const char* button, const char* panel, float seconds = 1.0f) {
    return RealMenuFixture::Open(input, button, panel, seconds);
}
void TwoSlots() { RealMenuFixture::TwoSlots(); }

// Each wizard step replays the ones before it: ModeStep calls LogoStep, which calls NameStep,
// which calls Menu. A window can therefore be opened on its own, and a change to an early step
// reaches every later one.
engine::GameObject* NameStep(RealInput& input) {
    Menu(input);
    return Open(input, "Canvas/MenuGroup/Play", "Canvas/NewGamePanel", 0.6f);
}

engine::GameObject* LogoStep(RealInput& input) {
    NameStep(input);
    // Nothing is clicked before typing, so the name field must already hold the keyboard once the
    // panel has had its 0.6 seconds.
    input.Type("Nimbus Labs");
    input.Key(engine::Key::Return);
    input.Seconds(0.6f);
    return RealInput::Find("Canvas/LogoPanel");
}

engine::GameObject* ModeStep(RealInput& input) {
    LogoStep(input);
    return Open(input, "Canvas/LogoPanel/Panel/Confirm", "Canvas/ModePanel", 0.6f);
}

// Takes a pointer to member so one function serves several panels: with &MainMenuUI::pollPanel,
// menu->*panel is menu->pollPanel. It pushes the panel straight onto the menu's stack, with no
// button press. Menu must run first because Instance() is used unchecked.
engine::GameObject* ByCode(RealInput& input, engine::CanvasGroup* MainMenuUI::*panel) {
    Menu(input);
    auto* menu = MainMenuUI::Instance();
    menu->panels->Open(menu->*panel);
    input.Seconds(0.6f);
    return (menu->*panel)->Owner();
}

// The array is not read by name here; the tests reach its entries through the sweep functions,
// using the group "menu" and the window's name. Panels() matches three of these names by their
// exact text, so rename them in both places.
const sweep::Add windows[] = {
    {"menu", "boot screen", [](RealInput& input) -> engine::GameObject* {
         engine::Screens::Load("InitializationScene");
         input.Seconds(0.5f);
         return RealInput::Find("Canvas");
     }, false},
    {"menu", "menu", [](RealInput& input) { return Menu(input); }},
    {"menu", "menu with a saved game", [](RealInput& input) {
         // The slots are stored before the menu opens, so it starts with them present.
         TwoSlots();
         return Menu(input);
     }},
    {"menu", "new game name", [](RealInput& input) { return NameStep(input); }},
    {"menu", "new game logo", [](RealInput& input) { return LogoStep(input); }, true,
     {[](RealInput& input) { input.Key(engine::Key::Return); }}},  // Submit on the chosen logo: on to confirm
    {"menu", "gallery", [](RealInput& input) {
         LogoStep(input);
         return Open(input, "Canvas/LogoPanel/Panel/Gallery", "Canvas/GalleryPanel", 0.6f);
     }},
    {"menu", "new game mode", [](RealInput& input) { return ModeStep(input); }},
    {"menu", "new game product line", [](RealInput& input) {
         // Set before the wizard runs, so the setting is in place when the mode is clicked.
         Data::SetBoolSetting("NewOfficesUnlocked", true);
         ModeStep(input);
         // The same button is used twice: this click, then the Open call, which expects the
         // product panel.
         input.Click(RealInput::Find("Canvas/ModePanel/Panel/mode_normal"));
         return Open(input, "Canvas/ModePanel/Panel/mode_normal", "Canvas/ProductPanel", 0.6f);
     }},
    {"menu", "save slots", [](RealInput& input) {
         TwoSlots();
         Menu(input);
         return Open(input, "Canvas/MenuGroup/Saves", "Canvas/SavesPanel");
     }},
    {"menu", "save slots empty", [](RealInput& input) {
         Menu(input);
         return Open(input, "Canvas/MenuGroup/Saves", "Canvas/SavesPanel");
     }},
    {"menu", "slot rename", [](RealInput& input) {
         TwoSlots();
         Menu(input);
         Open(input, "Canvas/MenuGroup/Saves", "Canvas/SavesPanel");
         // Renaming happens inside the slot list, so the panel expected here is the saves panel
         // that is already open.
         return Open(input, "Canvas/SavesPanel/Panel/Slots/List/Save1/Default/Rename", "Canvas/SavesPanel", 0.5f);
     }},
    {"menu", "settings", [](RealInput& input) {
         Menu(input);
         return Open(input, "Canvas/MenuGroup/Settings", "Canvas/SettingsPanel");
     }},
    {"menu", "delete all data", [](RealInput& input) {
         Menu(input);
         Open(input, "Canvas/MenuGroup/Settings", "Canvas/SettingsPanel");
         return Open(input, "Canvas/SettingsPanel/Panel/DeleteAll", "Canvas/DeleteConfirmPanel", 0.6f);
     }},
    {"menu", "language from settings", [](RealInput& input) {
         Menu(input);
         Open(input, "Canvas/MenuGroup/Settings", "Canvas/SettingsPanel");
         return Open(input, "Canvas/SettingsPanel/Panel/Language", "Canvas/LanguagePanel", 0.6f);
     }},
    {"menu", "language at first launch", [](RealInput& input) {
         // With no stored language, the menu has to bring up the language panel by itself; nothing
         // is clicked.
         Data::DeleteIntSetting("Language");
         Menu(input);
         return RealInput::Find("Canvas/LanguagePanel");
     }},
    {"menu", "rival names", [](RealInput& input) {
         Menu(input);
         return Open(input, "Canvas/MenuGroup/Rivals", "Canvas/EditorPanel");
     }},
    {"menu", "new version", [](RealInput& input) -> engine::GameObject* {
         Menu(input);
         auto* settings = SettingsScript::Instance();
         // This panel belongs to SettingsScript, so ByCode, which takes members of MainMenuUI,
         // can't open it.
         MainMenuUI::Instance()->panels->Open(settings->newVersionAvailable);
         input.Seconds(0.6f);
         return settings->newVersionAvailable->Owner();
     }},
    {"menu", "save too big", [](RealInput& input) { return ByCode(input, &MainMenuUI::saveFileTooBigPanel); }},
    {"menu", "store notices", [](RealInput& input) { return ByCode(input, &MainMenuUI::storeNoticesPanel); }},
    {"menu", "poll", [](RealInput& input) { return ByCode(input, &MainMenuUI::pollPanel); }},
    {"menu", "info", [](RealInput& input) { return ByCode(input, &MainMenuUI::infoPanel); }},
    {"menu", "other game news", [](RealInput& input) {
         Menu(input);
         return Open(input, "Canvas/OtherGame", "Canvas/Promotion/PromotionPanel", 2.0f);
     }},
    {"menu", "pre-registration offer", [](RealInput& input) {
         Data::SetBoolSetting("orlimast_pre_registered", false);
         Menu(input);
         return RealInput::Find("Canvas/Promotion/PreRegisterPanel");
     }},
};

class MenuSweep : public RealMenuFixture, public ::testing::WithParamInterface<std::string> {};

}  // namespace

TEST_P(MenuSweep, EveryControlAnswersAClickAtItsCentreAndTheKeysReachIt) {
    RealInput input;
    sweep::Expect(input, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Windows, MenuSweep, ::testing::ValuesIn(sweep::NamesInLanguages("menu")), sweep::TestName);

// Cancel closes every panel of the menu, from the keys alone and from a pad alone.
class MenuCancel : public RealMenuFixture, public ::testing::WithParamInterface<std::tuple<std::string, bool>> {};

TEST_P(MenuCancel, ClosesThePanel) {
    const auto& [name, pad] = GetParam();
    RealInput input;
    engine::GameObject* panel = sweep::Find(name)->open(input);
    // Several openers return the result of a lookup unchecked, so null is tested first. The
    // assertion ends the test here, before the pointer is used again.
    ASSERT_TRUE(panel && panel->ActiveSelf());
    input.Seconds(0.3f);
    // A text field with the keyboard takes the first Escape (it ends the edit); a pad's B is Cancel at once.
    const bool typing = engine::Input::TextInputActive();
    // Typing is read once, before the loop, so ending the edit doesn't change the count: two
    // presses for keys while typing, one for keys otherwise, and one for a pad in either case.
    for (int press = 0; press < (typing && !pad ? 2 : 1); ++press) {
        if (pad) input.Pad(engine::PadButton::B);
        else input.Key(engine::Key::Escape);
        input.Seconds(0.5f);
    }
    // The pointer from before the presses is read again, so closing must deactivate the panel and
    // not destroy it.
    EXPECT_FALSE(panel->ActiveSelf()) << name;
}

namespace {
// Leaves out the entries that are whole screens with no panel to close. Any other window added to
// the "menu" group gets Cancel tests automatically, so one that Cancel can't close must be
// excluded here too.
std::vector<std::string> Panels() {
    std::vector<std::string> names;
    for (const auto& name : sweep::Names("menu"))
        if (name != "boot screen" && name != "menu" && name != "menu with a saved game") names.push_back(name);
    return names;
}
// sweep::TestName takes the info of a plain string parameter, so one is built from the name and
// index. The suffix tells the device: true gives "Pad", false gives "Keys".
std::string CancelName(const ::testing::TestParamInfo<std::tuple<std::string, bool>>& info) {
    return sweep::TestName({std::get<0>(info.param), info.index}) + (std::get<1>(info.param) ? "Pad" : "Keys");
}
}  // namespace

// Combine pairs every panel with false and true, so ten panels would give twenty tests.
INSTANTIATE_TEST_SUITE_P(Panels, MenuCancel, ::testing::Combine(::testing::ValuesIn(Panels()), ::testing::Bool()), CancelName);
