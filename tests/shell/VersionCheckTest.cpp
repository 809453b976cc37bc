/*
 * Checks how version strings become numbers, when a remote version is worth a notice, and how the
 * running version is labelled. The notice cases go beyond what the numeric id can tell apart, so
 * both are tested separately.
 */
#include "shell/VersionCheck.h"

#include <gtest/gtest.h>

using shell::VersionCheck;

// Each part after the first takes two decimal digits, up to five parts: "1.5.12" is 100,000,000 +
// 5,000,000 + 120,000. A sixth part is dropped, as is text after a blank, and a part that is not a
// number gives no id.
TEST(VersionCheck, VersionIdsOfTheExamples) {
    EXPECT_EQ(VersionCheck::GetVersionId("1.5"), 105'000'000);
    EXPECT_EQ(VersionCheck::GetVersionId("1.5.12"), 105'120'000);
    EXPECT_EQ(VersionCheck::GetVersionId("1.10"), 110'000'000);
    EXPECT_EQ(VersionCheck::GetVersionId("1.9"), 109'000'000);
    EXPECT_EQ(VersionCheck::GetVersionId("1.2.3.4.5.6"), 102'030'405);
    EXPECT_EQ(VersionCheck::GetVersionId("1.5 beta"), 105'000'000);
    EXPECT_EQ(VersionCheck::GetVersionId("25.0"), 2'500'000'000);  // past the old 32-bit limit
    EXPECT_FALSE(VersionCheck::GetVersionId("1.x"));
}

TEST(VersionCheck, NoticeOnlyForANewerReadableRemoteVersion) {
    struct Case { const char* running; const char* remote; bool notice; };
    // The sixth part counts here although the id drops it, and a missing part equals 0, so "1.4"
    // and "1.4.0" are the same. A suffix silences the notice on the running side only: a remote
    // "1.5 beta" still gives one.
    const Case cases[] = {
        {"1.9", "1.10", true},
        {"1.4", "1.5 beta", true},
        {"1.4.2", "1.4.2", false},
        {"1.4.2", "", false},
        {"1.4.2", "   ", false},
        {"1.5", "1.4.9", false},
        {"1.99", "1.100", true},         // part by part: no carry into the next part
        {"1.2.3.4.5.6", "1.2.3.4.5.7", true},
        {"1.4", "1.4.0", false},
        {"1.4 beta", "9.0", false},       // test builds never nag
        {"1.4 alfa", "9.0", false},
        {"1.4", "2.x", false},            // a part that does not read: no notice
        {"1.4", "1..5", false},
        {"1.4", "99999999999999999999.0", false},
        {"bad", "1.0", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VersionCheck::NewVersionAvailable(c.running, c.remote), c.notice) << c.running << " -> " << c.remote;
}

// Only a plain version gets the "v" in front; one with a suffix is shown as it stands.
TEST(VersionCheck, Label) {
    EXPECT_EQ(VersionCheck::Label("1.4.2"), "v1.4.2");
    EXPECT_EQ(VersionCheck::Label("1.5 beta"), "1.5 beta");
}
