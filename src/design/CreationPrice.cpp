// The price page: a phone's, tablet's or processor's price as a multiple of its production cost, its
// price category and the competitors selling in it; an operating system's licence and price.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/AudioController.h"
#include "core/Data.h"
#include "core/LanguageController.h"
#include "core/Numbers.h"
#include "core/Variables.h"
#include "design/Creation.h"
#include "design/OSUtility.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/RoundedImage.h"
#include "engine/RectTransform.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "ui/Builders.h"

namespace {

// Alpha out of 255 for a category marker that isn't the current one, about 0.2. BuildPricePanel
// and PriceSliderChanged share it, so a freshly built marker looks the same as one faded out
// later.
constexpr std::uint8_t DimAlpha = 50;

// A label that hasn't been built is skipped, so the price logic can run without its page.
void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (label) label->SetText(text);
}

// The id indexes the key table without a check, so callers must pass a valid office.
// UpdatePriceCompetitors tests for 0 to 2 before it gets here.
std::string OfficeKeyOf(int officeID) { return std::string(Variables::OfficeKeys[static_cast<size_t>(officeID)]); }

}  // namespace

// Rating per unit of price for the technology offered: a rating of 8 at price 400 with technology
// rate 200 gives 8 / (400 / 200) = 4. The casts keep the fraction that integer division would
// drop.
float Creation::GetRate(const NewsComponent& record) {
    return record.rating / (static_cast<float>(record.price) / static_cast<float>(record.technologyRate));
}

// The same formula for a product kept as separate numbered values under the office key. A priced
// product with no stored technology rate divides by zero to infinity, which makes its rate 0.
float Creation::GetRate(const std::string& officeKey, int id, int price) {
    const std::string n = std::to_string(id);
    return Data::GetFloat(officeKey + "Rating" + n, 0.0f) /
           (static_cast<float>(price) / static_cast<float>(Data::GetInt(officeKey + "TechnologyRate" + n, 0)));
}

// Gathers the products of one price category from two sources, the companies' items on sale and
// the products stored under the office key, then ranks them by rate. The result may be empty,
// which CompetitorsText handles.
std::vector<Creation::Competitor> Creation::PriceCompetitors(int officeID, int category) {
    const std::string key = OfficeKeyOf(officeID);
    std::vector<Competitor> entries;
    auto add = [&](std::string name, int price, float rate) {
        // A product without a price or rating gives 0/0: it ranks with the unrated ones, never as NaN.
        entries.push_back({std::move(name), price, std::isnan(rate) ? 0.0f : rate});
    };
    for (int company : Data::GetIntArray(key + "Companies")) {
        // Stored company and product ids are checked against the current counts before they are
        // used as indexes; one that doesn't fit is skipped and the rest still count.
        if (company < 0 || company >= Data::Companies) continue;
        for (int id : Data::GetIntArray("Company" + std::to_string(company) + key + "OnSale")) {
            if (id < 0 || id >= Data::GetComponentsNumber(officeID, company)) continue;
            const auto& record = Data::GetNewComponent(officeID, company, id);
            if (Variables::PriceCategory(officeID, record.price) == category)
                add(record.name, record.price, GetRate(record));
        }
    }
    const int amount = Data::GetInt(key + "Amount", 0);
    // Walks down from the highest id and stops after ten: an amount of 14 reads ids 13 to 4, an
    // amount of 3 reads 2 to 0. The max keeps ids from going negative, and an amount of 0 skips
    // the loop.
    for (int id = amount - 1; id >= std::max(0, amount - 10); --id) {
        const int price = Data::GetInt(key + "Price" + std::to_string(id), 0);
        if (Variables::PriceCategory(officeID, price) == category)
            add(Data::GetString(key + "Name" + std::to_string(id)), price, GetRate(key, id, price));
    }
    // Highest rate first. Products with equal rates keep the order they were added in, so company
    // products come before stored ones. A NaN would break the ordering the sort relies on, which
    // is why add replaces it beforehand.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Competitor& a, const Competitor& b) { return a.rate > b.rate; });
    return entries;
}

// Names at most three entries in the order given, so the caller must have ranked them. Two entries
// read like "A (300$), B (250$)"; with five, the first three follow a heading that carries the
// total, and the line ends in dots.
std::string Creation::CompetitorsText(const std::vector<Competitor>& entries) {
    if (entries.empty()) return LanguageController::GetCapString("no_products");
    std::string list;
    for (size_t i = 0; i < entries.size() && i < 3; ++i)
        list += (i ? ", " : "") + entries[i].name + " (" + std::to_string(entries[i].price) + "$)";
    if (entries.size() <= 3) return list;
    std::string head = LanguageController::GetCapPlural("products_number", static_cast<std::int64_t>(entries.size()));
    const auto at = head.find("{0}");
    // Replaces the three characters of the placeholder with the count. A translation without the
    // placeholder is used as it stands.
    if (at != std::string::npos) head.replace(at, 3, std::to_string(entries.size()));
    return head + ": " + list + "...";
}

