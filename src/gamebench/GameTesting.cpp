/*
 * Runs a mock game benchmark: it lists games, fetches their logos and media, and plays a timed run
 * whose frame rate and load figures come from the parts of a chosen device. Start reads the list
 * and begins the logo chain, OpenGameManager shows the list, ClickGame opens a page, and
 * ClickRunButton, StartRun and RunFrame carry the run to its results card. A game is known by its
 * index in Games; GameUsable, GameLogos and the rows use the same index. The flags for starting,
 * running, ending and loading decide which clicks are accepted. A device has to be set before a
 * run, or the run is refused. Delayed steps hold weak references, because the screen can be gone
 * when they fire.
 */
#include "gamebench/GameTesting.h"

#include "gamebench/GameTestingResultsPanel.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <regex>
#include <system_error>

#include "core/CustomDebug.h"
#include "core/CustomMath.h"
#include "core/Data.h"
#include "core/LanguageController.h"
#include "core/Numbers.h"
#include "core/Variables.h"
#include "engine/Canvas.h"
#include "engine/Device.h"
#include "engine/EventSystem.h"
#include "engine/FileSystem.h"
#include "engine/GameObject.h"
#include "engine/HttpClient.h"
#include "engine/Image.h"
#include "engine/Random.h"
#include "engine/Selectable.h"
#include "engine/RawImage.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/Texture.h"
#include "engine/Time.h"
#include "engine/VideoPlayer.h"
#include "core/TimeController.h"
#include "platform/Downloads.h"
#include "previews/OSDesktopHooks.h"
#include "previews/OSPreview.h"
#include "platform/RemoteSettings.h"
#include "progression/AdsController.h"
#include "progression/DailyQuests.h"
#include "shell/MusicController.h"
#include "ui/Fade.h"
#include "ui/PanelStack.h"

using engine::CanvasGroup;
using engine::Tweens;

namespace {

// The resting order: OpenFromOs uses it as a floor when it raises the layer, and LowerFromOs
// returns to it.
constexpr int OwnSortOrder = 26;  // as GameTestingBuild.cpp lays the layer out

bool Online() { return engine::Device::InternetReachability() != engine::Device::Reachability::NotReachable; }

// Switches a group without a fade. Tweens on the group are killed first, or a fade still running
// would go on changing the alpha set here. Passing shown with alpha 0 gives an active but
// invisible group, ready for a tween of the caller's own.
void Show(CanvasGroup* group, bool shown, float alpha = 1.0f) {
    if (!group) return;
    Tweens::Kill(group);
    group->Owner()->SetActive(shown);
    group->SetAlpha(shown ? alpha : 0.0f);
}

void FadeIn(CanvasGroup* group, float time = 0.25f, float delay = 0.0f) {
    if (group) ui::Fade::In(group, time, delay);
}
// An inactive group is left alone, so callers can fade out a control without knowing whether it
// was showing.
void FadeOut(CanvasGroup* group, float time = 0.25f, float delay = 0.0f) {
    if (group && group->Owner()->ActiveSelf()) ui::Fade::Out(group, time, delay);
}

// A layer over the screen that takes the keys while it shows (the run, the results card).
void OpenLayer(CanvasGroup* group, std::function<void()> cancel, bool atOnce) {
    // With a panel stack the cancel handler is registered before the layer opens, so the layer is
    // not up without one. Without a stack the handler is dropped and the layer is merely shown.
    if (!group) return;
    if (auto* stack = ui::PanelStack::Current()) {
        stack->SetOnCancel(group, std::move(cancel));
        if (atOnce) stack->Show(group);
        else stack->Open(group);
    } else if (atOnce) {
        Show(group, true);
    } else {
        FadeIn(group);
    }
}
// The stack closes only layers it holds; a layer shown without it is hidden directly. With atOnce
// the group is also hidden after the stack's close, which ends a fade the close may have started.
void CloseLayer(CanvasGroup* group, bool atOnce) {
    if (!group) return;
    if (auto* stack = ui::PanelStack::Current(); stack && stack->IsOpen(group)) {
        stack->Close(group);
        if (atOnce) Show(group, false);
    } else if (atOnce) {
        Show(group, false);
    } else {
        FadeOut(group);
    }
}

// The value is narrowed to float before rounding, so 59.94 becomes 59.9.
std::string OneDecimal(double value) { return CustomMath::RealString(CustomMath::Round(static_cast<float>(value), 1)); }

// A picture the benchmark may keep: PNG or JPEG, at most MaxPictureSide on a side.
bool DecodePicture(const std::vector<std::uint8_t>& bytes, engine::Bitmap& out) {
    // The size is checked after decoding, so out may hold a picture even when the answer is false;
    // callers must go by the return value.
    if (!engine::HttpClient::DecodeImage(bytes, out)) return false;
    return out.width > 0 && out.height > 0 && out.width <= GameTesting::MaxPictureSide && out.height <= GameTesting::MaxPictureSide;
}

// A folder that already exists is no error. If the folder cannot be made, nothing is written and
// the caller gets false.
bool WriteFile(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    return !error && engine::FileSystem::WriteAtomic(file, bytes);
}

// One row of the built-in list. The id also names the bundled logo, video and still, and the four
// cpu and gpu numbers belong to graphics levels 0 to 3. A row's position becomes the game's index,
// and stored purchases and releases refer to games by index, so moving rows changes which games
// they mean.
struct BuiltInGame {
    const char* id;
    const char* title;
    int price;
    std::array<int, 4> cpu, gpu;
};
// The open cells (level 3 of the first, level 2 of the 14th) sit between their neighbours.
constexpr std::array<BuiltInGame, 16> BuiltIn{{
    {"half_life_2", "Half-Life 2", 0, {350, 500, 650, 800}, {1250, 1500, 1750, 2000}},
    {"gta_sa", "GTA: San Andreas", 25, {500, 750, 1000, 1250}, {1500, 2000, 2250, 2500}},
    {"minecraft", "Minecraft", 0, {2000, 2500, 3000, 3500}, {2000, 3000, 4000, 5000}},
    {"portal_2", "Portal 2", 25, {10000, 12500, 15000, 17500}, {22500, 35000, 42500, 55000}},
    {"skyrim", "Skyrim", 25, {4000, 5000, 6000, 7000}, {7500, 12500, 16000, 20000}},
    {"cs_go", "CS:GO", 0, {5000, 6000, 7000, 8000}, {12500, 20000, 25000, 30000}},
    {"gta_5", "Grand Theft Auto V", 50, {7500, 10000, 12500, 15000}, {25000, 40000, 50000, 60000}},
    {"witcher_3", "The Witcher 3", 50, {10000, 12500, 15000, 17500}, {37500, 57500, 67500, 77500}},
    {"pubg", "PUBG", 25, {10000, 12500, 15000, 17500}, {40000, 60000, 70000, 80000}},
    {"fortnite", "Fortnite", 0, {10000, 12500, 15000, 17500}, {30000, 45000, 52500, 60000}},
    {"rdr_2", "Read Dead Redemption 2", 50, {17500, 20000, 22500, 25000}, {70000, 105000, 120000, 135000}},
    {"the_last_of_us", "The Last Of Us", 50, {17500, 20000, 22500, 25000}, {75000, 112500, 130000, 150000}},
    {"cyberpunk", "Cyberpunk 2077", 50, {20000, 22500, 25000, 30000}, {100000, 150000, 175000, 200000}},
    {"forza_5", "Forza Horizon 5", 50, {15000, 17500, 20000, 22500}, {50000, 75000, 87500, 100000}},
    {"stalker_2", "S.T.A.L.K.E.R 2", 50, {30000, 35000, 40000, 45000}, {150000, 225000, 260000, 300000}},
    {"gta_6", "Grand Theft Auto VI", 50, {40000, 45000, 50000, 60000}, {200000, 300000, 350000, 400000}},
}};

}  // namespace

