// The screenshots' stages of the game manager: the list, each page state, loading, a run and its card,
// the offline notice.
#include "core/Data.h"
#include "engine/Device.h"
#include "engine/FileSystem.h"
#include "engine/Resources.h"
#include "engine/Routine.h"
#include "gamebench/GameTesting.h"
#include "platform/Downloads.h"

namespace {

// The folder is made first, with the error-code overload, so a directory that cannot be created
// raises no exception here and the copy is still tried.
void CopyStill(const GameTesting::Game& game) {
    std::error_code error;
    std::filesystem::create_directories(GameTesting::StillFile(game).parent_path(), error);
    engine::FileSystem::Copy(engine::Resources::Root() / "GameBenchmark" / "stills" / (game.id + ".png"), GameTesting::StillFile(game));
}

}  // namespace

// The name is taken by value because the coroutine outlives the StageSample call that starts it; a
// reference would dangle after the first wait.
engine::Routine GameTesting::StageRoutine(std::string panel) {
    if (panel == "gamemanager-offline") {
        engine::Device::SetInternetReachability(engine::Device::Reachability::NotReachable);
        OpenGameManager(false);
        co_return;
    }
    // The catalogue's newest phone, with the sample's processor and system.
    const int phone = std::max(0, Data::GetInt("SmartphoneAmount", 1) - 1);
    // An amount of 5 selects phone 4, and an amount of 0 is held at index 0 instead of -1. The
    // device is set before the manager opens.
    SetDeviceAssembly(0, phone);
    OpenGameManager(false);
    co_await engine::WaitUntil([] { return LogosLoaded; });
    co_await engine::WaitSeconds(0.3);
    if (panel == "gamemanager") co_return;
    if (panel == "gamemanager-buy") {
        ClickGame(1);
        co_return;
    }
    if (panel == "gamemanager-download") {
        ClickGame(2);
        co_await engine::WaitSeconds(0.4);
        DownloadButtonClick();
        co_return;
    }
    if (panel == "gamemanager-video") {
        // The shipped clip as if downloaded, gameplay videos on.
        Data::SetBoolSetting("use_gameplay_videos", true);
        // Runs after the setting is stored, so that it reads the new value.
        ReadSettings();
        const auto clip = VideoFile(Games[0], ".mp4");
        std::error_code error;
        std::filesystem::create_directories(clip.parent_path(), error);
        engine::FileSystem::Copy(engine::Resources::Root() / "GameBenchmark" / "videos" / (Games[0].id + ".mp4"), clip);
    }
    CopyStill(Games[0]);
    // Written only after the buy and download stages have returned, so those two show the save's
    // own released games.
    Data::SetIntArray("games_released", {0, 1, 2, 3, 4, 5, 6, 7});
    ClickGame(0);
    co_await engine::WaitSeconds(0.4);
    ClickResolutionButton(1);
    ClickGraphicsLevelButton(3);
    if (panel == "gamemanager-ready") co_return;
    // From here the stages differ only in when they stop: loading at once, run and video after 4
    // seconds, and any other name after 6, with the run finished.
    ClickRunButton();
    if (panel == "gamemanager-loading") co_return;
    co_await engine::WaitSeconds(4.0);
    if (panel == "gamemanager-run" || panel == "gamemanager-video") co_return;
    co_await engine::WaitSeconds(2.0);
    FinishGameTesting();
}

void GameTesting::StageSample(const std::string& panel) { StartRoutine(StageRoutine(panel)); }
