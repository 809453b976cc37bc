/*
 * Shows one product on sale as a card whose figures come from the Data store. Build makes the
 * objects and wires the buttons; Initialize then binds the card to a slot and settles _officeID,
 * _id, _key and _isFree; UpdateRevenue builds its keys from those fields, so it must not run
 * before them. Which of the two charts is drawn is decided at the first Initialize and holds for
 * the card's life. The side panel's buttons hand their clicks on through static links.
 */
#include "shell/SellingComponent.h"

#include <algorithm>

#include "core/Animations.h"
#include "ui/Fade.h"
#include "core/BlurDisabler.h"
#include "core/CustomMath.h"
#include "core/Data.h"
#include "core/LanguageController.h"
#include "core/Variables.h"
#include "engine/BackgroundBlur.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/ChartLine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectMask2D.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "ui/ColumnsGraph.h"
#include "ui/GraphChartController.h"
#include "shell/MenuScreen.h"
#include "ui/RectTransformExtensions.h"
#include "shell/DesktopStyle.h"

namespace {
constexpr engine::Ease Smooth = engine::Ease::InOutQuad;

// Red up to 5 turning green above it (the rating colour of a value 0..10).
engine::Color RatingColor(float rating, float alpha) {
    // The two halves meet at rating 5, where red and green are both 1. At 0 green is down to 0.5;
    // at 7.5 red is (10 - 7.5) / 10 + 0.5 = 0.75.
    const float r = rating <= 5.0f ? 1.0f : (10.0f - rating) / 10.0f + 0.5f;
    const float g = rating <= 5.0f ? 1.0f - (5.0f - rating) / 10.0f : 1.0f;
    return {r, g, 0.5f, alpha};
}
}  // namespace

float SellingComponent::StockShare(std::int64_t sold, std::int64_t made) {
    if (made <= 0) return 0.0f;  // nothing made: an empty bar, never a division by zero
    // 30 sold of 120 made gives 0.75, and more sold than made is held at 0. The division is done
    // in double, since a float keeps only about seven digits of a large count.
    return static_cast<float>(std::clamp(1.0 - static_cast<double>(sold) / static_cast<double>(made), 0.0, 1.0));
}

// Gives at least ten entries, which is what lets UpdateRevenue read the first two unchecked. Zeros
// are added at the end; a longer array comes back uncut.
std::vector<std::int64_t> SellingComponent::History(const std::string& key) {
    std::vector<std::int64_t> history = Data::GetLongArray(key, std::vector<std::int64_t>(10, 0));
    if (history.size() < 10) history.resize(10, 0);
    return history;
}

