#pragma once
// The test double of the game service's achievements and leaderboards: records every report and answers
// each only when the test says so (success, failure, or never), in any order. Sign-in answers the same
// way; the saved-game calls are recorded and never answered.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/GameService.h"

namespace platform {

class GameServiceRecorder : public GameService {
public:
    struct Report {
        bool score = false;        // a leaderboard score, else an achievement's progress
        std::string id;            // achievement or board id
        double progress = 0;
        std::int64_t value = 0;    // the score
        ReportCallback done;
        bool answered = false;
    };
    std::vector<Report> reports;
    std::vector<std::string> calls;  // "SignIn", "ShowAchievementsUI", "ShowLeaderboardsUI", saved-game calls
    bool authenticated = false;

    void Activate(bool) override { calls.push_back("Activate"); }
    void SignInSilently(SignInCallback done) override;
    void SignInManually(SignInCallback done) override { SignInSilently(std::move(done)); }
    bool IsAuthenticated() const override { return authenticated; }
    bool HasSavedGameClient() const override { return false; }
    bool HasNetwork() const override { return true; }
    void OpenSavedGame(const std::string&, OpenCallback) override { calls.push_back("OpenSavedGame"); }
    void ReadSavedGame(const SavedGameMetadata&, ReadCallback) override { calls.push_back("ReadSavedGame"); }
    void CommitUpdate(const SavedGameMetadata&, const SavedGameUpdate&, const std::vector<std::uint8_t>&,
                      OpenCallback) override {
        calls.push_back("CommitUpdate");
    }
    void DeleteSavedGame(const SavedGameMetadata&, StatusCallback) override { calls.push_back("DeleteSavedGame"); }
    void ShowSelectUI(const std::string&, int, bool, bool, PickerCallback) override { calls.push_back("ShowSelectUI"); }
    void ReportProgress(const std::string& achievementId, double progress, ReportCallback done) override;
    void ReportScore(std::int64_t score, const std::string& boardId, ReportCallback done) override;
    void ShowAchievementsUI() override { calls.push_back("ShowAchievementsUI"); }
    void ShowLeaderboardsUI() override { calls.push_back("ShowLeaderboardsUI"); }
    void Poll() override {}

    // Answers report `index` (once); answers every unanswered one.
    void Answer(std::size_t index, bool success);
    void AnswerAll(bool success);
    // Answers the waiting sign-ins; success also signs in.
    void AnswerSignIn(bool success);
    // The reports not answered yet, and the ones made for an id.
    std::vector<std::size_t> Unanswered() const;
    std::vector<const Report*> For(const std::string& id) const;
    void Clear();

private:
    std::vector<SignInCallback> signIns_;
};

}  // namespace platform
