// What the real screens cost in a window on SDL's software renderer: a still menu and a still game
// screen for ten seconds of the real frame loop (CPU time of the process as a share of one core),
// the frame time of a kept frame, of a frame with a panel open and of a switch between panels,
// start to first frame, and resident memory at the menu.
//
// Needs a display (an X server such as Xvfb; DISPLAY set). Run by hand:
//   build/release/bench/bench_screens
//   PF_BENCH_ACCELERATED=1 build/release/bench/bench_screens   (SDL's accelerated renderer)
// The data folder is a fresh temporary one, so nothing of the player's is touched.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <spawn.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "core/Data.h"
#include "engine/Application.h"
#include "engine/CanvasRenderer.h"
#include "engine/Component.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Screens.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "shell/MainMenuUI.h"
#include "shell/SceneController.h"
#include "game/ShellGame.h"
#include "platform/NetworkDate.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

long ResidentKb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

void UseTemporaryDataFolder() {
    if (std::getenv("POCKET_FOUNDRY_DATA")) return;
    char folder[] = "/tmp/pf-bench-XXXXXX";
    if (mkdtemp(folder)) setenv("POCKET_FOUNDRY_DATA", folder, 1);
}

engine::Application::Options WindowOptions() {
    engine::Application::Options o;
    // PF_BENCH_ACCELERATED=1: SDL's default (accelerated) renderer instead, e.g. on a software GL driver.
    o.softwareRenderer = !std::getenv("PF_BENCH_ACCELERATED");
    return o;
}

// Quits the frame loop after a while of real time.
class QuitAfter : public engine::Component {
public:
    double seconds = 10;
    void Update() override {
        if (engine::Time::UnscaledNow() - start_ >= seconds) engine::Device::Quit();
    }
    void Start() override { start_ = engine::Time::UnscaledNow(); }

private:
    double start_ = 0;
};

// The window, the screens and a language already chosen (so no first-run panel covers the menu).
struct Game {
    engine::Application app{WindowOptions()};
    bool ok = false;
    Game() {
        UseTemporaryDataFolder();
        if (!std::getenv("DISPLAY")) return;
        game::ShellGame::RegisterScreens();
        if (!app.Start()) return;
        Data::Initialize();
        Data::SetIntSetting("Language", 0);
        ok = true;
    }
    void Show(const std::string& screen, float seconds = 1.5f) {
        engine::Screens::Load(screen);
        shell::SceneController::CurrentScene = shell::SceneController::SceneIndex(screen);
        Frames(static_cast<int>(seconds * 60));
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app.StepFrame(1.0f / 60.0f);
    }
    // Milliseconds per frame over `n` frames of `step`.
    template <class Step>
    double FrameMs(int n, Step step) {
        const auto begin = Clock::now();
        for (int i = 0; i < n; ++i) step();
        return Seconds(begin) * 1000.0 / n;
    }
    // Mean milliseconds of the kept frames (nothing drawn) among `n` frames.
    double KeptFrameMs(int n) {
        double sum = 0;
        int kept = 0;
        for (int i = 0; i < n; ++i) {
            const long before = app.FramesUnchanged();
            const auto begin = Clock::now();
            app.StepFrame(1.0f / 60.0f);
            if (app.FramesUnchanged() > before) {
                sum += Seconds(begin) * 1000.0;
                ++kept;
            }
        }
        return kept ? sum / kept : -1;
    }
    // The real frame loop for `seconds`: CPU time as a share of one core, in percent.
    double IdleCpuPercent(double seconds) {
        auto* quitter = engine::GameObject::Create("BenchQuit")->AddComponent<QuitAfter>();
        quitter->seconds = seconds;
        const double cpu = CpuSeconds();
        const auto begin = Clock::now();
        engine::Device::ClearQuitRequest();
        app.Run();
        const double share = (CpuSeconds() - cpu) / Seconds(begin) * 100.0;
        engine::Device::ClearQuitRequest();
        engine::GameObject::Destroy(quitter->Owner());
        Frames(1);
        return share;
    }
};

Game& TheGame() {
    static Game game;
    return game;
}

void StillScreen(benchmark::State& state, const std::string& screen) {
    Game& game = TheGame();
    if (!game.ok) {
        state.SkipWithError("needs a display (DISPLAY) for a window");
        return;
    }
    if (screen == "MainScene" && Data::GetIntSetting("SavesAmount", 0) == 0) {
        Data::StartNewSlot(0);
        Data::SetString("CompanyName", "Nimbus Labs");
        Data::SetIntSetting("SavesAmount", 1);
    }
    game.Show(screen);
    double cpu = 0, kept = 0;
    for (auto _ : state) {
        cpu = game.IdleCpuPercent(10.0);
        kept = game.KeptFrameMs(200);
    }
    state.counters["cpu_share_pct"] = cpu;
    state.counters["kept_frame_ms"] = kept;
    state.counters["frames_drawn"] = static_cast<double>(game.app.FramesDrawn());
}
void BM_StillMenu(benchmark::State& state) { StillScreen(state, "SampleScene"); }
void BM_StillGameScreen(benchmark::State& state) { StillScreen(state, "MainScene"); }
BENCHMARK(BM_StillMenu)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StillGameScreen)->Iterations(1)->Unit(benchmark::kMillisecond);

