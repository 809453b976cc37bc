/*
 * Connects the game to the phone's notification service: Awake prepares permission and channel,
 * SendNotification queues a message, and Update passes the elapsed time on.
 */
#include "shell/NotificationsController.h"

#include "core/Data.h"
#include "engine/Time.h"
#include "platform/PhoneNotifications.h"

namespace shell {

void NotificationsController::SendNotification(const std::string& title, const std::string& text, double delaySeconds) {
    // The setting is read when a message is scheduled, not when it falls due.
    if (!Data::GetBoolSetting("Notifications", true)) return;
    platform::PhoneNotifications::Instance().Schedule({ChannelId, title, text, delaySeconds});
}

void NotificationsController::Awake() {
    // A second copy stops here, so it neither asks for permission nor registers the channel again.
    if (!ClaimInstance()) return;
    auto& service = platform::PhoneNotifications::Instance();
    if (!service.HasPermission(Permission)) service.RequestPermission(Permission);
    service.RegisterChannel({ChannelId, "Default Channel", "Generic notifications", 3});
}

void NotificationsController::Update() {
    // Real time, not game time: a notification is due by the clock on the wall.
    platform::PhoneNotifications::Instance().Update(engine::Time::UnscaledDeltaTime());
}

}  // namespace shell
