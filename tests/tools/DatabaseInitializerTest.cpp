/*
 * Checks how comma-separated tables turn into level records and then into JSON files. The first
 * tests hand table text and a key list to BuildLine and read the returned line, while LogCapture
 * collects what is logged meanwhile. The later ones copy the shipped tables into a TableFolder,
 * point the global resources root at it through ResourcesRoot, run the builder and look at the
 * output folder. Log sink and resources root are shared by the whole program, so the helpers set
 * them on construction and put them back on destruction.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "core/Variables.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "support/TempFolder.h"
#include "tools/DatabaseInitializer.h"

using Utils::DatabaseInitializer;
using Utils::DatabaseLine;
namespace fs = std::filesystem;

namespace {

// Captures the log for one test and restores the standard writer afterwards.
struct LogCapture {
    std::vector<std::string> errors, warnings, infos;
    LogCapture() {
        // The sink keeps this object's address, so a capture has to stay where it was built until
        // its destructor takes the sink away.
        engine::Log::SetSink([this](engine::Log::Level level, std::string_view line) {
            // Levels other than Error and Warning all land in infos.
            auto& list = level == engine::Log::Level::Error ? errors : level == engine::Log::Level::Warning ? warnings : infos;
            list.emplace_back(line);
        });
    }
    // This sets an empty sink, not the one before it, so captures must not be nested: once an
    // inner one ends, the outer one would receive nothing more.
    ~LogCapture() { engine::Log::SetSink({}); }
    // Matches a part of the line, so a test can name the key and the reason without fixing the
    // rest of the wording.
    bool HasError(std::string_view part) const {
        for (const auto& e : errors)
            if (e.find(part) != std::string::npos) return true;
        return false;
    }
};

// A block of seven cells for one level: key column, text, value, price, research price, rate, money.
std::string Block(const std::string& level, const std::string& text, const std::string& number = "1") {
    // The one number fills all five number columns: Block("0", "5G", "7") gives "0,5G,7,7,7,7,7".
    return level + "," + text + "," + number + "," + number + "," + number + "," + number + "," + number;
}
// Seven cells, the same width as Block, so that blocks joined with a comma stay under their own
// key.
std::string Header(const std::string& key) { return key + ",text,value,price,research,rate,money"; }
// Six commas separate seven blank cells, one whole block.
const std::string Empty = ",,,,,,";

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Restores the resources folder the other tests use.
struct ResourcesRoot {
    // Member initialisers run before the constructor's body, so this still reads the old root.
    fs::path previous = engine::Resources::Root();
    explicit ResourcesRoot(const fs::path& root) { engine::Resources::SetRoot(root); }
    ~ResourcesRoot() { engine::Resources::SetRoot(previous); }
};

}  // namespace

TEST(DatabaseBuilder, EachKeyCountsItsOwnLevelsUntilABlankText) {
    LogCapture log;
    // "a" has five level lines, then blank blocks; "b" runs for all seven.
    std::string table = Header("a") + "," + Header("b") + "\n";
    for (int i = 0; i < 7; ++i) {
        // Level 5 of "a" has a number but only a space for its text, and level 6 is blank
        // throughout. Neither counts as a level, and neither is an error.
        const std::string a = i < 5 ? Block(std::to_string(i), "A" + std::to_string(i)) : i == 5 ? "5, ,,,,," : std::string(Empty);
        table += a + "," + Block(std::to_string(i), "B" + std::to_string(i), std::to_string(i)) + "\n";
    }
    const DatabaseLine line = DatabaseInitializer::BuildLine(table, {"b", "a"});
    ASSERT_TRUE(line.ok);
    ASSERT_EQ(line.characteristics.size(), 2u);
    const auto& b = line.characteristics[0];  // key-list order, not column order
    const auto& a = line.characteristics[1];
    EXPECT_EQ(a.key, "a");
    EXPECT_EQ(a.maxLevel, 4);
    EXPECT_EQ(a.stringValues, (std::vector<std::string>{"A0", "A1", "A2", "A3", "A4"}));
    EXPECT_EQ(b.maxLevel, 6);
    EXPECT_EQ(b.values, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    // Levels start at 0, so each array holds maxLevel + 1 entries: 5 for "a" with maxLevel 4, 7
    // for "b" with maxLevel 6.
    for (const auto* ch : {&a, &b}) {
        const size_t n = static_cast<size_t>(ch->maxLevel) + 1;
        EXPECT_EQ(ch->prices.size(), n);
        EXPECT_EQ(ch->researchPrices.size(), n);
        EXPECT_EQ(ch->technologyRate.size(), n);
        EXPECT_EQ(ch->researchMoney.size(), n);
    }
    EXPECT_TRUE(log.errors.empty());
}

TEST(DatabaseBuilder, NumberCellsAreWholeNumbersOrTheLineFails) {
    struct Case {
        std::string cell;
        int value;  // when the line builds
        bool ok;
        // Blanks around a number are trimmed but counted: " 1500\t" builds as 1500 with one
        // warning. A cell of blanks alone is an error without a warning.
        bool warning;
    };
    // 2147483647 is the largest 32-bit int; one more must fail and not wrap round. Signs, points,
    // exponents, units, inner spaces and quotes fail as well, even where a lenient parser would
    // read the leading digits, as 12 from "12abc".
    const std::vector<Case> cases = {
        {"1500", 1500, true, false}, {" 1500\t", 1500, true, true}, {"0", 0, true, false},
        {"2147483647", 2147483647, true, false},
        {"2147483648", 0, false, false}, {"99999999999", 0, false, false}, {"abc", 0, false, false},
        {"", 0, false, false},     {"  ", 0, false, false},     {"-5", 0, false, false},
        {"+5", 0, false, false},   {"1.5", 0, false, false},    {"1e3", 0, false, false},
        {"12abc", 0, false, false}, {"1 500", 0, false, false}, {"1500$", 0, false, false},
        {"\"15\"", 0, false, false},
    };
    for (const Case& c : cases) {
        // A fresh capture for each cell, so the check for no errors speaks of this cell alone.
        LogCapture log;
        const std::string table = Header("k") + "\n0,text," + c.cell + ",0,0,0,0\n";
        const DatabaseLine line = DatabaseInitializer::BuildLine(table, {"k"});
        EXPECT_EQ(line.ok, c.ok) << c.cell;
        EXPECT_EQ(line.warnings, c.warning ? 1 : 0) << c.cell;
        if (c.ok) {
            EXPECT_EQ(line.characteristics[0].values[0], c.value) << c.cell;
            EXPECT_TRUE(log.errors.empty()) << c.cell;
        } else {
            // A failed line hands back no characteristics, so a caller cannot pick up a half-built
            // one.
            EXPECT_TRUE(line.characteristics.empty()) << c.cell;
            EXPECT_EQ(line.errors, 1) << c.cell;
        }
    }
    // Research money is 64-bit; "?" never reaches the error line.
    LogCapture log;
    // 90000000000 is far above the 32-bit limit that the value column is held to.
    const DatabaseLine money = DatabaseInitializer::BuildLine(Header("k") + "\n0,t,0,0,0,0,90000000000\n", {"k"});
    ASSERT_TRUE(money.ok);
    EXPECT_EQ(money.characteristics[0].researchMoney[0], 90'000'000'000);
    const DatabaseLine bad = DatabaseInitializer::BuildLine(Header("k") + "\n0,t,?x?,0,0,0,0\n", {"k"});
    EXPECT_FALSE(bad.ok);
    // The capture spans both lines, so exactly one error also shows that the money line logged
    // none.
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find(": x"), std::string::npos) << log.errors[0];
}

TEST(DatabaseBuilder, SpreadsheetLineEndingsAndMarkDoNotReachKeysTextsOrNumbers) {
    LogCapture log;
    // The text starts with the UTF-8 byte order mark and its lines end in CR LF. A mark left in
    // place would make the first header cell differ from "k"; a CR left in place would cling to
    // the last cell of each line, the research money.
    const std::string table = "\xEF\xBB\xBF" + Header("k") + "\r\n" + Block("0", "5G", "7") + "\r\n" + Block("1", "6G", "8") + "\r\n";
    const DatabaseLine line = DatabaseInitializer::BuildLine(table, {"k"});
    ASSERT_TRUE(line.ok);
    EXPECT_EQ(line.characteristics[0].stringValues, (std::vector<std::string>{"5G", "6G"}));
    EXPECT_EQ(line.characteristics[0].researchMoney, (std::vector<std::int64_t>{7, 8}));
    // Dropping the CR must not count as trimming blanks, which would warn.
    EXPECT_EQ(line.warnings, 0);
}

TEST(DatabaseBuilder, BrokenTablesFailTheLineInsteadOfShiftingColumns) {
    struct Case {
        const char* name;
        std::string table;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"missing key", Header("a") + "\n" + Block("0", "x") + "\n", "b not found"},
        {"blank header text", "a,,v,p,r,t,m," + Header("b") + "\n" + Block("0", "x") + "," + Block("0", "y") + "\n",
         "a: the header cell after the key is blank"},
        {"short line", Header("a") + "," + Header("b") + "\n" + Block("0", "x") + ",0,y,1,1\n", "b: line 1 has too few cells"},
        {"no levels", Header("a") + "," + Header("b") + "\n" + Block("0", "x") + "," + Empty + "\n", "b: no levels"},
        {"a gap in the levels",
         Header("a") + "," + Header("b") + "\n" + Block("0", "x") + "," + Block("0", "y") + "\n" + Block("1", "x") + ",1, ,1,1,1,1,1\n" +
             Block("2", "x") + "," + Block("2", "late") + "\n",
         "b: a gap in the levels"},
        {"numbers after the last level", Header("a") + "," + Header("b") + "\n" + Block("0", "x") + "," + Block("0", "y") + "\n" +
             Block("1", "x") + ",1,,5,,,,\n", "b: a gap in the levels"},
        {"a quoted comma", Header("a") + "," + Header("b") + "\n" + Block("0", "x") + ",0,\"1,5 GHz\",1,1,1,1,1\n",
         "b: line 1 has a quoted cell"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        const DatabaseLine line = DatabaseInitializer::BuildLine(c.table, {"a", "b"});
        EXPECT_FALSE(line.ok) << c.name;
        // A key that reads well does not survive a broken neighbour: the line comes back empty as
        // a whole.
        EXPECT_TRUE(line.characteristics.empty()) << c.name;
        EXPECT_TRUE(log.HasError(c.error)) << c.name << (log.errors.empty() ? "" : ": " + log.errors[0]);
    }
}

TEST(DatabaseBuilder, WritesTheRecordAsCompactJsonInFieldOrder) {
    LogCapture log;
    // The header cells after the key are named differently from Header's and "t" occurs twice:
    // values are placed by position, so 80000, the seventh cell, becomes researchMoney.
    const DatabaseLine line = DatabaseInitializer::BuildLine("k,t,v,p,r,t,m\n0,X,0,1,2,3,4\n1,V,1,5,6,7,80000\n", {"k"});
    EXPECT_EQ(DatabaseInitializer::Serialize(line.characteristics),
              "{\"value\":[{\"key\":\"k\",\"maxLevel\":1,\"stringValues\":[\"X\",\"V\"],\"values\":[0,1],"
              "\"prices\":[1,5],\"researchPrices\":[2,6],\"technologyRate\":[3,7],\"researchMoney\":[4,80000]}]}");
}

namespace {

// A resources folder holding a copy of the shipped tables.
struct TableFolder {
    // Declared first because tables and out are derived from its path.
    TempFolder dir;
    fs::path tables = dir.path() / "Database" / "src";
    // Not created here: a build into a missing folder has to create it. Tests that need an old
    // file in it create it themselves.
    fs::path out = dir.path() / "out";
    TableFolder() {
        fs::create_directories(tables);
        for (std::string_view key : Variables::OfficeKeys) {
            const std::string name = std::string(key) + ".csv";
            fs::copy_file(fs::path(PF_SOURCE_DIR) / "resources/Database/src" / name, tables / name);
        }
    }
    // The input folder is relative to the resources root, so a ResourcesRoot on dir must be alive
    // when the build runs.
    DatabaseInitializer Builder() const {
        DatabaseInitializer b;
        b.resourcesFolderInput = "Database/src";
        b.pathInput = out.string();
        return b;
    }
};

}  // namespace

TEST(DatabaseBuilder, BuildsTheShippedFilesFromTheTablesByteForByte) {
    LogCapture log;
    TableFolder folder;
    // Declared after the folder and so destroyed before it: the root is put back before the
    // temporary folder is deleted.
    ResourcesRoot root(folder.dir.path());
    ASSERT_EQ(folder.Builder().InitializeDatabase(), 0) << (log.errors.empty() ? "" : log.errors[0]);
    std::vector<std::string> first;
    for (std::string_view key : Variables::OfficeKeys) {
        const std::string name = std::string(key) + ".json";
        first.push_back(ReadFile(folder.out / name));
        // The committed database must be what the committed tables build.
        EXPECT_EQ(first.back(), ReadFile(fs::path(PF_SOURCE_DIR) / "resources/Database" / name)) << name;
    }
    EXPECT_TRUE(log.warnings.empty()) << (log.warnings.empty() ? "" : log.warnings[0]);
    // The second run writes over the files of the first and must give the same bytes.
    ASSERT_EQ(folder.Builder().InitializeDatabase(), 0);
    for (size_t i = 0; i < Variables::OfficeKeys.size(); ++i)
        EXPECT_EQ(ReadFile(folder.out / (std::string(Variables::OfficeKeys[i]) + ".json")), first[i]);
    EXPECT_TRUE(log.errors.empty());
    EXPECT_NE(std::find(log.infos.begin(), log.infos.end(), "OS initialized successfully"), log.infos.end());
}

TEST(DatabaseBuilder, OneBrokenTableWritesNoLineAtAll) {
    LogCapture log;
    TableFolder folder;
    ResourcesRoot root(folder.dir.path());
    fs::create_directories(folder.out);
    std::ofstream(folder.out / "Smartphone.json") << "old";
    // The processor table loses a key: its columns must not shift and the other lines must not be written.
    std::string cpu = ReadFile(folder.tables / "Cpu.csv");
    // Eight characters replace eight, so only the name changes. If the table had no such key, find
    // would return npos and replace would throw, failing the test.
    cpu.replace(cpu.find("l2_cache"), 8, "l2_cachX");
    std::ofstream(folder.tables / "Cpu.csv", std::ios::trunc) << cpu;

    EXPECT_GE(folder.Builder().InitializeDatabase(), 1);
    EXPECT_TRUE(log.HasError("l2_cache not found"));
    // The smartphone table itself is good, yet its old file stays: files are replaced only once
    // the whole set has been built.
    EXPECT_EQ(ReadFile(folder.out / "Smartphone.json"), "old");
    for (std::string_view key : {"Tablet", "Cpu", "OS"}) EXPECT_FALSE(fs::exists(folder.out / (std::string(key) + ".json")));
    EXPECT_FALSE(fs::exists(folder.out / "Smartphone.json.new"));

    // A missing table stops the build the same way.
    fs::remove(folder.tables / "OS.csv");
    // Component 3 is the OS table, as the error below shows; without its table the result is an
    // empty optional.
    EXPECT_FALSE(folder.Builder().InitializeDBComponent(3).has_value());
    EXPECT_TRUE(log.HasError("Table not found: Database/src/OS"));
}

namespace {

// The shipped processor table with one cell of its first key's block replaced (or a raw edit of a line).
std::string EditCpu(const std::string& table, int line, int offset, const std::string& cell) {
    std::vector<std::string> lines;
    std::stringstream in(table);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    auto cells = [](const std::string& l) {
        std::vector<std::string> out;
        std::stringstream cs(l);
        for (std::string c; std::getline(cs, c, ',');) out.push_back(c);
        // getline yields nothing after a final comma: "a,b," gives two cells. Without this the row
        // would lose its blank last cell when joined again.
        if (!l.empty() && l.back() == ',') out.emplace_back();
        return out;
    };
    const auto header = cells(lines[0]);
    const std::string key = DatabaseInitializer::LineKeys(2).front();
    // The key must be in the header and the offset inside the row, as the sum is used as an index
    // unchecked.
    const size_t column = static_cast<size_t>(std::find(header.begin(), header.end(), key) - header.begin());
    auto row = cells(lines[static_cast<size_t>(line)]);
    row[column + static_cast<size_t>(offset)] = cell;
    std::string joined;
    for (size_t i = 0; i < row.size(); ++i) joined += (i ? "," : "") + row[i];
    lines[static_cast<size_t>(line)] = joined;
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}

}  // namespace

TEST(DatabaseBuilder, EveryBadTableFailsTheBuildAndWritesNothing) {
    struct Case {
        const char* name;
        int line, offset;  // which cell of the first processor key's block
        std::string cell;
    };
    const std::vector<Case> cases = {
        {"a number too large", 1, 2, "99999999999"}, {"letters", 1, 3, "abc"},        {"an empty cell", 1, 4, ""},
        {"a sign", 1, 2, "-5"},                      {"a plus sign", 2, 5, "+5"},      {"a point", 1, 2, "1.5"},
        {"an exponent", 1, 6, "1e3"},                {"a unit", 2, 2, "12abc"},        {"a space inside", 1, 6, "1 000"},
        {"a quoted comma", 1, 1, "\"1,5 GHz\""},     {"a gap in the levels", 2, 1, " "},
    };
    for (const Case& c : cases) {
        LogCapture log;
        // A new folder for each case, so files from one build cannot sway the checks of the next.
        TableFolder folder;
        ResourcesRoot root(folder.dir.path());
        fs::create_directories(folder.out);
        std::ofstream(folder.out / "Smartphone.json") << "old";
        const std::string cpu = EditCpu(ReadFile(folder.tables / "Cpu.csv"), c.line, c.offset, c.cell);
        std::ofstream(folder.tables / "Cpu.csv", std::ios::trunc) << cpu;

        EXPECT_GE(folder.Builder().InitializeDatabase(), 1) << c.name;  // pf-database exits with 1
        EXPECT_TRUE(log.HasError("Database not written")) << c.name;
        EXPECT_EQ(ReadFile(folder.out / "Smartphone.json"), "old") << c.name;
        for (std::string_view key : {"Tablet", "Cpu", "OS"})
            EXPECT_FALSE(fs::exists(folder.out / (std::string(key) + ".json"))) << c.name << " " << key;
    }
}
