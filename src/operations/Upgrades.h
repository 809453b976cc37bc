#pragma once
// The upgrades app (desktop slot 4): the office level (seats and rent), the opening of further product
// lines, the factory (production cost) and the retail shops (sales), in four sections. The closed-line
// panel that the design and research apps show lives here too.
//
// The rules are statics on the store (Upgrades.cpp, Factory.cpp, Shops.cpp), so the day tick's factory
// step runs headless; the window shows them and hands the player's clicks to them.
#include <array>
#include <cstdint>
#include <string>

#include "core/HookToken.h"
#include "engine/Object.h"
#include "engine/Tween.h"
#include "shell/App.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Graphic;
class Image;
class Text;
}  // namespace engine

class Upgrades : public shell::App {
public:
    static constexpr int AppSlot = 4;
    static constexpr int Levels = 10;
    static inline Upgrades* Instance = nullptr;

    // ---- the figures in force for the running game (hard mode derived at each start) -----------------
    struct Figures {
        std::array<std::int64_t, Levels> officeMoney{};
        std::array<int, Levels> officeResearchPoints{};
        std::int64_t factoryBuildPrice = 25'000'000;
        std::int64_t factoryService = 500'000;
    };
    // The authored table (resources/Upgrades/office-levels.json) and the build figures, unscaled.
    static const Figures& Authored();
    // The figures of the given mode, derived from the authored ones (never scaled in place).
    static Figures ForMode(int gameMode);
    static inline Figures figures = ForMode(0);
    // Sets `figures` and the rents in force (`Variables::OfficeExpenses`) for the stored game mode.
    static void ApplyGameMode();

    // Stored values that index tables, read into range (logged when out of it).
    static int OfficeLevel();      // 0..9
    static int OfficesUnlocked();  // 1..4

    // ---- office level and product lines ----------------------------------------------------------------
    // Buys the next office level; false (the error sound, nothing changed) when short.
    static bool UpgradeOffice();
    struct LinePrice {
        std::int64_t money = 0;
        int researchPoints = 0;
        int gems = 0;
    };
    static LinePrice OpenPrice(int office);
    static bool LineOpen(int office);
    // Opens a product line; false (the error sound, nothing changed) when short or already open.
    static bool OpenLine(int office);

    // ---- the factory --------------------------------------------------------------------------------------
    static constexpr int BuildDays = 50;
    static constexpr int BuildReduction = 25;
    static bool FactoryBuilt();
    static int FactoryCooldown();  // days left, never negative
    static bool FactoryRunning() { return FactoryCooldown() > 0; }
    static bool FactoryAtTop();
    static int FactoryGemPrice();
    // The duration and reduction the next upgrade gives, as the click charges and the upgrade computes.
    static int NextUpgradeDays();
    static int Reduction();      // r: the percentage the factor takes off now
    static int NextReduction();  // r'
    // The day tick's step: one day less; at zero the build or upgrade completes.
    static void FactoryDailyUpdate();
    static void FinishUpgrade();
    // The factory button's paying steps; false (the error sound) when refused.
    static bool BuildFactory();
    static bool UpgradeFactory();
    static bool FinishFactoryWithGems();

    // ---- the shops ---------------------------------------------------------------------------------------
    static int GetShopOpenPrice(int n);
    static int GetShopExpenses(int n);
    static int GetShopAddSales(int n);
    static int ShopsNumber();  // never negative
    static bool UnlockShops();
    static bool OpenNewShop();
    static bool CloseShop();
    // "+3.6%": a figure in tenths of a percent with its decimal.
    static std::string Tenths(int tenths);

    // ---- the app --------------------------------------------------------------------------------------
    static Upgrades* BuildApp(engine::GameObject* holder, engine::GameObject* body);
    // The notice that the company has no such product line yet, with its way to the ladder or here.
    static void ShowClosedOfficePanel();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Open() override;
    void Close() override {}
    void OpenInfo() override;

    void SelectSection(int section);
    void SwitchUpgradeOffice(int step);
    void UpgradeOfficeClick();
    void SelectNewOffice(int office);
    void OpenOfficeClick();
    void ClickFactoryButton();
    void ClickFactoryBackButton();
    void UnlockShopsClick();
    void OpenNewShopClick();
    void CloseShopClick();
    void UpdateIndicators();
    void UpdateSpecialResearches();
    void UpdateOfficeUpgrade();
    void UpdateNewOfficeButton();
    void UpdateFactories();
    void UpdateShops();
    void CloseClosedOfficePanel();

    int SelectedSection() const { return _selectedSection; }
    int ViewedLevel() const { return _selOfficeLevel; }
    int ViewedLine() const { return _selOpenOffice; }
    bool FactoryViewOpen() const { return _factoryUpgradeClicked; }

    // ---- set up by BuildApp ---------------------------------------------------------------------------
    struct Tab {
        engine::Ref<engine::Button> button;
        engine::Ref<engine::Graphic> fill;
        engine::Ref<engine::Image> icon;
    };
    std::array<Tab, 4> tabs;
    std::array<engine::Ref<engine::CanvasGroup>, 4> sections;
    std::array<engine::Ref<engine::GameObject>, 4> covers;
    engine::Ref<engine::GameObject> strip;  // the sections side by side, 1600 apart
    engine::Ref<engine::Text> balanceText, pointsText, gemsText;
    // office
    engine::Ref<engine::Image> officePicture, officeCover;  // the cover fades over a change of the viewed level
    engine::Ref<engine::Text> officeText;
    engine::Ref<engine::Button> buyButton, leftArrow, rightArrow;
    // lines
    std::array<engine::Ref<engine::Button>, 4> lineButtons;
    std::array<engine::Ref<engine::Graphic>, 4> lineFills;
    std::array<engine::Ref<engine::Image>, 4> linePreviews;
    engine::Ref<engine::Text> lineTitle, linePriceText;
    engine::Ref<engine::Button> openLineButton;
    // factory
    engine::Ref<engine::Image> factoryPicture, factoryBar;
    engine::Ref<engine::Text> factoryText;
    engine::Ref<engine::Button> factoryButton, factoryBackButton;
    // shops
    engine::Ref<engine::GameObject> shopsLocked, shopsOpen;
    engine::Ref<engine::Button> unlockShopsButton, openShopButton, closeShopButton;
    engine::Ref<engine::Text> shopsText, openShopText, closeShopText;
    // the closed-line panel
    engine::Ref<engine::CanvasGroup> closedPanel;
    engine::Ref<engine::Text> closedText;
    engine::Ref<engine::Button> ladderButton, upgradesButton;

private:
    void ShowSection(int section, bool selected);

    int _selectedSection = -1;
    int _selOfficeLevel = 0;
    int _selOpenOffice = -1;
    float _delay = 0.0f;
    bool _factoryUpgradeClicked = false;
    HookToken _factoryHook;
    engine::Tween _officeSwitch;
};
