// The marketing app: its start and end on the game screen, its sections, the overview and the window.
#include <string>

#include "core/CustomMath.h"
#include "core/Data.h"
#include "core/DayTickHooks.h"
#include "core/LanguageController.h"
#include "core/PhraseFormat.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RoundedImage.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "market/FinanceController.h"
#include "operations/MapVisualization.h"
#include "operations/Marketing.h"
#include "operations/MarketingRows.h"
#include "shell/TrainingController.h"
#include "ui/Builders.h"
#include "ui/Fade.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {
constexpr float Fade = 0.25f;
}  // namespace

// Publishes this object as Instance, which is how the region rows reach the app to redraw the map
// and the overview after a slider move.
void Marketing::Awake() {
    Instance = this;
    appID = AppSlot;
}

// The record is loaded before any row is initialised, because the rows read their budgets,
// effectiveness and levels straight from marketingData. The map, the first section and the
// overview follow, and they draw from the same record.
void Marketing::Start() {
    App::Start();
    LoadMarketingData();
    // Both subscriptions are kept in members so that OnDestroy can end them. The callbacks capture
    // nothing, since they work on the static record and not on this object.
    _saveHook = Data::ON_SAVE_ACTION().Subscribe([] { SaveMarketingData(); });
    _weeklyHook = DayTickHooks::Instance().Subscribe(DayTickHook::MarketingWeeklyUpdate, [] { WeeklyUpdate(); });
    FinanceController::SetMarketing(this);
    // A row's place in the list becomes its region number, so the order in which BuildApp adds the
    // rows must match the order of the regions in the record. Empty references are skipped.
    for (size_t r = 0; r < regionRows.size(); ++r)
        if (auto* row = regionRows[r].Get()) row->Initialize(static_cast<int>(r));
    UpdateRegionsMap();
    for (size_t c = 0; c < upgradeRows.size(); ++c)
        if (auto* row = upgradeRows[c].Get()) row->Initialize(static_cast<int>(c));
    // BuildApp leaves both section panels inactive; this call brings up the regions and lights
    // their tab.
    SelectSection(0);
    UpdateOverview();
}

// The order matters here. The hooks go first, so no weekly update or save can run on a record that
// is being taken down, and the save comes before the record is zeroed, or the zeros would be
// stored in its place.
void Marketing::OnDestroy() {
    _weeklyHook.Reset();
    _saveHook.Reset();
    SaveMarketingData();  // leaving the game screen keeps the record as it stands
    // If another instance has already replaced this one, the finance link, Instance and the record
    // belong to that one and are left alone.
    if (Instance == this) {
        FinanceController::SetMarketing(nullptr);
        Instance = nullptr;
        marketingData = MarketingData::Zero();
    }
}

// The MarketingInfo setting is turned on at the first opening, so later openings go straight to
// the overview without asking for the introduction again.
void Marketing::Open() {
    if (!Data::GetBoolSetting("MarketingInfo", false)) {
        Data::SetBoolSetting("MarketingInfo", true);
        if (auto* training = shell::TrainingController::Instance) training->ShowMarketingInfo();
    }
    // A price panel writes the player's points and balance into its text once, when it opens.
    // Closing the panels here means the next look at a price reads those amounts again.
    for (auto& row : upgradeRows)
        if (auto* r = row.Get()) r->CloseUpgrade();
    UpdateOverview();
}

// Builds one line from the record's totals: the expenses with the word for a week, then the
// effectiveness as a percentage. An effectiveness of 40 ends the line with "40%".
void Marketing::OpenInfo() {
    if (auto* t = infoTitle.Get())
        t->SetText(PhraseFormat::Format("{0}$/{1}  |  {2}%", {CustomMath::FormatInt3Symbols(marketingData.totalExpenses),
                                                             LanguageController::GetString("week"),
                                                             std::to_string(marketingData.totalEffectiveness)}));
}

