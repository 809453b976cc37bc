#pragma once
// Developer builds only: copies a text file into one entry of the preference store, after checking that
// the text is the record that entry holds ("settings" the settings record, "save-N" a save record).
// The entry's previous text is kept in a backup file first, so an import can always be undone.
#ifdef PF_DEVELOPER_BUILD
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {
class PreferenceStore;
}

namespace Utils {

class PreferenceImport {
public:
    // Reads the file, checks it, backs up the old text, stores and flushes; logs "Success: "<name>"".
    static bool Import(engine::PreferenceStore& store, const std::string& entryName, const std::filesystem::path& file);

    // Why `text` cannot be stored under `entryName`; empty when it can.
    static std::string CheckEntryText(const std::string& entryName, std::string_view text);

    // The backup file of an entry, in the data folder; the name is reduced to safe file-name characters.
    static std::filesystem::path BackupPath(const std::string& entryName);
};

}  // namespace Utils
#endif
