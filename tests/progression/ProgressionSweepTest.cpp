// Progression's windows on the game screen, opened as a player does and swept: the ladder and its quests
// page, the gem shop's five tabs and its sandbox question, and the daily panels over the desktop. With
// PF_PICTURES set, a picture of each.
#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "core/Data.h"
#include "engine/Button.h"
#include "engine/Device.h"
#include "engine/Text.h"
#include "platform/BuildSettings.h"
#include "platform/GameService.h"
#include "platform/NetworkDate.h"
#include "progression/DailyQuests.h"
#include "progression/PathToGlory.h"
#include "progression/ShopController.h"
#include "shell/DesktopFixture.h"
#include "shell/DesktopScreen.h"
#include "support/RealInput.h"
#include "support/Sweep.h"

namespace {

// The cast is unchecked: a scripted date has to be installed before a window is opened.
platform::ScriptedNetworkDate& Date() { return static_cast<platform::ScriptedNetworkDate&>(platform::NetworkDate::Instance()); }

// The sample desktop with every app on the taskbar; the network date of a Sunday morning unless offline.
engine::GameObject* Desktop(RealInput& input, bool online = true) {
    shell::DesktopScreen::FillSample();
    // Settings and date are written before the load, because the scene reads them as it starts. A
    // caller that needs a special state has to store it before calling Desktop.
    for (int i = 0; i < 12; ++i) Data::SetBoolSetting("AppUnlocked" + std::to_string(i), true);
    Data::SetBoolSetting("AppAdded10", true);
    Data::SetIntSetting("Gems", 120);
    // Offline here means that no date is scripted; the device's reachability is left as it is.
    if (online) Date().Header("Sun, 27 Dec 2026 10:00:00 GMT");
    engine::Screens::Load("MainScene");
    input.Seconds(1.0f);
    return RealInput::Find("Canvas");
}

// Today's daily reward taken already, so its panel stays closed.
void RewardTaken() {
    // Day and month match the scripted 27 December, so the reward counts as taken today. It has to
    // be called before Desktop, because the panel decides when the scene starts.
    Data::SetIntSetting("DailyReward", 4);
    Data::SetIntSetting("DailyRewardResetDay", 27);
    Data::SetIntSetting("DailyRewardResetMonth", 12);
}

// Opens an app through the menu like a player and returns its root object, the part of the screen
// that is to be swept.
engine::GameObject* App(RealInput& input, int slot) {
    input.Click(RealInput::Find("Canvas/Header/MenuButton"));
    input.Seconds(0.6f);
    input.Click(RealInput::Find(("Canvas/MenuPanel/Panel/MenuApp" + std::to_string(slot)).c_str()));
    input.Seconds(1.0f);
    return RealInput::Find(("App" + std::to_string(slot)).c_str());
}

engine::GameObject* Ladder(RealInput& input, int level = 0) {
    // The level is stored first, so that the ladder is built with the right rows reached.
    Data::SetIntSetting("PTGLevel", level);
    Desktop(input);
    return App(input, 3);
}

// The tab button and the page it opens are separate objects, so both paths are given: the first is
// clicked, the second returned.
engine::GameObject* Tab(RealInput& input, const char* path, const char* section) {
    input.Click(RealInput::Find(path));
    input.Seconds(0.6f);
    return RealInput::Find(section);
}

engine::GameObject* Shop(RealInput& input, int tab) {
    Desktop(input);
    App(input, 10);
    // The order must match the numbers of the TabN pages, and tab must be from 0 to 4, as it is
    // not checked. Tab 2, for example, clicks shop_gifts and returns Tab2.
    static const char* tabs[] = {"shop_items", "shop_exchanges", "shop_gifts", "lottery", "slot_machine"};
    const std::string button = std::string("App10/Body/Shop/Tabs/") + tabs[tab];
    return Tab(input, button.c_str(), ("App10/Body/Shop/Tab" + std::to_string(tab)).c_str());
}

// Achievements in every state: gems waiting, collected, under way, untouched and secret.
void AchievementStates() {
    // An earned achievement is written twice, once with SetBool and once as a setting. Number 0
    // has its 5 gems still waiting, number 7 also carries the collected flag, and 1 and 13 are
    // part of the way there. It has to run before Desktop.
    Data::SetBool("Achievement0", true);
    Data::SetBoolSetting("Achievement0", true);
    Data::SetIntSetting("AchievementGems", 5);
    Data::SetBool("Achievement7", true);
    Data::SetBoolSetting("Achievement7", true);
    Data::SetBoolSetting("AchievementGemCollected7", true);
    Data::SetFloat("AchievementProgress1", 45.5f);
    Data::SetFloat("AchievementProgress13", 80.0f);
}

engine::GameObject* Sandbox(RealInput& input) {
    Desktop(input);
    input.Click(RealInput::Find("Canvas/Header/MenuButton"));
    input.Seconds(0.6f);
    input.Click(RealInput::Find("Canvas/MenuPanel/Panel/Sandbox"));
    input.Seconds(0.6f);
    // The editor sits in a layer of its own and not under the Canvas, hence the different root.
    return RealInput::Find("SandboxLayer/Sandbox");
}

// A change typed into the first row and a new day in the date editor.
engine::GameObject* SandboxPending(RealInput& input) {
    auto* panel = Sandbox(input);
    input.Click(RealInput::Find("SandboxLayer/Sandbox/Panel/RowBalance/Input"));
    input.Type("250000000");
    input.Click(RealInput::Find("SandboxLayer/Sandbox/Panel/Date/Day"));
    // Typing adds to the text already in the field, so the old day is deleted first; two presses
    // are enough for any day of the month.
    input.Key(engine::Key::Backspace);
    input.Key(engine::Key::Backspace);
    input.Type("20");
    // Neither change is confirmed. Both stay pending, which is what makes their confirm and cancel
    // buttons appear.
    input.Seconds(0.6f);
    return panel;
}

// The game service's screen, after a few reports it has kept.
engine::GameObject* ServiceScreen(RealInput& input, const char* button) {
    Data::SetIntSetting("PTGLevel", 4);
    Desktop(input);
    input.Seconds(1.0f);
    auto& service = platform::GameService::Instance();
    // The reports are sent before the screen is opened, so that it has something to list: one
    // achievement complete, one at 62.5 percent, and a score on each of two leaderboards. No
    // callback is needed, hence nullptr.
    service.ReportProgress("pf_ach_earned_1", 100, nullptr);
    service.ReportProgress("pf_ach_fans_1", 62.5, nullptr);
    service.ReportScore(4, platform::BuildSettings::Get().leaderboardKeys[0], nullptr);
    service.ReportScore(52'000'000, platform::BuildSettings::Get().leaderboardKeys[1], nullptr);
    App(input, 9);
    input.Click(RealInput::Find((std::string("App9/Body/Achievements/Strip/") + button).c_str()));
    input.Seconds(0.6f);
    return RealInput::Find("ServiceScreens/ServiceScreen");
}

// Constructing this array registers the windows by group and name. Each entry brings the game into
// its state from a fresh world and returns the root of the window. The tests below fetch the names
// by group, so a new entry in "progression" is swept and pictured without further code.
const sweep::Add windows[] = {
    {"progression", "achievements", [](RealInput& input) {
         AchievementStates();
         Desktop(input);
         return App(input, 9);
     }},
    {"progression", "achievements in the easier mode", [](RealInput& input) {
         // The mode is saved before the scene loads, so that the list is built for it.
         Data::SetInt("GameMode", 1);
         Desktop(input);
         return App(input, 9);
     }},
    {"progression", "service achievements", [](RealInput& input) { return ServiceScreen(input, "ServiceAchievements"); }},
    {"progression", "service leaderboards", [](RealInput& input) { return ServiceScreen(input, "ServiceLeaderboards"); }},
    {"progression", "sandbox", [](RealInput& input) { return Sandbox(input); }},
    {"progression", "sandbox with a pending change", [](RealInput& input) { return SandboxPending(input); }},
    {"progression", "sandbox question over the sandbox", [](RealInput& input) {
         // The row shows its confirm button only while a change is pending, so one has to be typed
         // before the click.
         SandboxPending(input);
         input.Click(RealInput::Find("SandboxLayer/Sandbox/Panel/RowBalance/Confirm"));
         input.Seconds(0.6f);
         return RealInput::Find("SandboxConfirmationLayer/SandboxConfirmation");
     }},
    {"progression", "ladder", [](RealInput& input) { return Ladder(input); }},
    {"progression", "ladder at level 5", [](RealInput& input) { return Ladder(input, 5); }},
    {"progression", "quests", [](RealInput& input) {
         Ladder(input);
         return Tab(input, "App3/Body/PathToGlory/Tabs/Quests", "App3/Body/PathToGlory/Quests");
     }},
    {"progression", "quests unavailable", [](RealInput& input) {
         // Without a date the quests cannot be drawn, and the tab leads to the Unavailable page in
         // place of the quest list.
         Desktop(input, false);
         App(input, 3);
         return Tab(input, "App3/Body/PathToGlory/Tabs/Quests", "App3/Body/PathToGlory/Unavailable");
     }},
    {"progression", "reward info", [](RealInput& input) {
         Ladder(input);
         input.Click(RealInput::Find("App3/Body/PathToGlory/Ladder/Scroll/Content/Level1/Free/Info"));
         input.Seconds(0.6f);
         return RealInput::Find("App3/Body/RewardInfo");
     }},
    {"progression", "shop items", [](RealInput& input) { return Shop(input, 0); }},
    {"progression", "shop exchanges", [](RealInput& input) { return Shop(input, 1); }},
    {"progression", "shop gifts", [](RealInput& input) { return Shop(input, 2); }},
    {"progression", "lottery", [](RealInput& input) { return Shop(input, 3); }},
    {"progression", "slot machine", [](RealInput& input) { return Shop(input, 4); }},
    {"progression", "sandbox confirmation", [](RealInput& input) {
         Shop(input, 1);
         // An exchange for money counts as use of the sandbox, so the first one opens the same
         // question as the editor does.
         input.Click(RealInput::Find("App10/Body/Shop/Tab1/Money0"));
         input.Seconds(0.6f);
         return RealInput::Find("SandboxConfirmationLayer/SandboxConfirmation");
     }},
    {"progression", "daily reward", [](RealInput& input) {
         // One day before the scripted date, so the panel opens on loading and no click is needed.
         Data::SetIntSetting("DailyReward", 3);
         Data::SetIntSetting("DailyRewardResetDay", 26);
         Data::SetIntSetting("DailyRewardResetMonth", 12);
         Desktop(input);
         return RealInput::Find("DailyPanels/DailyReward");
     }},
    {"progression", "no internet", [](RealInput& input) {
         // Nothing in this entry turns the network back on; whoever opens the window has to
         // restore it, as TearDown and the picture loop do.
         engine::Device::SetInternetReachability(engine::Device::Reachability::NotReachable);
         Desktop(input, false);
         App(input, 3);
         Tab(input, "App3/Body/PathToGlory/Tabs/Quests", "App3/Body/PathToGlory/Unavailable");
         input.Click(RealInput::Find("App3/Body/PathToGlory/Unavailable/TryAgain"));
         input.Seconds(0.6f);
         return RealInput::Find("DailyPanels/NoInternet");
     }},
    {"progression", "not enough gems", [](RealInput& input) {
         Shop(input, 4);
         // Lowered after the shop is open: 5 gems do not pay for a spin at 10, so the click brings
         // up the notice and no spin starts.
         Data::SetIntSetting("Gems", 5);
         input.Click(RealInput::Find("App10/Body/Shop/Tab4/SpinGems"));
         input.Seconds(0.6f);
         return RealInput::Find("DailyPanels/NoGems");
     }},
    {"progression pictures", "level-up notice", [](RealInput& input) {
         // An open reward panel would lie over the notice in the picture, so today's reward is
         // marked as taken first.
         RewardTaken();
         Desktop(input);
         Data::SetIntSetting("PTGCollected", 500);
         // Adding 0 leaves the experience as it is, but makes the ladder compare the 500 stored
         // just above with its levels and announce the new one.
         PathToGlory::AddXp(0);
         input.Seconds(1.0f);
         return RealInput::Find("Canvas/ProgressNotification");
     }},
    {"progression pictures", "quest notice", [](RealInput& input) {
         RewardTaken();
         Desktop(input);
         auto* quests = DailyQuests::Instance();
         const int kind = quests->RowKind(0);
         // An amount far above the target finishes the quest in one call, whichever kind was drawn
         // for row 0. Kinds 0 and 1 also need their office number.
         quests->ProgressDailyQuest(kind, 1'000'000'000, kind <= 1 ? Data::GetIntSetting("quest_office_" + std::to_string(kind), -1) : -1);
         input.Seconds(1.0f);
         return RealInput::Find("Canvas/ProgressNotification");
     }},
    {"progression pictures", "gift notice", [](RealInput& input) {
         RewardTaken();
         Desktop(input);  // never collected: ready with the first date, and the shop is on the taskbar
         // The gift notice comes later than the others, so the wait is longer.
         input.Seconds(3.5f);
         return RealInput::Find("Canvas/AppNotification");
     }},
};

// One fixture serves both tests. The parameter is a window's name and exists only in the TEST_P;
// the picture test is a TEST_F and must not call GetParam.
class ProgressionSweep : public DesktopFixture, public ::testing::WithParamInterface<std::string> {
protected:
    void TearDown() override {
        engine::Device::SetInternetReachability(engine::Device::Reachability::ViaLocalAreaNetwork);
        DesktopFixture::TearDown();
    }
};

TEST_P(ProgressionSweep, EveryControlAnswersAClickAtItsCentreAndTheKeysReachIt) {
    RealInput input;
    // The sweep looks the window up by name, opens it and tries its controls.
    sweep::Expect(input, GetParam());
}
// Makes a separate test of each window, so a failure names the window at fault. The names contain
// spaces, which GoogleTest does not accept in test names, so sweep::TestName supplies the suffix.
INSTANTIATE_TEST_SUITE_P(Windows, ProgressionSweep, ::testing::ValuesIn(sweep::Names("progression")), sweep::TestName);

TEST_F(ProgressionSweep, PicturesOfTheWindows) {
    const char* folder = std::getenv("PF_PICTURES");
    // Without a folder there is nowhere to write, so an ordinary run reports the test as skipped.
    if (!folder) GTEST_SKIP() << "set PF_PICTURES to a folder to write the pictures";
    // The desktop's notices are swept with the desktop; here they only have their pictures taken.
    auto names = sweep::Names("progression");
    for (const auto& notice : sweep::Names("progression pictures")) names.push_back(notice);
    for (const auto& name : names) {
        // One test opens the windows one after another, so each starts from an empty world and a
        // new input.
        engine::World::Instance().Reset();
        RealInput input;
        sweep::Find(name)->open(input);
        input.Seconds(1.0f);
        // The window's name becomes the file name with hyphens for spaces: "reward info" is saved
        // as reward-info.png.
        std::string file = name;
        std::replace(file.begin(), file.end(), ' ', '-');
        EXPECT_TRUE(input.App().SaveScreenshot(std::filesystem::path(folder) / (file + ".png"))) << name;
        // The "no internet" window turns the network off, and TearDown runs only after the whole
        // loop. Without this line the windows after it would open offline.
        engine::Device::SetInternetReachability(engine::Device::Reachability::ViaLocalAreaNetwork);
    }
}

}  // namespace
