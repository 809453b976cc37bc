// Marketing's rules: the budget ceilings, the effectiveness of a budget, the totals, the week and the
// channel upgrades, all on the static record, and the record's reading and writing.
#include "operations/Marketing.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/CustomDebug.h"
#include "core/CustomMath.h"
#include "core/Data.h"
#include "core/Numbers.h"
#include "market/FinanceController.h"
#include "operations/MarketingRows.h"
#include "shell/UIController.h"

namespace {
// Values beyond the int range stop at its nearest end instead of wrapping.
int ClampToInt(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
}  // namespace

MarketingData MarketingData::Zero() {
    return MarketingData(std::vector<int>(Marketing::Channels, 0), std::vector<int>(Marketing::Regions, 0),
                         std::vector<int>(Marketing::Regions, 0), 0);
}

std::int64_t Marketing::GetMaxExpenses() {
    const std::vector<std::int64_t> revenue = Data::GetLongArray("MonthlyRevenue");
    const std::int64_t a = CustomMath::Max(revenue) / 3;
    const std::int64_t b = CustomMath::Average(revenue, true);
    const std::int64_t m = std::min(a, b);
    // Dividing before multiplying drops the remainder and yields whole thousands: 50,015,000 /
    // 20,000 is 2500, so the budget is 2,500,000. The doubling below comes after the clamp, so its
    // range is 2,000,000 to 30,000,000.
    std::int64_t budget = std::clamp<std::int64_t>(m / 20'000 * 1000, 1'000'000, 15'000'000);
    if (std::clamp(FinanceController::Difficulty, 0, 2) == 2) budget *= 2;
    return budget;
}

std::int64_t Marketing::GetMaxExpenses(int region) {
    if (region < 0 || region >= Regions) return 0;
    // The importances add up to 100, so the regional ceilings together share out the total.
    return GetMaxExpenses() * REGION_IMPORTANCE[static_cast<size_t>(region)] / 100;
}

int Marketing::GetMarketingBonus() {
    int bonus = 0;
    // The clamp keeps the level inside the bonus table. One channel at level 3 and four at level 0
    // give 50 + 4 * 5 = 70.
    for (int level : marketingData.upgradeLevels) bonus += UPGRADE_EFFECTIVENESS_BONUS[static_cast<size_t>(std::clamp(level, 0, MaxLevel))];
    return bonus;
}

// The exponents of 0.75 make each further bit of budget or bonus count for less, and a bonus above
// 100 adds nothing. At ratio 1 and bonus 25 the result is about 31.6 * (11.2 + 5) / 10, which
// gives 51.
int Marketing::GetRegionEffectiveness(float expensesRatio) {
    if (!std::isfinite(expensesRatio) || expensesRatio <= 0.0f) return 0;
    const float s = std::min(1.0f, std::max(0.0f, static_cast<float>(GetMarketingBonus()) / 100.0f));
    const float c = std::pow(100.0f * expensesRatio, 0.75f) * (std::pow(100.0f * s, 0.75f) + 5.0f) / 10.0f;
    return std::clamp(numbers::ToInt(c), 0, 100);
}

// Rebuilds both totals from the regional values, so it has to follow every change to them. The
// effectiveness is an average weighted by importance: a single region at 80 with importance 25
// contributes 20.
void Marketing::UpdateEffectiveness() {
    std::int64_t expenses = 0, weighted = 0;
    for (int r = 0; r < Regions; ++r) {
        expenses += marketingData.regionExpenses[static_cast<size_t>(r)];
        weighted += static_cast<std::int64_t>(marketingData.regionEffectiveness[static_cast<size_t>(r)]) *
                    REGION_IMPORTANCE[static_cast<size_t>(r)];
    }
    marketingData.totalExpenses = expenses;
    marketingData.totalEffectiveness = static_cast<int>(weighted / 100);
}

void Marketing::SetRegionBudget(int region, int v) {
    if (region < 0 || region >= Regions) return;
    v = std::max(0, v);
    const std::int64_t budget = GetMaxExpenses(region) / 100 * v;
    marketingData.regionExpenses[static_cast<size_t>(region)] = ClampToInt(budget);
    // Rated from the percentage itself, not from the amount, which was rounded down and may have
    // been capped.
    marketingData.regionEffectiveness[static_cast<size_t>(region)] = GetRegionEffectiveness(static_cast<float>(v) / 100.0f);
    UpdateEffectiveness();
}

int Marketing::RegionPercent(int region) {
    if (region < 0 || region >= Regions) return 0;
    const std::int64_t max = GetMaxExpenses(region);
    if (max <= 0) return 0;
    // Multiplies in 64 bits before dividing, which keeps fractions of the maximum from collapsing
    // to 0. The result is cut to a whole percent and may exceed 100 when the ceiling has fallen.
    return ClampToInt(static_cast<std::int64_t>(marketingData.regionExpenses[static_cast<size_t>(region)]) * 100 / max);
}

void Marketing::WeeklyUpdate() {
    // Each percentage is read against the present ceiling before the budget is set again. A budget
    // of 100,000 under a ceiling that rose from 200,000 to 400,000 goes from 50 to 25 percent, and
    // its effectiveness drops with it.
    for (int r = 0; r < Regions; ++r) SetRegionBudget(r, RegionPercent(r));
    if (Instance) Instance->Refresh();
}

bool Marketing::UpgradeChannel(int channel) {
    if (channel < 0 || channel >= Channels) return false;
    int& level = marketingData.upgradeLevels[static_cast<size_t>(channel)];
    if (level < 0 || level >= MaxLevel) return false;
    // The price tables are indexed by the level being left, so the first upgrade reads entry 0.
    // The range check above keeps this index valid.
    const int rp = MarketingUpgradeRow::UpgradeResearchPoints[static_cast<size_t>(level)];
    const std::int64_t money = MarketingUpgradeRow::UpgradeMoney[static_cast<size_t>(level)];
    if (Data::GetInt("ResearchPoints", 0) < rp || Data::GetLong("Balance", 0) < money) return false;
    // Money first: a refusal (it cannot be one after the check, but the ledger decides) takes nothing.
    if (!FinanceController::RemoveMoney(money, "N", "Marketing upgrade", true, false)) return false;
    Data::AddInt("ResearchPoints", -rp, 0);
    if (auto* desktop = shell::UIController::Instance) desktop->UpdateResearchPoints();
    ++level;
    // The bonus is shared by all regions, so one channel's new level means rating every region
    // again.
    WeeklyUpdate();
    return true;
}

// The channel levels are kept; only budgets and ratings are cleared. The weekly step then works
// from 0 percent everywhere and refreshes the window if there is one.
void Marketing::StopForLackOfMoney() {
    std::fill(marketingData.regionExpenses.begin(), marketingData.regionExpenses.end(), 0);
    std::fill(marketingData.regionEffectiveness.begin(), marketingData.regionEffectiveness.end(), 0);
    marketingData.totalExpenses = 0;
    marketingData.totalEffectiveness = 0;
    WeeklyUpdate();
}

void Marketing::LoadMarketingData() {
    const std::string text = Data::GetString("marketing_data", "");
    // Reset before reading, so each early return below leaves the zero record in place of the
    // previous game's.
    marketingData = MarketingData::Zero();
    if (text.empty()) return;
    MarketingData stored;
    try {
        stored = FromJsonText<MarketingData>(text);
    } catch (const std::exception& error) {
        CustomDebug::LogError(std::string("marketing_data unreadable, starting from no marketing: ") + error.what());
        return;
    }
    // The other methods index these vectors by the fixed counts without checking their size, so a
    // record of another shape can't be taken over.
    if (stored.regionExpenses.size() != static_cast<size_t>(Regions) || stored.regionEffectiveness.size() != static_cast<size_t>(Regions) ||
        stored.upgradeLevels.size() != static_cast<size_t>(Channels)) {
        CustomDebug::LogError("marketing_data of the wrong shape, starting from no marketing");
        return;
    }
    bool mended = false;
    for (int& level : stored.upgradeLevels) {
        const int clamped = std::clamp(level, 0, MaxLevel);
        mended |= clamped != level;
        level = clamped;
    }
    // Only the lower end is limited, because a budget above the present ceiling is a valid state.
    for (int& budget : stored.regionExpenses) {
        mended |= budget < 0;
        budget = std::max(0, budget);
    }
    for (int& e : stored.regionEffectiveness) {
        const int clamped = std::clamp(e, 0, 100);
        mended |= clamped != e;
        e = clamped;
    }
    if (mended) CustomDebug::LogError("marketing_data held values out of range; brought into range");
    marketingData = std::move(stored);
    // Replaces the totals read from the text with ones computed from the mended values.
    UpdateEffectiveness();
}

void Marketing::SaveMarketingData() { Data::SetString("marketing_data", ToJsonText(marketingData)); }
