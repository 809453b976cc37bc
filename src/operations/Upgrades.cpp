// The upgrades' rules for the office level and the product lines, and the figures of the game mode.
#include "operations/Upgrades.h"

#include <algorithm>
#include <limits>

#include <nlohmann/json.hpp>

#include "core/AudioController.h"
#include "core/CustomDebug.h"
#include "core/Data.h"
#include "core/ProgressionHooks.h"
#include "core/Variables.h"
#include "engine/Resources.h"
#include "market/FinanceController.h"
#include "engine/GameObject.h"
#include "shell/Office.h"
#include "shell/UIController.h"

namespace {
// Holds the price tables of the current game mode and uses them to sell office levels and product
// lines. Authored reads the base table once, ForMode adapts a copy, and ApplyGameMode publishes it
// in the shared figures, which UpgradeOffice then reads; so ApplyGameMode has to run before
// upgrades are priced for a mode. Both purchases check every cost before they take anything, then
// update the saved data and the desktop if there is one.
std::string Key(int office) { return std::string(Variables::OfficeKeys[static_cast<size_t>(office)]); }

// Limits the value only for the caller and leaves the stored number as it is: a stored
// OfficesUnlocked of 7 is returned as 4. The results can therefore index the tables directly.
int Clamped(const char* key, int fallback, int lo, int hi) {
    const int stored = Data::GetInt(key, fallback);
    const int value = std::clamp(stored, lo, hi);
    // Remembers the last number reported, so reading the same bad value again and again does not
    // fill the log.
    static int logged = std::numeric_limits<int>::min();
    if (value != stored && logged != stored) {
        logged = stored;
        CustomDebug::LogError(std::string(key) + " " + std::to_string(stored) + " read as " + std::to_string(value));
    }
    return value;
}
}  // namespace

