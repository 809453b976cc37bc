/*
 * Checks that preferences reach their SQLite file only through Save, and as one unit, and that
 * file operations leave the expected files behind. Each test works in its own TempFolder. The
 * preference tests open another store on the same file, so that the values they check come from
 * disk and not from the first store's memory.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <fstream>

#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "support/TempFolder.h"

using engine::FileSystem;
using engine::PreferenceStore;

TEST(PreferenceStore, ValuesSurviveReopenOnlyAfterSave) {
    TempFolder dir;
    const auto file = dir.path() / "prefs.db";
    {
        // The inner scope closes this store before the file is opened again, so a flush on
        // destruction would be caught by the "unsaved" check below.
        PreferenceStore store(file);
        store.SetString("settings", "{\"a\":1}");
        store.SetInt("FullScreen", 1);
        store.SetFloat("volume", 0.25f);
        ASSERT_TRUE(store.Save());
        store.SetInt("unsaved", 7);  // never flushed
        EXPECT_EQ(store.GetInt("unsaved"), 7);
    }
    PreferenceStore again(file);
    EXPECT_EQ(again.GetString("settings"), "{\"a\":1}");
    EXPECT_EQ(again.GetInt("FullScreen"), 1);
    EXPECT_FLOAT_EQ(again.GetFloat("volume"), 0.25f);
    EXPECT_FALSE(again.HasKey("unsaved"));
    // A get of another type, or of an absent key, gives the default.
    EXPECT_EQ(again.GetInt("settings", -3), -3);
    EXPECT_EQ(again.GetString("missing", "d"), "d");
}

TEST(PreferenceStore, DeleteAndDeleteAllAreFlushedToo) {
    TempFolder dir;
    const auto file = dir.path() / "prefs.db";
    {
        PreferenceStore store(file);
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        ASSERT_TRUE(store.Save());
        // Saved with no new value beside it, so the next store shows that a removal alone is
        // enough to be written.
        store.DeleteKey("a");
        ASSERT_TRUE(store.Save());
    }
    {
        PreferenceStore store(file);
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_TRUE(store.HasKey("b"));
        store.DeleteAll();
        // Set after DeleteAll but in the same flush: c must survive while b goes, so the order of
        // pending changes counts.
        store.SetInt("c", 3);
        ASSERT_TRUE(store.Save());
    }
    PreferenceStore store(file);
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_EQ(store.GetInt("c"), 3);
}

TEST(PreferenceStore, FlushIsAllOrNothing) {
    TempFolder dir;
    const auto file = dir.path() / "prefs.db";
    PreferenceStore store(file);
    store.SetInt("old", 1);
    ASSERT_TRUE(store.Save());

    // Another connection holds the write lock: the flush fails whole and keeps its changes pending.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK);
    store.SetInt("old", 2);
    store.SetString("new", "text");
    engine::Log::SetSink([](engine::Log::Level, std::string_view) {});
    PreferenceStore::SetBusyWait([](int) { return false; });  // give up at once instead of waiting
    EXPECT_FALSE(store.Save());
    PreferenceStore::SetBusyWait({});
    engine::Log::SetSink({});
    EXPECT_TRUE(store.HasPendingChanges());
    // The lock has to go before the file is read again. Finding old = 1 and no "new" then shows
    // that neither change of the failed flush was written.
    sqlite3_exec(other, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    {
        PreferenceStore reread(file);
        EXPECT_EQ(reread.GetInt("old"), 1);
        EXPECT_FALSE(reread.HasKey("new"));
    }
    // The kept changes go out on this second try without being set again.
    ASSERT_TRUE(store.Save());
    PreferenceStore reread(file);
    EXPECT_EQ(reread.GetInt("old"), 2);
    EXPECT_EQ(reread.GetString("new"), "text");
}

TEST(FileSystem, AtomicWriteCopyMoveDelete) {
    TempFolder dir;
    const auto a = dir.path() / "sub" / "a.txt";
    // The test never makes the "sub" folder, so the write has to create it.
    ASSERT_TRUE(FileSystem::WriteAtomic(a, std::string_view("hello")));
    EXPECT_FALSE(FileSystem::Exists(dir.path() / "sub" / "a.txt.tmp"));
    EXPECT_EQ(*FileSystem::ReadText(a), "hello");
    ASSERT_TRUE(FileSystem::WriteAtomic(a, std::string_view("replaced")));
    EXPECT_EQ(*FileSystem::ReadText(a), "replaced");

    const auto b = dir.path() / "b.txt";
    ASSERT_TRUE(FileSystem::Copy(a, b));
    EXPECT_EQ(*FileSystem::ReadText(b), "replaced");
    const auto c = dir.path() / "c.txt";
    ASSERT_TRUE(FileSystem::Move(b, c));
    EXPECT_FALSE(FileSystem::Exists(b));
    EXPECT_TRUE(FileSystem::Delete(c));
    EXPECT_TRUE(FileSystem::Delete(c));  // already gone still counts as gone
    // An absent file gives an empty optional, which callers can tell from a file with no text.
    EXPECT_FALSE(FileSystem::ReadText(c).has_value());
}
