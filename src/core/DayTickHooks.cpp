/*
 * Keeps one process-wide table of callbacks in three groups: the plain tick calls, indexed by
 * their enum value, and two single slots for the news job and the training flag. Subscribing fills
 * a slot and hands back its token; reading goes through the same instance.
 */
#include "core/DayTickHooks.h"

#include <array>

DayTickHooks::DayTickHooks()
    : plain_(HookSlots<void(), static_cast<size_t>(DayTickHook::Count)>::Make()),
      news_(HookSlots<Task(int, int), 1>::Make()),
      training_(HookSlots<bool(), 1>::Make()) {}

DayTickHooks& DayTickHooks::Instance() {
    static DayTickHooks hooks;
    return hooks;
}

void DayTickHooks::Clear() {
    auto& hooks = Instance();
    hooks.plain_->Clear();
    hooks.news_->Clear();
    hooks.training_->Clear();
}

const char* DayTickHooks::Name(DayTickHook hook) {
    // The order must match the enum, since the enum value is the index: value 13,
    // FinanceWeeklyUpdate, gives "FinanceController.WeeklyUpdate". A new enumerator needs its name
    // at the same place.
    static constexpr std::array<const char*, static_cast<size_t>(DayTickHook::Count)> names{
        "FinanceController.MonthlyFinancesUpdate",
        "CompaniesRating.MonthlyUpdate",
        "Statistic.MonthlyUpdate",
        "TestingTools.EndYear",
        "Statistic.YearUpdate",
        "News.releaseID",
        "Employees.DailyUpdate",
        "FinanceController.DailyUpdate",
        "RandomEvents.DailyUpdate",
        "UIController.DailyUpdate",
        "Upgrades.FactoryDailyUpdate",
        "TrainingController.DailyUpdate",
        "Marketing.WeeklyUpdate",
        "FinanceController.WeeklyUpdate",
        "Employees.WeeklyUpdate",
        "Statistic.WeeklyUpdate",
    };
    const auto index = static_cast<size_t>(hook);
    return index < names.size() ? names[index] : "day tick";
}

HookToken DayTickHooks::Subscribe(DayTickHook hook, std::function<void()> call) {
    return plain_->Set(static_cast<size_t>(hook), std::move(call));
}

HookToken DayTickHooks::SubscribeNews(NewsUpdate update) { return news_->Set(0, std::move(update)); }

HookToken DayTickHooks::SubscribeTraining(std::function<bool()> isTraining) {
    return training_->Set(0, std::move(isTraining));
}

bool DayTickHooks::IsTraining() const {
    // The copy keeps the callable alive while it runs, and an empty one answers false without
    // being called.
    auto call = training_->Get(0);
    return call && call();
}
