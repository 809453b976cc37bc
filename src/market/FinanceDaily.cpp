// The day's sales of every product on sale: copies, income, fans, the sales figures, and the end of a sale.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "core/CustomDebug.h"
#include "core/Data.h"
#include "core/LanguageController.h"
#include "core/Numbers.h"
#include "core/ProgressionHooks.h"
#include "core/Variables.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "market/FinanceController.h"
#include "market/MarketingBudget.h"
#include "shell/TrainingController.h"
#include "shell/UIController.h"

namespace {

std::string Num(int value) { return std::to_string(value); }

std::int64_t SaturatingMultiply(std::int64_t a, std::int64_t b) {
    std::int64_t product = 0;
    if (__builtin_mul_overflow(a, b, &product))
        return (a < 0) != (b < 0) ? std::numeric_limits<std::int64_t>::min() : FinanceController::LongMax;
    return product;
}

// Stored figures from a damaged save, read into their valid ranges and repaired in the store with one log
// line: a negative stock is none (copies made of -2^63 made `made - sold` overflow and sold for ever).
std::int64_t StoredInRange(const std::string& key, std::int64_t fallback) {
    const std::int64_t value = Data::GetLong(key, fallback);
    if (value >= 0) return value;
    engine::Log::Warning(key + " " + std::to_string(value) + " read as 0");
    Data::SetLong(key, 0);
    return 0;
}

// A product's rating is on the scale 0 to 10.
float RatingInRange(const std::string& key) {
    const float value = Data::GetFloat(key, 1);
    if (value >= 0.0f && value <= 10.0f) return value;
    // NaN fails both comparisons above and would also pass through clamp unchanged, so it is
    // turned into 0 by hand.
    const float clamped = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 10.0f);
    engine::Log::Warning(key + " outside the rating scale read as " + std::to_string(clamped));
    Data::SetFloat(key, clamped);
    return clamped;
}

// A selling slot's removal; without a desktop (headless runs) the slot list alone moves down.
void RemoveSelling(int slot) {
    if (auto* desktop = shell::UIController::Instance) {
        desktop->RemoveSelling(slot);
        return;
    }
    const int sellings = Data::GetInt("Sellings");
    if (slot < 0 || slot >= sellings) return;
    // Each later slot moves down one place: removing slot 1 of 4 copies 2 to 1 and 3 to 2. The old
    // last slot's keys stay in the store, but lie beyond the new count.
    for (int n = slot; n < sellings - 1; ++n) {
        Data::SetInt("SellingId" + Num(n), Data::GetInt("SellingId" + Num(n + 1)));
        Data::SetInt("SellingOffice" + Num(n), Data::GetInt("SellingOffice" + Num(n + 1)));
    }
    Data::SetInt("Sellings", sellings - 1);
}

std::shared_ptr<engine::Sprite> OfficeIcon(int office) {
    static const char* const names[] = {"smartphone", "tablet", "cpu", "os"};
    return engine::Sprite::Load(std::string("sprites/icons/line-") + names[std::clamp(office, 0, 3)]);
}

void AddToWeek(const std::string& key, size_t week, std::int64_t amount) {
    std::vector<std::int64_t> weeks = Data::GetLongArray(key, std::vector<std::int64_t>(FinanceController::WeeklyHistory, 0));
    // A stored list shorter than the wanted week grows with zeros, so the index below exists.
    if (weeks.size() <= week) weeks.resize(week + 1, 0);
    weeks[week] = FinanceController::SaturatingAdd(weeks[week], amount);
    Data::SetLongArray(key, weeks);
}

void AddLong(const std::string& key, std::int64_t amount) {
    Data::SetLong(key, FinanceController::SaturatingAdd(Data::GetLong(key, 0), amount));
}

}  // namespace

void FinanceController::AddMonthlyOfficeFigure(const std::string& key, int officeID, std::int64_t amount) {
    if (officeID < 0 || officeID > 3) return;
    std::vector<std::int64_t> list = Data::GetLongArray(key);
    if (list.size() < 4) list.assign(4, 0);
    auto& entry = list[static_cast<size_t>(officeID)];
    entry = SaturatingAdd(entry, amount);
    Data::SetLongArray(key, list);
}