// ---- the list ---------------------------------------------------------------------------------------

const std::string& GameTesting::BuiltInList() {
    // Built once, at the first call, and kept as JSON text so that the built-in list goes through
    // the same parser as a remote one.
    static const std::string text = [] {
        GameList list;
        int order = 0;
        for (const auto& g : BuiltIn) {
            Game game;
            game.id = g.id;
            game.title = g.title;
            game.logoLink = std::string("bundled:GameBenchmark/logos/") + g.id + ".png";
            game.gameplayVideoLink = std::string("bundled:GameBenchmark/videos/") + g.id + ".mp4";
            game.price = g.price;
            game.cpuRequirements.assign(g.cpu.begin(), g.cpu.end());
            game.gpuRequirements.assign(g.gpu.begin(), g.gpu.end());
            // Release order follows the table: the first row gets 0 and the sixteenth gets 15.
            game.releaseOrder = order++;
            game.previewImageLink = std::string("bundled:GameBenchmark/stills/") + g.id + ".png";
            list.values.push_back(std::move(game));
        }
        return ToJsonText(list);
    }();
    return text;
}

// Turns the remote text into games and falls back to the built-in list when that yields none.
// Blank text skips the parser and so logs nothing; text that does not parse is logged; a valid but
// empty list falls back silently.
std::vector<GameTesting::Game> GameTesting::ReadGames(const std::string& remoteText) {
    // An empty string counts as blank, since all_of is true for an empty range. The cast matters
    // because isspace is undefined for negative char values.
    const bool blank = std::all_of(remoteText.begin(), remoteText.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
    std::vector<Game> games;
    if (!blank) {
        try {
            games = FromJsonText<GameList>(remoteText).values;
        } catch (const std::exception& error) {
            CustomDebug::LogError(std::string("Game benchmark: the remote list does not read: ") + error.what());
        }
    }
    if (games.empty()) games = FromJsonText<GameList>(BuiltInList()).values;
    return games;
}

// Cuts the query and fragment before looking for the dot, and keeps the dot in the answer:
// "videos/a.mp4?x=1.2" gives ".mp4". The letter case is kept as it stands.
std::string GameTesting::LinkExtension(const std::string& link) {
    std::string path = link.substr(0, link.find_first_of("?#"));
    const auto slash = path.find_last_of('/');
    const auto dot = path.find_last_of('.');
    // A dot before the last slash belongs to a folder name, so "v1.2/clip" has no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    return path.substr(dot);
}

// Decides whether a game may be listed, opened and fetched. Start stores the answer in GameUsable,
// and the logo chain, the rows and ClickGame go by that.
bool GameTesting::IsUsable(const Game& game) {
    // The id becomes a file name in LogoFile, StillFile and VideoFile, so a path separator or a
    // dot must not appear in it. regex_match tests the whole string, and an empty id fails.
    static const std::regex plainId("[a-z0-9_]{1,64}");
    if (!std::regex_match(game.id, plainId)) return false;
    const std::string extension = LinkExtension(game.gameplayVideoLink);
    // These are the two extensions that IsDownloaded, ClickRunButton and DeleteButtonClick look
    // for; a video kept under another one would not be found again. The comparison is
    // case-sensitive, so ".MP4" is refused.
    if (extension != ".mp4" && extension != ".webm") return false;
    if (!platform::Downloads::IsAllowedLink(game.logoLink)) return false;
    // StartRun indexes these lists by graphics level without a range check, so exactly four values
    // are required.
    auto fourAboveZero = [](const std::vector<int>& values) {
        return values.size() == 4 && std::all_of(values.begin(), values.end(), [](int v) { return v > 0; });
    };
    return fourAboveZero(game.cpuRequirements) && fourAboveZero(game.gpuRequirements);
}

// With three or fewer stored entries the first four games count as released, so a stored {0, 5}
// gives {0, 1, 2, 3}. Indexes outside the current list are dropped, which matters when a shorter
// list arrives than the one the save was made with.
std::vector<int> GameTesting::ReleasedGames() {
    std::vector<int> released = Data::GetIntArray("games_released");
    if (released.size() <= 3) released = {0, 1, 2, 3};
    std::vector<int> shown;
    for (int index : released)
        if (index >= 0 && index < static_cast<int>(Games.size())) shown.push_back(index);
    return shown;
}

// Cached files are named by id, not by index, so they are still found after the list is reordered.
// The name ends in .png even when the bytes are a JPEG, because pictures are decoded from their
// bytes.
std::filesystem::path GameTesting::LogoFile(const Game& game) { return engine::FileSystem::DataFolder() / "GameLogos" / (game.id + ".png"); }
std::filesystem::path GameTesting::StillFile(const Game& game) { return engine::FileSystem::DataFolder() / "GamePreviews" / (game.id + ".png"); }
std::filesystem::path GameTesting::VideoFile(const Game& game, const std::string& extension) {
    return engine::FileSystem::DataFolder() / "Games" / (game.id + extension);
}

// Purchases are stored as list indexes. A missing setting comes back as a null pointer and counts
// as nothing bought.
bool GameTesting::Bought(int index) const {
    const auto bought = Data::GetIntArraySetting("games_bought");
    return bought && std::find(bought->begin(), bought->end(), index) != bought->end();
}

// Looks only for the kind of file the current setting needs. A game fetched as a still therefore
// shows as not downloaded once gameplay videos are switched on, and the other way round.
bool GameTesting::IsDownloaded(int index) const {
    if (index < 0 || index >= static_cast<int>(Games.size())) return false;
    const Game& game = Games[static_cast<size_t>(index)];
    if (_useGameplayVideos) return engine::FileSystem::Exists(VideoFile(game, ".mp4")) || engine::FileSystem::Exists(VideoFile(game, ".webm"));
    return engine::FileSystem::Exists(StillFile(game));
}

// The id is set as soon as a game's page opens, so this is the game on the page as well as the one
// being run. Null means no valid game has been chosen.
const GameTesting::Game* GameTesting::RunningGame() const {
    if (_runningGameId < 0 || _runningGameId >= static_cast<int>(Games.size())) return nullptr;
    return &Games[static_cast<size_t>(_runningGameId)];
}

// ---- the device under test --------------------------------------------------------------------------

void GameTesting::SetDeviceAssembly(std::vector<int> cpuValues, std::vector<int> gpuValues, std::vector<int> ramValues,
                                    std::vector<int> osValues, int ramAmount, int cpuMaxHeatRelease, int gpuMaxHeatRelease,
                                    int gpuNumber) {
    // The braces fill the struct by position, so these values must stay in its declaration order.
    deviceAssembly = DeviceAssembly{std::move(cpuValues), std::move(gpuValues), std::move(ramValues), std::move(osValues),
                                    ramAmount, cpuMaxHeatRelease, gpuMaxHeatRelease, gpuNumber, 0};
    // Bare values belong to no stored device, so a finished run has nowhere to record its result.
    _recordResults = false;
}

namespace {

// These numbers serve both as an index into OfficeKeys and as the line passed to GetNewComponent.
constexpr int CpuLine = 2;
constexpr int OsLine = 3;

// The levels of a component: the player's own (company below 0) or a rival's record; a component the
// store lacks has none.
std::vector<int> ComponentLevels(int line, int company, int number) {
    // Company -1 means the player's own component and 0 or above a rival's. Anything lower is
    // logged and gives no levels.
    if (company < -1) {
        CustomDebug::LogError("Game benchmark: no component of company " + std::to_string(company));
        return {};
    }
    // The key is the line's office key, then "Values", then the component number, so component 7
    // is read from a key ending in "Values7".
    if (company == -1) return Data::GetIntArray(std::string(Variables::OfficeKeys[static_cast<size_t>(line)]) + "Values" + std::to_string(number));
    try {
        return Data::GetNewComponent(line, company, number).Values().value_or(std::vector<int>{});
    } catch (const std::exception& error) {
        CustomDebug::LogError(std::string("Game benchmark: no component record: ") + error.what());
        return {};
    }
}

// Reading past the end gives the fallback, so a short or empty level list yields zeros instead of
// an out-of-range access.
int At(const std::vector<int>& values, size_t index, int fallback = 0) { return index < values.size() ? values[index] : fallback; }

// Builds the device from its levels and from two parallel lists, where companies[i] and ids[i]
// together name the component in slot i. Fields not set here keep the struct's defaults.
GameTesting::DeviceAssembly Assemble(int office, const std::vector<int>& levels, const std::vector<int>& companies,
                                     const std::vector<int>& ids) {
    GameTesting::DeviceAssembly device;
    const bool tablet = office == 1;
    // Slot 0 holds the processor, slot 1 the operating system; no processor: nothing to test with.
    if (!companies.empty() && !ids.empty()) device.cpuValues = ComponentLevels(CpuLine, companies[0], ids[0]);
    if (companies.size() > 1 && ids.size() > 1) device.osValues = ComponentLevels(OsLine, companies[1], ids[1]);
    // The processor's levels also stand for the graphics, so a device without a processor has
    // neither.
    device.gpuValues = device.cpuValues;
    // The three memory levels lie side by side: positions 33 to 35 for office 1 and 34 to 36 for
    // other offices. ramOffice must agree with this choice, since it goes to the fps calculation
    // together with them.
    const size_t ram = tablet ? 33 : 34;
    device.ramValues = {At(levels, ram), At(levels, ram + 1), At(levels, ram + 2)};
    device.ramOffice = tablet ? 1 : 0;
    return device;
}

}  // namespace

// Picks one of the player's own devices. The office, the company of -1 and the id are kept because
// a finished run is stored under them and the results panel is filled by them.
void GameTesting::SetDeviceAssembly(int office, int id) {
    _officeId = office;
    _company = -1;
    _id = id;
    _recordResults = true;
    // The clamp protects only this table lookup; _officeId and Assemble get the office as it was
    // passed.
    const std::string key = std::string(Variables::OfficeKeys[static_cast<size_t>(std::clamp(office, 0, 3))]);
    const std::string n = std::to_string(id);
    deviceAssembly = Assemble(office, Data::GetIntArray(key + "Values" + n), Data::GetIntArray(key + "ComponentCompanies" + n),
                              Data::GetIntArray(key + "ComponentIDs" + n));
}

// Picks a rival's device from its record. If the record cannot be read, the assembly becomes an
// empty one, not an unset one, so StartRun still calculates with it.
void GameTesting::SetDeviceAssembly(int office, int company, int id) {
    _officeId = office;
    _company = company;
    _id = id;
    _recordResults = true;
    try {
        const auto& record = Data::GetNewComponent(office, company, id);
        deviceAssembly = Assemble(office, record.Values().value_or(std::vector<int>{}), record.componentCompanies.value,
                                  record.componentIDs.value);
    } catch (const std::exception& error) {
        CustomDebug::LogError(std::string("Game benchmark: no device record: ") + error.what());
        deviceAssembly = DeviceAssembly{};
    }
}

// ---- lifecycle --------------------------------------------------------------------------------------

GameTesting::GameTesting() = default;
GameTesting::~GameTesting() = default;

// The hooks look Instance up when they are called instead of capturing this, so they do nothing
// once the screen is gone.
void GameTesting::Awake() {
    Instance = this;
    // The mock desktop lies below: its game-manager button and its boot reach this screen through hooks.
    previews::OSDesktopHooks::openGameManager = [](engine::GameObject* desktop) {
        if (auto* screen = Instance) screen->OpenFromOs(desktop);
    };
    previews::OSDesktopHooks::hideGameManager = [] {
        if (auto* screen = Instance) screen->HideGameManager();
    };
    osBackground = [](bool shown) {
        if (auto* shell = OSPreview::Instance)
            if (auto* background = shell->background.Get()) background->Owner()->SetActive(shown);
    };
}

void GameTesting::OnDestroy() {
    // Only the screen that is still current clears the hooks; if another one has taken over
    // Instance, its hooks stay.
    if (Instance == this) {
        Instance = nullptr;
        previews::OSDesktopHooks::openGameManager = nullptr;
        previews::OSDesktopHooks::hideGameManager = nullptr;
        osBackground = nullptr;
    }
    // An id of 0 means no download is under way; the callbacks set it back to 0 when they run.
    if (_logoDownload) platform::Downloads::Instance().Cancel(_logoDownload);
    if (_gameDownload) platform::Downloads::Instance().Cancel(_gameDownload);
    _spin.Kill();
    _timeline.Kill();
    _runStart.Kill();
    _errorFade.Kill();
    _downloadTimeline.Kill();
    if (_player) _player->Stop();
    // A logo chain cut off here leaves empty slots in GameLogos, so the set must not count as
    // loaded.
    if (_isLoading) LogosLoaded = false;
}

// GameUsable has to be filled before the logo download starts, because NextLogo reads it for each
// index.
void GameTesting::Start() {
    const std::string text = platform::RemoteSettings::Instance().GetString("games");
    Games = ReadGames(text);
    GameUsable.clear();
    for (const auto& game : Games) GameUsable.push_back(IsUsable(game));
    CustomDebug::Log("Game benchmark list: " + text);
    if (!Games.empty()) CustomDebug::Log("First game: " + ToJsonText(Games.front()));
    // Logos are matched to games by index, so a set of another length no longer fits and is
    // fetched again.
    if (GameLogos.size() != Games.size()) LogosLoaded = false;
    ReadSettings();
    if (Online() && !LogosLoaded) StartLogoDownload();
}

// Runs at Start and at each opening, so a changed setting takes effect the next time the manager
// opens. It also sets the length of a run: 20 seconds with video, 5 with a still.
void GameTesting::ReadSettings() {
    _useGameplayVideos = Data::GetBoolSetting("use_gameplay_videos", false);
    totalTestingTime = _useGameplayVideos ? 20.0f : 5.0f;
    if (videoNote) videoNote->Owner()->SetActive(_useGameplayVideos);
    if (stillNote) stillNote->Owner()->SetActive(!_useGameplayVideos);
}

bool GameTesting::IsOpen() const { return gameManagerPanel && gameManagerPanel->Owner()->ActiveSelf(); }

void GameTesting::Update() {
    // Downloads and the loading mark use unscaled time and go on while game time stands still; the
    // sound fade and the run use scaled time.
    const float unscaled = engine::Time::UnscaledDeltaTime();
    platform::Downloads::Instance().Poll(unscaled);
    if (_isLoading && loadingMark) {
        auto& rt = loadingMark->Owner()->Transform();
        rt.SetRotation(rt.Rotation() - 100.0f * unscaled);
    }
    const float dt = engine::Time::DeltaTime();
    if (_player) _player->Update();
    // A negative _soundTime means no fade is in progress. Otherwise the volume climbs to the
    // player's setting over one second: at 0.4 seconds with a setting of 0.5 it is 0.2.
    if (_soundTime >= 0 && _player) {
        _soundTime += dt;
        const float volume = std::clamp(Data::GetFloatSetting("SoundsVolume", 0.0f), 0.0f, 1.0f);
        _player->SetVolume(volume * std::min(1.0f, _soundTime));
        if (_soundTime >= 1.0f) _soundTime = -1;
    }
    if (gameRunning) RunFrame(dt);
    KeepPageFocus();
}

void GameTesting::KeepPageFocus() {
    // The page's controls swap places (buy, download, run): the keys stay on the one shown.
    if (!_infoOpened || gameRunning || _starting || !IsOpen()) return;
    if (resultsCard && resultsCard->Owner()->ActiveSelf()) return;
    auto& events = engine::EventSystem::Instance();
    // A selection that is still visible is left alone, so this does not pull the focus away from
    // the player.
    if (auto* selected = events.CurrentSelectedGameObject(); selected && selected->ActiveInHierarchy()) return;
    for (auto* group : {purchaseControls.Get(), downloadButton.Get(), runControls.Get()}) {
        // During a cross-fade two groups can be active at once. A group below half alpha is passed
        // over, so the focus goes to one that is mostly visible.
        if (!group || !group->Owner()->ActiveSelf() || group->Alpha() < 0.5f) continue;
        if (auto* first = ui::PanelStack::FirstControl(group->Owner())) {
            events.SetSelectedGameObject(first->Owner());
            return;
        }
    }
}

// ---- logos ------------------------------------------------------------------------------------------

void GameTesting::LoadLogos() {
    if (Online() && !LogosLoaded && !_isLoading) StartLogoDownload();
}

// Gives each game an empty logo slot, so LoadLogo can write by index, and then starts the chain at
// the first game. A folder that cannot be made shows up later, when WriteFile fails.
void GameTesting::StartLogoDownload() {
    _isLoading = true;
    GameLogos.assign(Games.size(), nullptr);
    std::error_code error;
    std::filesystem::create_directories(engine::FileSystem::DataFolder() / "GameLogos", error);
    NextLogo(0, false);
}

// One step of the logo chain, which handles one game at a time. It skips unusable games, whose
// slots stay null, and then loads the cached file or downloads it; LoadLogo calls back here with
// the next index. Running past the last game is what ends the chain as a success.
void GameTesting::NextLogo(std::size_t index, bool retried) {
    while (index < Games.size() && !GameUsable[index]) ++index;
    if (index >= Games.size()) {
        EndLogoDownload(true);
        return;
    }
    const Game& game = Games[index];
    if (engine::FileSystem::Exists(LogoFile(game))) {
        LoadLogo(index, false, retried);
        return;
    }
    _logoDownload = platform::Downloads::Instance().Get(game.logoLink, MaxLogoBytes, nullptr,
        [ref = engine::Ref<GameTesting>(this), index, retried](const platform::Downloads::Result& result) {
            auto* self = ref.Get();
            if (!self) return;
            // Cleared before the chain goes on, because LoadLogo can lead to the next download,
            // whose id must not be wiped.
            self->_logoDownload = 0;
            const Game& g = Games[index];
            engine::Bitmap picture;
            // The picture is decoded here only as a test, so that bytes that are no picture do not
            // reach the cache. LoadLogo decodes it again from the file.
            if (!result.Ok() || !DecodePicture(result.bytes, picture)) {
                CustomDebug::LogError("Game benchmark: logo download failed (" + (result.Ok() ? std::string("not a picture") : result.error) +
                                      "): " + g.logoLink);
                // One failure ends the whole chain. Logos already written stay on disk, so the
                // next attempt reads those and downloads from the gap onwards.
                self->EndLogoDownload(false);
                return;
            }
            if (!WriteFile(LogoFile(g), result.bytes)) {
                CustomDebug::LogError("Game benchmark: the logo could not be written: " + LogoFile(g).string());
                self->EndLogoDownload(false);
                return;
            }
            self->LoadLogo(index, true, retried);
        });
}

// fetched says the file has just been downloaded, retried that a broken cached copy was already
// thrown out for this game.
void GameTesting::LoadLogo(std::size_t index, bool fetched, bool retried) {
    const Game& game = Games[index];
    engine::Bitmap picture;
    const auto bytes = engine::FileSystem::ReadBytes(LogoFile(game));
    if (!bytes || !DecodePicture(*bytes, picture)) {
        // A broken cached file is fetched once more.
        if (!fetched && !retried) {
            // The retry goes round once: the file is deleted, NextLogo downloads it and calls back
            // with both flags set, so a second bad picture ends the chain. If the delete did not
            // work, the same file comes back with retried set and also ends it instead of looping.
            engine::FileSystem::Delete(LogoFile(game));
            NextLogo(index, true);
            return;
        }
        CustomDebug::LogError("Game benchmark: the logo does not load: " + LogoFile(game).string());
        EndLogoDownload(false);
        return;
    }
    GameLogos[index] = engine::Sprite::Create(engine::Texture::FromBitmap(std::move(picture), engine::Texture::Filter::Linear));
    // The next game starts with retried cleared, so it has a retry of its own.
    NextLogo(index + 1, false);
}

// Both outcomes of the chain end here. A failure of any kind, a bad picture or a failed write
// included, shows the same no-internet notice.
void GameTesting::EndLogoDownload(bool success) {
    _isLoading = false;
    LogosLoaded = success;
    FadeOut(loadingMark.Get());
    if (success) {
        // The player may already be on a game's page, and the list must not fade in over it; the
        // rows are brought up to date all the same.
        if (!_infoOpened) FadeIn(list.Get());
        ShowListing();
        RefreshResults();
    } else {
        FadeIn(noInternet.Get());
    }
}

// ---- opening, listing, closing ---------------------------------------------------------------------

void GameTesting::OpenGameManager(bool fromOs) {
    // An earlier opening from the desktop may have left the layer raised, so an ordinary opening
    // first puts it back.
    if (!fromOs) LowerFromOs();
    _fromOs = fromOs;
    ReadSettings();
    if (auto* stack = ui::PanelStack::Current()) {
        stack->SetOnCancel(gameManagerPanel.Get(), [ref = engine::Ref<GameTesting>(this)] {
            if (auto* self = ref.Get()) self->Cancel();
        });
        stack->Open(gameManagerPanel.Get());
    } else {
        FadeIn(gameManagerPanel.Get());
    }
    // The desktop background goes only after 0.25 seconds, to give the manager time to fade in
    // over it.
    if (fromOs && osBackground) {
        _timeline = Tweens::NewSequence().AppendInterval(0.25f).AppendCallback([] {
            if (osBackground) osBackground(false);
        });
    }
    // The inner panels are reset without fades, so a reopened manager starts at its list and not
    // at an old page or results card.
    _infoOpened = false;
    Show(gamePage.Get(), false);
    Show(runPanel.Get(), false);
    Show(resultsCard.Get(), false);
    Show(loadingBackground.Get(), false);
    Show(errorText.Get(), false);
    Show(noInternet.Get(), !Online());
    if (Online() && LogosLoaded) {
        Show(list.Get(), true);
        Show(loadingMark.Get(), false);
        ShowListing();
    } else if (Online()) {
        Show(list.Get(), false);
        Show(loadingMark.Get(), true);
        // A chain already under way is not started twice; when it ends, EndLogoDownload brings in
        // the list.
        if (!_isLoading) StartLogoDownload();
    } else {
        Show(list.Get(), false);
        Show(loadingMark.Get(), false);
    }
    if (titleText) titleText->SetText(LanguageController::GetCapString("game_manager"));
    if (titleIcon) titleIcon->Owner()->SetActive(false);
    RefreshResults();
}

// Looks through the finished devices of offices 0 and 1 for the latest release. Null means there
// is none.
std::optional<std::pair<int, int>> GameTesting::NewestDevice() {
    std::optional<std::pair<int, int>> newest;
    std::tuple<int, int, int> best{-1, -1, -1};
    for (int office = 0; office < 2; ++office) {
        const std::string key(Variables::OfficeKeys[static_cast<size_t>(office)]);
        const int amount = Data::GetInt(key + "Amount", 0);
        for (int id = 0; id < amount; ++id) {
            const std::string n = std::to_string(id);
            if (!Data::GetBool(key + "DevFinished" + n, false)) continue;
            // Tuples compare from left to right: the release day first, then the office, then the
            // id. Of two devices released on the same day, office 1 with id 2 beats office 0 with
            // id 4.
            const std::tuple<int, int, int> rank{TimeController::GetTotalDays(Data::GetString(key + "ReleaseDate" + n, "")), office, id};
            if (rank > best) {
                best = rank;
                newest = std::pair{office, id};
            }
        }
    }
    return newest;
}

void GameTesting::OpenFromOs(engine::GameObject* desktop) {
    if (IsOpen()) return;
    if (const auto device = NewestDevice()) {
        SetDeviceAssembly(device->first, device->second);
    } else {
        // Without a finished device the assembly is unset, so StartRun gets zero targets and
        // refuses the run.
        deviceAssembly.reset();
        _recordResults = false;
    }
    // Over the mock, and the wallet's panel over us.
    const engine::Canvas* mock = desktop ? engine::Canvas::Of(*desktop) : nullptr;
    // The layer goes one above the desktop but not below its resting order: a desktop at 30 gives
    // 31, one at 10 gives 26.
    const int order = std::max(OwnSortOrder, mock ? mock->SortOrder() + 1 : OwnSortOrder);
    if (auto* canvas = Owner()->GetComponent<engine::Canvas>()) canvas->SetSortOrder(order);
    if (auto* quests = DailyQuests::Instance(); quests && quests->noGemsPanel)
        if (auto* gems = engine::Canvas::Of(*quests->noGemsPanel->Owner())) {
            // The order is saved only on the first raise. Opening again before LowerFromOs has run
            // would otherwise save the raised value as the one to restore.
            if (!_overOs) _gemsOrder = gems->SortOrder();
            gems->SetSortOrder(std::max(gems->SortOrder(), order + 1));
        }
    _overOs = true;
    OpenGameManager(true);
}

// Undoes the raise of OpenFromOs. The flag makes repeated calls harmless and keeps _gemsOrder from
// being applied when nothing was raised.
void GameTesting::LowerFromOs() {
    if (!_overOs) return;
    _overOs = false;
    if (auto* canvas = Owner()->GetComponent<engine::Canvas>()) canvas->SetSortOrder(OwnSortOrder);
    if (auto* quests = DailyQuests::Instance(); quests && quests->noGemsPanel)
        if (auto* gems = engine::Canvas::Of(*quests->noGemsPanel->Owner())) gems->SetSortOrder(_gemsOrder);
}

// Closes everything at once, even in the middle of a run, where CloseGameManager would refuse.
void GameTesting::HideGameManager() {
    if (!IsOpen()) return;
    // The sequences must stop first, or a delayed step could still start or end a run behind the
    // closed screen.
    _runStart.Kill();
    _timeline.Kill();
    // Read before the flags are cleared, since it decides whether a video and the paused music
    // need attention.
    const bool media = gameRunning || _starting || _ending;
    gameRunning = _starting = _ending = false;
    if (media && _useGameplayVideos) EndRunMedia(true);
    CloseLayer(resultsCard.Get(), true);
    CloseLayer(runPanel.Get(), true);
    Show(loadingBackground.Get(), false);
    _infoOpened = false;
    if (auto* stack = ui::PanelStack::Current(); stack && stack->IsOpen(gameManagerPanel.Get())) stack->Close(gameManagerPanel.Get());
    Show(gameManagerPanel.Get(), false);
    if (_fromOs && osBackground) osBackground(true);
    LowerFromOs();
}

void GameTesting::RefreshResults() {
    auto* panel = resultsPanel.Get();
    if (!panel) return;
    // A device set from explicit values keeps no results: the panel shows none.
    if (_recordResults) panel->UpdateResultsPanel(_officeId, _company, _id);
    else panel->UpdateResultsPanel(-1, -2, -1);
}

void GameTesting::ShowListing() {
    // The rows are built once and then only switched on or off, so row i stays with game i.
    if (!_rowsBuilt) BuildRows();
    const std::vector<int> shown = ReleasedGames();
    for (size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i]) continue;
        const bool listed = GameUsable[i] && std::find(shown.begin(), shown.end(), static_cast<int>(i)) != shown.end();
        rows[i]->SetActive(listed);
    }
}

