#pragma once
// The desktop of the game screen: the app table and how apps open and close, the header, the side lists
// of developments and of products on sale with their daily refresh, the notification queues, the expense
// pop-ups, the taskbar and its app market, the discount panel and the desktop menu. One per game screen.
//
// Frame order (Update): general notices, app notices, expense pop-ups, progress notices, the held taskbar
// button, the delayed balance text, the open/close delay counts down, then the keys' links follow what
// is shown (UIControllerKeys.cpp).
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/HookToken.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class AnimatedLayoutVertical;
class BlurDisabler;
class MenuDevelopment;
class SellingComponent;

namespace engine {
class Button;
class Canvas;
class CanvasGroup;
class GameObject;
class Gradient;
class Image;
class Selectable;
class Sprite;
class Text;
}  // namespace engine

namespace ui {
class InputListSelector;
}  // namespace ui

namespace shell {

class App;
class AppItem;
class Office;
class TaskbarDrag;

class UIController : public engine::Component {
public:
    // Every app has a window slot; the first TaskbarSlots also have a taskbar button and a market row.
    // Slot 12, the benchmarks, opens only from the catalogue and the desktop menu.
    static constexpr int AppSlots = 13;
    static constexpr int TaskbarSlots = 12;
    static inline UIController* Instance = nullptr;

    // ---- notice records -----------------------------------------------------------------------------
    struct Notification {
        std::string Title;
        std::string Text;
        std::shared_ptr<engine::Sprite> Icon;
        std::function<void()> ClickAction;
        Notification(std::string title, std::string text, std::shared_ptr<engine::Sprite> icon,
                     std::function<void()> clickAction = nullptr)
            : Title(std::move(title)), Text(std::move(text)), Icon(std::move(icon)), ClickAction(std::move(clickAction)) {}
    };
    struct AppNotification {
        int AppID;
        std::string Text;
        std::function<void()> ClickAction;  // none given: opens the app of the slot
        std::string Sound;                  // blank: no sound
        AppNotification(int appID, std::string text, std::function<void()> clickAction = nullptr, std::string sound = "");
    };
    struct ProgressNotification {
        std::string Text;
        std::shared_ptr<engine::Sprite> Icon;
        engine::Color Color1, Color2;
        std::function<void()> ClickAction;
        ProgressNotification(std::string text, std::shared_ptr<engine::Sprite> icon, engine::Color color1,
                             engine::Color color2, std::function<void()> clickAction = nullptr)
            : Text(std::move(text)), Icon(std::move(icon)), Color1(color1), Color2(color2), ClickAction(std::move(clickAction)) {}
    };

    // ---- links other issues fill (empty: nothing happens) -------------------------------------------
    static inline bool* InPresentation = nullptr;  // Presentation.InPresentation once the release screen exists

    // ---- set up with the screen ---------------------------------------------------------------------
    // Apps and taskbar
    std::vector<engine::Ref<engine::Canvas>> menuCanvases;
    std::vector<std::shared_ptr<engine::Sprite>> appIcons;
    std::vector<std::string> appNames;
    std::vector<engine::Ref<engine::Image>> taskbarButtons;
    std::vector<engine::Ref<engine::Image>> taskbarPings;
    engine::Ref<engine::Image> openAppAnimImage;
    engine::Ref<engine::GameObject> addAppsButton;
    engine::Ref<engine::GameObject> addAppsPanel;
    engine::Ref<engine::CanvasGroup> addAppsCg;
    engine::Ref<engine::GameObject> taskbarAppsLayout;
    engine::Ref<engine::GameObject> addAppsParent;
    std::function<AppItem*(engine::GameObject* parent)> appItemTemplate;
    engine::Ref<engine::GameObject> taskbarParent;
    engine::Ref<TaskbarDrag> taskbarDrag;

