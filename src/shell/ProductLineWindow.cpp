/*
 * Builds the panel where one of four product lines is chosen, and stores pointers to its changing
 * parts in the wizard. A card click passes the line's index to SelectComponent, and the button
 * below the cards calls SelectComponentClick. The title and the price label get no text here; the
 * wizard holds both for later use.
 */
#include "core/Variables.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "shell/Initialization.h"
#include "shell/MenuWindows.h"
#include "ui/Builders.h"
#include "ui/PanelStack.h"

#include <array>

namespace shell {

using engine::Color;

void BuildProductLineWindow(const MenuParts& p) {
    auto* wizard = p.wizard;
    auto* panels = p.panels;
    // The close handler reads wizard->productPanel when it runs, not when it is made, so it may be
    // set up before the field is filled below.
    auto panel = ui::BuildPanel(p.root, {.name = "ProductPanel", .titleKey = "first_product_line", .size = {1200, 640},
                                         .onClose = [panels, wizard] { panels->Close(wizard->productPanel); }});
    wizard->productPanel = panel.group;
    auto* card = panel.content;
    const std::array<const char*, 4> lineIcons{"sprites/icons/line-smartphone", "sprites/icons/line-tablet", "sprites/icons/line-cpu",
                                               "sprites/icons/line-os"};
    std::array<engine::Button*, 4> cards{};
    for (int l = 0; l < 4; ++l) {
        const auto i = static_cast<size_t>(l);
        // Cards 240 wide at steps of 270 leave gaps of 30 and sit evenly about the centre: x is
        // -405, -135, 135 and 405. The handler copies l, so each card keeps its own index after
        // the loop moves on.
        auto* button = ui::Button(card, {.name = "Line" + std::to_string(l), .position = {-405.0f + 270 * l, 20}, .size = {240, 300},
                                         .onClick = [wizard, l] { wizard->SelectComponent(l); }, .color = Color{1, 1, 1, 1}});
        button->SetUseColorTint(false);  // the wizard fades the card's own colour
        cards[i] = button;
        auto* image = button->Owner()->GetComponent<engine::Image>();
        image->SetColor(Color{1, 1, 1, 30.0f / 255.0f});
        // Images, icons and click indexes share the order of lineIcons; reordering one alone would
        // show the wrong icon for a line.
        wizard->productButtons[i] = image;
        wizard->productIcons[i] = ui::Picture(button->Owner(), {.name = "Icon", .sprite = lineIcons[i], .position = {0, 20}, .size = {120, 120}});
        ui::Label(button->Owner(), {.name = "Name", .text = Variables::OfficeTitle(l, true), .anchor = {0.5f, 0}, .position = {0, 40},
                                    .size = {220, 36}, .color = ui::palette::TextDim, .bold = true});
    }
    wizard->productTitle = ui::Label(card, {.name = "LineTitle", .anchor = {0.5f, 0}, .position = {0, 150}, .size = {600, 44},
                                            .fontSize = ui::type::Heading, .bold = true});
    // The price shows the gems it costs, in red when they are too few: markup the game composes.
    auto* found = ui::Button(card, {.name = "Found", .anchor = {0.5f, 0}, .position = {0, 80}, .size = {300, 64},
                                    .onClick = [wizard] { wizard->SelectComponentClick(); }, .richText = true});
    wizard->priceLabel = ui::ButtonLabel(found);
    // Left and right run through the cards and wrap around; down leads to the button, up back to the cards.
    for (size_t i = 0; i < cards.size(); ++i) {
        auto& nav = cards[i]->Nav();
        nav.mode = engine::NavigationLinks::Mode::Explicit;
        // Card 0 goes left to (0 + 4 - 1) % 4 = 3, and card 3 goes right to (3 + 1) % 4 = 0.
        nav.left = cards[(i + cards.size() - 1) % cards.size()];
        nav.right = cards[(i + 1) % cards.size()];
        nav.down = found;
    }
    found->Nav().mode = engine::NavigationLinks::Mode::Explicit;
    // Up leads to the second card, whichever card the focus came down from.
    found->Nav().up = cards[1];
}

}  // namespace shell
