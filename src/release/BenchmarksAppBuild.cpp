// The benchmarks app's window: the four line buttons on the left, the ranking's header and its rows in a
// scroll view on the right.
#include <string>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RoundedImage.h"
#include "engine/RectMask2D.h"
#include "engine/ScrollRect.h"
#include "engine/Selectable.h"
#include "engine/Text.h"
#include "release/BenchmarksApp.h"
#include "ui/Builders.h"
#include "ui/ScrollViewNavigation.h"

using engine::Color;
using engine::GameObject;

namespace {

// Indexed by line number together with kOfficeKeys, so both must keep the order of the ids that
// SelectOffice takes.
constexpr std::array<const char*, 4> kOfficeIcons{"sprites/icons/line-smartphone", "sprites/icons/line-tablet",
                                                  "sprites/icons/line-cpu", "sprites/icons/line-os"};
constexpr std::array<const char*, 4> kOfficeKeys{"smartphones", "tablets", "processors", "os"};
constexpr float ListWidth = 1300;

// Column centres across a row, from its left edge.
constexpr float PlaceX = 70, NameX = 440, CompanyX = 900, ScoreX = 1180;

// Header and rows both build their cells here with the same centres and widths, which keeps the
// titles above their values. The header passes text keys; the rows leave the key out, since Bind
// writes their text.
engine::Text* Column(GameObject* parent, const char* name, float x, float width, engine::TextAnchor align, bool bold = false,
                     Color color = ui::palette::Text, const std::string& key = {}) {
    return ui::Label(parent, {.name = name, .key = key, .anchor = {0, 0.5f}, .position = {x, 0}, .size = {width, 44},
                              .fontSize = ui::type::Body, .color = color, .bold = bold, .align = align, .fit = true});
}

}  // namespace

