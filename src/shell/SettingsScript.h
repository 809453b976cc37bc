#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"

namespace engine {
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

namespace ui {
class ScrollViewNavigation;
}  // namespace ui

namespace shell {
class MainMenuUI;
class SavePrefab;

// The settings side of the menu: language, version label and new-version check, full screen, outside
// links, deleting all data, and the save-slot list.
class SettingsScript : public engine::Singleton<SettingsScript> {
public:

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void UpdateLanguage();
    void SelectLanguage(int id);
    void UpdateFullScreenMode();
    // Re-applies the blur switch after the blur option changed.
    void BlurChanged();
    void FetchDataAsync();
    void CheckVersion();
    void DeleteAllData();

    void OpenAppPage();
    void OpenLink(const std::string& linkName);

    // The save list.
    void InitializeSaveButtons();
    void OnSaveClick(int id);
    void OnSaveDeleteClick(int id);
    void OnCopySaveClick(int id);
    void UpdateSaveLogo();
    const std::vector<SavePrefab*>& Rows() const { return rows_; }

    // Scene data.
    MainMenuUI* menu = nullptr;
    engine::Text* versionText = nullptr;
    engine::Text* newVersionText = nullptr;
    engine::CanvasGroup* newVersionAvailable = nullptr;
    engine::GameObject* savesParent = nullptr;
    engine::Ref<ui::ScrollViewNavigation> savesScroll;  // the rows' scroll view (none on phones and tablets)
    engine::Text* deleteNotice = nullptr;
    engine::CanvasGroup* deleteConfirm = nullptr;
    engine::Text* noSavesText = nullptr;  // the one line shown while there is no saved game
    // Builds one row under the list; the menu's builder supplies it.
    std::function<SavePrefab*(engine::GameObject* parent, int slot)> savePrefab;
    std::function<void()> onLanguageChanged;

private:
    void RefreshRow(SavePrefab* row, int slot);
    void LayoutRows();

    std::vector<SavePrefab*> rows_;
    bool deleting_ = false;
};

}  // namespace shell
