// The release screen's look: the background, the selection of finished developments, the tier cards and
// the keynote with its overview. Everything starts hidden; opening the screen shows it.
#include <string>

#include "core/BlurDisabler.h"
#include "core/LanguageController.h"
#include "design/ComponentDesigns.h"
#include "design/DefaultDesigns.h"
#include "engine/BackgroundBlur.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RoundedImage.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/VerticalLayoutGroup.h"
#include "engine/World.h"
#include "release/Presentation.h"
#include "release/PresentationComponent.h"
#include "ui/Builders.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {

// Adds a child with its own canvas, so its sort order places it above or below other layers
// regardless of its position in the tree.
GameObject* Layer(GameObject* parent, const char* name, int sortOrder) {
    auto* layer = ui::Child(parent, name);
    layer->AddComponent<engine::Canvas>()->SetSortOrder(sortOrder);
    return layer;
}

// Creates a view that is both transparent and inactive. Whoever opens it has to activate the
// object and raise the group's alpha, since either alone leaves it unseen.
engine::CanvasGroup* View(GameObject* parent, const char* name) {
    auto* view = ui::Child(parent, name);
    auto* group = view->AddComponent<engine::CanvasGroup>();
    group->SetAlpha(0.0f);
    view->SetActive(false);
    return group;
}

engine::Image* Art(GameObject* parent, const char* name, const std::string& sprite, Vector2 position, Vector2 size) {
    auto* image = ui::Picture(parent, {.name = name, .sprite = sprite, .position = position, .size = size});
    // Pictures are decoration here; clicks must pass through to the card or stage behind them.
    image->SetRaycastTarget(false);
    return image;
}

// A label that takes no clicks, centred at `position`.
engine::Text* Text(GameObject* parent, const char* name, Vector2 position, Vector2 size, int fontSize, bool bold = false,
                   bool rich = false, engine::TextAnchor align = engine::TextAnchor::MiddleCenter) {
    auto* text = ui::Label(parent, {.name = name, .position = position, .size = size, .fontSize = fontSize, .bold = bold,
                                    .align = align, .wrap = true, .richText = rich});
    text->SetRaycastTarget(false);
    return text;
}

// A screen-wide control with no look of its own: the keynote and its overview take a click anywhere.
engine::Button* ClickSurface(GameObject* object, engine::Graphic* graphic, std::function<void()> click) {
    auto* button = object->AddComponent<engine::Button>();
    button->SetTargetGraphic(graphic);
    // The button's tint would colour its target graphic on hover and press, and that graphic is
    // the full-screen backdrop, whose colour the keynote sets and fades itself.
    button->SetUseColorTint(false);
    button->onClick.AddListener(std::move(click));
    return button;
}

// A device view: the areas the shared drawing moves a phone, tablet or processor into, and the two system
// areas, with the system's name drawn plainly while no live preview runs on the game screen.
ComponentDesigns* DeviceView(GameObject* parent, const char* name, Vector2 position, float scale, engine::Ref<engine::Text>& osName) {
    // The areas are stacked at the same spot and scaled together through this root. `osName` is an
    // output: the caller passes the slot in which the label is stored, 0 for the keynote and 1 for
    // the overview.
    auto* root = ui::Placed(parent, name, {0.5f, 0.5f}, position, {700, 760});
    root->Transform().SetLocalScale({scale, scale});
    auto* view = root->AddComponent<ComponentDesigns>();
    auto area = [&](const char* areaName) {
        auto* o = ui::Placed(root, areaName, {0.5f, 0.5f}, {0, 0}, {700, 760});
        // Each area starts off, so an undrawn view shows no empty frame.
        o->SetActive(false);
        return o;
    };
    view->smartphoneArea = area("SmartphoneArea");
    view->tabletArea = area("TabletArea");
    view->cpuArea = area("CpuArea");
    // Builds a plain device body with a screen inset by 16 on each side. The 330 by 660 phone thus
    // keeps 298 by 628 for its picture.
    auto system = [&](const char* areaName, Vector2 size) {
        auto* o = area(areaName);
        auto* body = ui::Placed(o, "Body", {0.5f, 0.5f}, {0, 0}, size);
        auto* frame = ui::Rounded(body, Color{0.05f, 0.06f, 0.10f, 1}, 44);
        frame->SetRaycastTarget(false);
        auto* screen = ui::Child(body, "Screen");
        screen->Transform().SetOffsetMin({16, 16});
        screen->Transform().SetOffsetMax({-16, -16});
        auto* glass = ui::Picture(screen, {.name = "Glass", .sprite = "sprites/release/keynote-screen"});
        glass->Transform().Stretch();
        glass->SetRaycastTarget(false);
        return o;
    };
    // The order matters: the entries follow phone, tablet, processor, phone system, tablet system,
    // and the lines below pick the last two by index.
    view->componentParents = {view->smartphoneArea, view->tabletArea, view->cpuArea, system("PhoneOs", {330, 660}),
                              system("TabletOs", {640, 460})};
    // For the phone the inner screen is stored, for the tablet the whole area. The tablet's must
    // stay the area itself, because OverviewPanelTarget reads its active state to choose the
    // panels' distance.
    view->mobileOsArea = view->componentParents[3].Get()->Find("Body/Screen");
    view->tabletOsArea = view->componentParents[4];
    // Attached to the parent rather than the scaled root, so the name keeps its font size; being
    // added after the view, it also lies over it.
    osName = Text(parent, "OsName", position, {600, 120}, ui::type::Heading, true);
    // UpdatePresentationComponent turns it on when a system is shown without a live preview.
    osName->Owner()->SetActive(false);
    return view;
}

