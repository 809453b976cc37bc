#pragma once
// Developer operations that prepare the game's data: the component-database builder, which turns one
// comma-separated table per product line into the JSON resources "Database/<office key>", and the
// preference import, which copies a text file into one entry of the preference store.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Data.h"

namespace Utils {

// The store's record, so the database has one format wherever it is written or read.
using DatabaseCharacteristic = Data::Characteristic;

// The result of reading one table: the characteristics in key order, or a failure that writes nothing.
struct DatabaseLine {
    bool ok = false;
    std::vector<DatabaseCharacteristic> characteristics;
    int errors = 0;    // every error line logged, fatal or not
    int warnings = 0;  // number cells with spaces around their digits
};

class DatabaseInitializer {
public:
    // Screen fields: the resource folder of the tables ("Database/src" reads resources/Database/src/<key>.csv)
    // and the folder the database files are written to.
    std::string resourcesFolderInput = "Database/src";
    std::string pathInput;
    // Preference import: the entry name and the file to copy into it.
    std::string preferenceNameInput;
    std::string preferenceFileInput;

    // Parses one table against the line's key list. Pure: logs its errors and warnings, touches no file.
    static DatabaseLine BuildLine(std::string_view tableText, const std::vector<std::string>& keys);

    // The compact JSON text of the record {"value":[...]}, exactly as the game's resource holds it.
    static std::string Serialize(const std::vector<DatabaseCharacteristic>& characteristics);

    // The characteristics of product line `officeId` (0..3) built from its table; nullopt on failure.
    std::optional<std::vector<DatabaseCharacteristic>> InitializeDBComponent(int officeId) const;

    // Builds the four lines in memory and writes all four files, or none when any line fails.
    // Returns the number of errors (0 on a clean build); a failed build returns at least 1.
    int InitializeDatabase() const;

#ifdef PF_DEVELOPER_BUILD
    // Copies the file's text into the preference entry after checking it is the record the entry needs;
    // the entry's previous text is kept as a backup file. False, with an error logged, when refused.
    bool ImportPreferenceFromFile() const;
#endif

    // The key list a line's table is checked against, in database order.
    static std::vector<std::string> LineKeys(int officeId);

private:
    DatabaseLine BuildOffice(int officeId) const;
};

}  // namespace Utils
