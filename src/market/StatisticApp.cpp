// The statistics app: the totals, the three pie charts of the last month and the graph of one recorded
// series over the last weeks, months or years.
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/CustomMath.h"
#include "core/Data.h"
#include "core/LanguageController.h"
#include "core/PhraseFormat.h"
#include "core/Variables.h"
#include "engine/Dropdown.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "market/FinanceController.h"
#include "market/MarketRules.h"
#include "market/MarketingBudget.h"
#include "market/RadialChart.h"
#include "market/Statistic.h"
#include "ui/GraphChartController.h"

namespace {

std::string Cap(const std::string& key) { return LanguageController::GetCapString(key); }
std::string Plain(const std::string& key) { return LanguageController::GetString(key); }

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (auto* t = text.Get()) t->SetText(value);
}

// Turns a progress figure into a bar fill. std::clamp would hand a NaN straight through, so a
// value that is not finite becomes 0 before the clamp is reached.
void SetFill(const engine::Ref<engine::Image>& image, float fill) {
    if (auto* i = image.Get()) i->SetFillAmount(std::isfinite(fill) ? std::clamp(fill, 0.0f, 1.0f) : 0.0f);
}

// Two numbers can overflow only when they share a sign, so the sign of b alone tells which end of
// the range the sum ran past.
std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    return sum;
}

// The 4.5 weeks of a month, in double precision, cut to a whole number (and kept inside the long range).
std::int64_t Monthly(std::int64_t weekly) {
    // The bounds come before the cast because converting a double outside the 64-bit range is
    // undefined; 9.2e18 lies just under the largest long. A weekly 20,000 gives 90,000, and 3
    // gives 13.5, cut to 13.
    const double month = static_cast<double>(weekly) * 4.5;
    if (month >= 9.2e18) return std::numeric_limits<std::int64_t>::max();
    if (month <= -9.2e18) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(month);
}

// "last {0} weeks" with the count.
std::string Span(const char* key, size_t count) {
    const std::string format = LanguageController::GetCapPlural(key, static_cast<std::int64_t>(count));
    // A translation with a broken placeholder is shown unfilled, so a bad phrase cannot stop the
    // app from opening.
    try {
        return PhraseFormat::Format(format, {std::to_string(count)});
    } catch (const PhraseFormatError&) {
        return format;
    }
}

}  // namespace

const std::array<std::array<const char*, 3>, Statistic::GraphTypes>& Statistic::SeriesKeys() {
    // The row is the value of the type dropdown and the column is the span, so the rows must stay
    // in the order of the labels in FillGraphTypes and the columns in the order weeks, months,
    // years.
    static const std::array<std::array<const char*, 3>, GraphTypes> keys{{
        {"CompanyPriceWeek", "CompanyPriceMonth", "CompanyPriceYear"},
        {"WeeklyRevenue", "MonthlyRevenue", "YearRevenue"},
        {"WeeklySpent", "MonthlySpent", "YearSpent"},
        {"WeekCopiesSold", "MonthCopiesSold", "YearCopiesSold"},
        {"FansWeek", "FansMonth", "FansYear"},
        {"TotalEarnedWeek", "TotalEarnedMonth", "TotalEarnedYear"},
    }};
    return keys;
}

void Statistic::Open() {
    // The views are filled from the records at each opening. SelectGraphType comes last and draws
    // the graph itself, so no separate UpdateGraph call is needed here.
    UpdateExpensesChart();
    UpdateRevenueChart();
    UpdateCopiesSoldChart();
    UpdateTexts();
    SelectGraphType();
}

void Statistic::OpenInfo() {
    const float progress = GetGameProgress();
    // The percentage is cut, not rounded: a progress of 0.349 reads 34%, so 100% appears only once
    // the figure really reaches 1.
    SetText(infoProgressText, std::to_string(static_cast<int>(progress * 100.0f)) + "%");
    SetFill(infoProgressBar, progress);
}

