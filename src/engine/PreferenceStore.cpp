/*
 * Loads one SQLite table whole into a sorted map when the store is constructed, answers reads from
 * that map, and sends changes back in one transaction when Save runs. Open sorts what it finds
 * into a Health value: a good file is kept, a corrupt one goes through Recover into a fresh file,
 * and a locked or unreadable one leaves the store in memory only. Until a flush, changes live in
 * three places, deleteAll_, dirty_ and copies_, which Save applies in that order and clears only
 * after the commit. mode_ decides whether a Save without a connection may call Reopen.
 */
#include "engine/PreferenceStore.h"

#include <sqlite3.h>

#include <memory>
#include <thread>

#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/PreferenceRecovery.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
// A function-local static is built on first use, so other static objects can reach the store
// without depending on initialisation order.
std::unique_ptr<PreferenceStore>& GameStore() {
    static std::unique_ptr<PreferenceStore> store;
    return store;
}

// OnBusy reads this on each call, so a new timeout also applies to connections that are already
// open.
std::chrono::milliseconds& Timeout() {
    static std::chrono::milliseconds timeout{3000};
    return timeout;
}

PreferenceStore::BusyWait& Wait() {
    static PreferenceStore::BusyWait wait;
    return wait;
}

// These numbers are stored in the kind column and compared with the kinds PreferenceRecovery
// returns, so renumbering them would change the meaning of existing files.
enum Kind { kText = 0, kInt = 1, kFloat = 2 };

// Column names and order must match the "key,kind,text,number" string that TryOpen compares with;
// changing only one of the two would make the store set its own files aside.
constexpr const char* CreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT NOT NULL PRIMARY KEY, kind INTEGER NOT NULL, text TEXT, number REAL);";

// Runs SQL whose rows are not needed. `code` receives the result even on success, which lets
// callers tell a lock from other failures after the error has been logged.
bool Exec(sqlite3* db, const char* sql, int* code = nullptr) {
    char* err = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
    if (code) *code = rc;
    if (rc != SQLITE_OK) {
        Log::Error(std::string("Preference store: ") + (err ? err : sqlite3_errstr(rc)));
        sqlite3_free(err);
        return false;
    }
    return true;
}

// Extended result codes keep the primary code in the low byte, so the mask catches the variants
// too: SQLITE_BUSY_SNAPSHOT is 517, and 517 & 0xff is 5, SQLITE_BUSY.
bool IsBusy(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }
bool IsCorrupt(int rc) { return (rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB; }

// One text answer of a single-row statement (a pragma); the statement's result code in `rc`.
std::string Answer(sqlite3* db, const char* sql, int& rc) {
    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return {};
    std::string text;
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        if (const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))) text = t;
        // A row and an empty result both count as success, so callers test only for SQLITE_OK; an
        // empty string then means no row, a NULL or an empty text.
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    return text;
}

// The value of one row, or nothing for a kind the store never writes.
std::optional<PreferenceStore::Value> RowValue(sqlite3_stmt* stmt, int kindColumn) {
    // Expects kind, text and number in three neighbouring columns starting at kindColumn. With
    // LoadAll's query that is 1, so text is column 2 and number is column 3.
    const int kind = sqlite3_column_int(stmt, kindColumn);
    if (kind == kText) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, kindColumn + 1));
        // The size is asked for after the text, because fetching the text may convert the value.
        // Using it instead of a terminator keeps a text with an embedded zero byte whole, and a
        // NULL text becomes an empty string.
        const int size = sqlite3_column_bytes(stmt, kindColumn + 1);
        return std::string(text ? text : "", static_cast<size_t>(size));
    }
    if (kind == kInt) return static_cast<int>(sqlite3_column_int64(stmt, kindColumn + 2));
    if (kind == kFloat) return static_cast<float>(sqlite3_column_double(stmt, kindColumn + 2));
    return std::nullopt;
}

// Appends to the file name itself, where operator/ would add a path component: "preferences.db"
// with "-wal" gives "preferences.db-wal".
fs::path WithSuffix(const fs::path& file, const char* suffix) {
    fs::path p = file;
    p += suffix;
    return p;
}