// Works in two steps: from a game's page it goes back to the list, and from the list it closes the
// manager.
void GameTesting::CloseGameManager() {
    if (_infoOpened) {
        // The page stays open while its download or run is going on, because the callbacks update
        // the controls on it.
        if (_loadingGame || gameRunning || _starting) return;
        _infoOpened = false;
        FadeIn(list.Get());
        FadeOut(gamePage.Get());
        if (titleText) titleText->SetText(LanguageController::GetCapString("game_manager"));
        if (titleIcon) titleIcon->Owner()->SetActive(false);
        // Puts the keyboard focus back on the row of the game just viewed.
        if (!rows.empty() && _runningGameId >= 0 && static_cast<size_t>(_runningGameId) < rows.size() && rows[static_cast<size_t>(_runningGameId)])
            engine::EventSystem::Instance().SetSelectedGameObject(rows[static_cast<size_t>(_runningGameId)].Get());
        return;
    }
    if (auto* stack = ui::PanelStack::Current(); stack && stack->IsOpen(gameManagerPanel.Get())) stack->Close(gameManagerPanel.Get());
    else FadeOut(gameManagerPanel.Get());
    if (_fromOs && osBackground) osBackground(true);
    // Back under the mock once faded out.
    if (_overOs)
        _timeline = Tweens::NewSequence().AppendInterval(0.3f).AppendCallback([ref = engine::Ref<GameTesting>(this)] {
            if (auto* self = ref.Get(); self && !self->IsOpen()) self->LowerFromOs();
        });
}

