#pragma once
// The live preview of an operating system: wallpaper, home screen, lock screen, installer and logo panel
// drawn from a system's levels, design values and colours. One preview serves phones and one tablets;
// the design wizard draws the system in design on it, a drawn device runs it on its screen and the
// preview can fill the display.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Selectable.h"
#include "engine/Tween.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class RoundedImage;
class Sprite;
class Text;
}  // namespace engine

class OSInstallPanel;

class MobileOSPreview : public engine::Component {
public:
    // What a drawn device needs to run a system: its names, design string, values and logo.
    struct OsData {
        std::string seriesName;
        std::string versionName;
        std::string designString;
        std::vector<int> addValues;
        std::shared_ptr<engine::Sprite> logo;
    };
    struct Wallpaper {
        std::shared_ptr<engine::Sprite> sprite;
        engine::Color lightThemeColor, darkThemeColor;
        engine::Color lightThemeBackgroundElementsColor, lightThemeTextAndIconsColor;
        engine::Color darkThemeBackgroundElementsColor, darkThemeTextAndIconsColor;
    };
    // One lock-screen design; any of its cards may be absent.
    struct LockScreen {
        engine::Ref<engine::GameObject> root, content, widgets;
        std::vector<engine::Ref<engine::GameObject>> notifications;
        engine::Ref<engine::GameObject> musicPlayer, liveActivity;
    };
    // One dock design: its root and the app icons it always carries.
    struct Taskbar {
        engine::Ref<engine::GameObject> root;
        std::vector<engine::Ref<engine::Image>> icons;
    };
    struct IconSet {
        std::vector<std::shared_ptr<engine::Sprite>> icons;  // one per app, in app order
    };
    struct Notification {
        int appId = 0;
        std::string text;
    };
    struct Song {
        std::string title, band;
        std::shared_ptr<engine::Sprite> albumCover;
    };
    enum class ProgressUnit { Distance = 0, Time = 1 };
    struct LiveActivity {
        std::string title;
        std::shared_ptr<engine::Sprite> icon;
        engine::Color iconColor = engine::Color::White();
        ProgressUnit progressUnit = ProgressUnit::Time;
        int maxValue = 0;
    };

    static inline MobileOSPreview* SmartphoneOS = nullptr;
    static inline MobileOSPreview* TabletOS = nullptr;
    // The family every preview text uses: the font of the last design applied to either preview.
    static inline std::string Font = "Sans";
    // The house design string a rival keeps for a line; filled by the rivals' news when it starts.
    static inline std::function<std::string(int officeID, int company)> companyDesigns;

    // company -1 the player, 0..11 a rival; nothing for any other company or a missing record.
    static std::optional<OsData> GetOsData(int company, int id);
    // Builds a preview under `parent` (its design area until the first design) with its tables loaded.
    static MobileOSPreview* Build(engine::GameObject* parent, bool isTablet);

    explicit MobileOSPreview(bool tablet = false) : isTablet(tablet) {}

    const bool isTablet;
    std::vector<std::shared_ptr<engine::Sprite>> osLogos;
    std::vector<Wallpaper> wallpapers;
    std::vector<IconSet> iconSets;
    std::vector<Taskbar> taskbars;
    std::vector<LockScreen> lockScreens;
    std::vector<engine::Ref<OSInstallPanel>> installers;
    std::vector<Notification> notifications;
    std::vector<Song> songs;
    std::vector<LiveActivity> liveActivities;
    std::vector<std::shared_ptr<engine::Sprite>> voiceAssistants;  // by level - 1

    engine::Ref<engine::Image> logoImage;
    engine::Ref<engine::Text> osNameText, osSeriesText, osVersionText;
    engine::Ref<engine::GameObject> buttonsGroup, handlesGroup;
    engine::Ref<engine::GameObject> fullScreenPanel, fullScreenPreviewArea, fullScreenButtonsArea;
    engine::Ref<engine::Image> background, loadingBackground, loadingLogo;

    // The widgets refresh on these.
    engine::Listeners<> fontUpdatedEvent, themeUpdateEvent;

