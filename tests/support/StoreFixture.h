#pragma once
// StoreFixture: boots the game-state store on a temporary preference database and data folder, with the
// small component database of tests/fixtures/database, and captures the platform log.
//
//   class MyTest : public StoreFixture {};
//   TEST_F(MyTest, Something) {
//       Boot();                      // Data::Initialize(): settings, slot, names, as at a game start
//       Data::SetInt("day", 5);
//       Data::Save();
//       Restart();                   // a new run on the same files: unsaved changes are gone
//       EXPECT_TRUE(Logged("On save action invoked"));
//   }
//
// Tests that want a store in a particular stored state write preference entries through Prefs() (and
// Prefs().Save()) before calling Boot(). Everything is reset and removed at the end of each test.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/Data.h"
#include "engine/PreferenceStore.h"
#include "support/TempFolder.h"

class StoreFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Initialises the store as at a game start.
    void Boot();
    // Simulates quitting without saving and starting again on the same preference file and data folder.
    void Restart();

    static engine::PreferenceStore& Prefs() { return engine::PreferenceStore::Instance(); }
    const std::filesystem::path& DataFolder() const { return temp_.path(); }
    static std::filesystem::path FixtureDatabase();

    // The platform log since the start of the test (or the last ClearLog).
    const std::vector<std::string>& LogLines() const { return log_; }
    bool Logged(std::string_view line) const;
    int LoggedCount(std::string_view line) const;
    void ClearLog() { log_.clear(); }

private:
    TempFolder temp_;
    std::vector<std::string> log_;
};
