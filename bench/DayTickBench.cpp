#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "core/Data.h"
#include "core/DayTickHooks.h"
#include "core/TimeController.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "market/FinanceController.h"
#include "operations/Employees.h"

namespace {

// A booted store on a temporary folder and a running clock with every hook empty.
struct TickBench {
    TickBench() {
        folder = std::filesystem::temp_directory_path() / "pf-bench-day-tick";
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        engine::Log::SetSink([](engine::Log::Level, std::string_view) {});
        engine::FileSystem::SetDataFolder(folder);
        engine::PreferenceStore::UseFile(folder / "preferences.db");
        Data::Reset();
        Data::Initialize();
        Data::SetBoolSetting("Rated", true);  // the rating prompt would pause the clock at day 500
        DayTickHooks::Clear();
        clock.Awake();
        clock.StartClock();
        clock.TimeScaleButton(2);
    }
    ~TickBench() {
        clock.OnDestroy();
        Data::Reset();
        engine::PreferenceStore::UseFile(folder / "closed.db");
        engine::Log::SetSink({});
        std::filesystem::remove_all(folder);
    }
    // The fastest the virtual clock goes: one frame of a whole day counts the day down, the next runs the
    // tick's first step, the one after its second step.
    void PlayDay() {
        const int day = TimeController::TotalDays;
        while (TimeController::TotalDays == day || clock.InTick()) clock.Frame(1.0f);
    }

    std::filesystem::path folder;
    TimeController clock;
};

void BM_DayTickEmptyHooks(benchmark::State& state) {
    TickBench bench;
    for (auto _ : state) bench.PlayDay();
    benchmark::DoNotOptimize(TimeController::TotalDays);
}
BENCHMARK(BM_DayTickEmptyHooks)->Unit(benchmark::kMicrosecond);

void BM_TenGameYears(benchmark::State& state) {
    TickBench bench;
    for (auto _ : state) {
        for (int day = 0; day < 3650; ++day) bench.PlayDay();
    }
    benchmark::DoNotOptimize(TimeController::TotalDays);
}
BENCHMARK(BM_TenGameYears)->Unit(benchmark::kMillisecond);


// The day's sales of twenty products on sale, every line among them, none selling out.
void BM_DailySalesTwentyProducts(benchmark::State& state) {
    TickBench bench;
    static const char* const keys[] = {"Smartphone", "Tablet", "Cpu", "OS"};
    Data::SetInt("Sellings", 20);
    for (int slot = 0; slot < 20; ++slot) {
        const int office = slot % 4;
        const std::string k = keys[office], id = std::to_string(slot);
        Data::SetInt("SellingOffice" + std::to_string(slot), office);
        Data::SetInt("SellingId" + std::to_string(slot), slot);
        Data::SetInt(k + "Price" + id, 300 + 25 * slot);
        Data::SetInt(k + "ProductionCost" + id, 120 + 5 * slot);
        Data::SetFloat(k + "Rating" + id, 5.5f + 0.2f * static_cast<float>(slot % 10));
        Data::SetInt(k + "Popularity" + id, 20 + 3 * slot);
        Data::SetLong(k + "CopiesMade" + id, 1'000'000'000'000);
        Data::SetInt(k + "SellingWeeks" + id, slot % 12);
    }
    FinanceController finance;
    for (auto _ : state) finance.DailyUpdate();
    benchmark::DoNotOptimize(Data::GetLong("CopiesSold"));
}
BENCHMARK(BM_DailySalesTwentyProducts)->Unit(benchmark::kMicrosecond);

// The staff's day with a full top office: 42 members working three developments (no desktop to show
// their markers). Holidays and studies come and go as the days pass, as they do in play.
void BM_StaffDailyUpdateFortyTwo(benchmark::State& state) {
    TickBench bench;
    Data::SetBool("EmployeesGenerated", true);
    for (int i = 0; i < 42; ++i)
        Data::MyEmployees.push_back(Employees::CreateEmployee("Bench Member", 40.0f + static_cast<float>(i % 50), 30.0f + static_cast<float>(i % 60),
                                                              20 + i % 40, i % 2, i % 5 - 1, 1.2f));
    for (int slot = 0; slot < 3; ++slot) {
        const std::string n = std::to_string(slot);
        Data::SetInt("DevelopmentNeeded" + n, 2'000'000'000);
        Data::SetInt("DevelopmentOffice" + n, slot);
    }
    Data::SetInt("Developments", 3);
    Employees staff;
    staff.Awake();
    staff.Start();
    for (auto _ : state) staff.DailyUpdate();
    benchmark::DoNotOptimize(Data::GetInt("ResearchPoints"));
    staff.OnDestroy();
}
BENCHMARK(BM_StaffDailyUpdateFortyTwo)->Unit(benchmark::kMicrosecond);

}  // namespace
