// The factory's rules: build, upgrades, the countdown of the day tick, the gem finish.
#include <algorithm>
#include <cmath>

#include "core/AudioController.h"
#include "core/CustomDebug.h"
#include "core/Data.h"
#include "core/LanguageController.h"
#include "core/Numbers.h"
#include "core/ProgressionHooks.h"
#include "market/FinanceController.h"
#include "operations/Upgrades.h"
#include "shell/UIController.h"

// A non-zero service cost is what marks the factory as built. FinishUpgrade writes it only when
// the building time has run out, so a factory under construction still counts as not built.
bool Upgrades::FactoryBuilt() { return Data::GetLong("FactoryService", 0) != 0; }

int Upgrades::FactoryCooldown() {
    const int stored = Data::GetInt("FactoryUpgradeCooldown", 0);
    if (stored < 0) {
        // A damaged save: no step runs (rather than a free upgrade every day).
        CustomDebug::LogError("FactoryUpgradeCooldown " + std::to_string(stored) + " read as 0");
        Data::SetInt("FactoryUpgradeCooldown", 0);
        return 0;
    }
    return stored;
}

// 0.2 is the same floor that FinishUpgrade clamps the multiplier to, so the two numbers must
// change together.
bool Upgrades::FactoryAtTop() { return FactoryBuilt() && Data::GetFloat("FactoryMultiplier", 1.0f) <= 0.2f; }

// One gem for every three full days left, from 3 to 25: 5 days cost 3, 30 days cost 10, and from
// 75 days on the price stays at 25.
int Upgrades::FactoryGemPrice() { return std::clamp(FactoryCooldown() / 3, 3, 25); }

int Upgrades::NextUpgradeDays() { return std::clamp(Data::GetInt("FactoryDays", 0) + 5, 0, 100); }

int Upgrades::Reduction() {
    return 100 - numbers::ToInt(Data::GetFloat("FactoryMultiplier", 1.0f) * 100.0f);
}

// Must use the same formula as FinishUpgrade, or the promised reduction differs from the one
// received. At a multiplier of 0.9 the step is 0.1 x 0.15 = 0.015, so the next factor is 0.885,
// cut to 88, and the result is 12.
int Upgrades::NextReduction() {
    // What the upgrade computes: the factor m - clamp((1 - m) x 0.15, 0.01, 0.05), at least 0.2, cut after x 100.
    const float m = Data::GetFloat("FactoryMultiplier", 1.0f);
    const float s = std::clamp((1.0f - m) * 0.15f, 0.01f, 0.05f);
    const float next = std::clamp(m - s, 0.2f, 1.0f);
    return std::clamp(100 - numbers::ToInt(next * 100.0f), 0, 80);
}

// The shortened countdown is stored before FinishUpgrade runs. Zero means that nothing is under
// way, so a countdown of 1 finishes on this tick and the next tick returns at once.
void Upgrades::FactoryDailyUpdate() {
    int days = FactoryCooldown();
    if (days == 0) return;
    Data::SetInt("FactoryUpgradeCooldown", --days);
    if (days <= 0) FinishUpgrade();
}

// Applies the result of a build or an upgrade. Which of the two it was is not stored: it follows
// from FactoryBuilt, so the service cost has to stay at zero until the first build is done.
void Upgrades::FinishUpgrade() {
    if (!FactoryBuilt()) {
        Data::SetLong("FactoryPrice", figures.factoryBuildPrice);
        Data::SetInt("FactoryDays", BuildDays);
        Data::SetFloat("FactoryMultiplier", (100.0f - BuildReduction) / 100.0f);
        Data::SetLong("FactoryService", figures.factoryService);
        Data::SetInt("FactoryLevel", 1);
        ProgressionHooks::AddXp(100);
    } else {
        // FactoryPrice holds what the next upgrade will cost. The first upgrade costs the build
        // price, and each finished one multiplies it by 1.75, so 1000 becomes 1750.
        Data::SetLong("FactoryPrice", numbers::ToLong(static_cast<float>(Data::GetLong("FactoryPrice", 0)) * 1.75f));
        Data::SetInt("FactoryDays", NextUpgradeDays());
        const float m = Data::GetFloat("FactoryMultiplier", 1.0f);
        const float s = std::clamp((1.0f - m) * 0.15f, 0.01f, 0.05f);
        const float next = std::clamp(m - s, 0.2f, 1.0f);
        Data::SetFloat("FactoryMultiplier", next);
        // The whole-number division comes before the multiplication, so an odd amount is rounded
        // down first: 101 gives 50 and then 150.
        Data::SetLong("FactoryService", Data::GetLong("FactoryService", 0) / 2 * 3);
        if (next <= 0.2f) Data::SetBool("MaxFactoryLevel", true);
        const int level = Data::AddInt("FactoryLevel", 1, 0);
        ProgressionHooks::AddXp(50 * level);
    }
    Data::SetInt("FactoryUpgradeCooldown", 0);
    if (auto* desktop = shell::UIController::Instance)
        desktop->ShowAppNotification({AppSlot, LanguageController::GetCapString("upgrade_finished"), nullptr, "success"});
    if (auto* app = Instance) {
        app->ClickFactoryBackButton();
        app->UpdateFactories();
    }
}

// The money is taken before the countdown starts. If the payment is refused, no factory value has
// changed and the player can try again.
bool Upgrades::BuildFactory() {
    if (FactoryBuilt() || FactoryRunning()) return false;
    if (!FinanceController::RemoveMoney(figures.factoryBuildPrice, "N", "Factory build", false, false)) {
        AudioController::PlaySound("error");
        return false;
    }
    AudioController::PlaySound("building");
    Data::SetInt("FactoryUpgradeCooldown", BuildDays);
    return true;
}

bool Upgrades::UpgradeFactory() {
    if (!FactoryBuilt() || FactoryRunning() || FactoryAtTop()) return false;
    if (!FinanceController::RemoveMoney(Data::GetLong("FactoryPrice", 0), "N", "Factory upgrade", false, false)) {
        AudioController::PlaySound("error");
        return false;
    }
    AudioController::PlaySound("building");
    Data::SetInt("FactoryUpgradeCooldown", NextUpgradeDays());
    return true;
}

// Sets the countdown to 1 and runs the day tick, so a finish bought with gems takes the same path
// as one reached by waiting: 1 becomes 0 and FinishUpgrade follows.
bool Upgrades::FinishFactoryWithGems() {
    if (!FactoryRunning()) return false;
    if (!ProgressionHooks::RemoveGems(FactoryGemPrice(), false)) {
        AudioController::PlaySound("error");
        return false;
    }
    AudioController::PlaySound("success");
    Data::SetInt("FactoryUpgradeCooldown", 1);
    FactoryDailyUpdate();
    return true;
}
