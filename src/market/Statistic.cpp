/*
 * Keeps rolling weekly, monthly and yearly series of the company's figures in Data and works out
 * how far the game is completed. Start repairs the stored series, counts the research total and
 * then subscribes the three updates to the day tick. Each update hands current figures to Append,
 * which drops the oldest entry of a full series. GetGameProgress averages four shares, of which
 * the research share relies on the total counted at the start.
 */
#include "market/Statistic.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "core/CustomDebug.h"
#include "core/CustomMath.h"
#include "core/Data.h"
#include "core/DayTickHooks.h"
#include "core/Variables.h"
#include "market/AchievementsInfo.h"
#include "market/FinanceController.h"

namespace {

// n / d in single precision, or 0 when d is 0 (or the quotient is not a finite number).
float Share(float n, float d) {
    if (d == 0.0f) return 0.0f;
    const float q = n / d;
    return std::isfinite(q) ? q : 0.0f;
}

}  // namespace

void Statistic::Start() {
    App::Start();
    StartCheckMaxValue();
    CountTotalTechnologies();
    FillGraphTypes();
    BuildInfoPanel();
    auto& hooks = DayTickHooks::Instance();
    // The callbacks capture nothing and call static methods, so they hold no pointer to this app
    // object.
    _weeklyHook = hooks.Subscribe(DayTickHook::StatisticWeeklyUpdate, [] { WeeklyUpdate(); });
    _monthlyHook = hooks.Subscribe(DayTickHook::StatisticMonthlyUpdate, [] { MonthlyUpdate(); });
    _yearHook = hooks.Subscribe(DayTickHook::StatisticYearUpdate, [] { YearUpdate(); });
}

void Statistic::Append(const std::string& key, std::int64_t value, int keptEntries) {
    std::vector<std::int64_t> series = Data::GetLongArray(key);
    // One entry at most is removed per call: a full series keeps its length, and one that is
    // already longer stays that long instead of being cut down.
    if (static_cast<int>(series.size()) >= keptEntries && !series.empty()) series.erase(series.begin());
    series.push_back(value);
    Data::SetLongArray(key, series);
}

void Statistic::WeeklyUpdate() {
    Append("CompanyPriceWeek", FinanceController::GetCompanyPrice(), WeekEntries);
    Append("WeekCopiesSold", Data::GetLong("WeekCopiesSold", 0), WeekEntries);
    // The counter goes only after its value has joined the series. The next week then starts from
    // the default of 0, and BookDeal adds to it again.
    Data::DeleteLong("WeekCopiesSold");
    Append("FansWeek", Data::GetLong("Fans", 0), WeekEntries);
    Append("TotalEarnedWeek", Data::GetLong("TotalEarned", 0), WeekEntries);
}

void Statistic::MonthlyUpdate() {
    Append("CompanyPriceMonth", FinanceController::GetCompanyPrice(), MonthValueEntries);
    Append("MonthCopiesSold", Data::GetLong("MonthCopiesSold", 0), MonthValueEntries);
    Data::DeleteLong("MonthCopiesSold");
    Append("FansMonth", Data::GetLong("Fans", 0), MonthEntries);
    Append("TotalEarnedMonth", Data::GetLong("TotalEarned", 0), MonthEntries);
}

void Statistic::YearUpdate() {
    Append("CompanyPriceYear", FinanceController::GetCompanyPrice(), YearValueEntries);
    // Revenue and spending of the year are read here but not cleared, unlike the copies counter
    // below.
    Append("YearRevenue", Data::GetLong("YearRevenue", 0), YearValueEntries);
    Append("YearSpent", Data::GetLong("YearSpent", 0), YearValueEntries);
    Append("YearCopiesSold", Data::GetLong("YearCopiesSold", 0), YearEntries);
    Data::DeleteLong("YearCopiesSold");
    Append("FansYear", Data::GetLong("Fans", 0), YearEntries);
    Append("TotalEarnedYear", Data::GetLong("TotalEarned", 0), YearEntries);
}

void Statistic::StartCheckMaxValue() {
    static constexpr std::array<const char*, 18> keys{
        "WeeklyRevenue",    "WeeklySpent",     "MonthlyRevenue",    "MonthlySpent",     "YearRevenue",
        "YearSpent",        "CompanyPriceWeek", "FansWeek",         "TotalEarnedWeek",  "CompanyPriceMonth",
        "FansMonth",        "TotalEarnedMonth", "CompanyPriceYear", "FansYear",         "TotalEarnedYear",
        "WeekCopiesSold",   "MonthCopiesSold",  "YearCopiesSold"};
    for (const char* key : keys) {
        std::vector<std::int64_t> series = Data::GetLongArray(key);
        if (series.empty()) continue;  // an absent series stays absent
        // The replacement is computed once from the series as stored, before any entry changes, so
        // all entries beyond RangeMark in either direction get the same value.
        const std::int64_t m = CustomMath::CorrectedMaxValue(series);
        bool changed = false;
        for (auto& v : series) {
            if (v < -RangeMark || v > RangeMark) {
                v = m;
                changed = true;
            }
        }
        if (changed) Data::SetLongArray(key, series);
    }
}

