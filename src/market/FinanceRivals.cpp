// The rivals' month: revenue score, growth, fans, company value, monthly revenue, research points and
// the raising of their researched levels. Long games saturate the figures instead of wrapping them.
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "core/CustomDebug.h"
#include "core/CustomMath.h"
#include "core/Data.h"
#include "core/Numbers.h"
#include "core/TimeController.h"
#include "core/Variables.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "market/FinanceController.h"
#include "market/MarketRules.h"
#include "core/PhraseFormat.h"

namespace {

std::string C(int company) { return "Company" + std::to_string(company); }
std::string OfficeKey(int office) { return std::string(Variables::OfficeKeys.at(static_cast<size_t>(office))); }

// A plain narrowing cast would keep only the low bits and could turn a huge sum into a negative
// figure.
int ClampToInt(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                      std::numeric_limits<int>::max()));
}

std::int64_t Add(std::int64_t a, std::int64_t b) { return FinanceController::SaturatingAdd(a, b); }

std::int64_t Price(int office, int characteristic, int level) {
    return Data::ComponentResearchPrice(office, characteristic, level);
}

// A rival's stored levels, read into their characteristics' ranges: a level of 2^31 - 1 from a damaged
// save would overflow every score. Repaired in the store with one log line, so it is met once.
void ReadLevels(int office, const std::string& key, std::vector<int>& levels) {
    const auto& line = Data::DatabaseLine(office);
    bool changed = false;
    for (size_t j = 0; j < levels.size() && j < line.size(); ++j) {
        // The inner max keeps the bounds in order should a table carry a negative maximum, since
        // std::clamp requires low <= high.
        const int clamped = std::clamp(levels[j], 0, std::max(0, line[j].maxLevel));
        changed = changed || clamped != levels[j];
        levels[j] = clamped;
    }
    // Levels already in range cause neither a log line nor a write.
    if (!changed) return;
    engine::Log::Warning(key + "Values outside their characteristics' ranges read into them");
    Data::SetIntArray(key + "Values", levels);
}

// Working copy of one characteristic during an upgrade. Sorting moves entries around, so index is
// the way back to the position in the level list, and score must be recomputed whenever level
// changes.
struct Entry {
    int index;
    int level;
    int max;
    float score;
};

// Low scores mark characteristics that are far from their maximum and cheap to raise. Level 4 of 9
// with a next price of 1024 gives 5/10 * 1024^0.1 = 0.5 * 2 = 1.
float Score(int office, const Entry& e) {
    return static_cast<float>(e.level + 1) / static_cast<float>(e.max + 1) *
           std::pow(static_cast<float>(Price(office, e.index, e.level + 1)), 0.1f);
}

// One entry per characteristic of the line's table; an entry beyond the table is logged and left alone.
std::vector<Entry> WorkRecord(int office, const std::vector<int>& levels) {
    std::vector<Entry> entries;
    const int table = static_cast<int>(Data::DatabaseLine(office).size());
    for (int j = 0; j < static_cast<int>(levels.size()); ++j) {
        if (j >= table) {
            CustomDebug::LogError(OfficeKey(office) + ": " + std::to_string(j) + ", " +
                                  std::to_string(levels[static_cast<size_t>(j)]));
            continue;
        }
        Entry e{j, levels[static_cast<size_t>(j)], Data::ComponentMaxLevel(office, j), 0.0f};
        e.score = Score(office, e);
        entries.push_back(e);
    }
    return entries;
}

// The three passes of the upgrade, cheapest first. `canRaise` says whether the entry may rise one more
// level (budget or target), `raised` books it.
void RaiseCheapestFirst(int office, std::vector<Entry>& entries, std::vector<int>& levels,
                        const std::function<bool(const Entry&)>& canRaise,
                        const std::function<void(const Entry&)>& raised) {
    // The stable sort leaves equal scores in characteristic order, so the same input spends its
    // budget the same way.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.score < b.score; });
    const size_t n = entries.size();
    // The level rises before raised runs, so canRaise asks about level + 1 and raised books that
    // same level under its new number. The score comes last because it depends on the new level.
    auto raise = [&](Entry& e) {
        ++e.level;
        raised(e);
        e.score = Score(office, e);
    };
    // Each entry climbs until it reaches its right neighbour's score: with 0.4, 0.7 and 0.9 the
    // first aims for 0.7, then the second for 0.9. Writing j + 1 < n also avoids an unsigned
    // underflow when the list is empty.
    for (size_t j = 0; j + 1 < n; ++j) {
        Entry& e = entries[j];
        while (e.level < e.max && e.score < entries[j + 1].score && canRaise(e)) raise(e);
    }
    if (n > 0) {
        // The last entry has no neighbour to catch up with, so it gets a single level here.
        Entry& last = entries[n - 1];
        if (last.level < last.max && canRaise(last)) raise(last);
    }
    // What remains of the budget or target buys at most one further level per entry, lowest
    // original score first. Only here are the levels written back, so a canRaise that reads the
    // list needs raised to update it meanwhile.
    for (Entry& e : entries) {
        if (e.level < e.max && canRaise(e)) raise(e);
        levels[static_cast<size_t>(e.index)] = e.level;
    }
}

