// Achievements, leaderboards and the sandbox on the game screen as the game builds it, played through
// real input, with the game service played by the recorder.
#include "core/Data.h"
#include "core/TimeController.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "market/Statistic.h"
#include "platform/BuildSettings.h"
#include "platform/GameServiceRecorder.h"
#include "platform/NetworkDate.h"
#include "progression/AchievementRow.h"
#include "progression/Achievements.h"
#include "progression/Sandbox.h"
#include "progression/ShopController.h"
#include "shell/DesktopFixture.h"
#include "shell/DesktopScreen.h"
#include "support/RealInput.h"

namespace {

class AchievementsPlay : public DesktopFixture {
protected:
    // The recorder goes in before any test loads the game screen, so calls made while that screen
    // starts are caught too. It is a member, and googletest builds a new fixture object for each
    // test, so its lists start out empty.
    void SetUp() override {
        DesktopFixture::SetUp();
        platform::GameService::SetInstance(&recorder);
    }
    // Stores everything first and loads MainScene last, so that objects which read the store as
    // they start find it filled. The closing second lets those starts and their first frames run
    // before a test touches the desktop.
    void Desktop(RealInput& input) {
        shell::DesktopScreen::FillSample();
        for (int i = 0; i < 12; ++i) {
            Data::SetBoolSetting("AppUnlocked" + std::to_string(i), true);
            Data::SetBoolSetting("AppAdded" + std::to_string(i), true);
        }
        // The cast holds only while the installed instance is a ScriptedNetworkDate. The header's
        // 27 December matches the reset day and month stored below; if one of them changes, change
        // the others with it.
        static_cast<platform::ScriptedNetworkDate&>(platform::NetworkDate::Instance()).Header("Sun, 27 Dec 2026 10:00:00 GMT");
        Data::SetIntSetting("DailyReward", 4);
        Data::SetIntSetting("DailyRewardResetDay", 27);
        Data::SetIntSetting("DailyRewardResetMonth", 12);
        engine::Screens::Load("MainScene");
        input.Seconds(1.0f);
    }
    // Gives the number that ends an achievement's "Achievement" flag. For a key that is not in the
    // list std::find returns end(), so the result is the list's size, one past the last valid
    // index.
    static int Index(const std::string& key) {
        const auto& keys = Achievements::List().achievementKeys;
        return static_cast<int>(std::find(keys.begin(), keys.end(), key) - keys.begin());
    }
    platform::GameServiceRecorder recorder;
};

TEST_F(AchievementsPlay, AnUnlockShowsItsNoticeWhoseClickOpensTheAppWhereTheGemsAreCollected) {
    RealInput input;
    Desktop(input);
    auto& desktop = *shell::UIController::Instance;
    ASSERT_EQ(desktop.GetApp(9), Achievements::Instance);
    EXPECT_EQ(Statistic::Achievements(), &Achievements::Info());
    const int first = Index("earned_1");
    Data::SetLong("TotalEarned", 1'000'000);
    // Writing TotalEarned unlocks nothing by itself; the next scheduled check does. Checks are ten
    // seconds apart, so 10.5 seconds hold at least one, wherever the schedule stands after the
    // second spent in Desktop.
    input.Seconds(10.5f);
    EXPECT_TRUE(Data::GetBool("Achievement" + std::to_string(first)));
    auto* notice = RealInput::Find("Canvas/ProgressNotification");
    ASSERT_TRUE(notice && notice->ActiveInHierarchy());
    EXPECT_EQ(TextOf("Canvas/ProgressNotification/Text"), Achievements::Instance->Title(first));
    EXPECT_TRUE(desktop.TaskbarPing(9)->Owner()->ActiveSelf());  // gems wait
    input.Click(notice);
    input.Seconds(1.0f);
    ASSERT_TRUE(desktop.appOpened);
    EXPECT_EQ(desktop.openedApp, 9);

    // Gems waiting come first in the list.
    auto* row = RealInput::Find("App9/Body/Achievements/Scroll/Content")->Child(0);
    ASSERT_NE(row, nullptr);
    auto* collect = row->Find("Collect");
    ASSERT_TRUE(collect && collect->ActiveInHierarchy());
    // The top row need not be earned_1, as the sample data may have met other goals in the same
    // check. The id is therefore read from the row and the reward looked up by it.
    const int id = row->GetComponent<AchievementRow>()->id;
    const int reward = Achievements::List().rewardGems[static_cast<std::size_t>(id)];
    // Both balances are taken just before the click and compared as differences, so gems that came
    // with the sample data or with other unlocks do not disturb the result.
    const int gems = Data::GetIntSetting("Gems"), waiting = Data::GetIntSetting("AchievementGems");
    input.Click(collect);
    input.Seconds(0.5f);
    EXPECT_EQ(Data::GetIntSetting("Gems"), gems + reward);
    EXPECT_EQ(Data::GetIntSetting("AchievementGems"), waiting - reward);
    EXPECT_FALSE(collect->ActiveSelf());
    const std::string counter = TextOf("App9/Body/Achievements/Strip/Counter");
    // Only the tail of the counter is compared, from the colon on, which leaves the label in front
    // of it free to change with the language.
    EXPECT_NE(counter.find(": " + std::to_string(Achievements::Instance->UnlockedInGame()) + " / " +
                           std::to_string(Achievements::List().Count())),
              std::string::npos)
        << counter;
}

TEST_F(AchievementsPlay, TheServiceButtonsOpenItsTwoScreens) {
    RealInput input;
    Desktop(input);
    shell::UIController::Instance->OpenApp(9);
    input.Seconds(1.0f);
    input.Click(RealInput::Find("App9/Body/Achievements/Strip/ServiceAchievements"));
    input.Click(RealInput::Find("App9/Body/Achievements/Strip/ServiceLeaderboards"));
    // The count runs over the whole call log, so it also shows that opening the app did not bring
    // up either service screen by itself.
    EXPECT_EQ(std::count(recorder.calls.begin(), recorder.calls.end(), "ShowAchievementsUI"), 1);
    EXPECT_EQ(std::count(recorder.calls.begin(), recorder.calls.end(), "ShowLeaderboardsUI"), 1);
}

TEST_F(AchievementsPlay, TheLeaderboardsReportOnTheFirstFrameOfTheGameScreen) {
    // Has to be stored before Desktop loads the screen, since the report goes out on its first
    // frame. Desktop then runs a full second, so the single report found below also shows that
    // later frames do not repeat it.
    Data::SetIntSetting("PTGLevel", 3);
    RealInput input;
    Desktop(input);
    const auto sent = recorder.For(platform::BuildSettings::Get().leaderboardKeys[0]);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->value, 3);
}