// Redraws the whole app from the record. Show moves the sliders without notifying their listeners,
// so a redraw does not write any budget back.
void Marketing::Refresh() {
    for (auto& row : regionRows)
        if (auto* r = row.Get()) r->Show(RegionPercent(r->region));
    for (auto& row : upgradeRows)
        if (auto* r = row.Get()) r->CloseUpgrade();
    UpdateRegionsMap();
    UpdateOverview();
}

void Marketing::UpdateOverview() {
    if (auto* t = totalText.Get())
        t->SetText(CustomMath::FormatInt(marketingData.totalExpenses) + "/" + LanguageController::GetString("week"));
    if (auto* t = averageText.Get()) t->SetText(std::to_string(marketingData.totalEffectiveness) + "%");
    // The record keeps effectiveness in whole percent while the bar takes a fraction: 45 becomes
    // 0.45.
    if (auto* bar = averageBar.Get()) bar->SetFillAmount(static_cast<float>(marketingData.totalEffectiveness) / 100.0f);
}

// Hands the map the effectiveness values in region order, the order in which BuildApp gave it the
// pictures and value texts.
void Marketing::UpdateRegionsMap() {
    if (auto* m = map.Get()) m->UpdateVisualization(marketingData.regionEffectiveness);
}

// Changes the look of one tab and fades its panel in or out. A section outside the range is
// ignored, which lets SelectSection pass whatever _selectedSection holds, even when no section has
// been selected yet.
void Marketing::SetTab(int section, bool selected) {
    if (section < 0 || section >= static_cast<int>(tabs.size())) return;
    const Tab& tab = tabs[static_cast<size_t>(section)];
    // The unselected opacity, 30/255 or about 0.12, equals the tint BuildApp gives a new tab, so a
    // tab looks the same before its first fade and after being deselected. A selected tab goes to
    // 75/255, about 0.29.
    if (auto* fill = tab.fill.Get()) engine::Tweens::GraphicColor(fill, Color{1, 1, 1, selected ? 75.0f / 255.0f : 30.0f / 255.0f}, Fade);
    if (auto* panel = sections[static_cast<size_t>(section)].Get()) {
        if (selected) {
            ui::Fade::In(panel);
        } else {
            ui::Fade::Out(panel);
        }
    }
}

// Pressing the tab that is already selected does nothing: no fade is restarted and an open price
// panel stays open. A real change fades the former section out and the new one in, then closes the
// price panels.
void Marketing::SelectSection(int section) {
    if (section < 0 || section >= static_cast<int>(sections.size()) || section == _selectedSection) return;
    SetTab(_selectedSection, false);
    SetTab(section, true);
    // Stored after the two SetTab calls, because the first of them still needs the former
    // section's number.
    _selectedSection = section;
    for (auto& row : upgradeRows)
        if (auto* r = row.Get()) r->CloseUpgrade();
}

// ---- the window --------------------------------------------------------------------------------------------