// "<file>.corrupt-N" for the first N whose copy (and its journal files) does not exist yet.
fs::path NextAsidePath(const fs::path& file) {
    std::error_code ec;
    for (int n = 1;; ++n) {
        const fs::path aside = WithSuffix(file, (".corrupt-" + std::to_string(n)).c_str());
        bool taken = false;
        for (const char* suffix : {"", "-wal", "-shm", "-journal"})
            taken = taken || fs::symlink_status(WithSuffix(aside, suffix), ec).type() != fs::file_type::not_found;
        if (!taken) return aside;
    }
}
}  // namespace

PreferenceStore& PreferenceStore::Instance() {
    auto& store = GameStore();
    if (!store) store = std::make_unique<PreferenceStore>(FileSystem::DataFolder() / "preferences.db");
    return *store;
}

// Destroys the current store, so references obtained earlier from Instance() must not be used
// after this call.
void PreferenceStore::UseFile(const fs::path& file) {
    GameStore().reset();  // the old connection closes before the new one opens
    GameStore() = std::make_unique<PreferenceStore>(file);
}

void PreferenceStore::SetBusyTimeout(std::chrono::milliseconds timeout) { Timeout() = timeout; }
std::chrono::milliseconds PreferenceStore::BusyTimeout() { return Timeout(); }
void PreferenceStore::SetBusyWait(BusyWait wait) { Wait() = std::move(wait); }

PreferenceStore::PreferenceStore(fs::path file) : file_(std::move(file)) { Open(); }

// Closes without saving: changes still pending here are lost unless the owner called Save first.
PreferenceStore::~PreferenceStore() { Close(); }

// Can be called repeatedly. It also has to follow a failed sqlite3_open_v2, which usually still
// hands back a handle that must be released.
void PreferenceStore::Close() {
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

// SQLite calls this while a lock blocks it; returning 0 gives up and the statement reports busy.
// An installed BusyWait decides alone, without looking at the timeout.
int PreferenceStore::OnBusy(void* self, int tries) {
    auto* store = static_cast<PreferenceStore*>(self);
    if (Wait()) return Wait()(tries) ? 1 : 0;
    const auto now = std::chrono::steady_clock::now();
    // `tries` starts at 0 for each new lock wait, so the clock restarts there and every wait gets
    // the full timeout. With 3000 ms and sleeps of at least 5 ms, that is at most about 600 tries.
    if (tries == 0) store->busySince_ = now;
    if (now - store->busySince_ >= Timeout()) return 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return 1;
}

PreferenceStore::Health PreferenceStore::PrepareConnection() {
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_handler(db_, &PreferenceStore::OnBusy, this);
    // WAL with normal sync: a commit is whole or absent after a crash, and a month end costs one sync.
    int rc = SQLITE_OK;
    const std::string mode = Answer(db_, "PRAGMA journal_mode=WAL;", rc);
    if (IsBusy(rc)) return Health::Busy;
    if (IsCorrupt(rc)) return Health::Corrupt;
    // A read-only file or a folder that cannot hold the log keeps the rollback journal with full sync.
    Exec(db_, mode == "wal" ? "PRAGMA synchronous=NORMAL;" : "PRAGMA synchronous=FULL;");
    return Health::Ok;
}

// Leaves db_ set whatever the outcome: Open closes it when busy or failed, while Recover may still
// query it before closing it.
PreferenceStore::Health PreferenceStore::TryOpen(bool& wrongSchema) {
    wrongSchema = false;
    int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return IsCorrupt(rc) ? Health::Corrupt : Health::Failed;
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_handler(db_, &PreferenceStore::OnBusy, this);

    // The checks come before PrepareConnection because switching to WAL and creating the table
    // change the file, and a damaged or foreign file should be set aside as it was found. A
    // healthy file answers with the single row "ok"; any other first row describes damage.
    const std::string check = Answer(db_, "PRAGMA quick_check;", rc);
    if (IsBusy(rc)) return Health::Busy;
    if (IsCorrupt(rc) || (rc == SQLITE_OK && check != "ok")) return Health::Corrupt;
    if (rc != SQLITE_OK) return Health::Failed;

    // Ours is either an empty file or one holding the prefs table with its four columns.
    const std::string tables = Answer(db_, "SELECT count(*) FROM sqlite_master WHERE type='table';", rc);
    if (rc != SQLITE_OK) return IsBusy(rc) ? Health::Busy : Health::Corrupt;
    const std::string columns = Answer(db_,
                                       "SELECT group_concat(name, ',') FROM (SELECT name FROM pragma_table_info('prefs')"
                                       " ORDER BY cid);",
                                       rc);
    if (rc != SQLITE_OK) return IsBusy(rc) ? Health::Busy : Health::Corrupt;
    // A new file has "0" tables and passes without columns. A file with only a table "notes" gives
    // "1" and an empty column list, so it is refused, as is a prefs table with an extra or
    // reordered column. Other tables beside a matching prefs table are accepted.
    if (tables != "0" && columns != "key,kind,text,number") {
        wrongSchema = true;
        return Health::Corrupt;
    }

    const Health prepared = PrepareConnection();
    if (prepared != Health::Ok) return prepared;
    if (!Exec(db_, CreateTable, &rc)) return IsBusy(rc) ? Health::Busy : Health::Failed;
    return LoadAll();
}

// Loaded rows are not marked dirty, since the disk already has them. If reading stops midway,
// entries_ holds a partial set, which Open clears or Recover replaces.
PreferenceStore::Health PreferenceStore::LoadAll() {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, kind, text, number FROM prefs;", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return IsBusy(rc) ? Health::Busy : Health::Corrupt;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        auto value = RowValue(stmt, 1);
        if (!key || !value) {
            // An older table allowed a NULL key; such a row (or an unknown kind) cannot be any entry.
            Log::Warning(std::string("Preference store: skipped a row ") + (key ? "of unknown kind: " + std::string(key) : "without a key"));
            ++report_.skippedRows;
            continue;
        }
        entries_[key] = std::move(*value);
    }
    sqlite3_finalize(stmt);
    if (rc == SQLITE_DONE) return Health::Ok;
    return IsBusy(rc) ? Health::Busy : IsCorrupt(rc) ? Health::Corrupt : Health::Failed;
}