// Turns a multiple of the production cost into a price: 1.5 at a cost of 200 is 300.
int Creation::SliderPrice(float multiple, int cost) { return numbers::ToInt(multiple * static_cast<float>(cost)); }

// Both the slider and AddPrice end up here. It settles the price, moves the category highlight if
// the category changed, and rewrites the price labels; office 3 has its own slider and is handed
// on.
void Creation::PriceSliderChanged() {
    if (!_inCreation) return;
    if (_officeID == 3) {
        OsPriceSliderChanged();
        return;
    }
    const float multiple = priceSlider ? priceSlider->Value() : _priceMultiple;
    // AddPrice clears _changePrice because it has already set an exact price. Working that price
    // out again from the float multiple could shift it slightly.
    if (_changePrice) _price = SliderPrice(multiple, _productionCost);
    const int category = Variables::PriceCategory(_officeID, _price);
    // The markers and the competitor list depend on the category alone, so dragging within one
    // category doesn't repeat the fades or the product search.
    if (category != _priceCategory) {
        // Fades the old marker down and the new one up. A category outside 0 to 2 has no marker
        // and is skipped, as it would index past the arrays.
        for (int c : {_priceCategory, category}) {
            if (c < 0 || c > 2) continue;
            const float alpha = (c == category ? 255 : DimAlpha) / 255.0f;
            if (auto* text = priceCategoryTexts[static_cast<size_t>(c)].Get()) engine::Tweens::GraphicAlpha(text, alpha, 0.25f);
            if (auto* image = priceCategoryImages[static_cast<size_t>(c)].Get()) engine::Tweens::GraphicAlpha(image, alpha, 0.25f);
        }
        // Must be stored before the call below, which reads it to choose the competitors, and
        // after the loop above, which still needs the old value.
        _priceCategory = category;
        UpdatePriceCompetitors();
    }
    SetText(priceText, std::to_string(_price) + "$");
    SetText(priceAddPercentText, std::to_string(numbers::ToInt(multiple * 100.0f)) + "%");
    const int margin = _price - _productionCost;
    // A negative margin brings its own minus sign, so just the plus is added: cost 200 and price
    // 300 show "+100$", equal amounts show "0$".
    SetText(priceAddText, (margin > 0 ? "+" : "") + std::to_string(margin) + "$");
}

// Steps the price by an amount of money and derives the multiple from it, the reverse of dragging
// the slider.
void Creation::AddPrice(int step) {
    const int cost = _productionCost;
    // A product that costs nothing has no multiple to step through.
    if (cost <= 0) return;
    const float low = priceSlider ? priceSlider->MinValue() : PriceMultipleMin;
    const float high = priceSlider ? priceSlider->MaxValue() : PriceMultipleMax;
    const int lowest = numbers::ToInt(low * static_cast<float>(cost));
    const int highest = numbers::ToInt(high * static_cast<float>(cost));
    // Holds the stepped price within the slider's range, converted to money. With a range of 1 to
    // 5 and a cost of 200, stepping up from 995 by 10 stops at 1000.
    const int p = std::max(std::min(_price + step, highest), lowest);
    // The price is already at its limit, so the step is refused with a sound. A step of 0 passes
    // through and simply refreshes the page.
    if (step != 0 && p == _price) {
        AudioController::PlaySound("error");
        return;
    }
    const float multiple = static_cast<float>(p) / static_cast<float>(cost);
    // Whatever range the slider has, the price stays between one and five times the cost.
    _price = multiple > 5.0f ? 5 * cost : multiple < 1.0f ? cost : p;
    _changePrice = false;
    _priceMultiple = multiple;
    // Moves the handle without raising the change event, so the refresh runs once, through the
    // direct call below and while _changePrice is still off.
    if (priceSlider) priceSlider->SetValueWithoutNotify(multiple);
    PriceSliderChanged();
    _changePrice = true;
}

