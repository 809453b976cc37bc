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
#include "previews/FileExplorerApp.h"
#include "previews/OSApp.h"
#include "previews/OSDesktopDesign.h"
#include "previews/OSDesktopScreen.h"
#include "previews/OSPreview.h"

using namespace engine;

namespace {

// A section click of the file explorer at app level 3 on the software renderer (1600 x 900): the rows
// refilled and the frame that lays them out and draws them.
void BM_FilesSectionClick(benchmark::State& state) {
    auto renderer = SdlRenderer::CreateOffscreen(1600, 900);
    const auto folder = std::filesystem::temp_directory_path() / "pf-osdesktop-files-bench";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    FileSystem::SetDataFolder(folder);
    World::Instance().Reset();
    Data::Reset();
    Data::Initialize();
    if (const auto english = Resources::LoadText("Languages/lang-0")) LanguageController::LoadFromText(*english);
    LayoutSpace::SetWindowSize(1600, 900);
    auto design = OSDesktopDesign::BuiltIn(OSDesktopDesign::Wallpapers());
    design.appLevels = std::vector<int>(OSPreview::AppCount, 3);
    design.windowDesignLevel = 5;
    design.animationsLevel = 2;
    OSDesktopScreen::OpenWith(design);
    auto* shell = OSPreview::Instance;
    shell->OpenDefaultPreview();
    shell->OpenApp(1, false);
    auto* files = shell->apps[1]->Owner()->GetComponent<FileExplorerApp>();
    for (int i = 0; i < 30; ++i) {
        World::Instance().Step(1.0f / 60.0f);
        CanvasRenderer::Instance().Draw(*renderer);
    }
    int section = 0;
    for (auto _ : state) {
        // Images (21 rows) and text files (7) in turn: each click hides or shows most of the pool.
        section = section == 1 ? 2 : 1;
        files->ClickSection(section);
        if (state.range(0) != 0) {
            World::Instance().Step(1.0f / 60.0f);
            benchmark::DoNotOptimize(CanvasRenderer::Instance().Draw(*renderer));
        }
    }
    if (auto* layer = OSDesktopScreen::Layer()) GameObject::Destroy(layer);
    World::Instance().Step(1.0f / 60.0f);
    World::Instance().Reset();
}
// 0: the refill alone; 1: with the frame after it.
BENCHMARK(BM_FilesSectionClick)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
