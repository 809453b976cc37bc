/*
 * Runs two notification controllers against a recorder standing in for the phone's service, and
 * checks that permission and channel are requested once between them. Sending goes through a
 * static call that reads the setting each time.
 */
#include "shell/NotificationsController.h"

#include "ShellFixture.h"
#include "platform/PhoneNotifications.h"

#include <gtest/gtest.h>

using shell::NotificationsController;

TEST_F(ShellFixture, NotificationsAskOnceRegisterOneChannelAndRespectTheSetting) {
    platform::PhoneNotificationsRecorder recorder;
    platform::PhoneNotifications::SetInstance(&recorder);
    Boot();
    engine::GameObject::Create("Notifications")->AddComponent<NotificationsController>();
    engine::GameObject::Create("Notifications")->AddComponent<NotificationsController>();  // a second start-up screen
    Frames(2);
    EXPECT_EQ(recorder.requested, std::vector<std::string>{NotificationsController::Permission});
    ASSERT_EQ(recorder.channels.size(), 1u);
    EXPECT_EQ(recorder.channels[0].name, "Default Channel");
    EXPECT_EQ(recorder.channels[0].description, "Generic notifications");

    NotificationsController::SendNotification("Gift", "Ready again", 8 * 3600);
    // Switched off between the two sends, so only the first may reach the schedule; its delay is 8
    // * 3600 = 28800 seconds. The recorder is a local, so it is detached before the test returns.
    Data::SetBoolSetting("Notifications", false);
    NotificationsController::SendNotification("Quests", "Renewed", 60);
    ASSERT_EQ(recorder.scheduled.size(), 1u);
    EXPECT_EQ(recorder.scheduled[0].title, "Gift");
    EXPECT_EQ(recorder.scheduled[0].channelId, "default");
    EXPECT_DOUBLE_EQ(recorder.scheduled[0].delaySeconds, 8 * 3600);
    platform::PhoneNotifications::SetInstance(nullptr);
}
