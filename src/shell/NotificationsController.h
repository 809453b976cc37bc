#pragma once
#include <string>

#include "engine/GameObject.h"

namespace shell {

// Schedules the phone's local notifications (quests renewed, gift ready) on the one channel of the
// game; asks for the permission and registers the channel once per run.
class NotificationsController : public engine::Singleton<NotificationsController> {
public:
    static constexpr const char* Permission = "android.permission.POST_NOTIFICATIONS";
    static constexpr const char* ChannelId = "default";

    // Fires `delaySeconds` from now; nothing while setting "Notifications" is off.
    static void SendNotification(const std::string& title, const std::string& text, double delaySeconds);

    void Awake() override;
    void Update() override;
};

}  // namespace shell
