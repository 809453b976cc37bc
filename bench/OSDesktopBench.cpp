#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "core/Data.h"
#include "core/LanguageController.h"
#include "engine/CanvasRenderer.h"
#include "engine/FileSystem.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/SdlRenderer.h"
#include "engine/World.h"
#include "previews/OSApp.h"
#include "previews/OSDesktopDesign.h"
#include "previews/OSDesktopScreen.h"
#include "previews/OSMusicApp.h"
#include "previews/OSPreview.h"

using namespace engine;

namespace {

// The mock desktop on the software renderer at 1600 x 900, with every app and widget.
struct Mock {
    std::unique_ptr<SdlRenderer> renderer = SdlRenderer::CreateOffscreen(1600, 900);
    OSPreview::Design design;
    Mock() {
        const auto folder = std::filesystem::temp_directory_path() / "pf-osdesktop-bench";
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        FileSystem::SetDataFolder(folder);
        World::Instance().Reset();
        Data::Reset();
        Data::Initialize();
        if (const auto english = Resources::LoadText("Languages/lang-0")) LanguageController::LoadFromText(*english);
        LayoutSpace::SetWindowSize(1600, 900);
        design = OSDesktopDesign::BuiltIn(OSDesktopDesign::Wallpapers());
        design.appLevels = std::vector<int>(OSPreview::AppCount, 3);
        design.widgetsLevel = 5;
        design.windowDesignLevel = 5;
        design.taskbarDesignLevel = 6;
        design.animationsLevel = 2;
    }
    ~Mock() { World::Instance().Reset(); }
    bool Frame() {
        World::Instance().Step(1.0f / 60.0f);
        return CanvasRenderer::Instance().Draw(*renderer);
    }
    void Close() {
        if (auto* layer = OSDesktopScreen::Layer()) GameObject::Destroy(layer);
        Frame();
    }
};

// Building the layer, applying the design and drawing its first frame.
void BM_OSDesktopOpen(benchmark::State& state) {
    Mock mock;
    for (auto _ : state) {
        OSDesktopScreen::OpenWith(mock.design);
        OSPreview::Instance->OpenDefaultPreview();
        benchmark::DoNotOptimize(mock.Frame());
        state.PauseTiming();
        mock.Close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OSDesktopOpen)->Unit(benchmark::kMillisecond);

// One frame of a window dragged over two others.
void BM_OSDesktopDragFrame(benchmark::State& state) {
    Mock mock;
    OSDesktopScreen::OpenWith(mock.design);
    auto* shell = OSPreview::Instance;
    shell->OpenDefaultPreview();
    for (int id : {3, 5, 0}) shell->OpenApp(id, false);
    for (int i = 0; i < 30; ++i) mock.Frame();
    auto& dragged = shell->apps[0]->Transform();
    float x = -300;
    for (auto _ : state) {
        x = x > 300 ? -300 : x + 7;
        dragged.SetAnchoredPosition({x, 40});
        benchmark::DoNotOptimize(mock.Frame());
    }
}
BENCHMARK(BM_OSDesktopDragFrame)->Unit(benchmark::kMillisecond);

// One frame with the six windows of the files, browser, app store, mail, music and antivirus open at
// app level 3 while a song plays (its bar and the widget's move every frame). Budget: 8 ms.
void BM_OSDesktopSixAppsPlayingFrame(benchmark::State& state) {
    Mock mock;
    OSDesktopScreen::OpenWith(mock.design);
    auto* shell = OSPreview::Instance;
    shell->OpenDefaultPreview();
    for (int id : {1, 2, 6, 4, 8, 7}) shell->OpenApp(id, false);
    for (int i = 0; i < 30; ++i) mock.Frame();
    if (auto* music = OSMusicApp::Instance) music->ClickPlayButton();
    for (auto _ : state) benchmark::DoNotOptimize(mock.Frame());
}
BENCHMARK(BM_OSDesktopSixAppsPlayingFrame)->Unit(benchmark::kMillisecond);

}  // namespace
