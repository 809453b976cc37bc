// Upgrades: the office level, the product lines, the hard mode's figures, the factory and the shops on the
// store; the app and the closed-line panel on the game screen through real input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../shell/DesktopFixture.h"
#include "core/Data.h"
#include "core/ProgressionHooks.h"
#include "core/Variables.h"
#include "design/Creation.h"
#include "engine/BackgroundBlur.h"
#include "engine/Image.h"
#include "engine/Navigation.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "market/FinanceController.h"
#include "operations/Learning.h"
#include "operations/Upgrades.h"
#include "shell/BlurController.h"
#include "shell/FoundingState.h"
#include "support/PlayDays.h"
#include "support/RealInput.h"
#include "support/StoreFixture.h"
#include "support/Sweep.h"

namespace {

// Checks the upgrades in two layers. UpgradesRules runs on a booted store with no screen: it sets
// balance, research points and gems, calls the static functions and reads back what they stored,
// while the progression entries are noted as strings in `calls`. UpgradesApp opens the app from
// the desktop's menu and plays it by mouse, and the sweep entries and the pictures reuse its
// openers. The prices and rents are shared between tests and follow the game mode, so the rules
// fixture applies the mode on the way in and again on the way out.
class UpgradesRules : public StoreFixture {
protected:
    // The order matters: the slot is started before values are written into it, and the
    // progression entries are cleared before the recorders subscribe, so `calls` holds only what
    // the tested functions report. ApplyGameMode then sets the figures for the new slot's mode.
    void SetUp() override {
        StoreFixture::SetUp();
        Boot();
        Data::StartNewSlot(0);
        ProgressionHooks::Clear();
        Data::SetInt("OfficeCapacity", 1);
        Data::SetBool("SmartphoneUnlocked", true);
        Upgrades::ApplyGameMode();
        xp_ = ProgressionHooks::Instance().SubscribeAddXp([this](int xp) { calls.push_back("xp " + std::to_string(xp)); });
        quest_ = ProgressionHooks::Instance().SubscribeDailyQuest([this](int kind, int amount, int office) {
            calls.push_back("quest " + std::to_string(kind) + "," + std::to_string(amount) + "," + std::to_string(office));
        });
        level_ = ProgressionHooks::Instance().SubscribeIncreaseLevel([this](int v) { calls.push_back("ladder " + std::to_string(v)); });
        reward_ = ProgressionHooks::Instance().SubscribeCollectFreeReward([this](int v) { calls.push_back("reward " + std::to_string(v)); });
    }
    // The recorders point at this fixture, so they are let go before it ends. Hard mode changes
    // shared figures; going back to mode 0 and applying it keeps doubled prices out of the next
    // test. This happens before the base class takes the store down, because the mode is read from
    // it.
    void TearDown() override {
        xp_.Reset();
        quest_.Reset();
        level_.Reset();
        reward_.Reset();
        ProgressionHooks::Clear();
        Data::SetInt("GameMode", 0);
        Upgrades::ApplyGameMode();
        StoreFixture::TearDown();
    }
    // What the recorders heard, in the order of the calls, for example "xp 50".
    std::vector<std::string> calls;

private:
    // Hold the four subscriptions; resetting a token ends its recorder.
    HookToken xp_, quest_, level_, reward_;
};

TEST_F(UpgradesRules, OfficeLevelsAndTheHardModeFiguresDerivedOnce) {
    Data::SetLong("Balance", 1'000'000);
    Data::SetInt("ResearchPoints", 9);
    // The money is enough and one research point is missing, so the refusal is due to the points
    // alone and the level stays at 0.
    EXPECT_FALSE(Upgrades::UpgradeOffice());  // 10 research points needed
    EXPECT_EQ(Data::GetInt("OfficeLevel"), 0);
    Data::SetInt("ResearchPoints", 10);
    // Balance and points match the price exactly, so the zeros below show that both are taken in
    // full and that having just enough is accepted.
    ASSERT_TRUE(Upgrades::UpgradeOffice());
    EXPECT_EQ(Data::GetInt("OfficeLevel"), 1);
    EXPECT_EQ(Data::GetInt("OfficeCapacity"), 4);
    EXPECT_EQ(Data::GetLong("OfficeRent"), 250'000);
    EXPECT_EQ(Data::GetLong("Balance"), 0);
    EXPECT_EQ(Data::GetInt("ResearchPoints"), 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"quest 11,1,-1", "xp 50"}));

