#pragma once
// The day tick's calls into the subsystems above core, one slot per call in the order the tick makes them.
// A component subscribes when it starts and keeps the token as a member, so its entry empties when it is
// destroyed; an empty entry is skipped. Tests subscribe recorders to check the order of a tick.
//
//   weeklyHook_ = DayTickHooks::Instance().Subscribe(DayTickHook::FinanceWeeklyUpdate, [this] { WeeklyUpdate(); });
//
// Experience and quest progress are not tick hooks: they have their own table (ProgressionHooks).
#include <functional>

#include "core/HookToken.h"

// The tick's plain calls, in the tick's order. The news update (a task the tick waits for) comes between
// FinanceDailyUpdate and RandomEventsDailyUpdate and has its own slot, as has the tutorial's running flag.
enum class DayTickHook : size_t {
    // Month end, while the date still shows the month's last day
    FinanceMonthlyUpdate,  // may raise TimeController::MonthBackUp or ::Save
    CompaniesRatingMonthlyUpdate,
    StatisticMonthlyUpdate,
    // Year end (the tester tools' entry stays empty unless they exist)
    TestingToolsEndYear,
    StatisticYearUpdate,
    NewsResetReleaseId,  // News.releaseID = 0, from the clock's EndYear
    // Daily, first step
    EmployeesDailyUpdate,
    FinanceDailyUpdate,
    // Daily, second step
    RandomEventsDailyUpdate,
    UIControllerDailyUpdate,
    FactoryDailyUpdate,
    TrainingDailyUpdate,
    // Weekly, on the days whose number mod 7 is 6
    MarketingWeeklyUpdate,
    FinanceWeeklyUpdate,
    EmployeesWeeklyUpdate,
    StatisticWeeklyUpdate,
    Count
};

class DayTickHooks {
public:
    // A pending asynchronous job: answers true once it has finished, successfully or not.
    using Task = std::function<bool()>;
    using NewsUpdate = std::function<Task(int month, int day)>;

    static DayTickHooks& Instance();
    // Empties every slot (a fresh game screen in tests); the tokens handed out become inactive.
    static void Clear();
    // The name a failing hook is reported under ("FinanceController.WeeklyUpdate").
    static const char* Name(DayTickHook hook);

    [[nodiscard]] HookToken Subscribe(DayTickHook hook, std::function<void()> call);
    [[nodiscard]] HookToken SubscribeNews(NewsUpdate update);  // News.DailyUpdate(month, day)
    [[nodiscard]] HookToken SubscribeTraining(std::function<bool()> isTraining);  // TrainingController.IsTraining

    const std::function<void()>& Get(DayTickHook hook) const { return plain_->Get(static_cast<size_t>(hook)); }
    bool Has(DayTickHook hook) const { return plain_->Has(static_cast<size_t>(hook)); }
    const NewsUpdate& News() const { return news_->Get(0); }
    // False while no tutorial subscribed.
    bool IsTraining() const;

private:
    DayTickHooks();
    std::shared_ptr<HookSlots<void(), static_cast<size_t>(DayTickHook::Count)>> plain_;
    std::shared_ptr<HookSlots<Task(int, int), 1>> news_;
    std::shared_ptr<HookSlots<bool(), 1>> training_;
};
