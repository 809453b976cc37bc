// Popularity and price categories of FinanceController: start popularity, competition shares, the weekly step.
#include <algorithm>
#include <cmath>

#include "core/Data.h"
#include "core/LanguageController.h"
#include "core/Numbers.h"
#include "core/TimeController.h"
#include "core/Variables.h"
#include "core/CustomDebug.h"
#include "engine/Random.h"
#include "market/FinanceController.h"
#include "market/FinanceUi.h"
#include "market/MarketingBudget.h"

namespace {

// Lower bound first; a NaN (never expected, but a broken record could cause one) lands on the lower bound.
float Clamp(float value, float low, float high) {
    // Both comparisons are false for a NaN, so without the explicit test it would pass through
    // unclamped and reach the integer conversions in the callers.
    if (std::isnan(value) || value < low) return low;
    if (value > high) return high;
    return value;
}

// The low bound is tested first and the bounds may even cross, which std::clamp does not allow.
int ClampInt(int value, int low, int high) {
    if (value < low) return low;
    if (value > high) return high;
    return value;
}

// The checked at() throws on an office outside the table; a negative one becomes a huge index and
// throws as well.
std::string Key(int office) { return std::string(Variables::OfficeKeys.at(static_cast<size_t>(office))); }

// Keeps a difficulty outside 0 to 2 from indexing past the start popularity table.
int DifficultyIndex() { return std::clamp(FinanceController::Difficulty, 0, 2); }

// The tenth root flattens large fan bases: 1,000,000 fans give about 3.98, and from 5^10 =
// 9,765,625 fans on the result stays at 5. A negative count yields NaN, which Clamp turns into 0.
float FanFactor(std::int64_t fans) { return Clamp(std::pow(static_cast<float>(fans), 0.1f), 0, 5); }

// The desktop keeps an operating system's slot as office 6 in old saves; it means 3.
int SellingOffice(int slot) {
    const int office = Data::GetInt("SellingOffice" + std::to_string(slot), 0);
    return office == 6 ? 3 : office;
}

}  // namespace

// Expects the component's rating and price to be stored already, since both are read back by
// office and id; the result goes to the store rather than to the caller.
void FinanceController::StartPopularity(int officeID, int id, int presentation) {
    const std::string k = Key(officeID);
    const std::string n = std::to_string(id);
    const float fans = FanFactor(Data::GetLong("Fans", 0));
    const float rating = Data::GetFloat(k + "Rating" + n, 1.0f);
    const int category = Variables::PriceCategory(officeID, Data::GetInt(k + "Price" + n, 0));
    const float cp = static_cast<float>(Data::GetInt(k + "CategoryPopularity" + std::to_string(category), 0));
    auto& random = engine::Random::Instance();
    const int u = random.RangeInclusive(0, 7);
    // With a million fans (3.98), rating 5, category popularity 32 (32^0.2 = 2) and a roll of 3
    // this is 7.96 + 10 + 3 = 20.96 before the difficulty term. A category popularity of 0 removes
    // the rating's influence entirely.
    float x = 2.0f * fans + rating * std::pow(cp, 0.2f) + static_cast<float>(u) +
              static_cast<float>(_startPopularityDifficulty[static_cast<size_t>(DifficultyIndex())]);
    // A presentation multiplies the finished sum, so it helps strong products more: tier 2 adds
    // between 30% and 40%.
    if (presentation >= 1) {
        const float tier = static_cast<float>(presentation);
        const float v = random.RangeFloat(0.15f * tier, 0.2f * tier);
        x = x * (1.0f + v);
    }
    Data::SetInt(k + "Popularity" + n, numbers::ToInt(Clamp(x, 1, 100)));
}

// The rival counterpart of StartPopularity: it takes rating and price as arguments and returns the
// figure, leaving storage to the caller. Missing fan data counts as 10,000,000, which already
// reaches FanFactor's cap.
int FinanceController::StartConcurentPopularity(int officeID, float rating, int price, int companyID) {
    const std::string k = Key(officeID);
    const std::int64_t fans = Data::GetLong("Company" + std::to_string(companyID) + "Fans", 10'000'000);
    const int category = Variables::PriceCategory(officeID, price);
    const float cp = static_cast<float>(Data::GetInt(k + "CategoryPopularity" + std::to_string(category), 0));
    const float a = FanFactor(fans);
    int b = 12;
    // Random terms come from queues that UpdateCompetitorsPopularity refills, and each call uses
    // up one value from each. An empty queue falls back to a fixed value inside the range the
    // refill draws from.
    if (!_randomInts.empty()) {
        b = _randomInts.front();
        _randomInts.pop_front();
    }
    float f = 1.3f;
    if (!_randomFloats.empty()) {
        f = _randomFloats.front();
        _randomFloats.pop_front();
    }
    // With a = 5, rating 1, category popularity 32, b = 12 and f = 1.3 this is (5 + 1 * 8 + 12) *
    // 1.3 = 32.5.
    const float x = (a + std::pow(rating, 0.85f) * (std::pow(cp, 0.2f) * 4.0f) + static_cast<float>(b)) * f;
    return numbers::ToInt(Clamp(x, 1, 100));
}