namespace {

// Shorthand for the labels whose content is set from code: they have no language key, and they are
// made with the fit option on. The returned pointer is what the app and its rows keep for later
// updates.
engine::Text* Text(GameObject* parent, const char* name, Vector2 position, Vector2 size, int fontSize,
                   engine::TextAnchor align = engine::TextAnchor::MiddleLeft, Color color = ui::palette::Text, bool bold = false) {
    return ui::Label(parent, {.name = name, .position = position, .size = size, .fontSize = fontSize, .color = color, .bold = bold,
                              .align = align, .fit = true});
}

// Builds the parts a slider needs, a track holding a fill and a round handle in areas of their
// own, and then connects them. No listener is attached here; MarketingRegionRow::Initialize does
// that once the starting value has been set.
engine::Slider* BuildSlider(GameObject* parent, const char* name, Vector2 position, float width) {
    auto* object = ui::Placed(parent, name, {0.5f, 0.5f}, position, {width, 14});
    ui::Rounded(object, ui::palette::Track, 7);
    auto* fillArea = ui::Child(object, "FillArea");
    auto* fill = ui::Child(fillArea, "Fill");
    ui::Rounded(fill, ui::palette::Accent, 7);
    auto* handleArea = ui::Child(object, "HandleArea");
    auto* handle = ui::Placed(handleArea, "Handle", {0, 0.5f}, {0, 0}, {30, 30});
    auto* handleImage = ui::Rounded(handle, ui::palette::Text, 15);
    auto* slider = object->AddComponent<engine::Slider>();
    slider->SetFillRect(&fill->Transform());
    slider->SetHandleRect(&handle->Transform());
    slider->SetTargetGraphic(handleImage);
    // Whole numbers from 0 to 100, because the value is passed on as the percentage of a region's
    // budget.
    slider->SetMinValue(0);
    slider->SetMaxValue(100);
    slider->SetWholeNumbers(true);
    return slider;
}

// The map's six regions share one frame: each picture is a region's shape on the whole map's canvas.
constexpr Vector2 MapSize{720, 360};
// One value label's place per region, in region order. The frame is 720 by 360, so x has to stay
// within 360 and y within 180 on either side of the middle.
constexpr std::array<Vector2, Marketing::Regions> LabelAt = {Vector2{-215, 70}, Vector2{20, 110}, Vector2{180, 60},
                                                            Vector2{-145, -80}, Vector2{25, -30}, Vector2{250, -110}};

}  // namespace