double FinanceController::GetMultipliers(int office, int sellingWeeks) {
    const std::string key(Variables::OfficeKeys.at(static_cast<size_t>(office)));
    const int sellings = Data::GetInt("Sellings", 0);
    // Up to five products on sale cost nothing; beyond that each one lowers the factor: 6 give
    // 0.9, 8 give 0.7, and 10 or more the floor of 0.5.
    const float range = sellings < 6 ? 1.0f : std::clamp(1.5f - 0.1f * static_cast<float>(sellings), 0.5f, 1.0f);
    // The first term is the product's age: 1 in week 0, 0 after one week and -1 after 32, since 32
    // to the power 0.2 is 2. The demand, crisis and ecology figures are added to it, not
    // multiplied.
    float x = (1.0f - std::pow(static_cast<float>(sellingWeeks), 0.2f)) +
              (((range + Data::GetFloat(key + "DemandMultiplier", 0)) + Data::GetFloat("CrysisMultiplier", 0)) +
               Data::GetFloat("EcologyMultiplier", 0));
    // A negative week count makes pow return NaN, which clamp would let through, so the lowest
    // factor takes its place first.
    if (std::isnan(x)) x = 0.2f;
    x = std::clamp(x, 0.2f, 3.0f);
    // The literal list repeats _officeMultipliers for runs without an instance; a change to one
    // needs the same change in the other.
    x *= Instance() ? Instance()->_officeMultipliers[static_cast<size_t>(office)]
                    : std::array<float, 4>{1.25f, 1.25f, 3.0f, 15.0f}[static_cast<size_t>(office)];
    // The shop bonus counts in thousandths: 250 gives 1250 / 1000 = 1.25.
    x = x * static_cast<float>(Data::GetInt("ShopSalesMultiplier", 0) + 1000) / 1000.0f;
    x *= std::clamp(Data::GetFloat("SandboxSalesMultiplier", 1), 0.2f, 10.0f);
    return static_cast<double>(x);
}

float FinanceController::GetFansMultipliers() {
    static constexpr std::array<float, 3> fans{1.0f, 1.25f, 0.9f};
    // Without a marketing budget the effectiveness is 0, which makes the last factor below exactly
    // 1.
    const float effectiveness = _marketing ? static_cast<float>(_marketing->TotalEffectiveness()) : 0.0f;
    // The shop bonus counts half as much for fans as for sales: 200 gives 1.1 here and 1.2 there.
    // A marketing effectiveness of 50 gives a factor of 1.25.
    return fans[static_cast<size_t>(std::clamp(Difficulty, 0, 2))] * Data::GetFloat("FansSandboxMultiplier", 1) *
           (static_cast<float>(Data::GetInt("ShopSalesMultiplier", 0)) * 0.5f + 1000.0f) / 1000.0f *
           (effectiveness / 200.0f + 1.0f);
}

void FinanceController::UpdateVariables(const std::string& key, int id, std::int64_t copies, std::int64_t revenue) {
    const std::string si = Num(id);
    AddLong(key + "CopiesSold" + si, copies);
    // An "OS" sale without revenue raises the copies figure here; any other sale raises the
    // revenue figure, even by 0.
    if (revenue != 0 || key != "OS") AddLong(key + "WeeklyRevenue" + si, revenue);
    else AddLong(key + "WeeklyCopiesSold" + si, copies);
    AddLong(key + "Revenue" + si, revenue);
    AddLong(key + "Profit" + si, revenue);
    AddLong(key + "CopiesSold", copies);
    const int office = Variables::OfficeId(key);
    // The quest counter takes an int, so the 64-bit copies are clamped before they are narrowed.
    ProgressionHooks::ProgressDailyQuest(
        1, static_cast<int>(std::clamp<std::int64_t>(copies, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())),
        office);
    for (const char* total : {"CopiesSold", "YearCopiesSold", "WeekCopiesSold", "MonthCopiesSold"}) AddLong(total, copies);
    // The weekly lists are indexed 0 to 9, so everything sold from week 9 on collects in the last
    // entry.
    const size_t week = static_cast<size_t>(std::clamp(Data::GetInt(key + "SellingWeeks" + si, 0), 0, 9));
    AddToWeek(key + "WeeklyRevenue" + si, week, revenue);
    AddMonthlyOfficeFigure("MonthlyOfficeRevenue", office, revenue);
    AddMonthlyOfficeFigure("MonthlyOfficeCopiesSold", office, copies);
    AddToWeek(key + "WeeklyCopiesSold" + si, week, copies);
}

