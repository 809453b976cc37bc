#pragma once
// What the statistics read of the achievements, which live above the market: how many there are, which
// are secret, where each one's measured value is stored, and which were reached in this game. The
// achievements app hands one to Statistic::SetAchievements while it lives; without one the game counts
// no achievements (a progress of 0).
#include <string>

#include "core/Data.h"

class AchievementsInfo {
public:
    virtual ~AchievementsInfo() = default;
    virtual int Count() const = 0;
    virtual bool IsSecret(int index) const = 0;
    // Where the measured value lives: 0 save int, 1 save float, 2 save long, 3 save bool, 4 setting int,
    // 5 setting bool.
    virtual int Kind(int index) const = 0;
    // Reached in this game: the save bool "Achievement" + index.
    virtual bool Reached(int index) const { return Data::GetBool("Achievement" + std::to_string(index), false); }
};
