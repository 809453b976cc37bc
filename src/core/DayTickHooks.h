#pragma once
// The day tick's calls into the subsystems above core. Each subsystem fills its own entries when its
// component starts and clears them (sets them to nullptr) when it is destroyed; an empty entry is skipped.
// Tests fill the table with recorders to check the order of a tick.
#include <functional>

struct DayTickHooks {
    // A pending asynchronous job: answers true once it has finished, successfully or not.
    using Task = std::function<bool()>;

    // Progression
    std::function<void(int xp)> AddXp;                                   // PathToGlory.AddXp
    std::function<void(int kind, int amount, int office)> ProgressDailyQuest;  // DailyQuests

    // Month end
    std::function<void()> FinanceMonthlyUpdate;      // may raise TimeController::MonthBackUp or ::Save
    std::function<void()> CompaniesRatingMonthlyUpdate;
    std::function<void()> StatisticMonthlyUpdate;

    // Year end (the tester tools' entry stays empty unless they exist)
    std::function<void()> TestingToolsEndYear;
    std::function<void()> StatisticYearUpdate;
    std::function<void()> NewsResetReleaseId;        // News.releaseID = 0

    // Daily, first step
    std::function<void()> EmployeesDailyUpdate;
    std::function<void()> FinanceDailyUpdate;
    std::function<Task(int month, int day)> NewsDailyUpdate;

    // Daily, second step
    std::function<void()> RandomEventsDailyUpdate;
    std::function<void()> UIControllerDailyUpdate;
    std::function<void()> FactoryDailyUpdate;
    std::function<void()> TrainingDailyUpdate;

    // Weekly
    std::function<void()> MarketingWeeklyUpdate;
    std::function<void()> FinanceWeeklyUpdate;
    std::function<void()> EmployeesWeeklyUpdate;
    std::function<void()> StatisticWeeklyUpdate;

    // The tutorial's running flag (TrainingController.IsTraining); empty means no tutorial runs.
    std::function<bool()> IsTraining;

    static DayTickHooks& Instance();
    // Empties every entry (a fresh game screen in tests).
    static void Clear();
};
