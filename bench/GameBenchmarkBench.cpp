#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "core/Data.h"
#include "engine/CanvasRenderer.h"
#include "engine/Device.h"
#include "engine/FileSystem.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Screens.h"
#include "engine/SdlRenderer.h"
#include "engine/World.h"
#include "game/ShellGame.h"
#include "gamebench/GameTesting.h"
#include "platform/NetworkDate.h"
#include "shell/DesktopScreen.h"

using namespace engine;

// The game benchmark on the game screen, software renderer: a gameplay video run at FHD (the main
// thread's frame, the worker decoding ahead), and opening the list with all 16 logos cached on disk.
namespace {

struct Screen {
    std::unique_ptr<SdlRenderer> renderer;
    explicit Screen(int width, int height) : renderer(SdlRenderer::CreateOffscreen(width, height)) {
        const auto folder = std::filesystem::temp_directory_path() / "pf-gamebench-bench";
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        FileSystem::SetDataFolder(folder);
        World::Instance().Reset();
        Data::Reset();
        Data::Initialize();
        shell::DesktopScreen::FillSample();
        Data::SetBoolSetting("TrainingFinished", true);
        Data::SetBoolSetting("BaseTrainingPassed", true);
        std::vector<int> all;
        for (int i = 0; i < 16; ++i) all.push_back(i);
        Data::SetIntArray("games_released", all);
        Data::SetFloatSetting("SoundsVolume", 0.8f);
        // The logos and the first game's clip as a player has them after a first run.
        const auto shipped = Resources::Root() / "GameBenchmark";
        std::filesystem::create_directories(folder / "GameLogos");
        for (const auto& entry : std::filesystem::directory_iterator(shipped / "logos"))
            std::filesystem::copy_file(entry.path(), folder / "GameLogos" / entry.path().filename());
        std::filesystem::create_directories(folder / "Games");
        std::filesystem::copy_file(shipped / "videos" / "half_life_2.mp4", folder / "Games" / "half_life_2.mp4");
        game::ShellGame::RegisterScreens();
        LayoutSpace::SetWindowSize(width, height);
        platform::NetworkDate::Set(std::make_unique<platform::DeviceNetworkDate>());
        Screens::Load("MainScene");
        Frames(120);
    }
    ~Screen() { World::Instance().Reset(); }
    bool Frame() {
        World::Instance().Step(1.0f / 60.0f);
        return CanvasRenderer::Instance().Draw(*renderer);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
};

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Frames of a video run of "Half-Life 2" at FHD, Low, with sound: the main thread uploads the frame due
// and draws; "median_ms" is the median frame (budget 8 ms).
void BM_GameBenchmarkVideoRunFrameFHD(benchmark::State& state) {
    Screen screen(1920, 1080);
    Data::SetBoolSetting("use_gameplay_videos", true);
    GameTesting::SetDeviceAssembly(std::vector<int>(23, 6), std::vector<int>(23, 6), {5, 5, 5}, std::vector<int>(36, 3), 1, 100, 100, 1);
    auto* manager = GameTesting::Instance;
    manager->OpenGameManager(false);
    screen.Frames(30);
    manager->ClickGame(0);
    manager->ClickResolutionButton(1);
    screen.Frames(30);
    std::vector<double> frames;
    auto start = [&] {
        manager->ClickRunButton();
        screen.Frames(170);  // loading: the run starts at 2.5 s, the cover is gone at 3.5 s
        if (!manager->GameRunning()) state.SkipWithError("the run did not start");
    };
    start();
    for (auto _ : state) {
        if (!manager->GameRunning() || manager->RunEnding()) {
            state.PauseTiming();
            screen.Frames(40);
            manager->CloseResults();
            screen.Frames(30);
            start();
            state.ResumeTiming();
        }
        const auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(screen.Frame());
        frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    state.counters["median_ms"] = Median(frames);
    state.counters["shown"] = manager->VideoFramesShown();
}
BENCHMARK(BM_GameBenchmarkVideoRunFrameFHD)->Unit(benchmark::kMillisecond)->Iterations(900);

// "test games" with the logos not yet loaded in this run but all 16 cached: the call, the logos read
// from their files, the 16 rows built and the first frame of the list (budget 150 ms).
void BM_GameManagerOpenWith16CachedLogos(benchmark::State& state) {
    Screen screen(1600, 900);
    for (auto _ : state) {
        state.PauseTiming();
        if (auto* old = GameTesting::Instance) GameObject::Destroy(old->Owner());
        screen.Frames(1);
        GameTesting::LogosLoaded = false;
        GameTesting::GameLogos.clear();
        Device::SetInternetReachability(Device::Reachability::NotReachable);  // its start loads nothing
        auto* manager = GameTesting::Build(nullptr);
        screen.Frames(2);
        Device::SetInternetReachability(Device::Reachability::ViaLocalAreaNetwork);
        state.ResumeTiming();
        manager->OpenGameManager(false);
        benchmark::DoNotOptimize(screen.Frame());
        if (!GameTesting::LogosLoaded || manager->rows.size() != 16) state.SkipWithError("the list did not load");
        state.PauseTiming();
        manager->CloseGameManager();
        screen.Frames(30);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GameManagerOpenWith16CachedLogos)->Unit(benchmark::kMillisecond)->Iterations(15);

}  // namespace
