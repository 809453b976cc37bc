/*
 * Appends each report with its callback to a list whose index is the handle for answering it.
 * Answered reports stay listed, so indices hold until Clear. Callbacks run from the Answer calls,
 * not inside the request that passed them.
 */
#include "platform/GameServiceRecorder.h"

namespace platform {

void GameServiceRecorder::SignInSilently(SignInCallback done) {
    calls.push_back("SignIn");
    signIns_.push_back(std::move(done));
}

void GameServiceRecorder::ReportProgress(const std::string& achievementId, double progress, ReportCallback done) {
    reports.push_back({false, achievementId, progress, 0, std::move(done), false});
}

void GameServiceRecorder::ReportScore(std::int64_t score, const std::string& boardId, ReportCallback done) {
    reports.push_back({true, boardId, 0, score, std::move(done), false});
}

void GameServiceRecorder::Answer(std::size_t index, bool success) {
    if (index >= reports.size() || reports[index].answered) return;
    // Set before the callback runs, so a nested Answer for this index does nothing.
    reports[index].answered = true;
    auto done = reports[index].done;  // the callback may report again and move the list
    if (done) done(success);
}

void GameServiceRecorder::AnswerAll(bool success) {
    // Unanswered() returns a snapshot, so reports added by callbacks stay open.
    for (auto i : Unanswered()) Answer(i, success);
}

void GameServiceRecorder::AnswerSignIn(bool success) {
    // Moved out first, so a sign-in requested by a callback waits for the next call.
    auto waiting = std::move(signIns_);
    signIns_.clear();
    if (success) authenticated = true;
    for (auto& done : waiting)
        if (done) done(success ? SignInStatus::Success : SignInStatus::NetworkError);
}

std::vector<std::size_t> GameServiceRecorder::Unanswered() const {
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < reports.size(); ++i)
        if (!reports[i].answered) open.push_back(i);
    return open;
}

// The pointers dangle once a later report reallocates the list or Clear empties it.
std::vector<const GameServiceRecorder::Report*> GameServiceRecorder::For(const std::string& id) const {
    std::vector<const Report*> found;
    for (const auto& r : reports)
        if (r.id == id) found.push_back(&r);
    return found;
}

// Waiting sign-ins and the authenticated flag survive this.
void GameServiceRecorder::Clear() {
    reports.clear();
    calls.clear();
}

}  // namespace platform
