#pragma once
// A stand-in for the achievements in tests (and until the achievements app hands in its own): a table of
// secret flags and kinds, reached flags from the save as the game keeps them, and a count of the reads.
#include <vector>

#include "market/AchievementsInfo.h"

class RecordingAchievements : public AchievementsInfo {
public:
    std::vector<bool> secret;
    std::vector<int> kinds;
    mutable int reads = 0;

    int Count() const override {
        ++reads;
        return static_cast<int>(kinds.size());
    }
    bool IsSecret(int index) const override {
        return index >= 0 && static_cast<size_t>(index) < secret.size() && secret[static_cast<size_t>(index)];
    }
    int Kind(int index) const override {
        return index >= 0 && static_cast<size_t>(index) < kinds.size() ? kinds[static_cast<size_t>(index)] : 0;
    }
};
