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
#include "SampleDesktop.h"

using namespace engine;

namespace {

bool HasEvents() { return RandomEvents::Instance && MiniGamesController::Instance; }

// The events' day on the sample desktop: the pause counts down, the countdowns look at their timers,
// the day's chance is drawn and fails (the chance stays below any roll).
void BM_RandomEventsDailyUpdate(benchmark::State& state) {
    bench::SampleDesktop game("pf-events-bench", {}, 10);
    if (!HasEvents()) {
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
}
BENCHMARK(BM_RandomEventsDailyUpdate)->Unit(benchmark::kMicrosecond);

// A frame of the hacker attack while its bar runs, on the software renderer at 1600 x 900.
void BM_HackerAttackBarFrame(benchmark::State& state) {
    bench::SampleDesktop game("pf-attack-bench", {}, 10);
    if (!HasEvents()) {
        state.SkipWithError("no hacker attack on the game screen");
        return;
    }
    HackerAttackMiniGame& attack = *MiniGamesController::Instance->hackerAttack;
    RandomEvents::Instance->HoldPause();
    attack.StartHackersAttack(100'000);
    game.Frames(200);  // the announcement has passed, the terminal is shown
    attack.ClickButton(attack.correctButton);
    for (auto _ : state) {
        if (attack.Fill() > 0.9f) attack._attackStarted = false;  // the bar runs on, never to the end
        benchmark::DoNotOptimize(game.Frame());
    }
}
BENCHMARK(BM_HackerAttackBarFrame)->Unit(benchmark::kMillisecond);

}  // namespace