// Builds the whole window under body and stores its parts in the new component. The rows get their
// references here but no region, channel or values; Start gives them those, so it has to run after
// this method has filled the lists.
Marketing* Marketing::BuildApp(GameObject* holder, GameObject* body) {
    auto* app = holder->AddComponent<Marketing>();
    // The body may already hold a child called "Coming"; it is switched off so that it does not
    // show together with the marketing content.
    if (auto* coming = body->Find("Coming")) coming->SetActive(false);
    auto* content = ui::Placed(body, "Marketing", {0.5f, 0.5f}, {0, -45}, {1560, 790});

    // ---- left column: the two sections and the overview ------------------------------------------------
    auto* side = ui::Placed(content, "Side", {0.5f, 0.5f}, {-600, 0}, {340, 770});
    ui::Rounded(side, Color{1, 1, 1, 0.04f}, 26);
    static constexpr const char* tabKeys[2] = {"marketing_regions", "marketing_channels"};
    static constexpr const char* tabIcons[2] = {"tab-regions", "tab-channels"};
    // The tab's number is also its section's number. The second tab sits 84 units below the first,
    // at 226, which leaves 16 units between buttons 68 high. The click handler copies t, since the
    // loop variable is gone by the time of a click.
    for (int t = 0; t < 2; ++t) {
        auto* button = ui::Button(side, {.name = std::string("Tab") + std::to_string(t), .key = tabKeys[t], .position = {0, 310.0f - 84 * t},
                                          .size = {300, 68}, .onClick = [app, t] { app->SelectSection(t); }, .color = ui::palette::Ghost,
                                          .fontSize = ui::type::Body});
        auto* fill = ui::Child(button->Owner(), "Fill");
        // Placed first among the button's children so that the label and the icon draw over the
        // tint.
        fill->SetSiblingIndex(0);
        auto* fillImage = ui::Rounded(fill, Color{1, 1, 1, 30.0f / 255.0f}, 18);
        fillImage->SetRaycastTarget(false);
        auto* icon = ui::Picture(button->Owner(), {.name = "Icon", .sprite = std::string("sprites/marketing/") + tabIcons[t], .anchor = {0, 0.5f},
                                                   .position = {36, 0}, .size = {40, 40}});
        icon->SetRaycastTarget(false);
        if (auto* label = ui::ButtonLabel(button)) {
            // The label is narrowed to 200 of the button's 300 units and moved right, which keeps
            // it clear of the icon at the left edge.
            label->Transform().SetSizeDelta({200, 60});
            label->Transform().SetAnchoredPosition({28, 0});
            label->SetAlignment(engine::TextAnchor::MiddleLeft);
        }
        app->tabs[static_cast<size_t>(t)] = {button, fillImage, icon};
    }
    ui::Label(side, {.name = "TotalLabel", .key = "weekly_budget", .position = {0, 80}, .size = {300, 34}, .fontSize = ui::type::Small,
                     .color = ui::palette::TextDim, .align = engine::TextAnchor::MiddleLeft});
    app->totalText = Text(side, "Total", {0, 40}, {300, 44}, ui::type::Heading, engine::TextAnchor::MiddleLeft, ui::palette::Text, true);
    ui::Label(side, {.name = "AverageLabel", .key = "average_effectiveness", .position = {0, -30}, .size = {300, 34},
                     .fontSize = ui::type::Small, .color = ui::palette::TextDim, .align = engine::TextAnchor::MiddleLeft});
    app->averageText = Text(side, "Average", {0, -70}, {300, 44}, ui::type::Heading, engine::TextAnchor::MiddleLeft, ui::palette::Success, true);
    app->averageBar = ui::Bar(ui::Placed(side, "AverageBar", {0.5f, 0.5f}, {0, -110}, {300, 14}),
                              {.name = "Bar", .x = 0, .y = 0, .width = 300, .height = 14, .fill = ui::palette::Success});
    ui::Label(side, {.name = "Hint", .key = "marketing_hint", .position = {0, -250}, .size = {300, 150}, .fontSize = ui::type::Small,
                     .color = ui::palette::TextDim, .align = engine::TextAnchor::UpperLeft, .wrap = true});

    // ---- section 0: the map and the six regions --------------------------------------------------------------
    auto* regions = ui::Placed(content, "Regions", {0.5f, 0.5f}, {180, 0}, {1180, 770});
    // The section's canvas group is what SetTab fades, and its index has to match the tab that
    // opens it.
    app->sections[0] = regions->AddComponent<engine::CanvasGroup>();
    auto* mapObject = ui::Placed(regions, "Map", {0.5f, 0.5f}, {-200, 180}, MapSize);
    auto* map = mapObject->AddComponent<MapVisualization>();
    for (int r = 0; r < Regions; ++r) {
        auto* image = ui::Picture(mapObject, {.name = "Region" + std::to_string(r), .sprite = "sprites/marketing/region-" + std::to_string(r),
                                              .size = MapSize});
        image->SetRaycastTarget(false);
        map->images.emplace_back(image);
    }
    // The value labels are made in a second loop, after all the pictures. Each picture covers the
    // whole frame, so in a single loop the pictures of later regions would lie over the labels of
    // earlier ones.
    for (int r = 0; r < Regions; ++r)
        map->texts.emplace_back(Text(mapObject, ("Value" + std::to_string(r)).c_str(), LabelAt[static_cast<size_t>(r)], {110, 34},
                                     ui::type::Small, engine::TextAnchor::MiddleCenter, ui::palette::Text, true));
    app->map = map;

    auto* rows = ui::Placed(regions, "Rows", {0.5f, 0.5f}, {0, -190}, {1180, 380});
    app->regionRowsParent = rows;
    for (int r = 0; r < Regions; ++r) {
        // Two columns of three: regions 0 to 2 go left and 3 to 5 right, at heights 125, 0 and
        // -125. Region 4 gets x = 295 and, with 4 % 3 = 1, y = 0.
        const float x = r < 3 ? -295.0f : 295.0f;
        const float y = 125.0f - 125.0f * static_cast<float>(r % 3);
        auto* rowObject = ui::Placed(rows, "Region" + std::to_string(r), {0.5f, 0.5f}, {x, y}, {570, 115});
        ui::Rounded(rowObject, Color{1, 1, 1, 0.05f}, 20);
        auto* row = rowObject->AddComponent<MarketingRegionRow>();
        row->title = Text(rowObject, "Title", {-115, 34}, {300, 36}, ui::type::Body, engine::TextAnchor::MiddleLeft, ui::palette::Text, true);
        row->budgetText = Text(rowObject, "Budget", {120, 34}, {290, 36}, ui::type::Small, engine::TextAnchor::MiddleRight, ui::palette::TextDim);
        row->slider = BuildSlider(rowObject, "Slider", {-60, -4}, 400);
        row->effectivenessText = Text(rowObject, "Effectiveness", {215, -4}, {90, 36}, ui::type::Body, engine::TextAnchor::MiddleRight,
                                      ui::palette::Success, true);
        row->effectivenessBar = ui::Bar(ui::Placed(rowObject, "EffectivenessBar", {0.5f, 0.5f}, {0, -40}, {520, 8}),
                                        {.name = "Bar", .x = 0, .y = 0, .width = 520, .height = 8, .fill = ui::palette::Success});
        app->regionRows.emplace_back(row);
    }

    // ---- section 1: the channels ------------------------------------------------------------------------------
    auto* channels = ui::Placed(content, "Channels", {0.5f, 0.5f}, {180, 0}, {1180, 770});
    app->sections[1] = channels->AddComponent<engine::CanvasGroup>();
    // Channel rows are 132 high and placed 148 apart, leaving 16 units between them; channel 2
    // lies at 300 - 296 = 4. The upgrade button further down uses the same formula to stay level
    // with its row.
    for (int c = 0; c < Channels; ++c) {
        auto* button = ui::Button(channels, {.name = "Channel" + std::to_string(c), .position = {-150, 300.0f - 148 * c}, .size = {820, 132},
                                              .color = Color{1, 1, 1, 0.08f}});
        auto* rowObject = button->Owner();
        auto* row = rowObject->AddComponent<MarketingUpgradeRow>();
        row->button = button;
        // Added afterwards because the row component lives on the button's own object and so does
        // not exist yet when the button is created.
        button->onClick.AddListener([row] { row->Click(); });
        auto* fill = ui::Child(rowObject, "PriceFill");
        // Moved ahead of the icon and texts created below, so that the fill, once opaque, lies
        // behind them.
        fill->SetSiblingIndex(1);
        // White with zero opacity: the price panel starts hidden, and the row raises the opacity
        // when it opens.
        auto* fillImage = ui::Rounded(fill, Color{1, 1, 1, 0}, 24);
        fillImage->SetRaycastTarget(false);
        row->buttonFill = fillImage;
        auto* icon = ui::Picture(rowObject, {.name = "Icon", .sprite = "sprites/marketing/channel-" + std::to_string(c), .anchor = {0, 0.5f},
                                             .position = {70, 0}, .size = {90, 90}});
        icon->SetRaycastTarget(false);
        row->icon = icon;
        row->title = Text(rowObject, "Title", {-120, 26}, {300, 44}, ui::type::Heading, engine::TextAnchor::MiddleLeft, ui::palette::Text, true);
        row->levelText = Text(rowObject, "Level", {-120, -24}, {300, 36}, ui::type::Body, engine::TextAnchor::MiddleLeft, ui::palette::TextDim);
        row->priceText = Text(rowObject, "Price", {230, 0}, {320, 100}, ui::type::Body, engine::TextAnchor::MiddleRight,
                              Color{0.05f, 0.06f, 0.12f, 1}, true);
        // The same ink at zero opacity, so the price is invisible until the row fades it in
        // together with the fill.
        row->priceText->SetColor(Color{0.05f, 0.06f, 0.12f, 0});
        // The upgrade button is a child of the section and not of the row, so pressing it does not
        // also count as a click on the row's own button, which would toggle the price panel.
        row->upgradeButton = ui::Button(channels, {.name = "Upgrade" + std::to_string(c), .key = "upgrade", .position = {430, 300.0f - 148 * c},
                                                    .size = {260, 80}, .onClick = [row] { row->ClickUpgrade(); }, .color = ui::palette::Accent});
        app->upgradeRows.emplace_back(row);
    }
    // Both sections stay off until Start selects one, so they are not seen on top of each other.
    channels->SetActive(false);
    regions->SetActive(false);
    return app;
}
