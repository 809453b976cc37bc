// The upgrades app's window: four section tabs, the balances, and the sections side by side on a strip
// (office viewer, product lines, factory, shops) with the covers of the locked ones; and the closed-line
// panel, on a layer of its own above every app.
#include <string>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectMask2D.h"
#include "engine/RoundedImage.h"
#include "engine/Text.h"
#include "operations/Upgrades.h"
#include "shell/UIController.h"
#include "ui/Builders.h"
#include "ui/InputPanel.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {
// No key or string is passed on, so a label made here gets its words later through the returned
// pointer. Rich text is on for each of them, so markup in those words is interpreted rather than
// shown.
engine::Text* Text(GameObject* parent, const char* name, Vector2 position, Vector2 size, int fontSize,
                   engine::TextAnchor align = engine::TextAnchor::MiddleLeft, Color color = ui::palette::Text, bool bold = false) {
    return ui::Label(parent, {.name = name, .position = position, .size = size, .fontSize = fontSize, .color = color, .bold = bold,
                              .align = align, .richText = true, .fit = true});
}
// Adds a CanvasGroup to the button's object so the button and its label can be faded together, and
// returns the same button so the call can wrap ui::Button in one expression.
engine::Button* Grouped(engine::Button* button) {
    button->Owner()->AddComponent<engine::CanvasGroup>();
    return button;
}
// Without a desktop instance this does nothing, so a handler may call it at any time.
void OpenApp(int slot) {
    if (auto* desktop = shell::UIController::Instance) desktop->OpenMarketApp(slot);
}
}  // namespace