// Tallies the player's and the rivals' products of one office together, so each share is measured
// against the whole market.
void FinanceController::UpdatePriceCategories(int officeID) {
    const std::string k = Key(officeID);
    std::array<int, 3> count{};
    std::array<int, 3> popularity{};
    std::array<float, 3> rating{};
    int total = 0;
    const int sellings = Data::GetInt("Sellings", 0);
    for (int i = 0; i < sellings; ++i) {
        if (SellingOffice(i) != officeID) continue;
        const std::string id = std::to_string(Data::GetInt("SellingId" + std::to_string(i), 0));
        // The category indexes three-element arrays unchecked, so PriceCategory has to return 0, 1
        // or 2.
        const auto cat = static_cast<size_t>(Variables::PriceCategory(officeID, Data::GetInt(k + "Price" + id, 0)));
        const int pop = Data::GetInt(k + "Popularity" + id, 0);
        ++count[cat];
        popularity[cat] += pop;
        total += pop;
        rating[cat] += Data::GetFloat(k + "Rating" + id, 0.0f);
    }
    for (int c = 0; c < Data::Companies; ++c) {
        const std::string company = "Company" + std::to_string(c) + k;
        if (Data::GetInt(company + "Amount", 0) == 0) continue;
        for (int number : Data::GetIntArray(company + "OnSale")) {
            try {
                // Record and category are fetched before any tally changes, so a record that
                // throws is left out whole and the rest still count.
                const auto& record = Data::GetNewComponent(officeID, c, number);
                const auto cat = static_cast<size_t>(Variables::PriceCategory(officeID, record.price));
                ++count[cat];
                popularity[cat] += record.popularity;
                total += record.popularity;
                rating[cat] += record.rating;
            } catch (const std::exception& error) {
                CustomDebug::LogError(std::string("Price categories: ") + error.what());
            }
        }
    }
    for (size_t cat = 0; cat < 3; ++cat) {
        if (count[cat] == 0) continue;  // a category without products keeps its last figures
        const std::string suffix = std::to_string(cat);
        // The shares are percentages of the summed popularity: 30 out of 120 gives 25. The zero
        // test avoids dividing by zero when every listed product has popularity 0.
        const int share = total == 0 ? 0
                                     : numbers::ToInt(static_cast<float>(popularity[cat]) / static_cast<float>(total) * 100.0f);
        Data::SetInt(k + "CategoryCompetition" + suffix, share);
        Data::SetFloat(k + "CategoryAverageRating" + suffix, rating[cat] / static_cast<float>(count[cat]));
    }
}

// The order matters: selling weeks advance before UpdatePlayerPopularities reads them, and the
// player's new popularities must be stored before UpdateCompetitorsPopularity, whose last step
// sums both sides into the category shares.
void FinanceController::WeeklyUpdate() {
    for (int i = 0; i < Data::GetInt("Sellings", 0); ++i) {
        const std::string k = Key(SellingOffice(i));
        const std::string id = std::to_string(Data::GetInt("SellingId" + std::to_string(i), 0));
        if (Data::AddInt(k + "SellingWeeks" + id, 1, 0) >= 10) {
            for (const char* name : {"WeeklyRevenue", "WeeklyCopiesSold"}) {
                const std::string key = k + name + id;
                std::vector<std::int64_t> history = Data::GetLongArray(key, std::vector<std::int64_t>(10, 0));
                // Dropping the oldest week before appending a zero keeps the history at its
                // length, with the new week as last element.
                if (!history.empty()) history.erase(history.begin());
                history.push_back(0);
                Data::SetLongArray(key, history);
            }
        }
        Data::DeleteLong(k + "WeeklyRevenue" + id);
        Data::DeleteLong(k + "WeeklyCopiesSold" + id);
    }
    CloseLedgerWeek();
    Data::SetInt("WeeklySellingsMult", engine::Random::Instance().RangeInclusive(80, 124));
    UpdatePlayerPopularities();
    UpdateCompetitorsPopularity();
}

