/*
 * Answers questions about the platform, build settings, network, clock and display, and passes
 * links to the desktop. Two process-wide states sit behind the static methods: one for settings
 * and overrides, one for the wall clock, each with its own mutex. Build settings are read lazily,
 * on the first call that needs them, and then kept until another file is set. Calendar values
 * start from one UTC reading, which is shifted by the local offset if needed and then split by
 * plain arithmetic. Injected callbacks are copied under a lock and run after it is released.
 */
#include "engine/Device.h"

#include <SDL.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>

#include "engine/Log.h"
#include "engine/Resources.h"

extern char** environ;

namespace engine {

namespace fs = std::filesystem;

namespace {
// Cached build settings. The path is an input that chooses the file, while the other strings are
// filled by LoadSettings; an empty path means the usual places are searched.
struct Settings {
    bool loaded = false;
    std::string path;  // override
    std::string version;
    std::string identifier;
    std::string name;
    std::string organisation;
    std::string folder;
    std::string environmentPrefix;
};

// The mutex guards every field except quit, which is atomic and is read and written without it. An
// empty optional or opener means that nothing has been overridden.
struct DeviceState {
    std::mutex mutex;
    Settings settings;
    std::optional<Device::Platform> platform;
    std::optional<Device::Reachability> reachability;
    std::function<bool(const std::string&)> opener;
    std::atomic<bool> quit{false};
};
// The state is allocated once and never deleted, so code running during static destruction can
// still use it.
DeviceState& D() {
    static DeviceState* d = new DeviceState();
    return *d;
}

// Prefers the config folder beside the executable and falls back to the source tree. The fallback
// path is returned without checking that it exists; LoadSettings finds that out when it opens the
// file.
fs::path FindBuildSettings() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        fs::path beside = exe.parent_path() / "config" / "build-settings.json";
        if (fs::is_regular_file(beside, ec)) return beside;
    }
    return fs::path(PF_SOURCE_DIR) / "config" / "build-settings.json";
}

// Callers hold the state's mutex, since this writes the shared settings. Defaults go in first and
// valid entries then replace them one by one, so a missing or mistyped key leaves just its own
// default in place.
void LoadSettings(Settings& s) {
    if (s.loaded) return;
    // Set before the file is read, so a missing or broken file is reported once and not retried on
    // every query.
    s.loaded = true;
    // Neutral values: the engine names no product; the build settings do.
    s.version = PF_VERSION;
    s.identifier = "game";
    s.name = "Game";
    s.organisation = "Game";
    s.folder = "Game";
    s.environmentPrefix = "GAME";
    const fs::path file = s.path.empty() ? FindBuildSettings() : fs::path(s.path);
    std::ifstream in(file);
    if (!in) {
        Log::Warning("build settings not found at " + file.string() + "; using the built-in version and id");
        return;
    }
    // With exceptions turned off, a syntax error yields a discarded value, which is tested below
    // together with a root that is not an object.
    auto json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Log::Error("build settings at " + file.string() + " are not valid JSON; using the built-in version and id");
        return;
    }
    // Unlike the texts below, an empty version string is accepted and replaces the built-in one.
    if (auto it = json.find("version"); it != json.end() && it->is_string()) s.version = it->get<std::string>();
    auto text = [&](const char* key, std::string& into) {
        if (auto it = json.find(key); it != json.end() && it->is_string() && !it->get<std::string>().empty()) into = it->get<std::string>();
    };
    text("application_id", s.identifier);
    text("application_name", s.name);
    text("environment_prefix", s.environmentPrefix);
    if (auto it = json.find("data_folder"); it != json.end() && it->is_object()) {
        auto folder = *it;
        auto part = [&](const char* key, std::string& into) {
            if (auto p = folder.find(key); p != folder.end() && p->is_string() && !p->get<std::string>().empty()) into = p->get<std::string>();
        };
        part("organisation", s.organisation);
        part("application", s.folder);
    }
}

// True means that the process was started, not that the link was opened: the exit status of
// xdg-open is collected but not looked at.
bool SpawnXdgOpen(const std::string& url) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child gets /dev/null for its three standard streams, so it neither reads the game's
    // input nor writes into its output.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    // The p variant looks the program up in PATH, and passing environ gives the child the game's
    // own environment, such as its desktop session variables.
    const int rc = posix_spawnp(&pid, "xdg-open", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        Log::Error("could not start xdg-open to open a link");
        return false;
    }
    // Reap it without blocking the frame.
    std::thread([pid] {
        // A child that has exited stays a zombie until it is waited for. The thread is detached
        // and outlives this call, so it holds its own copy of the pid.
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}
}  // namespace

Device::Platform Device::CurrentPlatform() {
    auto& d = D();
    std::lock_guard lock(d.mutex);
    return d.platform.value_or(Platform::Linux);
}

void Device::SetPlatform(Platform platform) {
    auto& d = D();
    std::lock_guard lock(d.mutex);
    d.platform = platform;
}

