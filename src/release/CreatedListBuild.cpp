// The catalogue's window: office buttons and section buttons on the left, the product's sections in the
// middle, the device view with its page switcher on the right, and the no-products panel.
#include <string>

#include "core/Variables.h"
#include "design/ComponentDesigns.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Graphic.h"
#include "engine/Sprite.h"
#include "engine/ChartLine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RoundedImage.h"
#include "engine/Text.h"
#include "release/BenchmarksApp.h"
#include "release/CreatedList.h"
#include "release/PreviewParts.h"
#include "shell/UIController.h"
#include "ui/Builders.h"
#include "ui/GraphChartController.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {

// Indexed by office id: 0 phone, 1 tablet, 2 processor, 3 system. The same number goes to
// SelectOffice, so the order here decides which icon opens which line.
constexpr std::array<const char*, 4> kOfficeIcons{"sprites/icons/line-smartphone", "sprites/icons/line-tablet",
                                                  "sprites/icons/line-cpu", "sprites/icons/line-os"};
// Indexed by section id and sized by Sections. Raising Sections without adding a sprite still
// compiles, but the new last entry is then a null pointer.
constexpr std::array<const char*, CreatedList::Sections> kSectionIcons{
    "sprites/catalogue/section-info", "sprites/icons/line-smartphone", "sprites/catalogue/section-statistics",
    "sprites/catalogue/section-graphs", "sprites/icons/line-cpu", "sprites/icons/line-os"};

// Adds the group through which a panel is faded. The section panels and the backdrop pass 0, so a
// later fade in starts from fully transparent.
engine::CanvasGroup* Group(GameObject* object, float alpha = 1.0f) {
    auto* group = object->AddComponent<engine::CanvasGroup>();
    group->SetAlpha(alpha);
    return group;
}

// One left-aligned text line. Only the price line passes rich as true.
engine::Text* Line(GameObject* parent, const char* name, Vector2 position, Vector2 size, int fontSize, bool rich = false,
                   Color color = ui::palette::Text, bool bold = false) {
    return ui::Label(parent, {.name = name, .position = position, .size = size, .fontSize = fontSize, .color = color, .bold = bold,
                              .align = engine::TextAnchor::MiddleLeft, .richText = rich, .fit = true});
}

// A button with a fill behind its icon that shows which one is chosen.
engine::Button* IconTab(GameObject* parent, const std::string& name, Vector2 position, Vector2 size, const char* sprite,
                        std::function<void()> click, engine::Graphic** fillOut, engine::Image** iconOut) {
    auto* object = ui::Placed(parent, name, {0.5f, 0.5f}, position, size);
    // The faint back, not the Fill made below, is the button's target graphic, which leaves the
    // Fill free to carry the chosen state alone.
    auto* back = ui::Rounded(object, Color{1, 1, 1, 0.06f}, 20);
    auto* button = object->AddComponent<engine::Button>();
    button->SetTargetGraphic(back);
    button->onClick.AddListener(std::move(click));
    auto* fill = ui::Child(object, "Fill");
    // Alpha 0 means not chosen, and every tab starts that way. The Fill is made before the icon,
    // so the icon draws over it once it turns opaque. Neither takes pointer hits, since both lie
    // over the back that should receive the click.
    auto* fillImage = ui::Rounded(fill, Color{1, 1, 1, 0}, 20);
    fillImage->SetRaycastTarget(false);
    // The icon is a square 26 less than the tab's height: 44 for the office tabs (70 high) and 28
    // for the section tabs (54 high).
    auto* icon = ui::Picture(object, {.name = "Icon", .sprite = sprite, .size = {size.y - 26, size.y - 26}});
    icon->SetRaycastTarget(false);
    *fillOut = fillImage;
    *iconOut = icon;
    return button;
}

}  // namespace