void Statistic::CountTotalTechnologies() {
    int total = 0;
    const auto& keys = Variables::CHAR_KEYS();
    for (int office = 0; office < Variables::OfficesCount; ++office) {
        const int count = static_cast<int>(keys[static_cast<size_t>(office)].size());
        for (int k = 0; k < count; ++k) {
            try {
                // A negative maximum counts as 0. The try sits inside the inner loop, so a failed
                // lookup costs one characteristic and the rest of the office is still counted.
                total += std::max(0, Data::ComponentMaxLevel(office, k));
            } catch (const std::exception& error) {
                // A database without the characteristic: it adds nothing to research.
                CustomDebug::LogError(error);
            }
        }
    }
    totalTechnologies = total;
}

int Statistic::GetTechnlogiesTotalLevel() {
    int sum = 0;
    const auto& keys = Variables::CHAR_KEYS();
    for (int office = 0; office < Variables::OfficesCount; ++office) {
        const std::string officeKey(Variables::OfficeKeys[static_cast<size_t>(office)]);
        const int count = static_cast<int>(keys[static_cast<size_t>(office)].size());
        // A level that was never stored adds 0. The keys are walked in the same way as in
        // CountTotalTechnologies, which keeps this sum comparable with totalTechnologies.
        for (int k = 0; k < count; ++k) sum += Data::GetInt(officeKey + "CharLevel" + std::to_string(k), 0);
    }
    CustomDebug::Log("Techs: " + std::to_string(sum) + " / " + std::to_string(totalTechnologies));
    return sum;
}

float Statistic::GetResearchesProgress() {
    // Before the total is counted the divisor is 0, and Share turns that into a progress of 0.
    return Share(static_cast<float>(GetTechnlogiesTotalLevel()), static_cast<float>(totalTechnologies));
}

float Statistic::GetAchievementsProgress() {
    if (!_achievements) return 0.0f;
    const int n = _achievements->Count();
    int reached = 0;
    int excluded = 0;
    for (int i = 0; i < n; ++i) {
        if (_achievements->Reached(i)) ++reached;
        // Secret entries and kinds above 3 shrink the divisor, and one that is both is taken off
        // once. Of 20 achievements with 5 excluded, 6 reached ones give 6 / 15 = 0.4.
        if (_achievements->IsSecret(i) || _achievements->Kind(i) > 3) ++excluded;
    }
    if (reached == 0) return 0.0f;
    return Share(static_cast<float>(reached), static_cast<float>(n - excluded));
}

int Statistic::TopOfficeLevel() { return static_cast<int>(Variables::OfficeCapacities.size()) - 1; }

float Statistic::GetUpgradesProgress() {
    const float office = Share(static_cast<float>(Data::GetInt("OfficeLevel", 0)), static_cast<float>(TopOfficeLevel()));
    const float lines = Share(static_cast<float>(Data::GetInt("OfficesUnlocked", 1)), 4.0f);
    // A multiplier of 0 has no factory term (it counts 0) rather than an infinite one.
    const float multiplier = Data::GetFloat("FactoryMultiplier", 1.0f);
    // A smaller multiplier means more progress: 1 gives 0, 0.5 gives (2 - 1) * 0.25 = 0.25 and 0.2
    // gives 1. Values above 1 make the term negative, which the clamp on the mean keeps from going
    // below 0.
    const float factoryTerm = multiplier == 0.0f ? 0.0f : (Share(1.0f, multiplier) - 1.0f) * 0.25f;
    const float mean = (office + lines + factoryTerm) / 3.0f;
    return std::isfinite(mean) ? std::clamp(mean, 0.0f, 1.0f) : 0.0f;
}

float Statistic::GetCompaniesProgress() {
    const float bought = static_cast<float>(Data::GetIntArray("companies_bought").size());
    return std::clamp(Share(bought, static_cast<float>(Data::COMPANY_NAMES.size())), 0.0f, 1.0f);
}

float Statistic::GetGameProgress() {
    const float research = GetResearchesProgress();
    const float achievements = GetAchievementsProgress();
    const float upgrades = GetUpgradesProgress();
    const float companies = GetCompaniesProgress();
    // The four parts weigh the same: 0.4, 0.2, 0.6 and 0 give 0.3.
    return (research + achievements + upgrades + companies) / 4.0f;
}
