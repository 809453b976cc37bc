#include "game/GameAssembly.h"

#include "design/Creation.h"
#include "design/CreationServices.h"
#include "design/OSUtility.h"
#include "gamebench/GameTesting.h"
#include "market/CompaniesRating.h"
#include "market/MarketRules.h"
#include "market/News.h"
#include "market/Statistic.h"
#include "operations/Employees.h"
#include "progression/Achievements.h"
#include "progression/DailyQuests.h"
#include "progression/Sandbox.h"
#include "operations/Learning.h"
#include "operations/HackerAttackMiniGame.h"
#include "operations/Marketing.h"
#include "operations/RandomEvents.h"
#include "operations/Upgrades.h"
#include "previews/OSDesktopScreen.h"
#include "progression/PathToGlory.h"
#include "progression/ProgressionScreens.h"
#include "progression/ShopController.h"
#include "release/BenchmarksApp.h"
#include "release/CreatedList.h"
#include "release/NewsPreviewPanel.h"
#include "release/Rating.h"
#include "shell/DesktopScreen.h"
#include "shell/FeedbackForm.h"
#include "tools/Feedback.h"

namespace game {

namespace {
// The design wizard's closed-line notice is the upgrades app's panel.
class GameCreationServices : public CreationServices {
public:
    void ShowClosedOfficePanel() override { Upgrades::ShowClosedOfficePanel(); }
};
}  // namespace

void GameAssembly::Install() {
    MarketRules& rules = MarketRules::Get();
    rules.getParametrs = &Creation::GetParametrs;
    rules.getSmartphoneParametrs = &Creation::GetSmartphoneParametrs;
    rules.getTabletParametrs = &Creation::GetTabletParametrs;
    rules.osRecommendedPrice = &OSUtility::GetOSRecommendedPrice;
    rules.competitorRating = &Rating::GetCompetitorRating;
    rules.totalSalary = &Employees::GetTotalSalary;

    // The desktop's apps by slot (0 design, 1 research, 2 catalogue, 3 ladder, 4 upgrades, 5 staff, ...,
    // 11 statistics, 12 benchmarks).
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
    shell::DesktopScreen::SetAppBuilder(1, [](engine::GameObject* holder, engine::GameObject* body) -> shell::App* {
        return Learning::BuildApp(holder, body);
    });
    shell::DesktopScreen::SetAppBuilder(4, [](engine::GameObject* holder, engine::GameObject* body) -> shell::App* {
        return Upgrades::BuildApp(holder, body);
    });
    Learning::ShowClosedOfficePanel = &Upgrades::ShowClosedOfficePanel;
    Creation::SetServices(std::make_shared<GameCreationServices>());
    shell::DesktopScreen::SetAppBuilder(8, [](engine::GameObject* holder, engine::GameObject* body) -> shell::App* {
        return Marketing::BuildApp(holder, body);
    });
    shell::DesktopScreen::SetAppBuilder(2, [](engine::GameObject* holder, engine::GameObject* body) -> shell::App* {
        return CreatedList::BuildApp(holder, body);
    });
    shell::DesktopScreen::SetAppBuilder(BenchmarksApp::Slot, [](engine::GameObject* holder, engine::GameObject* body) -> shell::App* {
        return BenchmarksApp::BuildApp(holder, body);
    });
    // The news app's component also runs the rivals' schedule: its object stays active all game.
    shell::DesktopScreen::SetAppBuilder(6, [](engine::GameObject* holder, engine::GameObject* body) -> shell::App* {
        News* news = News::BuildApp(holder, body);
        NewsPreviewPanel::Build(news);  // a rival product's preview, over the feed
        return news;
    });
    shell::DesktopScreen::SetAppBuilder(7, [](engine::GameObject* holder, engine::GameObject* body) -> shell::App* {
        return CompaniesRating::BuildApp(holder, body);
    });
    // The ranking's product rows of the player open the catalogue on that product.
    CompaniesRating::OpenPlayerProduct = [](int office, int id) {
        if (CreatedList::Instance) CreatedList::Instance->OpenAppComponent(office, id);
    };
    // The achievements count in the game's progress whether or not their app is built.
    Statistic::SetAchievements(&Achievements::Info());
    shell::DesktopScreen::SetAppBuilder(9, [](engine::GameObject* holder, engine::GameObject* body) -> shell::App* {
        return Achievements::BuildApp(holder, body);
    });
    shell::DesktopScreen::SetMockDesktopOpener([] { OSDesktopScreen::Open(); });
    shell::DesktopScreen::SetSandboxOpener([] {
        if (auto* sandbox = Sandbox::Instance) sandbox->OpenSandbox();
    });
    // The statistics keep their records from the game screen's start, whether or not the app is opened.
    shell::DesktopScreen::SetAppBuilder(11, [](engine::GameObject* holder, engine::GameObject* body) -> shell::App* {
        return Statistic::BuildApp(holder, body);
    });
    // The catalogue's "test games" runs the game benchmark on the page's phone or tablet.
    CreatedList::TestGames = [](int office, int id) {
        GameTesting::SetDeviceAssembly(office, id);
        if (auto* screen = GameTesting::Instance) screen->OpenGameManager(false);
    };
    // The feedback form of the settings window and the desktop menu.
    shell::FeedbackForm::builder = [](engine::GameObject* root, std::function<void()> close) {
        return Feedback::Build(root, std::move(close))->feedbackPanel.Get();
    };
#ifdef PF_TESTER_BUILD
    shell::FeedbackForm::testerBuild = true;
#endif
}

void GameAssembly::BuildGameScreenParts(engine::GameObject* root) {
    // The attack's holder first: the events reach the mini-game through it.
    HackerAttackMiniGame::Build(root);
    RandomEvents::Build(root);
    GameTesting::Build(root);
}

}  // namespace game