    // Header and lists
    engine::Ref<engine::Selectable> defaultSelectable, sellingsListSelectable, developmentsListSelectable;
    engine::Ref<engine::GameObject> sellingsMaskRectTransform;
    engine::Ref<engine::GameObject> musicPausedButton;
    engine::Ref<engine::GameObject> leftPanel, osPatchPanel, governmentalOrderPanel;
    engine::Ref<engine::Image> osPatchProgressBar, governmentalOrderProgressBar;
    engine::Ref<engine::Text> osPatchProgressText, governmentalOrderProgressText;
    engine::Ref<engine::Text> balanceText, fansText, dateText, researchPointsText;
    std::array<engine::Ref<engine::Text>, 3> expensesTexts;
    std::vector<engine::Ref<engine::Image>> weekdayImage;
    engine::Ref<engine::CanvasGroup> salePanel;
    engine::Ref<engine::GameObject> sellingsSpeedObject, developmentsSpeedObject;
    engine::Ref<engine::Text> sellingsSpeedText, developmentsSpeedText;
    engine::Ref<AnimatedLayoutVertical> sellingsLayout, developmentsLayout;
    engine::Ref<engine::GameObject> sellingsParent, developmentsParent;
    std::function<SellingComponent*(engine::GameObject* parent)> sellingTemplate;
    std::function<MenuDevelopment*(engine::GameObject* parent)> developmentTemplate;
    std::vector<engine::Ref<Office>> offices;
    engine::Ref<Office> office;
    engine::Ref<engine::CanvasGroup> menuPanel;
    engine::Ref<engine::GameObject> mockDesktopEntry;  // the menu's computer entry, when there is one
    std::vector<engine::Ref<BlurDisabler>> backgroundElements;
    std::vector<engine::Color> officeBackgroundElementColors, officeBackgroundElementColorsNoBlur, officeExpensesColors;
    std::vector<engine::Ref<engine::Text>> balanceLabels;  // the finance screens' balance labels
    engine::Ref<engine::CanvasGroup> notEnoughMoneyPanel;
    std::shared_ptr<engine::Sprite> errorIcon;

    // Notices
    engine::Ref<engine::CanvasGroup> notificationCg;
    engine::Ref<engine::Image> notificationIcon;
    engine::Ref<engine::Text> notificationTitle, notificationDescription;
    engine::Ref<engine::CanvasGroup> appNotificationCanvasGroup;
    engine::Ref<engine::GameObject> appNotificationRT;
    engine::Ref<engine::Text> appNotificationText;
    engine::Ref<engine::CanvasGroup> progressNotificationCg;
    engine::Ref<engine::Text> progressNotificationText;
    engine::Ref<engine::Image> progressNotificationProgressBar;
    engine::Ref<engine::Gradient> progressNotificationGradient;
    engine::Ref<engine::Image> progressNotificationIcon;
    engine::Ref<engine::CanvasGroup> musicCanvasGroup;
    engine::Ref<engine::Text> musicText;

    // Keys and pads: the lists behind the three list selectables, the header's controls from left to
    // right, and each tutorial step's panel with its continue and skip buttons.
    engine::Ref<ui::InputListSelector> developmentsList, sellingsList, taskbarList;
    std::vector<engine::Ref<engine::Selectable>> headerSelectables;
    engine::Ref<engine::Selectable> taskbarHandleSelectable;
    struct TutorialKeys {
        engine::Ref<engine::GameObject> panel;
        engine::Ref<engine::Selectable> next, skip;
    };
    std::vector<TutorialKeys> tutorialKeys;

    // ---- state --------------------------------------------------------------------------------------
    std::vector<engine::Ref<App>> apps;
    int openedApp = 0;
    int openAppOnClose = -1;
    bool appOpened = false;

    // ---- lifecycle ----------------------------------------------------------------------------------
    UIController();
    ~UIController() override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // ---- apps ---------------------------------------------------------------------------------------
    void RegisterApp(App* app);  // an app's start step; a slot outside 0..12 registers nothing
    App* GetApp(int slot) const;
    engine::Image* TaskbarPing(int slot) const;
    engine::Image* TaskbarButton(int slot) const;
    void OpenApp(int slot);
    void OpenMarketApp(int slot);
    void CloseApp();
    void OpenAppFromMenu(int slot);
    void AppPointerDown(int slot);
    void AppPointerUp(int slot, bool over = true);  // let go off the button: no tap
    float AppDelay() const { return _appDelay; }
    bool FromMarket() const { return _fromMarket; }
    int CurrentAppPointerDown() const { return _currentAppPointerDown; }

    // ---- header and lists ---------------------------------------------------------------------------
    void DailyUpdate();
    static void UpdateMoney();
    static void UpdateFans();
    void UpdateResearchPoints();
    void AddDevelopment();
    void FinishDevelopment(int slot);
    void RemoveDevelopment(int slot);
    void AddSelling(const std::string& officeKey, int product);
    void RemoveSelling(int slot);
    void OpenSaleComponent(int slot);
    void SelectSalePercent(int percent);
    void CloseSalePanel();  // closing without a choice: nothing applied, its pause ends
    void UpdateBackgroundElementsColor(int level);
    void ClickMenuButton();
    void CloseMenuPanel();
    void MainMenu();
    void QuitApp();
    void UnpauseMusic();
    const std::vector<engine::Ref<MenuDevelopment>>& Developments() const { return _developments; }
    const std::vector<engine::Ref<SellingComponent>>& Sellings() const { return _sellingComponents; }
    engine::Color BackgroundElementsColor() const { return _backgroundElementsColor; }
    int SaleComponent() const { return _saleComponent; }
    bool MenuOpened() const { return _menuOpened; }
    bool SaleOpened() const { return _saleOpened; }