    // Theme state the widgets read.
    bool IsLight = true;
    engine::Color BackgroundElementsColor = engine::Color::White();
    engine::Color TextAndIconsColor = engine::Color::Black();
    int animationsLevel = 0;
    // Size of the rectangle the preview fills; the unlock swipe measures against its height.
    engine::Vector2 areaSize{505, 900};

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // Levels int[36], design values int[8], colours [8]; no area: the full-screen area.
    void UpdateDesign(const std::string& seriesName, const std::string& versionName, const std::vector<int>& values,
                      const std::vector<int>& designValues, const std::vector<engine::Color>& colors,
                      engine::GameObject* area, engine::GameObject* buttonsArea, engine::GameObject* handlesArea);
    // Re-applies everything from the stored design.
    void UpdateDesign();
    // 0 home screen, 1 lock screen, 2 installer, 3 logo panel.
    void ChangePreviewTypeInstantly(int id);
    void ClickPreviewTypeButton(int id);
    int GetPreviewType() const { return _previewType; }
    int PreviewType() const { return _previewType; }
    void ShowVoiceAssistant(int level);
    // Refused (false) for no target or one without width or height.
    bool RunOnDevice(engine::GameObject* target);
    void DisableOnDevice();
    void OpenFullScreenPreview();
    void CloseFullScreenPreview();
    void OnToggleEnabled(int id) { OnToggleChanged(id, true); }
    void OnToggleDisabled(int id) { OnToggleChanged(id, false); }
    void OnToggleChanged(int id, bool b);
    bool Toggle(int id) const;

    std::pair<std::shared_ptr<engine::Sprite>, std::string> GetRandomNotification();
    // Empty when the list is.
    std::optional<Song> GetRandomSong();
    std::optional<LiveActivity> GetRandomActivity();
    const LockScreen* GetLockScreen() const;

    bool OnDevice() const { return _onDevice; }
    bool FullScreen() const { return _fullScreen; }
    engine::GameObject* View(int type) const { return _views[static_cast<std::size_t>(type)].Get(); }
    engine::Image* ViewButton(int type) const;
    engine::GameObject* FullScreenButton() const { return _fullScreenButton.Get(); }
    std::shared_ptr<engine::Sprite> CurrentLogo() const;
    std::string FullName() const;
    const std::vector<bool>& AppsAvailable() const { return _appsAvailable; }
    // The home grid's masks (20 - n are in use) and their corner scale.
    engine::GameObject* HomeMask(int i) const;
    float HomeMaskCornerScale(int i) const;
    // The installer shown and the lock screen content, for the widgets and tests.
    OSInstallPanel* CurrentInstaller() const;
    engine::GameObject* LockContent() const;

private:
    void LoadTables();
    void BuildDocks(engine::GameObject* home);
    void BuildLockScreens(engine::GameObject* lock);
    void BuildFullScreen(engine::GameObject* anyParent);
    void LayOutButtons(bool column);
    void Place(engine::GameObject* area);
    void ApplyLockScreen();
    void ApplyHomeScreen();
    void ApplyZoom(int view);
    void ApplyLogoPanel();
    void ApplyInstaller();
    void ShowHandles(bool shown);
    // A stored index clamped into its list, logged once per kind.
    int Index(const char* what, int value, int count);

    std::array<engine::Ref<engine::GameObject>, 4> _views;
    std::array<engine::Ref<engine::Image>, 4> _buttons;
    engine::Ref<engine::GameObject> _fullScreenButton;
    std::vector<engine::Ref<engine::GameObject>> _homeMasks;
    std::vector<engine::Ref<engine::RoundedImage>> _homeIcons;
    std::vector<float> _cornerScales = std::vector<float>(20, 1000.0f);
    std::vector<engine::Ref<engine::GameObject>> _voicePanels;
    engine::Ref<engine::GameObject> _osPreviewArea, _osButtonsArea, _osHandlesArea;
    engine::Tween _fullScreenStep, _voiceStep, _handlesStep;

    std::string _seriesName, _versionName;
    int _appsDesignLevel = 0, _homeScreenDesignLevel = 0, _lockScreenDesignLevel = 0, _installerLevel = 0;
    bool _darkModeSupport = false;
    int _integratedWallpapers = 0, _voiceAssistantLevel = 0;
    std::vector<bool> _appsAvailable = std::vector<bool>(20, false);
    int _wallpaper = 0, _fontId = 0, _logoBgGradientAngle = 0, _logoId = 0, _logoGradientAngle = 0, _logoTextType = 0,
        _logoFontId = 0;
    std::vector<engine::Color> _colors = std::vector<engine::Color>(8, engine::Color::White());

    int _previewType = 0;
    bool _onDevice = false, _fullScreen = false;
    bool _notificationsEnabled = true, _musicPlaying = true, _widgetsEnabled = true, _liveActivityEnabled = true;
    std::pair<int, int> _lastNotifications{-1, -1};
    std::vector<std::string> _logged;
};