    // Level 2 also moves a low ladder on and collects its second row's free reward.
    calls.clear();
    Data::SetLong("Balance", 5'000'000);
    Data::SetInt("ResearchPoints", 25);
    // The new capacity is 8. The first two entries are of the same kind as for level 1, with more
    // experience, and the ladder and reward entries come after them.
    ASSERT_TRUE(Upgrades::UpgradeOffice());
    EXPECT_EQ(Data::GetInt("OfficeCapacity"), 8);
    EXPECT_EQ(calls, (std::vector<std::string>{"quest 11,1,-1", "xp 75", "ladder 2", "reward 1"}));

    // Hard mode, started twice: prices doubled once, research points x 1.5, rents x 1.5.
    Data::SetInt("GameMode", 2);
    Upgrades::ApplyGameMode();
    // The second call must start from the normal figures, not from the doubled ones: 1,000,000
    // becomes 2,000,000 and would be 4,000,000 if the factors piled up. In the same way 25,000,000
    // becomes 50,000,000 and a rent of 250,000 becomes 375,000.
    Upgrades::ApplyGameMode();
    EXPECT_EQ(Upgrades::figures.officeMoney[1], 2'000'000);
    EXPECT_EQ(Upgrades::figures.officeResearchPoints[3], 75);
    EXPECT_EQ(Upgrades::figures.factoryBuildPrice, 50'000'000);
    EXPECT_EQ(Variables::OfficeExpenses[1], 375'000);
    // Back to no office, with exactly the hard mode's price in hand: twice 1,000,000, and 10 x 1.5
    // = 15 points. The purchase then stores the raised rent as well.
    Data::SetInt("OfficeLevel", 0);
    Data::SetLong("Balance", 2'000'000);
    Data::SetInt("ResearchPoints", 15);
    ASSERT_TRUE(Upgrades::UpgradeOffice());
    EXPECT_EQ(Data::GetLong("OfficeRent"), 375'000);

    // Damaged saves read in range.
    Data::SetInt("OfficeLevel", 14);
    // 14 is read as 9, the top level, so there is nothing left to buy; the -2 below is read as one
    // open line.
    EXPECT_EQ(Upgrades::OfficeLevel(), 9);
    EXPECT_FALSE(Upgrades::UpgradeOffice());
    Data::SetInt("OfficesUnlocked", -2);
    EXPECT_EQ(Upgrades::OfficesUnlocked(), 1);
}

TEST_F(UpgradesRules, ProductLinePrices) {
    struct Case {
        int office, unlocked;
        bool freeUsed;
        std::int64_t money;
        int points, gems;
    };
    // Rows one and three differ only in whether the free opening is used, and only the gems
    // change, from 50 to 0. Row four asks 150,000,000 with one line open, as in row three, so the
    // price depends on the line chosen and not just on how many are open. With two lines open the
    // gems rise to 75.
    for (const Case& c : {Case{1, 1, true, 100'000'000, 100, 50}, Case{2, 2, true, 300'000'000, 300, 75}, Case{1, 1, false, 100'000'000, 100, 0},
                          Case{3, 1, false, 150'000'000, 150, 0}}) {
        Data::SetInt("OfficesUnlocked", c.unlocked);
        Data::SetBoolSetting("FreeOfficeUnlock", c.freeUsed);
        const auto price = Upgrades::OpenPrice(c.office);
        EXPECT_EQ(price.money, c.money) << c.office;
        EXPECT_EQ(price.researchPoints, c.points) << c.office;
        EXPECT_EQ(price.gems, c.gems) << c.office;
    }
    // The first opening on a device costs no gems; afterwards another new line does.
    Data::SetInt("OfficesUnlocked", 1);
    Data::SetBoolSetting("FreeOfficeUnlock", false);
    Data::SetLong("Balance", 100'000'000);
    Data::SetInt("ResearchPoints", 100);
    // The exact price in money and points with the free opening unused, so no gems have to be set.
    ASSERT_TRUE(Upgrades::OpenLine(1));
    // An opened line is stored twice: in the company's own slot and in the settings outside it.
    EXPECT_TRUE(Data::GetBool("TabletUnlocked"));
    EXPECT_TRUE(Data::GetBoolSetting("TabletUnlocked"));
    EXPECT_EQ(Data::GetInt("OfficesUnlocked"), 2);
    EXPECT_EQ(Data::GetLong("Balance"), 0);
    // Only the last entry is compared; what was reported before it is left open.
    EXPECT_EQ(calls.back(), "xp 100");
    EXPECT_FALSE(Upgrades::OpenLine(1));  // open already
    Data::SetLong("Balance", 300'000'000);
    Data::SetInt("ResearchPoints", 300);
    Data::SetIntSetting("Gems", 74);
    EXPECT_FALSE(Upgrades::OpenLine(2));  // 75 gems
    // The gems are checked before the money is taken, so a refusal costs nothing.
    EXPECT_EQ(Data::GetLong("Balance"), 300'000'000);
    Data::SetIntSetting("Gems", 75);
    ASSERT_TRUE(Upgrades::OpenLine(2));
    EXPECT_EQ(Data::GetIntSetting("Gems"), 0);
}

TEST_F(UpgradesRules, FactoryBuildUpgradesToTheTopAndGemPrices) {
    Data::SetLong("Balance", 25'000'000);
    ASSERT_TRUE(Upgrades::BuildFactory());
    // Building only starts a countdown; the level and the multiplier change when it runs out.
    EXPECT_EQ(Data::GetInt("FactoryUpgradeCooldown"), 50);
    EXPECT_EQ(Upgrades::FactoryGemPrice(), 16);
    // Each call is one day, and the fiftieth finishes the building.
    for (int day = 0; day < 50; ++day) Upgrades::FactoryDailyUpdate();
    EXPECT_EQ(Data::GetInt("FactoryLevel"), 1);
    EXPECT_FLOAT_EQ(Data::GetFloat("FactoryMultiplier"), 0.75f);
    EXPECT_EQ(Data::GetLong("FactoryService"), 500'000);
    // The price stored here is that of the next upgrade, not of the one just finished.
    EXPECT_EQ(Data::GetLong("FactoryPrice"), 25'000'000);
    EXPECT_EQ(Data::GetInt("FactoryDays"), 50);
    // The saving in percent, 100 less the multiplier in whole percent: 100 - 75 = 25.
    EXPECT_EQ(Upgrades::Reduction(), 25);
    // The cut comes before the subtraction, so 100 - 71 = 29. Cutting the result instead, 100 -
    // 71.25 = 28.75, would give 28.
    EXPECT_EQ(Upgrades::NextReduction(), 29);  // 0.7125 cut after x 100: 71
    calls.clear();

    // The first upgrade: 25,000,000 for 55 days.
    Data::SetLong("Balance", 25'000'000);
    ASSERT_TRUE(Upgrades::UpgradeFactory());
    // FactoryDays still held 50, the length of the finished step; the new step is longer and takes
    // its place once it is done.
    EXPECT_EQ(Data::GetInt("FactoryUpgradeCooldown"), 55);
    for (int day = 0; day < 55; ++day) Upgrades::FactoryDailyUpdate();
    EXPECT_EQ(Data::GetInt("FactoryLevel"), 2);
    EXPECT_FLOAT_EQ(Data::GetFloat("FactoryMultiplier"), 0.7125f);
    EXPECT_EQ(Upgrades::Reduction(), 29);
    EXPECT_EQ(Data::GetLong("FactoryService"), 750'000);
    // The price has moved on from 25,000,000, so whoever starts an upgrade must read the stored
    // value each time.
    EXPECT_EQ(Data::GetLong("FactoryPrice"), 43'750'000);
    EXPECT_EQ(Data::GetInt("FactoryDays"), 55);
    // The list was emptied after the building, so this one entry belongs to the upgrade, and the
    // 55 days added none.
    EXPECT_EQ(calls, (std::vector<std::string>{"xp 100"}));

    // On to the top, finished with gems each time: 0.2 exactly at level 13, 100 days from level 11.
    ProgressionHooks::Clear();
    for (int level = 3; level <= 13; ++level) {
        // Read anew in each round, because every finished level stores another price.
        Data::SetLong("Balance", Data::GetLong("FactoryPrice"));
        ASSERT_TRUE(Upgrades::UpgradeFactory()) << level;
        // 25 gems is the price for 100 days, the longest step, so it is enough at each of these
        // levels.
        Data::SetIntSetting("Gems", 25);
        // Ends the countdown at once, so no days have to be played between two levels.
        ASSERT_TRUE(Upgrades::FinishFactoryWithGems()) << level;
        EXPECT_EQ(Data::GetInt("FactoryLevel"), level);
        // From 50 days at level 1 and 55 at level 2 the steps grow until they reach 100 at level
        // 11, and they stay there for levels 12 and 13.
        if (level >= 11) {
            EXPECT_EQ(Data::GetInt("FactoryDays"), 100) << level;
        }
    }
    // Compared exactly and not with the usual float tolerance: a multiplier that only comes close
    // to 0.2 would fail.
    EXPECT_EQ(Data::GetFloat("FactoryMultiplier"), 0.2f);
    EXPECT_TRUE(Data::GetBool("MaxFactoryLevel"));
    EXPECT_TRUE(Upgrades::FactoryAtTop());
    EXPECT_EQ(Upgrades::Reduction(), 80);
    EXPECT_FALSE(Upgrades::UpgradeFactory());

    // Gem prices by days left; a negative countdown is no step at all.
    for (const auto& [days, gems] : std::vector<std::pair<int, int>>{{50, 16}, {10, 3}, {100, 25}}) {
        Data::SetInt("FactoryUpgradeCooldown", days);
        // The rows fit a third of the days with the fraction dropped and a limit of 25: 50 / 3
        // gives 16, 10 / 3 gives 3, and 100 gives 25 where a third would be 33.
        EXPECT_EQ(Upgrades::FactoryGemPrice(), gems) << days;
    }
    Data::SetInt("FactoryUpgradeCooldown", -3);
    const int level = Data::GetInt("FactoryLevel");
    // The day brings -3 back to 0 without finishing anything, so the level read just before must
    // be unchanged.
    Upgrades::FactoryDailyUpdate();
    EXPECT_EQ(Data::GetInt("FactoryUpgradeCooldown"), 0);
    EXPECT_EQ(Data::GetInt("FactoryLevel"), level);
}

TEST_F(UpgradesRules, Shops) {
    struct Shop {
        int price, expenses, sales;
    };
    // The row number is the count of shops already open, so row 0 is the first shop. Each further
    // shop costs more to open and to run and adds fewer sales.
    const std::vector<Shop> first = {{5'000'000, 500'000, 20}, {6'500'000, 600'000, 16}, {7'700'000, 650'000, 14},
                                     {8'700'000, 750'000, 13}, {9'500'000, 800'000, 12}};
    for (int n = 0; n < 5; ++n) {
        EXPECT_EQ(Upgrades::GetShopOpenPrice(n), first[static_cast<size_t>(n)].price) << n;
        EXPECT_EQ(Upgrades::GetShopExpenses(n), first[static_cast<size_t>(n)].expenses) << n;
        EXPECT_EQ(Upgrades::GetShopAddSales(n), first[static_cast<size_t>(n)].sales) << n;
    }
    // A negative count is read as 0 and gives the first shop's price.
    EXPECT_EQ(Upgrades::GetShopOpenPrice(-4), 5'000'000);

    EXPECT_FALSE(Upgrades::CloseShop());  // none open: nothing happens
    EXPECT_FALSE(Upgrades::OpenNewShop());  // not unlocked
    Data::SetLong("Balance", 100'000'000);
    // One point short with the full money in hand; the next try has both and leaves both at zero.
    Data::SetInt("ResearchPoints", 99);
    EXPECT_FALSE(Upgrades::UnlockShops());
    Data::SetInt("ResearchPoints", 100);
    ASSERT_TRUE(Upgrades::UnlockShops());
    EXPECT_EQ(Data::GetLong("Balance"), 0);
    EXPECT_EQ(Data::GetInt("ResearchPoints"), 0);
    // Enough for three shops: 5,000,000 + 6,500,000 + 7,700,000 = 19,200,000.
    Data::SetLong("Balance", 20'000'000);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Upgrades::OpenNewShop());
    // The sum over the three shops, 20 + 16 + 14 = 50, and likewise 500,000 + 600,000 + 650,000 =
    // 1,750,000 for the expenses.
    EXPECT_EQ(Data::GetInt("ShopSalesMultiplier"), 50);
    EXPECT_EQ(Data::GetLong("ShopMonthlyExpenses"), 1'750'000);
    ASSERT_TRUE(Upgrades::CloseShop());
    EXPECT_EQ(Data::GetInt("ShopsNumber"), 2);
    // Closing takes off the shares of the shop opened last: 50 - 14 = 36, and 1,750,000 - 650,000
    // = 1,100,000.
    EXPECT_EQ(Data::GetInt("ShopSalesMultiplier"), 36);
    EXPECT_EQ(Data::GetLong("ShopMonthlyExpenses"), 1'100'000);
    // The sales figure counts tenths, so 36 is shown as 3.6.
    EXPECT_EQ(Upgrades::Tenths(36), "3.6");
}

// ---- the app ---------------------------------------------------------------------------------------------------

class UpgradesApp : public DesktopFixture {
protected:
    // Everything is stored before any scene loads, since each test opens the game screen itself.
    // AppAdded4 gives the desktop's menu the entry that OpenUpgrades clicks. Navigation is reset
    // last, so no selection is carried in from an earlier test.
    void SetUp() override {
        DesktopFixture::SetUp();
        shell::NewGameChoice choice;
        choice.companyName = "Nimbus Labs";
        shell::FoundingState::ApplyNewGame(choice);
        Data::SetBool("SmartphoneUnlocked", true);
        Data::SetBoolSetting("AppAdded4", true);
        Data::SetBoolSetting("NewOfficesInfo", true);
        Data::SetBoolSetting("FactoryInfo", true);
        engine::Navigation::Reset();
    }
    void TearDown() override {
        engine::Navigation::Reset();
        DesktopFixture::TearDown();
    }

public:
    // Public and static, so that the sweep's functions can call it from outside a test. It loads
    // the whole game screen anew, so whatever a page needs must be in the store before the call.
    // The waits let the menu and the app finish opening before the next click.
    static Upgrades& OpenUpgrades(RealInput& input) {
        engine::Screens::Load("MainScene");
        input.Seconds(1.0f);
        input.Click(RealInput::Find("Canvas/Header/MenuButton"));
        input.Seconds(0.6f);
        input.Click(RealInput::Find("Canvas/MenuPanel/Panel/MenuApp4"));
        input.Seconds(1.0f);
        EXPECT_TRUE(Upgrades::Instance);
        return *Upgrades::Instance;
    }
    // Finds a control inside the app's window by its path and names that path in the failure if it
    // is not there.
    static engine::GameObject* Control(const std::string& path) {
        auto* o = RealInput::Find("App4/Body/Upgrades/" + path);
        EXPECT_TRUE(o) << path;
        return o;
    }
};

TEST_F(UpgradesApp, BuyingTheOfficeByMouseAndAFactoryBuiltOverFiftyDays) {
    RealInput input;
    // Enough for both purchases: the office at 1,000,000 and the factory at 25,000,000.
    Data::SetLong("Balance", 40'000'000);
    Data::SetInt("ResearchPoints", 10);
    Data::SetBoolSetting("FactoriesUnlocked", true);
    Upgrades& app = OpenUpgrades(input);
    // With no level bought the viewer opens on the one for sale, level 1, and a purchase moves it
    // on to the next.
    EXPECT_EQ(app.ViewedLevel(), 1);
    input.Click(Control("Sections/Strip/Section0/Buy"));
    input.Seconds(0.5f);
    EXPECT_EQ(Data::GetInt("OfficeLevel"), 1);
    EXPECT_EQ(app.ViewedLevel(), 2);
    // The desktop behind the app changes as well: its current office is now the object for level
    // 1.
    EXPECT_EQ(shell::UIController::Instance->office.Get(), shell::UIController::Instance->offices[1].Get());

    input.Click(Control("Side/Tab2"));
    input.Seconds(0.5f);
    EXPECT_EQ(app.SelectedSection(), 2);
    input.Click(Control("Sections/Strip/Section2/Buttons/Mover/Factory"));
    input.Seconds(0.3f);
    EXPECT_EQ(Data::GetInt("FactoryUpgradeCooldown"), 50);
    // Closed first, so that the days run on the desktop.
    input.Click(RealInput::Find("App4/Body/TitleBar/Close"));
    input.Seconds(1.0f);
    // The rules test calls the factory's day by hand; here it has to come from the clock, which
    // shows that the factory takes part in the day.
    PlayDays(Clock(), 50);
    EXPECT_EQ(Data::GetInt("FactoryLevel"), 1);
    EXPECT_FLOAT_EQ(Data::GetFloat("FactoryMultiplier"), 0.75f);
    auto& desktop = *shell::UIController::Instance;
    // The notice may still be waiting in the queue or already be on the screen, and either will
    // do.
    EXPECT_TRUE(desktop.QueuedAppNotifications() > 0 || RealInput::Find("Canvas/AppNotification") != nullptr);
}

// The viewer's arrows fade the next level's picture over the view, which changes beneath it; a purchase
// ends with the blur refreshed; an opened line shows its icon in the design app in place of the lock.
TEST_F(UpgradesApp, TheViewerFadesALevelPurchaseRefreshesTheBlurAndAnOpeningUnlocksTheDesignApp) {
    RealInput input;
    // Covers the whole test: the office level and then the tablet line at 100,000,000 and 100
    // points.
    Data::SetLong("Balance", 400'000'000);
    Data::SetInt("ResearchPoints", 500);
    Data::SetBoolSetting("NewOfficesUnlocked", true);
    Upgrades& app = OpenUpgrades(input);
    auto* cover = app.officeCover.Get();
    // The first line of the office text tells the shown levels apart. Without a line break, find
    // gives npos and substr returns the whole text.
    auto level = [&] { return app.officeText->GetText().substr(0, app.officeText->GetText().find('\n')); };
    const std::string shownBefore = level();
    input.Click(Control("Sections/Strip/Section0/Next"));
    EXPECT_EQ(app.ViewedLevel(), 2);
    // Caught in the middle of the fade: the cover already carries the next picture and is partly
    // clear. ViewedLevel changed at the click, but the text changes only later.
    input.Seconds(0.1f);
    ASSERT_TRUE(cover->Owner()->ActiveSelf());
    EXPECT_GT(cover->GetColor().a, 0.0f);
    EXPECT_LT(cover->GetColor().a, 1.0f);
    EXPECT_EQ(cover->GetSprite(), engine::Sprite::Load("sprites/desktop/office-2"));
    EXPECT_EQ(level(), shownBefore);  // still the old view under the cover
    // About 0.35 s after the click the text and picture below have been swapped; by 0.65 s the
    // cover is switched off again.
    input.Seconds(0.25f);
    EXPECT_NE(level(), shownBefore);
    EXPECT_EQ(app.officePicture->GetSprite(), engine::Sprite::Load("sprites/desktop/office-2"));
    input.Seconds(0.3f);
    EXPECT_FALSE(cover->Owner()->ActiveSelf());

    // The purchase is for level 1, so the viewer goes back there first.
    input.Click(Control("Sections/Strip/Section0/Previous"));
    input.Seconds(0.6f);
    auto* blur = shell::BlurController::Instance();
    ASSERT_TRUE(blur);
    // Opening the app sets off a refresh of its own. Waiting until it is over means that a later
    // InUpdate can only come from what follows.
    input.Seconds(2.0f);  // the opening's burst is over
    ASSERT_FALSE(blur->InUpdate());
    input.Click(Control("Sections/Strip/Section0/Buy"));
    EXPECT_EQ(Data::GetInt("OfficeLevel"), 1);
    // The refresh waits for the desktop behind the app to be drawn again.
    input.Click(RealInput::Find("App4/Body/TitleBar/Close"));
    // The refresh is short and its first frame is not fixed, so each frame is looked at, for at
    // most 90, and the loop ends at the first sight of it.
    bool refreshed = false;
    for (int frame = 0; frame < 90 && !refreshed; ++frame) {
        input.Frames(1);
        refreshed = blur->InUpdate();
    }
    EXPECT_TRUE(refreshed);
    input.Seconds(1.5f);
    // Reopened through the menu by hand, because OpenUpgrades would load the scene again and
    // replace the running desktop.
    input.Click(RealInput::Find("Canvas/Header/MenuButton"));
    input.Seconds(0.6f);
    input.Click(RealInput::Find("Canvas/MenuPanel/Panel/MenuApp4"));
    input.Seconds(1.0f);

    input.Click(Control("Side/Tab1"));
    input.Seconds(0.6f);
    // The line is chosen first; Open then buys the chosen one.
    input.Click(Control("Sections/Strip/Section1/Line1"));
    input.Seconds(0.3f);
    input.Click(Control("Sections/Strip/Section1/Open"));
    input.Seconds(0.3f);
    ASSERT_TRUE(Data::GetBool("TabletUnlocked"));
    ASSERT_TRUE(Creation::Instance);
    // Only the opened line's icon changes, and without the design app being opened again; the line
    // after it keeps its lock.
    EXPECT_EQ(Creation::Instance->officeButtons[1].icon->GetSprite(), engine::Sprite::Load("sprites/icons/line-tablet"));
    EXPECT_EQ(Creation::Instance->officeButtons[2].icon->GetSprite(), engine::Sprite::Load("sprites/icons/lock"));
}

TEST_F(UpgradesApp, ALockedLineShowsTheLadderVariantFromTheDesignApp) {
    RealInput input;
    // Loads the game screen, so that both the upgrades component and the design app exist; the
    // window itself is closed again.
    OpenUpgrades(input);
    input.Click(RealInput::Find("App4/Body/TitleBar/Close"));
    input.Seconds(1.0f);
    ASSERT_TRUE(Creation::Instance);
    // Choosing a line that is not open brings up the panel instead.
    Creation::Instance->SelectOffice(1);
    input.Seconds(0.5f);
    auto* panel = RealInput::Find("ClosedOffice/ClosedOfficePanel");
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->ActiveInHierarchy());
    // Just one of the two variants is active: the ladder while the lines are not yet reached, the
    // way to the upgrades afterwards.
    EXPECT_TRUE(RealInput::Find("ClosedOffice/ClosedOfficePanel/Panel/Ladder")->ActiveSelf());
    EXPECT_FALSE(RealInput::Find("ClosedOffice/ClosedOfficePanel/Panel/Upgrades")->ActiveSelf());
    EXPECT_NE(Upgrades::Instance->closedText->GetText().find("9"), std::string::npos);
    // With the lines on the ladder reached, the panel leads here.
    Data::SetBoolSetting("NewOfficesUnlocked", true);
    // Shown again after the setting has changed, so that the variant is chosen anew.
    Upgrades::ShowClosedOfficePanel();
    input.Seconds(0.5f);
    input.Click(RealInput::Find("ClosedOffice/ClosedOfficePanel/Panel/Upgrades"));
    input.Seconds(1.2f);
    // The panel's button opens an app, and openedApp tells that it is this one.
    EXPECT_TRUE(shell::UIController::Instance->appOpened);
    EXPECT_EQ(shell::UIController::Instance->openedApp, Upgrades::AppSlot);
}

// Opens the app on section s and returns its whole window. It loads the scene, so an entry below
// has to write its state before calling it.
engine::GameObject* Section(RealInput& input, int s) {
    UpgradesApp::OpenUpgrades(input);
    input.Click(UpgradesApp::Control("Side/Tab" + std::to_string(s)));
    input.Seconds(0.6f);
    return RealInput::Find("App4");
}

// The name of each entry is also the test's parameter and the base of the picture's file name.
const sweep::Add windows[] = {
    {"upgrades", "upgrades office", [](RealInput& input) { return Section(input, 0); }},
    {"upgrades", "upgrades lines", [](RealInput& input) {
         Data::SetBoolSetting("NewOfficesUnlocked", true);
         return Section(input, 1);
     }},
    {"upgrades", "upgrades factory not built", [](RealInput& input) {
         Data::SetBoolSetting("FactoriesUnlocked", true);
         return Section(input, 2);
     }},
    {"upgrades", "upgrades factory building", [](RealInput& input) {
         Data::SetBoolSetting("FactoriesUnlocked", true);
         // A countdown with no factory level yet is the state of a first building under way.
         Data::SetInt("FactoryUpgradeCooldown", 20);
         return Section(input, 2);
     }},
    {"upgrades", "upgrades factory built", [](RealInput& input) {
         Data::SetBoolSetting("FactoriesUnlocked", true);
         // The values a finished building leaves behind, as the rules test reads them after fifty
         // days, written directly so that no days have to be played.
         Data::SetLong("FactoryService", 500'000);
         Data::SetFloat("FactoryMultiplier", 0.75f);
         Data::SetInt("FactoryLevel", 1);
         Data::SetLong("FactoryPrice", 25'000'000);
         Data::SetInt("FactoryDays", 50);
         return Section(input, 2);
     }},
    {"upgrades", "upgrades shops", [](RealInput& input) {
         Data::SetBoolSetting("FactoriesUnlocked", true);
         Data::SetBool("ShopsUnlocked", true);
         // One open shop, because closing does nothing when there is none.
         Data::SetInt("ShopsNumber", 1);
         return Section(input, 3);
     }},
    {"upgrades", "closed office panel", [](RealInput& input) {
         // The app is opened only to have the game screen running; the panel is a window of its
         // own, so it is returned in place of App4.
         UpgradesApp::OpenUpgrades(input);
         input.Click(RealInput::Find("App4/Body/TitleBar/Close"));
         input.Seconds(1.0f);
         Upgrades::ShowClosedOfficePanel();
         input.Seconds(0.6f);
         return RealInput::Find("ClosedOffice/ClosedOfficePanel");
     }},
};

class UpgradesSweep : public UpgradesApp, public ::testing::WithParamInterface<std::string> {};
TEST_P(UpgradesSweep, EveryControlAnswersAClickAtItsCentreAndTheKeysReachIt) {
    RealInput input;
    sweep::Expect(input, GetParam());
}
INSTANTIATE_TEST_SUITE_P(Windows, UpgradesSweep, ::testing::ValuesIn(sweep::Names("upgrades")), sweep::TestName);

// Pictures at 1600 x 900 of the windows above, written only when PF_PICTURES names a folder.
TEST_F(UpgradesApp, PicturesOfTheWindows) {
    const char* folder = std::getenv("PF_PICTURES");
    // Without the variable an ordinary run skips this test and writes no files.
    if (!folder) GTEST_SKIP() << "set PF_PICTURES to a folder to write the pictures";
    for (const std::string& name : sweep::Names("upgrades")) {
        // Each picture starts from an empty world, so nothing of the window before it is left in
        // the frame; the new RealInput comes after the reset for the same reason.
        engine::World::Instance().Reset();
        RealInput input;
        sweep::Find(name)->open(input);
        input.Seconds(1.0f);
        std::string file = name;
        // File names get hyphens for spaces: "upgrades office" is saved as upgrades-office.png.
        std::replace(file.begin(), file.end(), ' ', '-');
        EXPECT_TRUE(input.App().SaveScreenshot(std::filesystem::path(folder) / (file + ".png"))) << name;
    }
}

}  // namespace
