// A save the disk refuses: the last good save stays on disk, the player is told once, and the next save
// point writes everything that waited.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <fstream>

#include "core/Data.h"
#include "core/JsonRecord.h"
#include "support/StoreFixture.h"

namespace {

// The disk refuses every write from now on (another connection adds the refusal to the schema, so the
// game's own connection meets it at its next flush), until Allow().
class RefusingDisk {
public:
    explicit RefusingDisk(const std::filesystem::path& file) { sqlite3_open(file.c_str(), &db_); }
    ~RefusingDisk() { sqlite3_close(db_); }
    void Refuse() {
        Exec("CREATE TRIGGER full_insert BEFORE INSERT ON prefs BEGIN SELECT RAISE(FAIL, 'database or disk is full'); END;"
             "CREATE TRIGGER full_delete BEFORE DELETE ON prefs BEGIN SELECT RAISE(FAIL, 'database or disk is full'); END;");
    }
    void Allow() { Exec("DROP TRIGGER full_insert; DROP TRIGGER full_delete;"); }

private:
    void Exec(const char* sql) { ASSERT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db_); }
    sqlite3* db_ = nullptr;
};

int StoredDay(const std::filesystem::path& file) {
    engine::PreferenceStore disk(file);
    return *FromJsonText<Data::SaveObject>(disk.GetString("save-0")).Ints.Find("day");
}

}  // namespace

class SaveFailureTest : public StoreFixture {};

TEST_F(SaveFailureTest, ARefusedSaveKeepsTheLastGoodOneTellsOnceAndIsWrittenAtTheNextSave) {
    Boot();
    Data::SetIntSetting("SavesAmount", 1);
    Data::SetInt("day", 1);
    Data::Save();
    const auto file = Prefs().File();
    RefusingDisk disk(file);
    disk.Refuse();

    Data::SetInt("day", 2);
    Data::Save();
    Data::SetInt("day", 3);
    Data::MonthBackup();  // a month end: its save fails too
    EXPECT_EQ(StoredDay(file), 1);
    auto notices = Data::TakeNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].kind, Data::StoreNotice::Kind::SaveFailed);
    EXPECT_EQ(notices[0].slot, 0);
    EXPECT_EQ(notices[0].TextKey(), "store_notice.save_failed");
    EXPECT_TRUE(Logged("Save not written: the preference store refused the flush"));

    disk.Allow();
    Data::Save();
    EXPECT_EQ(StoredDay(file), 3);
    EXPECT_TRUE(Data::TakeNotices().empty());
    Restart();
    EXPECT_EQ(Data::GetInt("day"), 3);
    EXPECT_EQ(*FromJsonText<Data::SaveObject>(Prefs().GetString("month_backup-0")).Ints.Find("day"), 3);

    // A later failure is a new one: the player hears of it again.
    disk.Refuse();
    Data::SetInt("day", 4);
    Data::Save();
    EXPECT_EQ(Data::TakeNotices().size(), 1u);
    disk.Allow();
    Data::Save();

    // A truly full disk: the database may not grow by the pages a long company history needs.
    ASSERT_TRUE(Prefs().SetMaxPageCountForTests(1));  // no more than it has
    Data::SetString("History", std::string(200'000, 'h'));
    Data::SetInt("day", 5);
    Data::Save();
    EXPECT_EQ(StoredDay(file), 4);
    EXPECT_EQ(Data::TakeNotices().size(), 1u);
    ASSERT_TRUE(Prefs().SetMaxPageCountForTests(1'000'000));
    Data::Save();
    EXPECT_EQ(StoredDay(file), 5);
}

TEST_F(SaveFailureTest, WhatOpeningTheDatabaseFoundReachesThePlayer) {
    Boot();
    Data::SetIntSetting("SavesAmount", 1);
    Data::SetString("CompanyName", "Kept");
    Data::Save();
    const auto file = Prefs().File();

    // Held by another program for longer than the store waits: the game plays on and says so.
    {
        engine::PreferenceStore::UseFile(DataFolder() / "elsewhere.db");  // the game is closed meanwhile
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; SELECT count(*) FROM prefs;", nullptr,
                               nullptr, nullptr),
                  SQLITE_OK);
        engine::PreferenceStore::SetBusyWait([](int) { return false; });
        Restart();
        engine::PreferenceStore::SetBusyWait({});
        EXPECT_EQ(Data::GetString("CompanyName"), "");  // nothing read, and nothing will be written over it
        auto notices = Data::TakeNotices();
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0].kind, Data::StoreNotice::Kind::DatabaseBusy);
        Data::Save();
        sqlite3_exec(other, "ROLLBACK;", nullptr, nullptr, nullptr);
        sqlite3_close(other);
    }

    // A damaged file: what still reads comes back, and the player hears where the rest was kept.
    Restart();
    EXPECT_TRUE(Data::TakeNotices().empty());
    EXPECT_EQ(Data::GetString("CompanyName"), "Kept");
    engine::PreferenceStore::UseFile(DataFolder() / "elsewhere.db");
    {
        std::fstream db(file, std::ios::in | std::ios::out | std::ios::binary);
        db.seekp(100);
        db << std::string(400, '\x5a');
    }
    Restart();
    auto notices = Data::TakeNotices();
    ASSERT_FALSE(notices.empty());
    EXPECT_EQ(notices[0].kind, Data::StoreNotice::Kind::DatabaseRecovered);
    EXPECT_FALSE(notices[0].asideKey.empty());
    EXPECT_TRUE(std::filesystem::exists(notices[0].asideKey));
    EXPECT_EQ(notices[0].TextKey(), "store_notice.database_recovered");
}
