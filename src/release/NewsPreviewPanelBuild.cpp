// The news preview's window over the news app: section buttons on the left, the product's name,
// performance and sections in the middle, the device view with its page switcher on the right.
#include <string>

#include "core/Variables.h"
#include "design/ComponentDesigns.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Image.h"
#include "engine/RoundedImage.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "market/News.h"
#include "release/NewsPreviewPanel.h"
#include "release/PreviewParts.h"
#include "ui/Builders.h"
#include "ui/PanelStack.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {
constexpr std::array<const char*, NewsPreviewPanel::Sections> kSectionIcons{"sprites/catalogue/section-info", "sprites/icons/line-smartphone",
                                                                           "sprites/icons/line-cpu", "sprites/icons/line-os"};

// Callers choose the starting alpha. The whole panel and its two section areas all start at 0, so
// whoever shows them has to raise the alpha as well as activate the object.
engine::CanvasGroup* Group(GameObject* object, float alpha) {
    auto* group = object->AddComponent<engine::CanvasGroup>();
    group->SetAlpha(alpha);
    return group;
}

engine::Text* Line(GameObject* parent, const char* name, Vector2 position, Vector2 size, int fontSize, bool rich = false) {
    return ui::Label(parent, {.name = name, .position = position, .size = size, .fontSize = fontSize, .align = engine::TextAnchor::MiddleLeft,
                              .richText = rich, .fit = true});
}

// The news app is looked up at the moment of the click, so the button callbacks hold no pointer to
// it and a click does nothing while there is no instance.
void Call(void (News::*method)(int), int value) {
    if (auto* news = News::Instance()) (news->*method)(value);
}
}  // namespace