    // ---- notices ------------------------------------------------------------------------------------
    void ShowNotification(Notification notification);
    void ShowAppNotification(AppNotification notification);
    void ShowProgressNotification(ProgressNotification notification);
    void ShowExpenses(const std::string& title, std::int64_t amount);
    void ShowMusic(const std::string& title);
    void ClickNotification();
    void ClickAppNotification();
    void ClickProgressNotification();
    void CloseExpenseEvent(int slot);
    std::size_t QueuedNotifications() const { return _notificationsQueue.size(); }
    std::size_t QueuedAppNotifications() const { return _appNotificationsQueue.size(); }
    std::size_t QueuedProgressNotifications() const { return _progressNotificationsQueue.size(); }
    float NotificationDelay() const { return _notificationDelay; }
    float AppNotificationDelay() const { return _appNotificationDelay; }
    bool ExpenseShown(int slot) const { return slot >= 0 && slot < 3 && _expensesShown[slot]; }
    void OpenNotEnoughMoneyPanel();
    void CloseNotEnoughMoneyPanel();
    void ShowErrorNotification(const std::string& title, const std::string& text);
    void SetBalanceLabels(const std::string& text);

    // ---- taskbar and market -------------------------------------------------------------------------
    void StartApps();
    void AddApp(int slot);
    void RemoveApp(int slot);
    void ClickAddApps();
    bool AddAppsPanelOpened() const { return _addAppsPanelOpened; }
    const std::vector<engine::Ref<AppItem>>& AddApps() const { return _addApps; }

private:
    void Frame(float dt);
    void NotificationsStep(float dt);
    void AppNotificationsStep(float dt);
    void ExpensesStep(float dt);
    void ProgressNotificationsStep(float dt);
    void PointerStep(float dt);
    void BalanceStep(float dt);
    void KeysStep();
    void LinkLists();
    void LinkDesktop();
    void TutorialFocus();
    void CardFocus();
    void StartKeys();
    void CoverDesktopKeys(bool covered);
    bool Held() const;  // an app is shown or a release is in progress
    void BuildLists();
    void SetUpDevelopmentCard(MenuDevelopment* card, int slot);
    void SetUpSellingCard(SellingComponent* card, int slot, bool animateIn);
    void LayoutSellings(float time);
    void LayoutDevelopments(float time);
    void ShowStoreNotices();
    void Black(engine::GameObject* activate, engine::GameObject* deactivate, std::function<void()> change);
    void SetMenuCanvases(bool enabled);
    void Pause(bool open);
    static engine::Routine FollowOpen(UIController* self, int slot);
    static engine::Routine FollowClose(UIController* self, int slot);
    static engine::Routine DisableMenuLater(UIController* self);
    static engine::Routine ShowFor(engine::Ref<engine::CanvasGroup> group, float fadeIn, float stay, float fadeOut);
    void ProgressPanel(engine::GameObject* panel, engine::Image* bar, engine::Text* text, const char* generated,
                       const char* needed);

    HookToken _dailyHook;

    bool _fromMarket = false;
    int _currentAppPointerDown = -1;
    float _appPointerTime = 0.0f;
    float _appDelay = 0.0f;

    std::vector<engine::Ref<SellingComponent>> _sellingComponents;
    std::vector<engine::Ref<MenuDevelopment>> _developments;
    int _saleComponent = -1;
    bool _saleOpened = false;
    bool _menuOpened = false;
    bool _notEnoughMoneyOpened = false;
    engine::Color _backgroundElementsColor{0.1f, 0.12f, 0.16f, 0.8f};
    static inline bool _balanceUpdate = false;
    static inline float _balanceUpdateDelay = 0.0f;

    std::deque<Notification> _notificationsQueue;
    std::deque<AppNotification> _appNotificationsQueue;
    std::deque<ProgressNotification> _progressNotificationsQueue;
    std::function<void()> _notificationAction, _appNotificationAction, _progressNotificationAction;
    float _notificationDelay = 0.0f;
    float _appNotificationDelay = 3.0f;
    std::array<float, 3> _expensesDelays{};
    std::array<bool, 3> _expensesShown{};

    std::vector<engine::Ref<AppItem>> _addApps;
    bool _addAppsPanelOpened = false;

    int _tutorialShown = -1;                      // the step panel the keys last saw shown
    engine::Ref<engine::GameObject> _tutorialBack;  // where the keys were before it took them
    engine::Ref<engine::Selectable> _keysCard;      // the card the keys were last on or in
    bool _keysCovered = false;                      // the release screen lies over the desktop
    std::vector<std::pair<engine::Ref<engine::Selectable>, int>> _coveredModes;
};

}  // namespace shell