void PreferenceStore::Open() {
    report_ = {};
    entries_.clear();
    std::error_code ec;
    if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), ec);

    // A directory can't be opened as a database, so it goes straight to Recover with db_ still
    // null.
    if (fs::is_directory(file_, ec)) {
        Recover(false);
        return;
    }
    // Must be read before TryOpen, whose create flag can bring the file into being; afterwards a
    // new file could not be told from an old one.
    const bool existed = fs::exists(file_, ec);
    bool wrongSchema = false;
    const Health health = TryOpen(wrongSchema);
    switch (health) {
        case Health::Ok:
            mode_ = Mode::Open;
            return;
        case Health::Busy:
            // Unusable is final for this object: Save and Reopen both refuse it. Partly loaded
            // rows are dropped, so reads give defaults and not a random subset.
            Close();
            entries_.clear();
            report_.busy = true;
            mode_ = Mode::Unusable;
            Log::Error("Preference store " + file_.string() +
                       " is locked by another program; the game runs without saving and the file is left as it is");
            return;
        case Health::Corrupt:
            Recover(wrongSchema);
            return;
        case Health::Failed:
            Close();
            entries_.clear();
            // A file that does not exist yet may still be created by a later save; an existing one that
            // cannot be read is never written over.
            mode_ = existed ? Mode::Unusable : Mode::Fresh;
            report_.unreadable = existed;
            Log::Error("Preference store " + file_.string() + " could not be opened; preferences live in memory for now");
            return;
    }
}