// Lays out the list of finished developments with its close and continue buttons and the notice
// about missing money. It creates no rows: the screen gets a parent and a factory and makes them
// when it has products to list.
void BuildSelection(Presentation* screen, GameObject* layer) {
    auto* view = View(layer, "Selection");
    screen->selectionView = view;
    auto* root = view->Owner();
    Text(root, "Title", {0, 360}, {1200, 60}, ui::type::Display, true)->SetText(LanguageController::GetCapString("release_title"));
    Text(root, "Subtitle", {0, 305}, {1200, 40}, ui::type::Body)->SetText(LanguageController::GetCapString("release_subtitle"));
    auto* close = ui::IconButton(root, {.name = "Close", .glyph = "X", .x = 1500, .y = 40, .size = 60, .color = ui::palette::Ghost,
                                        .onClick = [screen] { screen->CloseComponentSelection(); }});
    close->Nav().mode = engine::NavigationLinks::Mode::None;  // for the pointer: the keys close with Cancel

    // A row is 112 high with 14 between rows, so four take 4 * 112 + 3 * 14 = 490 of the 520
    // available.
    auto* rows = ui::Placed(root, "Rows", {0.5f, 0.5f}, {0, 10}, {1060, 520});
    auto* list = rows->AddComponent<engine::VerticalLayoutGroup>();
    list->SetSpacing(14);
    list->SetChildAlignment(engine::TextAnchorLayout::UpperCenter);
    // The layout places the rows but leaves their size alone, so they keep the 1040 by 112 that
    // PresentationComponent::Build gives them.
    list->SetChildControlWidth(false);
    list->SetChildControlHeight(false);
    list->SetChildForceExpandHeight(false);  // a short list stays together at the top
    screen->rowsParent = rows;
    // The function returns an empty row; it needs Initialize with a slot before it shows a
    // product.
    screen->rowTemplate = [](GameObject* parent) { return PresentationComponent::Build(parent); };

    auto* next = ui::Placed(root, "Continue", {0.5f, 0}, {0, 90}, {360, 80});
    auto* nextImage = next->AddComponent<engine::Image>();
    nextImage->SetSprite(engine::Sprite::Load("sprites/release/continue"));
    auto* nextButton = next->AddComponent<engine::Button>();
    nextButton->SetTargetGraphic(nextImage);
    nextButton->onClick.AddListener([screen] { screen->ContinueClick(); });
    auto* nextLabel = Text(next, "Label", {0, 0}, {340, 60}, ui::type::Heading, true);
    nextLabel->SetText(LanguageController::GetCapString("continue"));
    screen->continueImage = nextImage;
    screen->continueLabel = nextLabel;

    auto* notice = ui::Placed(root, "NoMoney", {0.5f, 0.5f}, {0, 0}, {760, 260});
    // The panel takes no clicks itself, like the texts and the icon on it.
    ui::Rounded(notice, ui::palette::PanelOpaque, 28)->SetRaycastTarget(false);
    Art(notice, "Icon", "sprites/release/no-money", {0, 62}, {84, 84});
    Text(notice, "Text", {0, -40}, {680, 120}, ui::type::Body)->SetText(LanguageController::GetCapString("release_no_money"));
    // It is centred almost where the rows are, at height 0 against 10, so the two would overlap if
    // shown together. The rows and the continue button are handed over with it in noMoneyHides.
    notice->SetActive(false);
    screen->noMoneyNotice = notice;
    screen->noMoneyHides = {rows, next};
}