int TechRate(const std::vector<int>& levels, int office) { return MarketRules::Get().getParametrs(levels, office, 1.0f).second; }

}  // namespace

// The caller must pass a non-zero last. The crisis deduction follows the clamp, so it can go below
// the lower bound: 90 against 100 with 0.05 gives 0.95, clamped to 0.99, and in stage 2 ends at
// 0.9825.
float FinanceController::GrowthRatio(int value, int last, float random, int crisisStage) {
    float r = std::clamp(static_cast<float>(value) / static_cast<float>(last) + random, 0.99f, 1.05f);
    if (crisisStage == 2) r -= 0.0075f;
    return r;
}

void FinanceController::MonthlyCompaniesUpdate() {
    auto& random = engine::Random::Instance();
    // Grows with the unlocked offices but not below 1: one office gives 2^0.4 / 1.4 = 0.94, raised
    // to 1, and four give about 1.36.
    const float k = std::clamp(std::pow(static_cast<float>(Data::GetInt("OfficesUnlocked", 1) + 1), 0.4f) / 1.4f, 1.0f,
                               2.5f);
    const int s = Data::GetInt("CrysisStage", 0);
    for (int c = 0; c < static_cast<int>(Data::COMPANY_NAMES.size()); ++c) {
        const std::string company = C(c);
        // 1. Revenue score.
        std::int64_t sum = 0;
        std::int64_t count = 0;
        for (int o = 0; o < 4; ++o) {
            const std::string key = company + OfficeKey(o);
            if (Data::GetInt(key + "Amount", 0) == 0) continue;
            for (int id : Data::GetIntArray(key + "OnSale")) {
                const NewsComponent& record = Data::GetNewComponent(o, c, id);
                std::int64_t term = 0;
                // Price times popularity times rating can exceed 64 bits with extreme records; the
                // builtins report that, and the term then takes the largest value instead of
                // wrapping.
                if (__builtin_mul_overflow(static_cast<std::int64_t>(std::max(record.price, 1)),
                                           static_cast<std::int64_t>(record.popularity), &term) ||
                    __builtin_mul_overflow(term, static_cast<std::int64_t>(numbers::ToInt(record.rating)), &term))
                    term = LongMax;
                sum = Add(sum, term);
                ++count;
            }
        }
        int value = ClampToInt(count > 0 ? sum / count : sum);
        // This value is next month's divisor in GrowthRatio, so a rival with nothing on sale
        // stores 1 instead of 0.
        if (value == 0) value = 1;
        // Read before the new value replaces it; a first month has no predecessor and compares the
        // value with itself.
        const int last = Data::GetInt(company + "RevenueValue", value);
        Data::SetInt(company + "RevenueValue", value);

        // 2. Growth ratio.
        const float r = GrowthRatio(value, last, random.RangeFloat(0.05f, 0.1f), s);
        if (Instance() && Instance()->monthlyCompaniesDebug)
            CustomDebug::Log(PhraseFormat::Format("Company{0}\nrevenue_value: {1}\nlast_revenue_values: {2}\nrevenue_value_ratio: {3}",
                                                  {std::to_string(c), std::to_string(value), std::to_string(last),
                                                   CustomMath::RealString(r)}));

        // 3. Fans.
        const std::int64_t gain = numbers::ToLong(std::sqrt(r) * static_cast<float>(Data::GetLong(company + "AddFans", 0)));
        Data::SetLong(company + "Fans", Add(Data::GetLong(company + "Fans", 0), gain));
        Data::SetLong(company + "AddFans", gain);

        // 4. Company value.
        const float f = std::clamp(std::pow(r, 0.75f) + random.RangeFloat(-0.01f, 0.02f), 0.99f, 1.03f);
        const std::string priceKey = "CompanyPrice" + std::to_string(c);
        // The starting price is a lower limit, so bad months cannot push a company's value beneath
        // it.
        Data::SetLong(priceKey, std::max(numbers::ToLong(f * static_cast<float>(Data::GetLong(priceKey, 0))),
                                         Data::GetLong("CompanyStartPrice" + std::to_string(c), 0)));

        // 5. Monthly revenue and the quarter's share.
        const std::string revenueKey = "CompanyMonthlyRevenue" + std::to_string(c);
        std::vector<std::int64_t> revenue = Data::GetLongArray(revenueKey, {0});
        // Removing the oldest month first keeps a list of up to twelve months from growing past
        // twelve.
        if (revenue.size() >= 12) revenue.erase(revenue.begin());
        const std::int64_t lastMonth = revenue.empty() ? 0 : revenue.back();
        const std::int64_t month = std::max(numbers::ToLong(r * static_cast<float>(lastMonth)),
                                            Data::GetLong("CompanyStartMonthlyRevenue" + std::to_string(c), 0));
        revenue.push_back(month);
        Data::SetLongArray(revenueKey, revenue);
        // Dividing first rounds a fifth of the month down to whole thousands: 12,345,678 gives
        // 2,469 * 1000 = 2,469,000, and a month under 5000 adds nothing.
        Data::SetLong(company + "QuarterRevenue", Add(Data::GetLong(company + "QuarterRevenue", 0), month / 5000 * 1000));

        // 6. Research terms.
        const int e = Data::GetInt("MonthlyRPEarned", 0);
        const int h = numbers::ToInt(static_cast<float>(e) / k);
        const float rr = std::clamp(r, 0.75f, 1.25f);
        const float u = static_cast<float>(h) / (5.0f * k);
        // Since k is at least 1, u does not exceed a fifth of a non-negative h, so lowest stays
        // below highest as the clamp further down requires. With h = 1000 and k = 1 the range is
        // 200 to 1000.
        const int lowest = std::max(numbers::ToInt(u), 30);
        const int highest = std::max(h, 100);
        const float g = static_cast<float>(h) / (4.0f * k);
        std::vector<int> spent = Data::GetIntArray("MonthlyRPSpent", std::vector<int>(10, 0));
        if (spent.size() < 4) spent.resize(4, 0);

        // 7. Every line the rival serves.
        for (int o = 0; o < 4; ++o) {
            const std::string key = company + OfficeKey(o);
            if (Data::GetInt(key + "Amount", 0) == 0) continue;
            const int v = numbers::ToInt(rr * static_cast<float>(Data::GetInt(key + "AddResearchPoints", 0)));
            int w = v;
            // A rival earning less than u is pulled towards g: with u = 200, g = 250 and v = 150
            // it gets (250/150)^0.75 * 150, about 220. Zero is handled apart because v is a
            // divisor.
            if (u > static_cast<float>(v))
                w = v == 0 ? lowest
                           : numbers::ToInt(std::pow(g / static_cast<float>(v), 0.75f) * static_cast<float>(v));
            w = std::clamp(w, lowest, highest);

            std::vector<int> levels = Data::GetIntArray(key + "Values");
            ReadLevels(o, key, levels);
            const int t = levels.empty() ? 0 : TechRate(levels, o);
            const int marketBest = Data::GetInt(OfficeKey(o) + "MaxTechRate", 0);
            float d = 1.0f;
            if (marketBest > 0) {
                // The further behind the market's best, the larger the budget factor: a rate of 40
                // against 100 gives (0.9 - 0.4) * 2.5 = 1.25. Below 30% of the best q passes 1.5
                // and the income rises by 5% too.
                const float q = (0.9f - static_cast<float>(t) / static_cast<float>(marketBest)) * 2.5f;
                d = q < 1.0f ? 1.0f : (q > 3.0f ? 3.0f : q);
                if (q > 1.5f) w = numbers::ToInt(static_cast<float>(w) * 1.05f);
            }

            // Stored before the minimum from spent is applied, so that one-off lift does not
            // become the base of next month's income.
            Data::SetInt(key + "AddResearchPoints", w);
            Data::SetInt(company + "QuarterRP", ClampToInt(static_cast<std::int64_t>(Data::GetInt(company + "QuarterRP", 0)) + w / 5));

            w = std::max(w, spent[static_cast<size_t>(o)] / 2);
            const std::int64_t points = static_cast<std::int64_t>(Data::GetInt(key + "ResearchPoints", 0)) + w;
            // Saved already at this point because a line without levels leaves the loop below and
            // would otherwise lose the month's points.
            Data::SetInt(key + "ResearchPoints", ClampToInt(points));
            std::int64_t budget = numbers::ToLong(d * static_cast<float>(points));
            if (Instance() && Instance()->monthlyCompaniesDebug)
                CustomDebug::Log(key + ": add_res_points - " + std::to_string(w) + ", research_points - " +
                                 std::to_string(budget));

            if (levels.empty()) {
                CustomDebug::LogError(PhraseFormat::Format("Company {0} {1} values length == 0",
                                                           {std::to_string(c), OfficeKey(o)}));
                continue;
            }
            std::vector<Entry> entries = WorkRecord(o, levels);

            if (o == 2) {
                const bool firstHalf2012 = TimeController::Year <= 2012 && TimeController::Month <= 6;
                const char* limits[] = {"MaxRamType", "MaxRamSize", "MaxRamClock"};
                // These three characteristics are raised before the general pass and so have first
                // claim on the budget. Each stops once its value reaches the stored limit or the
                // next level costs too much.
                for (int j = 6; j <= 8; ++j) {
                    auto it = std::find_if(entries.begin(), entries.end(), [j](const Entry& x) { return x.index == j; });
                    if (it == entries.end()) continue;
                    const int limit = Data::GetInt(limits[j - 6], 0);
                    while (true) {
                        if (Data::ComponentValue(2, j, it->level) >= limit) break;
                        if (budget < Price(2, j, it->level + 1)) break;
                        if (firstHalf2012) break;
                        ++it->level;
                        budget -= Price(2, j, it->level);
                        it->score = static_cast<float>(it->level + 1) / static_cast<float>(it->max + 1);
                        if (it->level >= it->max) break;
                    }
                }
            }

            // A rival close to the market's best is tied to the spending p of this line: with p =
            // 300 a budget of 100 becomes 150 and one of 900 becomes 600. With p = 0 up to 100
            // points remain usable.
            if (d < 1.1f) {
                const std::int64_t p = spent[static_cast<size_t>(o)];
                budget = budget < p / 2 ? p / 2 : std::min<std::int64_t>(budget, std::max<std::int64_t>(2 * p, 100));
            }

            // Both lambdas share budget by reference, so every purchase is visible to the next
            // affordability check.
            RaiseCheapestFirst(
                o, entries, levels, [&](const Entry& x) { return budget >= Price(o, x.index, x.level + 1); },
                [&](const Entry& x) { budget -= Price(o, x.index, x.level); });
            // Replaces the sum saved earlier with what is left after the upgrades.
            Data::SetInt(key + "ResearchPoints", ClampToInt(budget));
            Data::SetIntArray(key + "Values", levels);
        }
    }
}

