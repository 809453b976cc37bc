/*
 * Builds the logo step of the new-game wizard: a preview, a scrolling grid of built-in logos, and
 * the gallery and confirm buttons. The widgets the wizard changes later are handed over through
 * its public fields, and clicks go straight to its methods. The grid's size, its layout and the
 * key links in LinkGrid all rest on the same column count and on logos being added in id order.
 */
#include "core/CompanyLogoImage.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/GridLayoutGroup.h"
#include "engine/Image.h"
#include "engine/RectMask2D.h"
#include "engine/ScrollRect.h"
#include "engine/Sprite.h"
#include "shell/Initialization.h"
#include "shell/MenuWindows.h"
#include "ui/ScrollViewNavigation.h"
#include "ui/Builders.h"
#include "ui/PanelStack.h"

#include <vector>

namespace shell {

using engine::Color;

namespace {

// Shared by the layout constraint, the row count and the key links; if they differed, the keys
// would jump to logos that are not neighbours on screen.
constexpr int kColumns = 5;
constexpr float kCell = 124;
constexpr float kSpacing = 16;
// Two rows show at once; more logos scroll.
constexpr float kViewHeight = 2 * kCell + 3 * kSpacing;
// Five cells and six gaps, counting both outer edges: 5 * 124 + 6 * 16 = 716. The view height
// follows the same pattern with two cells and three gaps, 296.
constexpr float kGridWidth = kColumns * kCell + (kColumns + 1) * kSpacing;

// Rows of five that wrap at every edge; the gallery and confirm buttons join the grid's top and bottom.
void LinkGrid(const std::vector<engine::Button*>& logos, engine::Button* gallery, engine::Button* confirm) {
    const int count = static_cast<int>(logos.size());
    // Rounds up so a part-filled last row counts: 12 logos give 16 / 5 = 3 rows.
    const int rows = (count + kColumns - 1) / kColumns;
    // The clamp covers cells missing from a short last row. With 12 logos, down from logo 8 asks
    // for index 13 and gets the last one, 11. It needs at least one logo, since an empty list
    // would give index -1.
    auto at = [&](int row, int column) { return logos[static_cast<size_t>(std::min(row * kColumns + column, count - 1))]; };
    for (int i = 0; i < count; ++i) {
        const int row = i / kColumns, column = i % kColumns;
        auto& nav = logos[static_cast<size_t>(i)]->Nav();
        nav.mode = engine::NavigationLinks::Mode::Explicit;
        // Adding rows - 1 instead of subtracting 1 keeps the remainder from going negative: from
        // row 0 of 3 this gives row 2.
        nav.up = at((row + rows - 1) % rows, column);
        nav.down = at((row + 1) % rows, column);
        nav.left = at(row, (column + kColumns - 1) % kColumns);
        nav.right = at(row, (column + 1) % kColumns);
    }
    // Without logos there is nothing to link to, and the lookups below would index before the
    // start of the list.
    if (count == 0) return;
    gallery->Nav().up = at(rows - 1, 0);
    gallery->Nav().down = at(0, 0);
    gallery->Nav().right = confirm;
    // Confirm enters the grid at the second column, beside the gallery button's first; with a
    // single logo both use that one.
    confirm->Nav().up = at(rows - 1, std::min(1, count - 1));
    confirm->Nav().down = at(0, std::min(1, count - 1));
    confirm->Nav().left = gallery;
}

}  // namespace

void BuildLogoWindow(const MenuParts& p) {
    auto* wizard = p.wizard;
    auto* panels = p.panels;
    // The close action reads logoPanel from the wizard when it is clicked, because the panel is
    // still being built here and the field is set just after.
    auto panel = ui::BuildPanel(p.root, {.name = "LogoPanel", .titleKey = "choose_logo", .size = {1200, 700},
                                         .onClose = [panels, wizard] { panels->Close(wizard->logoPanel); }});
    wizard->logoPanel = panel.group;
    auto* card = panel.content;
    auto* previewBack = ui::Placed(card, "PreviewBack", {0, 0.5f}, {230, 20}, {300, 300});
    ui::RoundedImage(previewBack->AddComponent<engine::Image>(), ui::palette::Ghost);
    wizard->logoPreview = ui::Picture(previewBack, {.name = "Preview", .sprite = "sprites/logos/logo-0", .size = {240, 240}});

    // The logos sit in a grid of rows of five inside a scroll view; the keys keep the logo they are on in sight.
    auto* view = ui::Placed(card, "Logos", {0, 1}, {442, -122}, {kGridWidth, kViewHeight});
    // With the pivot at the top left, the position gives the view's upper left corner rather than
    // its centre.
    view->Transform().SetPivot({0, 1});
    view->AddComponent<engine::RectMask2D>();
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->SetHorizontal(false);
    scroll->SetMovementType(engine::ScrollRect::MovementType::Clamped);
    auto* follow = view->AddComponent<ui::ScrollViewNavigation>();
    follow->topBorder = follow->bottomBorder = kSpacing / 2;
    const int count = CompanyLogoImage::BuiltInLogoCount;
    const int rows = (count + kColumns - 1) / kColumns;
    // The height has to cover all rows, as it sets how far the view can scroll: three rows need 3
    // * 124 + 4 * 16 = 436 against a view of 296, leaving 140 to scroll.
    auto* grid = ui::Placed(view, "Grid", {0.5f, 1}, {0, 0}, {kGridWidth, rows * kCell + (rows + 1) * kSpacing});
    // The grid hangs from its top edge, so the first row shows at the start and further rows
    // extend downwards.
    grid->Transform().SetPivot({0.5f, 1});
    scroll->SetContent(&grid->Transform());
    auto* layout = grid->AddComponent<engine::GridLayoutGroup>();
    layout->SetCellSize({kCell, kCell});
    layout->SetSpacing({kSpacing, kSpacing});
    layout->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount, kColumns);
    layout->SetPadding({kSpacing, kSpacing, kSpacing, kSpacing});
    layout->SetChildAlignment(engine::TextAnchorLayout::UpperCenter);