// Returns null, with nothing created, when the news app or its feed body is missing. Otherwise the
// views are built into a layer over that body, which is left inactive at the end.
NewsPreviewPanel* NewsPreviewPanel::Build(News* news) {
    GameObject* body = news ? news->feedBody.Get() : nullptr;
    if (!body) return nullptr;
    auto* layer = ui::Child(body, "ComponentPreview");
    ui::Rounded(layer, Color{0.08f, 0.09f, 0.17f, 1}, 26);
    auto* panel = layer->AddComponent<NewsPreviewPanel>();
    Instance = panel;
    panel->componentPreviewBg = Group(layer, 0);
    // Panel and app refer to the same canvas group, so a fade started by either one acts on the
    // whole preview.
    news->componentPreviewBg = panel->componentPreviewBg;

    // ---- the system backdrop --------------------------------------------------------------------------
    auto* osBack = ui::Child(layer, "OSBackground");
    auto* osBackImage = osBack->AddComponent<engine::Image>();
    osBackImage->SetSprite(engine::Sprite::Load("sprites/catalogue/os-backdrop"));
    osBackImage->SetRaycastTarget(false);
    panel->osBackground = osBack;
    osBack->SetActive(false);

    // ---- sections -------------------------------------------------------------------------------------
    auto* side = ui::Placed(layer, "Side", {0, 0.5f}, {95, 0}, {170, 800});
    ui::Rounded(side, Color{1, 1, 1, 0.04f}, 26);
    for (int s = 0; s < Sections; ++s) {
        // Offsets run down from the centre: 150, 60, -30 and -120 for sections 0 to 3. With
        // buttons 70 high and a step of 90, a gap of 20 stays between them. The generated names
        // matter, since two of the buttons are looked up by name below.
        auto* object = ui::Placed(side, "Section" + std::to_string(s), {0.5f, 0.5f}, {0, 150.0f - 90 * static_cast<float>(s)}, {140, 70});
        auto* back = ui::Rounded(object, Color{1, 1, 1, 0.06f}, 20);
        auto* button = object->AddComponent<engine::Button>();
        button->SetTargetGraphic(back);
        // The index is captured by value, so each button keeps its own section number. The click
        // goes to the news app and not to this panel, because the app owns the selected section.
        button->onClick.AddListener([s] { Call(&News::SelectPreviewSection, s); });
        auto* fill = ui::Child(object, "Fill");
        auto* fillImage = ui::Rounded(fill, Color{1, 1, 1, 0}, 20);
        // The fill lies over the button's own background, so it must not take the pointer; it
        // starts fully transparent.
        fillImage->SetRaycastTarget(false);
        auto* icon = ui::Picture(object, {.name = "Icon", .sprite = kSectionIcons[static_cast<size_t>(s)], .size = {44, 44}});
        icon->SetRaycastTarget(false);
        panel->sectionFills[static_cast<size_t>(s)] = fillImage;
        panel->sectionIcons[static_cast<size_t>(s)] = icon;
    }
    // These names come from the loop above: index 2 is the processor section and index 3 the
    // system section. A change to the naming or the order there has to be repeated here.
    panel->cpuButton = side->Find("Section2");
    panel->osButton = side->Find("Section3");
    ui::Button(side, {.name = "Close", .text = "\xC3\x97", .anchor = {0.5f, 0}, .position = {0, 60}, .size = {70, 70},
                      .onClick = [] { if (auto* n = News::Instance()) n->ClosePreview(); }, .color = ui::palette::Ghost, .fontSize = 34})
        ->Nav()
        .mode = engine::NavigationLinks::Mode::None;  // the keys close it with Cancel

    // ---- name, performance and sections ---------------------------------------------------------------
    auto* main = ui::Child(layer, "MainPanel");
    // The left 200 clears the side bar, whose 170 width centred at 95 ends at 180. The right 620
    // equals the width of the device view, so all three have to change together.
    main->Transform().SetOffsetMin({200, 0});
    main->Transform().SetOffsetMax({-620, 0});
    panel->componentPreviewMainPanel = main;
    auto* head = ui::Placed(main, "Head", {0.5f, 1}, {0, -75}, {700, 140});
    panel->nameText = ui::Label(head, {.name = "Name", .position = {0, 30}, .size = {700, 56}, .fontSize = ui::type::Title, .bold = true,
                                       .align = engine::TextAnchor::MiddleLeft, .fit = true});
    auto* performance = ui::Placed(head, "Performance", {0.5f, 0.5f}, {0, -34}, {700, 44});
    panel->performanceBg = performance;
    // The bar ends at 580 and the percentage takes the last 100 of the 700 wide row, which leaves
    // 20 between them.
    panel->performanceProgressBar = ui::Bar(performance, {.name = "Bar", .x = 0, .y = 16, .width = 580, .height = 14});
    panel->performanceText = ui::Label(performance, {.name = "Percent", .anchor = {1, 0.5f}, .position = {-50, 0}, .size = {100, 40},
                                                     .fontSize = ui::type::Body, .bold = true, .align = engine::TextAnchor::MiddleRight});
    auto* sections = ui::Child(main, "Sections");
    // The heading is 140 high and centred 75 below the top, so it ends at 145; starting the
    // sections at 160 leaves 15 free.
    sections->Transform().SetOffsetMax({0, -160});
    sections->Transform().SetOffsetMin({20, 20});

    auto* info = ui::Child(sections, "Info");
    ui::Rounded(info, Color{1, 1, 1, 0.04f}, 26);
    panel->sectionCGs[0] = Group(info, 0);
    panel->priceText = Line(info, "Price", {0, 200}, {620, 44}, ui::type::Heading, true);
    panel->releaseDateText = Line(info, "ReleaseDate", {0, 140}, {620, 40}, ui::type::Body);
    panel->ratingText = Line(info, "Rating", {0, 60}, {620, 40}, ui::type::Body);
    // Labels are placed from the centre with y going up, bars by a y that grows downwards. The
    // rating label at 60 goes with its bar at 340, and the popularity label, 100 lower at -40,
    // with the bar at 440.
    panel->ratingProgressBar = ui::Bar(info, {.name = "RatingBar", .x = 20, .y = 340, .width = 620, .height = 12, .fill = Color{1.0f, 0.82f, 0.35f, 1}});
    panel->popularityText = Line(info, "Popularity", {0, -40}, {620, 40}, ui::type::Body);
    panel->popularityProgressBar =
        ui::Bar(info, {.name = "PopularityBar", .x = 20, .y = 440, .width = 620, .height = 12, .fill = Color{0.39f, 0.90f, 0.75f, 1}});
    info->SetActive(false);

    auto* chars = ui::Child(sections, "Characteristics");
    ui::Rounded(chars, Color{1, 1, 1, 0.04f}, 26);
    panel->sectionCGs[1] = Group(chars, 0);
    panel->characteristicsRT = chars;
    auto* box = ui::Child(chars, "Rows");
    // The callbacks hold a reference that reads as null once the panel is destroyed, so a late
    // click is ignored.
    engine::Ref<NewsPreviewPanel> self(panel);
    preview::CharacteristicViews rows = preview::BuildCharacteristics(box, Variables::MaxCharsNumber() + 2, [self](int add) {
        if (auto* p = self.Get()) p->ClickSmartphoneCameraButton(add);
    });
    chars->SetActive(false);

    // ---- the device view and the page switcher --------------------------------------------------------
    auto* viewBox = ui::Placed(layer, "DesignPage", {1, 0.5f}, {-310, 40}, {620, 700});
    preview::DesignViews design = preview::BuildDesignView(viewBox);
    panel->design = design.view;
    panel->fullScreenHideObjects = {main, side};
    // The rows are moved away here, so nothing further down may read them.
    preview::Keep(*panel, std::move(rows), design);

    auto* switcher = ui::Placed(layer, "SwitchPage", {1, 0}, {-310, 50}, {620, 75});
    panel->componentPreviewSwitchPage = switcher;
    ui::IconButton(switcher, {.name = "Previous", .glyph = "<", .x = 40, .y = 10, .size = 56, .onClick = [] { Call(&News::SwitchPreviewPage, -1); }});
    auto* next = ui::IconButton(switcher, {.name = "Next", .glyph = ">", .x = 524, .y = 10, .size = 56, .onClick = [] { Call(&News::SwitchPreviewPage, 1); }});
    // Pins the button to the right edge in place of the x given above. The previous button's
    // centre is 40 + 28 = 68 from the left, so -68 from the right mirrors it.
    next->Owner()->Transform().SetAnchors({1, 0.5f}, {1, 0.5f});
    next->Owner()->Transform().SetPivot({0.5f, 0.5f});
    next->Owner()->Transform().SetAnchoredPosition({-68, 0});
    panel->pageText = ui::Label(switcher, {.name = "Page", .size = {300, 56}, .fontSize = ui::type::Heading, .bold = true});
    // The button sits on the device box, which is not among the objects listed for hiding above.
    ui::IconButton(viewBox, {.name = "FullScreen", .glyph = "[]", .x = 560, .y = 0, .size = 52, .onClick = [self] {
                       if (auto* p = self.Get()) p->FullScreen();
                   }});
    panel->designFullScreenHider = preview::BuildFullScreenHider(layer);
    layer->SetActive(false);
    // The app gets the panel last, when the views set above are in place, so it cannot draw a page
    // into a half-built window.
    News::previewView = panel;
    return panel;
}