// Acts on the topmost thing first: the results card, then a run, then the page or the manager.
void GameTesting::Cancel() {
    if (resultsCard && resultsCard->Owner()->ActiveSelf()) CloseResults();
    else if (gameRunning) QuitGameTesting();
    else CloseGameManager();
}

void GameTesting::RefreshButtonClick() {
    if (_isLoading || !Online()) return;
    FadeOut(noInternet.Get());
    if (LogosLoaded) {
        FadeIn(list.Get());
        ShowListing();
    } else {
        FadeIn(loadingMark.Get());
        StartLogoDownload();
    }
}

// ---- a game's page ----------------------------------------------------------------------------------

void GameTesting::ClickGame(int index) {
    if (index < 0 || index >= static_cast<int>(Games.size()) || !GameUsable[static_cast<size_t>(index)]) return;
    if (gameRunning || _starting) return;
    _infoOpened = true;
    // Has to be set before ShowPageControls, which finds its game through this id.
    _runningGameId = index;
    FadeIn(gamePage.Get());
    FadeOut(list.Get());
    const Game& game = Games[static_cast<size_t>(index)];
    if (titleText) titleText->SetText(game.title);
    const auto& logo = static_cast<size_t>(index) < GameLogos.size() ? GameLogos[static_cast<size_t>(index)] : nullptr;
    if (titleIcon) {
        titleIcon->SetSprite(logo);
        titleIcon->Owner()->SetActive(logo != nullptr);
    }
    if (pageIcon) pageIcon->SetSprite(logo);
    Show(errorMark.Get(), false);
    Show(progress.Get(), false);
    // A failed download leaves a sequence that fades the download button back in; it must not do
    // so on the page opened now.
    _downloadTimeline.Kill();
    ShowPageControls(false);
    // A step of 0 keeps the current choice and only refreshes the label and arrows, and for the
    // resolution the buffer size as well.
    ClickGraphicsLevelButton(0);
    ClickResolutionButton(0);
}

