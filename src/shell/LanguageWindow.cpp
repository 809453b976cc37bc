/*
 * Builds the language panel and keeps its highlight in step with the stored "Language" setting. A
 * click passes the button's index to SettingsScript, and its onLanguageChanged callback then runs
 * the local show function, which reads the setting again and restyles the buttons.
 */
#include "core/Data.h"
#include "core/LanguageController.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "shell/MainMenuUI.h"
#include "ui/InputPanel.h"
#include "shell/MenuWindows.h"
#include "shell/SettingsScript.h"
#include "ui/Builders.h"
#include "ui/PanelStack.h"

#include <array>
#include <memory>
#include <vector>

namespace shell {

void BuildLanguageWindow(const MenuParts& p) {
    auto* menu = p.menu;
    auto* settings = p.settings;
    auto panel = ui::BuildPanel(p.root, {.name = "LanguagePanel", .titleKey = "language", .size = {1000, 640},
                                         .onClose = [menu] { menu->CloseLanguagePanel(); }});
    menu->languagePanel = panel.group;
    // Each language in its own name, so a player finds theirs whatever the menu shows now.
    const auto& names = LanguageController::NativeNames;
    // Shared ownership keeps the list alive after this function returns, because the stored
    // callback still uses it.
    auto buttons = std::make_shared<std::vector<engine::Button*>>();
    // The index is the language number itself: it picks the name, goes to SelectLanguage and is
    // compared with the setting. Three buttons fill a row, so index 7 lands in column 1, row 2, at
    // x 0 and y -310.
    for (int i = 0; i < 13; ++i) {
        auto* button = ui::Button(panel.content, {.name = "Lang" + std::to_string(i), .text = std::string(names[static_cast<size_t>(i)]),
                                                  .anchor = {0.5f, 1}, .position = {-300.0f + 300 * (i % 3), -150.0f - 80 * (i / 3)},
                                                  .size = {280, 64}, .onClick = [settings, i] { settings->SelectLanguage(i); },
                                                  .color = ui::palette::Ghost, .fontSize = 22});
        ui::Label(button->Owner(), {.name = "Check", .text = "✓", .anchor = {1, 0.5f}, .position = {-26, 0}, .size = {32, 40},
                                    .fontSize = 24, .color = ui::palette::AccentCyan, .bold = true})
            ->Owner()
            ->SetActive(false);
        buttons->push_back(button);
    }
    // The chosen language wears the selected look (the accent fill and a check mark), and takes the
    // keys' focus when the panel opens.
    auto* keys = ui::InputPanel::Attach(panel.group->Owner(), panel.close);
    auto show = [buttons, keys] {
        // With no language stored, -1 matches no button: all stay plain and the focus target is
        // left as it was.
        const int chosen = Data::GetIntSetting("Language", -1);
        for (size_t i = 0; i < buttons->size(); ++i) {
            auto* button = (*buttons)[i];
            const bool on = static_cast<int>(i) == chosen;
            ui::SetButtonColor(button, on ? ui::palette::Accent : ui::palette::Ghost);
            button->Owner()->Find("Check")->SetActive(on);
        }
        if (chosen >= 0 && chosen < static_cast<int>(buttons->size())) keys->onOpenSelectObject = (*buttons)[static_cast<size_t>(chosen)]->Owner();
    };
    show();
    // The callback holds one function, so the earlier one is wrapped and run first; plain
    // assignment would lose it.
    auto previous = settings->onLanguageChanged;
    settings->onLanguageChanged = [previous, show] {
        if (previous) previous();
        show();
    };
}

}  // namespace shell
