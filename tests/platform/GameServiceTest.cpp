/*
 * Exercises a game service that keeps saved games, achievement progress and leaderboard scores in
 * a local folder. Requests are queued and their callbacks run from Poll(), so the tests follow one
 * pattern: make a request, poll, then check what the callback stored. Saved games go through open,
 * then read, commit or delete with the metadata that open returned. Sign-in comes first, since
 * requests made while signed out are answered with a failure. Several tests write or damage files
 * behind the service's back, or start a second service on the same folder, to check what is kept
 * on disk.
 */
#include "platform/GameService.h"

#include "platform/BuildSettings.h"

#include "engine/FileSystem.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// A signed-in service on its own folder. The order of the members matters: temp is built before
// the service that uses its path, and is destroyed after it.
struct SignedIn {
    TempFolder temp;
    LocalGameService service{temp.path() / "game-service"};
    SignedIn() {
        service.SignInSilently(nullptr);
        service.Poll();
    }
    // Turns the callback style into a plain call. The lambda writes to a local by reference, so
    // the answer has to arrive in the Poll() below, before the function returns. value() throws if
    // no metadata came.
    SavedGameMetadata Open(const std::string& name = "game_data") {
        std::optional<SavedGameMetadata> opened;
        service.OpenSavedGame(name, [&](ServiceStatus s, std::optional<SavedGameMetadata> m) {
            EXPECT_EQ(s, ServiceStatus::Success);
            opened = m;
        });
        service.Poll();
        return opened.value();
    }
    ServiceStatus Commit(std::size_t size, double minutes) {
        // Starts at a status that no caller expects, so a callback that never runs cannot pass for
        // an answer.
        ServiceStatus status = ServiceStatus::Canceled;
        SavedGameUpdate update{minutes, "Saved game", {}};
        // Open() polls to completion while the arguments are being evaluated, so the commit is
        // queued afterwards with current metadata.
        service.CommitUpdate(Open(), update, std::vector<std::uint8_t>(size, 'x'),
                             [&](ServiceStatus s, std::optional<SavedGameMetadata>) { status = s; });
        service.Poll();
        return status;
    }
    std::vector<std::uint8_t> Read() {
        std::vector<std::uint8_t> bytes;
        service.ReadSavedGame(Open(), [&](ServiceStatus s, std::vector<std::uint8_t> b) {
            EXPECT_EQ(s, ServiceStatus::Success);
            bytes = std::move(b);
        });
        service.Poll();
        return bytes;
    }
};

}  // namespace

TEST(GameService, AnswersArriveOnlyFromPoll) {
    TempFolder temp;
    LocalGameService service{temp.path()};
    // With a delay of 3, the first two polls leave the answer empty and the third delivers it.
    service.SetAnswerDelay(3);
    std::optional<SignInStatus> answer;
    service.SignInSilently([&](SignInStatus s) { answer = s; });
    service.Poll();
    service.Poll();
    EXPECT_FALSE(answer);
    service.Poll();
    EXPECT_EQ(answer, SignInStatus::Success);
    EXPECT_TRUE(service.IsAuthenticated());
}

TEST(GameService, CommitThenReadKeepsBytesAndPlayedTime) {
    SignedIn s;
    EXPECT_EQ(s.Commit(10, 125.5), ServiceStatus::Success);
    EXPECT_EQ(s.Read().size(), 10u);
    EXPECT_DOUBLE_EQ(s.Open().totalPlayedMinutes, 125.5);
}

TEST(GameService, RefusesWritesAboveThreeMillionBytes) {
    SignedIn s;
    // The limit is inclusive: exactly the maximum is accepted, and one byte more is bad input.
    EXPECT_EQ(s.Commit(GameService::MaxSavedGameBytes, 1), ServiceStatus::Success);
    EXPECT_EQ(s.Commit(GameService::MaxSavedGameBytes + 1, 2), ServiceStatus::BadInputData);
    EXPECT_EQ(s.Read().size(), GameService::MaxSavedGameBytes);  // the refused write changed nothing
}

TEST(GameService, ConflictIsResolvedByTheLongestPlayedTime) {
    SignedIn s;
    ASSERT_EQ(s.Commit(4, 50), ServiceStatus::Success);
    // A version from another device that has been played longer.
    const auto folder = s.service.Folder();
    // A number before the extension marks a competing version, whose bytes and metadata share the
    // rest of the name. Here the played times are 50 for the game's own copy, 80 for copy 1 and 10
    // for copy 2.
    engine::FileSystem::WriteAtomic(folder / "game_data.1.bin", std::string("other device"));
    engine::FileSystem::WriteAtomic(folder / "game_data.1.json", std::string(R"({"totalPlayedMinutes": 80})"));
    engine::FileSystem::WriteAtomic(folder / "game_data.2.bin", std::string("old"));
    engine::FileSystem::WriteAtomic(folder / "game_data.2.json", std::string(R"({"totalPlayedMinutes": 10})"));

    // Opening settles the conflict: 80 beats 50 and 10, so the bytes of copy 1 become the game.
    EXPECT_DOUBLE_EQ(s.Open().totalPlayedMinutes, 80);
    auto bytes = s.Read();
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "other device");
    // The winner's numbered file goes as well as the loser's, so the next open has no conflict
    // left to settle.
    EXPECT_FALSE(engine::FileSystem::Exists(folder / "game_data.1.bin"));
    EXPECT_FALSE(engine::FileSystem::Exists(folder / "game_data.2.bin"));
}