// Works in a fixed order: count through the old connection, close it, move the files, read the
// moved copy, then build a new file under the original name. A file of another shape yields no
// rows, so the store starts empty.
void PreferenceStore::Recover(bool wrongSchema) {
    std::map<std::string, Value> rows;
    int known = -1;
    if (db_) {
        // A readable file of another shape: its rows are counted, not guessed at. A damaged one is read
        // below page by page, which checks every overflow chain; SQLite's own reads would not.
        if (wrongSchema) {
            int rc = SQLITE_OK;
            const std::string count = Answer(db_, "SELECT count(*) FROM prefs;", rc);
            // The count fails when there is no prefs table, and lostRows then stays -1. With
            // twelve rows of another shape, the report says 0 recovered and 12 lost.
            known = rc == SQLITE_OK && !count.empty() ? std::stoi(count) : -1;
        }
        // Closing must not checkpoint the log into the damaged file: the copy set aside stays as found.
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        Close();
    }

    std::error_code ec;
    const fs::path aside = NextAsidePath(file_);
    fs::rename(file_, aside, ec);
    const bool movedAside = !ec;
    if (movedAside) {
        // The journals move along with the database. Left behind, an old "-wal" would sit beside
        // the fresh file of the same name, and the reader would not find the committed frames
        // belonging to the damaged one.
        for (const char* suffix : {"-wal", "-shm", "-journal"}) {
            std::error_code ignored;
            if (fs::exists(WithSuffix(file_, suffix), ignored)) fs::rename(WithSuffix(file_, suffix), WithSuffix(aside, suffix), ignored);
        }
    }
    const fs::path damaged = movedAside ? aside : file_;

    if (!wrongSchema) {
        // Every leaf page that still parses, including those the damaged tree no longer reaches.
        const PreferenceRecovery::Result raw = PreferenceRecovery::Read(damaged);
        report_.skippedRows += raw.keylessRows;
        // SQLite may store a whole number in a REAL column as an integer inside the record, so an
        // int entry can come back in either form; numberIsInteger tells which field holds it.
        for (const auto& row : raw.rows) {
            if (row.kind == kText) rows[row.key] = row.text;
            else if (row.kind == kInt) rows[row.key] = static_cast<int>(row.numberIsInteger ? row.integer : static_cast<std::int64_t>(row.real));
            else rows[row.key] = static_cast<float>(row.real);
        }
    }
    report_.recoveredRows = static_cast<int>(rows.size());
    report_.lostRows = known;
    // Set before the outcome of the move is considered, so the game can read the recovered entries
    // even when nothing may be written.
    entries_ = rows;

    if (!movedAside) {
        // Never write over a damaged file we could not move: what was read lives in memory only.
        mode_ = Mode::Unusable;
        Log::Error("Preference store " + file_.string() + " is damaged and could not be set aside; " +
                   std::to_string(rows.size()) + " entries read, nothing will be written");
        return;
    }
    report_.setAsidePath = aside.string();
    Log::Error("Preference store " + file_.string() + " is damaged; set aside as " + aside.string() + ", " +
               std::to_string(rows.size()) + " entries recovered into a fresh file");
    if (CreateWith(rows)) {
        mode_ = Mode::Open;
    } else {
        // The fresh file could not be written: a later save writes everything it holds.
        Close();
        mode_ = Mode::Fresh;
    }
}

// Returns false with db_ possibly still open; Recover closes it.
bool PreferenceStore::CreateWith(const std::map<std::string, Value>& rows) {
    if (sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) return false;
    if (PrepareConnection() != Health::Ok || !Exec(db_, CreateTable)) return false;
    // Save refuses Unusable, which is the initial mode_, so the mode has to change before the call
    // below.
    mode_ = Mode::Open;
    if (rows.empty()) return true;
    for (const auto& [key, value] : rows) {
        entries_[key] = value;
        // Recover has already put these entries in memory; marking them dirty is what makes Save
        // write them.
        dirty_.insert(key);
    }
    return Save();
}

// Called by Save when there is no connection. It does not read the file again: memory is taken as
// the truth, and the mode decides whether everything or only the pending changes must be written.
bool PreferenceStore::Reopen() {
    std::error_code ec;
    if (mode_ == Mode::Unusable) return false;
    const bool exists = fs::exists(file_, ec);
    if (mode_ == Mode::Fresh || !exists) {
        // Nothing on disk to keep: the file is made from everything in memory.
        if (sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK ||
            PrepareConnection() != Health::Ok || !Exec(db_, CreateTable)) {
            Close();
            return false;
        }
        // Clears the table first and marks each entry, so after the flush the file holds exactly
        // what memory holds, even if rows had appeared in it meanwhile.
        deleteAll_ = true;
        for (const auto& [key, value] : entries_) dirty_.insert(key);
        mode_ = Mode::Open;
        return true;
    }
    // The file we loaded from: only the changes are written.
    if (sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
        PrepareConnection() != Health::Ok) {
        Close();
        return false;
    }
    mode_ = Mode::Open;
    return true;
}

bool PreferenceStore::HasKey(const std::string& key) const { return entries_.count(key) != 0; }

// Keys sharing a prefix are neighbours in the sorted map, so the scan starts at the first
// candidate and stops at the first mismatch. For "ab" among "aa", "ab", "abc" and "b", it returns
// "ab" and "abc". An empty prefix returns every key.
std::vector<std::string> PreferenceStore::KeysWithPrefix(const std::string& prefix) const {
    std::vector<std::string> keys;
    for (auto it = entries_.lower_bound(prefix); it != entries_.end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it)
        keys.push_back(it->first);
    return keys;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return defaultValue;
    auto* v = std::get_if<std::string>(&it->second);
    return v ? *v : defaultValue;
}

int PreferenceStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return defaultValue;
    auto* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

float PreferenceStore::GetFloat(const std::string& key, float defaultValue) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return defaultValue;
    auto* v = std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

// A staged copy reads `from` inside the flush; once `from` changes first, the copy becomes a plain set
// of the value it had, so memory and disk always agree.
void PreferenceStore::MaterializeCopiesFrom(const std::string& key) {
    for (auto it = copies_.begin(); it != copies_.end();) {
        if (it->second == key) {
            // CopyKey already stored the value in entries_, so marking the key is enough. Example:
            // A is 1, A is copied to B, then A is set to 2. B moves to dirty_ with 1; a copy left
            // in place would write 2 to disk for B.
            dirty_.insert(it->first);
            it = copies_.erase(it);
        } else {
            ++it;
        }
    }
}

// Copies run after the sets in a flush, so a copy left staged for a key that has since been set or
// deleted would overwrite the newer change.
void PreferenceStore::DropCopyTo(const std::string& key) {
    for (auto it = copies_.begin(); it != copies_.end();) {
        if (it->first == key) {
            it = copies_.erase(it);
        } else {
            ++it;
        }
    }
}

// Every typed setter ends here. Writing an equal value still marks the key as pending, as no
// comparison is made.
void PreferenceStore::Set(const std::string& key, Value value) {
    MaterializeCopiesFrom(key);
    DropCopyTo(key);
    entries_[key] = std::move(value);
    dirty_.insert(key);
}

void PreferenceStore::SetString(const std::string& key, const std::string& value) { Set(key, value); }
void PreferenceStore::SetString(const std::string& key, std::string&& value) { Set(key, std::move(value)); }
void PreferenceStore::SetInt(const std::string& key, int value) { Set(key, value); }
void PreferenceStore::SetFloat(const std::string& key, float value) { Set(key, value); }

void PreferenceStore::DeleteKey(const std::string& key) {
    MaterializeCopiesFrom(key);
    DropCopyTo(key);
    entries_.erase(key);
    // A dirty key with no entry is how Save recognises a deletion, so the key must be recorded
    // here although it has left the map.
    dirty_.insert(key);
}

// Earlier pending changes are dropped because the table is emptied first in the flush; sets made
// after this call are collected anew and written after that.
void PreferenceStore::DeleteAll() {
    entries_.clear();
    dirty_.clear();
    copies_.clear();
    deleteAll_ = true;
}

bool PreferenceStore::CopyKey(const std::string& from, const std::string& to) {
    auto it = entries_.find(from);
    if (it == entries_.end()) return false;
    if (from == to) return true;
    MaterializeCopiesFrom(to);  // a copy reading `to` takes its value before `to` changes
    DropCopyTo(to);
    entries_[to] = it->second;
    // The copy replaces a pending set or delete of `to`. `from` is either on disk, in dirty_, or
    // the target of an earlier copy. Appending keeps chains correct: after A to B and B to C, the
    // second copy reads the B row the first one wrote.
    dirty_.erase(to);
    copies_.emplace_back(to, from);
    return true;
}

// The cap belongs to the current connection, so it is gone once the store closes and reopens the
// file.
bool PreferenceStore::SetMaxPageCountForTests(int pages) {
    if (!db_) return false;
    const std::string sql = "PRAGMA max_page_count=" + std::to_string(pages) + ";";
    return Exec(db_, sql.c_str());
}

