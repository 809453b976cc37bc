#pragma once
// The game screen's leaderboard reports: every 30 s (the first on the first frame) the player's records
// are compared with the bests the service has confirmed (kept in the settings) and only what beats them is
// sent. Seven boards: ladder level, company value, money earned (the last two again in hard mode), and the
// fewest game days to full progress (and again in hard mode). Silent for the screen in the easier mode or
// in a game the sandbox tools marked.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Component.h"

namespace Controllers {

class LeaderboardsController : public engine::Component {
public:
    static constexpr int Boards = 7;
    static constexpr float Interval = 30.0f;

    // The game's progress (the statistics' figure; tests set their own).
    std::function<float()> gameProgress;

    void Awake() override;
    void Update() override;

    void CheckLeaderboards();
    // The board ids in use on this platform.
    const std::array<std::string, Boards>& Keys() const { return _keys; }
    float Delay() const { return _delay; }

private:
    void Report(int board, std::int64_t value);
    void Confirmed(int board, std::int64_t value);

    std::array<std::string, Boards> _keys;
    float _delay = 0.0f;
};

}  // namespace Controllers
