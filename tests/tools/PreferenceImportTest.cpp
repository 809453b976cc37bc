/*
 * Imports text files into single entries of a preference store and checks what is accepted, what
 * is refused and what is left on disk. The fixture points the engine's data folder at a temporary
 * one, so backups land there, and sends log lines into two vectors that the tests read back.
 * Folder and sink are static engine state, so both have to be put back when a test ends.
 */
#ifdef PF_DEVELOPER_BUILD
#include <gtest/gtest.h>

#include <fstream>

#include "core/Data.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "support/TempFolder.h"
#include "tools/PreferenceImport.h"

using Utils::PreferenceImport;
namespace fs = std::filesystem;

namespace {

struct ImportFixture : ::testing::Test {
    TempFolder dir;
    // Initialised before the constructor body runs, so it holds the folder in use before
    // SetDataFolder replaces it.
    fs::path previousData = engine::FileSystem::DataFolder();
    std::vector<std::string> errors, infos;
    ImportFixture() {
        engine::FileSystem::SetDataFolder(dir.path());
        engine::Log::SetSink([this](engine::Log::Level level, std::string_view line) {
            (level == engine::Log::Level::Error ? errors : infos).emplace_back(line);
        });
    }
    ~ImportFixture() override {
        // The sink captured this fixture. The destructor body runs before the vectors are
        // destroyed, so no later log line can reach them.
        engine::Log::SetSink({});
        engine::FileSystem::SetDataFolder(previousData);
    }
    fs::path File(const std::string& name, const std::string& text) {
        const fs::path path = dir.path() / name;
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the path is returned. Reusing a name replaces the old content.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
};

}  // namespace

TEST_F(ImportFixture, StoresAValidRecordFlushedAndKeepsTheOldText) {
    const fs::path db = dir.path() / "prefs.db";
    {
        engine::PreferenceStore store(db);
        store.SetString("save-2", "{\"Ints\":{}}");
        ASSERT_TRUE(store.Save());
        Data::SaveObject save;
        save.Ints.Set("Money", 5);
        const std::string text = ToJsonText(save);
        ASSERT_TRUE(PreferenceImport::Import(store, "save-2", File("save.json", text)));
        EXPECT_EQ(store.GetString("save-2"), text);
        EXPECT_FALSE(store.HasPendingChanges());
        EXPECT_EQ(engine::FileSystem::ReadText(PreferenceImport::BackupPath("save-2")).value_or(""), "{\"Ints\":{}}");
        EXPECT_EQ(infos.back(), "Success: \"save-2\"");
    }
    // The first store is gone, so this text can only come from the file, and the test did not call
    // Save after Import.
    engine::PreferenceStore reopened(db);
    EXPECT_NE(reopened.GetString("save-2").find("Money"), std::string::npos);
}

TEST_F(ImportFixture, RefusesWhatTheEntryCouldNotReadAndChangesNothing) {
    engine::PreferenceStore store(dir.path() / "prefs.db");
    store.SetString("settings", "{\"IntSettings\":{}}");
    ASSERT_TRUE(store.Save());
    // Being valid JSON is not enough: an array, null, an empty object and a number in place of an
    // object are refused too.
    const std::vector<std::pair<std::string, std::string>> refused = {
        {"settings", "not json"},
        {"settings", "[1, 2]"},
        {"save-0", "{\"Ints\": 7}"},
        {"save-0", "null"},
        {"save-0", "{}"},
        {"settings", "{\"IntSettings\":{\"keys\":[],\"values\":[]}}"},
        {"", "{}"},
    };
    for (const auto& [entry, text] : refused) {
        // Without this, an error logged by an earlier case would satisfy the check below.
        errors.clear();
        EXPECT_FALSE(PreferenceImport::Import(store, entry, File("in.txt", text))) << entry << " " << text;
        EXPECT_FALSE(errors.empty()) << entry << " " << text;
    }
    EXPECT_FALSE(PreferenceImport::Import(store, "settings", dir.path() / "missing.txt"));
    EXPECT_EQ(store.GetString("settings"), "{\"IntSettings\":{}}");
    EXPECT_FALSE(fs::exists(PreferenceImport::BackupPath("settings")));
    // Entries with no record behind them take any text; a name never escapes the backup folder.
    EXPECT_TRUE(PreferenceImport::Import(store, "notes", File("in.txt", "plain text")));
    EXPECT_EQ(PreferenceImport::BackupPath("../x/y").parent_path(), dir.path() / "preference-backups");
}
#endif
