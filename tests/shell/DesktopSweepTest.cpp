// The sweep over the game screen: the desktop with its header, lists, cards and taskbar, the app
// market, the panels, every app window, the notices and a tutorial step, each opened as a player does.
#include <functional>
#include <vector>

#include "DesktopFixture.h"
#include "engine/Navigation.h"
#include "shell/DesktopScreen.h"
#include "support/RealInput.h"
#include "support/Sweep.h"

using namespace shell;

namespace {

// The sample desktop: developments in every state, eight products on sale.
engine::GameObject* Desktop(RealInput& input, bool patch = false) {
    DesktopScreen::FillSample(patch);
    engine::Screens::Load("MainScene");
    input.Seconds(1.0f);
    return RealInput::Find("Canvas");
}

engine::GameObject* Open(RealInput& input, const char* control, const char* window, float seconds = 0.8f) {
    input.Click(RealInput::Find(control));
    input.Seconds(seconds);
    return RealInput::Find(window);
}

// The lists hand the keys to their cards two frames after the list is reached: the sweep follows the
// links from where real key presses end.
std::function<void(RealInput&)> Keys(std::vector<engine::Key> keys) {
    return [keys](RealInput& input) {
        input.Frames(3);
        for (engine::Key key : keys) {
            input.Key(key);
            input.Frames(3);
        }
    };
}
// From the taskbar's first button: into the development list, then across to the selling list.
const std::vector<std::function<void(RealInput&)>> DesktopRoutes = {
    Keys({}), Keys({engine::Key::Up, engine::Key::Left, engine::Key::Left, engine::Key::Left}), Keys({engine::Key::Left})};

engine::GameObject* AppWindow(RealInput& input, int slot) {
    Data::SetBoolSetting("MarketingInfo", true);  // the marketing app's first-open hint would lie over its window
    Data::SetBoolSetting("CompaniesInfo", true);  // and the ranking's over its own
    Desktop(input);
    Open(input, "Canvas/Header/MenuButton", "Canvas/MenuPanel", 0.6f);
    const std::string app = "Canvas/MenuPanel/Panel/MenuApp" + std::to_string(slot);
    return Open(input, app.c_str(), ("App" + std::to_string(slot)).c_str(), 1.0f);
}

const sweep::Add windows[] = {
    {"desktop", "desktop", [](RealInput& input) { return Desktop(input); }, true, DesktopRoutes},
    {"desktop", "desktop of a new company", [](RealInput& input) {
         engine::Screens::Load("MainScene");
         input.Seconds(1.0f);
         return RealInput::Find("Canvas");
     }, true, DesktopRoutes},
    {"desktop", "development card buttons", [](RealInput& input) {
         Desktop(input);
         return Open(input, "Canvas/Developments/ListMask/List/Development", "Canvas/Developments/ListMask/List/Development", 0.5f);
     }},
    {"desktop", "sale card side panel", [](RealInput& input) {
         Desktop(input);
         return Open(input, "Canvas/Sellings/ListMask/List/Selling/Body", "Canvas/Sellings/ListMask/List/Selling", 0.5f);
     }},
    {"desktop", "sale list scrolled to its end", [](RealInput& input) {
         Desktop(input);
         // A drag up the list, as a finger or mouse scrolls it.
         const engine::Vector2 from = RealInput::CentreOf(RealInput::Find("Canvas/Sellings/ListMask"));
         input.Press(from);
         for (int step = 1; step <= 20; ++step) input.MoveTo({from.x, from.y - 40.0f * static_cast<float>(step)});
         input.Release({from.x, from.y - 800});
         input.Seconds(1.0f);
         return RealInput::Find("Canvas/Sellings");
     }},
    {"desktop", "os patch", [](RealInput& input) {
         Desktop(input, true);
         return RealInput::Find("Canvas/OSPatch");
     }, false},
    {"desktop", "governmental order", [](RealInput& input) {
         DesktopScreen::FillSample();
         Data::SetInt("GovernmentalOrderNeeded", 2000);
         Data::SetInt("GovernmentalOrderGenerated", 500);
         engine::Screens::Load("MainScene");
         input.Seconds(1.0f);
         return RealInput::Find("Canvas/GovernmentalOrder");
     }, false},
    {"desktop", "taskbar", [](RealInput& input) {
         Desktop(input);
         return RealInput::Find("Canvas/Taskbar");
     }, true, {Keys({})}},
    {"desktop", "app market", [](RealInput& input) {
         Desktop(input);
         return Open(input, "Canvas/Taskbar/AddApps", "Canvas/AddAppsPanel");
     }},
    {"desktop", "discount", [](RealInput& input) {
         Desktop(input);
         Open(input, "Canvas/Sellings/ListMask/List/Selling/Body", "Canvas/Sellings", 0.5f);
         return Open(input, "Canvas/Sellings/ListMask/List/Selling/SidePanel/Sale", "Canvas/SalePanel");
     }},
    {"desktop", "desktop menu", [](RealInput& input) {
         Desktop(input);
         return Open(input, "Canvas/Header/MenuButton", "Canvas/MenuPanel");
     }},
    {"desktop", "not enough money", [](RealInput& input) {
         Desktop(input);
         UIController::Instance->OpenNotEnoughMoneyPanel();
         input.Seconds(0.6f);
         return RealInput::Find("Canvas/NotEnoughMoney");
     }},
    {"desktop", "notice", [](RealInput& input) {
         Desktop(input);
         UIController::Instance->ShowNotification({"Quarter report", "Revenue rose by 12%", nullptr});
         input.Seconds(0.8f);
         return RealInput::Find("Canvas/Notification");
     }, true, {Keys({engine::Key::Up})}},  // it stands above the taskbar
    {"desktop", "tutorial step", [](RealInput& input) {
         Data::SetBoolSetting("TrainingFinished", false);
         Data::SetBoolSetting("BaseTrainingPassed", false);
         engine::Screens::Load("MainScene");
         input.Seconds(1.5f);
         return RealInput::Find("Training");
     }, true, {Keys({engine::Key::Up})}},  // the step stands above the taskbar
};

#define APP_WINDOW(slot) {"desktop", "app " #slot, [](RealInput& input) { return AppWindow(input, slot); }}
const sweep::Add appWindows[] = {APP_WINDOW(0), APP_WINDOW(1), APP_WINDOW(2), APP_WINDOW(3), APP_WINDOW(4),  APP_WINDOW(5),
                                 APP_WINDOW(6), APP_WINDOW(7), APP_WINDOW(8), APP_WINDOW(9), APP_WINDOW(10), APP_WINDOW(11),
                                 APP_WINDOW(12)};
#undef APP_WINDOW

class DesktopSweep : public DesktopFixture, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        DesktopFixture::SetUp();
        engine::Navigation::Reset();
    }
    void TearDown() override {
        engine::Navigation::Reset();
        DesktopFixture::TearDown();
    }
};

}  // namespace

TEST_P(DesktopSweep, EveryControlAnswersAClickAtItsCentreAndTheKeysReachIt) {
    RealInput input;
    sweep::Expect(input, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Windows, DesktopSweep, ::testing::ValuesIn(sweep::NamesInLanguages("desktop")), sweep::TestName);
