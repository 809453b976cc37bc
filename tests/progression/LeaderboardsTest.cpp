// The leaderboard reports on a store without the desktop, with the game service played by the recorder.
#include <gtest/gtest.h>

#include "ProgressionFixture.h"
#include "core/TimeController.h"
#include "engine/Device.h"
#include "market/FinanceController.h"
#include "platform/BuildSettings.h"
#include "platform/GameServiceRecorder.h"
#include "progression/LeaderboardsController.h"

namespace {

// Runs the leaderboard controller against a recorder that keeps each report until the test answers
// it. Tests can therefore confirm, refuse or reorder answers and see what the next check, 30
// seconds later, sends again.
class LeaderboardsTest : public ProgressionFixture {
protected:
    // The base fixture is set up first, then the recorder and the platform are put in place before
    // Screen() creates a controller. Every test thus begins as a normal game on day 100 with a
    // company value of 50,000,000.
    void SetUp() override {
        ProgressionFixture::SetUp();
        platform::GameService::SetInstance(&service);
        engine::Device::SetPlatform(engine::Device::Platform::Linux);
        FinanceController::Difficulty = 0;
        TimeController::TotalDays = 100;
        // The company's value is the balance plus the office's and the factory's 11,000,000.
        Data::SetLong("Balance", 39'000'000);
    }
    // Difficulty and the platform are shared static state, so a test that changes them must not
    // pass them on to the next one.
    void TearDown() override {
        FinanceController::Difficulty = 0;
        engine::Device::SetPlatform(engine::Device::Platform::Linux);
        ProgressionFixture::TearDown();
    }
    // The mode is held in both the saved game and the static Difficulty, so both are set together.
    // In these tests 0 is normal, 1 easier and 2 hard.
    void Mode(int mode) {
        Data::SetInt("GameMode", mode);
        FinanceController::Difficulty = mode;
    }
    // The component on a fresh game screen; its first check runs on the first frame.
    Controllers::LeaderboardsController& Screen(float progress = 0.0f) {
        // Removes the previous controller first, so two of them never run their checks side by
        // side.
        if (object) engine::GameObject::Destroy(object);
        object = engine::GameObject::Create("Controllers");
        boards = object->AddComponent<Controllers::LeaderboardsController>();
        // The callback reads progress_ at each call, so a test can raise the progress during play
        // without building a new screen.
        boards->gameProgress = [this] { return progress_; };
        // Must be set before the frame below, because the first check runs in that frame and asks
        // for the progress.
        progress_ = progress;
        Frames(1);
        return *boards;
    }
    // Needs an earlier Screen() call, since boards is null until then. The board number is the
    // index into the controller's key list.
    const std::string& Id(int board) const { return boards->Keys()[static_cast<std::size_t>(board)]; }
    // The reports made to a board, in order: (value, index in the recorder).
    std::vector<std::pair<std::int64_t, std::size_t>> Sent(int board) const {
        std::vector<std::pair<std::int64_t, std::size_t>> sent;
        // Matches on the id of the current controller, and keeps the recorder's index so that
        // Answer can reply to exactly that report.
        for (std::size_t i = 0; i < service.reports.size(); ++i)
            if (service.reports[i].id == Id(board)) sent.emplace_back(service.reports[i].value, i);
        return sent;
    }
    // Replies to the oldest open report with this value on the board. If there is none the test
    // fails, so a wrong expectation does not pass silently.
    void Answer(int board, std::int64_t value, bool success) {
        for (auto [v, i] : Sent(board))
            if (v == value && !service.reports[i].answered) return service.Answer(i, success);
        ADD_FAILURE() << "no open report of " << value << " to board " << board;
    }

