#pragma once
// The research queue of one product line, on the store alone: the rows' levels with the levels queued
// on them, the queue's totals, the prerequisites, the prices and applying or cancelling the queue. The
// research app's rows show it; tests and headless runs drive it directly.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

class LearningQueue {
public:
    struct Row {
        int id = 0;
        int level = 0;     // the stored level plus the queued ones
        int upgrades = 0;  // levels queued on this row
        int maxLevel = 0;
        bool toggle = false;  // a yes/no feature ("X" at level 0, "V" at level 1)
    };
    // The sections of the phone and tablet lists: section s ends before entry s.
    static constexpr std::array<int, 4> SmartphoneSections = {19, 34, 57, 62};
    static constexpr std::array<int, 4> TabletSections = {18, 33, 57, 63};

    // The rows of the line from the stored levels; the queue starts empty. A stored level outside
    // 0..maximum is brought to the nearest end and stored so.
    void Select(int office);
    int Office() const { return _office; }
    const std::vector<Row>& Rows() const { return _rows; }
    const Row* At(int k) const;

    int NeededResearchPoints() const { return _neededResearchPoints; }
    std::int64_t NeededMoney() const { return _neededMoney; }
    bool HasQueue() const;
    int QueuedLevels() const;

    // The line's stored multiplier (50..300) and the price factor it gives (100..300).
    static int Multiplier(int office);
    static int AddPrice(int office);
    // The price of the level after `level` on characteristic k of the line.
    static int ResearchPrice(int office, int k, int level);
    static std::int64_t ResearchMoney(int office, int k, int level);

    bool AtMaximum(int k) const;
    // False while the row's prerequisite has no stored or queued level.
    bool Available(int k) const;
    // What is left of each balance after the queue.
    int ResearchPointsLeft() const;
    std::int64_t MoneyLeft() const;
    bool ResearchPointsCover(int k) const;
    bool MoneyCovers(int k) const;

    // Queues one level on row k; false (nothing changed) when it is unavailable, at its maximum or no
    // longer covered by what the queue leaves of either balance.
    bool Upgrade(int k);
    void Cancel();

    enum class Applied { Nothing, Refused, Done };
    // Pays the queue and commits it: money first, then the levels, experience, the market's RAM figures,
    // the lines' multipliers (hard mode), the research points, the quests and the month's figure. A
    // balance that no longer covers the queue refuses it whole (nothing committed).
    Applied Apply();
    // Whether the apply just made raised the line past the surcharge for the first time on the device.
    bool SurchargeHintDue() const { return _surchargeHintDue; }

    // The next levels the balances cover over every open line, prerequisites ignored (the app's info).
    static int AffordableCount();
    // The prerequisite of characteristic k of the line, -1 for none.
    static int Prerequisite(int office, int k);
    // A line's "Unlocked" flag; the first line counts as open when no line is.
    static bool LineOpen(int office);

private:
    int _office = -1;
    std::vector<Row> _rows;
    int _neededResearchPoints = 0;
    std::int64_t _neededMoney = 0;
    bool _surchargeHintDue = false;
};