// May be called again to bind the card to another slot: slot, product and discount are read
// afresh, while the chart kind stays as first chosen.
void SellingComponent::Initialize(int slot, bool animateIn) {
    _optimizedAnimations = Data::GetBoolSetting("OptimizedGraphAnimations", true);
    if (!_graphChosen) {
        // The chart kind is chosen once; the other kind's objects go.
        _graphChosen = true;
        _isNewGraph = Data::GetBoolSetting("use_new_graphs", true);
        if (_isNewGraph) {
            for (auto& object : oldGraphObjects)
                if (auto* o = object.Get()) engine::GameObject::Destroy(o);
            graph = nullptr;  // its object is one of oldGraphObjects
            if (auto* o = newGraphObject.Get()) o->SetActive(true);
        } else {
            if (auto* o = newGraphObject.Get()) engine::GameObject::Destroy(o);
            // UpdateRevenue looks at newGraph first, so it has to be null for the columns to be
            // drawn.
            newGraph = nullptr;
            for (auto& object : oldGraphObjects)
                if (auto* o = object.Get()) o->SetActive(true);
        }
    }
    _devID = slot;
    _officeID = Data::GetInt("SellingOffice" + std::to_string(slot));
    if (_officeID == 6) {
        _officeID = 3;
        Data::SetInt("SellingOffice" + std::to_string(slot), 3);
    }
    _id = Data::GetInt("SellingId" + std::to_string(slot));
    // Clamped only to index OfficeKeys; _officeID keeps its value for the comparisons with 3.
    const int office = std::clamp(_officeID, 0, 3);
    _key = std::string(Variables::OfficeKeys[static_cast<size_t>(office)]);
    // Office 3 offers the catalogue and no discount; the others never show the catalogue button.
    // _isFree can become true only here, and it makes UpdateRevenue show copies instead of money.
    if (_officeID == 3) {
        if (auto* o = listButton.Get()) o->SetActive(true);
        if (auto* o = saleButton.Get()) o->SetActive(false);
        if (auto* t = saleText.Get()) t->Owner()->SetActive(false);
        _isFree = Data::GetInt("OSLicenseType" + std::to_string(_id)) < 2;
    } else {
        if (auto* o = listButton.Get()) o->SetActive(false);
        // The stored number is what is left of 100: 80 shows as -20%, and 100, also the default,
        // means no discount. A running discount hides the button that opens the discount choice.
        const int s = Data::GetInt(_key + "SalePercent" + std::to_string(_id), 100);
        if (s < 100) {
            if (auto* t = saleText.Get()) {
                t->SetText("-" + std::to_string(100 - s) + "%");
                t->Owner()->SetActive(true);
            }
            if (auto* o = saleButton.Get()) o->SetActive(false);
        } else {
            if (auto* t = saleText.Get()) t->Owner()->SetActive(false);
            if (auto* o = saleButton.Get()) o->SetActive(true);
        }
        _isFree = false;
    }
    if (auto* o = copiesProgressBarBg.Get()) o->SetActive(_officeID != 3);
    if (auto* t = title.Get()) t->SetText(Data::GetString(_key + "Name" + std::to_string(_id), "Name not found"));
    // Has to follow the assignments above, because the keys it reads are built from them. Zero
    // time puts the stock bar at its share without a visible slide.
    UpdateRevenue(0.0f);
    auto& rect = Transform();
    if (animateIn) {
        rect.SetLocalScale({0, 0});
        engine::Tweens::Scale(&rect, 1.0f, 0.25f).SetEase(Smooth);
    } else {
        // A scale tween still running from an earlier call would go on overwriting the full size
        // set next.
        engine::Tweens::Kill(&rect);
        rect.SetLocalScale({1, 1});
    }
}

// Without a mask the card counts as visible. The background is the area tested, or the card's own
// transform if there is none.
bool SellingComponent::Visible() const {
    engine::GameObject* mask = MaskRect ? MaskRect() : nullptr;
    auto* back = background.Get();
    if (!mask) return true;
    return ui::RectTransformExtensions::Overlaps(back ? back->Transform() : Transform(), mask->Transform());
}

// The time given drives the stock bar and, when charts animate, the column update; the line chart
// and the column shift use fixed lengths.
void SellingComponent::UpdateRevenue(float time) {
    const std::string id = std::to_string(_id);
    std::string series;
    if (_officeID == 3 && _isFree) {
        // In this branch weeklyRevenue holds copies, not money, so a reader of the field has to
        // look at IsFree too.
        weeklyRevenue = Data::GetLong("OSWeeklyCopiesSold" + id);
        if (auto* t = revenue.Get())
            t->SetText(CustomMath::FormatInt3Symbols(Data::GetLong(_key + "CopiesSold" + id)) + " / +" +
                       CustomMath::FormatInt3Symbols(weeklyRevenue));
        series = "WeeklyCopiesSold";
    } else {
        weeklyRevenue = Data::GetLong(_key + "WeeklyRevenue" + id);
        if (auto* t = revenue.Get())
            t->SetText(CustomMath::FormatInt3Symbols(Data::GetLong(_key + "Revenue" + id)) + "$ / +" +
                       CustomMath::FormatInt3Symbols(weeklyRevenue) + "$");
        series = "WeeklyRevenue";
        if (_officeID != 3)
            if (auto* bar = copiesProgressBar.Get()) {
                const float share = StockShare(Data::GetLong(_key + "CopiesSold" + id), Data::GetLong(_key + "CopiesMade" + id));
                engine::Tweens::FillAmount(bar, share, time).SetEase(Smooth);
            }
    }
    const std::vector<std::int64_t> history = History(_key + series + id);
    const int pop = Data::GetInt(_key + "Popularity" + id, 10);
    if (auto* t = popularity.Get()) {
        t->SetText(std::to_string(pop) + "%");
        // Popularity is a percentage while RatingColor expects 0 to 10: 75 becomes 7.5.
        t->SetColor(RatingColor(static_cast<float>(pop) / 10.0f, 1.0f));
    }
    const bool animate = Visible() || _optimizedAnimations;
    if (auto* chart = newGraph.Get()) {
        if (animate) {
            // The shift is played when the first entry differs from the one on the chart and the
            // second is at least 1. With 500 on the chart, a history of 700, 500 shifts; with 700,
            // 0 the values are simply replaced. The empty check comes first, as an empty chart has
            // no values[0].
            if (!chart->values.empty() && chart->values[0] != history[0] && history[1] >= 1) {
                chart->MoveAnimation(history, 1.0f);
            } else {
                chart->values = history;
                chart->UpdateGraph(1.0f);
            }
        } else {
            chart->values = history;
            chart->UpdateGraph(0.0f);
        }
    } else if (auto* columns = graph.Get()) {
        if (animate) {
            if (columns->values.empty() || columns->values[0] == history[0] || history[1] < 1) columns->values = history;
            else columns->NewGraphAnimation(history, 0.5f);
            columns->SmoothUpdateGraph(time);
        } else {
            columns->values = history;
            columns->SmoothUpdateGraph(0.0f);
        }
    }
}

