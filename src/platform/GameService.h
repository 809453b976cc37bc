#pragma once
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/DelayedAnswers.h"

namespace platform {

// Answers of the platform game service. The game shows their names in status lines, so they are stable.
enum class ServiceStatus { Success, Canceled, NetworkError, InternalError, BadInputData, NotAuthenticated, Timeout };
enum class SignInStatus { Success, Canceled, NetworkError, InternalError, DeveloperError };
enum class PickerStatus { Picked, Closed, Failed };

const char* StatusName(ServiceStatus status);
const char* StatusName(SignInStatus status);

// One saved game as the service describes it.
struct SavedGameMetadata {
    std::string name;
    double totalPlayedMinutes = 0;
    std::string description;
    std::string coverPng;  // empty: no cover picture
};

// What a commit changes besides the bytes.
struct SavedGameUpdate {
    double playedMinutes = 0;
    std::string description;
    std::vector<std::uint8_t> coverPng;  // empty: keep no cover
};

// One line of the service's own achievements or leaderboards screen: an id with its best progress
// (0..100) or best score.
struct ServiceEntry {
    std::string id;
    double progress = 0;
    std::int64_t score = 0;
};
enum class ServiceScreen { Achievements, Leaderboards };

// The phone platform's game service: sign-in, saved games, achievements and leaderboards. Every request answers later, from Poll(),
// which the frame loop calls once per frame, so answers are handled on the main thread between frames.
class GameService {
public:
    using SignInCallback = std::function<void(SignInStatus)>;
    using OpenCallback = std::function<void(ServiceStatus, std::optional<SavedGameMetadata>)>;
    using ReadCallback = std::function<void(ServiceStatus, std::vector<std::uint8_t>)>;
    using StatusCallback = std::function<void(ServiceStatus)>;
    using PickerCallback = std::function<void(PickerStatus, std::optional<SavedGameMetadata>)>;
    using ReportCallback = std::function<void(bool success)>;

    virtual ~GameService() = default;

    virtual void Activate(bool debugLogging) = 0;
    virtual void SignInSilently(SignInCallback done) = 0;
    virtual void SignInManually(SignInCallback done) = 0;
    virtual bool IsAuthenticated() const = 0;
    virtual bool HasSavedGameClient() const = 0;
    virtual bool HasNetwork() const = 0;

    // Opens (creating when absent) the saved game `name`; of several conflicting versions the one with
    // the longest played time wins and the others are dropped.
    virtual void OpenSavedGame(const std::string& name, OpenCallback done) = 0;
    virtual void ReadSavedGame(const SavedGameMetadata& game, ReadCallback done) = 0;
    // Writes new bytes and metadata; refuses with BadInputData above MaxSavedGameBytes.
    virtual void CommitUpdate(const SavedGameMetadata& game, const SavedGameUpdate& update,
                              const std::vector<std::uint8_t>& bytes, OpenCallback done) = 0;
    virtual void DeleteSavedGame(const SavedGameMetadata& game, StatusCallback done) = 0;
    // The saved-game picker: at most `maxShown` games, optional create and delete buttons.
    virtual void ShowSelectUI(const std::string& title, int maxShown, bool allowCreate, bool allowDelete,
                              PickerCallback done) = 0;

    // An achievement's progress (0..100) and a leaderboard's score; the completion tells whether the
    // service took it.
    virtual void ReportProgress(const std::string& achievementId, double progress, ReportCallback done) = 0;
    virtual void ReportScore(std::int64_t score, const std::string& boardId, ReportCallback done) = 0;
    // The service's own screens.
    virtual void ShowAchievementsUI() = 0;
    virtual void ShowLeaderboardsUI() = 0;

    // Delivers the answers that are due. Called once per frame.
    virtual void Poll() = 0;

    static constexpr std::size_t MaxSavedGameBytes = 3'000'000;

    // The device's local date and time as text, for saved-game descriptions.
    static std::string DeviceDateTimeText();

    // The service in use; the local stand-in unless a test or a build installs another.
    static GameService& Instance();
    static void SetInstance(GameService* service);  // nullptr restores the local stand-in
};

// The local stand-in: saved games are files in a folder of the data folder ("game-service" by default).
// A game is "<name>.bin" with "<name>.json" metadata; a conflicting version from another device sits
// beside it as "<name>.<n>.bin/.json". Tests switch it offline, make it fail, or drop its client.
// Achievement progress and leaderboard scores keep their best in "scores.json" there; a board whose id
// is one of the build's fewest-days boards keeps its smallest score.
class LocalGameService : public GameService {
public:
    explicit LocalGameService(std::filesystem::path folder = {});

