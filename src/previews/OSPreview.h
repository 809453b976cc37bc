#pragma once
// The shell of the mock desktop computer: boot, installer, login page, desktop with its wallpaper
// colour, taskbar of one of seven styles, start panel, widgets, toasts and nine app windows. Driven
// only by a design handed to InitializeOS and by the user's clicks; nothing it does is stored.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Selectable.h"
#include "engine/Tween.h"

namespace engine {
struct AudioClip;
class AudioSource;
class CanvasGroup;
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace engine

class OSApp;
class OSInstallPanel;
class OSLogInPanel;
class OSPreviewSafeArea;
class OSWidget;

class OSPreview : public engine::Component {
public:
    static constexpr int AppCount = 9;
    static constexpr int TaskbarStyles = 7;
    static constexpr int ButtonsPerRow = 10;

    // The shell of the screen that is open, or null.
    static inline OSPreview* Instance = nullptr;

    struct Wallpaper {
        std::shared_ptr<engine::Sprite> sprite;
        engine::Color lightThemeDefaultColor, darkThemeDefaultColor;
        std::array<engine::Color, 2> backgroundElementsColors, textsColors;  // 0 light, 1 dark
    };
    // The arguments of InitializeOS, reopenApps apart.
    struct Design {
        std::string title;
        int appsDesignLevel = 0, windowDesignLevel = 0, taskbarDesignLevel = 0;
        bool darkThemeAvailable = false;
        int wallpapersAvailable = 0;
        std::vector<int> appLevels;
        int widgetsLevel = 0;
        bool isLight = true;
        int wallpaper = 0;
        engine::Color wallpaperColor = engine::Color::White();
        engine::Color backgroundElementsColor = engine::Color::White();
        engine::Color textAndIconsColor = engine::Color::Black();
        int font = 0;
        std::shared_ptr<engine::Sprite> logo;
        engine::Color logoColor1 = engine::Color::White(), logoColor2 = engine::Color::White();
        float logoGradientAngle = 0.0f;
        int animationsLevel = 0, installLevel = 0, loginLevel = 0;
    };

    // ---- design state
    std::string _title;
    int appsDesignLevel = 0, windowDesignLevel = 0, _taskbarDesignLevel = 0;
    bool darkThemeAvailable = false;
    int wallpapersAvailable = 0;
    std::vector<int> appLevels = std::vector<int>(AppCount, 1);
    int _widgetsLevel = 0;
    bool isLight = true;
    int wallpaperID = 0;
    engine::Color backgroundElementsColor = engine::Color::White(), textAndIconsColor = engine::Color::Black();
    int fontID = 0;
    std::string font = "Sans";
    std::shared_ptr<engine::Sprite> logo;
    engine::Color _logoColor1 = engine::Color::White(), _logoColor2 = engine::Color::White();
    float _logoGradientAngle = 0.0f;
    int animationsLevel = 1;
    int _installPanelLevel = 0, _loginPanelLevel = 0;

    // ---- run state
    bool _notificationsEnabled = true;
    std::function<void()> _notificationClickAction;
    bool _startPanelOpened = false;
    int appSiblingIndex = 10;
    int safeAreaState = 0;
    engine::Vector2 safeAreaSize{0, 0};
    float safeAreaBound = 0.0f;
    std::vector<engine::Ref<OSPreviewSafeArea>> safeAreas;
    engine::Ref<engine::Image> gameManagerButton;

    // ---- set-up data
    engine::Ref<engine::Image> osLoadingImage, osLoadingLogo, osLoadingBar;
    engine::Ref<engine::CanvasGroup> defaultCg, logInCg, installCg;
    std::vector<engine::Ref<OSInstallPanel>> installPanels;
    std::vector<engine::Ref<OSLogInPanel>> logInPanels;
    std::vector<Wallpaper> wallpapers;
    engine::Ref<engine::Image> background;
    std::vector<engine::Ref<engine::GameObject>> taskbarBackgrounds;
    std::vector<engine::Ref<engine::GameObject>> topBars;
    std::vector<std::vector<engine::Ref<engine::Image>>> taskbarButtons;  // one row per style
    std::vector<engine::Ref<engine::CanvasGroup>> startPanel;
    std::vector<engine::Ref<OSApp>> apps;
    std::vector<std::shared_ptr<engine::Sprite>> level1AppIcons, level2AppIcons, level3AppIcons;
    std::vector<engine::Ref<OSWidget>> widgets;
    std::shared_ptr<engine::AudioClip> notificationSound;
    engine::Ref<engine::AudioSource> notificationAudioSource;
    std::vector<engine::Ref<engine::CanvasGroup>> notificationPanels;
    std::vector<engine::Ref<engine::Text>> notificationTitles, notificationDescriptions;
    std::vector<engine::Ref<engine::Image>> notificationIcons;
    std::vector<engine::Ref<engine::Image>> logoImages;
    std::vector<engine::Ref<engine::Text>> fontTexts;

    engine::Listeners<engine::Color> backgroundElementsUpdateEvent, textAndIconsUpdateEvent;
    engine::Listeners<bool> themeChangedEvent;
    // The flag of the last theme broadcast, for themed elements that start after it.
    std::optional<bool> lastThemeBroadcast;

    // Runs after every stage change and window opening, for the keys (the screen's builder sets it).
    std::function<void()> onLayoutChanged;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void InitializeOS(const Design& design, bool reopenApps);
    void InitializeOS();
    void EditWallpaper(int id);
    void EditTheme(bool light);
    void EnableSounds(bool b);
    void EnableNotifications(bool b) { _notificationsEnabled = b; }

    void StartOSPreview();
    void OpenOsInstallPanel();
    void FinishOsInstallment();
    void OpenLogInPage();
    void ClickLogIn();
    void OpenDefaultPreview();
    void ClickReload();
    void ClickOff();
    void ClickStartPanel();

    // False (and logged) for a side or corner scale of 0 or less.
    bool SetPreviewSize(float width, float height, float screenCornersPixelsPerUnitMultiplier);
    void SetSafeAreaState(int id);

    void OpenApp(int id) { OpenApp(id, true); }
    void OpenApp(int id, bool anim);

    void ShowNotification(const std::string& title, const std::string& description, std::shared_ptr<engine::Sprite> icon, bool autoClose,
                          std::shared_ptr<engine::AudioClip> sound, std::function<void()> clickAction);
    void ClickNotification();

    int TaskbarDesignLevel() const { return _taskbarDesignLevel; }
    int WidgetsLevel() const { return _widgetsLevel; }
    engine::Color BackgroundColor() const;
    // The app style's icon set (third for any other level).
    const std::vector<std::shared_ptr<engine::Sprite>>& IconSet(int level) const;
    // The toast panel of the current style.
    engine::CanvasGroup* NotificationPanel() const;
    // The front window, or null.
    OSApp* FrontWindow() const;

    // The stored design, as InitializeOS() re-applies it (wallpaper -1).
    Design CurrentDesign() const;

private:
    void ApplyWallpaperAndTheme(bool reopenApps);
    void CloseStartPanel(bool fade);
    void HideBootLayers();
    engine::Tween _toastClose;
    engine::Tween _boot, _login, _install;
    void Changed();
};