// Sets the page to one of three states without fades: buy, download or run. A price of 0 counts as
// owned, and so does a free run that has not been used yet.
void GameTesting::ShowPageControls(bool) {
    const Game* game = RunningGame();
    if (!game) return;
    const bool owned = Bought(_runningGameId) || _freeRun || game->price == 0;
    Show(purchaseControls.Get(), !owned);
    if (!owned) {
        if (priceText) priceText->SetText(std::to_string(game->price) + "^");
        Show(runControls.Get(), false);
        Show(downloadButton.Get(), false);
        return;
    }
    const bool downloaded = IsDownloaded(_runningGameId);
    Show(runControls.Get(), downloaded);
    Show(downloadButton.Get(), !downloaded);
}

// The arrow that cannot go further is dimmed to about 0.08 alpha and the other stays at about
// 0.78. With four choices, selection 0 dims the first arrow and 3 the second.
void GameTesting::SetArrows(std::array<engine::Ref<CanvasGroup>, 2>& arrows, int selection, int count) {
    const float dim = 20.0f / 255.0f, lit = 200.0f / 255.0f;
    if (arrows[0]) Tweens::Fade(arrows[0].Get(), selection == 0 ? dim : lit, 0.25f);
    if (arrows[1]) Tweens::Fade(arrows[1].Get(), selection == count - 1 ? dim : lit, 0.25f);
}

