#include "game/GameAssembly.h"

#include "design/Creation.h"
#include "design/OSUtility.h"
#include "market/MarketRules.h"
#include "operations/Employees.h"
#include "progression/DailyQuests.h"
#include "progression/PathToGlory.h"
#include "progression/ProgressionScreens.h"
#include "progression/ShopController.h"
#include "release/Rating.h"
#include "shell/DesktopScreen.h"

namespace game {

void GameAssembly::Install() {
    MarketRules& rules = MarketRules::Get();
    rules.getParametrs = &Creation::GetParametrs;
    rules.getSmartphoneParametrs = &Creation::GetSmartphoneParametrs;
    rules.getTabletParametrs = &Creation::GetTabletParametrs;
    rules.osRecommendedPrice = &OSUtility::GetOSRecommendedPrice;
    rules.competitorRating = &Rating::GetCompetitorRating;
    rules.totalSalary = &Employees::GetTotalSalary;

    // The desktop's apps by slot (0 design, 1 research, 2 catalogue, 3 ladder, 4 upgrades, 5 staff, ...).
    shell::DesktopScreen::SetAppBuilder(0, [](engine::GameObject* holder, engine::GameObject* body) -> shell::App* {
        return Creation::BuildApp(holder, body);
    });
    shell::DesktopScreen::SetAppBuilder(3, [](engine::GameObject* holder, engine::GameObject* body) -> shell::App* {
        return PathToGlory::BuildApp(holder, body, progression::ScreenDailyQuests());
    });
    shell::DesktopScreen::SetAppBuilder(10, [](engine::GameObject* holder, engine::GameObject* body) -> shell::App* {
        return ShopController::BuildApp(holder, body, progression::ScreenDailyQuests());
    });
    shell::DesktopScreen::SetAppBuilder(5, [](engine::GameObject* holder, engine::GameObject* body) -> shell::App* {
        return Employees::BuildApp(holder, body);
    });
    // A special candidate's gems come from the progression's wallet (its notice when short).
    Employees::RemoveGems = [](int amount, bool showPanel) {
        if (auto* quests = DailyQuests::Instance()) return quests->RemoveGems(amount, showPanel);
        return Employees::WalletRemoveGems(amount);
    };
}

}  // namespace game
