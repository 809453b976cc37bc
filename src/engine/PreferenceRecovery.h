#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Reads preference rows straight out of the pages of a damaged SQLite file, without trusting its
// tree: every table leaf page that still parses gives its rows, so a truncated file or one with a
// garbage page keeps everything outside the damage. Committed frames of the file's write-ahead log
// ("<file>-wal") replace the pages they hold, as SQLite itself would read them.
class PreferenceRecovery {
public:
    struct Row {
        std::string key;
        int kind = 0;  // 0 text, 1 int, 2 float: the store's own column
        std::string text;
        std::int64_t integer = 0;
        double real = 0;
        bool numberIsInteger = true;
        std::int64_t rowid = 0;
    };

    struct Result {
        std::vector<Row> rows;  // one per key; of two copies of a key the one written later wins
        int keylessRows = 0;    // rows of our shape whose key is NULL
    };

    static Result Read(const std::filesystem::path& file);
};

}  // namespace engine
