/*
 * Queues level upgrades for one product line against the stored balances and commits them
 * together. Select builds the rows from the store, Upgrade raises a row's level in memory and adds
 * its price to running totals, and then Apply pays and writes the levels or Cancel takes them
 * back. The cover checks subtract those totals from the live balances, so a queued level counts as
 * spent before it is paid for. Select has to come first, because without a chosen line there are
 * no rows to queue on.
 */
#include "operations/LearningQueue.h"

#include <algorithm>
#include <string_view>

#include "core/AudioController.h"
#include "core/CustomDebug.h"
#include "core/Data.h"
#include "core/ProgressionHooks.h"
#include "core/Variables.h"
#include "market/FinanceController.h"

namespace {

// Indexes the key table without a range check, so callers validate the office first.
std::string Key(int office) { return std::string(Variables::OfficeKeys[static_cast<size_t>(office)]); }
std::string LevelKey(int office, int k) { return Key(office) + "CharLevel" + std::to_string(k); }

struct Needs {
    std::string_view key, needs;
    bool tabletsOnly = false;
};
constexpr std::array<Needs, 8> DeviceNeeds = {Needs{"front_camera_style", "front_camera"}, Needs{"front_camera_resolution", "front_camera"},
                                              Needs{"face_id", "touch_id"},                 Needs{"optic_id", "face_id"},
                                              Needs{"reversed_charging", "wireless_charging"}, Needs{"charger_power", "charger"},
                                              Needs{"stylus", "stylus_support"},             Needs{"keyboard", "keyboard_support", true}};

bool ValidLine(int office) { return office >= 0 && office < Variables::OfficesCount; }
// A lookup that throws counts as maximum 0, which leaves the characteristic with nothing to queue.
// The floor of 0 also keeps the bounds of the later clamps in order.
int MaxLevel(int office, int k) {
    try {
        return std::max(0, Data::ComponentMaxLevel(office, k));
    } catch (const std::exception&) {
        return 0;
    }
}

}  // namespace

int LearningQueue::Prerequisite(int office, int k) {
    if (!ValidLine(office)) return -1;
    const auto& keys = Variables::ComponentKeys(office);
    if (k < 0 || k >= static_cast<int>(keys.size())) return -1;
    const std::string& key = keys[static_cast<size_t>(k)];
    if (office == 2) return key == "ray_tracing_units" ? Variables::CharIndex(2, "ray_tracing_support") : -1;
    if (office == 3) return -1;
    for (const Needs& n : DeviceNeeds)
        if (key == n.key && (!n.tabletsOnly || office == 1)) return Variables::CharIndex(office, n.needs);
    return -1;
}

bool LearningQueue::LineOpen(int office) {
    if (!ValidLine(office)) return false;
    return Data::GetBool(Key(office) + "Unlocked", false);
}

int LearningQueue::Multiplier(int office) {
    if (!ValidLine(office)) return 50;
    return std::clamp(Data::GetInt(Key(office) + "ResearchesMultiplier", 50), 50, 300);
}

// A multiplier below 100 gives no discount: 50 and 100 both charge the full base price, while 130
// charges 130 percent of it.
int LearningQueue::AddPrice(int office) { return std::clamp(Multiplier(office), 100, 300); }

int LearningQueue::ResearchPrice(int office, int k, int level) {
    // The product is taken in 64 bits before the division, so it can't overflow an int on the way.
    // A base price of 45 at factor 130 gives 5850 / 100, cut to 58.
    return static_cast<int>(static_cast<std::int64_t>(Data::ComponentResearchPrice(office, k, level + 1)) * AddPrice(office) / 100);
}

std::int64_t LearningQueue::ResearchMoney(int office, int k, int level) {
    return Data::ComponentResearchMoney(office, k, level + 1) * AddPrice(office) / 100;
}