TEST_F(AchievementsPlay, TheSandboxAsksOnceMarksTheGameAndFromThenOnNothingIsMeasuredOrSent) {
    RealInput input;
    Desktop(input);
    // The screen may already hold pauses of its own, so the sandbox is measured against this
    // number: one more while it is open, the same number again after it closes.
    const int pauses = Pauses();
    input.Click(RealInput::Find("Canvas/Header/MenuButton"));
    input.Seconds(0.6f);
    input.Click(RealInput::Find("Canvas/MenuPanel/Panel/Sandbox"));
    input.Seconds(0.6f);
    ASSERT_TRUE(Sandbox::Instance && Sandbox::Instance->IsOpen());
    EXPECT_EQ(Pauses(), pauses + 1);
    input.Click(RealInput::Find("SandboxLayer/Sandbox/Panel/RowBalance/Input"));
    input.Key(engine::Key::Backspace, false);
    // The typed digits would otherwise join the amount already in the field. Twelve presses are
    // more than the nine digits typed next, and presses on an empty field do no harm.
    for (int i = 0; i < 12; ++i) input.Key(engine::Key::Backspace);
    input.Type("777000000");
    input.Seconds(0.4f);
    auto* confirm = RealInput::Find("SandboxLayer/Sandbox/Panel/RowBalance/Confirm");
    ASSERT_TRUE(confirm && confirm->ActiveInHierarchy());
    input.Click(confirm);
    input.Seconds(0.6f);
    // Confirm in the row only raises a question, which the shop controller tracks. The balance and
    // the SandboxUsed mark are checked after the second Confirm, the one in SandboxConfirmation.
    ASSERT_TRUE(ShopController::Instance->ConfirmationOpen());
    input.Click(RealInput::Find("SandboxConfirmationLayer/SandboxConfirmation/Panel/Confirm"));
    input.Seconds(0.6f);
    EXPECT_EQ(Data::GetLong("Balance"), 777'000'000);
    EXPECT_TRUE(Data::GetBool("SandboxUsed"));
    EXPECT_NE(TextOf("Canvas/Header/Balance").find("777"), std::string::npos);  // the header at once
    // Cancel closes the editor and gives the pause back.
    input.Key(engine::Key::Escape);
    input.Seconds(0.6f);
    EXPECT_FALSE(Sandbox::Instance->IsOpen());
    EXPECT_EQ(Pauses(), pauses);

    recorder.reports.clear();
    // A million times the amount that unlocks earned_1 in the first test, so the goal is certainly
    // met and the SandboxUsed mark is what holds the unlock back. The reports were cleared just
    // before, so those sent ahead of the mark do not count.
    Data::SetLong("TotalEarned", 1'000'000'000'000);
    input.Seconds(31.0f);  // past the next achievement and leaderboard checks
    EXPECT_TRUE(recorder.reports.empty());
    EXPECT_FALSE(Data::GetBool("Achievement" + std::to_string(Index("earned_1"))));
}

}  // namespace