void SellingComponent::Remove() {
    // The tween ends a quarter of a second later and the card may be gone by then, so the callback
    // holds a Ref and checks it instead of using this. Stored data is not touched.
    engine::Ref<SellingComponent> self = this;
    engine::Tweens::Scale(&Transform(), 0.0f, 0.25f).SetEase(Smooth).OnComplete([self] {
        if (auto* card = self.Get()) engine::GameObject::Destroy(card->Owner());
    });
}

void SellingComponent::Click() {
    _sidePanelActive = !_sidePanelActive;
    auto* panel = sidePanel.Get();
    if (_sidePanelActive) {
        if (panel) {
            panel->Owner()->SetActive(true);
            // Set to 0 before the fade, so the panel does not flash at the alpha it last had.
            panel->SetAlpha(0.0f);
            ui::Fade::In(panel);
        }
        // Moving left from the card leads to the Stop button while the panel is open, and back to
        // the owner's default, or nowhere, once it closes.
        if (auto* card = selectable.Get()) card->Nav().left = sidePanelSelectable.Get();
    } else {
        if (panel) ui::Fade::Out(panel);
        if (auto* card = selectable.Get()) card->Nav().left = DefaultSelectable ? DefaultSelectable() : nullptr;
    }
}

void SellingComponent::RemoveClick() {
    if (RemoveSelling) RemoveSelling(_devID);
}

void SellingComponent::SaleClick() {
    if (OpenSaleComponent) OpenSaleComponent(_devID);
}

void SellingComponent::OpenListClick() {
    if (OpenListComponent) OpenListComponent(_officeID, _id);
}

