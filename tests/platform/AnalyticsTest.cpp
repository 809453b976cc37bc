/*
 * Checks an analytics log through two views of it: the JSON lines in its file and its in-memory
 * list of recent entries. Three tests drive a log directly, with the default path, a small size
 * cap and a path that cannot be created. The last puts a recorder behind the shared Analytics
 * instance and queries what it caught. The data folder and the shared instance are set through
 * static calls, so their effect is not limited to one object.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/FileSystem.h"
#include "platform/Analytics.h"
#include "platform/AnalyticsLog.h"
#include "platform/AnalyticsRecorder.h"
#include "support/TempFolder.h"

using platform::Analytics;
using platform::AnalyticsLog;
using platform::AnalyticsRecord;
using platform::AnalyticsRecorder;

namespace {

// The parser throws on a line that is not whole JSON, so a returned vector also proves that no
// entry was cut or split. The ordered type keeps the file's key order, which the exact dump()
// comparisons rely on.
std::vector<nlohmann::ordered_json> ReadLines(const std::filesystem::path& file) {
    std::vector<nlohmann::ordered_json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::ordered_json::parse(line));
    return lines;
}

TEST(Analytics, LocalLogAppendsOneJsonLinePerEntryInTheDataFolder) {
    TempFolder folder;
    // Must come before the default-constructed logs, whose file is expected inside this folder.
    engine::FileSystem::SetDataFolder(folder.path());
    {
        // The inner scope ends this log before a second one opens the same file, as between two
        // runs of the program.
        AnalyticsLog log;
        log.LogEvent("new_year", {{"year", 2014}});
        log.SetUserProperty("playing_year", "2014");
        log.RecordError("Localization key not found: \"menu.play\"", "MainMenu");
        log.LogEvent("tutorial_begin");
        EXPECT_EQ(log.recent().size(), 4u);
        EXPECT_EQ(log.File(), folder.path() / "analytics.jsonl");
    }
    AnalyticsLog reopened;  // a later run appends to the same file
    reopened.LogEvent("ad_impression", {{"ad_platform", "Local"}, {"value", 0.25}, {"currency", "USD"}});

    const auto lines = ReadLines(folder.path() / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].dump(), R"({"kind":"event","name":"new_year","parameters":{"year":2014}})");
    EXPECT_EQ(lines[1].dump(), R"({"kind":"user_property","name":"playing_year","value":"2014"})");
    EXPECT_EQ(lines[2]["kind"], "error");
    EXPECT_EQ(lines[2]["message"], "Localization key not found: \"menu.play\"");
    EXPECT_EQ(lines[2]["context"], "MainMenu");
    // An event logged without parameters still carries an empty object, so readers of the file
    // find the same members in each event.
    EXPECT_EQ(lines[3]["parameters"], nlohmann::ordered_json::object());
    EXPECT_EQ(lines[4]["parameters"]["value"], 0.25);
}

TEST(Analytics, FullLogIsMovedAsideAndBadTextNeverThrows) {
    TempFolder folder;
    const auto file = folder.path() / "analytics.jsonl";
    // A line such as {"kind":"event","name":"lottery","parameters":{"round":0}} takes 58 bytes
    // plus its line break, so three fit in 200 bytes and a fourth does not. Ten rounds therefore
    // pass the cap more than once.
    AnalyticsLog log(file, 200);
    for (int i = 0; i < 10; ++i) log.LogEvent("lottery", {{"round", i}});
    // The bytes FF and FE never occur in UTF-8, and the JSON library throws on such text by
    // default when it serializes.
    log.RecordError(std::string("broken \xff\xfe text"));

    EXPECT_LE(std::filesystem::file_size(file), 200u);
    ASSERT_TRUE(std::filesystem::exists(folder.path() / "analytics.old.jsonl"));
    const auto lines = ReadLines(file);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back()["kind"], "error");
    // Memory keeps the raw bytes, while the line in the file has to be valid JSON.
    EXPECT_EQ(log.recent().back().value, "broken \xff\xfe text");
}

TEST(Analytics, UnwritableFolderKeepsEntriesInMemory) {
    // Folders cannot be created under /proc, not even by root, so the write fails whoever runs the
    // test.
    AnalyticsLog log("/proc/no-such-folder/analytics.jsonl");
    log.LogEvent("slot_machine");
    ASSERT_EQ(log.recent().size(), 1u);
    EXPECT_EQ(log.recent()[0].name, "slot_machine");
}

TEST(Analytics, RecorderReplacesTheServiceForTests) {
    AnalyticsRecorder recorder;
    // The recorder lives on the stack, so the instance has to be reset before this test returns or
    // later calls would reach a dead object.
    Analytics::SetInstance(&recorder);
    Analytics::Instance().LogEvent("unlock_achievement", {{"achievement_id", "first_phone"}});
    Analytics::Instance().RecordError("Couldn't make presentation: 01.02.2013\nboom");
    Analytics::SetInstance(nullptr);

    const auto events = recorder.Find(AnalyticsRecord::Kind::Event, "unlock_achievement");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].parameters["achievement_id"], "first_phone");
    ASSERT_EQ(recorder.Find(AnalyticsRecord::Kind::Error).size(), 1u);
    // Passing null brings another service back rather than leaving none, so Instance() can still
    // return a reference.
    EXPECT_NE(&Analytics::Instance(), static_cast<Analytics*>(&recorder));
}

}  // namespace
