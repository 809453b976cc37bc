#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "core/Data.h"
#include "core/NewsComponent.h"
#include "engine/CanvasRenderer.h"
#include "engine/FileSystem.h"
#include "engine/Screens.h"
#include "engine/SdlRenderer.h"
#include "engine/World.h"
#include "game/ShellGame.h"
#include "market/Statistic.h"
#include "platform/NetworkDate.h"
#include "release/BenchmarksApp.h"
#include "release/BenchmarksController.h"
#include "release/CreatedList.h"
#include "shell/AppsManager.h"
#include "shell/DesktopScreen.h"
#include "shell/UIController.h"
#include "SampleDesktop.h"

using namespace engine;

namespace {

// The sample desktop with a long game's statistics and 2,800 ranked rival products, on the software
// renderer at 1600 x 900.
struct LongGame : bench::SampleDesktop {
    LongGame()
        : SampleDesktop("pf-statistics-bench", [] {
              CreatedList::FillSample();
              Statistic::FillSample();
          }) {
        auto* lists = BenchmarksController::Instance();
        for (int n = 0; n < 2800; ++n) {
            const int office = n % 4, company = (n / 4) % 12, number = n / 48;
            NewsComponent record;
            record.name = "Product " + std::to_string(n);
            Data::SetNewComponent(office, company, number, record);
            if (lists) lists->AddBenchmarkProduct(office, company, number, 1000 + (n * 7919) % 900'000);
        }
    }
};

// Opening an app behind the fade and drawing its first frame, then closing it again (not timed).
void OpenAndDraw(benchmark::State& state, LongGame& game, int slot) {
    auto* ui = shell::UIController::Instance;
    for (auto _ : state) {
        ui->OpenMarketApp(slot);
        benchmark::DoNotOptimize(game.Frame());
        state.PauseTiming();
        ui->CloseApp();
        for (int i = 0; i < 40; ++i) game.Frame();
        state.ResumeTiming();
    }
}

void BM_StatisticsOpen(benchmark::State& state) {
    LongGame game;
    OpenAndDraw(state, game, 11);
}
BENCHMARK(BM_StatisticsOpen)->Unit(benchmark::kMillisecond);

void BM_BenchmarksOpen(benchmark::State& state) {
    LongGame game;
    OpenAndDraw(state, game, BenchmarksApp::Slot);
}
BENCHMARK(BM_BenchmarksOpen)->Unit(benchmark::kMillisecond);

// What the records cost a day on average: a weekly step every seventh day, a month end every thirtieth.
void BM_StatisticsPerDay(benchmark::State& state) {
    LongGame game;
    int day = 0;
    for (auto _ : state) {
        if (day % 7 == 6) Statistic::WeeklyUpdate();
        if (day % 30 == 29) Statistic::MonthlyUpdate();
        if (day % 365 == 364) Statistic::YearUpdate();
        ++day;
    }
}
BENCHMARK(BM_StatisticsPerDay)->Unit(benchmark::kMicrosecond);

}  // namespace
