/*
 * Follows a remote value through its stages: a default holds at first, Fetch brings in new values,
 * and only Activate makes GetString return them. LocalRemoteSettings reads the values from a JSON
 * file and finishes its tasks in Poll, so each step here is followed by a Poll before its result
 * is checked.
 */
#include "platform/RemoteSettings.h"

#include "engine/FileSystem.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(RemoteSettings, DefaultsHoldUntilAFetchedValueIsActivated) {
    TempFolder temp;
    const auto file = temp.path() / "remote.json";
    engine::FileSystem::WriteAtomic(file, std::string(R"({"app_version": "1.5", "other": 3})"));
    LocalRemoteSettings remote(file);
    remote.SetDefaults({{"app_version", "1.4"}}, nullptr);
    remote.Poll();
    EXPECT_EQ(remote.GetString("app_version"), "1.4");

    std::optional<RemoteSettings::TaskEnd> end;
    remote.Fetch(0, [&](RemoteSettings::TaskEnd e) { end = e; });
    remote.Poll();
    EXPECT_EQ(end, RemoteSettings::TaskEnd::Completed);
    EXPECT_EQ(remote.LastFetchInfo().status, RemoteSettings::FetchStatus::Success);
    EXPECT_EQ(remote.GetString("app_version"), "1.4");  // fetched, not active yet

    remote.Activate(nullptr);
    remote.Poll();
    EXPECT_EQ(remote.GetString("app_version"), "1.5");
    // The file holds the number 3, and GetString returns it as text.
    EXPECT_EQ(remote.GetString("other"), "3");

    // No caching: the next fetch reads the file again.
    engine::FileSystem::WriteAtomic(file, std::string(R"({"app_version": "1.6"})"));
    remote.Fetch(0, nullptr);
    remote.Poll();
    remote.Activate(nullptr);
    remote.Poll();
    EXPECT_EQ(remote.GetString("app_version"), "1.6");
}

TEST(RemoteSettings, LateFailingAndAnnouncingDoubles) {
    TempFolder temp;
    LocalRemoteSettings remote(temp.path() / "absent.json");
    remote.SetAnswerDelay(5);
    std::optional<RemoteSettings::TaskEnd> end;
    remote.Fetch(0, [&](RemoteSettings::TaskEnd e) { end = e; });
    // With a delay of 5, four Polls leave the fetch pending and the fifth completes it.
    for (int i = 0; i < 4; ++i) remote.Poll();
    EXPECT_FALSE(end);
    EXPECT_EQ(remote.LastFetchInfo().status, RemoteSettings::FetchStatus::Pending);
    remote.Poll();
    EXPECT_EQ(end, RemoteSettings::TaskEnd::Completed);  // a missing file is no error

    remote.SetAnswerDelay(1);
    remote.SetFailure(RemoteSettings::FailureReason::Throttled);
    // end still holds Completed from the fetch before, so Faulted shows that this callback ran.
    remote.Fetch(0, [&](RemoteSettings::TaskEnd e) { end = e; });
    remote.Poll();
    EXPECT_EQ(end, RemoteSettings::TaskEnd::Faulted);
    EXPECT_EQ(remote.LastFetchInfo().reason, RemoteSettings::FailureReason::Throttled);
    EXPECT_FALSE(remote.LastFetchInfo().throttledUntil.empty());

    // The failure is cleared first so that the next fetch can succeed.
    remote.SetFailure(std::nullopt);
    // There is no file here, so 9.0 can only come from Announce. It still has to be fetched and
    // activated like a value from the file.
    remote.Announce("app_version", "9.0");
    remote.Fetch(0, nullptr);
    remote.Poll();
    bool changed = false;
    remote.Activate([&](bool c) { changed = c; });
    remote.Poll();
    EXPECT_TRUE(changed);
    EXPECT_EQ(remote.GetString("app_version"), "9.0");
}
