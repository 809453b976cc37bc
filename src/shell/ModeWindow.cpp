/*
 * Builds three cards side by side for choosing a game mode and hands the panel, the card images
 * and the lock of the third card to the wizard. The mode number m runs through all of it: it
 * indexes the key and icon tables and the wizard's modeImages, and it is what ClickMode and
 * SelectMode receive. Clicks go to ClickMode, while focus moved by the keys goes to SelectMode.
 * Nothing is decided here, because the callbacks only forward to the wizard or the panel stack.
 */
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Navigation.h"
#include "ui/ButtonSelector.h"
#include "shell/Initialization.h"
#include "shell/MenuWindows.h"
#include "ui/Builders.h"
#include "ui/PanelStack.h"

#include <array>

namespace shell {

using engine::Color;
using namespace ui::palette;

void BuildModeWindow(const MenuParts& p) {
    auto* wizard = p.wizard;
    auto* panels = p.panels;
    // The close callback copies the two pointers and reads wizard->modePanel only when it runs, so
    // it can be written before the panel exists. Capturing p would leave a reference to the
    // caller's parts.
    auto panel = ui::BuildPanel(p.root, {.name = "ModePanel", .titleKey = "choose_mode", .size = {1200, 640},
                                         .onClose = [panels, wizard] { panels->Close(wizard->modePanel); }});
    wizard->modePanel = panel.group;
    auto* card = panel.content;
    // The order here is the mode number, not the order on screen: 0 normal, 1 easier, 2 hard. Both
    // tables and the column positions must change together.
    const std::array<const char*, 3> modeKeys{"mode_normal", "mode_easier", "mode_hard"};
    const std::array<const char*, 3> modeIcons{"sprites/icons/mode-normal", "sprites/icons/mode-easier", "sprites/icons/mode-hard"};
    for (int m = 0; m < 3; ++m) {
        const auto i = static_cast<size_t>(m);
        // Normal, hard, easier from left to right: the arrows go that way and skip a locked hard card.
        const std::array<float, 3> column{-360, 360, 0};
        auto* button = ui::Button(card, {.name = modeKeys[i], .position = {column[i], -20}, .size = {320, 400},
                                         .onClick = [wizard, m] { wizard->ClickMode(m); }, .color = Color{1, 1, 1, 1}});
        button->SetUseColorTint(false);  // the wizard fades the card's own colour
        auto* cardImage = button->Owner()->GetComponent<engine::Image>();
        // The card starts as faint white, with an alpha of about 0.06. This same image is the one
        // stored in modeImages.
        cardImage->SetColor(Color{1, 1, 1, 15.0f / 255.0f});
        wizard->modeImages[i] = cardImage;
        // A mode card that the keys move to is selected (never confirmed) at once; the mouse selects by
        // clicking, so the pointer's press, which also focuses the card, must not select it first.
        auto* selector = button->Owner()->AddComponent<ui::ButtonSelector>();
        selector->selectOnHover = false;
        selector->onSelectEvent = [wizard, m] {
            if (engine::Navigation::KeysDriving()) wizard->SelectMode(m);
        };
        ui::Picture(button->Owner(), {.name = "Icon", .sprite = modeIcons[i], .anchor = {0.5f, 1}, .position = {0, -110}, .size = {110, 110}});
        ui::Label(button->Owner(), {.name = "Name", .key = modeKeys[i], .anchor = {0.5f, 1}, .position = {0, -210}, .size = {280, 44},
                                    .fontSize = ui::type::Heading, .bold = true});
        // The description key is built from the name key, so mode_easier needs a text under
        // mode_easier_description.
        ui::Label(button->Owner(), {.name = "About", .key = std::string(modeKeys[i]) + "_description", .anchor = {0.5f, 1},
                                    .position = {0, -300}, .size = {270, 120}, .fontSize = ui::type::Small, .color = TextDim, .wrap = true});
        // Only the hard card gets a cover. It is added after the card's own icon and texts so that
        // it lies over them, and it repeats the name because the opaque shade hides the one below.
        if (m == 2) {
            auto* lock = ui::Child(button->Owner(), "Lock");
            auto* shade = lock->AddComponent<engine::Image>();
            ui::RoundedImage(shade, Color{0.07f, 0.08f, 0.16f, 1.0f});  // opaque: the locked card shows only why
            // The shade takes no pointer hits, so it does not come between the pointer and the
            // card's button.
            shade->SetRaycastTarget(false);
            ui::Picture(lock, {.name = "LockIcon", .sprite = "sprites/icons/lock", .anchor = {0.5f, 1}, .position = {0, -110}, .size = {90, 90}});
            ui::Label(lock, {.name = "LockName", .key = "mode_hard", .anchor = {0.5f, 1}, .position = {0, -210}, .size = {280, 44},
                             .fontSize = ui::type::Heading, .color = TextDim, .bold = true});
            ui::Label(lock, {.name = "LockText", .key = "hard_mode_locked", .anchor = {0.5f, 1}, .position = {0, -300}, .size = {260, 70},
                             .fontSize = ui::type::Small, .color = TextDim, .wrap = true});
            wizard->hardLock = lock;
        }
    }
    ui::Label(card, {.name = "Hint", .key = "mode_hint", .anchor = {0.5f, 0}, .position = {0, 50}, .size = {900, 36}, .fontSize = 20,
                     .color = TextDim});
}

}  // namespace shell
