/*
 * Passes calls from lower code to whichever component has subscribed, through slot tables held by
 * one shared instance. Subscribing puts a callable into a numbered slot and returns its token; the
 * matching static entry fetches the callable from that slot and runs it if there is one. The two
 * wallet entries each have their own fallback for an empty slot.
 */
#include "core/ProgressionHooks.h"

#include "core/Data.h"

namespace {
// Slot numbers in int_, whose four entries share the signature void(int); another entry needs the
// slot count raised in the constructor and in the header.
enum IntSlot : size_t { Xp = 0, Level = 1, FreeReward = 2, Gems = 3 };
}

ProgressionHooks::ProgressionHooks()
    : int_(HookSlots<void(int), 4>::Make()),
      quest_(HookSlots<void(int, int, int), 1>::Make()),
      remove_(HookSlots<bool(int, bool), 1>::Make()),
      changed_(HookSlots<void(), 1>::Make()) {}

ProgressionHooks& ProgressionHooks::Instance() {
    static ProgressionHooks hooks;
    return hooks;
}

void ProgressionHooks::Clear() {
    Instance().int_->Clear();
    Instance().quest_->Clear();
    Instance().remove_->Clear();
    Instance().changed_->Clear();
}

HookToken ProgressionHooks::SubscribeAddXp(AddXpCall call) { return int_->Set(Xp, std::move(call)); }
HookToken ProgressionHooks::SubscribeIncreaseLevel(LevelCall call) { return int_->Set(Level, std::move(call)); }
HookToken ProgressionHooks::SubscribeCollectFreeReward(LevelCall call) { return int_->Set(FreeReward, std::move(call)); }
HookToken ProgressionHooks::SubscribeAddGems(AddGemsCall call) { return int_->Set(Gems, std::move(call)); }
HookToken ProgressionHooks::SubscribeDailyQuest(QuestCall call) { return quest_->Set(0, std::move(call)); }
HookToken ProgressionHooks::SubscribeRemoveGems(RemoveGemsCall call) { return remove_->Set(0, std::move(call)); }
HookToken ProgressionHooks::SubscribeGemsChanged(GemsChangedCall call) { return changed_->Set(0, std::move(call)); }

// Each runs a copy: the subscriber may unsubscribe itself while it runs.
void ProgressionHooks::AddXp(int xp) {
    if (auto call = Instance().int_->Get(Xp)) call(xp);
}

void ProgressionHooks::IncreaseLevel(int neededLevel) {
    if (auto call = Instance().int_->Get(Level)) call(neededLevel);
}

void ProgressionHooks::CollectFreeReward(int row) {
    if (auto call = Instance().int_->Get(FreeReward)) call(row);
}

void ProgressionHooks::ProgressDailyQuest(int kind, int amount, int office) {
    if (auto call = Instance().quest_->Get(0)) call(kind, amount, office);
}

bool ProgressionHooks::HasDailyQuests() { return Instance().quest_->Has(0); }

void ProgressionHooks::AddGems(int gems) {
    // AddGems and RemoveGems test separate slots, so subscribing to only one leaves the other
    // working on the setting directly.
    if (auto call = Instance().int_->Get(Gems)) {
        call(gems);
        return;
    }
    Data::AddIntSetting("Gems", gems, 0);
}

bool ProgressionHooks::RemoveGems(int gems, bool showPanel) {
    if (auto call = Instance().remove_->Get(0)) return call(gems, showPanel);
    const int held = Data::GetIntSetting("Gems", 0);
    // Holding 5, a request for 5 leaves 0, and a request for 6 returns false with the setting
    // untouched.
    if (held < gems) return false;
    Data::SetIntSetting("Gems", held - gems);
    return true;
}

void ProgressionHooks::GemsChanged() {
    if (auto call = Instance().changed_->Get(0)) call();
}

// Goes by the remove slot alone; a subscriber to AddGems does not count.
bool ProgressionHooks::HasWallet() { return Instance().remove_->Has(0); }
