#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "core/Data.h"
#include "core/TimeController.h"
#include "engine/CanvasRenderer.h"
#include "engine/FileSystem.h"
#include "engine/GameObject.h"
#include "engine/Screens.h"
#include "engine/SdlRenderer.h"
#include "engine/World.h"
#include "game/ShellGame.h"
#include "operations/HackerAttackMiniGame.h"
#include "operations/MiniGamesController.h"
#include "operations/RandomEvents.h"
#include "shell/DesktopScreen.h"

using namespace engine;

namespace {

bool SampleGame(const char* name) {
    const auto folder = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    FileSystem::SetDataFolder(folder);
    World::Instance().Reset();
    Data::Reset();
    Data::Initialize();
    shell::DesktopScreen::FillSample();
    Data::SetBoolSetting("TrainingFinished", true);
    Data::SetBoolSetting("BaseTrainingPassed", true);
    game::ShellGame::RegisterScreens();
    LayoutSpace::SetWindowSize(1600, 900);
    Screens::Load("MainScene");
    for (int i = 0; i < 10; ++i) World::Instance().Step(1.0f / 60.0f);
    return RandomEvents::Instance && MiniGamesController::Instance;
}

// The events' day on the sample desktop: the pause counts down, the countdowns look at their timers,
// the day's chance is drawn and fails (the chance stays below any roll).
void BM_RandomEventsDailyUpdate(benchmark::State& state) {
    if (!SampleGame("pf-events-bench")) {
        state.SkipWithError("no random events on the game screen");
        return;
    }
    RandomEvents& events = *RandomEvents::Instance;
    TimeController::Day = 10;
    TimeController::Month = 5;
    for (auto _ : state) {
        events.timer = 0;
        events.eventChance = -1.0f;
        events.DailyUpdate();
    }
    World::Instance().Reset();
}
BENCHMARK(BM_RandomEventsDailyUpdate)->Unit(benchmark::kMicrosecond);

// A frame of the hacker attack while its bar runs, on the software renderer at 1600 x 900.
void BM_HackerAttackBarFrame(benchmark::State& state) {
    std::unique_ptr<SdlRenderer> renderer = SdlRenderer::CreateOffscreen(1600, 900);
    if (!SampleGame("pf-attack-bench")) {
        state.SkipWithError("no hacker attack on the game screen");
        return;
    }
    auto frame = [&] {
        World::Instance().Step(1.0f / 60.0f);
        return CanvasRenderer::Instance().Draw(*renderer);
    };
    HackerAttackMiniGame& attack = *MiniGamesController::Instance->hackerAttack;
    RandomEvents::Instance->HoldPause();
    attack.StartHackersAttack(100'000);
    for (int i = 0; i < 200; ++i) frame();  // the announcement has passed, the terminal is shown
    attack.ClickButton(attack.correctButton);
    for (auto _ : state) {
        if (attack.Fill() > 0.9f) attack._attackStarted = false;  // the bar runs on, never to the end
        benchmark::DoNotOptimize(frame());
    }
    World::Instance().Reset();
}
BENCHMARK(BM_HackerAttackBarFrame)->Unit(benchmark::kMillisecond);

}  // namespace