// Adds the app to the holder and builds its views under the body, keeping those that change later
// in the app's fields. It selects no office and leaves every section panel hidden, so the window
// shows no product until the selecting methods run. The button callbacks hold the raw app pointer,
// so the buttons must not be clicked after the app is gone.
CreatedList* CreatedList::BuildApp(GameObject* holder, GameObject* body) {
    auto* app = holder->AddComponent<CreatedList>();
    // The body may hold a placeholder named Coming, which gives way to the real content. A body
    // without one is fine.
    if (auto* coming = body->Find("Coming")) coming->SetActive(false);
    auto* content = ui::Placed(body, "Catalogue", {0.5f, 0.5f}, {0, -45}, {1560, 800});

    // ---- no products yet ------------------------------------------------------------------------------
    auto* none = ui::Placed(content, "NoComponents", {0.5f, 0.5f}, {0, 0}, {760, 420});
    ui::Rounded(none, Color{1, 1, 1, 0.05f}, 30);
    ui::Picture(none, {.name = "Picture", .sprite = "sprites/catalogue/no-products", .position = {0, 70}, .size = {180, 180}});
    ui::Label(none, {.name = "Text", .key = "no_products_yet", .position = {0, -90}, .size = {660, 120}, .fontSize = ui::type::Heading,
                     .wrap = true});
    // A sibling of the safe area, not a child, so either can be shown while the other is hidden.
    app->noComponents = none;
    none->SetActive(false);

    auto* safe = ui::Child(content, "SafeArea");
    app->safeArea = safe;

    // ---- the system backdrop --------------------------------------------------------------------------
    auto* osBack = ui::Child(safe, "OSBackground");
    auto* osBackImage = osBack->AddComponent<engine::Image>();
    osBackImage->SetSprite(engine::Sprite::Load("sprites/catalogue/os-backdrop"));
    osBackImage->SetRaycastTarget(false);
    // Starts both transparent and inactive, so showing it takes activating it as well as raising
    // its alpha. As the safe area's first child it draws behind everything added after it.
    app->osBackground = Group(osBack, 0);
    osBack->SetActive(false);

    // ---- offices and sections -------------------------------------------------------------------------
    auto* side = ui::Placed(safe, "Side", {0, 0.5f}, {95, 0}, {170, 800});
    ui::Rounded(side, Color{1, 1, 1, 0.04f}, 26);
    for (int office = 0; office < 4; ++office) {
        engine::Graphic* fill = nullptr;
        engine::Image* icon = nullptr;
        // The tabs sit at 330, 250, 170 and 90, above the first section tab at 0. The callback
        // copies office, because the loop variable is gone by the time of a click.
        IconTab(side, "Office" + std::to_string(office), {0, 330.0f - 80 * static_cast<float>(office)}, {140, 70},
                kOfficeIcons[static_cast<size_t>(office)], [app, office] { app->SelectOffice(office); }, &fill, &icon);
        app->officeButtonFills[static_cast<size_t>(office)] = fill;
        app->officeButtonIcons[static_cast<size_t>(office)] = icon;
    }
    // Steps of 64 from 0 down to -320 for section 5, with the benchmarks button at the strip's
    // bottom end. Another section would run into that button.
    for (int section = 0; section < Sections; ++section) {
        engine::Graphic* fill = nullptr;
        engine::Image* icon = nullptr;
        auto* button = IconTab(side, "Section" + std::to_string(section), {0, 0.0f - 64 * static_cast<float>(section)}, {140, 54},
                               kSectionIcons[static_cast<size_t>(section)], [app, section] { app->SelectSection(section); }, &fill, &icon);
        app->sectionFills[static_cast<size_t>(section)] = fill;
        app->sectionIcons[static_cast<size_t>(section)] = icon;
        // The whole button object is kept next to its fill and icon, so that a section can be
        // hidden and not merely recoloured.
        app->sectionButtons[static_cast<size_t>(section)] = button->Owner();
    }
    // The benchmark rankings of every line open from here (they have no taskbar button).
    ui::Button(side, {.name = "Benchmarks", .key = "benchmarks", .anchor = {0.5f, 0}, .position = {0, 26}, .size = {150, 42},
                      .onClick = [] {
                          // The desktop is looked up at each click, so it need not exist while the
                          // window is built; without one the click does nothing.
                          if (auto* desktop = shell::UIController::Instance) desktop->OpenMarketApp(BenchmarksApp::Slot);
                      },
                      .color = ui::palette::Ghost, .fontSize = ui::type::Small});
    // Second names for the objects in sectionButtons, tied to section numbers 3, 4 and 5. If the
    // sections are reordered, these three lines must follow.
    app->graphsButton = app->sectionButtons[3];
    app->cpuButton = app->sectionButtons[4];
    app->osButton = app->sectionButtons[5];

    // ---- the main panel: name, performance and the sections -------------------------------------------
    auto* main = ui::Child(safe, "MainPanel");
    // Leaves 200 on the left for the side strip, 620 on the right for the device view and 150 on
    // top for the head. Of the content's 1560 this keeps 740.
    main->Transform().SetOffsetMin({200, 0});
    main->Transform().SetOffsetMax({-620, -150});
    app->mainPanelRT = main;
    // Spans 200 to 920 across, in the strip the main panel leaves free on top. It is a child of
    // the safe area, so hiding the main panel does not hide it.
    auto* head = ui::Placed(safe, "Head", {0, 1}, {560, -75}, {720, 140});
    app->nameText = ui::Label(head, {.name = "Name", .position = {0, 30}, .size = {720, 56}, .fontSize = ui::type::Title, .bold = true,
                                     .align = engine::TextAnchor::MiddleLeft, .fit = true});
    auto* performance = ui::Placed(head, "Performance", {0.5f, 0.5f}, {0, -34}, {720, 44});
    app->performanceProgressBarBg = performance;
    // The bar takes 600 of the 720 and the percentage the last 100, from 620 to 720. Both are
    // children of one object, so they are shown or hidden together.
    app->performanceProgressBar = ui::Bar(performance, {.name = "Bar", .x = 0, .y = 16, .width = 600, .height = 14});
    app->performanceText = ui::Label(performance, {.name = "Percent", .anchor = {1, 0.5f}, .position = {-50, 0}, .size = {100, 40},
                                                   .fontSize = ui::type::Body, .bold = true, .align = engine::TextAnchor::MiddleRight});

    auto* sectionsRoot = ui::Child(main, "Sections");
    // Makes one section's panel, inactive and at alpha 0. The panels share a parent and the same
    // place, so no more than one should be visible at a time. The group returned is what the
    // caller stores under the section's number.
    auto sectionPanel = [&](const char* name) {
        auto* panel = ui::Child(sectionsRoot, name);
        ui::Rounded(panel, Color{1, 1, 1, 0.04f}, 26);
        auto* group = Group(panel, 0);
        panel->SetActive(false);
        return std::pair{panel, group};
    };

    // Information.
    auto [info, infoGroup] = sectionPanel("Info");
    // The index is the section number. Panels are made for sections 0 to 3; the processor and
    // system sections show in the panel of section 1.
    app->sectionCGs[0] = infoGroup;
    app->priceText = Line(info, "Price", {0, 240}, {640, 44}, ui::type::Heading, true);
    app->releaseDateText = Line(info, "ReleaseDate", {0, 180}, {640, 40}, ui::type::Body);
    auto* development = ui::Placed(info, "Development", {0.5f, 0.5f}, {0, -40}, {640, 360});
    // One switch for the rating, popularity, profit and both buttons below, whose positions are
    // relative to this object.
    app->developmentObjects = development;
    app->ratingText = Line(development, "Rating", {0, 140}, {640, 40}, ui::type::Body);
    // Labels are placed from the centre upwards, bars from the top downwards. In this 360 high box
    // the rating label at 140 covers 20 to 60 from the top, so the bar at 60 starts right beneath
    // it; the popularity pair meets at 160 in the same way.
    app->ratingProgressBar = ui::Bar(development, {.name = "RatingBar", .x = 0, .y = 60, .width = 640, .height = 12,
                                                   .fill = Color{1.0f, 0.82f, 0.35f, 1}});
    app->popularityText = Line(development, "Popularity", {0, 40}, {640, 40}, ui::type::Body);
    app->popularityProgressBar = ui::Bar(development, {.name = "PopularityBar", .x = 0, .y = 160, .width = 640, .height = 12,
                                                       .fill = Color{0.39f, 0.90f, 0.75f, 1}});
    app->profitText = Line(development, "Profit", {0, -70}, {640, 44}, ui::type::Heading, false, ui::palette::Text, true);
    auto* analysis = ui::Button(development, {.name = "RatingAnalysis", .key = "rating_analysis", .position = {-170, -150},
                                              .size = {300, 64}, .onClick = [app] { app->ClickRatingAnalysis(); }});
    app->ratingAnalysisButton = analysis->Owner();
    // TestGames is tested when clicked, not when built, so it may be set later; while it is empty
    // the button does nothing. The page number is passed as the product's id.
    app->testGamesButton = ui::Button(development, {.name = "TestGames", .key = "test_games", .position = {170, -150}, .size = {300, 64},
                                                    .onClick = [app] { if (TestGames) TestGames(app->OfficeID(), app->Page()); }})->Owner();

    // Characteristics (also the processor and system sections): the row pool in a scroll view.
    auto [chars, charsGroup] = sectionPanel("Characteristics");
    app->sectionCGs[1] = charsGroup;
    auto* box = ui::Child(chars, "Rows");
    box->Transform().SetOffsetMin({20, 20});
    box->Transform().SetOffsetMax({-20, -20});
    // The pool is made once, with three rows more than MaxCharsNumber gives, and is refilled
    // instead of rebuilt. These views stay local until Keep moves them into the app, after which
    // this variable must not be read.
    preview::CharacteristicViews characteristics =
        preview::BuildCharacteristics(box, Variables::MaxCharsNumber() + 3, [app](int add) { app->ClickSmartphoneCameraButton(add); });

    // Statistics.
    auto [stats, statsGroup] = sectionPanel("Statistics");
    app->sectionCGs[2] = statsGroup;
    // Six lines, one for each entry of the statistic key tables, from 240 down to -110 in steps of
    // 70.
    for (int i = 0; i < 6; ++i) {
        auto* parent = stats;
        app->statisticTexts[static_cast<size_t>(i)] =
            Line(parent, ("Statistic" + std::to_string(i)).c_str(), {0, 240.0f - 70 * static_cast<float>(i)}, {640, 44}, ui::type::Heading);
    }
    app->releaseStatistics = ui::Placed(stats, "ReleaseStatistics", {0.5f, 0}, {0, 40}, {640, 10});

    // Graphs.
    auto [graphs, graphsGroup] = sectionPanel("Graphs");
    app->sectionCGs[3] = graphsGroup;
    auto* types = ui::Placed(graphs, "GraphTypes", {0.5f, 1}, {0, -50}, {640, 64});
    static constexpr std::array<const char*, 2> typeKeys{"weekly_revenue", "weekly_copies_sold"};
    // Centred at -160 and 160 and 300 wide each, the two buttons leave 20 between them. The index
    // t is the type passed to SelectGraphType and must match the order of typeKeys.
    for (int t = 0; t < 2; ++t) {
        auto* b = ui::Button(types, {.name = std::string("Type") + std::to_string(t), .key = typeKeys[static_cast<size_t>(t)],
                                     .position = {t == 0 ? -160.0f : 160.0f, 0}, .size = {300, 56},
                                     .onClick = [app, t] { app->SelectGraphType(t); }, .color = ui::palette::Ghost, .fontSize = ui::type::Small});
        auto* fill = ui::Child(b->Owner(), "Fill");
        // The button already has its own children here, unlike in IconTab, so the fill is moved to
        // the front of the list to draw beneath them.
        fill->SetSiblingIndex(0);
        auto* fillImage = ui::Rounded(fill, Color{1, 1, 1, 0}, 18);
        fillImage->SetRaycastTarget(false);
        app->graphTypeFills[static_cast<size_t>(t)] = fillImage;
    }
    auto* selector = ui::Placed(types, "Selector", {0.5f, 0}, {-200, -4}, {120, 6});
    ui::Rounded(selector, ui::palette::Accent, 3);
    app->graphTypeSelector = selector;
    auto* chart = ui::Placed(graphs, "Graph", {0.5f, 0.5f}, {0, -50}, {620, 420});
    chart->AddComponent<engine::ChartLine>();
    app->newGraph = chart->AddComponent<ui::GraphChartController>();

    // ---- the device view and the page switcher --------------------------------------------------------
    auto* viewBox = ui::Placed(safe, "DesignPage", {1, 0.5f}, {-310, 40}, {620, 700});
    preview::DesignViews design = preview::BuildDesignView(viewBox);
    app->componentDesigns = design.view;
    // What full screen takes away. The device view and the page switcher are not listed.
    app->fullScreenHideObjects = {app->mainPanelRT, side, head};
    // Hands the views built by the preview helpers over to the app's fields. The rows are moved,
    // the design views are not.
    preview::Keep(*app, std::move(characteristics), design);

    auto* switcher = ui::Placed(safe, "SwitchPage", {1, 0}, {-310, 50}, {620, 75});
    app->switchPageRT = switcher;
    ui::IconButton(switcher, {.name = "Previous", .glyph = "<", .x = 40, .y = 10, .size = 56, .onClick = [app] { app->SwitchPage(-1); }});
    auto* next = ui::IconButton(switcher, {.name = "Next", .glyph = ">", .x = 524, .y = 10, .size = 56, .onClick = [app] { app->SwitchPage(1); }});
    // The switcher takes the width of the product's view: the next button keeps to its right end.
    next->Owner()->Transform().SetAnchors({1, 0.5f}, {1, 0.5f});
    // With a width of 620, -68 puts the centre at 552, the same spot as x 524 plus half of 56
    // gave. At a width of 420 it moves to 352 and stays inside the switcher.
    next->Owner()->Transform().SetPivot({0.5f, 0.5f});
    next->Owner()->Transform().SetAnchoredPosition({-68, 0});
    app->pageText = ui::Label(switcher, {.name = "Page", .size = {300, 56}, .fontSize = ui::type::Heading, .bold = true});
    auto* full = ui::IconButton(viewBox, {.name = "FullScreen", .glyph = "[]", .x = 560, .y = 0, .size = 52, .onClick = [app] { app->FullScreen(); }});
    (void)full;
    // Made last and directly under the content, so it draws over the whole safe area while the
    // view changes behind it.
    app->designFullScreenHider = preview::BuildFullScreenHider(content);
    return app;
}
