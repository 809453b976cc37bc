#pragma once
// What the market asks of the folders above it. The rivals' products are costed and rated by the design's
// evaluation and the rating, the month end pays the staff's salaries, and a released rival product joins
// the benchmarks: all of them live above the market, so they reach it through this table. The game's
// assembly (src/game) fills the rules once, before any screen is built (a rival product made without them
// throws std::bad_function_call); the benchmarks fill their slot while their component lives. Without a
// payroll the month pays no salaries.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "core/HookToken.h"
#include "core/NewsComponent.h"

class MarketRules {
public:
    // (production cost, technology rate) of a processor (office 2) or operating system (office 3).
    using Parametrs = std::function<std::pair<int, int>(const std::vector<int>& values, int officeID, float factoryMultiplier)>;
    using SmartphoneParametrs = std::function<std::pair<int, int>(
        int smartphoneType, int manufacturer, const std::vector<int>& values, const std::vector<int>& componentCompanies,
        const std::vector<int>& componentIds, const std::vector<std::vector<int>>& cameraValues, float factoryMultiplier,
        bool inCreation, const std::vector<float>& contractMultipliers)>;
    using TabletParametrs = std::function<std::pair<int, int>(
        int manufacturer, const std::vector<int>& values, const std::vector<int>& componentCompanies,
        const std::vector<int>& componentIds, const std::vector<std::vector<int>>& cameraValues, float factoryMultiplier,
        bool inCreation, const std::vector<float>& contractMultipliers)>;
    using CompetitorRating = std::function<float(int officeID, const NewsComponent& record, int companyID)>;
    using BenchmarkProduct = std::function<void(int officeID, int company, int productNumber, const NewsComponent& record)>;

    Parametrs getParametrs;
    SmartphoneParametrs getSmartphoneParametrs;
    TabletParametrs getTabletParametrs;
    std::function<int(int technologyRate)> osRecommendedPrice;
    CompetitorRating competitorRating;
    std::function<std::int64_t()> totalSalary;

    static MarketRules& Get();

    // While the token lives, every rival product released joins the benchmarks.
    [[nodiscard]] static HookToken SubscribeBenchmarkProduct(BenchmarkProduct add);
    static void AddBenchmarkProduct(int officeID, int company, int productNumber, const NewsComponent& record);

private:
    std::shared_ptr<HookSlots<void(int, int, int, const NewsComponent&), 1>> _benchmark =
        HookSlots<void(int, int, int, const NewsComponent&), 1>::Make();
};
