// The statistics app's window: the totals on the left, the three pie charts of the last month at the
// top right and the graph with its two choices below them.
#include <string>

#include "core/LanguageController.h"
#include "engine/Canvas.h"
#include "engine/ChartLine.h"
#include "engine/Dropdown.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RoundedImage.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "market/RadialChart.h"
#include "market/Statistic.h"
#include "ui/Builders.h"
#include "ui/GraphChartController.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {

// The four slices' colours, largest first.
constexpr std::array<Color, 4> kSliceColors{Color{0.36f, 0.42f, 1.0f, 1}, Color{0.49f, 0.95f, 1.0f, 1}, Color{1.0f, 0.72f, 0.30f, 1},
                                            Color{1.0f, 0.45f, 0.62f, 1}};

engine::Text* Line(GameObject* parent, const std::string& name, Vector2 position, Vector2 size, int fontSize, bool bold = false) {
    return ui::Label(parent, {.name = name, .position = position, .size = size, .fontSize = fontSize, .bold = bold,
                              .align = engine::TextAnchor::MiddleLeft, .fit = true});
}

// Builds one pie as a stack of equally large discs, one per slice, with a caption for each below.
// The images and captions are stored in the same order, so a position in one list belongs to the
// same position in the other.
RadialChart* Pie(GameObject* parent, const std::string& name, float x) {
    auto* root = ui::Placed(parent, name, {0.5f, 0.5f}, {x, 0}, {300, 350});
    auto* chart = root->AddComponent<RadialChart>();
    chart->title = ui::Label(root, {.name = "Title", .position = {0, 150}, .size = {290, 40}, .fontSize = ui::type::Small, .bold = true, .fit = true});
    auto* pie = ui::Placed(root, "Pie", {0.5f, 0.5f}, {0, 40}, {170, 170});
    // The faint track shows the whole disc even while the slices are empty. Like the slices it is
    // decoration, so it takes no part in pointer hits.
    ui::Picture(pie, {.name = "Track", .sprite = "sprites/statistic/pie", .size = {170, 170}, .color = Color{1, 1, 1, 0.07f}})
        ->SetRaycastTarget(false);
    // One slice per colour. SortChartValues returns at most four values, so the number of colours
    // and its limit must change together.
    for (size_t i = 0; i < kSliceColors.size(); ++i) {
        auto* slice = ui::Picture(pie, {.name = "Slice" + std::to_string(i), .sprite = "sprites/statistic/pie", .size = {170, 170},
                                        .color = kSliceColors[i]});
        slice->SetRaycastTarget(false);
        // The fill amount works on an image of the filled type. Each slice is a full circle
        // revealed clockwise from the top, and it starts at 0 so that nothing shows before the
        // chart gets its values.
        slice->SetType(engine::Image::Type::Filled);
        slice->SetFillMethod(engine::Image::FillMethod::Radial360);
        slice->SetFillOrigin(engine::Image::Origin360Top);
        slice->SetFillClockwise(true);
        slice->SetFillAmount(0);
        chart->sectionImages.emplace_back(slice);
        // The disc spans -45 to 125 in height, so the captions start below it at -80 and follow 30
        // apart, down to -170 for the fourth.
        auto* caption = ui::Label(root, {.name = "Caption" + std::to_string(i), .position = {0, -80.0f - 30 * static_cast<float>(i)},
                                         .size = {280, 28}, .fontSize = ui::type::Small, .color = kSliceColors[i], .fit = true});
        chart->sectionTitles.emplace_back(caption);
    }
    chart->addSpaceDegree = 1;
    return chart;
}