void GameTesting::ClickGraphicsLevelButton(int step) {
    // The choice stops at either end and does not wrap round.
    _selGraphicsLevel = std::clamp(_selGraphicsLevel + step, 0, static_cast<int>(GRAPHICS_LEVELS.size()) - 1);
    SetArrows(graphicsArrows, _selGraphicsLevel, static_cast<int>(GRAPHICS_LEVELS.size()));
    if (graphicsLabel) graphicsLabel->SetText(GRAPHICS_LEVELS[static_cast<size_t>(_selGraphicsLevel)]);
}

void GameTesting::ClickResolutionButton(int step) {
    _selResolution = std::clamp(_selResolution + step, 0, static_cast<int>(RESOLUTIONS.size()) - 1);
    SetArrows(resolutionArrows, _selResolution, static_cast<int>(RESOLUTIONS.size()));
    if (resolutionLabel) resolutionLabel->SetText(RESOLUTIONS[static_cast<size_t>(_selResolution)]);
    // The size is used when ClickRunButton opens the video, so it has to be set before the run
    // starts.
    _bufferWidth = _selResolution == 0 ? 1280 : 1920;
    _bufferHeight = _selResolution == 0 ? 720 : 1080;
}

void GameTesting::OwnedOrFree(bool) {
    if (IsDownloaded(_runningGameId)) {
        Show(downloadButton.Get(), false);
        // The delay lets the purchase controls fade out before the run controls take their place.
        FadeIn(runControls.Get(), 0.25f, 0.25f);
    } else {
        Show(progress.Get(), false);
        FadeIn(downloadButton.Get());
    }
    FadeOut(purchaseControls.Get());
}

void GameTesting::ClickBuyGame() {
    const Game* game = RunningGame();
    if (!game || !_infoOpened || Bought(_runningGameId)) return;
    auto* quests = DailyQuests::Instance();
    // RemoveGems must succeed before anything changes; when it refuses, the page stays as it was
    // and no purchase is stored.
    if (!quests || !quests->RemoveGems(game->price, true)) return;
    OwnedOrFree(true);
    auto bought = Data::GetIntArraySetting("games_bought");
    // The stored array is reached through a shared pointer, so the new entry goes into a copy and
    // the setting is then replaced as a whole.
    auto copy = std::make_shared<std::vector<int>>(bought ? *bought : std::vector<int>{});
    copy->push_back(_runningGameId);
    Data::SetIntArraySetting("games_bought", copy);
}

void GameTesting::ClickFreeRun() {
    if (!_infoOpened) return;
    auto* ads = AdsController::Instance();
    if (!ads) return;
    ads->ShowRewardedAds([ref = engine::Ref<GameTesting>(this)] {
        auto* self = ref.Get();
        if (!self) return;
        // The reward may arrive after the page was closed. The free run is granted all the same,
        // but the controls change only if the purchase controls are still showing.
        self->_freeRun = true;
        if (self->_infoOpened && self->purchaseControls && self->purchaseControls->Owner()->ActiveSelf()) self->OwnedOrFree(true);
    });
}

// ---- downloads --------------------------------------------------------------------------------------

void GameTesting::DownloadButtonClick() {
    const Game* game = RunningGame();
    if (!game || _loadingGame || !_infoOpened) return;
    // Blocks a second download and keeps CloseGameManager from leaving the page until the callback
    // or DownloadFailed clears it.
    _loadingGame = true;
    FadeOut(downloadButton.Get());
    FadeIn(progress.Get());
    if (progressBar) progressBar->SetFillAmount(0);
    if (progressText) progressText->SetText("0%");
    // Kept for the callback, so a setting changed during the download does not alter how these
    // bytes are treated or where they go.
    const bool video = _useGameplayVideos;
    const std::string link = video ? game->gameplayVideoLink : game->previewImageLink;
    const std::filesystem::path file = video ? VideoFile(*game, LinkExtension(link)) : StillFile(*game);
    auto onProgress = [ref = engine::Ref<GameTesting>(this)](float fraction) {
        auto* self = ref.Get();
        if (!self) return;
        if (self->progressBar) self->progressBar->SetFillAmount(fraction);
        if (self->progressText) self->progressText->SetText(std::to_string(numbers::ToInt(fraction * 100.0f)) + "%");
    };
    _gameDownload = platform::Downloads::Instance().Get(link, video ? MaxVideoBytes : MaxStillBytes, onProgress,
        [ref = engine::Ref<GameTesting>(this), file, video, link](const platform::Downloads::Result& result) {
            auto* self = ref.Get();
            if (!self) return;
            self->_gameDownload = 0;
            engine::Bitmap picture;
            // A still has to decode before it is written. A video is opened for the first time in
            // ClickRunButton.
            bool ok = result.Ok() && (video || DecodePicture(result.bytes, picture));
            if (ok && !WriteFile(file, result.bytes)) ok = false;
            if (!ok) {
                CustomDebug::LogError("Game benchmark: download failed (" + (result.Ok() ? std::string("not kept") : result.error) + "): " + link);
                self->DownloadFailed();
                return;
            }
            self->_loadingGame = false;
            if (self->progressBar) self->progressBar->SetFillAmount(1.0f);
            if (self->progressText) self->progressText->SetText("100%");
            FadeOut(self->progress.Get());
            FadeIn(self->runControls.Get(), 0.25f, 0.25f);
        });
}

// Shows the failure in steps: the mark appears after 0.25 seconds, starts to go at 1.0 and makes
// way for the download button at 1.25. The sequence is kept so that ClickGame and OnDestroy can
// stop it.
void GameTesting::DownloadFailed() {
    _loadingGame = false;
    FadeOut(progress.Get());
    auto seq = Tweens::NewSequence();
    seq.AppendInterval(0.25f);
    seq.AppendCallback([mark = engine::Ref<CanvasGroup>(errorMark)] { FadeIn(mark.Get()); });
    seq.AppendInterval(0.75f);
    seq.AppendCallback([mark = engine::Ref<CanvasGroup>(errorMark)] { FadeOut(mark.Get()); });
    seq.AppendInterval(0.25f);
    seq.AppendCallback([button = engine::Ref<CanvasGroup>(downloadButton)] { FadeIn(button.Get()); });
    _downloadTimeline = seq;
}

