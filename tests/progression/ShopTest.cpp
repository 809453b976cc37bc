/*
 * Exercises the gem shop through ShopController: its static sums for pack sizes, draw weights and
 * slot draws, then buying and the exchanges on a live component. The instance tests call Start(),
 * build the shop with Shop() and then write slots, gems or balance into Data, where the controller
 * reads them and leaves its results. A slot holds an index into shopItems, and an item counts as
 * owned once the bool setting under its key is true.
 */
#include <gtest/gtest.h>

#include <map>

#include "ProgressionFixture.h"
#include "core/ProgressionHooks.h"
#include "engine/Canvas.h"
#include "progression/ShopController.h"

namespace {

class ShopTest : public ProgressionFixture {
protected:
    // Builds the shop and its confirmation panel, then runs one frame, so the item list and the
    // hidden panel are in place before the component first steps. An empty list leaves shopItems
    // as the component set it up.
    ShopController& Shop(std::vector<ShopItem> items = {}) {
        auto* object = engine::GameObject::Create("Shop");
        shop = object->AddComponent<ShopController>();
        if (!items.empty()) shop->shopItems = std::move(items);
        auto* panel = engine::GameObject::Create("Sandbox");
        shop->sandboxUsageConfirmationPanel = panel->AddComponent<engine::CanvasGroup>();
        panel->SetActive(false);
        Frames(1);
        return *shop;
    }
    static ShopItem Item(const std::string& key, int chance = 10, bool ladder = false, int price = 100) {
        ShopItem item;
        item.key = key;
        item.chance = chance;
        item.isPathToGlory = ladder;
        item.price = price;
        return item;
    }
    ShopController* shop = nullptr;
};

TEST_F(ShopTest, MoneyPacksFollowTheBalance) {
    using Packs = std::array<std::int64_t, 3>;
    // The extra parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(ShopController::MoneyPacks(0), (Packs{25'000'000, 50'000'000, 100'000'000}));
    // A debt gives the same packs as an empty account.
    EXPECT_EQ(ShopController::MoneyPacks(-7'000'000'000), (Packs{25'000'000, 50'000'000, 100'000'000}));
    // Here the packs are 8, 16 and 33 percent of the balance.
    EXPECT_EQ(ShopController::MoneyPacks(1'000'000'000), (Packs{80'000'000, 160'000'000, 330'000'000}));
    // Eight percent would be 8 billion, so this row shows each pack stopping at its own ceiling.
    EXPECT_EQ(ShopController::MoneyPacks(100'000'000'000), (Packs{1'000'000'000, 2'500'000'000, 5'000'000'000}));
}

TEST_F(ShopTest, LadderItemsWeighHalfOwnedNothingAndTheTwoItemsDiffer) {
    EXPECT_EQ(ShopController::Weight(Item("A", 10, true)), 5);
    // Halving is done in whole numbers, so a ladder item with chance 1 drops to 0 and can't be
    // drawn.
    EXPECT_EQ(ShopController::Weight(Item("B", 1, true)), 0);
    std::vector<ShopItem> items{Item("A"), Item("B", 1, true), Item("C"), Item("D")};
    Data::SetBoolSetting("D", true);  // owned
    std::map<int, int> drawn;
    for (int seed = 0; seed < 200; ++seed) {
        // A fixed seed for each pass makes the 200 draws repeatable.
        engine::Random::Instance().Seed(static_cast<std::uint64_t>(seed));
        const auto two = ShopController::Draw(items);
        EXPECT_NE(two[0], two[1]);
        ++drawn[two[0]];
        ++drawn[two[1]];
    }
    EXPECT_EQ(drawn[1], 0);  // weight 0: never
    EXPECT_EQ(drawn[3], 0);  // owned: never
    // Two slots in 200 draws make 400. Any empty slot (-1) would lower this sum.
    EXPECT_EQ(drawn[0] + drawn[2], 400);
    // One item not owned: the second slot stays empty; none: both.
    Data::SetBoolSetting("A", true);
    Data::SetBoolSetting("B", true);
    EXPECT_EQ(ShopController::Draw(items), (std::array<int, 2>{2, -1}));
    Data::SetBoolSetting("C", true);
    EXPECT_EQ(ShopController::Draw(items), (std::array<int, 2>{-1, -1}));
}

TEST_F(ShopTest, BuyingPaysUnlocksAndGivesATwentiethOfThePriceInExperience) {
    std::vector<int> xp;
    auto hook = ProgressionHooks::Instance().SubscribeAddXp([&](int x) { xp.push_back(x); });
    Start();
    auto& s = Shop({Item("SmartphoneDesignUnlocked6", 10, false, 100), Item("CpuDesignUnlocked3", 10, false, 30)});
    // Written after Shop() has run its frame, so these indices replace whatever the slots held.
    Data::SetIntSetting("ShopItem0", 0);
    Data::SetIntSetting("ShopItem1", 1);
    Data::SetIntSetting("Gems", 99);
    s.BuyShopItem(0);  // too few gems
    EXPECT_FALSE(Data::GetBoolSetting("SmartphoneDesignUnlocked6"));
    Data::SetIntSetting("Gems", 130);
    s.BuyShopItem(0);
    s.BuyShopItem(1);
    s.BuyShopItem(1);  // bought already
    EXPECT_EQ(Gems(), 0);
    EXPECT_TRUE(Data::GetBoolSetting("SmartphoneDesignUnlocked6") && Data::GetBoolSetting("CpuDesignUnlocked3"));
    // A twentieth in whole numbers: 100 / 20 = 5 and 30 / 20 = 1. The refused purchase and the
    // repeated one add no entry.
    EXPECT_EQ(xp, (std::vector<int>{5, 1}));
    EXPECT_TRUE(Data::GetBoolSetting("ShopItemBought0"));
    Data::SetIntSetting("ShopItem0", 7);  // out of the catalogue: none
    EXPECT_EQ(s.SlotItem(0), nullptr);
}

TEST_F(ShopTest, TheFirstExchangeAsksThenPaysAndMarksTheGame) {
    Start();
    auto& s = Shop();
    Data::SetLong("Balance", 0);
    s.ClickMoneyButton(0);
    EXPECT_TRUE(s.ConfirmationOpen());
    s.CancelSandboxUsage();
    EXPECT_FALSE(Data::GetBool("SandboxUsed"));
    s.ClickResearchPointsButton(2);
    // Confirming pays the exchange clicked last, the research points. The cancelled money click is
    // forgotten, as the final balance shows.
    s.ConfirmSandboxUsage();
    EXPECT_TRUE(Data::GetBool("SandboxUsed"));
    EXPECT_EQ(Data::GetInt("ResearchPoints"), 625);
    EXPECT_EQ(Data::GetInt("MonthlyRPEarned"), 625);
    s.ClickMoneyButton(3);  // marked: paid at once
    // At balance 0 the packs are 25, 50 and 100 million, and button 3 pays the largest.
    EXPECT_EQ(Data::GetLong("Balance"), 100'000'000);
    s.ConfirmSandboxUsage();  // nothing kept any more
    EXPECT_EQ(Data::GetLong("Balance"), 100'000'000);
}

TEST_F(ShopTest, TheCatalogueHoldsTheGamesPaidDesigns) {
    const auto& items = ShopController::Catalogue();
    EXPECT_GE(items.size(), 20u);
    EXPECT_LE(items.size(), 30u);
    int ladder = 0;
    for (const auto& item : items) {
        EXPECT_TRUE(item.key.find("DesignUnlocked") != std::string::npos || item.key.find("BoxUnlocked") != std::string::npos) << item.key;
        EXPECT_GT(item.price, 0);
        EXPECT_FALSE(item.sprite.empty());
        ladder += item.isPathToGlory;
        if (item.isPathToGlory) {
            // A ladder item must also be a reward of PathToGlory, or its halved weight would rest
            // on a key the ladder never gives.
            EXPECT_TRUE(PathToGlory::RewardKeys().count(item.key)) << item.key;
        }
    }
    EXPECT_GT(ladder, 0);
}

}  // namespace