    std::vector<engine::Button*> logos;
    for (int i = 0; i < count; ++i) {
        auto* button = ui::Button(grid, {.name = "Logo" + std::to_string(i), .size = {kCell, kCell},
                                         .onClick = [wizard, i] { wizard->SelectLogo(i); }, .color = Color{1, 1, 1, 0.08f}});
        button->Transform().SetLocalScale({1, 1});
        auto* picture = ui::Picture(button->Owner(), {.name = "Picture", .sprite = "sprites/logos/logo-" + std::to_string(i), .size = {96, 96}});
        // The keys tint the logo itself; the pointer brightens the card behind it.
        button->SetTargetGraphic(picture);
        auto colors = button->Colors();
        colors.normal = colors.highlighted = colors.pressed = Color{1, 1, 1, 1};
        colors.selected = Color{1, 175.0f / 255.0f, 1, 1};
        button->SetColors(colors);
        // The frame takes the chosen colour; white on the others.
        auto* frame = ui::Placed(button->Owner(), "Frame", {0.5f, 0.5f}, {0, 0}, {kCell, kCell});
        auto* frameImage = frame->AddComponent<engine::Image>();
        frameImage->SetSprite(engine::Sprite::Load("sprites/ui/logo-frame"));
        frameImage->SetType(engine::Image::Type::Sliced);
        // The frame spans the whole cell above the picture, so it is kept out of pointer hits and
        // leaves them to the button.
        frameImage->SetRaycastTarget(false);
        frameImage->SetColor(Color{1, 1, 1, 1});
        button->Owner()->AddComponent<ui::ScrollViewNavigationItem>()->scrollViewNavigation = follow;
        // The wizard gets the frame image, not the button, since the frame carries the chosen
        // colour. Its position in the list equals the logo id, which holds only if the list was
        // empty before this loop.
        wizard->logoButtons.push_back(frameImage);
        logos.push_back(button);
    }
    auto* gallery = ui::Button(card, {.name = "Gallery", .key = "from_gallery", .anchor = {0, 0}, .position = {230, 90}, .size = {300, 64},
                                      .onClick = [wizard] { wizard->GetImageFromGallery(); }, .color = ui::palette::Ghost, .fontSize = 22});
    // Six units larger than the 300 by 64 button on each side, so the outline surrounds it.
    auto* stroke = ui::Placed(gallery->Owner(), "Stroke", {0.5f, 0.5f}, {0, 0}, {312, 76});
    auto* strokeImage = stroke->AddComponent<engine::Image>();
    strokeImage->SetSprite(engine::Sprite::Load("sprites/ui/button-outline"));
    strokeImage->SetType(engine::Image::Type::Sliced);
    strokeImage->SetColor(ui::palette::AccentCyan);
    strokeImage->SetRaycastTarget(false);
    wizard->galleryStroke = stroke;
    auto* confirm = ui::Button(card, {.name = "Confirm", .key = "next", .anchor = {1, 0}, .position = {-200, 90}, .size = {260, 64},
                                      .onClick = [wizard] { wizard->ConfirmLogo(); }});
    // Runs last because the links need every logo and both lower buttons to exist.
    LinkGrid(logos, gallery, confirm);
    wizard->logoConfirm = confirm->Owner();
}

}  // namespace shell