void GameTesting::DeleteButtonClick() {
    const Game* game = RunningGame();
    if (!game || !_infoOpened || gameRunning || _starting) return;
    // Both video types and the still are removed, whichever the current setting uses. The purchase
    // is untouched, so the game can be downloaded again.
    for (const auto& file : {VideoFile(*game, ".mp4"), VideoFile(*game, ".webm"), StillFile(*game)})
        if (engine::FileSystem::Exists(file)) engine::FileSystem::Delete(file);
    FadeOut(runControls.Get());
    Show(progress.Get(), false);
    FadeIn(downloadButton.Get(), 0.25f, 0.25f);
}

// ---- the run ----------------------------------------------------------------------------------------

void GameTesting::ClickRunButton() {
    const Game* game = RunningGame();
    if (!game || !_infoOpened || gameRunning || _starting || _ending) return;
    _starting = true;
    if (loadingLogoImage && pageIcon) loadingLogoImage->SetSprite(pageIcon->GetSprite());
    Show(loadingLogo.Get(), false);
    // Made active while still invisible, so the tween on the next line has something to fade in.
    Show(loadingBackground.Get(), true, 0.0f);
    Tweens::Fade(loadingBackground.Get(), 1.0f, 0.5f);
    auto seq = Tweens::NewSequence();
    // The intervals add up: the logo comes in at 0.75 seconds, StartRun fires at 2.5, the logo
    // goes at 3.0 and the background at 3.25. The run is thus set up while the background still
    // covers the screen.
    seq.AppendInterval(0.75f);
    seq.AppendCallback([logo = engine::Ref<CanvasGroup>(loadingLogo)] { FadeIn(logo.Get()); });
    seq.AppendInterval(1.75f);
    seq.AppendCallback([ref = engine::Ref<GameTesting>(this)] {
        if (auto* self = ref.Get()) self->StartRun();
    });
    seq.AppendInterval(0.5f);
    seq.AppendCallback([logo = engine::Ref<CanvasGroup>(loadingLogo)] { FadeOut(logo.Get()); });
    seq.AppendInterval(0.25f);
    seq.AppendCallback([back = engine::Ref<CanvasGroup>(loadingBackground)] { FadeOut(back.Get()); });
    _runStart = seq;

    // The media is opened during the loading screen, and StartRun only checks whether that worked.
    // A video that does not open is logged here and refused there.
    _gamePreviewLoaded = false;
    _stillSprite.reset();
    if (_useGameplayVideos) {
        _player = engine::VideoPlayer::Create();
        std::filesystem::path file = VideoFile(*game, ".mp4");
        if (!engine::FileSystem::Exists(file)) file = VideoFile(*game, ".webm");
        if (engine::FileSystem::Exists(file) && !_player->Open(file, _bufferWidth, _bufferHeight))
            CustomDebug::LogError("Game benchmark: video player: " + _player->Error());
        _player->SetVolume(0);
        // EndRunMedia resumes the music, so each way out of a video run has to pass through it.
        if (auto* music = shell::MusicController::Instance()) music->Pause();
    } else {
        engine::Bitmap picture;
        const auto bytes = engine::FileSystem::ReadBytes(StillFile(*game));
        if (bytes && DecodePicture(*bytes, picture)) {
            _stillSprite = engine::Sprite::Create(engine::Texture::FromBitmap(std::move(picture)));
            _gamePreviewLoaded = true;
        }
    }
    // Starting a game that is not bought uses up the free run; a bought game leaves it in place.
    if (!Bought(_runningGameId)) _freeRun = false;
}

void GameTesting::StartRun() {
    // Cleared first, so that the page accepts clicks again whether the run starts or is refused.
    _starting = false;
    const Game* game = RunningGame();
    if (game && deviceAssembly) {
        const auto level = static_cast<size_t>(_selGraphicsLevel);
        const auto& d = *deviceAssembly;
        _targets = GameTestingUtility::GetAverageFps(game->cpuRequirements[level], game->gpuRequirements[level], _selResolution,
                                                     d.cpuValues, d.gpuValues, d.ramValues, d.osValues, d.ramAmount,
                                                     d.cpuMaxHeatRelease, d.gpuMaxHeatRelease, d.gpuNumber, d.ramOffice);
    } else {
        _targets = {};
    }
    // Covers both a device too weak for the game and one that is missing, whose targets are all
    // zero.
    if (_targets.fps < 3.0f) {
        RefuseRun("could_not_run_the_game");
        return;
    }
    if (_useGameplayVideos ? !(_player && _player->Ready()) : !_gamePreviewLoaded) {
        RefuseRun("error_playing_video");
        return;
    }
    if (_useGameplayVideos) {
        // Starts the volume fade that Update carries on; the player itself begins silent.
        _soundTime = 0;
        _player->SetVolume(0);
        _player->PlaySound();
    }
    if (runPicture) {
        if (_useGameplayVideos) runPicture->SetTexture(_player->Picture());
        else runPicture->SetTexture(_stillSprite ? _stillSprite->SharedTexture() : nullptr);
    }
    if (runLogo && pageIcon) runLogo->SetSprite(pageIcon->GetSprite());
    OpenLayer(runPanel.Get(), [ref = engine::Ref<GameTesting>(this)] {
        if (auto* self = ref.Get()) self->QuitGameTesting();
    }, true);
    _time = 0;
    _sumFps = _sumCpu = _sumGpu = 0;
    _frames = 0;
    // The minimums start above and the maximums below what a frame can deliver, so the first frame
    // sets them all: fps is limited to 1 to 10000, and the load figures to 1 to 100.
    _minFps = 100000;
    _maxFps = 0;
    _minCpu = _minGpu = 100;
    _maxCpu = _maxGpu = 0;
    _sinceVideoFrame = 0;
    // With -1 as the last frame, video frame 0 counts as new and is shown.
    _lastVideoFrame = -1;
    _videoFramesShown = 0;
    _finishShown = false;
    Show(finishButton.Get(), false);
    _ending = false;
    // From here on Update calls RunFrame, so the counters above must already be reset.
    gameRunning = true;
    RefreshStatistics();
}

void GameTesting::RefuseRun(const std::string& key) {
    // Called from a step of this very sequence. Killing it drops the later fades of the logo and
    // background, which are hidden directly below.
    _runStart.Kill();
    Show(loadingBackground.Get(), false);
    Show(loadingLogo.Get(), false);
    Show(errorText.Get(), true);
    if (errorTextLabel) errorTextLabel->SetText(LanguageController::GetCapString(key));
    FadeOut(errorText.Get(), 0.25f, 1.5f);
    // ClickRunButton has already created the player and paused the music, so a refused video run
    // must undo both.
    if (_useGameplayVideos) EndRunMedia(true);
}

void GameTesting::EndRunMedia(bool resumeMusic) {
    _soundTime = -1;
    // The picture lets go of the player's texture before the player is destroyed.
    if (runPicture) runPicture->SetTexture(nullptr);
    if (_player) {
        _player->Stop();
        _player.reset();
    }
    if (resumeMusic)
        if (auto* music = shell::MusicController::Instance()) music->UnPause();
}

