#pragma once
// The windows of the menu screen, one builder per window (each in its own file). MenuScreen::Build
// makes the screen's root and controller and calls them in drawing order; each builds its window
// hidden and hands its parts to the components that run it.
namespace engine {
class GameObject;
}
namespace ui {
class PanelStack;
}

namespace shell {

class HalloweenMenuAnimator;
class Initialization;
class MainMenuUI;
class SavePrefab;
class SettingsScript;

struct MenuParts {
    engine::GameObject* root = nullptr;        // the screen's canvas
    engine::GameObject* controller = nullptr;  // carries the menu's components
    MainMenuUI* menu = nullptr;
    Initialization* wizard = nullptr;
    SettingsScript* settings = nullptr;
    HalloweenMenuAnimator* theme = nullptr;
    ui::PanelStack* panels = nullptr;
};

void BuildMenuMain(const MenuParts& parts);           // title, menu buttons, cloud buttons, version, notices
void BuildNameWindow(const MenuParts& parts);         // new game: company name
void BuildLogoWindow(const MenuParts& parts);         // new game: logo grid and preview
void BuildGalleryWindow(const MenuParts& parts);      // pictures of the device gallery
void BuildModeWindow(const MenuParts& parts);         // new game: game mode
void BuildProductLineWindow(const MenuParts& parts);  // new game: first product line
void BuildSavesWindow(const MenuParts& parts);        // save-slot list
SavePrefab* BuildSaveRow(engine::GameObject* parent, int slot);
void BuildSettingsWindow(const MenuParts& parts);     // options, links, deleting all data
void BuildRivalNamesWindow(const MenuParts& parts);   // names of the twelve rivals
void BuildLanguageWindow(const MenuParts& parts);     // language choice
void BuildNoticeWindows(const MenuParts& parts);
void BuildPromotionWindow(const MenuParts& parts);    // the studio's other game: its icon, news panel and offer      // new version, save too big, store notices, poll, info

}  // namespace shell
