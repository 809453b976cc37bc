// Damaged stored entries, from the table in tests/fixtures/bad-store/rows.json: every row starts the
// game on a device with two founded slots, and no good save is lost whatever the row holds.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cctype>
#include <fstream>
#include <map>

#include "core/Data.h"
#include "engine/FileSystem.h"
#include "support/StoreFixture.h"

namespace {

using Json = nlohmann::json;
using Kind = Data::StoreNotice::Kind;

// The names used in the table's "notices" lists. The test looks them up with at(), which throws on
// a misspelt name instead of passing over it.
const std::map<std::string, Kind> kKinds{{"SettingsUnreadable", Kind::SettingsUnreadable},
                                         {"SaveRestoredFromBackup", Kind::SaveRestoredFromBackup},
                                         {"SaveStartedFresh", Kind::SaveStartedFresh},
                                         {"SlotsRebuilt", Kind::SlotsRebuilt},
                                         {"SaveFailed", Kind::SaveFailed}};

// Runs while the suite is being registered, before any test body, so an unreadable or malformed
// table stops the whole test program and not a single row.
Json Rows() {
    std::ifstream in(std::filesystem::path(PF_FIXTURES_DIR) / "bad-store" / "rows.json");
    return Json::parse(in)["rows"];
}

// Turns two hex digits into one byte, so "c328" gives two bytes. An odd last digit is dropped by
// the i + 1 bound. It lets the JSON table describe bytes that are not valid UTF-8.
std::string FromHex(const std::string& hex) {
    std::string bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}

// Replaces the first occurrence only. The assertion leaves just this helper, so on a miss the text
// stays unedited and the calling test runs on with a recorded failure. Without it, replace() would
// throw on npos.
void ReplaceOnce(std::string& text, const std::string& from, const std::string& to, const std::string& row) {
    const auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << row << ": the device's text has no " << from;
    text.replace(at, from.size(), to);
}

// The tag is the last byte, so the logos of the two slots differ in content.
std::vector<std::uint8_t> Png(std::uint8_t tag) { return {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, tag}; }

}  // namespace

// Each row of the table becomes one test. MakeDevice builds the healthy device, RowText derives
// the damaged text from it, and the test body stores that text, restarts and checks what survived.
class BadStoredDataTest : public StoreFixture, public ::testing::WithParamInterface<Json> {
protected:
    // Slot 0 "First" (its month backup "First backup") and slot 1 "Second", both founded, with logos.
    void MakeDevice(int current) {
        Boot();
        auto found = [](int slot, const std::string& name) {
            Data::LoadSave(slot);
            Data::SetString("SaveVersion", "1.0");
            Data::SetString("CompanyName", name);
        };
        // Order matters here: the month backup is taken under the name "First backup", and the
        // slot is renamed afterwards. The name therefore tells a restored backup from the save
        // itself, while day 5 and balance 777 are the same in both.
        found(0, "First backup");
        Data::SetInt("day", 5);
        Data::SetLong("Balance", 777);
        Data::MonthBackup();
        Data::SetString("CompanyName", "First");
        Data::Save();
        found(1, "Second");
        Data::SetIntSetting("SavesAmount", 2);
        Data::Save();
        // Ending on `current` makes that slot the one the restarted game opens.
        Data::LoadSave(current);
        Data::Save();
        for (int k = 0; k < 2; ++k) engine::FileSystem::WriteAtomic(Data::LogoFile(k), Png(static_cast<std::uint8_t>(k)));
        ASSERT_TRUE(Prefs().Save());
    }

    // Gives the text to store for a row: either its literal "text", or the device's own entry
    // named by "from" with the edits applied in the fixed order below. The "from" entry is read
    // after MakeDevice, so it must exist by then.
    std::string RowText(const Json& row) {
        const std::string name = row["name"];
        if (row.contains("text")) return row["text"];
        std::string text = Prefs().GetString(row["from"].get<std::string>());
        const Json& edit = row["edit"];
        // This edit comes first because it parses the settings and writes them out again, which
        // needs text that is still intact. The later edits work on raw bytes and may leave it
        // unreadable.
        if (edit.contains("setSettingInt")) {
            auto settings = FromJsonText<Data::SettingsObject>(text);
            settings.IntSettings.Set(edit["setSettingInt"][0], edit["setSettingInt"][1].get<int>());
            text = ToJsonText(settings);
        }
        if (edit.contains("replace")) ReplaceOnce(text, edit["replace"][0], edit["replace"][1], name);
        if (edit.contains("replaceHex")) ReplaceOnce(text, edit["replaceHex"][0], FromHex(edit["replaceHex"][1]), name);
        // Cutting comes before appending, so a row with both replaces the tail of the text. The
        // cut must not exceed the text's length, as the subtraction is unsigned.
        if (edit.contains("cut")) text.resize(text.size() - edit["cut"].get<size_t>());
        if (edit.contains("append")) text += edit["append"].get<std::string>();
        if (edit.contains("nest")) {
            const auto depth = edit["nest"].get<size_t>();
            // Position 1 is just behind the opening brace, and the trailing comma joins the new
            // member to the next one. A depth of 2 inserts "deep":[[]], and the text remains
            // well-formed JSON, just deeply nested.
            text.insert(1, "\"deep\":" + std::string(depth, '[') + std::string(depth, ']') + ",");
        }
        // Removes one line of twelve empty cells, together with its trailing comma, so the table
        // stays valid JSON but is one line short. The line has to be spelled exactly as the store
        // writes it.
        if (edit.contains("dropLine")) {
            std::string line = "{\"value\":[";
            for (int c = 0; c < 12; ++c) line += c ? ",{\"value\":[]}" : "{\"value\":[]}";
            ReplaceOnce(text, line + "]},", "", name);
        }
        return text;
    }
};

