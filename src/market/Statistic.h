#pragma once
// The company's history and the game's progress. The records are static: the day tick appends the
// weekly, monthly and yearly series (long arrays in the save, oldest first), and the app's object, when
// the game screen starts, repairs series that ran out of range and counts the technologies there are to
// research. The progress figures feed the statistics app, the achievement check and the leaderboards;
// a term whose denominator is 0 counts 0, so no figure is ever infinite or NaN.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/HookToken.h"
#include "engine/Object.h"
#include "shell/App.h"

namespace engine {
class Dropdown;
class GameObject;
class Image;
class Text;
}  // namespace engine
namespace ui {
class GraphChartController;
}
class AchievementsInfo;
class RadialChart;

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

    // ---- the app's views (made by BuildApp; a headless game keeps the records without them) ----
    engine::Ref<engine::Text> infoProgressText;
    engine::Ref<engine::Image> infoProgressBar;
    std::array<engine::Ref<RadialChart>, 3> monthlyComparisionCharts;  // expenses, earnings, copies sold
    std::array<engine::Ref<engine::Text>, 8> valueTexts;
    engine::Ref<engine::Image> gameProgressPb;
    engine::Ref<engine::Dropdown> graphTypeDropdown, graphTimeDropdown;
    engine::Ref<ui::GraphChartController> newGraph;
    engine::Ref<engine::GameObject> graphObject, graphUnavailable;

    // One slice of a pie chart.
    struct Slice {
        std::int64_t value = 0;
        std::string title;
    };
    // The series shown for each type (0 company value, 1 earned, 2 spent, 3 copies sold, 4 fans, 5 total
    // earned) and span (0 weeks, 1 months, 2 years).
    static constexpr int GraphTypes = 6;
    static const std::array<std::array<const char*, 3>, GraphTypes>& SeriesKeys();

    static Statistic* BuildApp(engine::GameObject* holder, engine::GameObject* body);
    // Screenshots: two years of a growing company's records.
    static void FillSample();

    void Start() override;
    void Open() override;
    void Close() override {}
    void OpenInfo() override;

    void UpdateExpensesChart();
    void UpdateRevenueChart();
    void UpdateCopiesSoldChart();
    void UpdateTexts();
    void SelectGraphType();
    void UpdateGraph();
    // Largest first (equal slices keep their order); five or more keep the first three and an "other"
    // slice with the rest's sum. Returns the values and the titles.
    static std::pair<std::vector<std::int64_t>, std::vector<std::string>> SortChartValues(std::vector<Slice> slices);
    // The expense slices of the month as collected, before sorting.
    static std::vector<Slice> ExpenseSlices();
    // The per-line slices of last month's array (or the running month's while last month has none).
    static std::vector<Slice> OfficeSlices(const char* lastKey, const char* runningKey);
    // "45m" or "2h 5m".
    static std::string TimeText(int minutes);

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
    void FillGraphTypes();
    void BuildInfoPanel();

    static inline const AchievementsInfo* _achievements = nullptr;
    HookToken _weeklyHook;
    HookToken _monthlyHook;
    HookToken _yearHook;
};