void Creation::UpdatePriceCompetitors() {
    if (_officeID < 0 || _officeID > 2) return;
    // The markers: the category's dollar signs and its share of the line's buyers.
    const std::string key = OfficeKeyOf(_officeID);
    // Category 1 with a popularity of 35 reads "$$ | 35%". This replaces the bare dollar signs the
    // markers are built with.
    for (int c = 0; c < 3; ++c)
        SetText(priceCategoryTexts[static_cast<size_t>(c)],
                std::string(static_cast<size_t>(c + 1), '$') + " | " +
                    std::to_string(Data::GetInt(key + "CategoryPopularity" + std::to_string(c), 0)) + "%");
    SetText(priceCompetitorsText, CompetitorsText(PriceCompetitors(_officeID, _priceCategory)));
}

// Scores 5 at the recommended price and higher when cheaper: recommended 20 gives 7.5 at price 16,
// while price 40 works out at 0 and is raised to 1. A 0/0 is caught separately, as clamp would let
// NaN through, and counts as 10.
float Creation::OsPriceScore(int recommended, int price) {
    const float score = (static_cast<float>(recommended) / static_cast<float>(price) - 1.0f) * 10.0f + 5.0f;
    return std::isnan(score) ? 10.0f : std::clamp(score, 1.0f, 10.0f);
}

void Creation::OsPriceSliderChanged() {
    if (!_inCreation) return;
    // The floor of 1 keeps the price usable as the divisor in OsPriceScore. The price is stored
    // before the label check, so it is kept even when there is nothing to show it on.
    _price = std::max(1, numbers::ToInt(osPriceSlider ? osPriceSlider->Value() : static_cast<float>(_price)));
    if (!osPriceText) return;
    osPriceText->SetText(std::to_string(_price) + "$");
    const int recommended = OSUtility::GetOSRecommendedPrice(_technologyRate);
    osPriceText->SetColor(RatingColor(OsPriceScore(recommended, _price), 1.0f));
}

void Creation::AddOSPrice(int step) {
    if (osPriceSlider) {
        // The slider holds the price itself here, so a step is added to its value directly, and
        // OsPriceSliderChanged reads it back into _price.
        osPriceSlider->SetValueWithoutNotify(osPriceSlider->Value() + static_cast<float>(step));
    } else {
        // With no slider to hold the value, the price is stepped within the same 1 to 200 that
        // BuildOsPricePanel gives the slider.
        _price = std::clamp(_price + step, 1, 200);
    }
    OsPriceSliderChanged();
}

// Moves the highlight to the chosen licence and shows the price slider for licence 2, the paid
// one. Choosing the current licence again returns early, so no animation restarts.
void Creation::SelectOSLicenseType(int id) {
    if (id == _osLicenseType || id < 0 || id > 2) return;
    // The old fill is faded while _osLicenseType still names it; assigning the new id first would
    // lose track of which one to clear.
    if (auto* old = osLicenseTypeFills[static_cast<size_t>(_osLicenseType)].Get())
        engine::Tweens::GraphicColor(old, {1, 1, 1, 0}, 0.25f);
    if (auto* now = osLicenseTypeFills[static_cast<size_t>(id)].Get()) engine::Tweens::GraphicColor(now, {1, 1, 1, 1}, 0.25f);
    _osLicenseType = id;
    // The licence row rises from 25 to 100 when the price slider appears below it, and sinks back
    // for the other two licences.
    if (osLicenseTypePanel)
        engine::Tweens::AnchorPosY(&osLicenseTypePanel->Transform(), id == 2 ? 100.0f : 25.0f, 0.25f).SetEase(engine::Ease::InOutSine);
    if (auto* group = osPriceSliderCg.Get()) {
        const bool shown = id == 2;
        // Alpha alone would leave an invisible slider that still takes input, so interaction and
        // raycasts are switched with it, at once rather than over the fade.
        group->SetInteractable(shown);
        group->SetBlocksRaycasts(shown);
        engine::Tweens::Fade(group, shown ? 1.0f : 0.0f, 0.25f).SetEase(engine::Ease::InOutSine);
    }
}

// Up to 5, red stays full and green climbs from 0.5 to 1; above 5, green stays full and red falls
// from 1 to 0.5. Both halves meet at 5, so there is no jump: a rating of 8 gives red 0.7 and green
// 1.
engine::Color Creation::RatingColor(float rating, float alpha) {
    // The game's rating colour: from red through yellow to green over 0..10.
    const float red = rating <= 5.0f ? 1.0f : (10.0f - rating) / 10.0f + 0.5f;
    const float green = rating <= 5.0f ? 1.0f - (5.0f - rating) / 10.0f : 1.0f;
    return {red, green, 0.5f, alpha};
}