std::string Device::PlatformName() {
    switch (CurrentPlatform()) {
        case Platform::Linux: return "Linux";
        case Platform::Windows: return "Windows";
        case Platform::MacOS: return "MacOS";
        case Platform::Android: return "Android";
        case Platform::IPhone: return "IPhone";
    }
    // Reached only if the value matches none of the enumerators above.
    return "Linux";
}

bool Device::IsMobilePlatform() {
    const Platform p = CurrentPlatform();
    return p == Platform::Android || p == Platform::IPhone;
}

const std::string& Device::ApplicationVersion() {
    auto& d = D();
    std::lock_guard lock(d.mutex);
    LoadSettings(d.settings);
    return d.settings.version;
}

const std::string& Device::ApplicationIdentifier() {
    auto& d = D();
    std::lock_guard lock(d.mutex);
    LoadSettings(d.settings);
    return d.settings.identifier;
}

const std::string& Device::ApplicationName() {
    auto& d = D();
    std::lock_guard lock(d.mutex);
    LoadSettings(d.settings);
    return d.settings.name;
}

std::pair<std::string, std::string> Device::DataFolderNames() {
    auto& d = D();
    std::lock_guard lock(d.mutex);
    LoadSettings(d.settings);
    return {d.settings.organisation, d.settings.folder};
}

std::string Device::EnvironmentVariableName(std::string_view suffix) {
    auto& d = D();
    std::lock_guard lock(d.mutex);
    LoadSettings(d.settings);
    return d.settings.environmentPrefix + "_" + std::string(suffix);
}

std::optional<std::string> Device::Environment(std::string_view suffix) {
    const char* value = std::getenv(EnvironmentVariableName(suffix).c_str());
    if (!value) return std::nullopt;
    return std::string(value);
}

// Replacing the whole struct also clears the loaded flag, which makes the next query read again.
// The path must be assigned afterwards, or the reset would wipe it.
void Device::SetBuildSettingsFile(const std::string& path) {
    auto& d = D();
    std::lock_guard lock(d.mutex);
    d.settings = Settings{};
    d.settings.path = path;
}

int Device::SystemMemoryMB() { return SDL_GetSystemRAM(); }

Device::Reachability Device::InternetReachability() {
    // Environment locks the same non-recursive mutex, so calling it after the lock below would
    // deadlock.
    const auto env = Environment("NETWORK");  // takes the lock itself
    auto& d = D();
    std::lock_guard lock(d.mutex);
    // A value set in code wins over the environment variable, which wins over the default. Any
    // text other than "none" or "carrier", including "lan", gives the local network.
    if (d.reachability) return *d.reachability;
    if (env) {
        const std::string& value = *env;
        if (value == "none") return Reachability::NotReachable;
        if (value == "carrier") return Reachability::ViaCarrierDataNetwork;
    }
    return Reachability::ViaLocalAreaNetwork;
}

void Device::SetInternetReachability(Reachability reachability) {
    auto& d = D();
    std::lock_guard lock(d.mutex);
    d.reachability = reachability;
}

// Accepts links of 1 to 2048 bytes that begin with one of three schemes, in any letter case, and
// have something after it. The rest of the address is not parsed.
bool Device::IsSafeLink(std::string_view url) {
    if (url.empty() || url.size() > 2048) return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F) return false;  // no spaces or control characters
    std::string lower;
    for (char c : url.substr(0, 8)) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto starts = [&](std::string_view prefix) { return lower.rfind(prefix, 0) == 0; };
    if (starts("https://")) return url.size() > 8;
    if (starts("http://")) return url.size() > 7;
    if (starts("mailto:")) return url.size() > 7;
    return false;
}

bool Device::OpenURL(std::string_view url) {
    if (!IsSafeLink(url)) {
        Log::Warning("refused to open a link that is not http, https or mailto");
        return false;
    }
    // The opener is copied under the lock and called without it, so it may itself call Device
    // methods that take the mutex.
    std::function<bool(const std::string&)> opener;
    {
        auto& d = D();
        std::lock_guard lock(d.mutex);
        opener = d.opener;
    }
    const std::string link(url);
    return opener ? opener(link) : SpawnXdgOpen(link);
}

void Device::SetLinkOpener(std::function<bool(const std::string&)> opener) {
    auto& d = D();
    std::lock_guard lock(d.mutex);
    d.opener = std::move(opener);
}

// Only raises a flag; it stays up until ClearQuitRequest lowers it.
void Device::Quit() { D().quit = true; }
bool Device::QuitRequested() { return D().quit; }
void Device::ClearQuitRequest() { D().quit = false; }

}  // namespace engine

