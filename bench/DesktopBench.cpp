#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "core/Data.h"
#include "core/TimeController.h"
#include "engine/BackgroundBlur.h"
#include "engine/CanvasRenderer.h"
#include "engine/FileSystem.h"
#include "engine/GameObject.h"
#include "engine/PreferenceStore.h"
#include "engine/RectTransform.h"
#include "engine/Screens.h"
#include "engine/SdlRenderer.h"
#include "engine/World.h"
#include "shell/DesktopScreen.h"
#include "ui/RectTransformExtensions.h"
#include "game/ShellGame.h"
#include "shell/UIController.h"
#include "platform/NetworkDate.h"
#include "SampleDesktop.h"

using namespace engine;

namespace {

using Desktop = bench::SampleDesktop;

void BM_DesktopStillFrame(benchmark::State& state) {
    Desktop desktop("pf-desktop-bench");
    for (auto _ : state) benchmark::DoNotOptimize(desktop.Frame());
}
BENCHMARK(BM_DesktopStillFrame)->Unit(benchmark::kMillisecond);

// Frames of an app zooming open and closed again (0.6 s each way).
void BM_DesktopZoomFrame(benchmark::State& state) {
    Desktop desktop("pf-desktop-bench");
    auto* ui = shell::UIController::Instance;
    int frame = 0;
    for (auto _ : state) {
        if (frame % 72 == 0) ui->OpenApp(1);
        if (frame % 72 == 36) ui->CloseApp();
        benchmark::DoNotOptimize(desktop.Frame());
        ++frame;
    }
}
BENCHMARK(BM_DesktopZoomFrame)->Unit(benchmark::kMillisecond);

// The frame of a day's refresh: the header, every card and the list's re-order.
void BM_DesktopDailyRefreshFrame(benchmark::State& state) {
    Desktop desktop("pf-desktop-bench");
    auto* ui = shell::UIController::Instance;
    for (auto _ : state) {
        ui->DailyUpdate();
        benchmark::DoNotOptimize(desktop.Frame());
    }
}
BENCHMARK(BM_DesktopDailyRefreshFrame)->Unit(benchmark::kMillisecond);

// The frame after the list of products on sale has scrolled and come to rest: each of its cards
// takes its blurred picture again.
void BM_DesktopListRestFrame(benchmark::State& state) {
    Desktop desktop("pf-desktop-bench");
    auto* mask = World::Instance().Find("Canvas/Sellings/ListMask");
    auto* list = World::Instance().Find("Canvas/Sellings/ListMask/List");
    for (auto _ : state) {
        for (const auto& card : list->Children())
            if (ui::RectTransformExtensions::Overlaps(card->Transform(), mask->Transform()))
                for (auto* blur : card->GetComponentsInChildren<BackgroundBlur>()) blur->Retake();
        benchmark::DoNotOptimize(desktop.Frame());
    }
}
BENCHMARK(BM_DesktopListRestFrame)->Unit(benchmark::kMillisecond);

// A long list of products on sale (Arg cards, as a long game or a damaged save holds) when one sale
// ends and another starts: the later cards are set up again and the list is laid out at once, each
// card's running tweens killed by its own target. Headless: the list's own cost, no drawing.
void BM_LongSaleListChange(benchmark::State& state) {
    const int cards = static_cast<int>(state.range(0));
    bench::SampleDesktop desktop("pf-desktop-bench-list", [cards] {
        for (int n = 0; n < cards; ++n) {
            Data::SetInt("SellingOffice" + std::to_string(n), 0);
            Data::SetInt("SellingId" + std::to_string(n), n % 4);
        }
        Data::SetInt("Sellings", cards);
    }, 0);
    bench::SampleDesktop::Steps(120);
    auto* ui = shell::UIController::Instance;
    for (auto _ : state) {
        ui->RemoveSelling(0);
        ui->AddSelling("Smartphone", 1);
        World::Instance().Step(1.0f / 60.0f);
    }
    state.counters["cards"] = static_cast<double>(ui->Sellings().size());
}
BENCHMARK(BM_LongSaleListChange)->Arg(8)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// UIController.DailyUpdate alone, headless. A game day has many frames between two refreshes: one
// untimed step after each lets the tweens it started run and end, as they do in the game.
void BM_DesktopDailyUpdate(benchmark::State& state) {
    Desktop desktop("pf-desktop-bench");
    auto* ui = shell::UIController::Instance;
    for (auto _ : state) {
        ui->DailyUpdate();
        state.PauseTiming();
        World::Instance().Step(1.0f / 60.0f);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DesktopDailyUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