TEST(GameService, MetadataWithAWrongMemberReadsAsAbsentInsteadOfAborting) {
    // Covers wrong member types, a number beyond the range of a double (1e400), valid JSON that is
    // not an object, and text that breaks off.
    const std::vector<std::string> bad = {
        R"({"name": 5})", R"({"totalPlayedMinutes": "80"})", R"({"totalPlayedMinutes": null})",
        R"({"totalPlayedMinutes": 1e400})", R"({"description": []})", R"({"coverPng": {}})",
        R"({"name": "game_data", "totalPlayedMinutes": 80, "coverPng": false})", "[]", "null", "80", "{\"name\":", "",
    };
    for (const auto& text : bad) {
        // A new folder for each text, so damage from one round cannot influence the next.
        SignedIn s;
        ASSERT_EQ(s.Commit(4, 50), ServiceStatus::Success);
        // Another device's copy with more played time, but metadata that cannot be trusted.
        const auto folder = s.service.Folder();
        engine::FileSystem::WriteAtomic(folder / "game_data.1.bin", std::string("other device"));
        engine::FileSystem::WriteAtomic(folder / "game_data.1.json", text);
        // One wrong member spoils the whole metadata. The text with a valid 80 and a false
        // coverPng would otherwise win against 50.
        EXPECT_DOUBLE_EQ(s.Open().totalPlayedMinutes, 50) << text;
        auto bytes = s.Read();
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "xxxx") << text;
        // The game's own metadata damaged the same way reads as a game with no played time.
        engine::FileSystem::WriteAtomic(folder / "game_data.json", text);
        EXPECT_DOUBLE_EQ(s.Open().totalPlayedMinutes, 0) << text;
    }
}

TEST(GameService, OfflineFailingOrSignedOutRequestsReportTheirStatus) {
    // Each set function runs after the fixture has signed in. The signed-out case signs in again
    // with a canceled result, which ends the session, and polls so that this is settled before the
    // open request is made.
    struct Case { const char* what; std::function<void(LocalGameService&)> set; ServiceStatus expected; };
    const Case cases[] = {
        {"offline", [](LocalGameService& g) { g.SetOnline(false); }, ServiceStatus::NetworkError},
        {"failing", [](LocalGameService& g) { g.SetFailure(ServiceStatus::Timeout); }, ServiceStatus::Timeout},
        {"signed out", [](LocalGameService& g) { g.SetSignInResult(SignInStatus::Canceled); g.SignInManually(nullptr); g.Poll(); },
         ServiceStatus::NotAuthenticated},
    };
    for (const auto& c : cases) {
        SignedIn s;
        c.set(s.service);
        std::optional<ServiceStatus> status;
        s.service.OpenSavedGame("game_data", [&](ServiceStatus st, std::optional<SavedGameMetadata> m) {
            status = st;
            // A failed open must not hand out metadata, because callers could go on to read or
            // commit with it.
            EXPECT_FALSE(m) << c.what;
        });
        s.service.Poll();
        EXPECT_EQ(status, c.expected) << c.what;
    }
}

TEST(GameService, NamesThatAreNotPlainWordsAreRefused) {
    SignedIn s;
    std::optional<ServiceStatus> status;
    // The name becomes part of a file name, so this one would lead out of the service's folder.
    s.service.OpenSavedGame("../settings", [&](ServiceStatus st, std::optional<SavedGameMetadata>) { status = st; });
    s.service.Poll();
    EXPECT_EQ(status, ServiceStatus::BadInputData);
}

TEST(GameService, DeleteRemovesTheGameAndPickerShowsAtMostTheLimit) {
    SignedIn s;
    // Opening a name that does not exist yet creates the game, so slot0 to slot6 give seven.
    for (int i = 0; i < 7; ++i) s.Open("slot" + std::to_string(i));
    std::size_t shown = 0;
    // Takes the place of the picker screen. It gets the title, the games and the two permissions,
    // and its answer through done travels on to the callback given to ShowSelectUI.
    s.service.SetPickerPresenter([&](const std::string& title, std::vector<SavedGameMetadata> games, bool create,
                                     bool del, GameService::PickerCallback done) {
        EXPECT_EQ(title, "Select saved game");
        EXPECT_FALSE(create);
        EXPECT_TRUE(del);
        shown = games.size();
        done(PickerStatus::Picked, games.front());
    });
    std::optional<PickerStatus> picked;
    // At most 5 of the seven games are offered. The flags are create, then delete, as the
    // presenter checks.
    s.service.ShowSelectUI("Select saved game", 5, false, true,
                           [&](PickerStatus st, std::optional<SavedGameMetadata>) { picked = st; });
    s.service.Poll();
    EXPECT_EQ(shown, 5u);
    EXPECT_EQ(picked, PickerStatus::Picked);

    std::optional<ServiceStatus> deleted;
    s.service.DeleteSavedGame(s.Open("slot3"), [&](ServiceStatus st) { deleted = st; });
    s.service.Poll();
    EXPECT_EQ(deleted, ServiceStatus::Success);
    // Seven less the deleted one. The picker's limit does not apply to this list.
    EXPECT_EQ(s.service.ListSavedGames().size(), 6u);
}

