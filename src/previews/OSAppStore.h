#pragma once
// The mock desktop's app store: ten built-in apps whose icons it fetches once (the only part of the
// mock that uses the network), a category filter, a detail page, and installs that are only a timed
// animation. It sits on the mock layer's always-active root, its window by reference, so a batch of
// icons or an install goes on while the window is hidden. Nothing is stored.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "shell/PictureLoader.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class RoundedImage;
class ScrollRect;
class Sprite;
class Text;
}  // namespace engine

class OSApp;
class OSAppStoreAppRow;

class OSAppStore : public engine::Component {
public:
    struct OSAppStoreAppData {
        std::string title, description, logoLink, developer;
        int category = 0;
        float rating = 0;
        std::string price;
    };
    static constexpr std::array<const char*, 2> CategoryNames{"Apps", "Games"};
    // Icon downloads: https or "resource:" only, and small.
    static constexpr double IconTimeout = 15.0;
    static constexpr std::size_t IconBytes = 1024u * 1024u;
    static constexpr int IconSide = 1024;

    static inline OSAppStore* Instance = nullptr;

    // The ten apps, from resources/MockDesktop/store.json.
    static std::vector<OSAppStoreAppData> LoadApps();
    // Builds the store on `root` (the layer's always-active root) for `window`, its panels in `content`.
    static OSAppStore* Build(engine::GameObject* root, OSApp* window, engine::GameObject* content);
    static engine::Color TitleColor(int designLevel, bool isLight);

    std::vector<OSAppStoreAppData> _apps;
    std::vector<std::shared_ptr<engine::Sprite>> _appLogos;
    std::vector<bool> _logosLoadedArray;
    bool _logosLoaded = false;
    bool _isLoading = false;
    std::vector<engine::Ref<OSAppStoreAppRow>> rows;
    std::vector<bool> appsDownloaded;
    int _level = 1, _appDesignLevel = 0;
    bool _isLight = true;
    int _appInfoId = 0;
    int _selCategory = -1;
    int iconRequests = 0;  // icons asked for since the screen was built

    engine::Ref<OSApp> _osApp;
    engine::Ref<engine::CanvasGroup> appsList, noInternetPanel, appInfoPanel;
    engine::Ref<engine::GameObject> rowsParent, categoriesPanel;
    engine::Ref<engine::ScrollRect> listScroll;
    engine::Ref<engine::Image> loadingSpinner, noInternetImage, refreshButton;
    std::array<engine::Ref<engine::Image>, 2> categoryButtons;
    std::array<engine::Ref<engine::Text>, 2> categoryLabels;
    engine::Ref<engine::RoundedImage> appInfoIcon;
    engine::Ref<engine::Text> appInfoTitle, appInfoAdditional, appInfoDescription, appInfoPrice;
    engine::Ref<engine::CanvasGroup> appInfoDownloadButton, appInfoProgressGroup, appInfoOpenButton;
    engine::Ref<engine::Image> appInfoProgressBar, appInfoBackGlyph;

    void OpenApp(int appsDesignLevel, bool isLight);
    void LoadLogos();
    void RefreshButtonClick();
    void SelectCategory(int id);
    void OpenAppInfo(int id);
    void CloseAppInfo();
    void ClickAppInfoDownloadButton();
    void SetDownloaded(int id, bool installed);
    bool AppInfoShown() const;

    void Update() override;
    void OnDestroy() override;

private:
    static engine::Routine LoadRoutine(OSAppStore* self);
    void InitializeAppsList();
    bool _loadPending = false;
    void ApplyCategory();
    engine::Color Unselected() const;
};
