#pragma once
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <variant>

struct sqlite3;

namespace engine {

// The key-value preference store: text, int and float entries on SQLite in the data folder.
// Reads and writes touch memory only; Save() commits everything changed since the last Save()
// in one transaction, so a crash or power cut never leaves half a flush on disk.
// A database that cannot be opened or is corrupt is moved aside and a fresh one started.
class PreferenceStore {
public:
    using Value = std::variant<std::string, int, float>;

    // The game's store, opened on first use at DataFolder()/"preferences.db".
    static PreferenceStore& Instance();
    // Reopens the game's store on another file (tests, tools). Unsaved changes of the old one are lost.
    static void UseFile(const std::filesystem::path& file);

    explicit PreferenceStore(std::filesystem::path file);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    bool HasKey(const std::string& key) const;
    // A get of an absent key, or of a key stored with another type, returns the default.
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;

    void SetString(const std::string& key, const std::string& value);
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Commits the pending changes; false (changes kept pending, error logged) when the disk refuses.
    bool Save();
    bool HasPendingChanges() const { return deleteAll_ || !dirty_.empty(); }
    const std::filesystem::path& File() const { return file_; }

private:
    void Open();
    bool LoadAll();
    void Close();
    void Set(const std::string& key, Value value);

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    std::map<std::string, Value> entries_;
    std::set<std::string> dirty_;  // keys set or deleted since the last Save()
    bool deleteAll_ = false;
};

}  // namespace engine