// Puts the component on the holder and the widgets under the body. No line is chosen and no row is
// built here: the first Open does that, through the fills, productsParent and rowTemplate set
// below.
BenchmarksApp* BenchmarksApp::BuildApp(GameObject* holder, GameObject* body) {
    auto* app = holder->AddComponent<BenchmarksApp>();
    if (auto* coming = body->Find("Coming")) coming->SetActive(false);
    auto* content = ui::Placed(body, "Benchmarks", {0.5f, 0.5f}, {0, -45}, {1560, 790});

    // ---- the lines ------------------------------------------------------------------------------------
    auto* side = ui::Placed(content, "Offices", {0, 0.5f}, {105, 0}, {190, 790});
    ui::Rounded(side, Color{1, 1, 1, 0.04f}, 26);
    for (int office = 0; office < 4; ++office) {
        // The buttons stand at y -90, -240, -390 and -540; at 130 high, that leaves 20 between
        // them.
        auto* object = ui::Placed(side, "Office" + std::to_string(office), {0.5f, 1}, {0, -90.0f - 150 * static_cast<float>(office)},
                                  {160, 130});
        auto* back = ui::Rounded(object, Color{1, 1, 1, 0.06f}, 22);
        auto* button = object->AddComponent<engine::Button>();
        button->SetTargetGraphic(back);
        ui::SetButtonColor(button, Color{1, 1, 1, 0.08f});
        // The number is captured by value, so each button keeps its own line after the loop has
        // moved on.
        button->onClick.AddListener([app, office] { app->SelectOffice(office); });
        auto* fill = ui::Child(object, "Fill");
        // The chosen line's fill: the accent under its white icon and name.
        auto* fillImage = ui::Rounded(fill, Color{ui::palette::Accent.r, ui::palette::Accent.g, ui::palette::Accent.b, 0}, 22);
        // Lets the pointer pass through to the button's own background.
        fillImage->SetRaycastTarget(false);
        // Stays off until SelectOffice hands it to Animations::OpenImage.
        fill->SetActive(false);
        app->officeButtonFills[static_cast<size_t>(office)] = fillImage;
        ui::Picture(object, {.name = "Icon", .sprite = kOfficeIcons[static_cast<size_t>(office)], .position = {0, 16}, .size = {64, 64}})
            ->SetRaycastTarget(false);
        ui::Label(object, {.name = "Name", .key = kOfficeKeys[static_cast<size_t>(office)], .position = {0, -42}, .size = {150, 34},
                           .fontSize = ui::type::Small, .fit = true});
    }

    // ---- the ranking ----------------------------------------------------------------------------------
    auto* ranking = ui::Placed(content, "Ranking", {1, 0.5f}, {-ListWidth / 2 - 20, 0}, {ListWidth + 40, 790});
    ui::Rounded(ranking, Color{1, 1, 1, 0.04f}, 26);
    // Sits outside the scrolled list, so it stays put while the rows move, and is as wide as the
    // list so that the column centres agree.
    auto* header = ui::Placed(ranking, "Header", {0.5f, 1}, {0, -45}, {ListWidth, 60});
    Column(header, "Place", PlaceX, 110, engine::TextAnchor::MiddleCenter, true, ui::palette::TextDim, "benchmark_place");
    Column(header, "Name", NameX, 480, engine::TextAnchor::MiddleLeft, true, ui::palette::TextDim, "benchmark_product");
    Column(header, "Company", CompanyX, 360, engine::TextAnchor::MiddleLeft, true, ui::palette::TextDim, "benchmark_company");
    Column(header, "Score", ScoreX, 220, engine::TextAnchor::MiddleRight, true, ui::palette::TextDim, "benchmark_score");

    // The height of 690 must match viewportHeight below, from which the pool size is worked out.
    auto* box = ui::Placed(ranking, "List", {0.5f, 0.5f}, {0, -35}, {ListWidth, 690});
    auto* viewport = ui::Child(box, "Viewport");
    viewport->AddComponent<engine::RectMask2D>();
    // An invisible graphic that gives the pointer something to hit where no row lies, so the list
    // can still be scrolled there.
    viewport->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0});
    auto* list = GameObject::Create("Content", viewport);
    auto& rect = list->Transform();
    // Stretched across the viewport's width and hung from its top edge, the content grows
    // downwards and its y rises from 0 as the list scrolls down. ShowPlaces divides that y by the
    // row height, so another anchor or pivot would bind the wrong places.
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetSizeDelta({0, 0});  // as tall as the ranking's places (set with the list)
    auto* scroll = box->AddComponent<engine::ScrollRect>();
    scroll->SetViewport(&viewport->Transform());
    scroll->SetContent(&rect);
    scroll->SetHorizontal(false);
    scroll->SetMovementType(engine::ScrollRect::MovementType::Clamped);
    engine::Ref<ui::ScrollViewNavigation> follow = box->AddComponent<ui::ScrollViewNavigation>();
    app->productsParent = list;
    // 690 / 64 is 10.8, rounded up to 11, and PoolSize adds 3: at most 14 rows, however long the
    // ranking is.
    app->viewportHeight = 690;
    // The pool's rows move on to the places coming into sight.
    engine::Ref<BenchmarksApp> self(app);
    // Holds a Ref instead of the bare pointer, so a scroll reported after the app is gone does
    // nothing.
    scroll->onValueChanged.AddListener([self](engine::Vector2) {
        if (auto* a = self.Get()) a->ShowPlaces();
    });

    // A row takes the keys' focus, so the arrows walk the ranking and the list follows them.
    app->rowTemplate = [follow](GameObject* parent) {
        BenchmarkProductRow row;
        // Each row starts at the top left corner; Bind moves it to its place.
        auto* object = ui::PlacedTopLeft(parent, "Row", 0, 0, ListWidth, RowHeight);
        row.object = object;
        row.background = ui::Rounded(object, Color{1, 1, 1, 0}, 14);
        // The focus look: a brighter band that shows only while the row is focused or under the pointer.
        auto* focus = ui::Child(object, "Focus");
        auto* focusImage = ui::Rounded(focus, Color{1, 1, 1, 0.12f}, 14);
        // Must be on the row's own object: ShowPlaces finds the focused place by comparing the
        // selected object with row.object.
        auto* selectable = object->AddComponent<engine::Selectable>();
        selectable->SetTargetGraphic(focusImage);
        // Changed as a copy and set back, so the settings not named here keep their values. The
        // tints scale the band's own alpha of 0.12: normal hides it, and pressed gives about 0.1.
        engine::ColorBlock colors = selectable->Colors();
        colors.normal = Color{1, 1, 1, 0};
        colors.highlighted = Color{1, 1, 1, 1};
        colors.selected = Color{1, 1, 1, 1};
        colors.pressed = Color{1, 1, 1, 0.8f};
        selectable->SetColors(colors);
        // Ties the row to the list's navigation component, captured when the window was built.
        object->AddComponent<ui::ScrollViewNavigationItem>()->scrollViewNavigation = follow;
        row.idText = Column(object, "Place", PlaceX, 110, engine::TextAnchor::MiddleCenter, true);
        // Fits between the place column, which ends at 125, and the name column, which starts at
        // 200. Bind shows it for the player's products only.
        auto* mark = ui::Placed(object, "Player", {0, 0.5f}, {150, 0}, {36, 36});
        ui::Picture(mark, {.name = "Icon", .sprite = "sprites/benchmarks/player-mark", .size = {34, 34}})->SetRaycastTarget(false);
        row.playerCompanyObject = mark;
        row.titleText = Column(object, "Name", NameX, 480, engine::TextAnchor::MiddleLeft);
        row.companyText = Column(object, "Company", CompanyX, 360, engine::TextAnchor::MiddleLeft, false, ui::palette::TextDim);
        row.scoreText = Column(object, "Score", ScoreX, 220, engine::TextAnchor::MiddleRight, true, ui::palette::AccentCyan);
        // Hidden until ShowPlaces gives the row a place, so a new row does not flash up blank at
        // the top of the list.
        object->SetActive(false);
        return row;
    };
    return app;
}