void BuildTiers(Presentation* screen, GameObject* layer) {
    auto* view = View(layer, "Tiers");
    screen->tierView = view;
    auto* root = view->Owner();
    Text(root, "Title", {0, 330}, {1200, 60}, ui::type::Display, true)->SetText(LanguageController::GetCapString("presentation_title"));
    Text(root, "Subtitle", {0, 275}, {1200, 40}, ui::type::Body)->SetText(LanguageController::GetCapString("presentation_subtitle"));
    // Indexed by tier, in the same order as the card pictures and the price labels.
    static const char* const names[] = {"presentation_tier_0", "presentation_tier_1", "presentation_tier_2", "presentation_tier_3"};
    for (int tier = 0; tier < 4; ++tier) {
        // The cards sit at -540, -180, 180 and 540, symmetric about the middle. At 320 wide they
        // leave gaps of 40.
        const float x = -540.0f + 360.0f * static_cast<float>(tier);
        auto* card = ui::Placed(root, "Tier" + std::to_string(tier), {0.5f, 0.5f}, {x, -10}, {320, 420});
        auto* face = card->AddComponent<engine::Image>();
        face->SetSprite(engine::Sprite::Load("sprites/release/tier-" + std::to_string(tier)));
        auto* button = card->AddComponent<engine::Button>();
        button->SetTargetGraphic(face);
        // The tier is captured by value, so each card reports its own number and not the loop's
        // last.
        button->onClick.AddListener([screen, tier] { screen->PresentationClick(tier); });
        Text(card, "Name", {0, -70}, {290, 50}, ui::type::Heading, true)->SetText(LanguageController::GetCapString(names[tier]));
        // Left without text here; the label is stored under its tier so that the screen can fill
        // in the price.
        auto* price = Text(card, "Price", {0, -150}, {290, 50}, ui::type::Heading, true);
        price->SetColor(ui::palette::AccentCyan);
        screen->tierPriceLabels[static_cast<size_t>(tier)] = price;
    }
    ui::Button(root, {.name = "Back", .key = "back", .anchor = {0.5f, 0}, .position = {0, 90}, .size = {300, 70},
                      .onClick = [screen] { screen->ClosePresentationSelection(); }, .color = ui::palette::PanelLight});
}

