/*
 * Creates the rating analysis panel once as a hidden object tree and later fills it with one
 * product's rating. Build stores the widgets and a row factory in the Rating, so it has to run
 * before the panel is shown. Showing a stored product reads its record, parses the analysis text
 * and passes through the overloads to the one that takes a finished title, which does the drawing.
 * Rows are pooled between showings, and the explanation pop-up fades on its own canvas group above
 * the card.
 */
#include "release/RatingAnalysisPanel.h"

#include <algorithm>

#include "core/CustomMath.h"
#include "core/Data.h"
#include "core/StoreKeys.h"
#include "core/LanguageController.h"
#include "core/Variables.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RoundedImage.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "release/Rating.h"
#include "release/RatingAnalysisRow.h"
#include "ui/Builders.h"
#include "ui/Fade.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

const Color kCard{0.12f, 0.13f, 0.17f, 0.97f};
const Color kRow{1, 1, 1, 0.05f};
const Color kTrack{1, 1, 1, 0.12f};
const Color kFill{0.38f, 0.72f, 1.0f, 1};
const Color kMuted{0.72f, 0.75f, 0.82f, 1};
constexpr float kRowHeight = 38;
constexpr float kRowGap = 4;
// The inner width is 860 - 80 = 780, which leaves a margin of 40 on both sides of the card.
constexpr float width = 860, height = 840, inner = width - 80;

GameObject* Place(const char* name, GameObject* parent, float x, float y, float w, float h) {
    return ui::PlacedTopLeft(parent, name, x, y, w, h);
}

engine::Text* Label(GameObject* object, int size, engine::TextAnchor alignment, Color color, bool bold = false) {
    return ui::LabelOn(object, {.fontSize = size, .color = color, .bold = bold, .align = alignment});
}

using ui::Rounded;

engine::Image* Bar(GameObject* parent, float x, float y, float w, float h) {
    return ui::Bar(parent, {.name = "", .x = x, .y = y, .width = w, .height = h, .track = kTrack, .fill = kFill});
}

engine::Button* RoundButton(GameObject* parent, const char* name, const char* glyph, float x, float y, float size) {
    return ui::IconButton(parent, {.name = name, .glyph = glyph, .x = x, .y = y, .size = size, .color = kTrack});
}

void Open(engine::CanvasGroup* group) { ui::Fade::In(group); }

// A missing or already inactive group is skipped, so closing a hidden panel starts no fade.
void Close(engine::CanvasGroup* group) {
    if (group && group->Owner()->ActiveSelf()) ui::Fade::Out(group);
}

}  // namespace

// Call this once per Rating. It replaces the widget pointers but does not clear analysisRows, so
// rows made under an earlier panel would stay in use. The button handlers keep the raw rating
// pointer, which must outlive them.
GameObject* RatingAnalysisPanel::Build(GameObject* parent, Rating* rating) {
    auto* root = GameObject::Create("RatingAnalysisPanel", parent);
    root->Transform().Stretch();
    auto* group = root->AddComponent<engine::CanvasGroup>();
    auto* shade = root->AddComponent<engine::Image>();
    // The root stretches over its parent, so this half-transparent black dims everything behind
    // the card.
    shade->SetColor({0, 0, 0, 0.55f});

    auto* card = GameObject::Create("Card", root);
    card->Transform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    card->Transform().SetSizeDelta({width, height});
    Rounded(card, kCard, 24);

    rating->ratingAnalysisTitle = Label(Place("Title", card, 40, 32, inner - 70, 44), 30, engine::TextAnchor::MiddleLeft, {1, 1, 1, 1}, true);
    // The title holds both name and price, so a long one shrinks from size 30 down to 18 to fit.
    // Its box ends at 40 + 710 = 750, short of the close button at 780.
    rating->ratingAnalysisTitle->SetBestFit(true, 18, 30);
    RoundButton(card, "Close", "x", width - 80, 32, 44)->onClick.AddListener([rating] { rating->CloseRatingAnalysis(); });
    rating->analysisRatingText = Label(Place("Total", card, 40, 88, inner, 40), 26, engine::TextAnchor::MiddleLeft, kMuted);
    rating->analysisRatingProgressBar = Bar(card, 40, 134, inner, 12);

    auto* rows = Place("Rows", card, 40, 170, inner, height - 200);
    rating->analysisRowsParent = rows;
    // The factory only builds and places a row; its content comes later from Initialize. The index
    // fixes the position for good: rows are 38 + 4 = 42 apart, so index 3 sits at y = 126.
    rating->analysisRowTemplate = [](GameObject* parent, int index) {
        auto* object = Place("Row", parent, 0, static_cast<float>(index) * (kRowHeight + kRowGap), inner, kRowHeight);
        Rounded(object, kRow, 10);
        auto* row = object->AddComponent<RatingAnalysisRow>();
        row->titleText = Label(Place("Title", object, 16, 3, inner - 260, 24), 19, engine::TextAnchor::MiddleLeft, {1, 1, 1, 1});
        // The columns must not overlap: the title ends at 16 + 520 = 536, the value runs from 544
        // to 724, and the info button starts at 738.
        row->ratingText = Label(Place("Value", object, inner - 236, 3, 180, 24), 19, engine::TextAnchor::MiddleRight, {1, 1, 1, 1}, true);
        row->ratingProgressBar = Bar(object, 16, 29, inner - 88, 5);
        row->infoButton = RoundButton(object, "Info", "i", inner - 42, 6, 26);
        // The handler may hold the row pointer because the button is a child of the row's own
        // object.
        row->infoButton->onClick.AddListener([row] { row->ClickInfoButton(); });
        return row;
    };

    auto* info = GameObject::Create("InfoPanel", root);
    info->Transform().Stretch();
    rating->analysisInfoPanel = info->AddComponent<engine::CanvasGroup>();
    info->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.4f});
    auto* bubble = GameObject::Create("Bubble", info);
    bubble->Transform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    bubble->Transform().SetSizeDelta({640, 220});
    Rounded(bubble, {0.18f, 0.2f, 0.26f, 1}, 20);
    rating->analysisInfoText = Label(Place("Text", bubble, 32, 28, 576, 140), 22, engine::TextAnchor::UpperLeft, {1, 1, 1, 1});
    rating->analysisInfoText->SetWrap(true);
    RoundButton(bubble, "Close", "x", 640 - 64, 170 - 8, 40)->onClick.AddListener([rating] { rating->CloseRatingAnalysisInfo(); });
    // Hidden separately from the root, so that opening the panel does not bring up an empty
    // explanation with it.
    info->SetActive(false);

    rating->ratingAnalysisPanel = group;
    // Switched off last, once everything is wired; the show methods fade it in.
    root->SetActive(false);
    return root;
}