// ---- Wall clock ----------------------------------------------------------------------------------------
namespace engine {

namespace {
// The offset is set only while a clock is injected; SetWallClock keeps the two together.
struct WallClockState {
    std::mutex mutex;
    std::function<double()> clock;
    std::optional<int> offset;
};
WallClockState& WallClock() {
    static WallClockState state;
    return state;
}

// Days since 1970-01-01 to a civil date (proleptic Gregorian).
void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
    // Moves day 0 to 0000-03-01. With years starting in March the leap day comes last, so month
    // lengths follow one formula. For z = 0 this gives 719468, then era 4 and day 135080 within
    // that era.
    z += 719468;
    // An era is 400 years, or 146097 days. The adjustment for negative z makes the division round
    // down, which keeps doe within 0 to 146096.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // Takes out the leap days before dividing by 365. For doe 135080 that is (135080 - 92 + 3 - 0)
    // / 365 = 369, so y is 1969 and doy is 306.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = yoe + era * 400;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Counts months from March as 0. A doy of 306 gives mp 10 and day 1, and mp 10 maps to
    // January. January and February belong to the next calendar year, so 1969 becomes 1970.
    const std::int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(y + (month <= 2 ? 1 : 0));
}

// Seconds to add to UTC for local time. An injected offset wins; otherwise the system's zone rules
// are applied to that very moment, so daylight saving is included. A failed conversion counts as
// offset 0.
int LocalOffset(double utc) {
    {
        auto& state = WallClock();
        std::lock_guard lock(state.mutex);
        if (state.offset) return *state.offset;
    }
    const std::time_t t = static_cast<std::time_t>(std::floor(utc));
    std::tm local{};
    if (!localtime_r(&t, &local)) return 0;
    return static_cast<int>(local.tm_gmtoff);
}

std::string TwoDigits(int v) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%02d", v);
    return buffer;
}
}  // namespace

double Device::UtcSeconds() {
    std::function<double()> clock;
    {
        auto& state = WallClock();
        std::lock_guard lock(state.mutex);
        clock = state.clock;
    }
    if (clock) return clock();
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(now).count();
}

// Infinity and NaN return the default WallTime, the start of 1970, because converting them to an
// integer is undefined.
Device::WallTime Device::BreakDown(double seconds) {
    WallTime time;
    if (!std::isfinite(seconds)) return time;
    const double whole = std::floor(seconds);
    const auto total = static_cast<std::int64_t>(whole);
    std::int64_t days = total / 86400;
    std::int64_t rest = total % 86400;
    // Integer division truncates toward zero, so times before 1970 leave a negative rest. For -1
    // second, days 0 and rest -1 become day -1 and 86399, which is 1969-12-31 23:59:59.
    if (rest < 0) {
        rest += 86400;
        days -= 1;
    }
    CivilFromDays(days, time.year, time.month, time.day);
    time.hour = static_cast<int>(rest / 3600);
    time.minute = static_cast<int>(rest / 60 % 60);
    time.second = static_cast<int>(rest % 60);
    // The remainder lies between -6 and 6, so adding 11 keeps the sum positive. Day 0 gives 4,
    // Thursday, and day -1 gives 10 % 7 = 3, Wednesday.
    time.weekday = static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
    time.subsecond = seconds - whole;
    return time;
}

Device::WallTime Device::UtcNow() { return BreakDown(UtcSeconds()); }

Device::WallTime Device::LocalNow() {
    // One reading serves both the offset and the breakdown, so they describe the same instant.
    const double utc = UtcSeconds();
    return BreakDown(utc + LocalOffset(utc));
}

std::string Device::ShortTime() {
    const WallTime t = LocalNow();
    return TwoDigits(t.hour) + ":" + TwoDigits(t.minute);
}

std::string Device::ShortDate() {
    const WallTime t = LocalNow();
    return TwoDigits(t.day) + "." + TwoDigits(t.month) + "." + std::to_string(t.year);
}

void Device::SetWallClock(std::function<double()> utcSeconds, std::optional<int> utcOffsetSeconds) {
    auto& state = WallClock();
    std::lock_guard lock(state.mutex);
    state.clock = std::move(utcSeconds);
    // Tests the clock just stored, so it must follow the move. Without a clock, any given offset
    // is dropped and the system's zone applies again.
    state.offset = state.clock ? utcOffsetSeconds : std::nullopt;
}

}  // namespace engine

namespace engine {

std::optional<std::pair<int, int>> Device::UsableDisplayArea() {
    // Video is started only if it was not running, and only then shut down again, so a caller's
    // running video subsystem is left alone.
    const bool started = SDL_WasInit(SDL_INIT_VIDEO) != 0;
    if (!started && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return std::nullopt;
    SDL_Rect area{};
    const bool found = SDL_GetDisplayUsableBounds(0, &area) == 0 && area.w > 0 && area.h > 0;
    if (!started) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (!found) return std::nullopt;
    return std::pair{area.w, area.h};
}

std::pair<int, int> Device::LargestSixteenByNine(int width, int height) {
    // Whole 16 x 9 blocks keep the ratio exact. For 1366 x 700, min(85, 77) = 77 gives 1232 x 693;
    // sizes too small for one block still return 16 x 9.
    const int units = std::max(1, std::min(width / 16, height / 9));
    return {units * 16, units * 9};
}

}  // namespace engine