// Makes an empty dropdown with its look; the options come later, from FillGraphTypes for the type
// and from SelectGraphType for the span.
engine::Dropdown* Choice(GameObject* parent, const std::string& name, Vector2 position) {
    auto* object = ui::Placed(parent, name, {0.5f, 0.5f}, position, {400, 56});
    auto* back = ui::Rounded(object, ui::palette::Ghost, 18);
    auto* dropdown = object->AddComponent<engine::Dropdown>();
    dropdown->SetTargetGraphic(back);
    // This is a copy of the dropdown's colours. The four states set here take effect through
    // SetColors, and the block's other settings keep their values.
    engine::ColorBlock colors = dropdown->Colors();
    colors.normal = Color{1, 1, 1, 0.45f};
    colors.highlighted = Color{1, 1, 1, 1};
    colors.selected = Color{1, 1, 1, 1};
    colors.pressed = Color{0.75f, 0.75f, 0.75f, 0.45f};
    dropdown->SetColors(colors);
    dropdown->SetTargetBaseColor(Color{1, 1, 1, 0.26f});
    // The caption covers 20 to 340 of the 400 wide box and the arrow 355 to 385, so a long option
    // cannot run under the arrow.
    auto* caption = ui::Label(object, {.name = "Caption", .anchor = {0, 0.5f}, .position = {180, 0}, .size = {320, 44},
                                       .fontSize = ui::type::Body, .align = engine::TextAnchor::MiddleLeft, .fit = true});
    dropdown->SetCaptionText(caption);
    ui::Label(object, {.name = "Arrow", .text = "v", .anchor = {1, 0.5f}, .position = {-30, 0}, .size = {30, 40}, .fontSize = ui::type::Body,
                       .color = ui::palette::TextDim, .bold = true});
    dropdown->SetItemHeight(50);
    dropdown->SetFontSize(ui::type::Body);
    dropdown->SetListColors(Color{0.10f, 0.12f, 0.24f, 0.98f}, Color{1, 1, 1, 0.04f}, ui::palette::Accent, ui::palette::Text);
    return dropdown;
}

}  // namespace

