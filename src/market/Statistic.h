#pragma once
// The company's history and the game's progress. The records are static: the day tick appends the
// weekly, monthly and yearly series (long arrays in the save, oldest first), and the app's object, when
// the game screen starts, repairs series that ran out of range and counts the technologies there are to
// research. The progress figures feed the statistics app, the achievement check and the leaderboards;
// a term whose denominator is 0 counts 0, so no figure is ever infinite or NaN.
#include <cstdint>
#include <string>

#include "core/HookToken.h"
#include "shell/App.h"

class AchievementsInfo;

class Statistic : public shell::App {
public:
    // Entries kept per period.
    static constexpr int WeekEntries = 10;
    static constexpr int MonthValueEntries = 12;  // company value and copies sold
    static constexpr int MonthEntries = 10;
    static constexpr int YearValueEntries = 15;   // company value, revenue and spending
    static constexpr int YearEntries = 10;
    // Anything beyond this is taken as an overflow by the repair.
    static constexpr std::int64_t RangeMark = 9'000'000'000'000'000'000LL;

    // The sum of the component database's top levels over every line's characteristics; 0 until the
    // game screen starts.
    static inline int totalTechnologies = 0;

    void Start() override;
    void Open() override {}
    void Close() override {}

    // The day tick's steps.
    static void WeeklyUpdate();
    static void MonthlyUpdate();
    static void YearUpdate();
    // Replaces values beyond +-9e18 in the 18 stored series by each series' largest value in range.
    static void StartCheckMaxValue();
    static void CountTotalTechnologies();

    // Appends to a stored series; one at its length or longer drops only its oldest entry first.
    static void Append(const std::string& key, std::int64_t value, int keptEntries);

    static int GetTechnlogiesTotalLevel();
    static float GetResearchesProgress();
    static float GetAchievementsProgress();
    static float GetUpgradesProgress();
    static float GetCompaniesProgress();
    static float GetGameProgress();
    // The highest office level: one office picture per level.
    static int TopOfficeLevel();

    static void SetAchievements(const AchievementsInfo* achievements) { _achievements = achievements; }
    static const AchievementsInfo* Achievements() { return _achievements; }

private:
    static inline const AchievementsInfo* _achievements = nullptr;
    HookToken _weeklyHook;
    HookToken _monthlyHook;
    HookToken _yearHook;
};