std::pair<std::vector<std::int64_t>, std::vector<std::string>> Statistic::SortChartValues(std::vector<Slice> slices) {
    // Slices of 50, 40, 30, 20 and 10 come out as 50, 40, 30 and an "other" of 30. Exactly four
    // slices stay as they are, so the result has at most four entries, the number of slice images
    // and captions that Pie makes.
    std::stable_sort(slices.begin(), slices.end(), [](const Slice& a, const Slice& b) { return a.value > b.value; });
    if (slices.size() >= 5) {
        std::int64_t rest = 0;
        // The rest must be summed before the resize drops it. The "other" slice is then appended
        // without a new sort, so it stays last even when it is larger than the three before it.
        for (size_t i = 3; i < slices.size(); ++i) rest = SaturatingAdd(rest, slices[i].value);
        slices.resize(3);
        slices.push_back({rest, Cap("other")});
    }
    std::pair<std::vector<std::int64_t>, std::vector<std::string>> result;
    for (auto& slice : slices) {
        result.first.push_back(slice.value);
        result.second.push_back(std::move(slice.title));
    }
    return result;
}

std::vector<Statistic::Slice> Statistic::ExpenseSlices() {
    std::vector<Slice> slices;
    // Rent and salaries are listed even at 0, while the later kinds appear only when positive.
    // That makes up to six slices, enough for SortChartValues to fold the smallest into "other".
    slices.push_back({Data::GetLong("OfficeRent", 0), Cap("office")});
    const auto& salary = MarketRules::Get().totalSalary;
    // The salary total comes through a hook that may be unset, which counts as 0.
    slices.push_back({salary ? salary() : 0, Cap("salaries")});
    const MarketingBudget* marketing = FinanceController::Marketing();
    // Marketing and the employee search pass through Monthly to be scaled to a month; the factory
    // and shop amounts below are used as stored.
    if (const std::int64_t budget = marketing ? marketing->TotalExpenses() : 0; budget > 0)
        slices.push_back({Monthly(budget), Cap("marketing")});
    if (const std::int64_t search = Data::GetLong("PayedSearchExpenses", 0); search > 0)
        slices.push_back({Monthly(search), Cap("employees_search")});
    if (const std::int64_t factory = Data::GetLong("FactoryService", 0); factory > 0) slices.push_back({factory, Cap("factory")});
    if (const std::int64_t shops = Data::GetLong("ShopMonthlyExpenses", 0); shops > 0) slices.push_back({shops, Cap("shops")});
    return slices;
}

std::vector<Statistic::Slice> Statistic::OfficeSlices(const char* lastKey, const char* runningKey) {
    std::vector<std::int64_t> values = Data::GetLongArray(lastKey);
    // The length decides, not the content: a last month of four zeros is kept and gives an empty
    // chart, while an array of three entries or fewer gives way to the running month. If that is
    // short too, four zeros stand in, so the loop has entries to index.
    if (values.size() <= 3) values = Data::GetLongArray(runningKey);
    if (values.size() <= 3) values.assign(4, 0);
    std::vector<Slice> slices;
    // Offices without a positive value get no slice, which keeps empty captions out of the chart.
    for (int office = 0; office < Variables::OfficesCount; ++office)
        if (values[static_cast<size_t>(office)] > 0) slices.push_back({values[static_cast<size_t>(office)], Variables::OfficeTitle(office, true)});
    return slices;
}

void Statistic::UpdateExpensesChart() {
    // Chart 0 is expenses, 1 earnings and 2 copies sold; the Update methods rely on BuildApp
    // filling the array in that order.
    auto [values, titles] = SortChartValues(ExpenseSlices());
    if (auto* chart = monthlyComparisionCharts[0].Get()) chart->SetValues(Cap("monthly_expenses"), values, titles, "$");
}

void Statistic::UpdateRevenueChart() {
    auto [values, titles] = SortChartValues(OfficeSlices("MonthlyOfficeRevenueLast", "MonthlyOfficeRevenue"));
    if (auto* chart = monthlyComparisionCharts[1].Get()) chart->SetValues(Cap("monthly_earnings"), values, titles, "$");
}

void Statistic::UpdateCopiesSoldChart() {
    auto [values, titles] = SortChartValues(OfficeSlices("MonthlyOfficeCopiesSoldLast", "MonthlyOfficeCopiesSold"));
    // Copies are not money, so the unit passed here is empty where the other two charts pass a
    // dollar sign.
    if (auto* chart = monthlyComparisionCharts[2].Get()) chart->SetValues(Cap("monthly_copies_sold"), values, titles, "");
}

std::string Statistic::TimeText(int minutes) {
    // 754 minutes give 12 hours and 34 minutes. The minutes are not padded, so 120 reads as 2
    // hours and 0 minutes.
    if (minutes < 60) return std::to_string(minutes) + Plain("m");
    return std::to_string(minutes / 60) + Plain("h") + " " + std::to_string(minutes % 60) + Plain("m");
}