void FinanceController::DailyUpdate() {
    const int difficulty = std::clamp(Difficulty, 0, 2);
    static constexpr std::array<int, 3> copiesPercents{100, 150, 75};
    // The count is read again on each pass because a finished sale removes its slot during the
    // loop.
    for (int i = 0; i < Data::GetInt("Sellings", 0);) {
        int office = Data::GetInt("SellingOffice" + Num(i), 0);
        if (office == 6) office = 3;  // older saves stored an operating system as 6
        if (office < 0 || office > 3) {
            CustomDebug::LogError("Selling slot " + Num(i) + " holds no product line: " + Num(office));
            // The bad slot stays in the list, so the index must move on here or the loop would
            // never end.
            ++i;
            continue;
        }
        const std::string key(Variables::OfficeKeys[static_cast<size_t>(office)]);
        const int id = Data::GetInt("SellingId" + Num(i), 0);
        const std::string si = Num(id);
        const int price = Data::GetInt(key + "Price" + si, 0);
        const std::int64_t made = StoredInRange(key + "CopiesMade" + si, 0);
        const std::int64_t sold = StoredInRange(key + "CopiesSold" + si, 0);
        const float rating = RatingInRange(key + "Rating" + si);
        const int popularity = std::max(0, Data::GetInt(key + "Popularity" + si, 10));

        const float p = static_cast<float>(price);
        // h later divides the copies but multiplies the fans, so a dearer product sells fewer and
        // wins more fans for the same copies. Difficulty 1 caps it at 5 in place of 10.
        const int h = difficulty == 1 ? std::clamp(numbers::ToInt(std::pow(p, 0.15f)), 3, 5)
                                      : std::clamp(numbers::ToInt(std::pow(p, 0.2f)), 3, 10);
        std::int64_t c = 100;
        if (office != 3) {
            // In 64 bits: a cost of 17,179,870 or more passes the int range once multiplied by 125.
            const std::int64_t cost = static_cast<std::int64_t>(Data::GetInt(key + "ProductionCost" + si, 0)) * 125;
            // Production cost as a share of the price, raised by a quarter: cost 40 at price 100
            // gives 5000 / 100 = 50. A price of 0 skips the division and takes the floor of 25.
            c = std::clamp<std::int64_t>(price == 0 ? 0 : cost / price, 25, 100);
        }
        const std::int64_t a = numbers::ToLong(std::pow(rating, 0.9f) + 0.5f);
        const std::int64_t b = numbers::ToLong(std::pow(static_cast<float>(popularity) + 10.0f, 0.75f));
        const std::int64_t n = engine::Random::Instance().RangeInclusive(6, 8);
        const std::int64_t t = Data::GetInt("WeeklySellingsMult", 100);
        const std::int64_t d = copiesPercents[static_cast<size_t>(difficulty)];

        // Multiplying before each division keeps the whole-number rounding small. With a = 4, n =
        // 7, b = 20 and h = 5, 16800 / 5 = 3360; with t, c and d all 100 the steps give 3360, 4480
        // and 4480.
        std::int64_t e = SaturatingMultiply(30 * a * n, b);
        e /= h;
        e = SaturatingMultiply(e, t) / 100;
        e = SaturatingMultiply(e, c) / 75;
        e = SaturatingMultiply(e, d) / 100;

        const int weeks = Data::GetInt(key + "SellingWeeks" + si, 0);
        std::int64_t copies = numbers::ToLong(GetMultipliers(office, weeks) * static_cast<double>(e));
        // More sold than made (a damaged save) sells nothing rather than a negative number.
        const std::int64_t left = made - sold;
        if (office != 3) copies = std::max<std::int64_t>(0, std::min(copies, left));
        copies = std::max<std::int64_t>(0, copies);

        // Fans grow more slowly than sales: 16 times the copies win 8 times the fans. The rating
        // check below keeps a negative base out of pow, which would return NaN.
        const float u = std::pow(static_cast<float>(copies), 0.75f);
        const float v = rating < 1 ? 0.0f : std::pow(rating - 1.0f, 1.25f);
        const std::int64_t fans =
            numbers::ToLong(static_cast<double>(v) * static_cast<double>(u) * h / 25.0 * static_cast<double>(GetFansMultipliers()));
        AddFans(fans);

        bool ended = false;
        // A sale ends with its last copy or after more than 100 weeks. A negative left ends it
        // too, as 0 copies is not below it.
        if (office != 3 && (copies >= left || weeks > 100)) {
            const int before = Data::GetInt("Sellings", 0);
            RemoveSelling(i);
            // The removal can leave the list unchanged, so the count is compared; only a slot that
            // is really gone lets the loop stay at this index.
            ended = Data::GetInt("Sellings", 0) < before;
            if (auto* desktop = shell::UIController::Instance)
                desktop->ShowNotification({Data::GetString(key + "Name" + si, "name not found"),
                                           LanguageController::GetCapString("sellings_finished"), OfficeIcon(office)});
            if (weeks > 100)
                if (auto* training = shell::TrainingController::Instance) training->ShowSellingEndingInfo();
        }

        const std::int64_t income = std::max<std::int64_t>(0, SaturatingMultiply(copies, price));
        // The slots may already have shifted, so the booking uses the key and id read at the start
        // of the pass and not slot i.
        AddMoney(income, key, "Sellings");
        UpdateVariables(key, id, copies, income);
        if (!ended) ++i;  // a removed slot's place holds the next product now
    }
}
