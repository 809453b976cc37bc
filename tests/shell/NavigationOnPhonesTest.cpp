// On phones and tablets the screens carry no keyboard or pad navigation: the navigation components
// remove themselves when they wake (only the key presses and the hover forwarding stay), and the menu
// and the game screen still build and play by touch without them.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RealMenuFixture.h"
#include "engine/Button.h"
#include "engine/Device.h"
#include "engine/EventSystem.h"
#include "engine/Image.h"
#include "engine/Screens.h"
#include "engine/ScrollRect.h"
#include "ui/ButtonClickOnKey.h"
#include "shell/DesktopScreen.h"
#include "ui/ButtonClickOnSelect.h"
#include "ui/ButtonSelector.h"
#include "ui/InputController.h"
#include "ui/InputListSelector.h"
#include "ui/InputPanel.h"
#include "ui/OnHoverTrigger.h"
#include "ui/ScrollViewNavigation.h"
#include "shell/Setting.h"
#include "shell/SettingSelector.h"
#include "game/ShellGame.h"
#include "shell/TrainingController.h"
#include "shell/UIController.h"
#include "ui/Builders.h"

using namespace shell;
using engine::Device;
using engine::GameObject;

namespace {

class NavigationOnPhones : public RealMenuFixture {
protected:
    void TearDown() override {
        RealMenuFixture::TearDown();
        Device::SetPlatform(Device::Platform::Linux);
        ui::InputController::IsMobile = Device::IsMobilePlatform();
    }
    // The device as the game starts on it: the flag is read before the first screen is built.
    static void Platform(Device::Platform platform) {
        Device::SetPlatform(platform);
        engine::Screens::ClearRegistered();
        game::ShellGame::RegisterScreens();
    }

    // The navigation components at work on the screen now (woken and not removed), by name. One on a
    // panel that has never been shown has not woken yet: it removes itself when the panel first shows.
    static std::vector<std::string> NavigationLeft() {
        std::vector<std::string> found;
        auto note = [&found](const char* name, const auto& components) {
            for (const auto* c : components)
                if (c->Awoken()) {
                    found.push_back(name + std::string(" on ") + c->Owner()->Name());
                    return;
                }
        };
        for (auto& root : engine::World::Instance().Roots()) {
            note("InputController", root->GetComponentsInChildren<ui::InputController>(true));
            note("InputPanel", root->GetComponentsInChildren<ui::InputPanel>(true));
            note("InputListSelector", root->GetComponentsInChildren<ui::InputListSelector>(true));
            note("ButtonSelector", root->GetComponentsInChildren<ui::ButtonSelector>(true));
            note("SettingSelector", root->GetComponentsInChildren<SettingSelector>(true));
            note("ScrollViewNavigation", root->GetComponentsInChildren<ui::ScrollViewNavigation>(true));
            note("ScrollViewNavigationItem", root->GetComponentsInChildren<ui::ScrollViewNavigationItem>(true));
            note("ButtonClickOnSelect", root->GetComponentsInChildren<ui::ButtonClickOnSelect>(true));
            note("SettingChangeButton", root->GetComponentsInChildren<SettingChangeButton>(true));
        }
        return found;
    }
};

struct Part {
    const char* name;
    std::function<engine::Component*(GameObject*)> add;
    bool staysOnPhones;
};

const std::vector<Part> Parts = {
    {"InputController", [](GameObject* o) { return o->AddComponent<ui::InputController>(); }, false},
    {"InputPanel", [](GameObject* o) { return o->AddComponent<ui::InputPanel>(); }, false},
    {"InputListSelector", [](GameObject* o) { return o->AddComponent<ui::InputListSelector>(); }, false},
    {"ButtonSelector", [](GameObject* o) { return o->AddComponent<ui::ButtonSelector>(); }, false},
    {"SettingSelector", [](GameObject* o) { return o->AddComponent<SettingSelector>(); }, false},
    {"ScrollViewNavigation", [](GameObject* o) { return o->AddComponent<ui::ScrollViewNavigation>(); }, false},
    {"ScrollViewNavigationItem", [](GameObject* o) { return o->AddComponent<ui::ScrollViewNavigationItem>(); }, false},
    {"ButtonClickOnSelect", [](GameObject* o) { return o->AddComponent<ui::ButtonClickOnSelect>(); }, false},
    {"SettingChangeButton", [](GameObject* o) { return o->AddComponent<SettingChangeButton>(); }, false},
    {"ButtonClickOnKey", [](GameObject* o) { return o->AddComponent<ui::ButtonClickOnKey>(); }, true},
    {"OnHoverTrigger", [](GameObject* o) { return o->AddComponent<ui::OnHoverTrigger>(); }, true},
};

}  // namespace

