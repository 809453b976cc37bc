#include <benchmark/benchmark.h>

#include <filesystem>
#include <string_view>

#include "core/Data.h"
#include "core/DayTickHooks.h"
#include "core/TimeController.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"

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

}  // namespace
