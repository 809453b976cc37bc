#include "core/ProgressionHooks.h"

ProgressionHooks::ProgressionHooks()
    : xp_(HookSlots<void(int), 1>::Make()), quest_(HookSlots<void(int, int, int), 1>::Make()) {}

ProgressionHooks& ProgressionHooks::Instance() {
    static ProgressionHooks hooks;
    return hooks;
}

void ProgressionHooks::Clear() {
    Instance().xp_->Clear();
    Instance().quest_->Clear();
}

HookToken ProgressionHooks::SubscribeAddXp(AddXpCall call) { return xp_->Set(0, std::move(call)); }

HookToken ProgressionHooks::SubscribeDailyQuest(QuestCall call) { return quest_->Set(0, std::move(call)); }

void ProgressionHooks::AddXp(int xp) {
    // A copy: the subscriber may unsubscribe itself while it runs.
    if (auto call = Instance().xp_->Get(0)) call(xp);
}

void ProgressionHooks::ProgressDailyQuest(int kind, int amount, int office) {
    if (auto call = Instance().quest_->Get(0)) call(kind, amount, office);
}

bool ProgressionHooks::HasDailyQuests() { return Instance().quest_->Has(0); }
