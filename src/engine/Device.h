#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <string>
#include <string_view>

namespace engine {

// Facts about the device and the few things the game asks of it.
class Device {
public:
    enum class Platform { Linux, Windows, MacOS, Android, IPhone };
    enum class Reachability { NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork };

    // The platform the game runs on (Linux for this build; tests may pretend another).
    static Platform CurrentPlatform();
    static void SetPlatform(Platform platform);  // tests
    static std::string PlatformName();           // "Linux", "Windows", "MacOS", "Android", "IPhone"
    static bool IsMobilePlatform();              // Android or iPhone

    // From config/build-settings.json, beside the executable or in the source tree: "version",
    // "application_id", "application_name" (the window title), "data_folder" {"organisation",
    // "application"} (the user's data folder) and "environment_prefix" (of the variables the
    // engine reads, such as PREFIX_DATA). Neutral values stand in when the file is missing.
    static const std::string& ApplicationVersion();
    static const std::string& ApplicationIdentifier();
    static const std::string& ApplicationName();
    static std::pair<std::string, std::string> DataFolderNames();  // organisation, application
    // "<environment_prefix>_<suffix>", and its value when set.
    static std::string EnvironmentVariableName(std::string_view suffix);
    static std::optional<std::string> Environment(std::string_view suffix);
    static void SetBuildSettingsFile(const std::string& path);  // tests; re-reads on next use

    // Installed memory in MB.
    static int SystemMemoryMB();

    // The stand-in has no network check: reachability is a setting, local network by default,
    // overridden by $<prefix>_NETWORK ("none", "carrier", "lan") or SetInternetReachability.
    static Reachability InternetReachability();
    static void SetInternetReachability(Reachability reachability);

    // Opens an http, https or mailto link with the desktop's handler (xdg-open, started directly with
    // the link as its only argument, never through a shell). Anything else is refused and logged.
    static bool OpenURL(std::string_view url);
    static bool IsSafeLink(std::string_view url);
    // Replaces the opener (tests, or a platform with its own); empty restores xdg-open.
    static void SetLinkOpener(std::function<bool(const std::string&)> opener);

    // The wall clock: the one place that reads the real date and time (the device clock texts, saved-game
    // stamps). Tests inject a clock and the local time zone's offset.
    struct WallTime {
        int year = 1970, month = 1, day = 1;  // month 1..12
        int hour = 0, minute = 0, second = 0;
        int weekday = 4;                      // 0 Sunday .. 6 Saturday
        double subsecond = 0.0;               // 0 <= s < 1
    };
    static double UtcSeconds();               // seconds since 1970-01-01 00:00 UTC
    static WallTime UtcNow();
    static WallTime LocalNow();
    static std::string ShortTime();           // local time, "HH:MM"
    static std::string ShortDate();           // local date, "DD.MM.YYYY"
    // Replaces the clock (seconds since the epoch, UTC) and, when given, the local offset from UTC in
    // seconds; an empty clock restores the system's.
    static void SetWallClock(std::function<double()> utcSeconds, std::optional<int> utcOffsetSeconds = std::nullopt);
    static WallTime BreakDown(double unixSeconds);  // a calendar breakdown, no time zone

    // The primary display's usable area in pixels (without task bars and docks); none without a display.
    static std::optional<std::pair<int, int>> UsableDisplayArea();
    // The largest 16:9 size that fits within width x height (at least 16 x 9).
    static std::pair<int, int> LargestSixteenByNine(int width, int height);

    // Asks the Application to close after the current frame.
    static void Quit();
    static bool QuitRequested();
    static void ClearQuitRequest();  // tests
};

}  // namespace engine
