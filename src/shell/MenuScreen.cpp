#include "shell/MenuScreen.h"

#include "core/Animations.h"
#include "core/AudioController.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Navigation.h"
#include "engine/RoundedImage.h"
#include "engine/Sprite.h"
#include "shell/BlurController.h"
#include "shell/HalloweenMenuAnimator.h"
#include "shell/Initialization.h"
#include "ui/InputController.h"
#include "ui/InputPanel.h"
#include "shell/MainMenuUI.h"
#include "shell/MenuWindows.h"
#include "shell/SettingsScript.h"
#include "ui/Builders.h"
#include "ui/PanelStack.h"

namespace shell {

namespace {

// Every panel of the menu takes the keys while shown and closes on Cancel through its close button;
// the main menu is the screen's base panel.
void WireMenuPanels(const MenuParts& parts) {
    std::vector<engine::GameObject*> candidates;
    for (std::size_t i = 0; i < parts.root->ChildCount(); ++i) {
        engine::GameObject* child = parts.root->Child(i);
        candidates.push_back(child);
        for (std::size_t j = 0; j < child->ChildCount(); ++j) candidates.push_back(child->Child(j));  // panels in a holder
    }
    for (engine::GameObject* object : candidates) {
        if (!object->GetComponent<engine::CanvasGroup>() || object->GetComponent<ui::InputPanel>()) continue;
        engine::GameObject* close = object->Find("Panel/Close");
        if (auto* button = close ? close->GetComponent<engine::Button>() : nullptr) ui::InputPanel::Attach(object, button);
    }
    auto* controller = parts.controller->GetComponent<ui::InputController>();
    if (engine::GameObject* menu = parts.root->Find("MenuGroup")) controller->defaultPanel = ui::InputPanel::Attach(menu, nullptr);
}

}  // namespace

void MenuScreen::Build() {
    auto* root = engine::GameObject::Create("Canvas");
    root->Transform().Stretch();
    root->AddComponent<engine::Canvas>();
    root->AddComponent<engine::Image>()->SetSprite(engine::Sprite::Load("sprites/screens/menu"));

    MenuParts parts;
    parts.root = root;
    parts.controller = ui::Child(root, "MenuController");
    parts.panels = parts.controller->AddComponent<ui::PanelStack>();
    parts.menu = parts.controller->AddComponent<MainMenuUI>();
    parts.wizard = parts.controller->AddComponent<Initialization>();
    parts.settings = parts.controller->AddComponent<SettingsScript>();
    parts.theme = parts.controller->AddComponent<HalloweenMenuAnimator>();
    parts.controller->AddComponent<BlurController>();
    parts.controller->AddComponent<ui::InputController>();
    AudioController::CreateStandard(parts.controller);  // the menu's interface sounds
    parts.menu->panels = parts.panels;
    parts.wizard->menu = parts.menu;
    parts.settings->menu = parts.menu;

    BuildMenuMain(parts);
    BuildSavesWindow(parts);  // under the logo step, which a slot's logo button opens over it
    BuildNameWindow(parts);
    BuildLogoWindow(parts);
    BuildGalleryWindow(parts);
    BuildModeWindow(parts);
    BuildProductLineWindow(parts);
    BuildSettingsWindow(parts);
    BuildRivalNamesWindow(parts);
    BuildLanguageWindow(parts);
    BuildNoticeWindows(parts);
    BuildPromotionWindow(parts);
    WireMenuPanels(parts);

    // The black cover of the menu's start.
    parts.menu->blackHider = ui::Child(root, "BlackHider")->AddComponent<engine::Image>();

    // The black cover the menu's panels open behind; it also takes the clicks while it runs.
    auto* panelCover = ui::Child(root, "PanelCover");
    auto* panelCoverImage = panelCover->AddComponent<engine::Image>();
    panelCoverImage->SetColor(engine::Color{0, 0, 0, 0});
    panelCover->SetActive(false);
    parts.controller->AddComponent<Animations>()->blackHider = engine::Ref<engine::Graphic>(panelCoverImage);

    ui::InputController::BuildHighlight(root);  // over the keys' selection, on top of everything
}

}  // namespace shell