namespace {

// A price slider: a rounded track with its fill and a round handle.
engine::Slider* PriceSlider(engine::GameObject* parent, std::string_view name, engine::Vector2 position, float width) {
    auto* object = ui::Placed(parent, name, {0.5f, 0.5f}, position, {width, 18});
    ui::Rounded(object, ui::palette::Track, 9);
    auto* fillArea = ui::Child(object, "FillArea");
    auto* fill = ui::Child(fillArea, "Fill");
    ui::Rounded(fill, ui::palette::Accent, 9);
    auto* handleArea = ui::Child(object, "HandleArea");
    auto* handle = ui::Placed(handleArea, "Handle", {0, 0.5f}, {0, 0}, {38, 38});
    auto* knob = ui::Rounded(handle, ui::palette::Text, 19);
    auto* slider = object->AddComponent<engine::Slider>();
    slider->SetFillRect(&fill->Transform());
    slider->SetHandleRect(&handle->Transform());
    slider->SetTargetGraphic(knob);
    return slider;
}

// The click handlers keep the raw Creation pointer, so it must outlive the buttons. With
// withError, a second button that opens the warning panel lies in the same place as the create
// button; without it, the create button's label is kept in createButtonText.
engine::GameObject* CreateButtons(Creation* c, engine::GameObject* parent, engine::Vector2 position, bool withError) {
    auto* row = ui::Placed(parent, "Create", {0.5f, 0}, position, {520, 80});
    auto* create = ui::Button(row, {.name = "CreateButton", .key = "create", .size = {460, 76},
                                    .onClick = [c] { c->FinishCreation(); }, .color = ui::palette::Success, .fontSize = 28});
    if (withError) {
        auto* error = ui::Button(row, {.name = "ErrorButton", .key = "cant_create", .size = {460, 76},
                                       .onClick = [c] { if (auto* p = c->warningPanel.Get()) p->SetActive(true); },
                                       .color = ui::palette::Danger, .fontSize = 28});
        Creation::priceErrorButton = error->Owner();
        Creation::priceCreateButton = create->Owner();
        // Both buttons share one spot, so the error button starts hidden and the create button is
        // the one in view.
        error->Owner()->SetActive(false);
    } else {
        c->createButtonText = ui::ButtonLabel(create);
    }
    return row;
}

}  // namespace

// Builds the controls that PriceSliderChanged and UpdatePriceCompetitors later write to. The texts
// set here are placeholders until the first refresh, and without a panel nothing is built.
void Creation::BuildPricePanel() {
    auto* panel = pricePanel.Get();
    if (!panel) return;
    ui::Label(panel, {.name = "Title", .key = "price", .anchor = {0.5f, 1}, .position = {0, -40}, .size = {600, 50},
                      .fontSize = ui::type::Title, .bold = true});
    priceText = ui::Label(panel, {.name = "Price", .text = "0$", .anchor = {0.5f, 1}, .position = {0, -130}, .size = {500, 80},
                                  .fontSize = ui::type::Display, .bold = true});
    priceAddPercentText = ui::Label(panel, {.name = "Percent", .text = "100%", .anchor = {0.5f, 1}, .position = {-130, -190},
                                            .size = {240, 40}, .color = ui::palette::TextDim});
    priceAddText = ui::Label(panel, {.name = "Margin", .text = "0$", .anchor = {0.5f, 1}, .position = {130, -190},
                                     .size = {240, 40}, .color = ui::palette::Success});
    auto* slider = PriceSlider(panel, "PriceSlider", {0, 90}, 760);
    // Re-anchors the track to the top centre, so its -260 is measured from the same edge as the
    // labels and step buttons; this overrides the position passed above.
    slider->Owner()->Transform().SetAnchors({0.5f, 1}, {0.5f, 1});
    slider->Owner()->Transform().SetAnchoredPosition({0, -260});
    slider->SetMinValue(PriceMultipleMin);
    slider->SetMaxValue(PriceMultipleMax);
    slider->SetValueWithoutNotify(_priceMultiple);
    // Added after the range and start value are set, so that setup can't trigger a price change.
    // The handler ignores the value it is given because PriceSliderChanged reads it from
    // priceSlider.
    slider->onValueChanged.AddListener([this](float) { PriceSliderChanged(); });
    priceSlider = slider;
    for (int side = 0; side < 2; ++side) {
        // Side 0 is the minus button on the left and side 1 the plus on the right. The side is
        // captured by value, since the loop variable is gone by the time of a click.
        auto* b = ui::Button(panel, {.name = side ? "PriceUp" : "PriceDown", .text = side ? "+" : "-", .anchor = {0.5f, 1},
                                     .position = {side ? 440.0f : -440.0f, -260}, .size = {64, 64},
                                     .onClick = [this, side] { AddPrice(side ? PriceStep : -PriceStep); },
                                     .color = ui::palette::Ghost, .fontSize = 34});
        (void)b;
    }
    for (int c = 0; c < 3; ++c) {
        // The markers stand at -300, 0 and 300. All three start dim, and PriceSliderChanged lights
        // one when the category changes.
        auto* marker = ui::Placed(panel, "Category" + std::to_string(c), {0.5f, 1}, {-300.0f + 300.0f * static_cast<float>(c), -360},
                                  {260, 70});
        priceCategoryImages[static_cast<size_t>(c)] = ui::Rounded(marker, ui::palette::Accent.WithAlpha(DimAlpha / 255.0f), 20);
        priceCategoryTexts[static_cast<size_t>(c)] =
            ui::Label(marker, {.name = "Label", .text = std::string(static_cast<size_t>(c + 1), '$'), .size = {240, 60},
                               .fontSize = ui::type::Body, .color = {1, 1, 1, DimAlpha / 255.0f}, .bold = true});
    }
    priceCompetitorsText = ui::Label(panel, {.name = "Competitors", .anchor = {0.5f, 1}, .position = {0, -450}, .size = {1100, 70},
                                             .fontSize = ui::type::Small, .color = ui::palette::TextDim, .wrap = true});
    CreateButtons(this, panel, {0, 70}, true);
}