// Builds the two stages as full-size siblings in one layer, the keynote and its overview. Both are
// left inactive, and the click handlers in the keynote code exchange them. Children are added from
// back to front, so the order of creation decides what covers what.
void BuildKeynote(Presentation* screen, GameObject* layer) {
    auto* keynote = ui::Child(layer, "Keynote");
    auto* backdrop = keynote->AddComponent<engine::Image>();
    backdrop->SetSprite(engine::Sprite::Load("sprites/release/keynote-backdrop"));
    // The whole stage is one button, which is why the texts and pictures on it are kept from
    // taking clicks.
    ClickSurface(keynote, backdrop, [screen] { screen->PresentationContinueClick(); });
    screen->keynote = keynote;
    screen->backdrop = backdrop;

    // This position and the product name's {50, 0} are written again by PresentationAnimation at
    // each start, so a new place has to be entered there as well.
    auto* company = Text(keynote, "CompanyName", {0, 315}, {900, 60}, ui::type::Title, true);
    screen->companyName = company;
    screen->tagline = Text(keynote, "Tagline", {0, -395}, {1000, 36}, ui::type::Small);
    screen->tagline->SetText(LanguageController::GetCapString("keynote_tagline"));
    screen->productName = Text(keynote, "ProductName", {50, 0}, {760, 90}, ui::type::Display + 18, true);

    auto* device = ui::Placed(keynote, "Device", {0.5f, 0.5f}, {-380, -20}, {700, 760});
    screen->keynoteDesign = DeviceView(device, "View", {0, 0}, 0.78f, screen->osNames[0]);
    // Added after the view, so it covers the device, and as a child of the same object it appears
    // and vanishes with it.
    auto* cover = ui::Picture(device, {.name = "Cover", .sprite = "sprites/release/keynote-cover", .size = {560, 640}});
    cover->SetRaycastTarget(false);
    screen->cover = cover;
    screen->deviceView = device;

    // Centred at x 290, as the highlights are and as the product name is after its slide.
    auto* line = Art(keynote, "Line", "sprites/release/keynote-line", {290, -62}, {640, 8});
    screen->line = line;
    // Two separate groups, because the timeline fades in the first at 3 seconds and the second at
    // 6.
    for (int g = 0; g < 2; ++g) {
        auto* group = ui::Placed(keynote, "Highlights" + std::to_string(g), {0.5f, 0.5f}, {290, g == 0 ? -135.0f : -255.0f}, {700, 110});
        auto* cg = group->AddComponent<engine::CanvasGroup>();
        // A transparent group would still stand in the way of the pointer, so clicks are let
        // through to the stage.
        cg->SetBlocksRaycasts(false);
        screen->highlightGroups[static_cast<size_t>(g)] = cg;
        auto* label = Text(group, "Text", {0, 0}, {700, 110}, ui::type::Heading, false, true);
        // Appended in group order, so label 0 takes the first highlight and label 1 the second.
        screen->highlightLabels.emplace_back(label);
    }
    auto* hint = Text(keynote, "CloseHint", {0, -435}, {900, 30}, ui::type::Small);
    hint->SetText(LanguageController::GetCapString("keynote_continue_hint"));
    screen->closeHint = hint;
    keynote->SetActive(false);

    auto* overview = ui::Child(layer, "Overview");
    auto* overviewBack = overview->AddComponent<engine::Image>();
    overviewBack->SetSprite(engine::Sprite::Load("sprites/release/keynote-backdrop"));
    ClickSurface(overview, overviewBack, [screen] { screen->ClosePresentationClick(); });
    screen->overview = overview;
    // A second view with its own areas; the shared drawing is moved here when the keynote gives
    // way to the overview.
    screen->overviewDesign = DeviceView(overview, "View", {0, 10}, 0.8f, screen->osNames[1]);
    for (int i = 0; i < 6; ++i) {
        // The integer division puts two panels on a row: 0 and 1 at 230, 2 and 3 at 0, 4 and 5 at
        // -230.
        const float y = 230.0f - 230.0f * static_cast<float>(i / 2);
        // The x of 525 is just a first placement. The click that opens the overview sends the
        // panels out to 1500 and lets them slide to the place OverviewPanelTarget gives; the
        // height set here stays.
        auto* panel = ui::Placed(overview, "Panel" + std::to_string(i), {0.5f, 0.5f}, {i % 2 == 0 ? -525.0f : 525.0f, y}, {440, 180});
        Art(panel, "Back", "sprites/release/overview-panel", {0, 0}, {440, 180});
        // Titles, texts and panels share the index `i`, by which UpdatePresentationComponent fills
        // them and hides a panel with neither title nor text.
        screen->overviewTitles[static_cast<size_t>(i)] = Text(panel, "Title", {0, 40}, {400, 50}, ui::type::Body, true, true);
        screen->overviewTexts[static_cast<size_t>(i)] = Text(panel, "Text", {0, -25}, {400, 90}, ui::type::Heading, false, true);
        screen->overviewPanels[static_cast<size_t>(i)] = panel;
    }
    auto* overviewHint = Text(overview, "CloseHint", {0, -435}, {900, 30}, ui::type::Small);
    overviewHint->SetText(LanguageController::GetCapString("keynote_continue_hint"));
    // Its active state tells ClosePresentationClick whether the panels have settled, so it is more
    // than a label.
    screen->overviewCloseHint = overviewHint;
    overview->SetActive(false);
}

}  // namespace

Presentation* Presentation::Build(GameObject* parent) {
    // The device drawing is shared by the game screen's views; the first builder that needs it makes it.
    if (!engine::World::Instance().FindByName("DefaultDesigns")) {
        // The holder hangs on the parent rather than on this screen, as other views use the
        // drawing too.
        auto* holder = ui::Child(parent, "Drawing");
        DefaultDesigns::Build(holder);
    }
    auto* root = Layer(parent, "Presentation", 30);
    auto* screen = root->AddComponent<Presentation>();

    // Created before the views, so it lies behind them. It carries a blurred and a plain variant,
    // both fully transparent at first.
    auto* back = ui::Child(root, "Background");
    auto* blurObject = ui::Child(back, "Blur");
    auto* blur = blurObject->AddComponent<engine::BackgroundBlur>();
    blur->SetColor(Color{0, 0, 0, 0});
    auto* plainObject = ui::Child(back, "Plain");
    auto* plain = plainObject->AddComponent<engine::Image>();
    plain->SetColor(Color{0, 0, 0, 0});
    screen->background = back;
    screen->backgroundBlurred = blur;
    screen->backgroundPlain = plain;
    back->SetActive(false);

    BuildSelection(screen, root);
    BuildTiers(screen, root);
    // The keynote's layer is a sibling of this screen's root and not its child, with sort order 31
    // against 30, so it covers the selection and the tiers. Activating the root therefore does not
    // activate it; PresentationAnimation does that itself.
    BuildKeynote(screen, Layer(parent, "KeynoteLayer", 31));
    return screen;
}
