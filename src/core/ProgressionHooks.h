#pragma once
// Progression's entries for the code below it: ladder experience (PathToGlory.AddXp) and daily-quest
// progress (DailyQuests.ProgressDailyQuest). The progression components subscribe when they start and keep
// the tokens; until then (and off the game screen) the calls do nothing.
//
//   xpHook_ = ProgressionHooks::Instance().SubscribeAddXp([this](int xp) { AddXp(xp); });
//   ProgressionHooks::AddXp(1);   // from the clock, the rating, ...
#include <functional>

#include "core/HookToken.h"

class ProgressionHooks {
public:
    using AddXpCall = std::function<void(int xp)>;
    using QuestCall = std::function<void(int kind, int amount, int office)>;

    static ProgressionHooks& Instance();
    // Empties both entries; the tokens handed out become inactive.
    static void Clear();

    [[nodiscard]] HookToken SubscribeAddXp(AddXpCall call);
    [[nodiscard]] HookToken SubscribeDailyQuest(QuestCall call);

    static void AddXp(int xp);
    // Quest kinds: 0 develop, 1 sell copies, 2 play days, 3 play minutes, 4 spend research points, 5 research,
    // 6 hire, 7 deals, 8 lottery, 9 slot machine, 10 review rating, 11 office upgrade, 12 shop gift.
    static void ProgressDailyQuest(int kind, int amount, int office);
    static bool HasDailyQuests();

private:
    ProgressionHooks();
    std::shared_ptr<HookSlots<void(int), 1>> xp_;
    std::shared_ptr<HookSlots<void(int, int, int), 1>> quest_;
};