void Statistic::UpdateTexts() {
    const int minutes = Data::GetInt("Minutes", 0);
    const int deviceMinutes = Data::GetIntSetting("Minutes", 0);
    std::string time = Cap("time_spent") + ": " + TimeText(minutes) + ", " + std::to_string(Data::GetInt("GameDays", 0)) + " " +
                       Plain("game_days");
    // The counts kept with the settings are added in brackets only when they exceed those of the
    // running game. With the sample's 754 against 2,310 minutes, the bracket shows 38 hours and 30
    // minutes.
    if (minutes < deviceMinutes)
        time += " (" + TimeText(deviceMinutes) + ", " + std::to_string(Data::GetIntSetting("GameDays", 0)) + " " + Plain("game_days") + ")";
    SetText(valueTexts[0], time);
    SetText(valueTexts[1], Cap("company_price") + ": " + CustomMath::FormatInt3Symbols(FinanceController::GetCompanyPrice()) + "$");
    SetText(valueTexts[2], Cap("copies_sold") + ": " + CustomMath::FormatInt3Symbols(Data::GetLong("CopiesSold", 0)));
    SetText(valueTexts[3], Cap("total_earned") + ": " + CustomMath::FormatInt3Symbols(Data::GetLong("TotalEarned", 0)) + "$");
    SetText(valueTexts[4], Cap("total_spent") + ": " + CustomMath::FormatInt3Symbols(Data::GetLong("TotalSpent", 0)) + "$");
    const int researched = GetTechnlogiesTotalLevel();
    SetText(valueTexts[5], Cap("technologies_researched") + ": " + CustomMath::FormatInt(researched) + " (" +
                               CustomMath::RealString(CustomMath::Round(GetResearchesProgress() * 100.0f, 1)) + "%)");
    std::int64_t developed = 0;
    // A negative stored amount counts as 0, so one damaged entry cannot lower the sum of the
    // others.
    for (const auto& key : Variables::OfficeKeys) developed += std::max(0, Data::GetInt(std::string(key) + "RealAmount", 0));
    SetText(valueTexts[6], Cap("components_developed") + ": " + CustomMath::FormatInt(developed));
    // Computed once, so that the text and the bar show the same figure.
    const float progress = GetGameProgress();
    SetText(valueTexts[7], Cap("game_progress") + ": " + std::to_string(static_cast<int>(progress * 100.0f)) + "%");
    SetFill(gameProgressPb, progress);
}

void Statistic::FillGraphTypes() {
    auto* dropdown = graphTypeDropdown.Get();
    if (!dropdown) return;
    // These labels must keep the order of the rows in SeriesKeys, because the chosen position is
    // used directly as the row number.
    static constexpr std::array<const char*, GraphTypes> keys{"company_price", "earned", "spent", "copies_sold", "fans", "total_earned"};
    std::vector<std::string> texts;
    for (const char* key : keys) texts.push_back(Cap(key));
    dropdown->ClearOptions();
    dropdown->AddOptions(texts);
    // Set without notifying, so filling the list does not run SelectGraphType through the listener
    // added in BuildApp.
    dropdown->SetValueWithoutNotify(0);
}

// Decides whether the chosen type can be drawn and rebuilds the span choice to match its records.
// It runs at opening and whenever the type changes.
void Statistic::SelectGraphType() {
    const int type = graphTypeDropdown ? graphTypeDropdown->Value() : 0;
    const bool known = type >= 0 && type < GraphTypes;
    // A type outside the table counts as having no weeks. It therefore ends at the notice below,
    // and the table is not indexed with it afterwards.
    const size_t weeks = known ? Data::GetLongArray(SeriesKeys()[static_cast<size_t>(type)][0]).size() : 0;
    // Until a span has options its choice stays out of sight with the graph.
    if (auto* span = graphTimeDropdown.Get()) span->Owner()->SetActive(weeks > 1);
    // One point makes no line, so at least two recorded weeks are needed before the graph replaces
    // the notice.
    if (weeks <= 1) {
        if (auto* graph = graphObject.Get()) graph->SetActive(false);
        if (auto* notice = graphUnavailable.Get()) notice->SetActive(true);
        return;
    }
    const auto& keys = SeriesKeys()[static_cast<size_t>(type)];
    const size_t months = Data::GetLongArray(keys[1]).size();
    const size_t years = Data::GetLongArray(keys[2]).size();
    if (auto* span = graphTimeDropdown.Get()) {
        // Read before ClearOptions, so the player's span survives a change of type where it can.
        // With years chosen (2) and a new type that has weeks alone, the clamp brings the choice
        // back to 0.
        const int remembered = span->Value();
        std::vector<std::string> options{Span("last_x_weeks", weeks)};
        if (months > 1) options.push_back(Span("last_x_months", months));
        if (years > 1) options.push_back(Span("last_x_years", years));
        const int last = static_cast<int>(options.size()) - 1;
        span->ClearOptions();
        span->AddOptions(options);
        span->SetValueWithoutNotify(std::clamp(remembered, 0, last));
    }
    if (auto* notice = graphUnavailable.Get()) notice->SetActive(false);
    if (auto* graph = graphObject.Get()) graph->SetActive(true);
    // The span was set without notifying, so the graph has to be redrawn by hand.
    UpdateGraph();
}

