// A save the disk refuses: the last good save stays on disk, the player is told once, and the next save
// point writes everything that waited.
#include <gtest/gtest.h>

#include <sqlite3.h>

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
}