void GameTesting::RunFrame(float dt) {
    const int targetCpu = _targets.cpu, targetGpu = _targets.gpu;
    // The figures are redrawn on every tenth frame, starting with the first, and hold in between
    // so that they stay readable.
    if (_frames % 10 == 0) {
        auto& random = engine::Random::Instance();
        // Moves about half of the way to the target, give or take a tenth of the target. With
        // target 80 and value 40, a is 20 and t is 8, so the step lies between 12 and 28.
        auto drift = [&random](int target, int value) {
            const int a = (target - value) / 2;
            const int t = target / 10;
            return value + random.RangeExclusive(a - t, a + t);
        };
        _cpu = drift(targetCpu, _cpu);
        _gpu = drift(targetGpu, _gpu);
        // The frame rate moves against the heavier load: a target of 60 fps at a load of 80 gives
        // 60 * 80 / 100 = 48 when the load drawn is 100. The 1 in the divisor prevents division by
        // zero.
        const float fps = _targets.fps * static_cast<float>(std::max(targetCpu, targetGpu)) / static_cast<float>(std::max({_cpu, _gpu, 1}));
        // The lower limit of 1 matters further down, where the time between video frames is 1 /
        // _fps.
        _fps = std::clamp(numbers::ToInt(fps), 1, 10000);
        // Keeps the load within 25 of its target. The result may pass 100, so it is limited again
        // wherever it is shown or counted.
        _cpu = std::clamp(_cpu, targetCpu - 25, targetCpu + 25);
        _gpu = std::clamp(_gpu, targetGpu - 25, targetGpu + 25);
    }
    if (_useGameplayVideos && _player) {
        _sinceVideoFrame += dt;
        if (_sinceVideoFrame >= 1.0f / static_cast<float>(_fps)) {
            const double rate = _player->FrameRate();
            // The frame is chosen by elapsed time, not by counting on, so the video keeps its
            // speed and skips frames at a low fps. At 10 fps a 30 fps video shows frames 0, 3, 6
            // and so on.
            const auto due = static_cast<std::int64_t>(static_cast<double>(_time) * rate);
            // When the benchmark's fps is above the video's own rate, the same frame comes due
            // again and is not shown twice.
            if (due != _lastVideoFrame) {
                _player->ShowFrame(due);
                _lastVideoFrame = due;
                ++_videoFramesShown;
                _sinceVideoFrame = 0;
                // The run ends when less than one second of video is left: with 600 frames at 30
                // per second, frame 571 leaves 29 and finishes it.
                if (static_cast<double>(_player->FrameCount() - due) < rate) FinishGameTesting();
            }
        }
    }
    const int cpu = std::clamp(_cpu, 1, 100), gpu = std::clamp(_gpu, 1, 100);
    // Each frame adds the current figure once, so the averages are weighted by frames drawn and
    // not by time.
    _sumFps += _fps;
    _minFps = std::min(_minFps, _fps);
    _maxFps = std::max(_maxFps, _fps);
    _sumCpu += cpu;
    _minCpu = std::min(_minCpu, cpu);
    _maxCpu = std::max(_maxCpu, cpu);
    _sumGpu += gpu;
    _minGpu = std::min(_minGpu, gpu);
    _maxGpu = std::max(_maxGpu, gpu);
    _time += dt;
    ++_frames;
    RefreshStatistics();
    // Reaching the full time only offers the finish button; the run goes on and keeps counting.
    // The flag keeps the fade from restarting on each later frame.
    if (_time >= totalTestingTime && !_finishShown) {
        _finishShown = true;
        FadeIn(finishButton.Get());
    }
}

void GameTesting::RefreshStatistics() {
    const int cpu = std::clamp(_cpu, 1, 100), gpu = std::clamp(_gpu, 1, 100);
    const double average = _frames > 0 ? _sumFps / _frames : 0.0;
    if (statisticsText)
        statisticsText->SetText("FPS: " + std::to_string(_fps) + "\nAVG: " + OneDecimal(average) + "\nCPU: " + std::to_string(cpu) +
                                "%\nGPU: " + std::to_string(gpu) + "%");
    // Stays at 1 once the time is up: 1.25 of 5 seconds is 25%, and 6 of 5 is still 100%.
    const float fraction = std::clamp(_time / totalTestingTime, 0.0f, 1.0f);
    if (runProgressBar) runProgressBar->SetFillAmount(fraction);
    if (runProgressText) runProgressText->SetText(std::to_string(numbers::ToInt(fraction * 100.0f)) + "%");
}

void GameTesting::QuitGameTesting() {
    // Quitting is refused in the last second, so a 5 second run can be left until about second 4
    // and after that has to be finished.
    if (!gameRunning || _ending || totalTestingTime - _time < 1.0f) return;
    _ending = true;
    // Stops RunFrame at once, while _ending blocks a new run until the panel is closed and the
    // media released. A run left this way records nothing.
    gameRunning = false;
    Show(loadingBackground.Get(), true, 0.0f);
    Show(loadingLogo.Get(), false);
    Tweens::Fade(loadingBackground.Get(), 1.0f, 0.25f);
    const bool video = _useGameplayVideos;
    _timeline = Tweens::NewSequence().AppendInterval(0.25f).AppendCallback([ref = engine::Ref<GameTesting>(this), video] {
        auto* self = ref.Get();
        if (!self) return;
        CloseLayer(self->runPanel.Get(), true);
        FadeOut(self->loadingBackground.Get());
        if (video) self->EndRunMedia(true);
        self->_ending = false;
    });
}

std::string GameTesting::ResultsTextValue() const { return resultsText ? resultsText->GetText() : std::string(); }

void GameTesting::FinishGameTesting() {
    if (!gameRunning || _ending) return;
    // gameRunning stays true for another 0.25 seconds, so the picture keeps moving while the
    // results card comes in; this flag stops RunFrame from finishing a second time.
    _ending = true;
    const bool video = _useGameplayVideos;
    _timeline = Tweens::NewSequence().AppendInterval(0.25f).AppendCallback([ref = engine::Ref<GameTesting>(this), video] {
        auto* self = ref.Get();
        if (!self) return;
        self->gameRunning = false;
        CloseLayer(self->runPanel.Get(), true);
        if (video) self->EndRunMedia(true);
        self->_ending = false;
    });
    const double frames = _frames;
    auto average = [&](double sum) { return frames > 0 ? sum / frames : 0.0; };
    auto line = [](const char* head, const std::string& avg, int min, int max) {
        return std::string(head) + "\t|  Avg: " + avg + "  -  Min: " + std::to_string(min) + "  -  Max: " + std::to_string(max);
    };
    // Without a single frame the minimums still hold their starting values, such as 100000 fps, so
    // zeros are printed instead.
    const bool any = _frames > 0;
    std::string text = line("FPS", OneDecimal(average(_sumFps)), any ? _minFps : 0, any ? _maxFps : 0);
    text += "\n" + line("CPU", OneDecimal(average(_sumCpu)), any ? _minCpu : 0, any ? _maxCpu : 0);
    text += "\n" + line("GPU", OneDecimal(average(_sumGpu)), any ? _minGpu : 0, any ? _maxGpu : 0);
    if (resultsText) resultsText->SetText(text);
    if (resultsLogo && loadingLogoImage) resultsLogo->SetSprite(loadingLogoImage->GetSprite());
    OpenLayer(resultsCard.Get(), [ref = engine::Ref<GameTesting>(this)] {
        if (auto* self = ref.Get()) self->CloseResults();
    }, false);
    // Only a device chosen by office and id has a place for its result. The panel is refreshed
    // after the result is stored, so that it can include it.
    if (_recordResults && any) {
        GameTestingUtility::AddGameTestData(_officeId, _company, _id, _runningGameId, _selGraphicsLevel, _selResolution,
                                            static_cast<float>(average(_sumFps)));
        RefreshResults();
    }
}

void GameTesting::CloseResults() { CloseLayer(resultsCard.Get(), false); }
