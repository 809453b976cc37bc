#pragma once
// Progression's entries for the code below it: ladder experience and levels (PathToGlory.AddXp,
// IncreaseLevel, row 1's free reward), daily-quest progress (DailyQuests.ProgressDailyQuest) and the gem
// wallet (DailyQuests.AddGems / RemoveGems / UpdateGems). The progression components subscribe when they
// start and keep the tokens; until then (and off the game screen) the ladder and quest calls do nothing,
// while the wallet works on the setting "Gems" itself, so no gem is lost.
//
//   xpHook_ = ProgressionHooks::Instance().SubscribeAddXp([this](int xp) { AddXp(xp); });
//   ProgressionHooks::AddXp(1);   // from the clock, the rating, ...
#include <functional>

#include "core/HookToken.h"

class ProgressionHooks {
public:
    using AddXpCall = std::function<void(int xp)>;
    using QuestCall = std::function<void(int kind, int amount, int office)>;
    using LevelCall = std::function<void(int value)>;
    using AddGemsCall = std::function<void(int gems)>;
    using RemoveGemsCall = std::function<bool(int gems, bool showPanel)>;
    using GemsChangedCall = std::function<void()>;

    static ProgressionHooks& Instance();
    // Empties every entry; the tokens handed out become inactive.
    static void Clear();

    [[nodiscard]] HookToken SubscribeAddXp(AddXpCall call);
    [[nodiscard]] HookToken SubscribeDailyQuest(QuestCall call);
    [[nodiscard]] HookToken SubscribeIncreaseLevel(LevelCall call);
    [[nodiscard]] HookToken SubscribeCollectFreeReward(LevelCall call);
    [[nodiscard]] HookToken SubscribeAddGems(AddGemsCall call);
    [[nodiscard]] HookToken SubscribeRemoveGems(RemoveGemsCall call);
    [[nodiscard]] HookToken SubscribeGemsChanged(GemsChangedCall call);

    static void AddXp(int xp);
    // Raises the ladder by one level when it is below neededLevel (the office upgrade passes 2).
    static void IncreaseLevel(int neededLevel);
    // Collects the free reward of ladder row `row` (row 1 is level 2), as its button does.
    static void CollectFreeReward(int row);
    // Quest kinds: 0 develop, 1 sell copies, 2 play days, 3 play minutes, 4 spend research points, 5 research,
    // 6 hire, 7 deals, 8 lottery, 9 slot machine, 10 review rating, 11 office upgrade, 12 shop gift.
    static void ProgressDailyQuest(int kind, int amount, int office);
    static bool HasDailyQuests();

    // The gem wallet. Without the game screen's wallet: "Gems" changes directly (RemoveGems refuses
    // silently when too few are held).
    static void AddGems(int gems);
    static bool RemoveGems(int gems, bool showPanel);
    // Code that wrote "Gems" itself calls this so every gem label shows the new balance.
    static void GemsChanged();
    static bool HasWallet();

private:
    ProgressionHooks();
    std::shared_ptr<HookSlots<void(int), 4>> int_;  // 0 experience, 1 level, 2 free reward, 3 add gems
    std::shared_ptr<HookSlots<void(int, int, int), 1>> quest_;
    std::shared_ptr<HookSlots<bool(int, bool), 1>> remove_;
    std::shared_ptr<HookSlots<void(), 1>> changed_;
};