// Only makes the objects with placeholder texts; Initialize has to follow, since both charts stay
// inactive until it picks one.
SellingComponent* SellingComponent::Build(engine::GameObject* parent) {
    using namespace shell;
    auto* root = engine::GameObject::Create("Selling", parent);
    root->Transform().SetAnchors({0, 1}, {1, 1});
    root->Transform().SetPivot({0.5f, 0.5f});
    root->Transform().SetSizeDelta({0, 150});
    auto* card = root->AddComponent<SellingComponent>();

    // The side panel sits left of the card, under it in drawing order.
    auto* side = style::Placed(root, "SidePanel", {0, 0.5f}, {-92, 0}, {176, 146});
    auto* sideBack = side->AddComponent<engine::BackgroundBlur>();
    sideBack->SetRadius(18);
    sideBack->SetColor({0.10f, 0.12f, 0.2f, 0.85f});
    card->sidePanelBackground = side->AddComponent<BlurDisabler>();
    auto* sideCg = side->AddComponent<engine::CanvasGroup>();
    card->sidePanel = sideCg;
    auto* stop = style::AddButton(side, "Stop", LanguageController::GetCapString("selling_stop"), {0.5f, 1}, {-6, -28}, {150, 40},
                                       [card] { card->RemoveClick(); }, style::Danger, 18);
    card->sidePanelSelectable = stop;
    auto* sale = style::AddButton(side, "Sale", LanguageController::GetCapString("selling_discount"), {0.5f, 1}, {-6, -74}, {150, 40},
                                       [card] { card->SaleClick(); }, style::Accent, 18);
    card->saleButton = sale->Owner();
    auto* list = style::AddButton(side, "List", LanguageController::GetCapString("selling_catalogue"), {0.5f, 1}, {-6, -120},
                                       {150, 40}, [card] { card->OpenListClick(); }, style::PanelLight, 18);
    card->listButton = list->Owner();
    side->SetActive(false);

    auto* body = style::Child(root, "Body");
    auto* back = body->AddComponent<engine::BackgroundBlur>();
    back->SetRadius(18);
    back->SetColor({0.10f, 0.12f, 0.2f, 0.78f});
    card->background = body->AddComponent<BlurDisabler>();
    auto* button = body->AddComponent<engine::Button>();
    button->SetTargetGraphic(back);
    button->onClick.AddListener([card] { card->Click(); });
    card->selectable = button;

    auto* name = style::AddLabel(body, "Title", "", 22, {0, 1}, {0, -24}, {0, 32}, style::Text, true);
    name->Transform().SetAnchors({0, 1}, {1, 1});
    // The offsets replace the position and size given above: 16 in from the left, 34 high, and 90
    // kept clear on the right for the 80 wide popularity and discount labels.
    name->Transform().SetOffsetMin({16, -42});
    name->Transform().SetOffsetMax({-90, -8});
    name->SetAlignment(engine::TextAnchor::MiddleLeft);
    card->title = name;
    auto* pop = style::AddLabel(body, "Popularity", "10%", 20, {1, 1}, {-46, -24}, {80, 30}, style::Text, true);
    pop->SetAlignment(engine::TextAnchor::MiddleRight);
    card->popularity = pop;
    auto* money = style::AddLabel(body, "Revenue", "0$ / +0$", 18, {0, 1}, {0, -58}, {0, 26}, style::TextDim);
    money->Transform().SetAnchors({0, 1}, {1, 1});
    money->Transform().SetOffsetMin({16, -70});
    money->Transform().SetOffsetMax({-90, -46});
    money->SetAlignment(engine::TextAnchor::MiddleLeft);
    card->revenue = money;
    auto* saleLabel = style::AddLabel(body, "SaleText", "", 18, {1, 1}, {-46, -56}, {80, 26}, {1.0f, 0.78f, 0.35f, 1}, true);
    saleLabel->SetAlignment(engine::TextAnchor::MiddleRight);
    card->saleText = saleLabel;

    // Stock: the share of the run not sold yet.
    auto* stock = style::Placed(body, "Stock", {0, 0}, {0, 0}, {0, 6});
    stock->Transform().SetAnchors({0, 0}, {1, 0});
    // With both anchors on the bottom edge the strip runs from 12 to 18 above it, 6 high; the
    // chart starts at 26, clear of it.
    stock->Transform().SetOffsetMin({16, 12});
    stock->Transform().SetOffsetMax({-16, 18});
    style::RoundedImage(stock->AddComponent<engine::Image>(), {1, 1, 1, 0.12f});
    auto* stockFill = style::Child(stock, "Fill")->AddComponent<engine::Image>();
    style::RoundedImage(stockFill, {1.0f, 0.78f, 0.35f, 1});
    stockFill->SetPixelsPerUnitMultiplier(8.0f);
    stockFill->SetSlicedFill(true);
    stockFill->SetFillMethod(engine::Image::FillMethod::Horizontal);
    stockFill->SetFillAmount(0);
    card->copiesProgressBarBg = stock;
    card->copiesProgressBar = stockFill;

    // The ten-week chart: a line, or columns on devices that asked for the lighter look.
    auto* chartArea = style::Placed(body, "Chart", {0, 0}, {0, 0}, {0, 0});
    chartArea->Transform().SetAnchors({0, 0}, {1, 0});
    chartArea->Transform().SetOffsetMin({16, 26});
    chartArea->Transform().SetOffsetMax({-16, 74});
    // Clips the chart to its strip, so that a shifting line or column does not draw over the rest
    // of the card.
    chartArea->AddComponent<engine::RectMask2D>();
    auto* lineObject = style::Child(chartArea, "Line");
    auto* line = lineObject->AddComponent<engine::ChartLine>();
    line->SetColor(style::AccentCyan);
    line->SetWidth(3);
    line->SetRaycastTarget(false);
    card->newGraph = lineObject->AddComponent<ui::GraphChartController>();
    card->newGraphObject = lineObject;
    lineObject->SetActive(false);
    auto* columns = ui::ColumnsGraph::Build(chartArea, 10, 22, 9.5f, {0.49f, 0.95f, 1.0f, 0.7f});
    card->graph = columns;
    // Initialize reaches the columns through this list: it destroys or activates what is in it.
    card->oldGraphObjects.emplace_back(columns->Owner());
    columns->Owner()->SetActive(false);
    return card;
}