void FinanceController::UpdatePlayerPopularities() {
    int effectiveness = _marketing ? _marketing->TotalEffectiveness() : 0;
    const int sellings = Data::GetInt("Sellings", 0);
    // With nothing on sale no marketing money is taken, and the loop below has no product to
    // update.
    if (sellings >= 1) {
        const std::int64_t budget = _marketing ? _marketing->TotalExpenses() : 0;
        const bool paid = RemoveMoney(budget, "N", "Marketing expenses", false, false);
        if (effectiveness >= 1 && paid) {
            if (_ui) _ui->ShowExpenses(LanguageController::GetCapString("marketing_expenses"), budget);
        } else if (effectiveness >= 1) {
            if (_marketing) _marketing->StopForLackOfMoney();
            if (_ui)
                _ui->ShowErrorNotification(LanguageController::GetCapString("marketing_stopped"),
                                           LanguageController::GetCapString("not_enough_money"));
            // Unpaid marketing must not help this week either, so m below becomes 0.
            effectiveness = 0;
        }
    }
    const float m = std::pow(static_cast<float>(effectiveness) / 10.0f, 0.75f);
    const float s = FanFactor(Data::GetLong("Fans", 0));
    for (int i = 0; i < sellings; ++i) {
        const int office = SellingOffice(i);
        const std::string k = Key(office);
        const std::string id = std::to_string(Data::GetInt("SellingId" + std::to_string(i), 0));
        const float r = Data::GetFloat(k + "Rating" + id, 1.0f);
        // A week count below 1 would make the index w - 1 negative in both tables below.
        const int w = std::max(1, Data::GetInt(k + "SellingWeeks" + id, 1));
        const int cat = Variables::PriceCategory(office, Data::GetInt(k + "Price" + id, 0));
        const float cp = static_cast<float>(Data::GetInt(k + "CategoryPopularity" + std::to_string(cat), 0));
        const int q = Data::GetInt(k + "Popularity" + id, 0);
        // The table covers weeks 1 to 8; later weeks follow a slow power decay, about 0.64 in week
        // 9.
        const float age = w <= 8 ? _sellingWeeksMults[static_cast<size_t>(w - 1)] : std::pow(static_cast<float>(w), -0.2f);
        // The product has to exceed 20 for popularity to grow. With a category popularity of 0 it
        // vanishes, and the product loses 20 points before the floor applies.
        const int x = numbers::ToInt((s + (m + std::pow(r, 0.75f))) * std::pow(cp, 0.3f) * age + static_cast<float>(q) - 20.0f);
        // Limits how far one week can drop the old popularity q. Weeks from the sixth on share the
        // last divisor, and the floor itself stays within 1 to 75.
        const int floor = ClampInt(
            numbers::ToInt(static_cast<float>(q) / _minPopularityMults[static_cast<size_t>(std::min(w - 1, 5))]), 1, 75);
        Data::SetInt(k + "Popularity" + id, x < floor ? floor : std::min(x, 100));
    }
}

void FinanceController::UpdateCompetitorsPopularity() {
    auto& random = engine::Random::Instance();
    while (_randomInts.size() < 100) _randomInts.push_back(random.RangeInclusive(10, 14));
    while (_randomFloats.size() < 100) _randomFloats.push_back(random.RangeFloat(1.25f, 1.5f));
    const int today = TimeController::TotalDays;
    for (int c = 0; c < static_cast<int>(Data::COMPANY_NAMES.size()); ++c) {
        for (int office = 0; office < Variables::OfficesCount; ++office) {
            const std::string company = "Company" + std::to_string(c) + Key(office);
            if (Data::GetInt(company + "Amount", 0) == 0) continue;
            for (int number : Data::GetIntArray(company + "OnSale")) {
                try {
                    // In place: only the popularity changes, the record's names and tables stay where they are.
                    NewsComponent& record = Data::GetNewComponent(office, c, number);
                    const int p = record.popularity;
                    // Whole weeks since release, so 20 days count as 2; a release day still ahead
                    // counts as week 0.
                    const int age = record.releaseDay > today ? 0 : (today - record.releaseDay) / 7;
                    const float x = age < 11 ? _concurentPopularityMults[static_cast<size_t>(age)] * static_cast<float>(p)
                                             : static_cast<float>(p) * 0.95f;
                    // One week moves a rival's product down by at most 3 or up by at most 25,
                    // within 5 to 100: from 100, a computed 95 becomes 97.
                    record.popularity = ClampInt(numbers::ToInt(x), std::max(p - 3, 5), std::min(p + 25, 100));
                } catch (const std::exception& error) {
                    CustomDebug::LogError(std::string("Rival popularity: ") + error.what());
                }
            }
        }
    }
    // Runs after the loop so that the shares are built from this week's popularities.
    for (int office = 0; office < 3; ++office) UpdatePriceCategories(office);
}
