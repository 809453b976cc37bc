/*
 * Replaces one stored entry with a file's text, in an order that lets each early step stop the
 * import before the store changes: read, check, back up, and only then set and flush.
 * CheckEntryText picks the record reader by entry name, and BackupPath decides where the old text
 * goes.
 */
#include "tools/PreferenceImport.h"

#ifdef PF_DEVELOPER_BUILD
#include "core/Data.h"
#include "core/StoredRecords.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"

namespace Utils {
namespace {

// "save-12" matches; "save-" and "save-1a" do not, and CheckEntryText then handles them as plain
// texts.
bool IsSaveEntry(const std::string& name) {
    constexpr std::string_view prefix = "save-";
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return false;
    for (std::size_t i = prefix.size(); i < name.size(); ++i)
        if (name[i] < '0' || name[i] > '9') return false;
    return true;
}

// The store reads the entry as this record; a text it would set aside ("null", "{}", a member missing)
// must never replace a good one.
template <typename Read>
std::string CheckRecordText(std::string_view text, std::string_view what, Read read) {
    // The reader's own reason is passed on, so the log tells which part of the record was wrong.
    std::string error;
    if (!read(text, error)) return "not a " + std::string(what) + " record: " + error;
    return {};
}

}  // namespace

std::string PreferenceImport::CheckEntryText(const std::string& entryName, std::string_view text) {
    if (entryName.empty()) return "no entry name";
    if (entryName == "settings") return CheckRecordText(text, "settings", StoredRecords::ReadSettings);
    if (IsSaveEntry(entryName)) return CheckRecordText(text, "save", StoredRecords::ReadSave);
    return {};  // other entries hold plain texts
}

// Separators and dots become "_", which keeps the file inside the backup folder: "a/b" gives
// "a_b.txt". Names differing only in such characters share one file.
std::filesystem::path PreferenceImport::BackupPath(const std::string& entryName) {
    std::string safe;
    for (char ch : entryName) {
        const bool plain = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
                           ch == '-' || ch == '_';
        safe += plain ? ch : '_';
    }
    return engine::FileSystem::DataFolder() / "preference-backups" / (safe + ".txt");
}

bool PreferenceImport::Import(engine::PreferenceStore& store, const std::string& entryName,
                              const std::filesystem::path& file) {
    using engine::Log;
    // An unreadable file stops here; an empty one is still a text and goes on to the check.
    const std::optional<std::string> text = engine::FileSystem::ReadText(file);
    if (!text) {
        Log::Error("Could not read " + file.string());
        return false;
    }
    if (const std::string problem = CheckEntryText(entryName, *text); !problem.empty()) {
        Log::Error("Import refused for \"" + entryName + "\": " + problem);
        return false;
    }
    if (store.HasKey(entryName)) {
        const std::filesystem::path backup = BackupPath(entryName);
        // The old text must be on disk before SetString replaces it, so a failed backup ends the
        // import.
        if (!engine::FileSystem::WriteAtomic(backup, store.GetString(entryName))) {
            Log::Error("Import refused for \"" + entryName + "\": could not keep the previous text");
            return false;
        }
        Log::Info("Previous \"" + entryName + "\" kept in " + backup.string());
    }
    store.SetString(entryName, *text);
    // The store already holds the new text here, so false from this step does not mean the entry
    // is unchanged.
    if (!store.Save()) {
        Log::Error("Import of \"" + entryName + "\" not flushed");
        return false;
    }
    Log::Info("Success: \"" + entryName + "\"");
    return true;
}

}  // namespace Utils
#endif
