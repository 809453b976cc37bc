#pragma once
// The game benchmark screen, "Game Manager": the benchmark games with their logos, a game's page (buy it
// for gems or earn one run by an advert, download its gameplay video or still, choose graphics level and
// resolution) and the timed test run whose frame rate and loads are simulated for the device under test.
// It lies over the game screen as one full-screen panel; its component stays on an always-active layer so
// the logos keep downloading while it is hidden.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/JsonRecord.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Tween.h"
#include "gamebench/GameTestingUtility.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class RawImage;
class Sprite;
class Text;
class VideoPlayer;
}  // namespace engine

class GameTestingResultsPanel;

class GameTesting : public engine::Component {
public:
    struct Game {
        std::string id;
        std::string title;
        std::string logoLink;
        std::string gameplayVideoLink;
        int price = 0;
        std::vector<int> cpuRequirements;
        std::vector<int> gpuRequirements;
        int releaseOrder = 0;
        std::string previewImageLink;
        bool operator==(const Game&) const = default;
        static constexpr auto Fields() {
            return std::tuple{Field{"id", &Game::id}, Field{"title", &Game::title}, Field{"logoLink", &Game::logoLink},
                              Field{"gameplayVideoLink", &Game::gameplayVideoLink}, Field{"price", &Game::price},
                              Field{"cpuRequirements", &Game::cpuRequirements}, Field{"gpuRequirements", &Game::gpuRequirements},
                              Field{"releaseOrder", &Game::releaseOrder}, Field{"previewImageLink", &Game::previewImageLink}};
        }
    };
    struct GameList {
        std::vector<Game> values;
        static constexpr auto Fields() { return std::tuple{Field{"values", &GameList::values}}; }
    };
    struct DeviceAssembly {
        std::vector<int> cpuValues, gpuValues, ramValues, osValues;
        int ramAmount = 1;
        int cpuMaxHeatRelease = 100;
        int gpuMaxHeatRelease = 100;
        int gpuNumber = 1;
        int ramOffice = 0;  // whose memory table rates ramValues: 0 phone, 1 tablet
    };

    static constexpr std::array<const char*, 4> GRAPHICS_LEVELS{"Low", "Medium", "High", "Ultra"};
    static constexpr std::array<const char*, 5> RESOLUTIONS{"HD | 1280x720", "FHD | 1920x1080", "2K | 2560x1440",
                                                            "4K | 3840x2160", "8K | 7680x4320"};
    // Download caps and the largest side of a logo or still.
    static constexpr std::size_t MaxLogoBytes = 2u << 20, MaxStillBytes = 8u << 20, MaxVideoBytes = 32u << 20;
    static constexpr int MaxPictureSide = 4096;

    static inline GameTesting* Instance = nullptr;
    static inline std::vector<Game> Games;
    // Whether each game of the list may be listed and its files touched (checked when the list is read).
    static inline std::vector<bool> GameUsable;
    static inline std::vector<std::shared_ptr<engine::Sprite>> GameLogos;
    static inline bool LogosLoaded = false;

    // The device under test and the product its runs are recorded for.
    static inline std::optional<DeviceAssembly> deviceAssembly;
    static inline int _officeId = 0, _company = 0, _id = 0;
    static inline bool _recordResults = false;
    // Explicit values: nothing is recorded.
    static void SetDeviceAssembly(std::vector<int> cpuValues, std::vector<int> gpuValues, std::vector<int> ramValues,
                                  std::vector<int> osValues, int ramAmount, int cpuMaxHeatRelease, int gpuMaxHeatRelease,
                                  int gpuNumber);
    // The player's phone or tablet (office 0 or 1) number id.
    static void SetDeviceAssembly(int office, int id);
    // A rival's phone or tablet.
    static void SetDeviceAssembly(int office, int company, int id);