TEST_F(NavigationOnPhones, EveryNavigationPartButTheKeyPressAndTheHoverForwardRemovesItselfOnPhonesAndTablets) {
    const struct {
        const char* name;
        Device::Platform platform;
        bool phone;
    } devices[] = {{"Android", Device::Platform::Android, true}, {"iPhone", Device::Platform::IPhone, true}, {"Linux", Device::Platform::Linux, false}};
    for (const auto& device : devices) {
        SCOPED_TRACE(device.name);
        Platform(device.platform);
        // A screen with one button per part, each carrying the part (and the button's own look).
        std::vector<engine::Ref<engine::Component>> added;
        engine::Screens::Register("NavigationParts", 9, [&added] {
            auto* root = GameObject::Create("Canvas");
            root->AddComponent<engine::Canvas>();
            for (const Part& part : Parts) {
                auto* button = ui::Button(root, {.name = part.name, .size = {200, 80}});
                added.emplace_back(part.add(button->Owner()));
            }
        });
        engine::Screens::Load("NavigationParts");
        Frames(3);
        ASSERT_EQ(added.size(), Parts.size());
        for (std::size_t i = 0; i < Parts.size(); ++i)
            EXPECT_EQ(added[i].Alive(), !device.phone || Parts[i].staysOnPhones) << Parts[i].name;
        EXPECT_EQ(ui::InputController::IsMobile, device.phone);
        EXPECT_EQ(ui::InputController::Instance != nullptr, !device.phone) << "no controller is left to reach on a phone";
        engine::World::Instance().Reset();
    }
}

TEST_F(NavigationOnPhones, AButtonsSelectedLookThatWokeBeforeThePhoneFlagRemovesItselfInEachHandler) {
    // One that woke while the flag still said desktop: any of its handlers removes it, with no look,
    // sound or event on the way.
    const std::vector<std::pair<const char*, std::function<void(ui::ButtonSelector&)>>> handlers = {
        {"select", [](ui::ButtonSelector& s) { s.OnSelect(); }},
        {"deselect", [](ui::ButtonSelector& s) { s.OnDeselect(); }},
        {"pointer enter", [](ui::ButtonSelector& s) { engine::PointerEventData e; s.OnPointerEnter(e); }},
        {"pointer exit", [](ui::ButtonSelector& s) { engine::PointerEventData e; s.OnPointerExit(e); }},
        {"child's enter", [](ui::ButtonSelector& s) { s.PointerEnterTrigger(); }},
        {"child's exit", [](ui::ButtonSelector& s) { s.PointerExitTrigger(); }},
    };
    for (const auto& [name, handler] : handlers) {
        SCOPED_TRACE(name);
        ui::InputController::IsMobile = false;
        auto* root = GameObject::Create("Canvas");
        root->AddComponent<engine::Canvas>();
        auto* button = ui::Button(root, {.name = "Card", .size = {200, 80}});
        auto* selector = button->Owner()->AddComponent<ui::ButtonSelector>();
        selector->changeLocalScale = true;
        selector->onSelectLocalScale = {1.2f, 1.2f};
        selector->onlyVisibleCursor = false;
        int events = 0;
        selector->onSelectEvent = [&events] { ++events; };
        selector->onDeselectEvent = [&events] { ++events; };
        engine::Ref<ui::ButtonSelector> ref(selector);
        Frames(2);
        ASSERT_TRUE(ref.Alive());

        ui::InputController::IsMobile = true;
        handler(*selector);
        Frames(10);
        EXPECT_FALSE(ref.Alive());
        EXPECT_EQ(events, 0);
        EXPECT_EQ(button->Owner()->Transform().LocalScale().x, 1.0f);
        EXPECT_EQ(engine::EventSystem::Instance().CurrentSelectedGameObject(), nullptr);
        engine::World::Instance().Reset();
    }
}