void LearningQueue::Select(int office) {
    _rows.clear();
    _neededResearchPoints = 0;
    _neededMoney = 0;
    _surchargeHintDue = false;
    _office = ValidLine(office) ? office : -1;
    if (_office < 0) return;
    const auto& keys = Variables::ComponentKeys(_office);
    for (int k = 0; k < static_cast<int>(keys.size()); ++k) {
        Row row;
        // The id equals the row's position in the vector; At and Apply rely on that to address the
        // same characteristic.
        row.id = k;
        row.maxLevel = MaxLevel(_office, k);
        const int stored = Data::GetInt(LevelKey(_office, k), 0);
        row.level = std::clamp(stored, 0, row.maxLevel);
        // The corrected level is written back so that the row and the store start equal; Cancel
        // later returns to this level by subtraction alone.
        if (row.level != stored) {
            CustomDebug::LogError(LevelKey(_office, k) + " " + std::to_string(stored) + " read as " + std::to_string(row.level));
            Data::SetInt(LevelKey(_office, k), row.level);
        }
        try {
            // The maximum is tested first so that level 1 is not looked up on a characteristic
            // that lacks it. A failed lookup makes an ordinary row.
            row.toggle = row.maxLevel >= 1 && Data::ComponentStringValue(_office, k, 0) == "X" && Data::ComponentStringValue(_office, k, 1) == "V";
        } catch (const std::exception&) {
            row.toggle = false;
        }
        _rows.push_back(row);
    }
}

// The pointer refers into the row vector, so it must not be kept across a Select, which rebuilds
// the rows.
const LearningQueue::Row* LearningQueue::At(int k) const {
    return k >= 0 && k < static_cast<int>(_rows.size()) ? &_rows[static_cast<size_t>(k)] : nullptr;
}

bool LearningQueue::HasQueue() const {
    return std::any_of(_rows.begin(), _rows.end(), [](const Row& r) { return r.upgrades > 0; });
}

int LearningQueue::QueuedLevels() const {
    int levels = 0;
    for (const Row& r : _rows) levels += r.upgrades;
    return levels;
}

// A missing row counts as being at its maximum, so callers see nothing to buy there.
bool LearningQueue::AtMaximum(int k) const {
    const Row* row = At(k);
    return !row || row->level >= row->maxLevel;
}

bool LearningQueue::Available(int k) const {
    const int needs = Prerequisite(_office, k);
    if (needs < 0) return true;
    const Row* row = At(needs);
    return row && row->level > 0;  // the stored level or a queued one
}

// Can go negative when the balance has dropped since the levels were queued.
int LearningQueue::ResearchPointsLeft() const { return Data::GetInt("ResearchPoints", 0) - _neededResearchPoints; }
std::int64_t LearningQueue::MoneyLeft() const { return Data::GetLong("Balance", 0) - _neededMoney; }

bool LearningQueue::ResearchPointsCover(int k) const {
    const Row* row = At(k);
    // The maximum is checked before the price, so no price is requested for a level past the last
    // one.
    return row && !AtMaximum(k) && ResearchPointsLeft() >= ResearchPrice(_office, k, row->level);
}

bool LearningQueue::MoneyCovers(int k) const {
    const Row* row = At(k);
    return row && !AtMaximum(k) && MoneyLeft() >= ResearchMoney(_office, k, row->level);
}

bool LearningQueue::Upgrade(int k) {
    if (!At(k) || !Available(k) || AtMaximum(k) || !ResearchPointsCover(k) || !MoneyCovers(k)) return false;
    Row& row = _rows[static_cast<size_t>(k)];
    // Both prices are taken before the level rises, since they are computed from the current
    // level. Raising it first would charge for the level after the one being queued.
    _neededResearchPoints += ResearchPrice(_office, k, row.level);
    _neededMoney += ResearchMoney(_office, k, row.level);
    ++row.upgrades;
    ++row.level;
    return true;
}

// The whole queue goes back at once, so no row stays queued on a prerequisite that was itself only
// queued.
void LearningQueue::Cancel() {
    for (Row& row : _rows) {
        row.level -= row.upgrades;
        row.upgrades = 0;
    }
    _neededResearchPoints = 0;
    _neededMoney = 0;
}

