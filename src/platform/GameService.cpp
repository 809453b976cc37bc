/*
 * Acts as a game service on files in one folder: a saved game is a .bin with a .json beside it,
 * and the achievement and leaderboard bests share scores.json. Requests are queued and do their
 * work inside Poll, where all but sign-in first pass Refusal. Opening, deleting and listing go
 * through Resolve, which merges the versions of a save. Reports change the bests in memory; Poll
 * then writes them once and tells the senders. ListSavedGames, BestProgress and BestScore skip
 * both queue and Refusal and answer at once.
 */
#include "platform/GameService.h"

#include "engine/Device.h"
#include "platform/BuildSettings.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <system_error>

namespace platform {

// Without a default case, compilers that warn about unhandled enum values point here when a status
// is added. The last return covers a value outside the enum.
const char* StatusName(ServiceStatus status) {
    switch (status) {
        case ServiceStatus::Success: return "Success";
        case ServiceStatus::Canceled: return "Canceled";
        case ServiceStatus::NetworkError: return "NetworkError";
        case ServiceStatus::InternalError: return "InternalError";
        case ServiceStatus::BadInputData: return "BadInputData";
        case ServiceStatus::NotAuthenticated: return "NotAuthenticated";
        case ServiceStatus::Timeout: return "Timeout";
    }
    return "Unknown";
}

const char* StatusName(SignInStatus status) {
    switch (status) {
        case SignInStatus::Success: return "Success";
        case SignInStatus::Canceled: return "Canceled";
        case SignInStatus::NetworkError: return "NetworkError";
        case SignInStatus::InternalError: return "InternalError";
        case SignInStatus::DeveloperError: return "DeveloperError";
    }
    return "Unknown";
}

namespace {
GameService* installed = nullptr;

// Saved-game names become file names, so only a plain word is accepted.
bool SafeName(const std::string& name) {
    // Plain ASCII ranges keep the locale out of it. Refusing the dot also leaves names such as
    // "slot.2" free for the versions that Resolve looks for.
    if (name.empty() || name.size() > 64) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}
}  // namespace

std::string GameService::DeviceDateTimeText() {
    // The service's own clock: a description for the player, never game time.
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    // localtime_r fills the caller's own struct, where localtime would return a buffer shared by
    // the whole process.
    localtime_r(&now, &local);
    char text[64];
    // %x and %X write the date and time in the form of the current C locale, so the text is not
    // meant to be parsed back.
    std::strftime(text, sizeof text, "%x %X", &local);
    return text;
}

GameService& GameService::Instance() {
    // Built on first use. Installing another service and removing it again leaves this one's
    // sign-in state and waiting answers as they were.
    static LocalGameService local;
    return installed ? *installed : local;
}

void GameService::SetInstance(GameService* service) { installed = service; }

LocalGameService::LocalGameService(std::filesystem::path folder) : folder_(std::move(folder)) {}

void LocalGameService::Activate(bool debugLogging) {
    activated_ = true;
    if (debugLogging) engine::Log::Info("Game service: local saved games in " + Folder().string());
}

void LocalGameService::SignInSilently(SignInCallback done) {
    Answer([this, done = std::move(done)] {
        // The result is read when the answer runs, and anything but Success also signs out a
        // player who was signed in. It is stored before the callback, so a handler that looks at
        // the state finds the new one.
        authenticated_ = signInResult_ == SignInStatus::Success;
        if (done) done(signInResult_);
    });
}

// There is no dialog to show, so both ways of signing in give the same configured result.
void LocalGameService::SignInManually(SignInCallback done) { SignInSilently(std::move(done)); }

void LocalGameService::Answer(std::function<void()> answer) { answers_.Add(std::move(answer)); }

void LocalGameService::Poll() {
    // The order matters: the answers apply their reports first, then FlushBests saves them
    // together and calls the report callbacks within the same poll.
    answers_.Poll();
    FlushBests();
}

bool LocalGameService::HasNetwork() const {
    // A set online_ overrides the device in both directions; without it the device is asked on
    // each call.
    if (online_) return *online_;
    return engine::Device::InternetReachability() != engine::Device::Reachability::NotReachable;
}

std::optional<ServiceStatus> LocalGameService::Refusal() const {
    // The first reason wins, so a player who is offline and signed out gets NetworkError. The
    // requests ask when their answer is due, so a connection lost after the call still refuses it.
    if (!HasNetwork()) return ServiceStatus::NetworkError;
    if (!authenticated_) return ServiceStatus::NotAuthenticated;
    if (failure_) return failure_;
    return std::nullopt;
}

const std::filesystem::path& LocalGameService::Folder() const {
    // Filled on first use instead of in the constructor, so the data folder is not asked for
    // before a path is needed.
    if (folder_.empty()) folder_ = engine::FileSystem::DataFolder() / "game-service";
    return folder_;
}

std::filesystem::path LocalGameService::BinPath(const std::string& stem) const { return Folder() / (stem + ".bin"); }
std::filesystem::path LocalGameService::MetaPath(const std::string& stem) const { return Folder() / (stem + ".json"); }

std::optional<SavedGameMetadata> LocalGameService::ReadMeta(const std::string& stem) const {
    auto text = engine::FileSystem::ReadText(MetaPath(stem));
    if (!text) return std::nullopt;
    auto json = nlohmann::json::parse(*text, nullptr, false);
    if (!json.is_object()) return std::nullopt;
    // Each member is optional but must have its type: a file with a wrong one reads as absent, never throws.
    auto text_ = [&](const char* member, std::string& out) {
        auto it = json.find(member);
        if (it == json.end()) return true;
        if (!it->is_string()) return false;
        out = it->get<std::string>();
        return true;
    };
    SavedGameMetadata meta;
    // A missing member keeps its default, so a file holding just {} is accepted. Resolve puts in
    // the name itself afterwards.
    if (!text_("name", meta.name) || !text_("description", meta.description) || !text_("coverPng", meta.coverPng)) {
        engine::Log::Warning("Game service: saved-game metadata " + stem + " has a member of the wrong type; ignored");
        return std::nullopt;
    }
    if (auto it = json.find("totalPlayedMinutes"); it != json.end()) {
        // The minutes must be a finite number because Resolve and the sort in ListSavedGames
        // compare them.
        if (!it->is_number() || !std::isfinite(it->get<double>())) {
            engine::Log::Warning("Game service: saved-game metadata " + stem + " has a member of the wrong type; ignored");
            return std::nullopt;
        }
        meta.totalPlayedMinutes = it->get<double>();
    }
    return meta;
}

bool LocalGameService::WriteMeta(const std::string& stem, const SavedGameMetadata& meta) const {
    // ordered_json writes the members in this order, where the plain json type would sort them by
    // key.
    nlohmann::ordered_json json = {{"name", meta.name},
                                   {"totalPlayedMinutes", meta.totalPlayedMinutes},
                                   {"description", meta.description},
                                   {"coverPng", meta.coverPng}};
    return engine::FileSystem::WriteAtomic(MetaPath(stem), json.dump(2));
}

// Reduces the stored versions of a save, name.bin and name.<digits>.bin, to one under the plain
// name; nullopt if there are none. The version with the most played minutes wins and the others
// are deleted. With "slot" at 30 minutes, "slot.1" at 50 and "slot.2" at 40, the data of "slot.1"
// ends up as "slot". The name goes into paths unchecked, so callers must pass it through SafeName
// first.
std::optional<SavedGameMetadata> LocalGameService::Resolve(const std::string& name) {
    std::error_code ec;
    std::vector<std::string> stems;
    // One file of the pair is enough for the plain name to count as a version.
    if (std::filesystem::exists(BinPath(name), ec) || std::filesystem::exists(MetaPath(name), ec)) stems.push_back(name);
    for (const auto& entry : std::filesystem::directory_iterator(Folder(), ec)) {
        const auto file = entry.path().filename().string();
        const auto prefix = name + ".";
        // The 4 is the length of ".bin", so at least one character must stand between prefix and
        // extension: "slot.2.bin" has 10, more than 5 + 4. The dot in the prefix keeps "slot2.bin"
        // from passing as a version of "slot".
        if (file.size() > prefix.size() + 4 && file.compare(0, prefix.size(), prefix) == 0 &&
            entry.path().extension() == ".bin") {
            const auto version = entry.path().stem().string().substr(prefix.size());
            if (!version.empty() && std::all_of(version.begin(), version.end(), ::isdigit)) stems.push_back(entry.path().stem().string());
        }
    }
    if (stems.empty()) return std::nullopt;

    std::string winner;
    SavedGameMetadata best;
    bool found = false;
    for (const auto& stem : stems) {
        // A version without readable metadata counts as 0 minutes instead of being left out, so
        // its bytes survive when it is the only one.
        auto meta = ReadMeta(stem).value_or(SavedGameMetadata{name, 0, "", ""});
        // Strictly greater, so on equal minutes the earlier entry stays, and the plain name, when
        // present, was added first.
        if (!found || meta.totalPlayedMinutes > best.totalPlayedMinutes) {
            winner = stem;
            best = meta;
            found = true;
        }
    }
    // The name in the file may be missing or differ; the one asked for counts.
    best.name = name;
    if (winner != name) {
        // The bytes move to the plain name, so only the winner's .json is left to delete after the
        // metadata is written anew.
        engine::FileSystem::Move(BinPath(winner), BinPath(name));
        WriteMeta(name, best);
        engine::FileSystem::Delete(MetaPath(winner));
    }
    for (const auto& stem : stems) {
        // The plain name now holds the winner's data, so it must be spared even if its own version
        // lost.
        if (stem == name || stem == winner) continue;
        engine::FileSystem::Delete(BinPath(stem));
        engine::FileSystem::Delete(MetaPath(stem));
    }
    return best;
}

void LocalGameService::OpenSavedGame(const std::string& name, OpenCallback done) {
    // Calling an empty std::function throws, so a missing callback is replaced by one that does
    // nothing. The other requests do the same.
    if (!done) done = [](ServiceStatus, std::optional<SavedGameMetadata>) {};
    Answer([this, name, done = std::move(done)] {
        if (auto refused = Refusal()) return done(*refused, std::nullopt);
        if (!SafeName(name)) return done(ServiceStatus::BadInputData, std::nullopt);
        std::error_code ec;
        // A failure here is not reported by itself; it shows when a file cannot be written.
        std::filesystem::create_directories(Folder(), ec);
        auto meta = Resolve(name);
        if (!meta) {
            // Opening an unknown name creates it, with no bytes and 0 minutes, and counts as a
            // success once both files are written.
            meta = SavedGameMetadata{name, 0, "", ""};
            if (!engine::FileSystem::WriteAtomic(BinPath(name), std::string_view()) || !WriteMeta(name, *meta))
                return done(ServiceStatus::InternalError, std::nullopt);
        }
        done(ServiceStatus::Success, meta);
    });
}

void LocalGameService::ReadSavedGame(const SavedGameMetadata& game, ReadCallback done) {
    if (!done) done = [](ServiceStatus, std::vector<std::uint8_t>) {};
    // Only the name is taken from the metadata. The plain file is read without Resolve, so
    // versions are merged only if the game was opened or listed before.
    Answer([this, name = game.name, done = std::move(done)] {
        if (auto refused = Refusal()) return done(*refused, {});
        if (!SafeName(name)) return done(ServiceStatus::BadInputData, {});
        auto bytes = engine::FileSystem::ReadBytes(BinPath(name));
        if (!bytes) return done(ServiceStatus::InternalError, {});
        done(ServiceStatus::Success, std::move(*bytes));
    });
}

void LocalGameService::CommitUpdate(const SavedGameMetadata& game, const SavedGameUpdate& update,
                                    const std::vector<std::uint8_t>& bytes, OpenCallback done) {
    if (!done) done = [](ServiceStatus, std::optional<SavedGameMetadata>) {};
    // The update and the bytes are copied into the closure because the write happens in a later
    // Poll, when the caller's buffers may be gone.
    Answer([this, name = game.name, update, bytes, done = std::move(done)] {
        if (auto refused = Refusal()) return done(*refused, std::nullopt);
        // The size is checked before any file is touched, and exactly MaxSavedGameBytes is still
        // accepted.
        if (!SafeName(name) || bytes.size() > MaxSavedGameBytes) return done(ServiceStatus::BadInputData, std::nullopt);
        std::error_code ec;
        std::filesystem::create_directories(Folder(), ec);
        // Built from the update alone, so without a new picture coverPng is empty, whatever the
        // save had before.
        SavedGameMetadata meta{name, update.playedMinutes, update.description, ""};
        if (!update.coverPng.empty()) {
            meta.coverPng = name + ".png";
            if (!engine::FileSystem::WriteAtomic(Folder() / meta.coverPng, update.coverPng))
                return done(ServiceStatus::InternalError, std::nullopt);
        }
        // The metadata comes last, after the cover and the bytes it describes. Each write is
        // atomic by itself but the group is not: after a failure the files already written stay.
        if (!engine::FileSystem::WriteAtomic(BinPath(name), bytes) || !WriteMeta(name, meta))
            return done(ServiceStatus::InternalError, std::nullopt);
        done(ServiceStatus::Success, meta);
    });
}

void LocalGameService::DeleteSavedGame(const SavedGameMetadata& game, StatusCallback done) {
    if (!done) done = [](ServiceStatus) {};
    Answer([this, name = game.name, done = std::move(done)] {
        if (auto refused = Refusal()) return done(*refused);
        if (!SafeName(name)) return done(ServiceStatus::BadInputData);
        // Merges the versions first, since a leftover "slot.1" would otherwise come back as "slot"
        // at the next opening.
        Resolve(name);
        // The && stops at the first delete that fails; the files after it stay and the answer is
        // InternalError.
        bool gone = engine::FileSystem::Delete(BinPath(name)) && engine::FileSystem::Delete(MetaPath(name)) &&
                    engine::FileSystem::Delete(Folder() / (name + ".png"));
        done(gone ? ServiceStatus::Success : ServiceStatus::InternalError);
    });
}

std::vector<SavedGameMetadata> LocalGameService::ListSavedGames() {
    std::vector<SavedGameMetadata> games;
    std::error_code ec;
    std::vector<std::string> names;
    // The names are collected before any is resolved, because Resolve moves and deletes files in
    // the folder being walked.
    for (const auto& entry : std::filesystem::directory_iterator(Folder(), ec)) {
        if (entry.path().extension() != ".bin") continue;
        auto stem = entry.path().stem().string();
        if (SafeName(stem)) names.push_back(stem);  // versions carry a dot and are folded in by Resolve
    }
    for (const auto& name : names)
        if (auto meta = Resolve(name)) games.push_back(*meta);
    // Most played first. ShowSelectUI cuts the list from the end, so with 5 saves and a maxShown
    // of 3 the two least played are left out.
    std::sort(games.begin(), games.end(),
              [](const auto& a, const auto& b) { return a.totalPlayedMinutes > b.totalPlayedMinutes; });
    return games;
}

void LocalGameService::ShowSelectUI(const std::string& title, int maxShown, bool allowCreate, bool allowDelete,
                                    PickerCallback done) {
    if (!done) done = [](PickerStatus, std::optional<SavedGameMetadata>) {};
    Answer([this, title, maxShown, allowCreate, allowDelete, done = std::move(done)] {
        // The picker has no status for the reason, so each refusal becomes Failed.
        if (Refusal()) return done(PickerStatus::Failed, std::nullopt);
        auto games = ListSavedGames();
        // A negative maxShown sets no limit, and 0 leaves the list empty.
        if (maxShown >= 0 && games.size() > static_cast<std::size_t>(maxShown)) games.resize(maxShown);
        if (!presenter_) return done(PickerStatus::Closed, std::nullopt);
        // From here the presenter owns the answer: it must call done when the player has chosen or
        // closed the picker, as nothing else will.
        presenter_(title, std::move(games), allowCreate, allowDelete, done);
    });
}

// ---- achievements and leaderboards ----------------------------------------------------------------------

namespace {
// Ids are looked up, never used as paths; a bound keeps the file small.
bool SafeId(const std::string& id) { return !id.empty() && id.size() <= 128; }
}  // namespace

// Reads scores.json on first need and hands out the shared bests by reference, so callers change
// the state that WriteBests saves. The loaded flag is set before reading, so a missing or broken
// file is not tried again on each call.
LocalGameService::Bests& LocalGameService::LoadBests() {
    if (bests_.loaded) return bests_;
    bests_.loaded = true;
    auto text = engine::FileSystem::ReadText(Folder() / "scores.json");
    if (!text) return bests_;
    auto json = nlohmann::json::parse(*text, nullptr, false);
    if (!json.is_object()) {
        engine::Log::Warning("Game service: scores.json is unreadable; the bests start empty");
        return bests_;
    }
    // An entry of the wrong type is skipped by itself and the others are kept. Progress is held
    // within 0 to 100, so a stored 130 loads as 100.
    if (auto it = json.find("achievements"); it != json.end() && it->is_object())
        for (const auto& [id, v] : it->items())
            if (v.is_number() && std::isfinite(v.get<double>())) bests_.progress[id] = std::clamp(v.get<double>(), 0.0, 100.0);
    // Only whole numbers are taken, so 12.5 is skipped, and large scores keep their digits because
    // they do not pass through a double.
    if (auto it = json.find("leaderboards"); it != json.end() && it->is_object())
        for (const auto& [id, v] : it->items())
            if (v.is_number_integer()) bests_.scores[id] = v.get<std::int64_t>();
    return bests_;
}

bool LocalGameService::WriteBests() {
    // Both sections exist from the start, so they are written even when there are no bests.
    nlohmann::ordered_json json = {{"achievements", nlohmann::ordered_json::object()},
                                   {"leaderboards", nlohmann::ordered_json::object()}};
    for (const auto& [id, v] : bests_.progress) json["achievements"][id] = v;
    for (const auto& [id, v] : bests_.scores) json["leaderboards"][id] = v;
    std::error_code ec;
    std::filesystem::create_directories(Folder(), ec);
    if (engine::FileSystem::WriteAtomic(Folder() / "scores.json", json.dump(2))) return true;
    engine::Log::Warning("Game service: scores.json could not be written");
    return false;
}

// Holds the callback until the write of this poll is over. Reports that beat nothing wait here too
// and share the outcome of that write.
void LocalGameService::AnswerAfterWrite(ReportCallback done) { written_.push_back(std::move(done)); }

void LocalGameService::FlushBests() {
    if (written_.empty()) return;
    // The list is taken over and emptied before any callback runs, so none is called twice if one
    // of them leads back here.
    auto waiting = std::move(written_);
    written_.clear();
    bool ok = true;
    // unwritten_ holds the bests from before the first change of this poll. Without it nothing
    // changed, so no file is written and the waiting reports succeed.
    if (unwritten_) {
        ok = WriteBests();
        // Not kept: every report of this poll fails and its sender sends it again.
        if (!ok) bests_ = *unwritten_;
        unwritten_.reset();
    }
    for (auto& done : waiting) done(ok);
}

void LocalGameService::ReportProgress(const std::string& achievementId, double progress, ReportCallback done) {
    if (!done) done = [](bool) {};
    Answer([this, achievementId, progress, done = std::move(done)] {
        // NaN has to be refused before the clamp, which would let it through. Refused reports are
        // answered here, without waiting for the write.
        if (Refusal() || !SafeId(achievementId) || !std::isfinite(progress)) return done(false);
        auto& bests = LoadBests();
        const double value = std::clamp(progress, 0.0, 100.0);
        auto it = bests.progress.find(achievementId);
        // Progress only rises: with 60 stored, a report of 40 changes nothing and can still
        // succeed, while 75 replaces it.
        if (it == bests.progress.end() || it->second < value) {
            // Copied once, before the first change of the poll, so that a failed write takes back
            // the changes of all its reports together.
            if (!unwritten_) unwritten_ = bests;
            bests.progress[achievementId] = value;
        }
        AnswerAfterWrite(done);
    });
}

void LocalGameService::ReportScore(std::int64_t score, const std::string& boardId, ReportCallback done) {
    if (!done) done = [](bool) {};
    Answer([this, score, boardId, done = std::move(done)] {
        if (Refusal() || !SafeId(boardId)) return done(false);
        auto& bests = LoadBests();
        const bool fewest = BuildSettings::Get().FewestFirstBoard(boardId);
        auto it = bests.scores.find(boardId);
        // A better score depends on the board: with 12 stored, 10 replaces it where the fewest
        // win, and elsewhere only more than 12 does. An equal score changes nothing.
        if (it == bests.scores.end() || (fewest ? score < it->second : score > it->second)) {
            if (!unwritten_) unwritten_ = bests;
            bests.scores[boardId] = score;
        }
        AnswerAfterWrite(done);
    });
}

// Works offline and signed out. A callback running during Poll may already see a best that is not
// yet on disk and is taken back if the write fails.
std::optional<double> LocalGameService::BestProgress(const std::string& achievementId) {
    auto& bests = LoadBests();
    auto it = bests.progress.find(achievementId);
    return it == bests.progress.end() ? std::nullopt : std::optional<double>(it->second);
}

std::optional<std::int64_t> LocalGameService::BestScore(const std::string& boardId) {
    auto& bests = LoadBests();
    auto it = bests.scores.find(boardId);
    return it == bests.scores.end() ? std::nullopt : std::optional<std::int64_t>(it->second);
}

void LocalGameService::ShowList(ServiceScreen screen) {
    Answer([this, screen] {
        if (auto refused = Refusal()) {
            // These screens have no callback, so a refusal can only be logged.
            engine::Log::Info(std::string("Game service: screen not shown: ") + StatusName(*refused));
            return;
        }
        auto& bests = LoadBests();
        std::vector<ServiceEntry> entries;
        // An entry carries both a progress and a score; the one that does not belong to the chosen
        // screen is 0.
        if (screen == ServiceScreen::Achievements)
            for (const auto& [id, v] : bests.progress) entries.push_back({id, v, 0});
        else
            for (const auto& [id, v] : bests.scores) entries.push_back({id, 0, v});
        // Without a presenter the request ends here and nothing is shown.
        if (listPresenter_) listPresenter_(screen, std::move(entries));
    });
}

void LocalGameService::ShowAchievementsUI() { ShowList(ServiceScreen::Achievements); }
void LocalGameService::ShowLeaderboardsUI() { ShowList(ServiceScreen::Leaderboards); }

}  // namespace platform
