#include "game/ShellGame.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "core/Data.h"
#include "core/DataComponent.h"
#include "core/TimeController.h"
#include "engine/Application.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Device.h"
#include "engine/EventSystem.h"
#include "engine/FileSystem.h"
#include "engine/InputField.h"
#include "engine/InstanceLock.h"
#include "engine/Navigation.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "engine/TextLayout.h"
#include "engine/Toggle.h"
#include "engine/Screens.h"
#include "engine/Sprite.h"
#include "engine/World.h"
#include "market/FinanceController.h"
#include "operations/Employees.h"
#include "market/CompaniesRating.h"
#include "market/MarketPanels.h"
#include "market/News.h"
#include "market/MarketScreen.h"
#include "operations/Learning.h"
#include "operations/Marketing.h"
#include "operations/RandomEvents.h"
#include "operations/Upgrades.h"
#include "market/Statistic.h"
#include "previews/OSDesktopScreen.h"
#include "release/BenchmarksApp.h"
#include "release/BenchmarksController.h"
#include "release/CopiesPanel.h"
#include "platform/BuildSettings.h"
#include "platform/NetworkDate.h"
#include "progression/AdsController.h"
#include "progression/ProgressionScreens.h"
#include "release/CreatedList.h"
#include "release/Presentation.h"
#include "release/PresentationComponent.h"
#include "release/Rating.h"
#include "game/GameAssembly.h"
#include "gamebench/GameTesting.h"
#include "core/Animations.h"
#include "core/AudioController.h"
#include "shell/AdvertNotice.h"
#include "shell/BlurController.h"
#include "core/LanguageController.h"
#include "shell/DesktopScreen.h"
#include "shell/UIController.h"
#include "shell/FoundingState.h"
#include "shell/HalloweenMenuAnimator.h"
#include "shell/RectTransformScaler.h"
#include "shell/SafeAreaController.h"
#include "shell/Initialization.h"
#include "shell/InitializationController.h"
#include "ui/InputController.h"
#include "shell/MainMenuUI.h"
#include "shell/MenuScreen.h"
#include "shell/MusicController.h"
#include "shell/NotificationsController.h"
#include "shell/SavePrefab.h"
#include "shell/SceneController.h"
#include "shell/SettingsScript.h"
#include "ui/Builders.h"
#include "shell/SocialPlatformsController.h"
#include "ui/PanelStack.h"
#include "platform/Mail.h"
#include "tools/Feedback.h"
#include "tools/TestingTools.h"
#ifdef PF_DEVELOPER_BUILD
#include "tools/DeveloperScreen.h"
#include "tools/DevellopingUtile.h"
#include "tools/GoogleTranslator.h"
#endif

#include <cstdio>
#include <memory>
#include <cstdlib>
#include <string_view>

using namespace shell;

