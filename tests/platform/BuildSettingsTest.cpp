/*
 * Reads build settings from JSON files and checks the result for a complete, a missing, a broken
 * and a partly wrong file. The loaded flag tells whether the file could be used, while the other
 * fields hold usable values either way. The first test depends on the project's own configuration;
 * the others write their input into a temporary folder.
 */
#include "platform/BuildSettings.h"

#include "engine/FileSystem.h"
#include "engine/Resources.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

using platform::BuildSettings;

TEST(BuildSettings, TheProjectsFileHoldsIdVersionAndLinks) {
    // The config folder is a sibling of the resources root, so editing the real settings file can
    // make this test fail.
    auto settings = BuildSettings::Read(engine::Resources::Root().parent_path() / "config" / "build-settings.json");
    ASSERT_TRUE(settings.loaded);
    EXPECT_FALSE(settings.applicationId.empty());
    EXPECT_FALSE(settings.version.empty());
    for (const char* link : {"store_page", "video_channel", "chat", "privacy", "mail"})
        EXPECT_FALSE(settings.Link(link).empty()) << link;
    // An unknown link gives empty text instead of an error, which is why the loop above tests for
    // non-empty text.
    EXPECT_EQ(settings.Link("no_such_link"), "");
}

TEST(BuildSettings, MissingOrBrokenFileKeepsTheDefaults) {
    TempFolder temp;
    engine::FileSystem::WriteAtomic(temp.path() / "broken.json", std::string("{ not json"));
    // Each member is judged alone: the numeric version and the numeric link are dropped, but the
    // valid boolean beside them is kept.
    engine::FileSystem::WriteAtomic(temp.path() / "partial.json",
                                    std::string(R"({"version": 7, "disable_cloud_features": true, "links": {"chat": 1}})"));
    for (const char* name : {"absent.json", "broken.json"}) {
        auto s = BuildSettings::Read(temp.path() / name);
        EXPECT_FALSE(s.loaded) << name;
        EXPECT_EQ(s.version, "0.1.0") << name;
    }
    auto partial = BuildSettings::Read(temp.path() / "partial.json");
    EXPECT_EQ(partial.version, "0.1.0");  // a number is no version text
    EXPECT_TRUE(partial.disableCloudFeatures);
    EXPECT_EQ(partial.Link("chat"), "");
}

TEST(BuildSettings, EnvironmentSecretsCountWithoutAFile) {
    // The variables set below belong to the whole process, so they are removed at the end. The
    // checks in between use EXPECT rather than ASSERT, because an early return would skip the
    // removal and leak the values into later tests.
    TempFolder temp;
    ::setenv("POCKET_FOUNDRY_SMTP_HOST", "mail.example.test", 1);
    ::setenv("POCKET_FOUNDRY_SMTP_TO", "reports@example.test", 1);
    for (const char* name : {"absent.json", "broken.json"}) {
        // Written only on the second pass, so the first one finds no file. The array is never
        // closed, which makes the parse fail.
        if (std::string(name) == "broken.json")
            engine::FileSystem::WriteAtomic(temp.path() / name, std::string("[1, 2"));
        auto s = BuildSettings::Read(temp.path() / name);
        EXPECT_FALSE(s.loaded) << name;
        EXPECT_EQ(s.smtpHost, "mail.example.test") << name;
        EXPECT_EQ(s.smtpTo, "reports@example.test") << name;
    }
    ::unsetenv("POCKET_FOUNDRY_SMTP_HOST");
    ::unsetenv("POCKET_FOUNDRY_SMTP_TO");
}
