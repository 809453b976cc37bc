#include "game/GameAssembly.h"

#include "design/Creation.h"
#include "design/OSUtility.h"
#include "market/MarketRules.h"
#include "market/Statistic.h"
#include "operations/Employees.h"
#include "progression/PathToGlory.h"
#include "progression/ProgressionScreens.h"
#include "progression/ShopController.h"
#include "release/CreatedList.h"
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
    shell::DesktopScreen::SetAppBuilder(2, [](engine::GameObject* holder, engine::GameObject* body) -> shell::App* {
        return CreatedList::BuildApp(holder, body);
    });
    // The statistics keep their records from the game screen's start, whether or not the app is opened.
    shell::DesktopScreen::SetAppBuilder(11, [](engine::GameObject* holder, engine::GameObject*) -> shell::App* {
        return holder->AddComponent<Statistic>();
    });
}

}  // namespace game