// The table is built on the first call and kept. It is taken whole or not at all: a wrong level
// count or one bad entry drops everything read so far in favour of the built-in figures.
const Upgrades::Figures& Upgrades::Authored() {
    static const Figures authored = [] {
        Figures f;
        const auto text = engine::Resources::LoadText("Upgrades/office-levels");
        // Parsing without exceptions yields a discarded value for broken text, which then fails
        // the object test below.
        const auto json = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
        bool read = json.is_object() && json.contains("levels") && json["levels"].is_array() && json["levels"].size() == Levels;
        if (read)
            for (size_t l = 0; l < static_cast<size_t>(Levels); ++l) {
                const auto& level = json["levels"][l];
                if (!level.is_object() || !level.contains("money") || !level["money"].is_number_integer() ||
                    !level.contains("researchPoints") || !level["researchPoints"].is_number_integer()) {
                    read = false;
                    break;
                }
                // Negative figures become zero, so an upgrade can never pay the player.
                f.officeMoney[l] = std::max<std::int64_t>(0, level["money"].get<std::int64_t>());
                f.officeResearchPoints[l] = std::max(0, level["researchPoints"].get<int>());
            }
        if (!read) {
            // The game's own table, so a damaged data file never gives free offices.
            CustomDebug::LogError("Office levels unreadable: Upgrades/office-levels");
            f.officeMoney = {500'000, 1'000'000, 5'000'000, 15'000'000, 40'000'000, 100'000'000, 200'000'000, 400'000'000, 700'000'000,
                             1'200'000'000};
            f.officeResearchPoints = {0, 10, 25, 50, 100, 200, 300, 450, 600, 800};
        }
        return f;
    }();
    return authored;
}

Upgrades::Figures Upgrades::ForMode(int gameMode) {
    // Works on a copy; changing the authored table would double the prices again at each call.
    Figures f = Authored();
    if (gameMode == 2) {
        for (auto& money : f.officeMoney) money *= 2;
        // Whole-number arithmetic drops the half: 25 points become 37.
        for (auto& points : f.officeResearchPoints) points = points * 3 / 2;
        f.factoryBuildPrice = 50'000'000;
        f.factoryService = 750'000;
    }
    return f;
}

void Upgrades::ApplyGameMode() {
    const int mode = Data::GetInt("GameMode", 0);
    figures = ForMode(mode);
    // Computed from the default expenses and not from the current ones, so repeated calls do not
    // compound and leaving mode 2 restores the normal values.
    for (size_t l = 0; l < Variables::OfficeExpenses.size(); ++l)
        Variables::OfficeExpenses[l] = mode == 2 ? Variables::OFFICE_DEFAULT_EXPENSES[l] * 3 / 2 : Variables::OFFICE_DEFAULT_EXPENSES[l];
}

int Upgrades::OfficeLevel() { return Clamped("OfficeLevel", 0, 0, Levels - 1); }
int Upgrades::OfficesUnlocked() { return Clamped("OfficesUnlocked", 1, 1, 4); }

bool Upgrades::UpgradeOffice() {
    // The prices are those of the level being entered: going from level 0 to 1 costs entry 1,
    // which is 1'000'000 in the built-in table.
    const int level = OfficeLevel() + 1;
    if (level >= Levels) return false;
    const std::int64_t money = figures.officeMoney[static_cast<size_t>(level)];
    const int points = figures.officeResearchPoints[static_cast<size_t>(level)];
    if (Data::GetInt("ResearchPoints", 0) < points || Data::GetLong("Balance", 0) < money) {
        AudioController::PlaySound("error");
        return false;
    }
    AudioController::PlaySound("building");
    Data::AddInt("ResearchPoints", -points, 0);
    FinanceController::RemoveMoney(money, "N", "Office upgrade", true, false);
    Data::SetInt("OfficeLevel", level);
    Data::SetInt("OfficeCapacity", Variables::OfficeCapacities[static_cast<size_t>(level)]);
    // The rent comes from the expenses that ApplyGameMode adjusted, so mode 2 pays half as much
    // again.
    Data::SetLong("OfficeRent", Variables::OfficeExpenses[static_cast<size_t>(level)]);
    if (auto* desktop = shell::UIController::Instance) {
        // The desktop shows the new office and takes its colours.
        if (auto* old = desktop->office.Get()) old->Owner()->SetActive(false);
        if (level < static_cast<int>(desktop->offices.size())) desktop->office = desktop->offices[static_cast<size_t>(level)].Get();
        desktop->UpdateBackgroundElementsColor(level);
        if (auto* now = desktop->office.Get()) now->Owner()->SetActive(true);
        desktop->UpdateResearchPoints();
    }
    ProgressionHooks::ProgressDailyQuest(11, 1, -1);
    // Reaching level 1 gives 50 experience and level 2 gives 75.
    ProgressionHooks::AddXp(25 * level + 25);
    if (level == 2) {
        ProgressionHooks::IncreaseLevel(2);
        ProgressionHooks::CollectFreeReward(1);
    }
    return true;
}

// The range test comes first because Key indexes an array with the number.
bool Upgrades::LineOpen(int office) { return office >= 0 && office < 4 && Data::GetBool(Key(office) + "Unlocked", false); }

// Money and research points depend on how many lines are unlocked, scaled by the line's own
// multiplier. An unknown line gets a default price.
Upgrades::LinePrice Upgrades::OpenPrice(int office) {
    LinePrice price;
    if (office < 0 || office > 3) return price;
    const int n = OfficesUnlocked();
    const int m = Variables::OfficeOpenMultipliers[static_cast<size_t>(office)];
    price.money = Variables::OfficeOpenPrices[static_cast<size_t>(n)] * m;
    price.researchPoints = Variables::OfficeOpenResearchPoints[static_cast<size_t>(n)] * m;
    // No gems are asked if this line was opened before in any save slot, or if no line has yet
    // been opened through OpenLine; otherwise a multiplier of 2 means 50 gems.
    const bool free = Data::GetBoolSetting(Key(office) + "Unlocked", false) || !Data::GetBoolSetting("FreeOfficeUnlock", false);
    price.gems = free ? 0 : 25 * m;
    return price;
}

bool Upgrades::OpenLine(int office) {
    if (office < 0 || office > 3 || LineOpen(office)) return false;
    // The price must be fixed before the marks below are written, since they feed into OpenPrice:
    // setting FreeOfficeUnlock first would charge gems for the free opening.
    const LinePrice price = OpenPrice(office);
    if (Data::GetLong("Balance", 0) < price.money || Data::GetInt("ResearchPoints", 0) < price.researchPoints ||
        Data::GetIntSetting("Gems", 0) < price.gems) {
        AudioController::PlaySound("error");
        return false;
    }
    Data::SetBoolSetting("FreeOfficeUnlock", true);
    AudioController::PlaySound("success");
    FinanceController::RemoveMoney(price.money, Key(office), "Office unlock", true, false);
    Data::AddInt("ResearchPoints", -price.researchPoints, 0);
    if (auto* desktop = shell::UIController::Instance) desktop->UpdateResearchPoints();
    if (price.gems > 0) {
        Data::AddIntSetting("Gems", -price.gems, 0);
        ProgressionHooks::GemsChanged();  // every gem label shows what is left
    }
    Data::SetBool(Key(office) + "Unlocked", true);
    // The save's own mark opens the line in this game; this one in the settings outlives it and
    // waives the gems next time.
    Data::SetBoolSetting(Key(office) + "Unlocked", true);
    Data::SetInt("OfficesUnlocked", OfficesUnlocked() + 1);
    ProgressionHooks::AddXp(50 * Variables::OfficeOpenMultipliers[static_cast<size_t>(office)]);
    return true;
}