LearningQueue::Applied LearningQueue::Apply() {
    _surchargeHintDue = false;
    if (_office < 0 || !HasQueue()) return Applied::Nothing;
    // Pays first: whatever changed since the levels were queued, a queue the balances no longer cover
    // commits nothing.
    if (Data::GetInt("ResearchPoints", 0) < _neededResearchPoints ||
        !FinanceController::RemoveMoney(_neededMoney, Key(_office), "Researches", true, false)) {
        AudioController::PlaySound("error");
        return Applied::Refused;
    }
    int levels = 0;
    for (Row& row : _rows) {
        if (row.upgrades <= 0) continue;
        levels += row.upgrades;
        ProgressionHooks::AddXp(5 * row.upgrades);
        // The row's level already includes the queued ones, so it is stored as it stands.
        Data::SetInt(LevelKey(_office, row.id), row.level);
        if (_office == 0 || _office == 1) {
            const int first = _office == 0 ? 34 : 33;  // RAM type, size and clock
            static constexpr std::array<const char*, 3> MaxKeys = {"MaxRamType", "MaxRamSize", "MaxRamClock"};
            if (row.id >= first && row.id < first + 3) {
                const char* key = MaxKeys[static_cast<size_t>(row.id - first)];
                // Both lines write the same three keys, and the larger value wins, so a weaker
                // component never lowers the figure.
                Data::SetInt(key, std::max(Data::GetInt(key, 0), Data::ComponentValue(_office, row.id, row.level)));
            }
        }
        // Only the count is cleared. The raised level stays and becomes the base for the next
        // queue.
        row.upgrades = 0;
    }

    const int open = std::clamp(Data::GetInt("OfficesUnlocked", 1), 1, 4);
    // With a single open line the multipliers are left alone.
    if (open >= 2) {
        const std::string selected = Key(_office) + "ResearchesMultiplier";
        if (Data::GetInt("GameMode", 0) == 2) {
            for (int o = 0; o < Variables::OfficesCount; ++o) {
                if (o == _office || !LineOpen(o)) continue;
                const std::string key = Key(o) + "ResearchesMultiplier";
                Data::SetInt(key, std::clamp(Multiplier(o) - 5 * levels, 50, 300));
            }
            // The rise grows with the number of open lines. Three levels with three lines open add
            // 2 * 3 * 2 = 12 here and take 15 from each other open line, so 95 becomes 107 and the
            // next queue costs 7 percent more.
            const int m = std::clamp(Multiplier(_office) + 2 * levels * (open - 1), 50, 300);
            Data::SetInt(selected, m);
            // The stored setting makes the hint a one-time event; later rises above 100 find it
            // already set.
            if (m > 100 && !Data::GetBoolSetting("AddResPrice", false)) {
                Data::SetBoolSetting("AddResPrice", true);
                _surchargeHintDue = true;
            }
        } else {
            Data::SetInt(selected, 50);
        }
    }

    // The totals still hold the prices charged while queuing, so the multiplier changes above
    // don't alter this payment. They must stay intact until the quest and monthly figures have
    // used them.
    Data::AddInt("ResearchPoints", -_neededResearchPoints, 0);
    ProgressionHooks::ProgressDailyQuest(4, _neededResearchPoints, -1);
    ProgressionHooks::ProgressDailyQuest(5, levels, -1);
    std::vector<int> spent = Data::GetIntArray("MonthlyRPSpent", std::vector<int>(10, 0));
    // A shorter stored array is padded with zeros before it is indexed by line.
    if (spent.size() < 10) spent.resize(10, 0);
    spent[static_cast<size_t>(_office)] += _neededResearchPoints;
    Data::SetIntArray("MonthlyRPSpent", spent);
    _neededResearchPoints = 0;
    _neededMoney = 0;
    return Applied::Done;
}

int LearningQueue::AffordableCount() {
    const int points = Data::GetInt("ResearchPoints", 0);
    const std::int64_t money = Data::GetLong("Balance", 0);
    int count = 0;
    for (int o = 0; o < Variables::OfficesCount; ++o) {
        if (!LineOpen(o)) continue;
        const int chars = static_cast<int>(Variables::ComponentKeys(o).size());
        for (int k = 0; k < chars; ++k) {
            const int max = MaxLevel(o, k);
            const int level = std::clamp(Data::GetInt(LevelKey(o, k), 0), 0, max);
            if (level >= max) continue;
            // Each next level is compared with the full balances on its own, not as a running sum.
            // With 100 points, two levels at 60 both count, though only one could be bought.
            if (points >= ResearchPrice(o, k, level) && money >= ResearchMoney(o, k, level)) ++count;
        }
    }
    return count;
}
