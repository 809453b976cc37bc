// Progression played on the game screen through real input: a ladder reward that unlocks an app, a
// claimed quest, a bought item, the lottery and the slot machine, the daily reward by mouse, keys and pad,
// and the pauses their panels take.
#include "core/Data.h"
#include "core/TimeController.h"
#include "engine/Device.h"
#include "engine/EventSystem.h"
#include "engine/Text.h"
#include "platform/NetworkDate.h"
#include "progression/DailyQuests.h"
#include "progression/PathToGlory.h"
#include "progression/ShopController.h"
#include "shell/DesktopFixture.h"
#include "shell/DesktopScreen.h"
#include "support/RealInput.h"

namespace {

// Plays through clicks, keys and pad presses on the loaded main scene. A test writes the saved
// state it needs, calls Desktop to load the scene, opens an app from the menu and then compares
// the stored settings with what the screen shows. The waits between steps give panels and
// animations time to finish before the next press.
class ProgressionPlay : public DesktopFixture {
protected:
    void TearDown() override {
        // Reachability is shared by the whole process. Restoring it here also covers an offline
        // test that stops early at a failed ASSERT.
        engine::Device::SetInternetReachability(engine::Device::Reachability::ViaLocalAreaNetwork);
        DesktopFixture::TearDown();
    }
    static platform::ScriptedNetworkDate& Date() {
        // The cast is unchecked, so a scripted date has to be the installed one whenever this is
        // called.
        return static_cast<platform::ScriptedNetworkDate&>(platform::NetworkDate::Instance());
    }
    void Desktop(RealInput& input, int gems = 100) {
        shell::DesktopScreen::FillSample();
        // Apps 0 to 3 and 10 are marked as added and the other seven explicitly as not added,
        // whatever the sample left. These settings, the gems and the date must be in place before
        // the scene loads, since the scene starts from them.
        for (int i = 0; i < 12; ++i) Data::SetBoolSetting("AppAdded" + std::to_string(i), i <= 3 || i == 10);
        Data::SetIntSetting("Gems", gems);
        Date().Header("Sun, 27 Dec 2026 10:00:00 GMT");
        engine::Screens::Load("MainScene");
        input.Seconds(1.0f);
    }
    void OpenApp(RealInput& input, int slot) {
        input.Click(RealInput::Find("Canvas/Header/MenuButton"));
        // The menu needs this time to open; a click sent sooner could miss the entry.
        input.Seconds(0.6f);
        input.Click(RealInput::Find(("Canvas/MenuPanel/Panel/MenuApp" + std::to_string(slot)).c_str()));
        input.Seconds(1.0f);
    }
    static int Gems() { return Data::GetIntSetting("Gems", 0); }
};

TEST_F(ProgressionPlay, ALadderRewardUnlocksTheStaffAppAndTheHeaderShowsTheGems) {
    // Stored before the scene loads, so the ladder comes up with its second row already reached.
    Data::SetIntSetting("PTGLevel", 2);
    RealInput input;
    Desktop(input);
    EXPECT_EQ(TextOf("Canvas/Header/Gems"), "100");
    OpenApp(input, 3);
    auto* collect = RealInput::Find("App3/Body/PathToGlory/Ladder/Scroll/Content/Level2/Free/Collect");
    // ASSERT stops the test here, because the lines below use the pointer.
    ASSERT_TRUE(collect && collect->ActiveInHierarchy());
    input.Click(collect);
    input.Seconds(0.3f);
    EXPECT_TRUE(Data::GetBoolSetting("AppUnlocked5"));
    EXPECT_FALSE(collect->ActiveSelf());
    input.Click(RealInput::Find("App3/Body/PathToGlory/Ladder/Scroll/Content/Level2/Premium/Collect"));
    input.Seconds(0.3f);
    // The free reward of this row was an app, so the gems come from the premium one: 100 + 15 =
    // 115.
    EXPECT_EQ(Gems(), 115);
    EXPECT_EQ(TextOf("Canvas/Header/Gems"), "115");  // a reward written into "Gems" shows at once
}

// Walking the ladder by keys slides each focused row into sight; the row that opens new offices
// leads to the upgrades app once its reward is taken.
TEST_F(ProgressionPlay, KeysWalkTheLadderRowsIntoSightAndTheOfficesRowLeadsToUpgrades) {
    Data::SetIntSetting("PTGLevel", 12);
    RealInput input;
    Desktop(input);
    OpenApp(input, 3);
    auto* content = RealInput::Find("App3/Body/PathToGlory/Ladder/Scroll/Content");
    ASSERT_NE(content, nullptr);
    // Remembered as a reference for the scroll check, since the ladder's opening position depends
    // on the level reached.
    const float start = content->Transform().AnchoredPosition().x;
    // The ladder opens at the level reached; walk back to the second row.
    auto* twelfth = RealInput::Find("App3/Body/PathToGlory/Ladder/Scroll/Content/Level12/Free/Collect");
    ASSERT_TRUE(twelfth && twelfth->ActiveInHierarchy());
    engine::EventSystem::Instance().SetSelectedGameObject(twelfth);
    auto* second = RealInput::Find("App3/Body/PathToGlory/Ladder/Scroll/Content/Level2/Free/Collect");
    // The limit of 30 presses ends the loop if the focus gets stuck, and the ASSERT after it tells
    // an arrival from a walk that ran out.
    for (int i = 0; i < 30 && engine::EventSystem::Instance().CurrentSelectedGameObject() != second; ++i) {
        input.Key(engine::Key::Left);
        input.Seconds(0.15f);
    }
    ASSERT_EQ(engine::EventSystem::Instance().CurrentSelectedGameObject(), second);
    // The content moves right as earlier rows come into view, so its x grows. Ten rows make 4000;
    // the bound of 2500 leaves room for where the scrolling stops at either end.
    EXPECT_GT(content->Transform().AnchoredPosition().x, start + 2500);  // ten rows of 400 back
    EXPECT_TRUE(second->ActiveInHierarchy());
    input.Key(engine::Key::Return);  // the second row's reward, taken by keys
    input.Seconds(0.3f);
    EXPECT_FALSE(second->ActiveSelf());

    auto* offices = RealInput::Find("App3/Body/PathToGlory/Ladder/Scroll/Content/Level9/Free/Collect");
    // The free button of row 2 was hidden when its reward was taken, so the walk to the right
    // starts from the premium button of the same row.
    engine::EventSystem::Instance().SetSelectedGameObject(RealInput::Find("App3/Body/PathToGlory/Ladder/Scroll/Content/Level2/Premium/Collect"));
    for (int i = 0; i < 30 && engine::EventSystem::Instance().CurrentSelectedGameObject() != offices; ++i) {
        input.Key(engine::Key::Right);
        input.Seconds(0.15f);
        // A step to the right from a premium button can land on the next premium button, and the
        // target is a free one. Without the press upwards the walk could pass beneath row 9 and
        // not meet it.
        if (auto* now = engine::EventSystem::Instance().CurrentSelectedGameObject(); now && now->Name() == "Collect" &&
            now->Parent() && now->Parent()->Name() == "Premium")
            input.Key(engine::Key::Up);  // the free rewards sit above
        input.Seconds(0.15f);
    }
    ASSERT_EQ(engine::EventSystem::Instance().CurrentSelectedGameObject(), offices);
    input.Click(offices);  // in sight now
    input.Seconds(1.0f);
    EXPECT_TRUE(Data::GetBoolSetting("NewOfficesUnlocked"));
    auto* upgrades = RealInput::Find("App4");
    auto* ladder = RealInput::Find("App3");
    ASSERT_TRUE(upgrades && ladder);
    // Taking the reward switches apps without a further click: the upgrades app comes to the front
    // and the ladder app is hidden.
    EXPECT_TRUE(upgrades->ActiveInHierarchy());
    EXPECT_FALSE(ladder->ActiveInHierarchy());
}

TEST_F(ProgressionPlay, AFinishedQuestIsClaimedByItsButtonAndTheExperienceArrives) {
    RealInput input;
    Desktop(input, 0);
    // The quests were drawn when the scene loaded, so the test reads the kind and target of row 0
    // back from the store and does not assume them.
    auto* quests = DailyQuests::Instance();
    ASSERT_TRUE(quests && quests->QuestsAvailable());
    const int kind = quests->RowKind(0);
    const int target = Data::GetIntSetting("quest_needed_value_" + std::to_string(kind), 1);
    const int before = Data::GetIntSetting("PTGCollected", 0);
    // Progress equal to the whole target finishes the quest in one call. Kinds 0 and 1 are tied to
    // an office, whose number is passed along; the other kinds pass -1.
    quests->ProgressDailyQuest(kind, target, kind <= 1 ? Data::GetIntSetting("quest_office_" + std::to_string(kind), -1) : -1);
    // The experience arrives as soon as the target is reached, before the claim; the button
    // clicked further down pays the gems.
    EXPECT_EQ(Data::GetIntSetting("PTGCollected", 0), before + 8);  // 10 in the normal mode
    OpenApp(input, 3);
    input.Click(RealInput::Find("App3/Body/PathToGlory/Tabs/Quests"));
    input.Seconds(0.6f);
    input.Click(RealInput::Find("App3/Body/PathToGlory/Quests/Quest0/Collect"));
    input.Seconds(0.3f);
    // The game began with 0 gems, so the total is exactly this quest's reward.
    EXPECT_EQ(Gems(), Data::GetIntSetting("quest_reward_gems_" + std::to_string(kind), 0));
    EXPECT_TRUE(RealInput::Find("App3/Body/PathToGlory/Quests/Quest0/Collect/Check")->ActiveSelf());
}

// The app reopens on the page it was closed on: the quest list shows what happened meanwhile.
TEST_F(ProgressionPlay, AQuestListReopenedAfterProgressShowsItsClaim) {
    RealInput input;
    Desktop(input, 0);
    auto* quests = DailyQuests::Instance();
    ASSERT_TRUE(quests && quests->QuestsAvailable());
    OpenApp(input, 3);
    input.Click(RealInput::Find("App3/Body/PathToGlory/Tabs/Quests"));
    input.Seconds(0.6f);
    // The same pointer is used again after the app has been closed and reopened, which works
    // because closing hides the app's objects and keeps them.
    auto* collect = RealInput::Find("App3/Body/PathToGlory/Quests/Quest0/Collect");
    // Nothing has been done for the quest yet, so there is no claim button.
    EXPECT_FALSE(collect->ActiveSelf());
    input.Click(RealInput::Find("App3/Body/TitleBar/Close"));
    input.Seconds(1.0f);
    const int kind = quests->RowKind(0);
    const int target = Data::GetIntSetting("quest_needed_value_" + std::to_string(kind), 1);
    // The quest is finished while its page is closed. The page therefore has to refresh its rows
    // on opening; otherwise the button would still be hidden below.
    quests->ProgressDailyQuest(kind, target, kind <= 1 ? Data::GetIntSetting("quest_office_" + std::to_string(kind), -1) : -1);
    OpenApp(input, 3);
    ASSERT_TRUE(collect->ActiveSelf());
    input.Click(collect);
    input.Seconds(0.3f);
    EXPECT_EQ(Gems(), Data::GetIntSetting("quest_reward_gems_" + std::to_string(kind), 0));
}

TEST_F(ProgressionPlay, BuyingPlayingAndSpinningInTheShop) {
    RealInput input;
    // 200 gems have to cover the item, a lottery pack for 50 and a spin for 10.
    Desktop(input, 200);
    OpenApp(input, 10);
    ASSERT_NE(Data::GetIntSetting("ShopItem0", -1), -1);  // the new day drew the items
    const auto* item = ShopController::Instance->SlotItem(0);
    ASSERT_TRUE(item);
    // Key and price are copied before the purchase, so the checks do not depend on what the slot
    // holds afterwards.
    const std::string key = item->key;
    const int price = item->price;
    input.Click(RealInput::Find("App10/Body/Shop/Tab0/Item0/Buy"));
    input.Seconds(0.3f);
    EXPECT_TRUE(Data::GetBoolSetting(key));
    EXPECT_EQ(Gems(), 200 - price);
    input.Click(RealInput::Find("App10/Body/Shop/Tabs/lottery"));
    input.Seconds(0.5f);
    input.Click(RealInput::Find("App10/Body/Shop/Tab3/Pack2"));
    input.Seconds(0.2f);
    // The price is taken when the draw starts. At 0.2 seconds the draw is still running, so no
    // prize is mixed into the sum: with an item for 30 gems, 200 - 30 - 50 = 120.
    EXPECT_EQ(Gems(), 200 - price - 50);
    EXPECT_TRUE(DailyQuests::Instance()->InLottery());
    input.Seconds(4.5f);
    EXPECT_FALSE(DailyQuests::Instance()->InLottery());
    const int afterLottery = Gems();
    // The prize is random and may be nothing, so the total has a lower bound here and no exact
    // value.
    EXPECT_GE(afterLottery, 200 - price - 50);
    input.Click(RealInput::Find("App10/Body/Shop/Tabs/slot_machine"));
    input.Seconds(0.5f);
    input.Click(RealInput::Find("App10/Body/Shop/Tab4/SpinGems"));
    input.Seconds(0.2f);
    EXPECT_TRUE(DailyQuests::Instance()->InSpin());
    input.Seconds(6.0f);
    // Read after the spin has ended. Unlike the lottery, the payout follows from the three
    // symbols, so the total can be checked exactly: with 120 gems and a spin that pays 20, 120 -
    // 10 + 20 = 130.
    const auto s = DailyQuests::Instance()->FinalSymbols();
    EXPECT_EQ(Gems(), afterLottery - 10 + DailyQuests::SlotReward(s[0], s[1], s[2]));
    // The advert spin: the desktop edition has no advert, so nothing spins and nothing is paid.
    input.Click(RealInput::Find("App10/Body/Shop/Tab4/SpinAds"));
    input.Seconds(0.3f);
    EXPECT_FALSE(DailyQuests::Instance()->InSpin());
}

TEST_F(ProgressionPlay, TheGiftIsCollectedByItsButtonAndCountsDown) {
    RealInput input;
    Desktop(input, 0);
    OpenApp(input, 10);
    input.Click(RealInput::Find("App10/Body/Shop/Tabs/shop_gifts"));
    input.Seconds(0.5f);
    input.Click(RealInput::Find("App10/Body/Shop/Tab2/Gift/Default/Button"));
    input.Seconds(3.5f);
    // The gift is a random amount from 10 to 25, both included, and the game began with 0.
    EXPECT_GE(Gems(), 10);
    EXPECT_LE(Gems(), 25);
    // The wait of eight hours is already a few seconds shorter by now, and the label drops the
    // seconds, so it reads 7h 59m.
    EXPECT_EQ(TextOf("App10/Body/Shop/Tab2/Gift/Default/Wait"), "7h 59m");
}

TEST_F(ProgressionPlay, TheDailyRewardByMouseByKeysAndByPadGivesItsPauseBack) {
    // Way 0 uses the mouse, 1 the keys and 2 the pad. The three share one test, so the world is
    // reset at the start of each pass and the scene loaded anew.
    for (int way = 0; way < 3; ++way) {
        engine::World::Instance().Reset();
        // The last reward is dated 26 December and the scripted date is the 27th, so a new one is
        // due and the panel opens by itself. The values are written again on each pass because the
        // pass before collected its reward.
        Data::SetIntSetting("DailyReward", 3);
        Data::SetIntSetting("DailyRewardResetDay", 26);
        Data::SetIntSetting("DailyRewardResetMonth", 12);
        RealInput input;
        Desktop(input, 0);
        ASSERT_TRUE(DailyQuests::Instance()->DailyRewardOpen()) << way;
        EXPECT_EQ(Pauses(), 1);
        // Read back after loading, since the game may change the count when the new day arrives.
        // The cells are numbered from 1 and pay 5 gems per day: a stored 3 means cell Day4 and 20
        // gems.
        const int day = Data::GetIntSetting("DailyReward");
        auto* cell = RealInput::Find(("DailyPanels/DailyReward/Panel/Day" + std::to_string(day + 1)).c_str());
        if (way == 0) {
            input.Click(cell);
        } else {
            // The panel's keys: along the top row to today's cell, then Submit (or the pad's A).
            for (int i = 0; i < 10 && RealInput::Selected() != cell; ++i) {
                if (way == 1) input.Tap(engine::Key::Right);
                else input.PadTap(engine::PadButton::DpadRight);
                input.Frames(2);
            }
            // Catches a walk that used up its ten steps without reaching the cell; Submit would
            // otherwise go to a different control.
            ASSERT_EQ(RealInput::Selected(), cell) << way;
            if (way == 1) input.Tap(engine::Key::Return);
            else input.PadTap(engine::PadButton::A);
        }
        input.Seconds(1.0f);
        EXPECT_EQ(Gems(), 5 * (day + 1)) << way;
        // The pause taken by the panel must be returned exactly once, whichever device closed it.
        EXPECT_EQ(Pauses(), 0) << way;
        EXPECT_FALSE(RealInput::Find("DailyPanels/DailyReward")->ActiveSelf()) << way;
        Data::SetIntSetting("Gems", 0);
    }
}

TEST_F(ProgressionPlay, OfflineTheDailyFeaturesShowTheirNoInternetStateAndNothingElseBreaks) {
    // Set before the scene loads so that the first attempt to fetch a date is already offline. The
    // Desktop helper is not used here because it scripts an answer.
    engine::Device::SetInternetReachability(engine::Device::Reachability::NotReachable);
    RealInput input;
    shell::DesktopScreen::FillSample();
    engine::Screens::Load("MainScene");
    input.Seconds(2.0f);
    EXPECT_TRUE(RealInput::Find("Canvas/Header/NoInternet")->ActiveSelf());
    EXPECT_FALSE(RealInput::Find("DailyPanels/DailyReward")->ActiveSelf());
    auto* quests = DailyQuests::Instance();
    // Kind 2 belongs to no office, hence -1.
    quests->ProgressDailyQuest(2, 1, -1);  // the panel opens once, with one pause
    EXPECT_TRUE(RealInput::Find("DailyPanels/NoInternet")->ActiveSelf());
    EXPECT_EQ(Pauses(), 1);
    // Cancel closes it and gives the pause back (a first press with nothing focused hands the panel the keys).
    input.Pad(engine::PadButton::B);
    input.Seconds(0.3f);
    // The second press is sent only while the pause is still held, so it does not reach whatever
    // lies behind a panel that has already closed.
    if (Pauses() == 1) input.Pad(engine::PadButton::B);
    input.Seconds(0.6f);
    EXPECT_EQ(Pauses(), 0);
    OpenApp(input, 10);
    input.Click(RealInput::Find("App10/Body/Shop/Tabs/shop_gifts"));
    input.Seconds(0.5f);
    EXPECT_TRUE(RealInput::Find("App10/Body/Shop/Tab2/Gift/NoInternet")->ActiveSelf());
    input.Click(RealInput::Find("App10/Body/Shop/Tabs/lottery"));  // the lottery works offline
    input.Seconds(0.5f);
    // Exactly the price of the smallest pack. The check comes 0.2 seconds after the click, when
    // the gems are spent and a prize has not yet been paid.
    Data::SetIntSetting("Gems", 10);
    input.Click(RealInput::Find("App10/Body/Shop/Tab3/Pack0"));
    input.Seconds(0.2f);
    EXPECT_EQ(Data::GetIntSetting("Gems", 0), 0);
}

}  // namespace