namespace game {


void ShellGame::CreateServices() {
    // The store's long-lived object counts played time and saves on focus loss, window close, quit and
    // SIGTERM/SIGINT. The store itself starts at once: the screen being built reads it.
    if (!Data::Inited) Data::Initialize();
    if (!DataComponent::Instance()) engine::GameObject::Create("Data")->AddComponent<DataComponent>();
    Data::Hooks().logoNotLoaded = [] { MainMenuUI::ShowLogoNotLoaded(); };
    Data::Hooks().switchScene = [](std::string_view scene) { SceneController::LoadScene(std::string(scene)); };

    SceneController::Create();
    if (!SocialPlatformsController::Instance()) {
        auto* object = engine::GameObject::Create("SocialPlatformsController");
        auto* social = object->AddComponent<SocialPlatformsController>();
        social->disableCloudFeatures = platform::BuildSettings::Get().disableCloudFeatures;
    }
    if (!NotificationsController::Instance())
        engine::GameObject::Create("NotificationsController")->AddComponent<NotificationsController>();
    if (!MusicController::Instance()) engine::GameObject::Create("MusicController")->AddComponent<MusicController>();
    AdsController::Create();
#ifdef PF_TESTER_BUILD
    TestingTools::Create(true);
#else
    TestingTools::Create(false);
#endif
#ifdef PF_DEVELOPER_BUILD
    Utils::DeveloperKey::Create();
#endif
}

void ShellGame::BuildMainScene() {
    auto* root = engine::GameObject::Create("Canvas");
    root->Transform().Stretch();
    root->AddComponent<engine::Canvas>();
    root->AddComponent<RectTransformScaler>();
    auto* wallpaper = root->AddComponent<engine::Image>();
    wallpaper->SetSprite(engine::Sprite::Load("sprites/screens/desktop"));

    // The screen's controllers wake and start in this order (src/shell/README.md): Animations, AudioController,
    // TimeController, FinanceController, DailyQuests, UIController, TrainingController, LeaderboardsController, SafeAreaController,
    // BlurController, InputController.
    auto* controllers = engine::GameObject::Create("GameController");
    auto* animations = controllers->AddComponent<Animations>();
    AudioController::CreateStandard(controllers);  // the screen's interface sounds
    controllers->AddComponent<TimeController>();
    controllers->AddComponent<FinanceController>();
    auto* daily = progression::AddDailyQuests(controllers);  // after the clock, before the desktop and its apps
    DesktopScreen::Build(root, controllers);
    progression::BuildDailyPanels(daily, root);
    progression::BuildGameScreenParts(controllers);  // the leaderboard reports, the sandbox editor, the service's screens
    // The rating and the benchmarks before the market: the rivals' first products are rated and listed.
    if (!Rating::Instance()) engine::GameObject::Create("Rating", root)->AddComponent<Rating>();
    if (!BenchmarksController::Instance())
        engine::GameObject::Create("BenchmarksController", root)->AddComponent<BenchmarksController>();
    MarketScreen::Build(root);
    Presentation::Build(root);
    CopiesPanel::Build(root);
    GameAssembly::BuildGameScreenParts(root);  // the random events and the hacker attack
    controllers->AddComponent<SafeAreaController>();
    controllers->AddComponent<BlurController>()->blurCanvas = root->GetComponent<engine::Canvas>();
    controllers->AddComponent<ui::InputController>();
    // The keys' frame stands on its own layer: the desktop's canvas is off behind an open app.
    ui::InputController::BuildHighlight(nullptr);

    AdvertNotice::Build();  // a rewarded advert asked for with none ready says so
    // The black cover of app fades and panel switches, above everything.
    auto* cover = engine::GameObject::Create("BlackCover");
    cover->Transform().Stretch();
    cover->AddComponent<engine::Canvas>()->SetSortOrder(60);
    auto* black = cover->AddComponent<engine::Image>();
    black->SetColor(engine::Color{0, 0, 0, 0});
    animations->blackHider = engine::Ref<engine::Graphic>(black);
    cover->SetActive(false);
}

void ShellGame::RegisterScreens() {
    GameAssembly::Install();
    // Texts mark gems with "^" and research points with "`": drawn as their icons everywhere.
    engine::TextLayout::SetInlineIcon(U'^', "sprites/icons/text-gem");
    engine::TextLayout::SetInlineIcon(U'`', "sprites/icons/text-research");
    RectTransformScaler::Install();  // every screen is laid out on the fitted size
    // Read by components that wake before the screen's input controller.
    ui::InputController::IsMobile = engine::Device::IsMobilePlatform();
    if (!engine::Screens::Exists("InitializationScene"))
        engine::Screens::Register("InitializationScene", 0, [] {
            CreateServices();
            InitializationController::Build();
        });
    if (!engine::Screens::Exists("SampleScene"))
        engine::Screens::Register("SampleScene", 1, [] {
            CreateServices();
            MenuScreen::Build();
        });
    if (!engine::Screens::Exists("MainScene"))
        engine::Screens::Register("MainScene", 2, [] {
            CreateServices();
            BuildMainScene();
        });
#ifdef PF_DEVELOPER_BUILD
    if (!engine::Screens::Exists(Utils::DeveloperScreen::SceneName))
        engine::Screens::Register(Utils::DeveloperScreen::SceneName, 3, [] {
            CreateServices();
            Utils::DeveloperScreen::Build();
        });
#endif
}

void ShellGame::StageScreenshot(const std::string& panel, const std::string& focus, int event) {
    if (!focus.empty())
        if (auto* object = engine::World::Instance().Find(focus)) {
            engine::EventSystem::Instance().SetSelectedGameObject(object);
            engine::Navigation::SetKeysDriving(true);  // the keys' highlight frame shows on it
        }
    if (MarketPanels::Stage(panel)) return;
#ifdef PF_DEVELOPER_BUILD
    // The developer screen with replies in its output and the translation button pressed.
    if (auto* console = Utils::DevellopingUtile::Instance(); console && panel == "developer") {
        for (const char* line : {"setlong.Balance.5000000", "getlong.Balance", "GETINT.Score", "setintarray.Scores.3|1|2",
                                 "getintarray.Scores", "totaldays.1.3.2012", "setint.Gems", "hello"})
            console->Execute(line);
        if (auto* data = Utils::DataScreen::Instance()) {
            for (int i : {1, 2, 3}) data->translateToggles[static_cast<size_t>(i)]->SetIsOn(true);
            data->markToggles[1]->SetIsOn(true);
            data->rewriteToggle->SetIsOn(true);
            // A picture never writes the game's files, and asks only this machine: a closed local port.
            data->langSaveInput->SetText((engine::FileSystem::DataFolder() / "translation-preview").string());
            if (auto* translator = Utils::GoogleTranslator::Instance; translator && translator->Endpoint().empty())
                translator->endpoint = "https://127.0.0.1:9/";
            data->Translate();
        }
        return;
    }
#endif
    // The feedback form on each subject ("feedback-0".."feedback-2"), and a short message flashing.
    if (panel.rfind("feedback", 0) == 0 && MainMenuUI::Instance()) {
        auto* menu = MainMenuUI::Instance();
        if (menu->LanguageShown()) menu->CloseLanguagePanel();  // a first run's choice would cover it
        menu->MenuButtonClick(4);
        if (menu->feedbackPanel) menu->panels->Show(menu->feedbackPanel);
        if (auto* form = Feedback::Current()) {
            form->SelectSubject(panel.size() > 9 ? panel[9] - '0' : 0);
            if (panel == "feedback-flash") {
                form->messageInput->SetText("Crash");
                form->SendClick();
            } else {
                form->messageInput->SetText("The factory finished a day early, but the office still showed it building.");
                form->contactInfoInput->SetText("tester@example.test");
            }
        }
        return;
    }
    if (event >= 0 && RandomEvents::Instance) {
        RandomEvents::Instance->StageSample(event, panel);
        return;
    }
    // The mock desktop computer over the game screen ("os-desktop...", see OSDesktopScreen::StageSample).
    if (panel.rfind("os-desktop", 0) == 0) {
        OSDesktopScreen::StageSample(panel);
        return;
    }
    if (auto* desktop = UIController::Instance) {
        if (panel == "market") desktop->ClickAddApps();
        if (panel == "menu") desktop->ClickMenuButton();
        if (panel == "discount") desktop->OpenSaleComponent(0);
        if (panel == "zoom" || panel == "app") desktop->OpenApp(0);
        if (panel.rfind("staff", 0) == 0) desktop->OpenApp(5);
        if (panel.rfind("office", 0) == 0 && Employees::Instance) Employees::Instance->StageSample(panel);
        // "app<slot>" opens that app, "app<slot>-<section>" one of its sections (research, upgrades, marketing).
        if (panel.size() > 3 && panel.rfind("app", 0) == 0 && std::isdigit(static_cast<unsigned char>(panel[3]))) {
            const int slot = std::atoi(panel.c_str() + 3);
            const auto dash = panel.find('-');
            const int section = dash == std::string::npos ? -1 : std::atoi(panel.c_str() + dash + 1);
            desktop->OpenApp(slot);
            if (section >= 0) {
                if (slot == Learning::AppSlot && Learning::Instance) Learning::Instance->SelectSmartphoneSection(section);
                if (slot == Upgrades::AppSlot && Upgrades::Instance) Upgrades::Instance->SelectSection(section);
                if (slot == Marketing::AppSlot && Marketing::Instance) Marketing::Instance->SelectSection(section);
            }
        }
        // "catalogue-S-O": the catalogue on office O (default the phones) in section S (default 0).
        if (panel.rfind("catalogue", 0) == 0 && CreatedList::Instance) {
            desktop->OpenMarketApp(2);
            int section = 0, office = 0;
            if (panel.size() > 10) section = panel[10] - '0';
            if (panel.size() > 12) office = panel[12] - '0';
            CreatedList::Instance->SelectOffice(office);
            CreatedList::Instance->SelectSection(section);
        }
        // "statistics" and "benchmarks": those apps over the sample's records (they open behind the fade).
        if (panel == "statistics") desktop->OpenMarketApp(11);
        if (panel.rfind("gamemanager", 0) == 0 && GameTesting::Instance) GameTesting::Instance->StageSample(panel);
        if (panel == "benchmarks") {
            BenchmarksApp::StageSample();
            desktop->OpenMarketApp(BenchmarksApp::Slot);
        }
        if (auto* release = Presentation::Instance; release && (panel == "release" || panel == "tiers" || panel == "keynote" || panel == "overview")) {
            // The release screen with the sample's finished products; then the tiers, a keynote, its overview.
            release->ReleaseComponent();
            if (panel != "release") {
                Data::SetBoolSetting("PresentationsUnlocked", true);
                Data::SetBoolSetting("PresentationInfoShown", true);
                for (const auto& row : release->Components())
                    if (auto* r = row.Get(); r && r->OfficeID() != 3 && release->selectedComponents.size() < 2) r->Click();
                release->ContinueClick();
            }
            if (panel == "keynote" || panel == "overview") release->PresentationClick(2);
            if (panel == "overview") {
                release->SkipPresentationAnimation();
                release->PresentationContinueClick();
            }
        }
        // "news-item", "ranking-N" (view N), "ranking-card", "ranking-offer", "quarterly-report".
        if (auto* news = News::Instance(); news && (panel == "news-item" || panel.rfind("news-preview", 0) == 0)) {
            desktop->OpenMarketApp(News::AppSlot);
            news->OpenNew(Data::GetInt("NewId", 1) - 2);
            // "news-preview-S": its first product's preview in section S.
            if (panel.rfind("news-preview", 0) == 0) {
                news->OpenComponentPreview(0);
                if (panel.size() > 13) news->SelectPreviewSection(panel[13] - '0');
            }
        }
        if (auto* ranking = CompaniesRating::Instance; ranking && panel.rfind("ranking", 0) == 0) {
            desktop->OpenMarketApp(CompaniesRating::AppSlot);
            if (panel.size() == 9 && std::isdigit(static_cast<unsigned char>(panel[8]))) ranking->SelectSection(panel[8] - '0');
            if (panel == "ranking-card" || panel == "ranking-offer") ranking->OpenCompanyInfo(5);
            if (panel == "ranking-offer") {
                Data::SetLong("Balance", 5'000'000'000LL);
                ranking->ClickBuyCompany();
            }
        }
        if (auto* ranking = CompaniesRating::Instance; ranking && panel == "quarterly-report") {
            TimeController::Month = 3;
            ranking->MonthlyUpdate();
        }
        if (panel.rfind("release-", 0) == 0)
            if (auto* copies = CopiesPanel::Instance()) copies->StageSample(panel.substr(8));
        if (panel == "notices") {
            desktop->ShowProgressNotification({"Quest complete: release 2 products", nullptr, engine::Color{0.36f, 0.42f, 1.0f, 1},
                                               engine::Color{0.49f, 0.95f, 1.0f, 1}});
            desktop->ShowExpenses(LanguageController::GetCapString("monthly_expenses"), 1'250'000);
            desktop->ShowExpenses(LanguageController::GetCapString("marketing_expenses"), 86'000);
        }
        return;
    }
    auto* menu = MainMenuUI::Instance();
    if (!menu) return;
    if (!panel.empty() && menu->LanguageShown()) menu->CloseLanguagePanel();  // a first run's choice would cover it
    static const std::pair<const char*, int> buttons[] = {{"name", 1}, {"rivals", 2}, {"saves", 3}, {"settings", 4}};
    for (const auto& [name, id] : buttons)
        if (panel == name) menu->MenuButtonClick(id);
    if (panel == "rename") {
        menu->MenuButtonClick(3);
        if (auto* settings = SettingsScript::Instance(); settings && !settings->Rows().empty()) settings->Rows()[0]->EditClick();
    }
    if (panel == "poll") menu->panels->Open(menu->pollPanel);
    if (panel == "mode")
        if (auto* wizard = Initialization::Instance()) menu->panels->Open(wizard->modePanel);
    if (panel == "gallery")
        if (auto* wizard = Initialization::Instance()) wizard->GetImageFromGallery();
    if (panel == "other-game")
        if (auto* icon = engine::World::Instance().Find("Canvas/OtherGame"))
            if (auto* button = icon->GetComponent<engine::Button>()) button->Press();
}

int ShellGame::RunGame(int argc, char** argv) {
    std::string screenshot, screen = "InitializationScene";
    std::string panel, menuTheme, focus, sampleSlot;  // screenshots of the menu: a panel open, a theme, a focused object
    std::string sampleDesktop;                         // screenshots of the game: "" none, "cards" or "patch"
    std::string language;                              // a language code ("de") or number for the picture
    int frames = 60;
    int event = -1;  // a random event forced on the game screen
    int width = 1600, height = 900;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--screenshot" && i + 1 < argc) screenshot = argv[++i];
        else if (arg == "--frames" && i + 1 < argc) frames = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--screen" && i + 1 < argc) screen = argv[++i];
        else if (arg == "--panel" && i + 1 < argc) panel = argv[++i];
        else if (arg == "--menu-theme" && i + 1 < argc) menuTheme = argv[++i];
        else if (arg == "--focus" && i + 1 < argc) focus = argv[++i];
        else if (arg == "--event" && i + 1 < argc) event = std::atoi(argv[++i]);
        else if (arg == "--sample-slot" && i + 1 < argc) sampleSlot = argv[++i];
        else if (arg == "--language" && i + 1 < argc) language = argv[++i];
        else if (arg == "--size" && i + 1 < argc) {
            const std::string size = argv[++i];
            const auto x = size.find('x');
            if (x != std::string::npos) {
                width = std::max(1, std::atoi(size.substr(0, x).c_str()));
                height = std::max(1, std::atoi(size.substr(x + 1).c_str()));
            }
        } else if (arg == "--sample-desktop") {
            sampleDesktop = "cards";
            if (i + 1 < argc && std::string_view(argv[i + 1]) == "patch") sampleDesktop = argv[++i];
        }
    }
    RegisterScreens();

    if (!screenshot.empty()) {
        engine::Application::Options options;
        options.headless = true;
        options.offscreen = true;
        options.width = width;
        options.height = height;
        engine::Application app(options);
        if (!app.Start()) return 1;
        // Pictures never wait for the network: the daily features take the device's date.
        platform::NetworkDate::Set(std::make_unique<platform::DeviceNetworkDate>());
        if (!language.empty()) {
            // In memory only, as the language panel would set it.
            int number = -1;
            for (int n = 0; n < LanguageController::LanguageCount; ++n)
                if (LanguageController::LanguageCodes[static_cast<size_t>(n)] == language || std::to_string(n) == language) number = n;
            if (number < 0) {
                std::fprintf(stderr, "Unknown language %s: use a code such as de, hi, zh-CN\n", language.c_str());
                return 1;
            }
            Data::Initialize();
            Data::SetIntSetting("Language", number);
            Data::Language = number;
            LanguageController::UpdateLanguage();
        }
        if (menuTheme == "halloween") {
            // In memory only: the picture shows the unlocked look without storing it.
            Data::Initialize();
            Data::SetBoolSetting("HaloweenMenuUnlocked", true);
            Data::SetBoolSetting("HaloweenMenuSelected", true);
        }
        if (!sampleSlot.empty()) {
            // A first slot to show in the list, for pictures of an empty data folder.
            Data::Initialize();
            if (Data::GetIntSetting("SavesAmount", 0) == 0) {
                Data::StartNewSlot(0);
                Data::SetIntSetting("SavesAmount", 1);
                Data::SetString("CompanyName", sampleSlot);
                Data::SetStringSetting("SaveDate0", "14.03.2013");
                Data::SetStringSetting("SaveBalance0", "18,250,000$");
                Data::SetIntSetting("SaveGameMode0", 1);
            }
        }
        if (!sampleDesktop.empty()) {
            // In memory only: a desktop full of cards, the tutorial done unless it is the picture asked for.
            Data::Initialize();
            DesktopScreen::FillSample(sampleDesktop == "patch");
            if (panel == "release" || panel == "tiers" || panel == "keynote" || panel == "overview") Presentation::FillSample();
            if (panel.rfind("catalogue", 0) == 0 || panel == "benchmarks" || panel.rfind("gamemanager", 0) == 0) CreatedList::FillSample();
            if (panel == "statistics") Statistic::FillSample();
            if (panel == "app6" || panel.rfind("news", 0) == 0 || panel == "app7" || panel.rfind("ranking", 0) == 0 ||
                panel == "quarterly-report") {
                News::FillSample();
                CompaniesRating::FillSample();
            }
            Data::SetBoolSetting("TrainingFinished", panel != "tutorial");
            Data::SetBoolSetting("BaseTrainingPassed", panel != "tutorial");
        }
        if (MarketPanels::IsStaged(panel)) {
            // The market's panels over a founded game (a data folder without one gets it), the tutorial
            // done in memory.
            Data::Initialize();
            if (Data::GetIntSetting("SavesAmount", 0) == 0) {
                NewGameChoice founding;
                founding.companyName = "Foundry";
                FoundingState::ApplyNewGame(founding);
            }
            Data::SetBoolSetting("TrainingFinished", true);
            Data::SetBoolSetting("BaseTrainingPassed", true);
        }
        engine::Screens::Load(screen);
        SceneController::CurrentScene = SceneController::SceneIndex(screen);
        for (int i = 0; i < frames; ++i) {
            if (i == 2) StageScreenshot(panel, "", event);
            // The staff app's pages once its window has opened: "staff-" + the page (Employees::StageSample).
            if (i == 40 && panel.rfind("staff", 0) == 0 && Employees::Instance)
                Employees::Instance->StageSample(panel.size() > 6 ? panel.substr(6) : "");
            // The focus goes on once the panel is shown (a panel that opens takes the keys' focus).
            if (i == std::max(3, frames - 15)) StageScreenshot("", focus);
            app.StepFrame(1.0f / 60.0f);
        }
        if (!app.SaveScreenshot(screenshot)) {
            std::fprintf(stderr, "Pocket Foundry could not write the screenshot %s\n", screenshot.c_str());
            return 1;
        }
        return 0;
    }

    // One copy of the game per data folder; a second one leaves the data untouched.
    std::unique_ptr<engine::InstanceLock> instance;
    const auto folder = engine::FileSystem::DataFolder();
    if (engine::InstanceLock::Acquire(folder, instance) == engine::InstanceLock::Result::HeldElsewhere) {
        engine::InstanceLock::ReportHeldElsewhere(
            "Pocket Foundry", "Pocket Foundry is already running with the data folder " + folder.string() +
                                  "; close that copy first (this one exits without touching the data).");
        return 3;
    }

    // The window opens at the largest 16:9 size the display's usable area holds (a title bar's room kept).
    engine::Application::Options windowed;
    if (const auto area = engine::Device::UsableDisplayArea()) {
        const auto [width, height] = engine::Device::LargestSixteenByNine(area->first, area->second - 40);
        windowed.width = width;
        windowed.height = height;
    }
    engine::Application app(windowed);
    std::string error;
    if (!app.Start(&error)) {
        std::fprintf(stderr, "Pocket Foundry cannot open its window: %s\n", error.c_str());
        return 2;
    }
    app.SetFullScreen(InitializationController::OnBeforeSplashScreen());
    engine::Screens::Load(screen);
    SceneController::CurrentScene = SceneController::SceneIndex(screen);
    const int code = app.Run();
    // A mail still on its way gets two seconds, then it waits in the outbox.
    platform::Mail::Instance().Shutdown(2.0);
    return code;
}

}  // namespace game
