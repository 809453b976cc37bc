#pragma once
// Developer operations that prepare the game's data: the component-database builder, which turns one
// comma-separated table per product line into the JSON resources "Database/<office key>", and the
// preference import, which copies a text file into one entry of the preference store.
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Data.h"
#include "core/LanguageController.h"

namespace engine {
class Component;
}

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

#ifdef PF_DEVELOPER_BUILD
    // Translation tool: the resource folder of the language files ("Languages" reads
    // resources/Languages/lang-N.json), the source language's number as typed, the output folder, and the
    // job's switches (per language number: translate into it; mark the strings it was missing with "+").
    std::string folderInput = "Languages";
    std::string sourceLangInput = "0";
    std::string langSaveInput;
    bool rewrite = false;
    std::array<bool, LanguageController::LanguageCount> languagesForTranslation{};
    std::array<bool, LanguageController::LanguageCount> markNewStrings{};

    struct TranslationProgress {
        bool running = false;
        int source = -1;
        int needed = 0;
        int finished = 0;
        int failed = 0;
        std::vector<std::string> failedIds;  // "lang-N: id" of each failed request
        bool written = false;                // the output files were written
        std::string message;                 // one line for the screen
        float Fraction() const { return needed > 0 ? static_cast<float>(finished) / static_cast<float>(needed) : 0.0f; }
    };

    // Starts the translation job on `owner`'s routines through GoogleTranslator::Instance. False, with the
    // reason in the progress message, when nothing starts: a job still runs, no endpoint is set, no
    // translator exists, the source number is not 0..12 or its file cannot be read.
    bool Translate(engine::Component& owner);
    const TranslationProgress& Translation() const;

    // A language file as the tool writes it: the compact record with one entry per line.
    static std::string LanguageFileText(const LanguageController::Language& language);
    static std::optional<LanguageController::Language> ParseLanguage(std::string_view text);
    // The source field as a language number (blanks around it and leading zeros allowed); -1 when it is not 0..12.
    static int SourceNumber(std::string_view typed);

    struct TranslationJob;  // a running job's state, shared with its requests
#endif

    // The key list a line's table is checked against, in database order.
    static std::vector<std::string> LineKeys(int officeId);

private:
    DatabaseLine BuildOffice(int officeId) const;
#ifdef PF_DEVELOPER_BUILD
    std::shared_ptr<TranslationJob> _translation;
#endif
};

}  // namespace Utils
