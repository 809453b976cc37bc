/*
 * Brings up the game's main screen on an offscreen renderer over an emptied save, so benchmarks
 * can time it. The constructor fills the save first and loads the screen last, so the screen is
 * built from finished data. After that, callers advance the shared world in fixed 1/60 s steps,
 * with or without drawing. World and save are process-wide, so two of these objects alive at once
 * would share them.
 */
#include "SampleDesktop.h"

#include <filesystem>

#include "core/Data.h"
#include "engine/CanvasRenderer.h"
#include "engine/FileSystem.h"
#include "engine/RectTransform.h"
#include "engine/Screens.h"
#include "engine/World.h"
#include "game/ShellGame.h"
#include "platform/NetworkDate.h"
#include "shell/DesktopScreen.h"

namespace bench {

void FreshSave(const char* folder) {
    const auto path = std::filesystem::temp_directory_path() / folder;
    // The folder name is fixed, so whatever an earlier run left there is deleted first.
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    engine::FileSystem::SetDataFolder(path);
    engine::World::Instance().Reset();
    Data::Reset();
    Data::Initialize();
}

SampleDesktop::SampleDesktop(const char* folder, const std::function<void()>& setUp, int settleFrames)
    : renderer(engine::SdlRenderer::CreateOffscreen(1600, 900)) {
    FreshSave(folder);
    shell::DesktopScreen::FillSample();
    Data::SetBoolSetting("TrainingFinished", true);
    Data::SetBoolSetting("BaseTrainingPassed", true);
    if (setUp) setUp();
    game::ShellGame::RegisterScreens();
    engine::LayoutSpace::SetWindowSize(1600, 900);
    // No network in a benchmark: the daily features run on the computer's clock.
    platform::NetworkDate::Set(std::make_unique<platform::DeviceNetworkDate>());
    engine::Screens::Load("MainScene");
    Frames(settleFrames);  // past the start's animations and blur burst
}

// Runs before the renderer member is destroyed, so the world is emptied while its renderer still
// exists.
SampleDesktop::~SampleDesktop() { engine::World::Instance().Reset(); }

bool SampleDesktop::Frame() {
    engine::World::Instance().Step(1.0f / 60.0f);
    return engine::CanvasRenderer::Instance().Draw(*renderer);
}

void SampleDesktop::Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
}

void SampleDesktop::Steps(int n) {
    for (int i = 0; i < n; ++i) engine::World::Instance().Step(1.0f / 60.0f);
}

}  // namespace bench