TEST(GameService, ReportsAnswerFromPollAndKeepTheBestAcrossRestarts) {
    SignedIn s;
    s.service.SetOnline(true);
    const auto& settings = BuildSettings::Get();
    // The two boards rank in opposite directions: at index 5 the smaller score is better, at index
    // 1 the larger. at() throws if the settings list fewer keys.
    const std::string fewest = settings.leaderboardKeys.at(5), value = settings.leaderboardKeys.at(1);
    std::vector<bool> answers;
    // The flag says that a report was accepted, not that it set a new best, so the lower values
    // are answered with true as well.
    auto record = [&](bool ok) { answers.push_back(ok); };
    s.service.ReportProgress("ach_a", 40, record);
    s.service.ReportProgress("ach_a", 25, record);  // lower: taken, the best stays
    s.service.ReportScore(500, value, record);
    s.service.ReportScore(300, value, record);
    s.service.ReportScore(900, fewest, record);
    s.service.ReportScore(800, fewest, record);     // fewer days: the new best
    s.service.ReportScore(950, fewest, record);
    EXPECT_TRUE(answers.empty());
    s.service.Poll();
    // A single poll delivers all seven waiting answers.
    EXPECT_EQ(answers, std::vector<bool>(7, true));
    EXPECT_EQ(s.service.BestProgress("ach_a"), 40.0);
    EXPECT_EQ(s.service.BestScore(value), 500);
    EXPECT_EQ(s.service.BestScore(fewest), 800);

    // A second service on the same folder stands for a restart. It finds the bests without signing
    // in or polling, so they must have come from disk.
    LocalGameService again{s.temp.path() / "game-service"};
    EXPECT_EQ(again.BestProgress("ach_a"), 40.0);
    EXPECT_EQ(again.BestScore(fewest), 800);
}

TEST(GameService, ReportsFailWhileSignedOutAndTheScreensListTheBests) {
    TempFolder temp;
    LocalGameService service{temp.path()};
    service.SetOnline(true);
    std::optional<bool> answer;
    // The report still gets an answer, but it is false and the progress is not kept for a later
    // sign-in.
    service.ReportProgress("ach_a", 50, [&](bool ok) { answer = ok; });
    service.Poll();
    EXPECT_EQ(answer, false);
    EXPECT_FALSE(service.BestProgress("ach_a"));
    std::vector<std::pair<ServiceScreen, std::size_t>> shown;
    service.SetListPresenter([&](ServiceScreen screen, std::vector<ServiceEntry> entries) { shown.emplace_back(screen, entries.size()); });
    service.ShowAchievementsUI();
    service.Poll();
    EXPECT_TRUE(shown.empty());  // signed out: no screen

    service.SignInSilently(nullptr);
    service.Poll();
    service.ReportProgress("ach_a", 150, [&](bool ok) { answer = ok; });  // clamped to 100
    // A null callback is allowed when the caller does not need the answer.
    service.ReportScore(7, "board", nullptr);
    // An empty id is refused, which is why the achievements screen below lists one entry and not
    // two.
    service.ReportProgress("", 10, [&](bool ok) { EXPECT_FALSE(ok); });
    service.Poll();
    EXPECT_EQ(service.BestProgress("ach_a"), 100.0);
    service.ShowAchievementsUI();
    service.ShowLeaderboardsUI();
    service.Poll();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], std::make_pair(ServiceScreen::Achievements, std::size_t{1}));
    EXPECT_EQ(shown[1], std::make_pair(ServiceScreen::Leaderboards, std::size_t{1}));
}

TEST(GameService, BestsThatCannotBeWrittenAreNotConfirmedAndNotKept) {
    TempFolder temp;
    // A plain file sits where the service needs its folder, so nothing can be created beneath it,
    // whatever rights the user has.
    ASSERT_TRUE(engine::FileSystem::WriteAtomic(temp.path() / "blocked", std::string_view("a file, not a folder")));
    LocalGameService service{temp.path() / "blocked"};
    service.SetOnline(true);
    service.SignInSilently(nullptr);
    service.Poll();
    std::vector<bool> answers;
    service.ReportProgress("ach_a", 30, [&](bool ok) { answers.push_back(ok); });
    service.ReportScore(9, "board", [&](bool ok) { answers.push_back(ok); });
    service.Poll();
    // The answers depend on the write to disk, not just on being signed in and online.
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
    // The value must not stay in memory either, or the game would show a best that is gone after a
    // restart.
    EXPECT_FALSE(service.BestProgress("ach_a"));
    EXPECT_FALSE(service.BestScore("board"));
}
