#include "engine/PreferenceStore.h"

#include <sqlite3.h>

#include <memory>

#include "engine/FileSystem.h"
#include "engine/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
std::unique_ptr<PreferenceStore>& GameStore() {
    static std::unique_ptr<PreferenceStore> store;
    return store;
}

enum Kind { kText = 0, kInt = 1, kFloat = 2 };

bool Exec(sqlite3* db, const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        Log::Error(std::string("Preference store: ") + (err ? err : "unknown error"));
        sqlite3_free(err);
        return false;
    }
    return true;
}
}  // namespace

PreferenceStore& PreferenceStore::Instance() {
    auto& store = GameStore();
    if (!store) store = std::make_unique<PreferenceStore>(FileSystem::DataFolder() / "preferences.db");
    return *store;
}

void PreferenceStore::UseFile(const fs::path& file) { GameStore() = std::make_unique<PreferenceStore>(file); }

PreferenceStore::PreferenceStore(fs::path file) : file_(std::move(file)) { Open(); }

PreferenceStore::~PreferenceStore() { Close(); }

void PreferenceStore::Close() {
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

void PreferenceStore::Open() {
    std::error_code ec;
    if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), ec);
    for (int attempt = 0; attempt < 2; ++attempt) {
        entries_.clear();
        if (sqlite3_open(file_.c_str(), &db_) == SQLITE_OK &&
            Exec(db_, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;"
                      "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL,"
                      " text TEXT, number REAL);") &&
            LoadAll()) {
            return;
        }
        Close();
        if (attempt == 0) {
            fs::path aside = file_;
            aside += ".corrupt";
            Log::Error("Preference store " + file_.string() + " is unreadable; moved aside to " + aside.string() +
                       " and started fresh");
            fs::remove(aside, ec);
            fs::rename(file_, aside, ec);
            if (ec) fs::remove(file_, ec);
            for (const char* suffix : {"-journal", "-wal", "-shm"}) fs::remove(file_.string() + suffix, ec);
        }
    }
    Log::Error("Preference store could not be opened; preferences live in memory only");
}

bool PreferenceStore::LoadAll() {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA quick_check;", -1, &stmt, nullptr) != SQLITE_OK) return false;
    bool healthy = sqlite3_step(stmt) == SQLITE_ROW &&
                   std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))) == "ok";
    sqlite3_finalize(stmt);
    if (!healthy) return false;

    if (sqlite3_prepare_v2(db_, "SELECT key, kind, text, number FROM prefs;", -1, &stmt, nullptr) != SQLITE_OK)
        return false;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        const int kind = sqlite3_column_int(stmt, 1);
        if (kind == kText) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
            const int size = sqlite3_column_bytes(stmt, 2);
            entries_[key] = std::string(text ? text : "", static_cast<size_t>(size));
        } else if (kind == kInt) {
            entries_[key] = static_cast<int>(sqlite3_column_int64(stmt, 3));
        } else {
            entries_[key] = static_cast<float>(sqlite3_column_double(stmt, 3));
        }
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE;
}

bool PreferenceStore::HasKey(const std::string& key) const { return entries_.count(key) != 0; }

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

void PreferenceStore::Set(const std::string& key, Value value) {
    entries_[key] = std::move(value);
    dirty_.insert(key);
}

void PreferenceStore::SetString(const std::string& key, const std::string& value) { Set(key, value); }
void PreferenceStore::SetInt(const std::string& key, int value) { Set(key, value); }
void PreferenceStore::SetFloat(const std::string& key, float value) { Set(key, value); }

void PreferenceStore::DeleteKey(const std::string& key) {
    entries_.erase(key);
    dirty_.insert(key);
}

void PreferenceStore::DeleteAll() {
    entries_.clear();
    dirty_.clear();
    deleteAll_ = true;
}

bool PreferenceStore::Save() {
    if (!HasPendingChanges()) return true;
    if (!db_) return false;
    if (!Exec(db_, "BEGIN IMMEDIATE;")) return false;
    bool ok = true;
    if (deleteAll_) ok = Exec(db_, "DELETE FROM prefs;");

    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* del = nullptr;
    ok = ok && sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs(key, kind, text, number) VALUES(?,?,?,?);", -1,
                                  &put, nullptr) == SQLITE_OK;
    ok = ok && sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?;", -1, &del, nullptr) == SQLITE_OK;
    for (auto it = dirty_.begin(); ok && it != dirty_.end(); ++it) {
        const std::string& key = *it;
        auto entry = entries_.find(key);
        sqlite3_stmt* stmt = entry == entries_.end() ? del : put;
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        sqlite3_bind_text(stmt, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (entry != entries_.end()) {
            const Value& v = entry->second;
            if (auto* s = std::get_if<std::string>(&v)) {
                sqlite3_bind_int(stmt, 2, kText);
                sqlite3_bind_text(stmt, 3, s->c_str(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
                sqlite3_bind_null(stmt, 4);
            } else if (auto* i = std::get_if<int>(&v)) {
                sqlite3_bind_int(stmt, 2, kInt);
                sqlite3_bind_null(stmt, 3);
                sqlite3_bind_int64(stmt, 4, *i);
            } else {
                sqlite3_bind_int(stmt, 2, kFloat);
                sqlite3_bind_null(stmt, 3);
                sqlite3_bind_double(stmt, 4, std::get<float>(v));
            }
        }
        ok = sqlite3_step(stmt) == SQLITE_DONE;
    }
    sqlite3_finalize(put);
    sqlite3_finalize(del);

    if (ok && Exec(db_, "COMMIT;")) {
        dirty_.clear();
        deleteAll_ = false;
        return true;
    }
    Exec(db_, "ROLLBACK;");
    Log::Error("Preference store: flush failed, changes kept for the next save");
    return false;
}

}  // namespace engine
