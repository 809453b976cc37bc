// Save and load of a store holding a synthetic 20-year game: the twelve rivals releasing at the rate the
// rules give, about 57 products a year across the four lines (1,140 in 20 years), the player's own 240
// products with their per-product keys and histories, a full office of staff with candidates, and 20 years
// of weekly, monthly and yearly statistics. Also the month-end tick of that game: its save and the month
// backup, inside the day tick.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "core/Data.h"
#include "core/DayTickHooks.h"
#include "core/TimeController.h"
#include "core/DataState.h"
#include "core/Variables.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/Random.h"
#include <unistd.h>

namespace {

// Scales the rival releases, the player's products and the length of the statistics together; the
// staff does not depend on it.
constexpr int kYears = 20;

// Builds one rival record from random draws. `number` is a position in the release schedule at
// five steps a year, not the number the product is stored under, and it sets both name and year: 7
// gives "Nova 7" and 2013.
NewsComponent RivalProduct(int line, int company, int number, engine::Random& random) {
    NewsComponent c;
    c.name = std::string(Data::DEFAULT_COMPANY_NAMES[static_cast<size_t>(company)]) + " Nova " + std::to_string(number) +
             (number % 3 == 0 ? " Pro" : "");
    // One level for each characteristic key of the line, so the array length differs between
    // lines.
    std::vector<int> levels(Variables::CHAR_KEYS()[static_cast<size_t>(line)].size());
    for (int& level : levels) level = random.RangeInclusive(0, 24);
    c.valuesArr = IntArray(std::move(levels));
    c.productionCost = random.RangeInclusive(40, 900);
    // Derived from the cost just drawn, so the price is at least double it: a cost of 40 gives 80
    // to 380.
    c.price = c.productionCost * 2 + random.RangeInclusive(0, 300);
    c.technologyRate = random.RangeInclusive(100, 90000);
    c.rating = random.RangeFloat(1.0f, 10.0f);
    c.popularity = random.RangeInclusive(1, 100);
    int year = 2012 + number / 5;
    // The fixed leading digits keep the text at two-digit day and month: days 10 to 19, months 01
    // to 09.
    c.releaseDate = "1" + std::to_string(random.RangeInclusive(0, 9)) + ".0" + std::to_string(random.RangeInclusive(1, 9)) +
                    "." + std::to_string(year);
    c.releaseDay = (year - 2012) * 365 + random.RangeInclusive(1, 365);
    if (line == 0) c.addValuesArr = IntArray({random.RangeInclusive(0, 2)});
    // Braced lists evaluate left to right, so the two draws keep their order and a seed gives the
    // same record again.
    if (line == 3) c.addValuesArr = IntArray({random.RangeInclusive(0, 1), random.RangeInclusive(0, 2)});
    if (line <= 1) {
        // The range takes in -1 as well as the company indices 0 to 11.
        c.componentCompanies = IntArray({random.RangeInclusive(-1, 11), random.RangeInclusive(-1, 11)});
        c.componentIDs = IntArray({random.RangeInclusive(0, 99), random.RangeInclusive(0, 99)});
        c.cameraValues = IntArray2D({{random.RangeInclusive(0, 20), 3, 1}, {random.RangeInclusive(0, 20), 2, 4}, {5, 1, 0}});
    }
    return c;
}

std::vector<std::int64_t> History(size_t length, engine::Random& random) {
    std::vector<std::int64_t> values(length);
    // The upper bound of 90 billion does not fit in 32 bits, hence the 64-bit draw.
    for (auto& v : values) v = random.RangeInclusive64(0, 90'000'000'000LL);
    return values;
}

// Rival products a year by line: phones, tablets, processors, systems (57 in all).
constexpr int kYearlyReleases[4] = {26, 12, 9, 10};

// Fills the current save with the whole synthetic game, in memory only; the caller saves it.
// Expects a freshly reset store, because rival products are added after those already counted.
// Everything random comes from one shared generator, so adding, removing or moving a draw changes
// all values drawn after it.
void BuildTwentyYearGame() {
    auto& random = engine::Random::Instance();
    // A fixed seed gives each benchmark the same game, which keeps times and byte counters
    // comparable between runs.
    random.Seed(20);
    for (int line = 0; line < 4; ++line)
        for (int release = 0; release < kYearlyReleases[line] * kYears; ++release) {
            // Releases go round the companies in turn. The 520 phones give the first four
            // companies 44 each and the other eight 43.
            const int company = release % Data::Companies;
            // The company's present count serves as the number of its next product.
            const int number = Data::GetComponentsNumber(line, company);
            // Numbered per company; the year follows from the release's place in the schedule.
            Data::SetNewComponent(line, company, number, RivalProduct(line, company, release * 5 / kYearlyReleases[line], random));
        }

    // The player's own products: per-product keys under the office key and product number.
    for (int line = 0; line < 4; ++line) {
        std::string office(Variables::OfficeKeys[static_cast<size_t>(line)]);
        // Three products a year in each line, so id / 3 below is the year offset: id 59 falls in
        // 2031.
        for (int id = 0; id < 3 * kYears; ++id) {
            std::string n = std::to_string(id);
            Data::SetString(office + "Name" + n, "Foundry " + office + " " + n);
            Data::SetString(office + "ReleaseDate" + n, "01.02." + std::to_string(2012 + id / 3));
            // A constant text of 180 characters gives the save its bulk without using up random
            // draws.
            Data::SetString(office + "Design" + n, std::string(180, 'd'));
            std::vector<int> levels(Variables::CHAR_KEYS()[static_cast<size_t>(line)].size());
            for (int& level : levels) level = random.RangeInclusive(0, 24);
            Data::SetIntArray(office + "Values" + n, levels);
            Data::SetIntArray(office + "DesignValues" + n, std::vector<int>(24, 3));
            for (const char* key : {"Price", "ProductionCost", "TechRate", "CopiesMade", "Popularity", "SalePercent", "Weeks"})
                Data::SetInt(office + key + n, random.RangeInclusive(0, 5'000'000));
            // Amounts up to 9 billion exceed a 32-bit integer, so these keys go through SetLong.
            for (const char* key : {"Revenue", "Profit", "CopiesSold"})
                Data::SetLong(office + key + n, random.RangeInclusive64(0, 9'000'000'000LL));
            Data::SetBool(office + "DevFinished" + n, true);
            Data::SetFloat(office + "Rating" + n, random.RangeFloat(1.0f, 10.0f));
            // Eight keys per product, with the colour index before the underscore and the product
            // number after it, as in "Color3_17".
            for (int c = 0; c < 8; ++c) Data::SetColor(office + "Color" + std::to_string(c) + "_" + n, {0.2f, 0.4f, 0.6f, 1.0f});
            Data::SetLongArray(office + "WeeklyRevenue" + n, History(10, random));
        }
        // Kept once per line, not per product: 63 keys whose levels cycle through 0 to 19, so key
        // 62 holds 2.
        for (int k = 0; k < 63; ++k) Data::SetInt(office + "CharLevel" + std::to_string(k), k % 20);
    }
    // One value per period over the whole game: 1,040 weeks here, then 240 months and 20 years in
    // the two loops below.
    for (const char* key : {"CompanyPriceWeek", "WeeklyCopiesSold", "FansWeek", "TotalEarnedWeek"})
        Data::SetLongArray(key, History(52 * kYears, random));
    for (const char* key : {"CompanyPriceMonth", "MonthCopiesSold", "FansMonth", "TotalEarnedMonth"})
        Data::SetLongArray(key, History(12 * kYears, random));
    for (const char* key : {"CompanyPriceYear", "YearRevenue", "YearSpent", "YearCopiesSold", "FansYear", "TotalEarnedYear"})
        Data::SetLongArray(key, History(kYears, random));
    // Must follow the rival loop above, since it reads the final product counts.
    for (int company = 0; company < Data::Companies; ++company)
        for (int line = 0; line < 4; ++line) {
            std::string prefix = "Company" + std::to_string(company) + std::string(Variables::OfficeKeys[static_cast<size_t>(line)]);
            const int amount = Data::GetComponentsNumber(line, company);
            Data::SetInt(prefix + "Amount", amount);
            // The three highest product numbers of the company. Processors have the fewest
            // products, 180 over twelve companies or 15 each, so the lowest number listed there is
            // 12 and none is negative.
            Data::SetIntArray(prefix + "OnSale", {amount - 3, amount - 2, amount - 1});
        }
    Data::SetLong("Balance", 84'000'000'000LL);

    // Captures the seeded generator by reference, so the order of the calls below decides who gets
    // which values.
    auto employee = [&](int i) {
        Employee e;
        e.name = "Employee Number" + std::to_string(i);
        e.development = random.RangeFloat(10, 100);
        e.development_potential = random.RangeFloat(10, 100);
        e.researching = random.RangeFloat(10, 100);
        e.researching_potential = random.RangeFloat(10, 100);
        // Whole thousands from 10,000 to 15,000,000, which still fits an int.
        e.salary = 1000 * random.RangeInclusive(10, 15000);
        e.age = random.RangeInclusive(20, 59);
        e.skill_power = 1.2f;
        e.energy = random.RangeFloat(0, 100);
        return e;
    };
    // Emptied first, so exactly 42 employees remain whatever loading the slot put there.
    Data::MyEmployees.clear();
    for (int i = 0; i < 42; ++i) Data::MyEmployees.push_back(employee(i));
    // Offsets of 100 and 200 keep the candidates' names distinct from the staff's and from each
    // other's.
    for (int i = 0; i < 20; ++i) Data::FreeSearchEmployees.push_back(employee(100 + i));
    for (int i = 0; i < 20; ++i) Data::PayedSearchEmployees.push_back(employee(200 + i));
}

// A private folder for the benchmark's preference database, removed afterwards.
class BenchFolder {
public:
    // The process id in the name keeps two runs at the same time out of each other's folder.
    BenchFolder() : path_(std::filesystem::temp_directory_path() / ("pf-save-bench-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(path_);
    }
    ~BenchFolder() {
        // With an error code remove_all reports failure instead of throwing, which a destructor
        // must not do.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Holds the built and saved game for the length of one benchmark. Construction happens before the
// timed loop, so its cost stays out of the results. The log sink, data folder, preference store
// and Data are process-wide, so only one may be alive at a time.
class StoreBench {
public:
    StoreBench() {
        // Discards log messages, so writing them does not add to the measured times.
        engine::Log::SetSink([](engine::Log::Level, std::string_view) {});
        engine::FileSystem::SetDataFolder(folder_.path());
        // The store is pointed at the private folder before any Data call, so loading and saving
        // work on that file.
        engine::PreferenceStore::UseFile(folder_.path() / "preferences.db");
        Data::Reset();
        Data::LoadSave(0);
        BuildTwentyYearGame();
        // The load and parse benchmarks depend on this save: they read slot 0 back from the store.
        Data::Save();
    }
    ~StoreBench() {
        Data::Reset();
        // This body runs before folder_ is destroyed, so the store has moved off preferences.db by
        // the time the folder is deleted.
        engine::PreferenceStore::UseFile(folder_.path() / "closed.db");
        engine::Log::SetSink({});
    }

private:
    // Constructed before the constructor body, which needs its path, and destroyed after the
    // destructor body.
    BenchFolder folder_;
};

void BM_SaveTwentyYearGame(benchmark::State& state) {
    StoreBench bench;
    for (auto _ : state) Data::Save();
    // Sizes are read after the timed loop, from the text the last save left in the store.
    state.counters["save_bytes"] = static_cast<double>(engine::PreferenceStore::Instance().GetString("save-0").size());
    state.counters["settings_bytes"] = static_cast<double>(engine::PreferenceStore::Instance().GetString("settings").size());
}
BENCHMARK(BM_SaveTwentyYearGame)->Unit(benchmark::kMillisecond);

void BM_LoadTwentyYearGame(benchmark::State& state) {
    StoreBench bench;
    for (auto _ : state) Data::LoadSave(0);
    // Counted from the loaded data, so the counter shows what the load brought back: 57 a year
    // over 20 years is 1,140.
    int products = 0;
    for (int line = 0; line < 4; ++line)
        for (int company = 0; company < Data::Companies; ++company) products += Data::GetComponentsNumber(line, company);
    state.counters["rival_products"] = products;
}
BENCHMARK(BM_LoadTwentyYearGame)->Unit(benchmark::kMillisecond);

// The two halves of the figures above without the preference store: writing the save text, reading it.
void BM_SaveTextTwentyYearGame(benchmark::State& state) {
    StoreBench bench;
    // Adds up bytes of JSON text, not a number of products; each record is serialised once,
    // outside the timed loop.
    size_t products = 0;
    for (int line = 0; line < 4; ++line)
        for (int company = 0; company < Data::Companies; ++company)
            for (int id = 0; id < Data::GetComponentsNumber(line, company); ++id)
                products += ToJsonText(Data::GetNewComponent(line, company, id)).size();
    // Taken once before the loop, so the timing covers only turning the record and the news into
    // text.
    Data::SaveObject record = Data::CurrentSaveRecord();
    for (auto _ : state) benchmark::DoNotOptimize(data_detail::SaveText(record, data_detail::S().news));
    state.counters["rival_products_bytes"] = static_cast<double>(products);
}
BENCHMARK(BM_SaveTextTwentyYearGame)->Unit(benchmark::kMillisecond);

void BM_ParseTwentyYearSave(benchmark::State& state) {
    StoreBench bench;
    // Fetched once, so the loop times parsing alone and starts from the same text each time.
    const std::string text = engine::PreferenceStore::Instance().GetString("save-0");
    for (auto _ : state) benchmark::DoNotOptimize(FromJsonText<Data::SaveObject>(text));
}
BENCHMARK(BM_ParseTwentyYearSave)->Unit(benchmark::kMillisecond);

// The month-end day tick of the 20-year game with empty hooks: the tick's own save and the month backup
// (the finance hook would ask for it by booking the month's expenses). Only that tick is timed.
void BM_MonthEndTickTwentyYearGame(benchmark::State& state) {
    StoreBench bench;
    Data::SetBoolSetting("Rated", true);
    // Comes before the subscription below, which clearing would otherwise remove.
    DayTickHooks::Clear();
    // As finance does when it books the month's expenses.
    auto booked = DayTickHooks::Instance().Subscribe(DayTickHook::FinanceMonthlyUpdate, [] { TimeController::MonthBackUp = true; });
    // The clock is a plain local, so this function makes its life-cycle calls itself, from Awake
    // to OnDestroy.
    TimeController clock;
    clock.Awake();
    clock.StartClock();
    clock.TimeScaleButton(2);
    // Feeds one-second frames until the day count has moved on and the tick is over. Waiting for
    // InTick as well keeps work that lasts beyond the change of day inside the same call.
    auto playDay = [&] {
        const int day = TimeController::TotalDays;
        while (TimeController::TotalDays == day || clock.InTick()) clock.Frame(1.0f);
    };
    for (auto _ : state) {
        // With the timer stopped, plays up to the last day of the current month. Month counts from
        // 1, hence the - 1: month 3 reads entry 2.
        state.PauseTiming();
        while (TimeController::Day != TimeController::MONTH_DAYS_ARRAY[static_cast<size_t>(TimeController::Month - 1)]) playDay();
        state.ResumeTiming();
        // Leaves the last day of the month, so this one call contains the month-end tick.
        playDay();
    }
    clock.OnDestroy();
    state.counters["backup_bytes"] = static_cast<double>(engine::PreferenceStore::Instance().GetString("month_backup-0").size());
}
// The count is fixed because each iteration moves the game on by a month: 60 iterations play five
// years.
BENCHMARK(BM_MonthEndTickTwentyYearGame)->Unit(benchmark::kMillisecond)->Iterations(60);

}  // namespace
