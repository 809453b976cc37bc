/*
 * Drives DesktopNotifications with a launcher callback in place of the real program, so each
 * launch can be counted and its arguments read. Notifications are scheduled on a registered
 * channel with a delay, and Update adds up the elapsed time and launches those that have fallen
 * due.
 */
#include "platform/PhoneNotifications.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(PhoneNotifications, ShowsEachNotificationOnceWhenItFallsDue) {
    std::vector<std::vector<std::string>> shown;
    DesktopNotifications service([&](const std::vector<std::string>& argv) {
        shown.push_back(argv);
        return true;
    });
    service.RegisterChannel({"default", "Default Channel", "Generic notifications", 3});
    // Registering the same id again must not add a second channel.
    service.RegisterChannel({"default", "Default Channel", "Generic notifications", 3});
    EXPECT_EQ(service.Channels().size(), 1u);

    service.Schedule({"default", "Gift", "Ready again", 10});
    service.Schedule({"default", "Quests", "Renewed", 5});
    service.Update(4.9);
    EXPECT_TRUE(shown.empty());
    // 4.9 + 0.2 = 5.1 passes the delay of 5, so Quests comes first although it was scheduled
    // second. The next Update reaches 10.1 and shows Gift.
    service.Update(0.2);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].end()[-2], "Quests");
    service.Update(5);
    service.Update(100);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].end()[-1], "Ready again");
    EXPECT_EQ(service.PendingCount(), 0u);
}

TEST(PhoneNotifications, TextsReachNotifySendAsPlainArguments) {
    // Texts come from translations and the player's company name: never options, never a shell.
    auto argv = DesktopNotifications::NotifySendArguments({"default", "--urgency=critical", "$(rm -rf ~); `x` \"y\"", 0});
    ASSERT_GE(argv.size(), 4u);
    EXPECT_EQ(argv.front(), "notify-send");
    // The "--" ends the options, so a title that starts with dashes is still taken as text.
    EXPECT_EQ(argv.end()[-3], "--");
    EXPECT_EQ(argv.end()[-2], "--urgency=critical");
    EXPECT_EQ(argv.end()[-1], "$(rm -rf ~); `x` \"y\"");
}

TEST(PhoneNotifications, UnregisteredChannelOrMissingProgramShowsNothingAndKeepsRunning) {
    int launches = 0;
    DesktopNotifications service([&](const std::vector<std::string>&) {
        ++launches;
        return false;  // notify-send is not installed
    });
    service.Schedule({"other", "T", "X", 0});
    service.Update(1);
    EXPECT_EQ(launches, 0);
    service.RegisterChannel({"default", "Default Channel", "Generic notifications", 3});
    service.Schedule({"default", "T", "X", 0});
    service.Schedule({"default", "T", "Y", 0});
    service.Update(1);
    // Both notifications are tried although the first launch failed. The one on the unregistered
    // channel adds nothing, so the count is 2 and not 3.
    EXPECT_EQ(launches, 2);
}
