#include <memory>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "shell/MenuWindows.h"
#include "shell/OrlimastDevelopmentPanel.h"
#include "ui/Builders.h"
#include "ui/PanelStack.h"

namespace shell {

void BuildPromotionWindow(const MenuParts& p) {
    // The other game's icon in the menu's top corner opens its news; a dot shows while a newer post may wait.
    auto slot = std::make_shared<std::pair<engine::CanvasGroup*, OrlimastDevelopmentPanel*>>();
    auto* stack = p.panels;
    auto* button = ui::Button(p.root, {.name = "OtherGame", .anchor = {1, 1}, .position = {-240, -60}, .size = {64, 64},
                                       .onClick = [stack, slot] {
                                           if (stack) stack->Open(slot->first);
                                           slot->second->OnPanelOpened();
                                       },
                                       .color = ui::palette::Ghost});
    // Built after the other windows, so it is moved down to just above the menu itself.
    if (engine::GameObject* menu = p.root->Find("MenuGroup")) button->Owner()->SetSiblingIndex(menu->SiblingIndex() + 1);
    auto* promotion = OrlimastDevelopmentPanel::Build(p.root, p.panels, &slot->first);
    slot->second = promotion;
    promotion->checkOnStart = true;
    ui::Picture(button->Owner(), {.name = "Icon", .sprite = "sprites/promo/other-game", .size = {52, 52}});
    auto* ping = ui::Placed(button->Owner(), "Ping", {1, 1}, {-6, -6}, {18, 18});
    ui::Rounded(ping, ui::palette::Danger, 9);
    ping->SetActive(false);
    promotion->ping = ping;
}

}  // namespace shell
