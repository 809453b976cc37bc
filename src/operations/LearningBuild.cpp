// The research app's window: the line buttons with their surcharge badges, the section tabs, the
// balances the queue leaves with apply and cancel, the list of 63 rows in columns of three, and the
// technology panel.
#include <string>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectMask2D.h"
#include "engine/RectTransform.h"
#include "engine/RoundedImage.h"
#include "engine/ScrollRect.h"
#include "engine/Text.h"
#include "core/Variables.h"
#include "operations/Learning.h"
#include "ui/Builders.h"
#include "ui/InputPanel.h"
#include "ui/ScrollViewNavigation.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {
// Shorthand for the one-line labels below: left-aligned, in the palette's text colour and fitted
// to their box unless told otherwise. It has no wrapping, so the technology panel's description
// calls ui::Label itself.
engine::Text* Text(GameObject* parent, const char* name, Vector2 position, Vector2 size, int fontSize,
                   engine::TextAnchor align = engine::TextAnchor::MiddleLeft, Color color = ui::palette::Text, bool bold = false) {
    return ui::Label(parent, {.name = name, .position = position, .size = size, .fontSize = fontSize, .color = color, .bold = bold,
                              .align = align, .fit = true});
}
}  // namespace

// Puts the app component on the holder and its widgets under the body, and fills the references
// Learning's methods work through. The callbacks keep plain pointers to the app and its rows, so
// these must live as long as the buttons that call them.
Learning* Learning::BuildApp(GameObject* holder, GameObject* body) {
    auto* app = holder->AddComponent<Learning>();
    // The body may hold a child named Coming; it is hidden so that it doesn't show together with
    // the research window.
    if (auto* coming = body->Find("Coming")) coming->SetActive(false);
    auto* content = ui::Placed(body, "Research", {0.5f, 0.5f}, {0, -45}, {1560, 790});

    // ---- the line buttons -------------------------------------------------------------------------------
    static constexpr const char* icons[4] = {"line-smartphone", "line-tablet", "line-cpu", "line-os"};
    for (int o = 0; o < 4; ++o) {
        // Buttons 110 wide stand 124 apart from x = -700, leaving gaps of 14. The number o is
        // captured by value, so each button keeps its own line.
        auto* button = ui::Button(content, {.name = "Office" + std::to_string(o), .position = {-700.0f + 124 * o, 335}, .size = {110, 90},
                                             .onClick = [app, o] { app->SelectOffice(o); }, .color = ui::palette::Ghost});
        auto* fill = ui::Child(button->Owner(), "Fill");
        // First among the siblings, so the fill is drawn behind the icon and the badge.
        fill->SetSiblingIndex(0);
        auto* fillImage = ui::Rounded(fill, Color{0.36f, 0.62f, 1.0f, 1}, 20);
        // No line is selected yet, so the fill starts fully transparent. SelectOffice fades only
        // the alpha, so the colour set here is the one that appears.
        fillImage->SetColor(Color{0.36f, 0.62f, 1.0f, 0});
        // Decorations on a button take no pointer hits, so a press on them still reaches the
        // button. The same holds for the icons, badges, strokes and overlays below.
        fillImage->SetRaycastTarget(false);
        // Starts with the line's own icon; RefreshOfficeButtons puts the lock in its place while
        // the line is closed.
        auto* icon = ui::Picture(button->Owner(), {.name = "Icon", .sprite = std::string("sprites/icons/") + icons[o], .size = {56, 56}});
        icon->SetRaycastTarget(false);
        auto* badge = ui::Placed(button->Owner(), "Surcharge", {1, 1}, {-6, -4}, {84, 32});
        ui::Rounded(badge, ui::palette::Danger, 16)->SetRaycastTarget(false);
        auto* badgeText = Text(badge, "Text", {0, 0}, {80, 30}, ui::type::Small, engine::TextAnchor::MiddleCenter, ui::palette::Text, true);
        badgeText->SetRaycastTarget(false);
        // Stays hidden until ShowBadge finds a surcharge on the selected line.
        badge->SetActive(false);
        // The index is the office number used throughout Learning, and the values must follow the
        // order of OfficeButton's fields.
        app->officeButtons[static_cast<size_t>(o)] = {button, fillImage, icon, badge, badgeText};
    }

    // ---- the phone and tablet sections ------------------------------------------------------------------------
    auto* sections = ui::Placed(content, "Sections", {0.5f, 0.5f}, {-40, 335}, {460, 90});
    app->sectionsGroup = sections;
    static constexpr const char* sectionIcons[4] = {"section-body", "section-cameras", "section-hardware", "section-accessories"};
    for (int s = 0; s < 4; ++s) {
        auto* button = ui::Button(sections, {.name = "Section" + std::to_string(s), .position = {-170.0f + 113 * s, 0}, .size = {100, 80},
                                              .onClick = [app, s] { app->SelectSmartphoneSection(s); }, .color = ui::palette::Ghost});
        auto* fill = ui::Child(button->Owner(), "Fill");
        fill->SetSiblingIndex(0);
        // Tab 0 starts lit, matching the initial _selSmartphoneSection. The alphas 220 and 50, and
        // the black or white icon, repeat those in SelectSmartphoneSection and have to change
        // together with them.
        auto* fillImage = ui::Rounded(fill, Color{1, 1, 1, (s == 0 ? 220.0f : 50.0f) / 255.0f}, 18);
        fillImage->SetRaycastTarget(false);
        auto* icon = ui::Picture(button->Owner(), {.name = "Icon", .sprite = std::string("sprites/research/") + sectionIcons[s], .size = {48, 48},
                                                   .color = s == 0 ? Color{0, 0, 0, 1} : Color{1, 1, 1, 1}});
        icon->SetRaycastTarget(false);
        app->sectionTabs[static_cast<size_t>(s)] = {button, fillImage, icon};
    }

    // ---- the balances the queue leaves, apply and cancel ---------------------------------------------------------
    auto* balances = ui::Placed(content, "Balances", {0.5f, 0.5f}, {390, 335}, {300, 90});
    ui::Picture(balances, {.name = "MoneyIcon", .sprite = "sprites/research/money", .anchor = {0, 0.5f}, .position = {18, 20}, .size = {32, 32}});
    // Left without a value here; UpdateIndicators writes the balance that remains after the queue,
    // and does the same for the points below.
    app->moneyText = Text(balances, "Money", {20, 20}, {240, 40}, ui::type::Body, engine::TextAnchor::MiddleLeft, ui::palette::Text, true);
    ui::Picture(balances, {.name = "PointsIcon", .sprite = "sprites/research/research-points", .anchor = {0, 0.5f}, .position = {18, -22},
                           .size = {32, 32}});
    app->researchPointsText = Text(balances, "Points", {20, -22}, {240, 40}, ui::type::Body, engine::TextAnchor::MiddleLeft, ui::palette::AccentCyan, true);
    auto* apply = ui::Placed(content, "Queue", {0.5f, 0.5f}, {640, 335}, {280, 90});
    app->applyGroup = apply->AddComponent<engine::CanvasGroup>();
    // The same dimmed alpha UpdateIndicators uses for an empty queue, so the buttons don't flicker
    // before the first refresh.
    app->applyGroup->SetAlpha(0.2f);
    // Also the target of the up link from the top row of each column, which makes it the keys' way
    // out of the list.
    app->applyButton = ui::Button(apply, {.name = "Apply", .key = "apply", .position = {-52, 0}, .size = {170, 70},
                                          .onClick = [app] { app->ApplyUpgrades(); }, .color = ui::palette::Success});
    app->cancelButton = ui::Button(apply, {.name = "Cancel", .text = "×", .position = {88, 0}, .size = {80, 70},
                                           .onClick = [app] { app->CancelUpdates(); }, .color = ui::palette::Danger, .fontSize = 34});

    // ---- the list ----------------------------------------------------------------------------------------------
    auto* view = ui::Placed(content, "List", {0.5f, 0.5f}, {0, -55}, {1540, 584});
    ui::Rounded(view, Color{1, 1, 1, 0.03f}, 24);
    auto* viewport = ui::Child(view, "Viewport");
    // Cuts off the columns that reach past the visible part of the list.
    viewport->AddComponent<engine::RectMask2D>();
    auto* rows = ui::Child(viewport, "Rows");
    // Anchored to the viewport's left edge over its full height, with the pivot at the top left:
    // the content keeps the viewport's height and grows only to the right.
    rows->Transform().SetAnchors({0, 0}, {0, 1});
    rows->Transform().SetPivot({0, 1});
    // The width is provisional, as ShowSection sets it from the number of columns. The 0 adds
    // nothing to the height stretched by the anchors.
    rows->Transform().SetSizeDelta({3000, 0});
    rows->Transform().SetAnchoredPosition({0, 0});
    // Lets UpdateChars fade all the rows in as one.
    app->listGroup = rows->AddComponent<engine::CanvasGroup>();
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->SetViewport(&viewport->Transform());
    scroll->SetContent(&rows->Transform());
    scroll->SetVertical(false);
    // The content stops at its ends, and ShowSection's return to position 0 puts the first column
    // at the left.
    scroll->SetMovementType(engine::ScrollRect::MovementType::Clamped);
    app->list = scroll;
    // Scrolls sideways to the row that takes the focus, through each row's onSelect below. The
    // border of 14 equals the gap between rows, so a focused row isn't pressed against the edge.
    auto* follow = view->AddComponent<ui::ScrollViewNavigation>();
    follow->vertical = false;
    follow->horizontal = true;
    follow->leftBorder = follow->rightBorder = 14;

    // The rows are built once and reused for each line. The count has to cover the line with the
    // most characteristics, because Learning::UpdateChars only switches existing rows on and off
    // and creates none.
    const int count = Variables::MaxCharsNumber();
    for (int k = 0; k < count; ++k) {
        // The size must equal Width and Height in ShowSection. Anchoring at the top left is what
        // makes its positive x and negative y offsets count from the list's corner.
        auto* button = ui::Button(rows, {.name = "Row" + std::to_string(k), .anchor = {0, 1}, .size = {470, 176}, .color = Color{1, 1, 1, 0.12f}});
        auto* row = button->Owner();
        auto* item = row->AddComponent<TechnologyItem>();
        item->id = k;
        item->button = button;
        // Lets the row notice that a press has turned into a drag of the list and end the hold.
        item->list = scroll;
        // The click arrives apart from the row's own pointer handlers; OnClick sorts out whether
        // the hold has already queued levels.
        button->onClick.AddListener([item] { item->OnClick(); });
        button->onSelect.AddListener([follow, row] { follow->ShowObject(&row->Transform()); });
        // Larger than the row by 3 on each side, the thickness of the ring, so the outline runs
        // just outside the row's edge.
        auto* stroke = ui::Placed(row, "Stroke", {0.5f, 0.5f}, {0, 0}, {476, 182});
        stroke->SetSiblingIndex(0);
        auto* strokeImage = ui::Rounded(stroke, Color{0.36f, 0.85f, 1.0f, 0}, 26);
        strokeImage->SetRingThickness(3);  // an outline round a queued row, its texts still on the row's own colour
        strokeImage->SetRaycastTarget(false);
        item->stroke = strokeImage;
        auto* back = ui::Child(row, "Flash");
        // The alpha of 30/255 is the resting value that Upgrade fades back to after a flash.
        auto* backImage = ui::Rounded(back, Color{1, 1, 1, 30.0f / 255.0f}, 22);
        backImage->SetRaycastTarget(false);
        item->background = backImage;
        item->titleText = Text(row, "Title", {-20, 52}, {400, 44}, ui::type::Body, engine::TextAnchor::MiddleLeft, ui::palette::Text, true);
        item->levelText = Text(row, "Level", {-20, 12}, {400, 34}, ui::type::Small, engine::TextAnchor::MiddleLeft, ui::palette::TextDim);
        auto* prices = ui::Placed(row, "Prices", {0.5f, 0.5f}, {0, -48}, {430, 50});
        item->prices = prices;
        item->rpIcon = ui::Picture(prices, {.name = "PointsIcon", .sprite = "sprites/research/research-points", .anchor = {0, 0.5f},
                                            .position = {16, 0}, .size = {30, 30}});
        item->rpText = Text(prices, "Points", {-85, 0}, {180, 40}, ui::type::Body, engine::TextAnchor::MiddleLeft, ui::palette::Text, true);
        item->moneyIcon = ui::Picture(prices, {.name = "MoneyIcon", .sprite = "sprites/research/money", .anchor = {0, 0.5f},
                                               .position = {226, 0}, .size = {30, 30}});
        item->moneyText = Text(prices, "Money", {125, 0}, {180, 40}, ui::type::Body, engine::TextAnchor::MiddleLeft, ui::palette::Text, true);
        for (auto* g : {static_cast<engine::Graphic*>(item->rpIcon.Get()), static_cast<engine::Graphic*>(item->moneyIcon.Get())}) g->SetRaycastTarget(false);
        // Takes the place of the prices at the same height; UpdateChars shows one or the other,
        // never both.
        item->maximumText = Text(row, "Maximum", {0, -48}, {430, 44}, ui::type::Body, engine::TextAnchor::MiddleLeft, ui::palette::Success, true);
        // Created after the texts and prices so that it dims them, and before the info button,
        // which stays clear above it. It takes no pointer hits, so a press still reaches the row
        // and the queue itself refuses the level.
        auto* overlay = ui::Child(row, "Unavailable");
        ui::Rounded(overlay, Color{0.03f, 0.04f, 0.08f, 0.72f}, 22)->SetRaycastTarget(false);
        ui::Picture(overlay, {.name = "Lock", .sprite = "sprites/icons/lock", .size = {54, 54}})->SetRaycastTarget(false);
        item->unavailable = overlay;
        overlay->SetActive(false);
        auto* info = ui::IconButton(row, {.name = "Info", .glyph = "i", .x = 410, .y = 16, .size = 44, .onClick = [item] { item->InfoClick(); }});
        info->Nav().mode = engine::NavigationLinks::Mode::None;  // the keys open it from the row: I or the pad's Y
        item->infoButton = info;
        // Appended in the order of k, so the position in the vector is the characteristic's index
        // that Learning's loops rely on.
        app->technologyItems.emplace_back(item);
        // Rows stay off until a line is selected and ShowSection places them.
        row->SetActive(false);
    }

    // ---- the technology panel ----------------------------------------------------------------------------------
    ui::Panel panel = ui::BuildPanel(body, {.name = "TechnologyPanel", .size = {820, 460}, .onClose = [app] { app->CloseTechnologyPanel(); }});
    app->technologyPanel = panel.group;
    app->panelTitle = panel.title;
    // Long descriptions need several lines, hence the wrapping instead of the fitted one-line
    // label.
    app->panelText = ui::Label(panel.content, {.name = "Text", .position = {0, 20}, .size = {720, 200}, .fontSize = ui::type::Body,
                                               .color = ui::palette::TextDim, .wrap = true});
    // OpenTechnologyPanel sets the fill between 0 and 1 and writes the same percentage into the
    // label beside it.
    app->panelBar = ui::Bar(ui::Placed(panel.content, "Progress", {0.5f, 0.5f}, {-40, -150}, {600, 16}),
                            {.name = "Bar", .x = 0, .y = 0, .width = 600, .height = 16, .fill = ui::palette::AccentCyan});
    app->panelPercent = Text(panel.content, "Percent", {340, -150}, {100, 40}, ui::type::Body, engine::TextAnchor::MiddleRight, ui::palette::Text, true);
    return app;
}