// Creates the component on the holder and its views in the body, and returns with the texts still
// empty and the graph hidden. The views are stored in the members that the Update methods and
// SelectGraphType read, so it has to run before those have anything to fill.
Statistic* Statistic::BuildApp(GameObject* holder, GameObject* body) {
    auto* app = holder->AddComponent<Statistic>();
    // The placeholder is hidden if the body has one, so that it does not show behind the real
    // content.
    if (auto* coming = body->Find("Coming")) coming->SetActive(false);
    // The content is 1560 by 790. The totals take 580 on the left and the two right-hand panels
    // 970, which leaves a gap of 10; the charts are 380 high and the graph panel 390, which leaves
    // 20 between them.
    auto* content = ui::Placed(body, "Statistic", {0.5f, 0.5f}, {0, -45}, {1560, 790});

    // ---- the totals -----------------------------------------------------------------------------------
    auto* totals = ui::Placed(content, "Totals", {0, 0.5f}, {290, 0}, {580, 790});
    ui::Rounded(totals, Color{1, 1, 1, 0.04f}, 26);
    // Eight rows whose centres go down from 320 in steps of 76 to -212. Their order is the one
    // UpdateTexts writes in; the last, bold row is the game progress, with its bar right below.
    for (int i = 0; i < 8; ++i) {
        app->valueTexts[static_cast<size_t>(i)] =
            Line(totals, "Value" + std::to_string(i), {0, 320.0f - 76 * static_cast<float>(i)}, {520, 60}, ui::type::Body, i == 7);
    }
    app->gameProgressPb = ui::Bar(totals, {.name = "GameProgress", .x = 30, .y = 660, .width = 520, .height = 14, .fill = ui::palette::Success});

    // ---- last month's pies ------------------------------------------------------------------------------
    auto* charts = ui::Placed(content, "Charts", {1, 1}, {-485, -190}, {970, 380});
    ui::Rounded(charts, Color{1, 1, 1, 0.04f}, 26);
    static constexpr std::array<const char*, 3> chartNames{"Expenses", "Earnings", "CopiesSold"};
    // The pies are centred at -320, 0 and 320. Their order is fixed by the positions the three
    // chart updates use, not by the names.
    for (int c = 0; c < 3; ++c)
        app->monthlyComparisionCharts[static_cast<size_t>(c)] = Pie(charts, chartNames[static_cast<size_t>(c)], -320.0f + 320 * static_cast<float>(c));

    // ---- the graph ----------------------------------------------------------------------------------
    auto* graphs = ui::Placed(content, "Graphs", {1, 0}, {-485, 195}, {970, 390});
    ui::Rounded(graphs, Color{1, 1, 1, 0.04f}, 26);
    app->graphTypeDropdown = Choice(graphs, "GraphType", {-225, 145});
    app->graphTimeDropdown = Choice(graphs, "GraphTime", {225, 145});
    // The listeners hold a Ref instead of the bare pointer and check it on each call, so a
    // callback that outlives the app does nothing.
    engine::Ref<Statistic> self = app;
    // A new type can have other spans recorded, so it goes through SelectGraphType, which rebuilds
    // the span list. A new span leaves the lists alone and just redraws. Both ignore the value
    // passed in, because the methods read the dropdowns themselves.
    app->graphTypeDropdown->onValueChanged.AddListener([self](int) {
        if (auto* s = self.Get()) s->SelectGraphType();
    });
    app->graphTimeDropdown->onValueChanged.AddListener([self](int) {
        if (auto* s = self.Get()) s->UpdateGraph();
    });
    auto* graph = ui::Placed(graphs, "Graph", {0.5f, 0.5f}, {0, -45}, {900, 260});
    graph->AddComponent<engine::ChartLine>();
    app->newGraph = graph->AddComponent<ui::GraphChartController>();
    app->graphObject = graph;
    // The notice has the same place and size as the graph, and SelectGraphType shows one or the
    // other.
    auto* notice = ui::Placed(graphs, "GraphUnavailable", {0.5f, 0.5f}, {0, -45}, {900, 260});
    ui::Picture(notice, {.name = "Picture", .sprite = "sprites/statistic/graph-unavailable", .position = {0, 40}, .size = {150, 120}});
    ui::Label(notice, {.name = "Text", .key = "statistic_graph_unavailable", .position = {0, -70}, .size = {760, 70},
                       .fontSize = ui::type::Body, .color = ui::palette::TextDim, .wrap = true});
    app->graphUnavailable = notice;
    // The notice is left active, so until the first selection the panel shows it and not an empty
    // graph.
    graph->SetActive(false);
    return app;
}

// Adds the progress row to the panel once: a further call finds infoProgressText set and returns.
// Without a panel nothing is made, and OpenInfo then skips the unset views.
void Statistic::BuildInfoPanel() {
    // The taskbar button's info panel shows the game's progress under the app's title.
    auto* panel = infoPanel.Get();
    if (!panel || infoProgressText) return;
    auto* info = panel->Owner();
    info->Transform().SetSizeDelta({280, 110});
    info->Transform().SetAnchoredPosition({0, 90});
    // The title moves up to make room for the progress row, whose centre is at -22.
    if (auto* t = infoTitle.Get()) {
        t->Transform().SetAnchoredPosition({0, 24});
        t->Transform().SetSizeDelta({260, 40});
    }
    infoProgressText = ui::Label(info, {.name = "Progress", .position = {-100, -22}, .size = {70, 32}, .fontSize = ui::type::Small, .bold = true,
                                        .align = engine::TextAnchor::MiddleRight});
    // The bar is placed from the panel's top left corner while the label is placed from the
    // centre. In a panel 110 high, 72 plus half the bar's height is 77, the same height as the
    // label's -22 below the middle.
    infoProgressBar = ui::Bar(info, {.name = "ProgressBar", .x = 100, .y = 72, .width = 160, .height = 10, .fill = ui::palette::Success});
}