    // Keeps its reports across Screen() calls, so the counts in a test cover all the screens it
    // has opened.
    platform::GameServiceRecorder service;
    engine::GameObject* object = nullptr;
    Controllers::LeaderboardsController* boards = nullptr;
    float progress_ = 0.0f;
};

TEST_F(LeaderboardsTest, TheFirstFrameSendsTheLadderLevelAndAConfirmedOneIsNotSentAgain) {
    Data::SetIntSetting("PTGLevel", 3);
    Screen();
    ASSERT_EQ(Sent(0).size(), 1u);
    EXPECT_EQ(Sent(0)[0].first, 3);
    Answer(0, 3, true);
    EXPECT_EQ(Data::GetIntSetting("PTGLeaderboardLevel"), 3);
    // 31 seconds take in the next check. The level is still 3, the confirmed value, so the count
    // stays at one.
    StepSeconds(31);
    EXPECT_EQ(Sent(0).size(), 1u);
}

TEST_F(LeaderboardsTest, ARefusedCompanyValueIsSentAgainThirtySecondsLaterAConfirmedOneIsNot) {
    Screen();
    ASSERT_EQ(Sent(1).size(), 1u);
    EXPECT_EQ(Sent(1)[0].first, 50'000'000);
    // The company value is saved by the check itself, before any answer arrives; the leaderboard's
    // own record is written on confirmation.
    EXPECT_EQ(Data::GetLong("CompanyPrice"), 50'000'000);
    Answer(1, 50'000'000, false);
    StepSeconds(29);
    EXPECT_EQ(Sent(1).size(), 1u);
    // 29 + 1.5 seconds passes the 30 second mark, where the refused value goes out again.
    StepSeconds(1.5f);
    ASSERT_EQ(Sent(1).size(), 2u);
    Answer(1, 50'000'000, true);
    EXPECT_EQ(Data::GetLongSetting("CompanyPriceLeaderboard"), 50'000'000);
    StepSeconds(31);
    EXPECT_EQ(Sent(1).size(), 2u);
}

TEST_F(LeaderboardsTest, HardModeSendsValueAndMoneyEarnedToBothTheirBoards) {
    Mode(2);
    Data::SetLong("TotalEarned", 7'000'000);
    Screen();
    // Boards 1 and 2 both take the company value, and boards 3 and 4 the money earned. The second
    // board of each pair is for hard mode.
    EXPECT_EQ(Sent(1).size(), 1u);
    EXPECT_EQ(Sent(2).size(), 1u);
    EXPECT_EQ(Sent(2)[0].first, 50'000'000);
    EXPECT_EQ(Sent(3)[0].first, 7'000'000);
    EXPECT_EQ(Sent(4)[0].first, 7'000'000);
    Mode(0);
    Screen();
    // The single report is the one from the hard game above, as the recorder was not cleared.
    EXPECT_EQ(Sent(2).size(), 1u);  // a normal game: the hard boards hear nothing
    EXPECT_EQ(Sent(4).size(), 1u);
}

TEST_F(LeaderboardsTest, TheEasierModeAndASandboxGameSendNothingEver) {
    Data::SetIntSetting("PTGLevel", 9);
    Mode(1);
    // Full progress makes the completion boards due as well, so the silence covers all boards.
    Screen(1.0f);
    StepSeconds(100);
    EXPECT_TRUE(service.reports.empty());
    Mode(0);
    Data::SetBool("SandboxUsed", true);
    Screen(1.0f);
    StepSeconds(65);
    // The sandbox mark is part of the saved data, so a new controller must respect it too.
    Screen(1.0f);  // loaded again
    StepSeconds(65);
    EXPECT_TRUE(service.reports.empty());
}

TEST_F(LeaderboardsTest, MarkingTheGameDuringPlaySilencesTheNextCheck) {
    Screen();
    const auto sent = service.reports.size();
    // Set after the first check has already reported, so the mark has to be read at each check and
    // not just when the screen opens.
    Data::SetBool("SandboxUsed", true);
    StepSeconds(100);
    EXPECT_EQ(service.reports.size(), sent);
}

TEST_F(LeaderboardsTest, FullProgressSendsTheDaysOnceAndALaterSlowerGameSendsNothing) {
    Mode(2);
    TimeController::TotalDays = 900;
    // Just below full progress nothing may be sent to the completion boards; at 1.0 the next check
    // reports to both.
    Screen(0.99f);
    EXPECT_TRUE(Sent(5).empty());
    progress_ = 1.0f;
    StepSeconds(30.5f);
    ASSERT_EQ(Sent(5).size(), 1u);
    ASSERT_EQ(Sent(6).size(), 1u);
    EXPECT_EQ(Sent(5)[0].first, 900);
    Answer(5, 900, true);
    Answer(6, 900, true);
    EXPECT_TRUE(Data::GetBool("EndGameReported"));
    EXPECT_EQ(Data::GetIntSetting("MinCompletionDays"), 900);
    StepSeconds(31);
    EXPECT_EQ(Sent(5).size(), 1u);

    // A later game, finished on day 1,000.
    Data::SetBool("EndGameReported", false);
    Mode(0);
    TimeController::TotalDays = 1000;
    Screen(1.0f);
    StepSeconds(31);
    // 1,000 days is worse than the confirmed 900, so nothing is sent. With no confirmation the
    // end-of-game flag stays false.
    EXPECT_EQ(Sent(5).size(), 1u);
    EXPECT_FALSE(Data::GetBool("EndGameReported"));
}

TEST_F(LeaderboardsTest, CompletionsOutOfOrderKeepTheBest) {
    Screen();
    Data::SetLong("Balance", 189'000'000);  // 200,000,000 at the next check
    StepSeconds(30.5f);
    ASSERT_EQ(Sent(1).size(), 2u);
    // The newer, higher value is confirmed first. The late answer for 50,000,000 must not
    // overwrite the stored 200,000,000.
    Answer(1, 200'000'000, true);
    Answer(1, 50'000'000, true);
    EXPECT_EQ(Data::GetLongSetting("CompanyPriceLeaderboard"), 200'000'000);

    // Fewest days: the smaller confirmed count stays.
    TimeController::TotalDays = 900;
    progress_ = 1.0f;
    StepSeconds(30.5f);
    // No day count is confirmed yet, so 950 is also sent and two reports are open at once.
    TimeController::TotalDays = 950;
    StepSeconds(30.5f);
    ASSERT_EQ(Sent(5).size(), 2u);
    Answer(5, 900, true);
    Answer(5, 950, true);
    EXPECT_EQ(Data::GetIntSetting("MinCompletionDays"), 900);
}

TEST_F(LeaderboardsTest, AFailedHardBoardAfterAConfirmedFewestDaysBoardIsSentAgain) {
    Mode(2);
    TimeController::TotalDays = 800;
    Screen(1.0f);
    // One board confirms and the other refuses. The game counts as reported only when both have
    // confirmed, so the next check repeats board 6 alone.
    Answer(5, 800, true);
    Answer(6, 800, false);
    EXPECT_FALSE(Data::GetBool("EndGameReported"));
    StepSeconds(30.5f);
    EXPECT_EQ(Sent(5).size(), 1u);
    ASSERT_EQ(Sent(6).size(), 2u);
    Answer(6, 800, true);
    EXPECT_TRUE(Data::GetBool("EndGameReported"));
    EXPECT_EQ(Data::GetIntSetting("MinCompletionDaysHardMode"), 800);
}

TEST_F(LeaderboardsTest, BoardIdsFollowThePlatform) {
    const auto& settings = platform::BuildSettings::Get();
    ASSERT_EQ(settings.leaderboardKeys.size(), 7u);
    ASSERT_EQ(settings.leaderboardGooglePlayKeys.size(), 7u);
    Screen();
    EXPECT_EQ(Id(3), settings.leaderboardKeys[3]);
    engine::Device::SetPlatform(engine::Device::Platform::Android);
    // A new screen follows each platform change, so the ids are read from a controller created on
    // that platform.
    Screen();
    EXPECT_EQ(Id(3), settings.leaderboardGooglePlayKeys[3]);
    engine::Device::SetPlatform(engine::Device::Platform::IPhone);
    Screen();
    EXPECT_EQ(Id(3), settings.appleIdPrefix + settings.leaderboardKeys[3]);
    // Id(5) carries the iPhone prefix here, so the fewest-first test must recognise prefixed ids
    // as well as plain ones.
    EXPECT_TRUE(settings.FewestFirstBoard(Id(5)));
    EXPECT_FALSE(settings.FewestFirstBoard(Id(4)));
}

}  // namespace