void Rating::ShowRatingAnalysis(const std::string& title, float totalRating, const RatingAnalysis& analysis) {
    Open(ratingAnalysisPanel);
    if (ratingAnalysisTitle) ratingAnalysisTitle->SetText(title);
    // Only the label is rounded; the bar shows the rating itself.
    if (analysisRatingText) analysisRatingText->SetText(FormatNumber(CustomMath::Round(totalRating, 1)) + " / 10");
    // The fill is the share of 10: a rating of 7.26 fills 0.726 while the label reads "7.3 / 10".
    if (analysisRatingProgressBar) analysisRatingProgressBar->SetFillAmount(totalRating / 10.0f);
    // The pool only grows. With 5 rows and an analysis of 7 entries, the rows with index 5 and 6
    // are added, each taking the current pool size as its index so that it lands below the last
    // one.
    if (analysisRowsParent && analysisRowTemplate)
        while (analysisRows.size() < analysis.Size())
            analysisRows.push_back(analysisRowTemplate(analysisRowsParent, static_cast<int>(analysisRows.size())));
    // Runs over the whole pool, not just the analysis, so that rows left from a longer analysis
    // are hidden. After 7 entries, an analysis of 3 hides rows 3 to 6.
    for (size_t i = 0; i < analysisRows.size(); ++i) {
        RatingAnalysisRow* row = analysisRows[i];
        if (i < analysis.Size()) {
            row->Owner()->SetActive(true);
            const auto& [key, entry] = analysis.Entries()[i];
            row->Initialize(key, entry.value, entry.maximum, entry.minimum);
        } else {
            row->Owner()->SetActive(false);
        }
    }
}

void Rating::ShowRatingAnalysis(const std::string& name, int price, float totalRating, const RatingAnalysis& analysis) {
    ShowRatingAnalysis(AnalysisTitle(name, price), totalRating, analysis);
}

// A missing price or rating falls back to 0, and a stored analysis without a "|" parses to no
// entries, so the card then shows no rows.
void Rating::ShowRatingAnalysis(int officeID, int id) {
    using store_keys::Product;
    ShowRatingAnalysis(Data::GetString(Product(officeID, "Name", id), ""), Data::GetInt(Product(officeID, "Price", id), 0),
                       Data::GetFloat(Product(officeID, "Rating", id), 0.0f),
                       ParseRatingAnalysis(Data::GetString(Product(officeID, "RatingAnalysis", id), "")));
}

// Depends on the class-level office and product ids, so they must still name the product meant
// when the button is pressed.
void Rating::ClickRatingAnalysis() { ShowRatingAnalysis(_curOfficeID, _curID); }

// The key is the description key that the pressed row built, and the same pop-up serves all rows.
void Rating::ShowRatingAnalysisInfo(const std::string& textKey) {
    Open(analysisInfoPanel);
    if (analysisInfoText) analysisInfoText->SetText(LanguageController::GetCapString(textKey));
}

void Rating::CloseRatingAnalysis() { Close(ratingAnalysisPanel); }

void Rating::CloseRatingAnalysisInfo() { Close(analysisInfoPanel); }
