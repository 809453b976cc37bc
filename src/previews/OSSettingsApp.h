#pragma once
// The mock desktop's settings app: dark theme, Wi-Fi, Bluetooth, sounds, notifications, night shift
// and a wallpaper picker. Nothing is stored.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Sprite;
}  // namespace engine

class OSApp;
class OSSettingRow;
class OSWallpaperTile;

class OSSettingsApp : public engine::Component {
public:
    static constexpr std::array<const char*, 7> SettingTitleKeys{"dark_theme", "wifi", "bluetooth", "sounds", "notifications", "night_shift",
                                                                 "wallpapers"};

    // The app on `window`, its rows and picker in `content`; `nightShift` is the desktop's tint.
    static OSSettingsApp* Build(OSApp* window, engine::GameObject* content, engine::GameObject* nightShift);

    engine::Ref<engine::GameObject> settingsScrollView;
    std::vector<std::shared_ptr<engine::Sprite>> settingsWhiteIcons, settingsColorIcons;
    engine::Ref<engine::CanvasGroup> settingsScrollViewCg, wallpaperSelectScrollView;
    engine::Ref<engine::GameObject> wallpapersParent;
    std::vector<engine::Ref<OSWallpaperTile>> tiles;
    engine::Ref<engine::GameObject> nightShiftObject;
    std::vector<engine::Ref<OSSettingRow>> rows;
    engine::Ref<OSApp> _osApp;
    bool _isLight = true;
    int _designLevel = 0;
    int _selWallpaper = -1;

    void OpenApp(int appDesignLevel, bool isLight);
    void CloseApp() {}
    void ToggleEnable(int id, bool b);
    void ButtonClick(int id);
    void SelectWallpaper(int id);
    void CloseWallpaperSelection();

private:
    void BuildTiles();
    engine::Ref<engine::GameObject> _pickerTitle;
};