// The component goes on holder while the widgets go under body, and its fields are filled with
// pointers to them. The click handlers capture app as a bare pointer, so the component must live
// as long as the buttons. No section is chosen and no figures are set here: the section groups are
// left at alpha 0, and the caller must select a section before one can be seen.
Upgrades* Upgrades::BuildApp(GameObject* holder, GameObject* body) {
    auto* app = holder->AddComponent<Upgrades>();
    // The placeholder is optional; a body without one is accepted as it is.
    if (auto* coming = body->Find("Coming")) coming->SetActive(false);
    auto* content = ui::Placed(body, "Upgrades", {0.5f, 0.5f}, {0, -45}, {1560, 790});

    // ---- tabs and balances --------------------------------------------------------------------------------
    auto* side = ui::Placed(content, "Side", {0.5f, 0.5f}, {-630, 0}, {280, 770});
    ui::Rounded(side, Color{1, 1, 1, 0.04f}, 26);
    static constexpr const char* tabKeys[4] = {"office", "new_components", "factory", "shops"};
    static constexpr const char* tabIcons[4] = {"tab-office", "tab-lines", "tab-factory", "tab-shops"};
    for (int t = 0; t < 4; ++t) {
        // Tab t stands at 320 - 84 * t, giving 320, 236, 152 and 68, with 16 between tabs that are
        // 68 high. The handler copies t, so each tab keeps its own section index after the loop
        // has moved on.
        auto* button = ui::Button(side, {.name = "Tab" + std::to_string(t), .key = tabKeys[t], .position = {0, 320.0f - 84 * t},
                                          .size = {250, 68}, .onClick = [app, t] { app->SelectSection(t); }, .color = ui::palette::Ghost,
                                          .fontSize = ui::type::Body});
        auto* fill = ui::Child(button->Owner(), "Fill");
        // The first sibling is drawn first, which puts the fill behind the label and the icon.
        fill->SetSiblingIndex(0);
        auto* fillImage = ui::Rounded(fill, Color{1, 1, 1, 50.0f / 255.0f}, 18);
        fillImage->SetRaycastTarget(false);
        auto* icon = ui::Picture(button->Owner(), {.name = "Icon", .sprite = std::string("sprites/upgrades/") + tabIcons[t], .anchor = {0, 0.5f},
                                                   .position = {34, 0}, .size = {40, 40}});
        icon->SetRaycastTarget(false);
        // The label is narrowed and moved right to clear the icon, which is centred 34 from the
        // left edge and 40 wide, so it covers 14 to 54.
        if (auto* label = ui::ButtonLabel(button)) {
            label->Transform().SetSizeDelta({170, 60});
            label->Transform().SetAnchoredPosition({30, 0});
            label->SetAlignment(engine::TextAnchor::MiddleLeft);
            label->SetRaycastTarget(false);
        }
        // The entry is filled by position, so button, fill and icon must stay in the order the tab
        // type declares them.
        app->tabs[static_cast<size_t>(t)] = {button, fillImage, icon};
    }
    app->balanceText = Text(side, "Balance", {0, -200}, {240, 40}, ui::type::Body, engine::TextAnchor::MiddleLeft, ui::palette::Text, true);
    app->pointsText = Text(side, "Points", {0, -245}, {240, 40}, ui::type::Body, engine::TextAnchor::MiddleLeft, ui::palette::AccentCyan, true);
    app->gemsText = Text(side, "Gems", {0, -290}, {240, 40}, ui::type::Body, engine::TextAnchor::MiddleLeft, Color{0.85f, 0.55f, 1.0f, 1}, true);

    // ---- the strip of sections ------------------------------------------------------------------------------
    auto* view = ui::Placed(content, "Sections", {0.5f, 0.5f}, {145, 0}, {1250, 770});
    // The mask clips whatever leaves the 1250-wide view, which keeps the neighbouring sections out
    // of sight while the strip moves.
    view->AddComponent<engine::RectMask2D>();
    auto* strip = ui::Placed(view, "Strip", {0, 0.5f}, {0, 0}, {1250, 770});
    // With the pivot and anchor both on the left edge, the strip's x is simply its scroll offset:
    // 0 shows section 0, and -1600 * s brings section s into the view.
    strip->Transform().SetPivot({0, 0.5f});
    app->strip = strip;
    for (int s = 0; s < 4; ++s) {
        // Section centres lie at 625, 2225, 3825 and 5425: half a width to bring the first one
        // flush with the strip's left edge, then steps of 1600. Panels 1250 wide leave gaps of
        // 350, so two sections at rest never share the view. A change of step must be matched
        // wherever the strip is moved.
        auto* panel = ui::Placed(strip, "Section" + std::to_string(s), {0, 0.5f}, {625.0f + 1600.0f * s, 0}, {1250, 770});
        ui::Rounded(panel, Color{1, 1, 1, 0.03f}, 26);
        auto* group = panel->AddComponent<engine::CanvasGroup>();
        group->SetAlpha(0.0f);
        app->sections[static_cast<size_t>(s)] = group;
        // The office section gets no cover, so covers[0] is not set here and code that walks the
        // covers has to allow for that.
        if (s > 0) {
            auto* cover = ui::Child(panel, "Cover");
            ui::Rounded(cover, Color{0.06f, 0.07f, 0.13f, 0.96f}, 26);
            ui::Picture(cover, {.name = "Art", .sprite = "sprites/upgrades/cover-" + std::to_string(s), .position = {0, 80}, .size = {360, 240}});
            ui::Label(cover, {.name = "Text", .key = s == 1 ? "new_components_locked" : "factory_locked", .position = {0, -120}, .size = {800, 120},
                              .fontSize = ui::type::Heading, .color = ui::palette::TextDim, .wrap = true});
            // Covers start hidden, so whoever knows which sections are locked has to switch them
            // on.
            cover->SetActive(false);
            app->covers[static_cast<size_t>(s)] = cover;
        }
    }
    // Gives the panel object that carries the section's CanvasGroup; it relies on the loop above
    // having filled all four entries.
    auto section = [&](int s) { return app->sections[static_cast<size_t>(s)]->Owner(); };

    // Office viewer: the level's picture, arrows, its figures and the buy button.
    auto* office = section(0);
    app->officePicture = ui::Picture(office, {.name = "Picture", .sprite = "sprites/desktop/office-1", .position = {0, 130}, .size = {800, 450}});
    // Same sprite, place and size as officePicture; as the later sibling it is drawn over it once
    // activated. Resizing or moving one means doing the same to the other.
    app->officeCover = ui::Picture(office, {.name = "Cover", .sprite = "sprites/desktop/office-1", .position = {0, 130}, .size = {800, 450}});
    app->officeCover->SetRaycastTarget(false);
    app->officeCover->Owner()->SetActive(false);
    // The two arrows share one handler and differ only in the step, -1 or 1. At 500 from the
    // middle and 90 wide, their inner edges lie at 455, clear of the picture, which ends at 400.
    app->leftArrow = Grouped(ui::Button(office, {.name = "Previous", .text = "<", .position = {-500, 130}, .size = {90, 90},
                                                  .onClick = [app] { app->SwitchUpgradeOffice(-1); }, .color = ui::palette::Ghost, .fontSize = 36}));
    app->rightArrow = Grouped(ui::Button(office, {.name = "Next", .text = ">", .position = {500, 130}, .size = {90, 90},
                                                   .onClick = [app] { app->SwitchUpgradeOffice(1); }, .color = ui::palette::Ghost, .fontSize = 36}));
    app->officeText = Text(office, "Text", {-180, -250}, {760, 200}, ui::type::Body);
    app->officeText->SetWrap(true);
    app->buyButton = Grouped(ui::Button(office, {.name = "Buy", .key = "buy", .position = {400, -250}, .size = {300, 80},
                                                  .onClick = [app] { app->UpgradeOfficeClick(); }, .color = ui::palette::Success, .richText = true}));

    // Product lines: four buttons, the line's preview, its price and the open button.
    auto* lines = section(1);
    // An icon's place in this list is also the index passed to SelectNewOffice and the number in
    // the preview's sprite name, so reordering the list alone would pair icons with the wrong
    // lines.
    static constexpr const char* lineIcons[4] = {"line-smartphone", "line-tablet", "line-cpu", "line-os"};
    for (int o = 0; o < 4; ++o) {
        // Buttons stand at x = -450, -150, 150 and 450; at 260 wide they leave 40 between them.
        auto* button = ui::Button(lines, {.name = "Line" + std::to_string(o), .position = {-450.0f + 300 * o, 290}, .size = {260, 110},
                                           .onClick = [app, o] { app->SelectNewOffice(o); }, .color = Color{1, 1, 1, 30.0f / 255.0f}});
        auto* fill = ui::Picture(button->Owner(), {.name = "Icon", .sprite = std::string("sprites/icons/") + lineIcons[o], .size = {70, 70},
                                                    .color = Color{1, 1, 1, 0.3f}});
        fill->SetRaycastTarget(false);
        app->lineButtons[static_cast<size_t>(o)] = button;
        app->lineFills[static_cast<size_t>(o)] = fill;
        auto* preview = ui::Picture(lines, {.name = "Preview" + std::to_string(o), .sprite = "sprites/upgrades/line-" + std::to_string(o),
                                            .position = {-250, -40}, .size = {480, 400}});
        preview->SetRaycastTarget(false);
        // All four previews occupy the same spot and start hidden, so showing one means hiding the
        // one shown before.
        preview->Owner()->SetActive(false);
        app->linePreviews[static_cast<size_t>(o)] = preview;
    }
    app->lineTitle = Text(lines, "Title", {300, 120}, {500, 60}, ui::type::Title, engine::TextAnchor::MiddleLeft, ui::palette::Text, true);
    app->linePriceText = Text(lines, "Price", {300, -20}, {500, 120}, ui::type::Heading);
    app->openLineButton = ui::Button(lines, {.name = "Open", .key = "open", .position = {300, -200}, .size = {320, 80},
                                             .onClick = [app] { app->OpenOfficeClick(); }, .color = ui::palette::Success});

    // Factory: its picture, figures, progress bar, the one button and the back button.
    auto* factory = section(2);
    app->factoryPicture = ui::Picture(factory, {.name = "Picture", .sprite = "sprites/upgrades/factory-plot", .position = {-280, 90}, .size = {560, 420}});
    app->factoryPicture->SetRaycastTarget(false);
    app->factoryText = Text(factory, "Text", {330, 120}, {520, 260}, ui::type::Body);
    app->factoryText->SetWrap(true);
    // The bar sits in a holder of exactly its own size, so the holder sets its place and the two
    // widths, both 1000, need to change together.
    app->factoryBar = ui::Bar(ui::Placed(factory, "Progress", {0.5f, 0.5f}, {0, -190}, {1000, 18}),
                              {.name = "Bar", .x = 0, .y = 0, .width = 1000, .height = 18, .fill = ui::palette::Success});
    auto* buttons = ui::Placed(factory, "Buttons", {0.5f, 0.5f}, {0, -290}, {1000, 90});
    app->factoryBackButton = ui::Button(buttons, {.name = "Back", .text = "<", .anchor = {0.5f, 0.5f}, .position = {-260, 0}, .size = {80, 80},
                                                  .onClick = [app] { app->ClickFactoryBackButton(); }, .color = ui::palette::Ghost, .fontSize = 34});
    // The back button starts both shrunk to nothing and inactive, so showing it takes two steps:
    // activate the object and scale it up again.
    app->factoryBackButton->Owner()->Transform().SetLocalScale({0, 0});
    app->factoryBackButton->Owner()->SetActive(false);
    // The factory button has a holder of its own, which can be shifted without touching the
    // button; it is not stored, but can be reached as the button's parent. At x = 0 it covers -220
    // to 220, and the back button covers -300 to -220, so the two meet without overlapping.
    auto* mover = ui::Placed(buttons, "Mover", {0.5f, 0.5f}, {0, 0}, {440, 84});
    app->factoryButton = ui::Button(mover, {.name = "Factory", .key = "build", .size = {440, 84},
                                            .onClick = [app] { app->ClickFactoryButton(); }, .color = ui::palette::Accent});

    // Shops: the unlock panel, or the figures with the open and close buttons.
    auto* shops = section(3);
    // The shops section has two faces, Locked and Open, stored as shopsLocked and shopsOpen.
    // Locked is left active and Open is switched off below, so code that swaps them must change
    // both.
    auto* locked = ui::Child(shops, "Locked");
    ui::Picture(locked, {.name = "Front", .sprite = "sprites/upgrades/shop", .position = {0, 110}, .size = {420, 320}})->SetRaycastTarget(false);
    app->unlockShopsButton = ui::Button(locked, {.name = "Unlock", .key = "unlock", .position = {0, -200}, .size = {520, 84},
                                                 .onClick = [app] { app->UnlockShopsClick(); }, .color = ui::palette::Accent, .richText = true});
    app->shopsLocked = locked;
    auto* open = ui::Child(shops, "Open");
    ui::Picture(open, {.name = "Front", .sprite = "sprites/upgrades/shop", .position = {-330, 120}, .size = {360, 280}})->SetRaycastTarget(false);
    app->shopsText = Text(open, "Figures", {-330, -200}, {500, 260}, ui::type::Body);
    app->shopsText->SetWrap(true);
    app->openShopButton = ui::Button(open, {.name = "OpenShop", .key = "open_shop", .position = {280, 200}, .size = {420, 80},
                                            .onClick = [app] { app->OpenNewShopClick(); }, .color = ui::palette::Success});
    app->openShopText = Text(open, "OpenText", {280, 70}, {420, 130}, ui::type::Body, engine::TextAnchor::MiddleCenter, ui::palette::TextDim);
    app->closeShopButton = ui::Button(open, {.name = "CloseShop", .key = "close_shop", .position = {280, -120}, .size = {420, 80},
                                             .onClick = [app] { app->CloseShopClick(); }, .color = ui::palette::Danger});
    // The text is placed beside the close button, not under it, so hiding the button's object
    // leaves the explanation visible.
    app->closeShopText = Text(app->closeShopButton->Owner()->Parent(), "CloseText", {280, -250}, {420, 130}, ui::type::Body,
                              engine::TextAnchor::MiddleCenter, ui::palette::TextDim);
    open->SetActive(false);
    app->shopsOpen = open;

    // ---- the closed-line panel, above every app --------------------------------------------------------------
    auto* layer = GameObject::Create("ClosedOffice");
    layer->Transform().Stretch();
    layer->AddComponent<engine::Canvas>()->SetSortOrder(30);
    // Closing goes through CloseClosedOfficePanel here and in both buttons below, so any closing
    // work belongs in that method.
    ui::Panel panel = ui::BuildPanel(layer, {.name = "ClosedOfficePanel", .titleKey = "office_closed", .size = {820, 420},
                                             .onClose = [app] { app->CloseClosedOfficePanel(); }});
    app->closedPanel = panel.group;
    app->closedText = ui::Label(panel.content, {.name = "Text", .position = {0, 20}, .size = {720, 140}, .fontSize = ui::type::Body,
                                                .color = ui::palette::TextDim, .wrap = true});
    // The panel is closed before the app opens, because its layer sits above the apps and would
    // cover the one just opened. This button and the next share the same position, so showing both
    // at once would stack them.
    app->ladderButton = ui::Button(panel.content, {.name = "Ladder", .key = "app_path_to_glory", .position = {0, -130}, .size = {360, 80},
                                                   .onClick = [app] { app->CloseClosedOfficePanel(); OpenApp(3); }, .color = ui::palette::Accent});
    app->upgradesButton = ui::Button(panel.content, {.name = "Upgrades", .key = "app_upgrades", .position = {0, -130}, .size = {360, 80},
                                                     .onClick = [app] { app->CloseClosedOfficePanel(); OpenApp(AppSlot); }, .color = ui::palette::Success});
    return app;
}