// Builds the licence buttons and the price row they reveal, drawing the fills and the row's
// visibility from the current _osLicenseType.
void Creation::BuildOsPricePanel() {
    auto* panel = osPricePanel.Get();
    if (!panel) return;
    ui::Label(panel, {.name = "Title", .key = "os_license", .anchor = {0.5f, 1}, .position = {0, -40}, .size = {600, 50},
                      .fontSize = ui::type::Title, .bold = true});
    auto* row = ui::Placed(panel, "Licenses", {0.5f, 0.5f}, {0, 25}, {960, 120});
    osLicenseTypePanel = row;
    static constexpr const char* Keys[] = {"license_private", "license_free", "license_paid"};
    for (int id = 0; id < 3; ++id) {
        // Buttons 290 wide at -320, 0 and 320 leave gaps of 30. The id passed on click is also the
        // index of the button's fill.
        auto* b = ui::Button(row, {.name = std::string("License") + std::to_string(id), .key = Keys[id],
                                   .position = {-320.0f + 320.0f * static_cast<float>(id), 0}, .size = {290, 96},
                                   .onClick = [this, id] { SelectOSLicenseType(id); }, .color = ui::palette::Ghost});
        auto* fill = ui::Placed(b->Owner(), "Fill", {0.5f, 0}, {0, 8}, {200, 6});
        osLicenseTypeFills[static_cast<size_t>(id)] = ui::Rounded(fill, {1, 1, 1, id == _osLicenseType ? 1.0f : 0.0f}, 3);
    }
    auto* sliderRow = ui::Placed(panel, "OSPrice", {0.5f, 0.5f}, {0, -110}, {960, 150});
    // One group covers the price text, slider and step buttons, so SelectOSLicenseType can fade
    // and disable them together.
    auto* group = sliderRow->AddComponent<engine::CanvasGroup>();
    group->SetAlpha(_osLicenseType == 2 ? 1.0f : 0.0f);
    group->SetInteractable(_osLicenseType == 2);
    group->SetBlocksRaycasts(_osLicenseType == 2);
    osPriceSliderCg = group;
    osPriceText = ui::Label(sliderRow, {.name = "Price", .text = "1$", .position = {0, 40}, .size = {300, 64},
                                        .fontSize = ui::type::Display, .bold = true});
    auto* slider = PriceSlider(sliderRow, "OSPriceSlider", {0, -30}, 640);
    // The value is a price in whole dollars here, not a multiple of cost as on the other price
    // page.
    slider->SetWholeNumbers(true);
    slider->SetMinValue(1);
    slider->SetMaxValue(200);
    slider->SetValueWithoutNotify(1);
    slider->onValueChanged.AddListener([this](float) { OsPriceSliderChanged(); });
    osPriceSlider = slider;
    for (int side = 0; side < 2; ++side)
        ui::Button(sliderRow, {.name = side ? "OSPriceUp" : "OSPriceDown", .text = side ? "+" : "-",
                               .position = {side ? 380.0f : -380.0f, -30}, .size = {64, 64},
                               .onClick = [this, side] { AddOSPrice(side ? 1 : -1); }, .color = ui::palette::Ghost, .fontSize = 34});
    CreateButtons(this, panel, {0, 70}, false);
}