    // The built-in list (JSON) and the list read from a remote text (blank or no game: the built-in one).
    static const std::string& BuiltInList();
    static std::vector<Game> ReadGames(const std::string& remoteText);
    // Whether a game's data may build file names and be run: a plain id, a video link ending .mp4 or
    // .webm, an allowed logo link, four requirements above 0 at each graphics level.
    static bool IsUsable(const Game& game);
    // The extension of a link's path (query and fragment cut), with its dot.
    static std::string LinkExtension(const std::string& link);
    // Shown rows: "games_released", 3 entries or fewer count as absent; indices outside the list skipped.
    static std::vector<int> ReleasedGames();

    // The screen over `root` (the game screen's canvas).
    static GameTesting* Build(engine::GameObject* root);
    // Where the desktop mock's background is hidden and shown again around a screen opened from it.
    static inline std::function<void(bool shown)> osBackground;

    // ---- views (made by Build) ----
    engine::Ref<engine::CanvasGroup> gameManagerPanel;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Image> titleIcon;
    engine::Ref<engine::CanvasGroup> list, loadingMark, noInternet, gamePage;
    engine::Ref<engine::GameObject> listContent;
    engine::Ref<engine::Text> videoNote, stillNote;
    engine::Ref<engine::Image> pageIcon;
    engine::Ref<engine::CanvasGroup> purchaseControls, downloadButton, progress, errorMark, runControls;
    engine::Ref<engine::Text> priceText, progressText;
    engine::Ref<engine::Image> progressBar;
    engine::Ref<engine::Text> graphicsLabel, resolutionLabel;
    std::array<engine::Ref<engine::CanvasGroup>, 2> graphicsArrows, resolutionArrows;
    engine::Ref<engine::CanvasGroup> errorText;
    engine::Ref<engine::Text> errorTextLabel;
    engine::Ref<engine::CanvasGroup> loadingBackground, loadingLogo;
    engine::Ref<engine::Image> loadingLogoImage;
    engine::Ref<engine::CanvasGroup> runPanel;
    engine::Ref<engine::RawImage> runPicture;
    engine::Ref<engine::Image> runLogo;
    engine::Ref<engine::Text> statisticsText, runProgressText;
    engine::Ref<engine::Image> runProgressBar;
    engine::Ref<engine::CanvasGroup> finishButton, quitButton;
    engine::Ref<engine::CanvasGroup> resultsCard;
    engine::Ref<engine::Image> resultsLogo;
    engine::Ref<engine::Text> resultsText;
    std::vector<engine::Ref<engine::GameObject>> rows;
    engine::Ref<GameTestingResultsPanel> resultsPanel;

    GameTesting();
    ~GameTesting() override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void OpenGameManager(bool fromOs);
    // The mock desktop's game-manager button: the screen over the mock (`desktop` is its layer), testing
    // the player's newest phone or tablet (none: runs are refused).
    void OpenFromOs(engine::GameObject* desktop);
    // The mock's boot: the screen is hidden at once, a run in it abandoned.
    void HideGameManager();
    // The player's released phone or tablet of the latest release date (office, id), if any.
    static std::optional<std::pair<int, int>> NewestDevice();
    void CloseGameManager();
    void RefreshButtonClick();
    void ClickGame(int index);
    void ClickGraphicsLevelButton(int step);
    void ClickResolutionButton(int step);
    void ClickBuyGame();
    void ClickFreeRun();
    void DownloadButtonClick();
    void DeleteButtonClick();
    void ClickRunButton();
    void QuitGameTesting();
    void FinishGameTesting();
    void LoadLogos();
    void CloseResults();
    // Cancel: the shown back or close control.
    void Cancel();
    // Screenshots: "gamemanager" (the list), "-buy", "-download", "-ready", "-loading", "-run", "-video", "-card", "-offline".
    void StageSample(const std::string& panel);

