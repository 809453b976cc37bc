/*
 * Checks the level ladder: how experience turns into levels, and how levels release free and
 * premium rewards. Level, surplus experience and collected flags are kept in settings, which the
 * tests often write directly to reach a state quickly. Ladder() builds the screen object with its
 * rows, and row clicks or ProgressionHooks calls then collect from it. The last test compares the
 * reward table with the keys the game is expected to read.
 */
#include <gtest/gtest.h>

#include <set>

#include "ProgressionFixture.h"
#include "core/ProgressionHooks.h"
#include "engine/Text.h"
#include "market/FinanceController.h"
#include "progression/ShopController.h"

namespace {

class PathToGloryTest : public ProgressionFixture {
protected:
    // Difficulty is static and scales every award, so a value left behind would change the sums in
    // later tests.
    void TearDown() override {
        FinanceController::Difficulty = 0;
        ProgressionFixture::TearDown();
    }
};

TEST_F(PathToGloryTest, TheNeedGrowsWithTheLevel) {
    // Needed(level) is the experience for the step from that level to the next, so 95 leads from
    // level 0 to 1. The samples reach from the first step to level 99, beyond the last of the 99
    // rows.
    for (auto [level, need] : std::initializer_list<std::pair<int, int>>{{0, 95}, {1, 143}, {2, 186}, {4, 265}, {9, 440}, {49, 1516}, {99, 2617}})
        EXPECT_EQ(PathToGlory::Needed(level), need) << level;
}

TEST_F(PathToGloryTest, EachModeScalesTheExperienceRoundingUp) {
    Ladder();
    struct Case { int mode, award, gain; };
    // Mode 0 turns 10 into 8, but rounding up keeps an award of 1 at 1, so small awards are not
    // lost. Mode 2 raises 1 to 2, and mode 1 leaves awards as they are.
    for (auto c : {Case{0, 1, 1}, Case{0, 10, 8}, Case{2, 1, 2}, Case{1, 7, 7}}) {
        FinanceController::Difficulty = c.mode;
        // Gains add up in this setting, so it is cleared to make each case show its own gain.
        Data::SetIntSetting("PTGCollected", 0);
        ProgressionHooks::AddXp(c.award);
        EXPECT_EQ(Setting("PTGCollected"), c.gain) << c.mode << " " << c.award;
    }
}

TEST_F(PathToGloryTest, OneLevelACallTheSurplusWaitsAndTheTutorialHoldsLevels) {
    Ladder();
    // Mode 1 does not scale awards, so the sums below are exact.
    FinanceController::Difficulty = 1;
    // 300 - 95 = 205 remains. That would cover the next 143 too, but each call raises one level at
    // most.
    PathToGlory::AddXp(300);
    EXPECT_EQ(Setting("PTGLevel"), 1);
    EXPECT_EQ(Setting("PTGCollected"), 205);
    // An award of 0 adds nothing yet still runs the level check: 205 - 143 = 62.
    PathToGlory::AddXp(0);
    EXPECT_EQ(Setting("PTGLevel"), 2);
    EXPECT_EQ(Setting("PTGCollected"), 62);
    shell::TrainingController::IsTraining = true;
    // Experience still collects during the tutorial; only the level waits. The 62 from before
    // would not cover the 186 for level 3, so the later rise shows that this award was kept.
    PathToGlory::AddXp(500);
    EXPECT_EQ(Setting("PTGLevel"), 2);
    shell::TrainingController::IsTraining = false;
    PathToGlory::AddXp(0);
    EXPECT_EQ(Setting("PTGLevel"), 3);
}

TEST_F(PathToGloryTest, IncreaseLevelRaisesOneLevelOnlyBelowTheLevelAsked) {
    Ladder();
    // Leftover experience shows how the level is raised. The 40 is replaced by the need of 95,
    // which the level then uses up, leaving 0; adding the need would have left 40.
    Data::SetIntSetting("PTGCollected", 40);
    ProgressionHooks::IncreaseLevel(2);
    EXPECT_EQ(Setting("PTGLevel"), 1);
    EXPECT_EQ(Setting("PTGCollected"), 0);  // replaced by the need, not added to
    ProgressionHooks::IncreaseLevel(2);
    EXPECT_EQ(Setting("PTGLevel"), 2);
    // The level asked for is already reached, so the call changes nothing.
    ProgressionHooks::IncreaseLevel(2);
    EXPECT_EQ(Setting("PTGLevel"), 2);
}

TEST_F(PathToGloryTest, ARewardAheadOrTakenTwicePaysNothingAndALostFlagComesBack) {
    auto& app = Ladder();
    // Rows are zero-based: index 1 belongs to level 2 and stays locked while PTGLevel is 1.
    auto* row1 = app.levels[1].Get();  // level 2: the staff app
    EXPECT_EQ(row1->freeRewardKey, "AppUnlocked5");
    Data::SetIntSetting("PTGLevel", 1);
    ProgressionHooks::CollectFreeReward(1);  // ahead
    EXPECT_FALSE(Data::GetBoolSetting("AppUnlocked5"));
    Data::SetIntSetting("PTGLevel", 2);
    ProgressionHooks::CollectFreeReward(1);
    EXPECT_TRUE(Data::GetBoolSetting("AppUnlocked5"));
    EXPECT_TRUE(Data::GetBoolSetting("FreeRewardCollected1"));
    row1->PremiumRewardClick();
    // The second click must pay nothing, so the balance stays at the 15 gems of one reward.
    row1->PremiumRewardClick();
    EXPECT_EQ(Gems(), 15);
    // The flag is lost (a damaged settings record): the reward may be collected again; gems never are.
    Data::DeleteBoolSetting("AppUnlocked5");
    engine::World::Instance().Reset();
    Ladder();
    // The rebuilt ladder finds the free reward's key missing and clears its collected flag. The
    // premium reward was gems, which leave no key to check, so its flag stays and cannot pay
    // twice.
    EXPECT_FALSE(Data::GetBoolSetting("FreeRewardCollected1"));
    EXPECT_TRUE(Data::GetBoolSetting("PremiumRewardCollected1"));
}

TEST_F(PathToGloryTest, LevelsBeyondTheRowsPileUpExtraRewards) {
    auto& app = Ladder(20);
    // All 20 rows are already reached, so each further level has no row of its own and adds one
    // extra free and one extra premium reward.
    Data::SetIntSetting("PTGLevel", 20);
    // Even with a target of 1000 each call raises one level, so three calls give level 23.
    for (int i = 0; i < 3; ++i) ProgressionHooks::IncreaseLevel(1000);
    EXPECT_EQ(Setting("PTGLevel"), 23);
    EXPECT_EQ(Setting("ptg_free_rewards"), 3);
    EXPECT_EQ(Setting("ptg_premium_rewards"), 3);
    app.ClickAdditionalFreeReward();
    app.ClickAdditionalPremiumReward();
    app.ClickAdditionalPremiumReward();
    // Three rewards of 10 and three of 25 are waiting, and one click takes the whole pile. The
    // second premium click finds nothing left to pay.
    EXPECT_EQ(Gems(), 30 + 75);
}

TEST_F(PathToGloryTest, TheExtraRowAtLevels100And101) {
    auto& app = Ladder();
    auto make = [](const char* name) { return engine::GameObject::Create(name); };
    auto* freeLabel = make("FreeText")->AddComponent<engine::Text>();
    app.additionalFreeText = freeLabel;
    app.additionalFreeCollected = make("FreeCollected");
    app.additionalPremiumCollected = make("PremiumCollected");
    app.additionalAchieved = make("Achieved");
    auto* level = make("Level")->AddComponent<engine::Text>();
    app.additionalLevelText = level;
    // The level is written straight to the setting, so the test calls UpdateAdditionalLevel itself
    // after each change.
    Data::SetIntSetting("PTGLevel", 100);
    app.UpdateAdditionalLevel();
    // The extra row names the level still ahead. With nothing waiting at level 100, both collected
    // marks are shown.
    EXPECT_EQ(level->GetText(), "101");
    EXPECT_TRUE(app.additionalFreeCollected->ActiveSelf());
    EXPECT_TRUE(app.additionalPremiumCollected->ActiveSelf());
    EXPECT_TRUE(app.additionalAchieved->ActiveSelf());
    Data::SetIntSetting("PTGLevel", 101);
    app.UpdateAdditionalLevel();
    EXPECT_FALSE(app.additionalFreeCollected->ActiveSelf());
    EXPECT_EQ(freeLabel->GetText(), "10^");
    EXPECT_TRUE(app.additionalAchieved->ActiveSelf());
    Data::SetIntSetting("PTGLevel", 40);
    app.UpdateAdditionalLevel();
    // Below the end of the ladder the extra row shows the first level after the rows: 99 + 1 =
    // 100.
    EXPECT_EQ(level->GetText(), "100");  // 99 rows
}

TEST_F(PathToGloryTest, ThePingWantsUncollectedRowsAndWaitingQuests) {
    // The ping also looks at the daily quests, so their component is started along with the
    // ladder.
    Start();
    auto& app = Ladder();
    EXPECT_FALSE(app.PingWanted());
    Data::SetIntSetting("PTGLevel", 1);
    EXPECT_TRUE(app.PingWanted());
    // Level 1 opens both rewards of row 0, and the ping stops once both are taken.
    app.levels[0]->FreeeRewardClick();
    app.levels[0]->PremiumRewardClick();
    EXPECT_FALSE(app.PingWanted());
    const int kind = quests->RowKind(0);
    // Reads the quest kind from the row instead of assuming one, then lifts its value to the need
    // so that the quest waits to be claimed.
    Data::SetIntSetting("quest_value_" + std::to_string(kind), Setting("quest_needed_value_" + std::to_string(kind)));
    EXPECT_TRUE(app.PingWanted());
    quests->ClickDailyQuest(0);
    EXPECT_FALSE(app.PingWanted());
}

TEST_F(PathToGloryTest, TheRowsScrollToTheLevelReached) {
    auto& app = Ladder();
    EXPECT_EQ(app.RowCount(), 99);
    // A negative level would be no valid row index, so Level() reads it as 0.
    Data::SetIntSetting("PTGLevel", -4);  // damaged: reads as 0
    EXPECT_EQ(PathToGlory::Level(), 0);
    Data::SetIntSetting("PTGLevel", 5);
    app.RefreshRows();
    auto* row = app.levels[4].Get();
    EXPECT_TRUE(app.levels[0]->Id() == 0 && row->Id() == 4);
}

// Every key the ladder grants is one the game reads: an unlock of the code, the wallet, or a shop item.
TEST_F(PathToGloryTest, EveryRewardKeyIsReadByTheGame) {
    const auto& rows = PathToGlory::LadderData();
    ASSERT_EQ(rows.size(), 99u);
    EXPECT_EQ(rows[1].free.key, "AppUnlocked5");
    // Holds the keys that count as read besides the shop items. The loop below adds the eight app
    // unlocks, 4 to 11.
    std::set<std::string> read{"Gems",
                               "PresentationsUnlocked",
                               "NewOfficesUnlocked",
                               "FactoriesUnlocked",
                               "HardModeUnlocked",
                               "HaloweenMenuUnlocked"};
    for (int app = 4; app <= 11; ++app) read.insert("AppUnlocked" + std::to_string(app));
    std::set<std::string> shopKeys;
    // Shop keys come from the catalogue itself, so a new shop item can become a reward without a
    // change here.
    for (const auto& item : ShopController::Catalogue()) shopKeys.insert(item.key);
    for (const auto& key : PathToGlory::RewardKeys())
        EXPECT_TRUE(read.count(key) || shopKeys.count(key)) << key;
    // The apps open within the first ten levels, the new product lines at level 9.
    std::set<std::string> firstTen;
    // Ten rows hold twenty rewards, free and premium together, and an app may be unlocked by
    // either kind.
    for (int i = 0; i < 10; ++i) firstTen.insert({rows[static_cast<std::size_t>(i)].free.key, rows[static_cast<std::size_t>(i)].premium.key});
    for (int app = 4; app <= 11; ++app) EXPECT_TRUE(firstTen.count("AppUnlocked" + std::to_string(app))) << app;
    EXPECT_TRUE(rows[8].free.key == "NewOfficesUnlocked");
    // The check in the other direction: an unlock the game reads must be granted by some row, or
    // the ladder could never open it. Gems are left out because they are a currency, not an
    // unlock.
    for (const auto& key : read)
        if (key != "Gems") {
            EXPECT_TRUE(PathToGlory::RewardKeys().count(key)) << key << " is granted by no row";
        }
}

}  // namespace