TEST_F(NavigationOnPhones, TheMenuBuildsAndPlaysByTouchWithNoNavigationLeftOnToANewGame) {
    Platform(Device::Platform::Android);
    TwoSlots();
    // A profile that has done the tutorial: the new game's desktop is the player's at once.
    Data::SetBoolSetting("TrainingFinished", true);
    Data::SetBoolSetting("BaseTrainingPassed", true);
    RealInput input;
    Menu(input);
    EXPECT_TRUE(NavigationLeft().empty()) << ::testing::PrintToString(NavigationLeft());
    EXPECT_EQ(ui::InputController::Instance, nullptr);

    // The menu's panels open and close by touch; the saved games' rows, the option list and the rival
    // names work without their scroll following and change buttons.
    Open(input, "Canvas/MenuGroup/Settings", "Canvas/SettingsPanel");
    ASSERT_TRUE(RealInput::Find("Canvas/SettingsPanel")->ActiveSelf());
    Open(input, "Canvas/SettingsPanel/Panel/Close", "Canvas/SettingsPanel", 0.6f);
    EXPECT_FALSE(RealInput::Find("Canvas/SettingsPanel")->ActiveSelf());
    Open(input, "Canvas/MenuGroup/Saves", "Canvas/SavesPanel");
    Open(input, "Canvas/SavesPanel/Panel/Slots/List/Save1/Default/Rename", "Canvas/SavesPanel", 0.5f);
    input.Type("Touch Works");
    input.Key(engine::Key::Return);
    EXPECT_EQ(Data::GetString("CompanyName"), "Touch Works");
    Open(input, "Canvas/SavesPanel/Panel/Close", "Canvas/SavesPanel", 0.6f);
    EXPECT_FALSE(RealInput::Find("Canvas/SavesPanel")->ActiveSelf());
    Open(input, "Canvas/MenuGroup/Rivals", "Canvas/EditorPanel");
    input.Click(RealInput::Find("Canvas/EditorPanel/Panel/Names/List/Row3/Rival3"));
    input.Type("Tap Devices");
    input.Key(engine::Key::Return);
    EXPECT_EQ(Data::COMPANY_NAMES[3], "Tap Devices");
    Open(input, "Canvas/EditorPanel/Panel/Close", "Canvas/EditorPanel", 0.6f);
    EXPECT_TRUE(NavigationLeft().empty()) << ::testing::PrintToString(NavigationLeft());

    // A new company by touch, on to the game screen.
    Open(input, "Canvas/MenuGroup/NewGame", "Canvas/NewGamePanel", 0.6f);
    input.Click(RealInput::Find("Canvas/NewGamePanel/Panel/NameField"));
    input.Type("Tap Labs");
    Open(input, "Canvas/NewGamePanel/Panel/Next", "Canvas/LogoPanel", 0.6f);
    input.Click(RealInput::Find("Canvas/LogoPanel/Panel/Logos/Grid/Logo3"));
    Open(input, "Canvas/LogoPanel/Panel/Confirm", "Canvas/ModePanel", 0.6f);
    EXPECT_TRUE(NavigationLeft().empty()) << ::testing::PrintToString(NavigationLeft());
    input.Click(RealInput::Find("Canvas/ModePanel/Panel/mode_normal"));
    input.Seconds(0.3f);
    input.Click(RealInput::Find("Canvas/ModePanel/Panel/mode_normal"));
    input.Seconds(3.0f);
    ASSERT_EQ(engine::Screens::CurrentName(), "MainScene");
    EXPECT_EQ(Data::GetString("CompanyName"), "Tap Labs");
    EXPECT_TRUE(NavigationLeft().empty()) << ::testing::PrintToString(NavigationLeft());
    EXPECT_TRUE(UIController::Instance);
}

TEST_F(NavigationOnPhones, TheDesktopBuildsAndPlaysByTouchWithNoNavigationLeft) {
    Platform(Device::Platform::IPhone);
    Data::SetBoolSetting("Rated", true);
    Data::SetBoolSetting("TrainingFinished", true);
    Data::SetBoolSetting("BaseTrainingPassed", true);
    for (int i = 0; i < 12; ++i) Data::SetBoolSetting("AppAdded" + std::to_string(i), i < 4);
    DesktopScreen::FillSample();  // developments in every state, eight products on sale
    RealInput input;
    engine::Screens::Load("MainScene");
    input.Seconds(1.0f);
    auto* ui = UIController::Instance;
    ASSERT_TRUE(ui);
    EXPECT_TRUE(NavigationLeft().empty()) << ::testing::PrintToString(NavigationLeft());

    // The cards fold out their buttons, an app opens from the taskbar and closes on its button, the
    // desktop menu opens another, the market opens and closes.
    auto clickAt = [&input](const std::string& path, float seconds) {
        auto* control = RealInput::Find(path);
        ASSERT_NE(control, nullptr) << path;
        input.Click(control);
        input.Seconds(seconds);
    };
    clickAt("Canvas/Developments/ListMask/List/Development", 0.4f);
    EXPECT_TRUE(RealInput::Find("Canvas/Developments/ListMask/List/Development/Buttons")->ActiveInHierarchy());
    clickAt("Canvas/Sellings/ListMask/List/Selling/Body", 0.5f);
    clickAt("Canvas/Sellings/ListMask/List/Selling/SidePanel/Sale", 0.8f);
    EXPECT_TRUE(RealInput::Find("Canvas/SalePanel")->ActiveInHierarchy());
    clickAt("Canvas/SalePanel/Panel/Close", 0.8f);
    EXPECT_FALSE(RealInput::Find("Canvas/SalePanel")->ActiveInHierarchy());
    clickAt("Canvas/Taskbar/App1", 1.0f);
    ASSERT_TRUE(ui->appOpened);
    clickAt("App1/Body/TitleBar/Close", 1.0f);
    EXPECT_FALSE(ui->appOpened);
    clickAt("Canvas/Header/MenuButton", 0.6f);
    clickAt("Canvas/MenuPanel/Panel/MenuApp2", 1.0f);
    EXPECT_TRUE(ui->appOpened);
    clickAt("App2/Body/TitleBar/Close", 1.0f);
    EXPECT_FALSE(ui->appOpened);
    clickAt("Canvas/Taskbar/AddApps", 0.6f);
    EXPECT_TRUE(ui->AddAppsPanelOpened());
    clickAt("Canvas/AddAppsPanel/Close", 0.6f);
    EXPECT_FALSE(ui->AddAppsPanelOpened());
    input.Seconds(3.0f);  // a few game days of the desktop's own step
    EXPECT_TRUE(NavigationLeft().empty()) << ::testing::PrintToString(NavigationLeft());
}