bool PreferenceStore::Save() {
    if (!HasPendingChanges()) return true;
    if (mode_ == Mode::Unusable) {
        Log::Error("Preference store: not written, the file was locked or unreadable when the game started");
        return false;
    }
    if (!db_ && !Reopen()) {
        Log::Error("Preference store: flush failed, the file cannot be opened; changes kept for the next save");
        return false;
    }
    int rc = SQLITE_OK;
    // IMMEDIATE takes the write lock up front, so another writer is met here, before any change is
    // made.
    if (!Exec(db_, "BEGIN IMMEDIATE;", &rc)) {
        // A busy file keeps its connection for the next attempt; any other error drops it, and the
        // next Save goes through Reopen.
        if (!IsBusy(rc)) Close();
        mode_ = db_ ? Mode::Open : Mode::Closed;
        return false;
    }
    // Once `ok` turns false, the remaining prepares and loops are skipped. Statements that were
    // not prepared stay null, which sqlite3_finalize accepts.
    bool ok = true;
    if (deleteAll_) ok = Exec(db_, "DELETE FROM prefs;", &rc);

    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* del = nullptr;
    sqlite3_stmt* copy = nullptr;
    ok = ok && sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs(key, kind, text, number) VALUES(?,?,?,?);", -1,
                                  &put, nullptr) == SQLITE_OK;
    ok = ok && sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?;", -1, &del, nullptr) == SQLITE_OK;
    ok = ok && sqlite3_prepare_v2(db_,
                                  "INSERT OR REPLACE INTO prefs(key, kind, text, number)"
                                  " SELECT ?, kind, text, number FROM prefs WHERE key = ?;",
                                  -1, &copy, nullptr) == SQLITE_OK;
    for (auto it = dirty_.begin(); ok && it != dirty_.end(); ++it) {
        const std::string& key = *it;
        auto entry = entries_.find(key);
        sqlite3_stmt* stmt = entry == entries_.end() ? del : put;
        // Both statements are reused across keys, so the old run and its bindings are cleared
        // before the next key is bound.
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        // SQLITE_STATIC makes SQLite read the string in place. That holds because dirty_ and
        // entries_ don't change until the statements are finalized.
        sqlite3_bind_text(stmt, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (entry != entries_.end()) {
            const Value& v = entry->second;
            if (auto* s = std::get_if<std::string>(&v)) {
                sqlite3_bind_int(stmt, 2, kText);
                sqlite3_bind_text(stmt, 3, s->c_str(), static_cast<int>(s->size()), SQLITE_STATIC);
                sqlite3_bind_null(stmt, 4);
            } else if (auto* i = std::get_if<int>(&v)) {
                sqlite3_bind_int(stmt, 2, kInt);
                sqlite3_bind_null(stmt, 3);
                // The REAL column turns the integer into a double, which represents any 32-bit int
                // exactly: 42 is held as 42.0 and read back as 42. The kind column is what
                // separates it from the float 42.0.
                sqlite3_bind_int64(stmt, 4, *i);
            } else {
                sqlite3_bind_int(stmt, 2, kFloat);
                sqlite3_bind_null(stmt, 3);
                sqlite3_bind_double(stmt, 4, std::get<float>(v));
            }
        }
        rc = sqlite3_step(stmt);
        ok = rc == SQLITE_DONE;
    }
    // Copies run after the sets, so they copy what this very flush wrote.
    for (auto it = copies_.begin(); ok && it != copies_.end(); ++it) {
        sqlite3_reset(copy);
        sqlite3_bind_text(copy, 1, it->first.c_str(), static_cast<int>(it->first.size()), SQLITE_STATIC);
        sqlite3_bind_text(copy, 2, it->second.c_str(), static_cast<int>(it->second.size()), SQLITE_STATIC);
        rc = sqlite3_step(copy);
        ok = rc == SQLITE_DONE;
    }
    // A failed prepare changes only `ok`, so its code is fetched from the connection, before the
    // finalize and rollback calls can replace it.
    if (!ok && rc == SQLITE_OK) rc = sqlite3_extended_errcode(db_);
    sqlite3_finalize(put);
    sqlite3_finalize(del);
    sqlite3_finalize(copy);

    // Pending state is cleared only after the commit succeeds; after any failure the next Save
    // repeats the whole flush.
    if (ok && Exec(db_, "COMMIT;", &rc)) {
        dirty_.clear();
        copies_.clear();
        deleteAll_ = false;
        return true;
    }
    // Some errors, such as a full disk, can make SQLite roll back by itself. Autocommit is then on
    // again, and a second ROLLBACK would only log another error.
    if (!sqlite3_get_autocommit(db_)) Exec(db_, "ROLLBACK;");
    Log::Error(std::string("Preference store: flush failed (") + sqlite3_errstr(rc) + "), changes kept for the next save");
    // A folder or file turned read-only, or an input/output error: the next save opens the file again.
    const int primary = rc & 0xff;
    // Extended codes are reduced first: SQLITE_IOERR_WRITE is 778, and 778 & 0xff is 10,
    // SQLITE_IOERR. Other failures, such as SQLITE_FULL, keep the connection open.
    if (primary == SQLITE_READONLY || primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN) {
        Close();
        mode_ = Mode::Closed;
    }
    return false;
}

}  // namespace engine
