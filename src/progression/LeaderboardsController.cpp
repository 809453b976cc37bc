/*
 * Sends the player's results to the platform's leaderboards whenever they beat the best value
 * confirmed so far. A timed check compares the current values with the saved bests and reports the
 * better ones; a best changes only when the service confirms a report, so a failed one is retried
 * by a later check. Boards 0 to 4 keep the highest value, boards 5 and 6 the fewest days. The
 * board ids must be filled in before the first check, and a board with an empty id is skipped.
 */
#include "progression/LeaderboardsController.h"

#include <algorithm>
#include <limits>

#include "core/Data.h"
#include "core/TimeController.h"
#include "engine/Device.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "market/FinanceController.h"
#include "market/Statistic.h"
#include "platform/BuildSettings.h"
#include "platform/GameService.h"

namespace Controllers {

namespace {

// Negative values read as 0. Mode 1 is not reported at all, and mode 2 also feeds the hard boards
// 2, 4 and 6.
int GameMode() { return std::max(0, Data::GetInt("GameMode", 0)); }

// Boards 5 and 6 count days: a game still waits on one while its days beat that board's best.
bool DaysWait(const char* bestKey, std::int64_t days) {
    // Zero means no best yet, so any number of days waits. With a best of 120, 100 days wait but
    // 120 do not.
    const int best = Data::GetIntSetting(bestKey, 0);
    return best == 0 || best > days;
}

}  // namespace

void LeaderboardsController::Awake() {
    const auto& settings = platform::BuildSettings::Get();
    const auto platform = engine::Device::CurrentPlatform();
    const auto& ids = platform == engine::Device::Platform::Android ? settings.leaderboardGooglePlayKeys : settings.leaderboardKeys;
    for (std::size_t b = 0; b < _keys.size(); ++b) {
        _keys[b] = b < ids.size() ? ids[b] : std::string();
        // An empty id gets no prefix, because Report recognises an unconfigured board by its empty
        // string.
        if (platform == engine::Device::Platform::IPhone && !_keys[b].empty()) _keys[b] = settings.appleIdPrefix + _keys[b];
    }
    _delay = 0.0f;
}

void LeaderboardsController::Update() {
    _delay -= engine::Time::DeltaTime();
    if (_delay > 0.0f) return;
    _delay = Interval;
    if (Data::GetBool("SandboxUsed", false) || FinanceController::Difficulty == 1 || GameMode() == 1) {
        // Such a game sends nothing, and the huge delay in effect ends the checks until Awake sets
        // it back to zero.
        _delay = std::numeric_limits<float>::max();
        return;
    }
    CheckLeaderboards();
}

void LeaderboardsController::Report(int board, std::int64_t value) {
    const auto& id = _keys[static_cast<std::size_t>(board)];
    if (id.empty()) return;
    // The answer may arrive after this controller is gone, so the callback holds a Ref and tests
    // it.
    engine::Ref<LeaderboardsController> self(this);
    platform::GameService::Instance().ReportScore(value, id, [self, board, value](bool success) {
        if (!success) return;  // the next check sends it again
        if (auto* c = self.Get()) c->Confirmed(board, value);
    });
}

void LeaderboardsController::Confirmed(int board, std::int64_t value) {
    // Reports of one board can be in flight together and complete in any order: a confirmation never
    // lowers a best (nor raises a fewest-days one).
    auto higher = [value](const char* key, bool isLong) {
        // If 900 is confirmed first and an older 700 after it, the best stays 900.
        if (isLong) Data::SetLongSetting(key, std::max(Data::GetLongSetting(key, 0), value));
        else Data::SetIntSetting(key, std::max(Data::GetIntSetting(key, 0), static_cast<int>(value)));
    };
    auto fewer = [value](const char* key) {
        const int best = Data::GetIntSetting(key, 0);
        if (best == 0 || value < best) Data::SetIntSetting(key, static_cast<int>(value));
    };
    switch (board) {
        case 0: higher("PTGLeaderboardLevel", false); break;
        case 1: higher("CompanyPriceLeaderboard", true); break;
        case 2: higher("CompanyPriceHardLevelLeaderboard", true); break;
        case 3: higher("TotalEarnedLeaderboard", true); break;
        case 4: higher("TotalEarnedHardLevelLeaderboard", true); break;
        case 5: fewer("MinCompletionDays"); break;
        case 6: fewer("MinCompletionDaysHardMode"); break;
        default: return;
    }
    if (board < 5) return;
    // The game counts as reported once no fewest-days board that applies still waits for these days.
    const bool wait5 = DaysWait("MinCompletionDays", value);
    // In mode 2 both boards may have been sent. The first confirmation then leaves the other still
    // waiting, and only the second sets the flag.
    const bool wait6 = GameMode() == 2 && DaysWait("MinCompletionDaysHardMode", value);
    if (!wait5 && !wait6) Data::SetBool("EndGameReported", true);
}

void LeaderboardsController::CheckLeaderboards() {
    const bool hard = GameMode() == 2;
    const int level = Data::GetIntSetting("PTGLevel", 0);
    if (Data::GetIntSetting("PTGLeaderboardLevel", 0) < level) Report(0, level);

    const std::int64_t value = FinanceController::GetCompanyPrice();
    // A hard game competes on the general board as well as on its own, each with a separate best.
    if (Data::GetLongSetting("CompanyPriceLeaderboard", 0) < value) Report(1, value);
    if (hard && Data::GetLongSetting("CompanyPriceHardLevelLeaderboard", 0) < value) Report(2, value);

    const std::int64_t earned = Data::GetLong("TotalEarned", 0);
    if (Data::GetLongSetting("TotalEarnedLeaderboard", 0) < earned) Report(3, earned);
    if (hard && Data::GetLongSetting("TotalEarnedHardLevelLeaderboard", 0) < earned) Report(4, earned);

    const float progress = gameProgress ? gameProgress() : Statistic::GetGameProgress();
    // The day boards apply only to a completed game, and the flag stops them once its days are
    // confirmed.
    if (progress < 1.0f || Data::GetBool("EndGameReported", false)) return;
    const int days = TimeController::TotalDays;
    if (DaysWait("MinCompletionDays", days)) Report(5, days);
    if (hard && DaysWait("MinCompletionDaysHardMode", days)) Report(6, days);
}

}  // namespace Controllers
