/*
 * Takes gem payments for the design wizard and shows its closed-office notice. A payment goes to
 * the game screen's wallet when there is one and otherwise to the "Gems" setting. Notices open on
 * the current Creation instance and are skipped without one. The recording variant logs each call
 * and then uses the same payment path, so a payment it lets through changes the real balance.
 */
#include "design/CreationServices.h"

#include "core/AudioController.h"
#include "core/Data.h"
#include "core/LanguageController.h"
#include "core/ProgressionHooks.h"
#include "design/Creation.h"

bool CreationServices::RemoveGems(int amount, bool showPanel) {
    // The game screen's wallet answers when it runs (its own notice and sound); this is the fallback.
    if (ProgressionHooks::HasWallet()) return ProgressionHooks::RemoveGems(amount, showPanel);
    const int gems = Data::GetIntSetting("Gems", 0);
    // A negative amount is refused too, because subtracting it would add gems. With 5 gems, paying
    // 5 leaves 0 and paying 6 fails.
    if (amount < 0 || gems < amount) {
        if (showPanel && Creation::Instance)
            Creation::Instance->ShowNotice(LanguageController::GetCapString("not_enough_gems"),
                                           LanguageController::GetCapString("not_enough_gems_text"));
        AudioController::PlaySound("error");
        return false;
    }
    Data::SetIntSetting("Gems", gems - amount);
    return true;
}

void CreationServices::ShowClosedOfficePanel() {
    auto* wizard = Creation::Instance;
    if (!wizard) return;
    std::string text;
    if (Data::GetBoolSetting("NewOfficesUnlocked", false)) {
        text = LanguageController::GetCapString("unlock_new_components_in_upgrades");
    } else {
        text = LanguageController::GetCapString("reach_path_to_glory_level");
        // A text without the placeholder is shown as it is; replace would throw on npos.
        if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, "9");
    }
    wizard->ShowNotice(LanguageController::GetCapString("office_closed"), text);
}

bool RecordingCreationServices::RemoveGems(int amount, bool showPanel) {
    calls.push_back("RemoveGems " + std::to_string(amount) + (showPanel ? " panel" : ""));
    if (!payGems) return false;
    // The notice stays closed here whatever was asked; the request survives in the recorded "
    // panel" suffix.
    return CreationServices::RemoveGems(amount, false);
}
