#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "core/Data.h"
#include "engine/CanvasRenderer.h"
#include "engine/FileSystem.h"
#include "engine/GameObject.h"
#include "engine/ScrollRect.h"
#include "engine/Screens.h"
#include "engine/SdlRenderer.h"
#include "engine/World.h"
#include "game/GameAssembly.h"
#include "game/ShellGame.h"
#include "platform/NetworkDate.h"
#include "progression/DailyQuests.h"
#include "progression/PathToGlory.h"
#include "shell/DesktopScreen.h"
#include "shell/UIController.h"
#include "SampleDesktop.h"
#include "ui/RectTransformExtensions.h"

using namespace engine;

namespace {

// The sample desktop with the ladder and the gem shop on the software renderer at 1600 x 900.
struct Progression : bench::SampleDesktop {
    Progression()
        : SampleDesktop("pf-progression-bench", [] {
              Data::SetIntSetting("Gems", 1'000'000);
              Data::SetIntSetting("PTGLevel", 40);
              game::GameAssembly::Install();
          }) {}
    void Open(int slot) {
        shell::UIController::Instance->OpenApp(slot);
        for (int i = 0; i < 90; ++i) Frame();
    }
};

// The ladder's 99 rows scrolled to and fro, a little each frame.
void BM_LadderScrollFrame(benchmark::State& state) {
    Progression game;
    game.Open(PathToGlory::Slot);
    auto* scroll = PathToGlory::Instance->scrollView.Get();
    float position = 0, step = 0.004f;
    for (auto _ : state) {
        position += step;
        if (position > 1 || position < 0) step = -step;
        scroll->SetHorizontalNormalizedPosition(position);
        benchmark::DoNotOptimize(game.Frame());
    }
}
BENCHMARK(BM_LadderScrollFrame)->Unit(benchmark::kMillisecond);

// The slot machine's three reels spinning (a new spin whenever one ends).
void BM_ReelsSpinningFrame(benchmark::State& state) {
    Progression game;
    game.Open(10);
    if (auto* tab = World::Instance().Find("App10/Body/Shop/Tab4")) tab->SetActive(true);
    if (auto* tab = World::Instance().Find("App10/Body/Shop/Tab0")) tab->SetActive(false);
    auto* quests = DailyQuests::Instance();
    for (auto _ : state) {
        if (!quests->InSpin()) quests->Spin();
        benchmark::DoNotOptimize(game.Frame());
    }
}
BENCHMARK(BM_ReelsSpinningFrame)->Unit(benchmark::kMillisecond);

// The gem shop's items page standing still.
void BM_ShopStillFrame(benchmark::State& state) {
    Progression game;
    game.Open(10);
    for (auto _ : state) benchmark::DoNotOptimize(game.Frame());
}
BENCHMARK(BM_ShopStillFrame)->Unit(benchmark::kMillisecond);

}  // namespace