    // What a test reads back.
    bool IsOpen() const;
    bool FromOs() const { return _fromOs; }
    bool InfoOpened() const { return _infoOpened; }
    bool IsLoading() const { return _isLoading; }
    bool LoadingGame() const { return _loadingGame; }
    bool FreeRun() const { return _freeRun; }
    bool GameRunning() const { return gameRunning; }
    bool RunEnding() const { return _ending; }
    bool StillLoaded() const { return _gamePreviewLoaded; }
    bool UseGameplayVideos() const { return _useGameplayVideos; }
    int RunningGameId() const { return _runningGameId; }
    int SelGraphicsLevel() const { return _selGraphicsLevel; }
    int SelResolution() const { return _selResolution; }
    float TotalTestingTime() const { return totalTestingTime; }
    float ElapsedTime() const { return _time; }
    int Frames() const { return _frames; }
    int Fps() const { return _fps; }
    int Cpu() const { return _cpu; }
    int Gpu() const { return _gpu; }
    GameTestingUtility::Targets RunTargets() const { return _targets; }
    std::int64_t LastShownVideoFrame() const { return _lastVideoFrame; }
    int VideoFramesShown() const { return _videoFramesShown; }
    bool FinishButtonShown() const { return _finishShown; }
    engine::VideoPlayer* Player() const { return _player.get(); }
    std::string ResultsTextValue() const;
    // Files of a game in the data folder.
    static std::filesystem::path LogoFile(const Game& game);
    static std::filesystem::path StillFile(const Game& game);
    static std::filesystem::path VideoFile(const Game& game, const std::string& extension);
    bool IsDownloaded(int index) const;

private:
    engine::Routine StageRoutine(std::string panel);
    void ReadSettings();
    void StartLogoDownload();
    void NextLogo(std::size_t index, bool retried);
    void LoadLogo(std::size_t index, bool fetched, bool retried);
    void EndLogoDownload(bool success);
    void ShowListing();
    void BuildRows();
    void ShowPageControls(bool fadeRunIn);
    void SetArrows(std::array<engine::Ref<engine::CanvasGroup>, 2>& arrows, int selection, int count);
    void OwnedOrFree(bool delayRun);
    void DownloadFailed();
    void StartRun();
    void RefuseRun(const std::string& key);
    void RunFrame(float dt);
    void EndRunMedia(bool resumeMusic);
    const Game* RunningGame() const;
    bool Bought(int index) const;
    void RefreshStatistics();
    void RefreshResults();
    void KeepPageFocus();
    void LowerFromOs();

    bool _fromOs = true;
    bool _infoOpened = false;
    bool _isLoading = false;
    bool _loadingGame = false;
    int _runningGameId = 0;
    bool _freeRun = false;
    int _selGraphicsLevel = 0;
    int _selResolution = 0;
    bool _useGameplayVideos = false;
    bool _gamePreviewLoaded = false;
    float totalTestingTime = 20.0f;
    bool _rowsBuilt = false;
    // Over the mock desktop: the sort order the wallet's panel layer had before it was raised with us.
    bool _overOs = false;
    int _gemsOrder = 0;
    std::uint64_t _logoDownload = 0, _gameDownload = 0;

    // The run.
    bool gameRunning = false;
    bool _ending = false;
    bool _starting = false;
    GameTestingUtility::Targets _targets;
    int _fps = 60, _cpu = 50, _gpu = 95;
    double _sumFps = 0, _sumCpu = 0, _sumGpu = 0;
    int _minFps = 100000, _maxFps = 0, _minCpu = 100, _maxCpu = 0, _minGpu = 100, _maxGpu = 0;
    int _frames = 0;
    float _time = 0;
    float _sinceVideoFrame = 0;
    std::int64_t _lastVideoFrame = -1;
    int _videoFramesShown = 0;
    bool _finishShown = false;
    float _soundTime = -1;
    std::shared_ptr<engine::Sprite> _stillSprite;
    std::unique_ptr<engine::VideoPlayer> _player;
    int _bufferWidth = 1280, _bufferHeight = 720;
    engine::Tween _spin, _timeline, _runStart, _errorFade, _downloadTimeline;
};
