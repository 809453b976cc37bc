#pragma once
#include <functional>
#include <string>
#include <vector>

namespace platform {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;  // the service's default level
};

struct PhoneNotification {
    std::string channelId;
    std::string title;
    std::string text;
    double delaySeconds = 0;  // fires this long after it is scheduled
};

// The phone's local notification service: a permission, channels, and notifications that fire later.
class PhoneNotifications {
public:
    virtual ~PhoneNotifications() = default;

    virtual bool HasPermission(const std::string& permission) const = 0;
    virtual void RequestPermission(const std::string& permission) = 0;  // the answer is not awaited
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    virtual void Schedule(const PhoneNotification& notification) = 0;
    // Runs the service's clock by the frame's real duration and shows what fell due.
    virtual void Update(double deltaSeconds) = 0;

    static PhoneNotifications& Instance();
    static void SetInstance(PhoneNotifications* service);  // nullptr restores the local stand-in
};

// The desktop stand-in: a notification that falls due while the game runs is shown by the desktop's
// notification service through `notify-send` (libnotify), started without a shell.
class DesktopNotifications : public PhoneNotifications {
public:
    // Starts a program from its argument vector; the default spawns it and never waits for it.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;
    explicit DesktopNotifications(Launcher launcher = {});
    ~DesktopNotifications() override;

    bool HasPermission(const std::string& permission) const override;
    void RequestPermission(const std::string& permission) override;
    void RegisterChannel(const NotificationChannel& channel) override;
    void Schedule(const PhoneNotification& notification) override;
    void Update(double deltaSeconds) override;

    const std::vector<NotificationChannel>& Channels() const { return channels_; }
    std::size_t PendingCount() const { return scheduled_.size(); }

    // The argument vector that shows one notification.
    static std::vector<std::string> NotifySendArguments(const PhoneNotification& notification);

private:
    struct Scheduled { double dueAt; PhoneNotification notification; };
    Launcher launcher_;
    std::vector<std::string> granted_;
    std::vector<NotificationChannel> channels_;
    std::vector<Scheduled> scheduled_;
    double clock_ = 0;
    bool warned_ = false;
};

// The test double: records permissions, channels and notifications; shows nothing.
class PhoneNotificationsRecorder : public PhoneNotifications {
public:
    bool HasPermission(const std::string& permission) const override;
    void RequestPermission(const std::string& permission) override { requested.push_back(permission); }
    void RegisterChannel(const NotificationChannel& channel) override { channels.push_back(channel); }
    void Schedule(const PhoneNotification& notification) override { scheduled.push_back(notification); }
    void Update(double) override {}

    bool grantAll = false;
    std::vector<std::string> requested;
    std::vector<NotificationChannel> channels;
    std::vector<PhoneNotification> scheduled;
};

}  // namespace platform
