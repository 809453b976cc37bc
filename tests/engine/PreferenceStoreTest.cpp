// The preference store under a locked, damaged, full or unwritable file.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <fstream>
#include <random>

#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "support/TempFolder.h"

using engine::PreferenceStore;
namespace fs = std::filesystem;

namespace {

// Collects the log while a test runs and puts the standard writer back.
struct QuietLog {
    std::vector<std::string> lines;
    // The sink holds this object's address, so the object must stay where it is while installed.
    // The destructor takes the sink out before the lines it writes to are destroyed.
    QuietLog() {
        engine::Log::SetSink([this](engine::Log::Level, std::string_view line) { lines.emplace_back(line); });
    }
    ~QuietLog() { engine::Log::SetSink({}); }
    bool Has(std::string_view part) const {
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
};

// The wait function is shared by every store. Resetting it in a destructor removes a test's
// callback even when an ASSERT returns early, so it cannot outlive the locals it refers to.
struct BusyWaitScope {
    explicit BusyWaitScope(PreferenceStore::BusyWait wait) { PreferenceStore::SetBusyWait(std::move(wait)); }
    ~BusyWaitScope() { PreferenceStore::SetBusyWait({}); }
};

// A second program's connection to the same file.
struct OtherConnection {
    sqlite3* db = nullptr;
    explicit OtherConnection(const fs::path& file) { sqlite3_open(file.c_str(), &db); }
    ~OtherConnection() { Release(); }
    // One call may hold several statements; they run in order and stop at the first error, which
    // makes the result false.
    bool Run(const char* sql) { return db && sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
    // Closing the connection ends its open transaction and drops its locks. Clearing the pointer
    // lets a test release early and the destructor call this again.
    void Release() {
        if (db) sqlite3_close(db);
        db = nullptr;
    }
};

// Texts long and varied enough to fill many pages, some spilling into overflow pages.
std::string TextFor(int i) {
    // The text depends on i alone, so a reader can rebuild the expected value without keeping it.
    // Entry 7 gets 9000 times 'h', entry 8 gets 308 times 'i'.
    std::string text = "{\"entry\":" + std::to_string(i) + ",\"fill\":\"";
    text.append(static_cast<size_t>(i % 7 == 0 ? 9000 : 300 + i % 50), static_cast<char>('a' + i % 26));
    return text + "\"}";
}

constexpr int RowCount = 400;

void WriteRows(const fs::path& file) {
    // The store is local, so it is closed before a caller locks, copies or damages the file. With
    // the two entries after the loop the file holds RowCount + 2 rows. A failed ASSERT here ends
    // only this helper, not the calling test.
    PreferenceStore store(file);
    for (int i = 0; i < RowCount; ++i) store.SetString("save-" + std::to_string(i), TextFor(i));
    store.SetInt("SavesAmount", RowCount);
    store.SetFloat("volume", 0.5f);
    ASSERT_TRUE(store.Save());
}

// Every entry the store holds must be exactly what was written.
int CheckRows(const PreferenceStore& store) {
    int found = 0;
    for (int i = 0; i < RowCount; ++i) {
        const std::string key = "save-" + std::to_string(i);
        // A missing entry is only left out of the count, while a wrong value fails the test. The
        // caller decides how many missing entries it accepts. SavesAmount is checked below but not
        // counted.
        if (!store.HasKey(key)) continue;
        EXPECT_EQ(store.GetString(key), TextFor(i)) << key;
        ++found;
    }
    if (store.HasKey("SavesAmount")) {
        EXPECT_EQ(store.GetInt("SavesAmount"), RowCount);
    }
    return found;
}

std::vector<char> ReadAll(const fs::path& file) {
    // Binary mode keeps the bytes exact for later comparison. A file that cannot be opened gives
    // an empty vector.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteAll(const fs::path& file, const std::vector<char>& bytes) {
    // Truncating matters when the new content is shorter: no tail of the old file may remain
    // behind it.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

TEST(PreferenceStoreLock, AFileLockedBrieflyIsWaitedForAndOpensWhole) {
    TempFolder dir;
    const auto file = dir.path() / "preferences.db";
    WriteRows(file);
    // An old-style file (rollback journal) or one in the log mode, each held exclusively by another program.
    for (const char* lockSql : {"PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; SELECT count(*) FROM prefs;",
                                "PRAGMA journal_mode=DELETE; BEGIN EXCLUSIVE;"}) {
        // In the log mode BEGIN EXCLUSIVE alone still lets others read, so the first case also
        // needs the exclusive locking mode. The second case switches to a rollback journal, where
        // BEGIN EXCLUSIVE shuts readers out by itself.
        OtherConnection other(file);
        ASSERT_TRUE(other.Run(lockSql)) << lockSql;
        int tries = 0;
        // The count starts at 0, so the call that releases the lock leaves tries at 3. Returning
        // true asks for another try. The scope is declared after the variables it captures and is
        // therefore destroyed before them.
        BusyWaitScope wait([&](int n) {
            tries = n + 1;
            if (n == 2) other.Release();  // the other program lets go after the third try
            return true;
        });
        QuietLog log;
        PreferenceStore store(file);
        EXPECT_GE(tries, 3) << lockSql;
        EXPECT_FALSE(store.LastOpenReport().busy);
        EXPECT_TRUE(store.LastOpenReport().setAsidePath.empty());
        EXPECT_EQ(CheckRows(store), RowCount);
        // A write after the wait shows that the store is fully usable, not just readable.
        store.SetInt("after", 1);
        EXPECT_TRUE(store.Save());
    }
    EXPECT_FALSE(fs::exists(dir.path() / "preferences.db.corrupt-1"));
}

TEST(PreferenceStoreLock, AFileLockedPastTheTimeoutIsLeftAloneAndNothingIsWritten) {
    TempFolder dir;
    const auto file = dir.path() / "preferences.db";
    WriteRows(file);
    const auto before = ReadAll(file);
    OtherConnection other(file);
    ASSERT_TRUE(other.Run("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; SELECT count(*) FROM prefs;"));
    QuietLog log;
    // The standard wait, shortened: the store gives up after the timeout.
    const auto timeout = PreferenceStore::BusyTimeout();
    PreferenceStore::SetBusyTimeout(std::chrono::milliseconds(20));
    {
        PreferenceStore store(file);
        // The timeout is shared by every store, so it is put back as soon as this one has been
        // opened.
        PreferenceStore::SetBusyTimeout(timeout);
        const auto& report = store.LastOpenReport();
        EXPECT_TRUE(report.busy);
        EXPECT_TRUE(report.setAsidePath.empty());
        EXPECT_FALSE(store.HasKey("save-0"));
        // A game that starts empty on a busy store must not write its empty state over the real one.
        store.SetString("save-0", "{}");
        // The save is refused but the change stays pending, so the caller can still tell that its
        // data is not on disk.
        EXPECT_FALSE(store.Save());
        EXPECT_TRUE(store.HasPendingChanges());
    }
    EXPECT_TRUE(log.Has("locked by another program"));
    other.Release();
    for (const auto& entry : fs::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos) << entry.path();
    // By now the store has been destroyed with a change pending. Equal bytes show that neither the
    // refused save nor the destructor touched the file.
    EXPECT_EQ(ReadAll(file), before);
    PreferenceStore again(file);
    EXPECT_EQ(CheckRows(again), RowCount);
}

TEST(PreferenceStoreLock, AFileThatCannotBeOpenedIsLeftAloneAndReported) {
    TempFolder dir;
    // A socket where the file should be: it exists, but no program can open it as a file.
    const auto file = dir.path() / "preferences.db";
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", file.c_str());
    // Binding creates the socket's entry on disk. Nothing has to listen, as only its presence at
    // the file's path counts.
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    QuietLog log;
    {
        PreferenceStore store(file);
        // This state is kept apart from both a lock and damage: nothing is moved aside, because
        // nothing was found to be broken.
        EXPECT_TRUE(store.LastOpenReport().unreadable);
        EXPECT_FALSE(store.LastOpenReport().busy);
        EXPECT_TRUE(store.LastOpenReport().setAsidePath.empty());
        store.SetString("save-0", "{}");
        EXPECT_FALSE(store.Save());
    }
    // The entry is still the socket, so the refused save did not put a new database in its place.
    EXPECT_EQ(fs::status(file).type(), fs::file_type::socket);
    EXPECT_FALSE(fs::exists(dir.path() / "preferences.db.corrupt-1"));
    ::close(fd);
}

namespace {

// One way to spoil a closed file written by WriteRows. The bounds are inclusive and apply to the
// count from CheckRows, which leaves out SavesAmount and volume. The lost count is compared
// exactly, so a case with -1 expects the report to say -1.
struct Damage {
    const char* name;
    std::function<void(const fs::path&)> apply;
    int minRecovered, maxRecovered;
    int lostRows;  // what the report says; -1 unknown
};

}  // namespace

TEST(PreferenceStoreDamage, EveryRowThatStillReadsIsRecoveredAndTheDamagedFileKept) {
    const std::vector<Damage> cases = {
        {"truncated to 60 %",
         [](const fs::path& f) {
             auto bytes = ReadAll(f);
             // Cutting the tail off must lose at least one entry, hence the upper bound of
             // RowCount - 1, yet a third of them must still be found.
             bytes.resize(bytes.size() * 6 / 10);
             WriteAll(f, bytes);
         },
         RowCount / 3, RowCount - 1, -1},
        {"a garbage page in the middle",
         [](const fs::path& f) {
             auto bytes = ReadAll(f);
             std::mt19937 random(7);
             // This is the index of the middle page, for example 80 in a file of 160 pages. The
             // fixed seed gives the same garbage on each run. A page holds about a dozen of the
             // short rows, so a loss of up to 40 leaves some room.
             const size_t page = bytes.size() / 4096 / 2;
             for (size_t i = 0; i < 4096; ++i) bytes[page * 4096 + i] = static_cast<char>(random());
             WriteAll(f, bytes);
         },
         RowCount - 40, RowCount + 2, -1},
        {"a garbage first page",
         [](const fs::path& f) {
             auto bytes = ReadAll(f);
             // SQLite keeps the file header and the root of the schema in the first page. The rows
             // must therefore be found without the usual way into the file, though the pages that
             // hold them are whole.
             for (size_t i = 0; i < 4096; ++i) bytes[i] = static_cast<char>(i * 31);
             WriteAll(f, bytes);
         },
         RowCount - 40, RowCount + 2, -1},
        {"random bytes",
         [](const fs::path& f) {
             std::vector<char> bytes(200000);
             std::mt19937 random(11);
             for (auto& b : bytes) b = static_cast<char>(random());
             WriteAll(f, bytes);
         },
         0, 0, -1},
        {"a table that is not ours",
         [](const fs::path& f) {
             // The old file has to go first, or CREATE TABLE would fail on the existing prefs
             // table. The new one is a sound database with other columns, so its two rows can be
             // counted but not taken over: 2 lost, 0 recovered.
             fs::remove(f);
             sqlite3* db = nullptr;
             sqlite3_open(f.c_str(), &db);
             sqlite3_exec(db, "CREATE TABLE prefs(name TEXT, value TEXT); INSERT INTO prefs VALUES('a','b'),('c','d');",
                          nullptr, nullptr, nullptr);
             sqlite3_close(db);
         },
         0, 0, 2},
        {"a directory in its place",
         [](const fs::path& f) {
             fs::remove(f);
             // The inner folder marks the directory, so the check below can recognise it under its
             // new name.
             fs::create_directories(f / "inside");
         },
         0, 0, -1},
    };
    for (const Damage& c : cases) {
        TempFolder dir;
        const auto file = dir.path() / "preferences.db";
        WriteRows(file);
        c.apply(file);
        const bool wasDirectory = fs::is_directory(file);
        // The bytes are taken before the store opens the file, to compare with the copy set aside.
        // A directory has none to read.
        const auto damaged = wasDirectory ? std::vector<char>{} : ReadAll(file);
        QuietLog log;
        int recovered = 0;
        {
            PreferenceStore store(file);
            // The report is a reference into the store, so it is read only inside this block.
            const auto& report = store.LastOpenReport();
            EXPECT_FALSE(report.busy) << c.name;
            EXPECT_EQ(report.setAsidePath, (dir.path() / "preferences.db.corrupt-1").string()) << c.name;
            recovered = CheckRows(store);
            EXPECT_GE(recovered, c.minRecovered) << c.name;
            EXPECT_LE(recovered, c.maxRecovered) << c.name;
            // The report may count more than CheckRows does, since SavesAmount and volume are rows
            // too.
            EXPECT_GE(report.recoveredRows, recovered) << c.name;
            EXPECT_EQ(report.lostRows, c.lostRows) << c.name;
            store.SetInt("later", 3);
            EXPECT_TRUE(store.Save()) << c.name;
        }
        // The damaged file is kept exactly as found; the fresh one holds what was recovered.
        const auto aside = dir.path() / "preferences.db.corrupt-1";
        if (wasDirectory) EXPECT_TRUE(fs::is_directory(aside / "inside")) << c.name;
        else EXPECT_EQ(ReadAll(aside), damaged) << c.name;
        // The second opening must find a sound file: nothing more is set aside, and the same
        // number of entries comes back as the first store recovered.
        PreferenceStore again(file);
        EXPECT_TRUE(again.LastOpenReport().setAsidePath.empty()) << c.name;
        EXPECT_EQ(CheckRows(again), recovered) << c.name;
        EXPECT_EQ(again.GetInt("later"), 3) << c.name;
    }
}

TEST(PreferenceStoreDamage, AsideCopiesAreNumberedAndNeverReplaced) {
    TempFolder dir;
    const auto file = dir.path() / "preferences.db";
    QuietLog log;
    for (int n = 1; n <= 3; ++n) {
        // Each round overwrites the database that the round before left behind with 5000 copies of
        // its own digit. The digit later tells which round a copy came from.
        WriteAll(file, std::vector<char>(5000, static_cast<char>('0' + n)));
        PreferenceStore store(file);
        EXPECT_EQ(store.LastOpenReport().setAsidePath, (dir.path() / ("preferences.db.corrupt-" + std::to_string(n))).string());
    }
    // The copies are compared only after the last round, so one replaced by a later round would be
    // noticed.
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(ReadAll(dir.path() / ("preferences.db.corrupt-" + std::to_string(n))),
                  std::vector<char>(5000, static_cast<char>('0' + n)));
}

TEST(PreferenceStoreDamage, RowsCommittedOnlyInTheLogAreRecoveredToo) {
    TempFolder dir, copy;
    const auto file = dir.path() / "preferences.db";
    WriteRows(file);
    // This store must stay open until the copy is made. SQLite moves the log into the database and
    // removes it when the last connection closes, and the new rows would then no longer be only in
    // the log.
    PreferenceStore live(file);
    for (int i = 0; i < 30; ++i) live.SetString("new-" + std::to_string(i), TextFor(i));
    ASSERT_TRUE(live.Save());
    // A copy taken while the game runs: the new rows are still in the log, and an old page is damaged.
    ASSERT_TRUE(fs::exists(dir.path() / "preferences.db-wal"));
    const auto copied = copy.path() / "preferences.db";
    fs::copy_file(file, copied);
    // SQLite finds the log by the database's name plus "-wal", so the copied pair must keep
    // matching names.
    fs::copy_file(dir.path() / "preferences.db-wal", copy.path() / "preferences.db-wal");
    auto bytes = ReadAll(copied);
    const size_t page = bytes.size() / 4096 / 2;
    // Only the copied database is damaged; its log stays whole. That is why all 30 new rows are
    // expected below, while up to 40 of the old ones may be missing.
    for (size_t i = 0; i < 4096; ++i) bytes[page * 4096 + i] = static_cast<char>(i * 13 + 5);
    WriteAll(copied, bytes);

    QuietLog log;
    PreferenceStore store(copied);
    EXPECT_FALSE(store.LastOpenReport().setAsidePath.empty());
    int found = 0;
    for (int i = 0; i < 30; ++i)
        if (store.GetString("new-" + std::to_string(i)) == TextFor(i)) ++found;
    EXPECT_EQ(found, 30);
    EXPECT_GE(CheckRows(store), RowCount - 40);
}

TEST(PreferenceStoreRows, ARowWithoutAKeyIsSkippedAndNewFilesRefuseOne) {
    TempFolder dir;
    const auto file = dir.path() / "preferences.db";
    {
        OtherConnection old(file);  // a file made before the key was declared NOT NULL
        // SQLite lets a TEXT PRIMARY KEY be NULL unless the column says NOT NULL, so the first row
        // is accepted here. Rows of kind 0 carry their value in text, and the row of kind 1
        // carries its integer in number.
        ASSERT_TRUE(old.Run("CREATE TABLE prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, text TEXT, number REAL);"
                            "INSERT INTO prefs VALUES(NULL, 0, 'ghost', NULL), ('settings', 0, '{}', NULL),"
                            "('SaveId', 1, NULL, 2);"));
    }
    {
        QuietLog log;
        PreferenceStore store(file);
        EXPECT_TRUE(log.Has("without a key"));
        // A row without a key is counted and passed over, but it does not make the file damaged:
        // nothing is set aside and the other two rows load.
        EXPECT_EQ(store.LastOpenReport().skippedRows, 1);
        EXPECT_TRUE(store.LastOpenReport().setAsidePath.empty());
        EXPECT_EQ(store.GetString("settings"), "{}");
        EXPECT_EQ(store.GetInt("SaveId"), 2);
    }
    TempFolder fresh;
    const auto newFile = fresh.path() / "preferences.db";
    { PreferenceStore store(newFile); }
    OtherConnection db(newFile);
    // The insert goes straight to SQLite, past the store, so it is the table's own definition that
    // must refuse the missing key.
    EXPECT_FALSE(db.Run("INSERT INTO prefs VALUES(NULL, 0, 'ghost', NULL);"));
    sqlite3_stmt* stmt = nullptr;
    // The log mode is recorded in the database file, so a connection that never set it still
    // reports it.
    sqlite3_prepare_v2(db.db, "PRAGMA journal_mode;", -1, &stmt, nullptr);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "wal");
    // The statement must be finalized before db is destroyed, because sqlite3_close refuses to
    // close a connection that still has one.
    sqlite3_finalize(stmt);
}

TEST(PreferenceStoreFlush, AFullDiskFailsTheFlushAndKeepsEverythingForTheNext) {
    TempFolder dir;
    const auto file = dir.path() / "preferences.db";
    PreferenceStore store(file);
    store.SetString("save-0", "good");
    ASSERT_TRUE(store.Save());
    // At 4096 bytes a page, 8 pages hold 32768 bytes. The 400000 characters set next cannot fit,
    // so SQLite reports the database as full.
    ASSERT_TRUE(store.SetMaxPageCountForTests(8));
    store.SetString("save-0", std::string(400000, 'n'));
    store.SetString("settings", "{\"SaveId\":0}");
    {
        QuietLog log;
        EXPECT_FALSE(store.Save());
        EXPECT_TRUE(log.Has("flush failed"));
    }
    EXPECT_TRUE(store.HasPendingChanges());
    {
        PreferenceStore reader(file);  // the last good save is what is on disk
        EXPECT_EQ(reader.GetString("save-0"), "good");
        // This value is small, but it was staged in the same flush as the large one. Its absence
        // shows that a flush is written as a whole or not at all.
        EXPECT_FALSE(reader.HasKey("settings"));
    }
    ASSERT_TRUE(store.SetMaxPageCountForTests(100000));
    // Nothing is set again before this save: the writes kept from the failed flush are enough.
    EXPECT_TRUE(store.Save());
    EXPECT_FALSE(store.HasPendingChanges());
    PreferenceStore reader(file);
    EXPECT_EQ(reader.GetString("save-0"), std::string(400000, 'n'));
    EXPECT_EQ(reader.GetString("settings"), "{\"SaveId\":0}");
}

TEST(PreferenceStoreFlush, AFolderThatCannotBeWrittenKeepsThePendingWrites) {
    TempFolder dir;
    // The data folder's place is taken by a file: nothing can be created there.
    const auto folder = dir.path() / "data";
    WriteAll(folder, {'x'});
    const auto file = folder / "preferences.db";
    QuietLog log;
    // Opening fails here, yet the store still takes values and holds them in memory.
    PreferenceStore store(file);
    store.SetString("save-0", "first game");
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(store.HasPendingChanges());
    // The folder becomes usable: the next save writes everything.
    fs::remove(folder);
    fs::create_directories(folder);
    store.SetInt("SaveId", 0);
    // The same store object must manage to open its file now, though it could not when it was
    // constructed.
    EXPECT_TRUE(store.Save());
    PreferenceStore reader(file);
    EXPECT_EQ(reader.GetString("save-0"), "first game");
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(reader.GetInt("SaveId", -1), 0);
}

TEST(PreferenceStoreFlush, AReadOnlyFolderAndFileFailTheFlushWithoutLoss) {
    if (::geteuid() == 0) GTEST_SKIP() << "file modes do not bind the superuser";
    TempFolder dir;
    const auto folder = dir.path() / "data";
    const auto file = folder / "preferences.db";
    { PreferenceStore seed(file); seed.SetString("save-0", "good"); ASSERT_TRUE(seed.Save()); }
    fs::permissions(file, fs::perms::owner_read);
    // The folder keeps its execute bit so that the file inside can still be reached. Without the
    // write bit SQLite cannot create a journal or log beside the file.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    QuietLog log;
    {
        PreferenceStore store(file);
        EXPECT_EQ(store.GetString("save-0"), "good");
        store.SetString("save-0", "newer");
        EXPECT_FALSE(store.Save());
        EXPECT_TRUE(store.HasPendingChanges());
        fs::permissions(folder, fs::perms::owner_all);
        fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
        // The store has stayed open since the failed save, so this shows that it tries again once
        // the modes allow writing.
        EXPECT_TRUE(store.Save());
    }
    EXPECT_EQ(PreferenceStore(file).GetString("save-0"), "newer");
}

TEST(PreferenceStoreCopy, ACopyIsStagedLikeASetAndAppliedAfterTheSets) {
    TempFolder dir;
    const auto file = dir.path() / "preferences.db";
    PreferenceStore store(file);
    // A missing source gives false and must not create the target either.
    EXPECT_FALSE(store.CopyKey("save-0", "month_backup-0"));  // nothing to copy
    EXPECT_FALSE(store.HasKey("month_backup-0"));

    // Set and copy in one flush: the copy takes the value just set.
    store.SetString("save-0", "january");
    // The source has not been saved yet, so the copy has to see the pending value, and so does a
    // read of the target before the flush.
    EXPECT_TRUE(store.CopyKey("save-0", "month_backup-0"));
    EXPECT_EQ(store.GetString("month_backup-0"), "january");
    ASSERT_TRUE(store.Save());
    {
        PreferenceStore reader(file);
        EXPECT_EQ(reader.GetString("month_backup-0"), "january");
    }
    // The source changes after the copy: the copy keeps the value it had when made.
    store.CopyKey("save-0", "month_backup-0");
    // Both changes go into one flush. A copy read from the table after the sets would yield
    // "february", so "january" must hold both right away and in the saved file.
    store.SetString("save-0", "february");
    EXPECT_EQ(store.GetString("month_backup-0"), "january");
    // A set of the target after a copy wins; a delete of the target drops the copy.
    store.SetString("save-1", "other");
    store.CopyKey("save-1", "month_backup-1");
    store.SetString("month_backup-1", "own");
    store.SetInt("n", 4);
    // Deleting the target drops only the copy; the source n keeps its 4.
    store.CopyKey("n", "m");
    store.DeleteKey("m");
    ASSERT_TRUE(store.Save());
    // A second store reads only what was saved, so these checks cover the order in which the flush
    // applied sets, copies and deletes.
    PreferenceStore reader(file);
    EXPECT_EQ(reader.GetString("save-0"), "february");
    EXPECT_EQ(reader.GetString("month_backup-0"), "january");
    EXPECT_EQ(reader.GetString("month_backup-1"), "own");
    EXPECT_FALSE(reader.HasKey("m"));
    EXPECT_EQ(reader.GetInt("n"), 4);
}