void Statistic::UpdateGraph() {
    const int type = graphTypeDropdown ? graphTypeDropdown->Value() : 0;
    if (type < 0 || type >= GraphTypes) return;
    // The options are weeks, then months when recorded, then years: the years are the third only when
    // months are offered too.
    int span = graphTimeDropdown ? graphTimeDropdown->Value() : 0;
    const auto& keys = SeriesKeys()[static_cast<size_t>(type)];
    // With one recorded month and two years the options are weeks and years, so position 1 means
    // years and is moved to column 2.
    if (span == 1 && Data::GetLongArray(keys[1]).size() <= 1) span = 2;
    std::vector<std::int64_t> values = Data::GetLongArray(keys[static_cast<size_t>(std::clamp(span, 0, 2))]);
    if (auto* graph = newGraph.Get()) {
        // An empty series is drawn as a single 0, so the controller does not receive an empty
        // list.
        graph->values = values.empty() ? std::vector<std::int64_t>{0} : values;
        graph->UpdateGraph(0.0f);
    }
}

void Statistic::FillSample() {
    // Rises by the step with a ripple of half steps that restarts at each third entry. A start of
    // 4,000 and a step of 600 give 4,000, 4,900, 5,800, 5,800 and 6,700.
    auto grow = [](int n, std::int64_t start, std::int64_t step) {
        std::vector<std::int64_t> series;
        for (int i = 0; i < n; ++i) series.push_back(start + step * i + (i % 3) * step / 2);
        return series;
    };
    // These calls write straight into the game's records and replace what is stored under the same
    // keys.
    Data::SetLongArray("CompanyPriceWeek", grow(10, 80'000'000, 4'000'000));
    Data::SetLongArray("CompanyPriceMonth", grow(12, 40'000'000, 7'000'000));
    Data::SetLongArray("CompanyPriceYear", grow(2, 30'000'000, 90'000'000));
    Data::SetLongArray("WeeklyRevenue", grow(10, 2'000'000, 300'000));
    Data::SetLongArray("MonthlyRevenue", grow(12, 5'000'000, 1'000'000));
    Data::SetLongArray("YearRevenue", grow(2, 40'000'000, 60'000'000));
    Data::SetLongArray("WeekCopiesSold", grow(10, 4'000, 600));
    Data::SetLongArray("FansWeek", grow(10, 120'000, 9'000));
    Data::SetLongArray("TotalEarnedWeek", grow(10, 150'000'000, 2'500'000));
    // Four entries, one per office, are just enough for OfficeSlices to accept the array as last
    // month's.
    Data::SetLongArray("MonthlyOfficeRevenueLast", {9'400'000, 3'100'000, 2'200'000, 650'000});
    Data::SetLongArray("MonthlyOfficeCopiesSoldLast", {12'400, 3'900, 8'100, 21'000});
    Data::SetLong("OfficeRent", 450'000);
    Data::SetLong("PayedSearchExpenses", 20'000);
    Data::SetLong("FactoryService", 260'000);
    Data::SetLong("ShopMonthlyExpenses", 120'000);
    Data::SetLong("CopiesSold", 1'284'000);
    Data::SetLong("TotalEarned", 172'500'000);
    Data::SetLong("TotalSpent", 96'300'000);
    Data::SetInt("Minutes", 754);
    Data::SetIntSetting("Minutes", 2'310);
    Data::SetInt("GameDays", 731);
    Data::SetIntSetting("GameDays", 2'204);
    Data::SetIntArray("companies_bought", {4});
}
