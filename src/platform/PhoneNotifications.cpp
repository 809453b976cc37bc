/*
 * Shows scheduled notifications on the desktop by starting notify-send for each one that falls
 * due. Schedule stamps a due time on a clock that only Update advances, and Update then takes the
 * due entries out and launches them. Channels are looked up at that moment, so one may be
 * registered after the notification is scheduled. Started processes go into a list shared by the
 * whole file, and each Update collects those that have ended.
 */
#include "platform/PhoneNotifications.h"

#include "engine/Log.h"
#include "engine/Resources.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace platform {

namespace {
// Not owned: the installed service must stay alive until it is replaced or reset with nullptr.
PhoneNotifications* installed = nullptr;
std::vector<pid_t> children;  // notify-send runs we started and have not collected yet

// Spawns the program found on PATH with exactly these arguments; output goes to /dev/null.
bool Spawn(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    std::vector<char*> args;
    // posix_spawnp wants non-const pointers but does not write through them. They point into argv,
    // which outlives the call.
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // The result is an error number, not -1 with errno; zero means that the child was created.
    int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc == 0) children.push_back(pid);
    return rc == 0;
}

// waitpid gives 0 for a child still running, its pid once it has ended and -1 on an error; the
// last two leave the list. Without this, ended children would stay as zombies.
void ReapChildren() {
    // notify-send ends quickly; collect finished ones without waiting.
    children.erase(std::remove_if(children.begin(), children.end(),
                                  [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; }),
                   children.end());
}
}  // namespace

PhoneNotifications& PhoneNotifications::Instance() {
    static DesktopNotifications local;
    return installed ? *installed : local;
}

void PhoneNotifications::SetInstance(PhoneNotifications* service) { installed = service; }

DesktopNotifications::DesktopNotifications(Launcher launcher) : launcher_(std::move(launcher)) {
    // An empty launcher is replaced here, so Update can call it without a test.
    if (!launcher_) launcher_ = Spawn;
}

DesktopNotifications::~DesktopNotifications() = default;

bool DesktopNotifications::HasPermission(const std::string& permission) const {
    return std::find(granted_.begin(), granted_.end(), permission) != granted_.end();
}

void DesktopNotifications::RequestPermission(const std::string& permission) {
    // The desktop asks nobody: a request is granted.
    if (!HasPermission(permission)) granted_.push_back(permission);
}

void DesktopNotifications::RegisterChannel(const NotificationChannel& channel) {
    auto it = std::find_if(channels_.begin(), channels_.end(), [&](const auto& c) { return c.id == channel.id; });
    if (it != channels_.end()) *it = channel;
    else channels_.push_back(channel);
}

void DesktopNotifications::Schedule(const PhoneNotification& notification) {
    // A negative delay counts as zero, which makes the notification due at the next Update.
    scheduled_.push_back({clock_ + std::max(0.0, notification.delaySeconds), notification});
}

std::vector<std::string> DesktopNotifications::NotifySendArguments(const PhoneNotification& notification) {
    std::vector<std::string> argv{"notify-send", "--app-name=Pocket Foundry"};
    auto icon = engine::Resources::Root() / "sprites" / "ui" / "game-icon.png";
    std::error_code ec;
    // The error_code overload does not throw; if the icon cannot be found, the option is left out.
    if (std::filesystem::exists(icon, ec)) argv.push_back("--icon=" + icon.string());
    argv.push_back("--");  // the texts below are never read as options
    argv.push_back(notification.title);
    argv.push_back(notification.text);
    return argv;
}

void DesktopNotifications::Update(double deltaSeconds) {
    if (deltaSeconds > 0) clock_ += deltaSeconds;
    ReapChildren();
    std::vector<Scheduled> due;
    // Waiting entries move to the front and both groups keep their scheduling order. At clock 5,
    // due times 9, 5, 3 leave 9 waiting and fire 5, then 3.
    auto split = std::stable_partition(scheduled_.begin(), scheduled_.end(), [&](const auto& s) { return s.dueAt > clock_; });
    due.assign(split, scheduled_.end());
    // Due entries leave the queue before any launch, so a failed or dropped one is not tried
    // again.
    scheduled_.erase(split, scheduled_.end());
    for (const auto& s : due) {
        auto known = std::any_of(channels_.begin(), channels_.end(), [&](const auto& c) { return c.id == s.notification.channelId; });
        if (!known) {
            engine::Log::Warning("Notification on an unregistered channel dropped: " + s.notification.channelId);
            continue;
        }
        if (!launcher_(NotifySendArguments(s.notification)) && !warned_) {
            warned_ = true;
            engine::Log::Warning("Desktop notifications unavailable (notify-send could not start)");
        }
    }
}

bool PhoneNotificationsRecorder::HasPermission(const std::string& permission) const {
    return grantAll || std::find(requested.begin(), requested.end(), permission) != requested.end();
}

}  // namespace platform