// Menu buttons 1 to 4 open the company-name, rival-names, save-slot and settings panels.
void BM_MenuPanels(benchmark::State& state) {
    Game& game = TheGame();
    if (!game.ok) {
        state.SkipWithError("needs a display (DISPLAY) for a window");
        return;
    }
    game.Show("SampleScene");
    auto* menu = shell::MainMenuUI::Instance();
    if (!menu) {
        state.SkipWithError("the menu did not build");
        return;
    }
    double stillOpen = 0, redrawnOpen = 0, switchMean = 0, switchWorst = 0, cpu = 0;
    for (auto _ : state) {
        menu->MenuButtonClick(4);
        game.Frames(90);
        stillOpen = game.KeptFrameMs(200);
        redrawnOpen = game.FrameMs(60, [&] {
            engine::CanvasRenderer::Instance().Invalidate();
            game.app.StepFrame(1.0f / 60.0f);
        });
        cpu = game.IdleCpuPercent(5.0);
        // Switching: settings -> saves -> settings, behind the black cover; every frame timed.
        std::vector<double> frames;
        for (int round = 0; round < 4; ++round) {
            menu->MenuButtonClick(round % 2 == 0 ? 3 : 4);
            for (int i = 0; i < 45; ++i) {
                const auto begin = Clock::now();
                game.app.StepFrame(1.0f / 60.0f);
                frames.push_back(Seconds(begin) * 1000.0);
            }
        }
        double sum = 0;
        for (double f : frames) sum += f;
        switchMean = sum / static_cast<double>(frames.size());
        switchWorst = *std::max_element(frames.begin(), frames.end());
    }
    state.counters["open_kept_ms"] = stillOpen;
    state.counters["open_redrawn_ms"] = redrawnOpen;
    state.counters["open_cpu_share_pct"] = cpu;
    state.counters["switch_mean_ms"] = switchMean;
    state.counters["switch_worst_ms"] = switchWorst;
}
BENCHMARK(BM_MenuPanels)->Iterations(1)->Unit(benchmark::kMillisecond);

// Start to first frame: a fresh process of this program starts the game as the executable does and
// reports when its first frame is on screen; then it waits for the menu and reports its memory.
int StartupChild() {
    const auto begin = Clock::now();
    UseTemporaryDataFolder();
    game::ShellGame::RegisterScreens();
    engine::Application app(WindowOptions());
    if (!app.Start()) return 2;
    engine::Screens::Load("InitializationScene");
    app.StepFrame(1.0f / 60.0f);
    std::printf("first_frame %.6f\n", Seconds(begin));
    std::fflush(stdout);
    // The boot screen hands over to the menu after 2.5 s; a second at the menu, in real time.
    auto last = Clock::now();
    while (Seconds(begin) < 8.0 && !(engine::Screens::CurrentName() == "SampleScene" && Seconds(begin) > 4.5)) {
        const auto now = Clock::now();
        app.StepFrame(static_cast<float>(std::clamp(std::chrono::duration<double>(now - last).count(), 0.001, 0.1)));
        last = now;
        usleep(16000);
    }
    std::printf("menu %s rss_kb %ld\n", engine::Screens::CurrentName().c_str(), ResidentKb());
    std::fflush(stdout);
    return 0;
}

void BM_StartToFirstFrame(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("needs a display (DISPLAY) for a window");
        return;
    }
    double first = 0, rssMb = 0;
    for (auto _ : state) {
        int out[2];
        if (pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::string self = "/proc/self/exe", flag = "--startup-child";
        char* argv[] = {self.data(), flag.data(), nullptr};
        const auto begin = Clock::now();
        pid_t pid = 0;
        const int rc = posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        if (rc != 0) {
            close(out[0]);
            state.SkipWithError("could not start the child");
            return;
        }
        FILE* in = fdopen(out[0], "r");
        char line[256];
        while (in && std::fgets(line, sizeof line, in)) {
            if (std::strncmp(line, "first_frame", 11) == 0) first = Seconds(begin);
            if (const char* p = std::strstr(line, "rss_kb ")) rssMb = std::atof(p + 7) / 1024.0;
        }
        if (in) std::fclose(in);
        int status = 0;
        waitpid(pid, &status, 0);
    }
    state.counters["first_frame_s"] = first;
    state.counters["menu_rss_MB"] = rssMb;
}
BENCHMARK(BM_StartToFirstFrame)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--startup-child") == 0) return StartupChild();
    platform::NetworkDate::Set(std::make_unique<platform::DeviceNetworkDate>());  // no network in a benchmark
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
