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
#include "operations/Employees.h"
#include "SampleDesktop.h"
#include "shell/Office.h"
#include "ui/RectTransformExtensions.h"
#include "game/ShellGame.h"
#include "shell/UIController.h"

using namespace engine;

namespace {

// The top office full (42 desks) on the sample desktop, at fast speed, on the software renderer at
// 1600 x 900: every member's markers rise each game day (one second), the rows show their states.
void BM_OfficeFortyTwoDesksRaisingMarkers(benchmark::State& state) {
    bench::SampleDesktop game("pf-staff-bench");
    if (!Employees::Instance || !shell::UIController::Instance) {
        state.SkipWithError("no staff app on the desktop");
        return;
    }
    Employees::Instance->StageSample("office9");
    TimeController::TactSpeed = 2;
    int frames = 0;
    for (auto _ : state) {
        if (++frames % 60 == 0)
            if (auto* office = shell::UIController::Instance->office.Get())
                for (int desk = 0; desk < 42; ++desk) office->GeneratePoints(desk, 4, desk % 3 == 0 ? 3 : 0);
        benchmark::DoNotOptimize(game.Frame());
    }
}
BENCHMARK(BM_OfficeFortyTwoDesksRaisingMarkers)->Unit(benchmark::kMillisecond);

}  // namespace