TEST_P(BadStoredDataTest, StartsTheGameTellsThePlayerAndLosesNoGoodSave) {
    const Json& row = GetParam();
    const std::string name = row["name"];
    const std::string entry = row["entry"];
    const std::string outcome = row["outcome"];
    const int current = row.value("current", 0);
    SCOPED_TRACE(name);
    MakeDevice(current);
    // Copies of the good entries, taken before the damage, for the comparison at the end.
    const std::map<std::string, std::string> before{{"save-0", Prefs().GetString("save-0")},
                                                    {"save-1", Prefs().GetString("save-1")},
                                                    {"month_backup-0", Prefs().GetString("month_backup-0")}};
    // Stays empty for a row that deletes its entry; otherwise it holds the damaged text that is
    // later compared with the copy set aside.
    std::string text;
    if (row.value("delete", false)) {
        Prefs().DeleteKey(entry);
    } else {
        text = RowText(row);
        Prefs().SetString(entry, text);
    }
    if (row.contains("also"))
        for (const auto& [key, value] : row["also"].items()) Prefs().SetString(key, value.get<std::string>());
    // The damage has to be on disk, because the restart reads the store afresh.
    ASSERT_TRUE(Prefs().Save());

    Restart();
    ASSERT_TRUE(Data::Inited);
    std::vector<Kind> expected;
    for (const auto& notice : row["notices"]) expected.push_back(kKinds.at(notice.get<std::string>()));
    std::vector<Kind> told;
    // The notices are taken once and kept, as both their kinds and the first one's asideKey are
    // checked below.
    const auto notices = Data::TakeNotices();
    for (const auto& notice : notices) told.push_back(notice.kind);
    EXPECT_EQ(told, expected);

    if (outcome == "loaded") {
        EXPECT_EQ(Data::GetString("CompanyName"), row.value("company", std::string("First")));
        if (row.contains("balance")) {
            EXPECT_EQ(Data::GetLong("Balance"), row["balance"].get<std::int64_t>());
        }
    } else if (outcome == "restored" || outcome == "fresh") {
        EXPECT_EQ(Data::SaveId(), current);
        EXPECT_EQ(Data::GetString("CompanyName"), outcome == "restored" ? "First backup" : "");
        // Fatal, because the next line reads the first element.
        ASSERT_FALSE(notices.empty());
        EXPECT_EQ(notices[0].asideKey, entry + ".corrupt");
        EXPECT_EQ(Prefs().GetString(entry + ".corrupt"), text);  // kept for inspection, byte for byte
    } else {
        // The slots are there again, with their summaries, and the game is in one of them.
        EXPECT_EQ(Data::GetIntSetting("SavesAmount"), 2);
        EXPECT_EQ(Data::SaveId(), 0);
        EXPECT_EQ(Data::GetString("CompanyName"), "First");
        if (outcome == "rebuilt") {
            // The summary is worked out from the save itself: day 5 is shown as the fifth of the
            // month, and the balance 777 as "777$".
            EXPECT_EQ(Data::GetStringSetting("SaveDate0"), "05.01.2012");
            EXPECT_EQ(Data::GetStringSetting("SaveBalance0"), "777$");
        }
        if (!told.empty() && told.front() == Kind::SettingsUnreadable) {
            EXPECT_EQ(Prefs().GetString("settings.corrupt"), text);
        }
    }

    // Nothing good was lost: the entries the row did not damage are as they were, through a save and
    // the founding of a new game, which never takes the number of an existing one.
    Data::Save();
    // The current slot's text is the save just written; a damaged entry and its replacement are checked above.
    for (const auto& [key, value] : before) {
        const bool damaged = key == entry || (row.contains("also") && row["also"].contains(key));
        // A damaged key, or one overwritten through "also", has no good text left to compare. The
        // current slot was rewritten by the save just above.
        if (damaged || key == Data::SaveEntry(Data::SaveId())) continue;
        EXPECT_EQ(Prefs().GetString(key), value) << key;
    }
    const int count = Data::GetIntSetting("SavesAmount");
    // Slots 0 and 1 are taken, so the number handed out must be 2 or higher, even if the count in
    // the settings were too low.
    EXPECT_GE(Data::StartNewSlot(count), 2);
    for (int k = 0; k < 2; ++k) EXPECT_TRUE(engine::FileSystem::Exists(Data::LogoFile(k))) << k;
    EXPECT_TRUE(Prefs().HasKey("month_backup-0"));
}

INSTANTIATE_TEST_SUITE_P(Rows, BadStoredDataTest, ::testing::ValuesIn(Rows().get<std::vector<Json>>()),
                         [](const ::testing::TestParamInfo<Json>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "cut short" becomes "cut_short". Names must also be
                             // unique, so two rows may not differ in punctuation alone.
                             std::string name;
                             for (char c : info.param["name"].get<std::string>()) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });
