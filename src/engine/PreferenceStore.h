#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;

namespace engine {

// The key-value preference store: text, int and float entries on SQLite in the data folder.
// Reads and writes touch memory only; Save() commits everything changed since the last Save()
// in one transaction, so a crash or power cut never leaves half a flush on disk (WAL journal).
//
// Opening never throws good data away:
// - a file another program holds locked is waited for up to BusyTimeout(); if it stays locked the
//   store reports busy, runs in memory and writes nothing for the rest of the run, and the file stays;
// - only a real corruption (not a database, a damaged page, a failed integrity check, a table that is
//   not ours, a directory in its place) sets the file aside as "<file>.corrupt-N" (N = 1, 2, ...; never
//   deleted), and every row that still reads is copied into a fresh database;
// - a row without a key is skipped with a log line.
class PreferenceStore {
public:
    using Value = std::variant<std::string, int, float>;

    // What the last Open found; the game turns it into a notice for the player.
    struct OpenReport {
        std::string setAsidePath;  // where a damaged file was moved; empty when nothing was set aside
        int recoveredRows = 0;     // rows read back from the damaged file into the fresh one
        int lostRows = -1;         // rows known to be lost; -1 when the damage hides how many there were
        int skippedRows = 0;       // rows skipped because they had no key or an unknown kind
        bool busy = false;         // another program held the file past the busy timeout; nothing is written
        bool unreadable = false;   // the file exists but cannot be opened (no permission, not a file SQLite can
                                   // open, an input/output error); it is left as it is and nothing is written
    };

    // The game's store, opened on first use at DataFolder()/"preferences.db".
    static PreferenceStore& Instance();
    // Reopens the game's store on another file (tests, tools). Unsaved changes of the old one are lost.
    static void UseFile(const std::filesystem::path& file);

    // How long Open and Save wait for a file locked by another program (default 3 s).
    static void SetBusyTimeout(std::chrono::milliseconds timeout);
    static std::chrono::milliseconds BusyTimeout();
    // Replaces the wait between two tries on a locked file: called with the number of tries so far,
    // returns whether to try again. Tests use it to release a lock without sleeping; empty restores
    // the standard wait (short sleeps until BusyTimeout()).
    using BusyWait = std::function<bool(int tries)>;
    static void SetBusyWait(BusyWait wait);

    explicit PreferenceStore(std::filesystem::path file);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    bool HasKey(const std::string& key) const;
    // Every key that starts with `prefix`, in sorted order.
    std::vector<std::string> KeysWithPrefix(const std::string& prefix) const;
    // A get of an absent key, or of a key stored with another type, returns the default.
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;

    void SetString(const std::string& key, const std::string& value);
    void SetString(const std::string& key, std::string&& value);  // a long text handed over without a copy
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void DeleteKey(const std::string& key);
    void DeleteAll();
    // `to` takes the value `from` has now, as a set would; the database copies it itself inside the next
    // flush, after the pending sets, so a large text is not handed over twice. False when `from` is absent.
    bool CopyKey(const std::string& from, const std::string& to);

    // Commits the pending changes; false (changes kept pending, error logged, nothing thrown) when the
    // disk refuses (full, read-only) or the store is busy. The next Save tries again.
    bool Save();
    bool HasPendingChanges() const { return deleteAll_ || !dirty_.empty() || !copies_.empty(); }
    const std::filesystem::path& File() const { return file_; }
    const OpenReport& LastOpenReport() const { return report_; }

    // Tests: caps the database at `pages` pages (SQLite's max_page_count) to play a full disk.
    bool SetMaxPageCountForTests(int pages);

private:
    enum class Health { Ok, Busy, Corrupt, Failed };
    enum class Mode { Open, Closed, Fresh, Unusable };

    void Open();
    Health TryOpen(bool& wrongSchema);
    Health PrepareConnection();
    Health LoadAll();
    void Recover(bool wrongSchema);
    bool CreateWith(const std::map<std::string, Value>& rows);
    bool Reopen();
    void Close();
    void Set(const std::string& key, Value value);
    void MaterializeCopiesFrom(const std::string& key);
    void DropCopyTo(const std::string& key);

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    Mode mode_ = Mode::Unusable;
    std::map<std::string, Value> entries_;
    std::set<std::string> dirty_;  // keys set or deleted since the last Save()
    std::vector<std::pair<std::string, std::string>> copies_;  // (to, from) staged by CopyKey, in order
    bool deleteAll_ = false;
    OpenReport report_;
    std::chrono::steady_clock::time_point busySince_{};

    static int OnBusy(void* self, int tries);
};

}  // namespace engine
