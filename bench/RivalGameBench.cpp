// A real game played headless: founded with a fixed seed, then 5, 10, 20 or 50 game years of the rivals'
// releases, months and offers on the game screen, with a scripted player who releases eight products a
// year (their keys as the design wizard writes them) and refuses every offer. Reported as counters:
// the day tick's median and worst and the month end's (the day with the month-end save), in wall time
// and in the main thread's processor time, the time of the first 10 game
// years, and the final save's size, text and write times and its load time.
//
//   build/release/bench/bench --benchmark_filter=RivalGame
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/Data.h"
#include "core/DataState.h"
#include "core/TimeController.h"
#include "core/Variables.h"
#include "engine/Audio.h"
#include "engine/AudioNullBackend.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/Random.h"
#include "engine/Screens.h"
#include "engine/World.h"
#include "market/News.h"
#include "market/PartnershipController.h"
#include "platform/GameService.h"
#include "shell/FoundingState.h"
#include "game/ShellGame.h"
#include "platform/NetworkDate.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The main thread's processor time: on a busy machine a day's wall time also counts the waits for a core.
double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct GameBench {
    GameBench() {
        folder = std::filesystem::temp_directory_path() / "pf-bench-rival-game";
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        engine::Log::SetSink([](engine::Log::Level, std::string_view) {});
        engine::FileSystem::SetDataFolder(folder);
        engine::PreferenceStore::UseFile(folder / "preferences.db");
        engine::World::Instance().Reset();
        engine::Audio::SetBackend(std::make_unique<engine::AudioNullBackend>());
        service = std::make_unique<platform::LocalGameService>(folder / "game-service");
        platform::GameService::SetInstance(service.get());
        Data::Reset();
        Data::LoadDatabaseFrom(std::filesystem::path(PF_SOURCE_DIR) / "resources/Database");
        Data::Initialize();
        Data::SetIntSetting("Language", 0);
        Data::SetBoolSetting("Rated", true);
        engine::Random::Instance().Seed(20120101);
        shell::NewGameChoice choice;
        choice.companyName = "Bench Works";
        choice.mode = 0;
        shell::FoundingState::ApplyNewGame(choice);
        Data::SetLong("Balance", 4'000'000'000'000'000'000LL);  // the player never goes bankrupt here
        engine::Screens::ClearRegistered();
        game::ShellGame::RegisterScreens();
        platform::NetworkDate::Set(std::make_unique<platform::DeviceNetworkDate>());  // no network in a benchmark
        engine::Screens::Load("MainScene");
        // The first release of the new game makes the market before the first day is measured.
        for (int i = 0; i < 3 || (News::Instance() && News::Instance()->FirstReleaseRunning()); ++i)
            engine::World::Instance().Step(1.0f / 60);
    }
    ~GameBench() {
        engine::World::Instance().Reset();
        engine::Screens::ClearRegistered();
        engine::Audio::Shutdown();
        platform::GameService::SetInstance(nullptr);
        Data::Reset();
        engine::PreferenceStore::UseFile(folder / "closed.db");
        engine::Log::SetSink({});
        std::filesystem::remove_all(folder);
    }

    // The scripted player's release: the keys the design wizard and the release write for one product.
    void ReleasePlayerProduct(int office) {
        const std::string k(Variables::OfficeKeys[static_cast<size_t>(office)]);
        const int id = Data::GetInt(k + "Amount", 0);
        const std::string i = std::to_string(id);
        const auto& keys = Variables::ComponentKeys(office);
        std::vector<int> levels(keys.size(), 0);
        for (size_t c = 0; c < levels.size(); ++c) levels[c] = std::min(Data::ComponentMaxLevel(office, static_cast<int>(c)), 1 + id / 4);
        Data::SetString(k + "Name" + i, "Bench " + k + " " + i);
        Data::SetIntArray(k + "Values" + i, levels);
        Data::SetString(k + "Design" + i, "0;0;0;1;16;0;0;1;0;0;0;0|0.341;0.341;0.341;1.000|278.88;67.20|190.00;176.16");
        Data::SetInt(k + "Price" + i, 300 + 10 * id);
        Data::SetInt(k + "ProductionCost" + i, 150 + 5 * id);
        Data::SetInt(k + "TechnologyRate" + i, 200 + 20 * id);
        if (office < 2) {
            Data::SetIntArray(k + "ComponentCompanies" + i, {1, 2});
            Data::SetIntArray(k + "ComponentIDs" + i, {0, 0});
            for (int cam = 0; cam < 4; ++cam) Data::SetIntArray(k + "Camera" + std::to_string(cam) + "Values" + i, {1, 1, 0});
        }
        if (office == 2) Data::SetIntArray("CpuValues" + i, levels);
        Data::SetString(k + "ReleaseDate" + i, TimeController::GetDateString());
        Data::SetFloat(k + "Rating" + i, 6.5f);
        Data::SetInt(k + "Popularity" + i, 40);
        Data::SetBool(k + "DevFinished" + i, true);
        Data::SetInt(k + "SellingWeeks" + i, 0);
        Data::SetInt(k + "Amount", id + 1);
        auto chronology = Data::GetIntArray("Chronology");
        chronology.insert(chronology.begin(), office);
        Data::SetIntArray("Chronology", chronology);
        const int slot = Data::GetInt("Sellings", 0);
        Data::SetInt("Sellings", slot + 1);
        Data::SetInt("SellingOffice" + std::to_string(slot), office);
        Data::SetInt("SellingId" + std::to_string(slot), id);
    }

    // One game day: frames until the day number moves and the tick ends; offers are refused.
    double PlayDay(bool* monthEnd, double* cpuMs) {
        auto* clock = TimeController::Instance();
        const double cpuStart = ThreadCpuMs();
        const int day = TimeController::TotalDays;
        const int month = TimeController::Month;
        const auto start = Clock::now();
        while (TimeController::TotalDays == day || clock->InTick()) {
            if (TimeController::TactSpeed == 0 && !clock->InTick()) clock->TimeScaleButton(2);
            engine::World::Instance().Step(clock->DayLength());
            if (PartnershipController::Instance() && PartnershipController::Instance()->Waiting())
                PartnershipController::Instance()->DenyRequest();
        }
        *monthEnd = TimeController::Month != month;
        *cpuMs = ThreadCpuMs() - cpuStart;
        return Ms(Clock::now() - start);
    }

    void Play(int years, benchmark::State& state) {
        std::vector<double> days;
        std::vector<double> dayCpu;
        std::vector<double> monthEnds;
        std::vector<double> monthEndCpu;
        double tenYears = 0;
        const auto start = Clock::now();
        for (int year = 0; year < years; ++year) {
            for (int d = 0; d < 365; ++d) {
                if (d % 45 == 20 && d < 360) ReleasePlayerProduct((d / 45) % 4);  // eight a year
                bool monthEnd = false;
                double cpu = 0;
                const double ms = PlayDay(&monthEnd, &cpu);
                (monthEnd ? monthEnds : days).push_back(ms);
                (monthEnd ? monthEndCpu : dayCpu).push_back(cpu);
            }
            if (year == 9) tenYears = Ms(Clock::now() - start);
        }
        std::sort(days.begin(), days.end());
        std::sort(dayCpu.begin(), dayCpu.end());
        std::sort(monthEnds.begin(), monthEnds.end());
        std::sort(monthEndCpu.begin(), monthEndCpu.end());
        state.counters["tick_median_ms"] = days[days.size() / 2];
        state.counters["tick_worst_ms"] = days.back();
        state.counters["tick_median_cpu_ms"] = dayCpu[dayCpu.size() / 2];
        state.counters["tick_worst_cpu_ms"] = dayCpu.back();
        state.counters["month_end_median_ms"] = monthEnds[monthEnds.size() / 2];
        state.counters["month_end_worst_ms"] = monthEnds.back();
        state.counters["month_end_median_cpu_ms"] = monthEndCpu[monthEndCpu.size() / 2];
        state.counters["month_end_worst_cpu_ms"] = monthEndCpu.back();
        state.counters["ten_years_s"] = tenYears / 1000.0;

        int records = 0;
        for (int office = 0; office < 4; ++office)
            for (int c = 0; c < 12; ++c) records += Data::GetComponentsNumber(office, c);
        state.counters["rival_records"] = records;

        Data::Save();
        const int slot = Data::SaveId();
        const std::string saved = engine::PreferenceStore::Instance().GetString(Data::SaveEntry(slot));
        state.counters["save_bytes"] = static_cast<double>(saved.size());
        const Data::SaveObject record = Data::CurrentSaveRecord();
        auto t0 = Clock::now();
        const std::string text = data_detail::SaveText(record, data_detail::S().news);
        state.counters["save_text_ms"] = Ms(Clock::now() - t0);
        t0 = Clock::now();
        engine::PreferenceStore::Instance().SetString(Data::SaveEntry(slot), text);
        engine::PreferenceStore::Instance().Save();
        state.counters["save_write_ms"] = Ms(Clock::now() - t0);
        t0 = Clock::now();
        const double saveCpu = ThreadCpuMs();
        Data::Save();
        state.counters["save_total_cpu_ms"] = ThreadCpuMs() - saveCpu;  // without the waits for the disk
        state.counters["save_total_ms"] = Ms(Clock::now() - t0);
        t0 = Clock::now();
        Data::LoadSave(slot);
        state.counters["load_ms"] = Ms(Clock::now() - t0);
        // What takes the bytes: the released-products table against the rest.
        std::size_t news = 0;
        for (int office = 0; office < 4; ++office)
            for (int c = 0; c < 12; ++c)
                for (int id = 0; id < Data::GetComponentsNumber(office, c); ++id)
                    news += ToJsonText(Data::GetNewComponent(office, c, id)).size();
        state.counters["rival_records_bytes"] = static_cast<double>(news);
    }

    std::filesystem::path folder;
    std::unique_ptr<platform::LocalGameService> service;
};

void BM_RivalGame(benchmark::State& state) {
    for (auto _ : state) {
        GameBench bench;
        bench.Play(static_cast<int>(state.range(0)), state);
    }
}
BENCHMARK(BM_RivalGame)->Arg(5)->Arg(10)->Arg(20)->Arg(50)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