// Raises levels until the target rate is reached, whatever the points balance, unlike the monthly
// update. The levels arrive as a copy, so the caller has to take the returned list.
std::vector<int> FinanceController::UpgradeCompaniesTechnologies(int company, int office, std::vector<int> spl,
                                                                 int targetTechnologyRate) {
    const std::string key = C(company) + OfficeKey(office);
    ReadLevels(office, key, spl);
    const int before = TechRate(spl, office);
    std::int64_t points = Data::GetInt(key + "ResearchPoints", 0);
    std::vector<Entry> entries = WorkRecord(office, spl);
    // With every level at its maximum there is nothing to buy, and the points stay as they are.
    if (std::none_of(entries.begin(), entries.end(), [](const Entry& e) { return e.level < e.max; })) return spl;
    RaiseCheapestFirst(
        office, entries, spl, [&](const Entry&) { return TechRate(spl, office) < targetTechnologyRate; },
        [&](const Entry& e) {
            // The target check recomputes the rate from spl, so each new level must be entered at
            // once or the loop would not notice its progress.
            spl[static_cast<size_t>(e.index)] = e.level;
            points -= Price(office, e.index, e.level);
        });
    // The purchases may cost more than the rival owned; the balance then ends at 0 instead of
    // going negative.
    Data::SetInt(key + "ResearchPoints", ClampToInt(std::max<std::int64_t>(points, 0)));
    Data::SetIntArray(key + "Values", spl);
    const int after = TechRate(spl, office);
    // Multiplying in 64 bits avoids overflow: 80 to 100 gives 10000 / 80 - 100 = 25. A starting
    // rate of 0 reports 0 to avoid the division.
    const int percent = before == 0 ? 0 : static_cast<int>(static_cast<std::int64_t>(after) * 100 / before - 100);
    engine::Log::Info(PhraseFormat::Format("Company technologies upgraded: {0} -> {1} (+{2}%)\nTarget tech rate: {3}",
                                           {std::to_string(before), std::to_string(after), std::to_string(percent),
                                            std::to_string(targetTechnologyRate)}));
    return spl;
}