    void Activate(bool debugLogging) override;
    void SignInSilently(SignInCallback done) override;
    void SignInManually(SignInCallback done) override;
    bool IsAuthenticated() const override { return authenticated_; }
    bool HasSavedGameClient() const override { return hasClient_ && authenticated_; }
    bool HasNetwork() const override;
    void OpenSavedGame(const std::string& name, OpenCallback done) override;
    void ReadSavedGame(const SavedGameMetadata& game, ReadCallback done) override;
    void CommitUpdate(const SavedGameMetadata& game, const SavedGameUpdate& update,
                      const std::vector<std::uint8_t>& bytes, OpenCallback done) override;
    void DeleteSavedGame(const SavedGameMetadata& game, StatusCallback done) override;
    void ShowSelectUI(const std::string& title, int maxShown, bool allowCreate, bool allowDelete,
                      PickerCallback done) override;
    void ReportProgress(const std::string& achievementId, double progress, ReportCallback done) override;
    void ReportScore(std::int64_t score, const std::string& boardId, ReportCallback done) override;
    void ShowAchievementsUI() override;
    void ShowLeaderboardsUI() override;
    void Poll() override;

    // The bests kept, as the service's screens list them.
    std::optional<double> BestProgress(const std::string& achievementId);
    std::optional<std::int64_t> BestScore(const std::string& boardId);
    // The in-game lists of the two screens; without one a screen shows nothing.
    using ListPresenter = std::function<void(ServiceScreen screen, std::vector<ServiceEntry> entries)>;
    void SetListPresenter(ListPresenter presenter) { listPresenter_ = std::move(presenter); }

    // The saved games in the folder (conflicts resolved), longest played first.
    std::vector<SavedGameMetadata> ListSavedGames();

    // The in-game picker that shows the list; without one the picker closes at once.
    using PickerPresenter = std::function<void(const std::string& title, std::vector<SavedGameMetadata> games,
                                               bool allowCreate, bool allowDelete, PickerCallback done)>;
    void SetPickerPresenter(PickerPresenter presenter) { presenter_ = std::move(presenter); }

    // Test and build switches.
    void SetOnline(std::optional<bool> online) { online_ = online; }  // none: the device's reachability
    void SetHasClient(bool hasClient) { hasClient_ = hasClient; }
    void SetSignInResult(SignInStatus status) { signInResult_ = status; }
    void SetFailure(std::optional<ServiceStatus> failure) { failure_ = failure; }  // every saved-game request fails
    void SetAnswerDelay(int polls) { answers_.SetDelay(polls); }  // answers wait this many polls (default 1)
    const std::filesystem::path& Folder() const;
    bool Activated() const { return activated_; }

private:
    void Answer(std::function<void()> answer);
    std::optional<ServiceStatus> Refusal() const;
    std::filesystem::path BinPath(const std::string& stem) const;
    std::filesystem::path MetaPath(const std::string& stem) const;
    std::optional<SavedGameMetadata> ReadMeta(const std::string& stem) const;
    bool WriteMeta(const std::string& stem, const SavedGameMetadata& meta) const;
    std::optional<SavedGameMetadata> Resolve(const std::string& name);
    struct Bests {
        bool loaded = false;
        std::map<std::string, double> progress;
        std::map<std::string, std::int64_t> scores;
    };
    Bests& LoadBests();
    bool WriteBests();
    // A report's answer, given once the poll's new bests are written (one write for all of them).
    void AnswerAfterWrite(ReportCallback done);
    void FlushBests();
    void ShowList(ServiceScreen screen);

    mutable std::filesystem::path folder_;  // the data folder's "game-service" when empty
    bool activated_ = false;
    bool authenticated_ = false;
    std::optional<bool> online_;
    bool hasClient_ = true;
    SignInStatus signInResult_ = SignInStatus::Success;
    std::optional<ServiceStatus> failure_;
    PickerPresenter presenter_;
    ListPresenter listPresenter_;
    Bests bests_;
    std::optional<Bests> unwritten_;  // the bests as last written, while new ones wait for the write
    std::vector<ReportCallback> written_;
    DelayedAnswers answers_;
};

}  // namespace platform
