/*
 * Builds the game's characteristics database from comma-separated tables, one table and one JSON
 * file per office. BuildLine checks and reads a table's text, BuildOffice loads that text and
 * passes it on, and InitializeDatabase serializes the results and writes them once every office
 * has been built without error. Problems are logged and counted in the DatabaseLine that is handed
 * along, so one run can report many of them. InitializeDBComponent takes the same path for a
 * single office but returns the data and writes nothing.
 */
#include "tools/DatabaseInitializer.h"

#include <array>
#include <limits>

#include "core/Variables.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/Resources.h"

#ifdef PF_DEVELOPER_BUILD
#include "engine/PreferenceStore.h"
#include "tools/PreferenceImport.h"
#endif

namespace Utils {
namespace {

using engine::Log;

// BuildLine reads the cells at column + 1 to column + 6 in this order, so a change here needs a
// matching change there.
constexpr int BlockWidth = 7;  // key, text, value, price, research price, technology rate, research money

// Returns at least one line, even for an empty text, and BuildLine relies on that when it takes
// the header. A final line break yields an empty last line, which later counts as blank.
std::vector<std::string> SplitLines(std::string_view text) {
    // Spreadsheets may save a byte-order mark, which would hide the first key.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        std::string line(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        // Tables saved on Windows end their lines with "\r\n"; the "\r" must not reach a text or a number.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

// Empty cells are kept, so \"a,,b\" gives three cells and the column numbers stay in step with the
// header.
std::vector<std::string> SplitCells(const std::string& line) {
    std::vector<std::string> cells;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = line.find(',', start);
        cells.push_back(line.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return cells;
}

bool IsBlank(const std::string& cell) {
    for (char ch : cell)
        if (ch != ' ' && ch != '\t' && ch != '\v' && ch != '\f' && ch != '\r' && ch != '\n') return false;
    return true;
}

// Used for log messages only; the parser reads the cell as it is, so a question mark in a number
// is still an error.
std::string WithoutQuestionMarks(const std::string& cell) {
    std::string out;
    for (char ch : cell)
        if (ch != '?') out += ch;
    return out;
}

// A number cell is a whole, non-negative decimal number that fits its field, nothing else: a sign,
// a point, an exponent or a unit would change the number if dropped, so each is an error that fails
// the line. Spaces around the digits are allowed and counted as a warning.
template <typename T>
T ParseNumberCell(const std::string& cell, const std::string& where, DatabaseLine& line) {
    // Returns 0 so that the caller can go on and report further bad cells. The 0 never leaves
    // BuildLine, because a line that is not ok loses all its characteristics.
    auto fail = [&](const char* why) {
        Log::Error(std::string(why) + " (" + where + "): " + WithoutQuestionMarks(cell));
        ++line.errors;
        line.ok = false;
        return T{0};
    };
    std::size_t first = 0, last = cell.size();
    while (first < last && (cell[first] == ' ' || cell[first] == '\t')) ++first;
    while (last > first && (cell[last - 1] == ' ' || cell[last - 1] == '\t')) --last;
    if (first == last) return fail("Not a number");
    std::uint64_t value = 0;
    const std::uint64_t limit = static_cast<std::uint64_t>(std::numeric_limits<T>::max());
    for (std::size_t i = first; i < last; ++i) {
        const char ch = cell[i];
        if (ch < '0' || ch > '9') return fail("Not a whole number");
        const std::uint64_t digit = static_cast<std::uint64_t>(ch - '0');
        // Tests before multiplying, so value never passes the limit. For 32 bits the limit is
        // 2147483647: after 214748364 a digit 7 passes, as (limit - 7) / 10 is 214748364, while 8
        // gives 214748363 and fails.
        if (value > (limit - digit) / 10) return fail("Number too large");
        value = value * 10 + digit;
    }
    // Only a warning: ok stays true and the number is used.
    if (first != 0 || last != cell.size()) {
        Log::Warning("Spaces around a number (" + where + "): " + WithoutQuestionMarks(cell));
        ++line.warnings;
    }
    return static_cast<T>(value);
}

}  // namespace

// Finds each key in the header row and reads its block downwards, one row per level. A fault ends
// the work on that key but not on the others, so one call reports faults in several keys. If a key
// appears twice in the header, the leftmost one is used.
DatabaseLine DatabaseInitializer::BuildLine(std::string_view tableText, const std::vector<std::string>& keys) {
    DatabaseLine line;
    const std::vector<std::string> lines = SplitLines(tableText);
    std::vector<std::vector<std::string>> rows;
    rows.reserve(lines.size());
    for (const std::string& text : lines) rows.push_back(SplitCells(text));
    const std::vector<std::string>& header = rows.front();

    auto fail = [&line](const std::string& message) {
        Log::Error(message);
        ++line.errors;
        line.ok = false;
    };

    line.ok = true;
    for (const std::string& key : keys) {
        // The header's size stands for \"not found\", since no real column can have that index.
        std::size_t column = header.size();
        for (std::size_t c = 0; c < header.size(); ++c)
            if (header[c] == key) {
                column = c;
                break;
            }
        if (column == header.size()) {
            fail(key + " not found");
            continue;  // report every missing key, but the line is not written
        }
        const std::size_t text = column + 1;
        if (text >= header.size() || IsBlank(header[text])) {
            fail(key + ": the header cell after the key is blank");
            continue;
        }
        // The header counts as row 0; the levels run while the display text goes on.
        std::size_t count = 1;
        while (count < rows.size() && text < rows[count].size() && !IsBlank(rows[count][text])) ++count;
        // Row 0 is the header, so texts in rows 1 to 3 give count 4, levels 3 and, further down,
        // maxLevel 2.
        const int levels = static_cast<int>(count) - 1;
        if (levels < 1) {
            fail(key + ": no levels");  // every characteristic needs level 0
            continue;
        }

        // The levels end at the first blank text; anything after it in the key's block is a gap that
        // would silently cut the characteristic short.
        bool gap = false;
        // Starts at the row that ended the levels, so a row with numbers but no text is caught as
        // well. The key's own column is not looked at.
        for (std::size_t r = count; r < rows.size() && !gap; ++r)
            for (std::size_t c = text; c < column + BlockWidth && c < rows[r].size() && !gap; ++c)
                if (!IsBlank(rows[r][c])) {
                    fail(key + ": a gap in the levels, line " + std::to_string(count) + " has no text but line " +
                         std::to_string(r) + " goes on");
                    gap = true;
                }
        if (gap) continue;

        DatabaseCharacteristic ch;
        ch.key = key;
        ch.maxLevel = levels - 1;
        bool complete = true;
        for (int level = 0; level < levels; ++level) {
            const std::vector<std::string>& cells = rows[static_cast<std::size_t>(level) + 1];
            // Guards the fixed indexes below: a key in column 7 needs rows of at least 14 cells.
            // Rows may be shorter because each line is split on its own.
            if (cells.size() < column + BlockWidth) {
                fail(key + ": line " + std::to_string(level + 1) + " has too few cells for level " +
                     std::to_string(level));
                complete = false;
                break;
            }
            const std::string where = key + " level " + std::to_string(level);
            // The table has no quoting: a quoted cell means a comma inside it has shifted the columns.
            bool quoted = false;
            for (std::size_t c = column + 1; c < column + BlockWidth; ++c)
                quoted = quoted || (!cells[c].empty() && cells[c].front() == '"');
            if (quoted) {
                fail(key + ": line " + std::to_string(level + 1) + " has a quoted cell; cells cannot hold a comma");
                complete = false;
                break;
            }
            // The six lists grow together, one entry per level, so the same index means the same
            // level in each of them.
            ch.stringValues.push_back(cells[column + 1]);
            ch.values.push_back(ParseNumberCell<std::int32_t>(cells[column + 2], where + " value", line));
            ch.prices.push_back(ParseNumberCell<std::int32_t>(cells[column + 3], where + " price", line));
            ch.researchPrices.push_back(ParseNumberCell<std::int32_t>(cells[column + 4], where + " research price", line));
            ch.technologyRate.push_back(ParseNumberCell<std::int32_t>(cells[column + 5], where + " technology rate", line));
            ch.researchMoney.push_back(ParseNumberCell<std::int64_t>(cells[column + 6], where + " research money", line));
        }
        if (complete) line.characteristics.push_back(std::move(ch));
    }
    // All or nothing: one bad cell in one key empties the whole result, so no caller receives a
    // partial table.
    if (!line.ok) line.characteristics.clear();
    return line;
}

// InitializeDatabase compares this text with the file on disk, so any change in its form makes the
// files count as changed.
std::string DatabaseInitializer::Serialize(const std::vector<DatabaseCharacteristic>& characteristics) {
    Data::CharacteristicArray array;
    array.value = characteristics;
    return ToJsonText(array);
}

std::vector<std::string> DatabaseInitializer::LineKeys(int officeId) { return Variables::ComponentKeys(officeId); }

// officeId is used as an index without a check, so callers must keep it from 0 to OfficesCount -
// 1, as both callers here do.
DatabaseLine DatabaseInitializer::BuildOffice(int officeId) const {
    const std::string officeKey(Variables::OfficeKeys[static_cast<std::size_t>(officeId)]);
    const std::optional<std::string> text = engine::Resources::LoadText(resourcesFolderInput + "/" + officeKey);
    if (!text) {
        Log::Error("Table not found: " + resourcesFolderInput + "/" + officeKey);
        DatabaseLine line;
        line.errors = 1;
        return line;
    }
    DatabaseLine line = BuildLine(*text, LineKeys(officeId));
    if (!line.ok) Log::Error(officeKey + " not built");
    return line;
}

// Gives nullopt both for an id out of range and for a table with errors; only the second leaves
// messages in the log.
std::optional<std::vector<DatabaseCharacteristic>> DatabaseInitializer::InitializeDBComponent(int officeId) const {
    if (officeId < 0 || officeId >= Variables::OfficesCount) return std::nullopt;
    DatabaseLine line = BuildOffice(officeId);
    if (!line.ok) return std::nullopt;
    // A member of a local is not moved on its own when returned, so without std::move the whole
    // list would be copied.
    return std::move(line.characteristics);
}

// Returns the number of errors. It is 0 only when the database is complete and up to date, as each
// failure on the way either counts itself or is counted near the end.
int DatabaseInitializer::InitializeDatabase() const {
    // All four lines are built before anything is written, so a broken table never leaves the
    // database half old and half new.
    std::array<std::string, Variables::OfficesCount> texts;
    int errors = 0;
    int warnings = 0;
    bool ok = true;
    // Goes on after a failed office so that the errors of every table are reported in one run.
    for (int id = 0; id < Variables::OfficesCount; ++id) {
        DatabaseLine line = BuildOffice(id);
        errors += line.errors;
        warnings += line.warnings;
        ok = ok && line.ok;
        if (line.ok) texts[static_cast<std::size_t>(id)] = Serialize(line.characteristics);
    }

    if (ok) {
        const std::filesystem::path folder(pathInput);
        std::error_code ec;
        // The form with an error code does not throw when the folder cannot be made.
        std::filesystem::create_directories(folder, ec);
        std::array<std::filesystem::path, Variables::OfficesCount> targets;
        std::array<std::filesystem::path, Variables::OfficesCount> temporaries;
        for (std::size_t id = 0; id < texts.size(); ++id) {
            targets[id] = folder / (std::string(Variables::OfficeKeys[id]) + ".json");
            // The temporary file lies in the same folder as its target, so the later move stays
            // within one folder.
            temporaries[id] = folder / (std::string(Variables::OfficeKeys[id]) + ".json.new");
        }
        // Every new file is complete on disk before the first one replaces its old version.
        for (std::size_t id = 0; ok && id < texts.size(); ++id) {
            const std::optional<std::string> current = engine::FileSystem::ReadText(targets[id]);
            if (current && *current == texts[id]) continue;  // unchanged: keep the file and its time
            if (!engine::FileSystem::WriteAtomic(temporaries[id], texts[id])) {
                Log::Error("Could not write " + temporaries[id].string());
                ok = false;
            }
        }
        // Either puts the new files in place or, after a failure, clears them away. A failed move
        // also sets ok to false, so the temporaries after it are deleted and not moved.
        for (std::size_t id = 0; id < texts.size(); ++id) {
            if (!engine::FileSystem::Exists(temporaries[id])) continue;
            if (!ok) {
                engine::FileSystem::Delete(temporaries[id]);
            } else if (!engine::FileSystem::Move(temporaries[id], targets[id])) {
                Log::Error("Could not replace " + targets[id].string());
                ok = false;
            }
        }
        // Trouble with writing or moving adds one error in total, however many files it touched.
        if (!ok) ++errors;
    }
    if (ok)
        for (std::string_view key : Variables::OfficeKeys) Log::Info(std::string(key) + " initialized successfully");
    else
        Log::Error("Database not written");
    // A failed build must never return 0, which the caller would take for success.
    if (!ok && errors == 0) errors = 1;
    const std::string summary = "Database build finished: " + std::to_string(errors) + " errors, " +
                                std::to_string(warnings) + " warnings";
    if (errors > 0)
        Log::Error(summary);
    else
        Log::Info(summary);
    return errors;
}

#ifdef PF_DEVELOPER_BUILD
// Exists only in builds that define PF_DEVELOPER_BUILD, so code that calls it needs the same
// condition.
bool DatabaseInitializer::ImportPreferenceFromFile() const {
    return PreferenceImport::Import(engine::PreferenceStore::Instance(), preferenceNameInput, preferenceFileInput);
}
#endif

}  // namespace Utils
