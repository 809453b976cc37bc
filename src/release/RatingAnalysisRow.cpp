/*
 * Turns one contribution into a visible row by letting Rating work out label, colour and fill, and
 * sends a press of the info button back to Rating with the key remembered from the last
 * Initialize.
 */
#include "release/RatingAnalysisRow.h"

#include "core/LanguageController.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "release/Rating.h"

void RatingAnalysisRow::Initialize(const std::string& key, float value, float maximum, float minimum) {
    const AnalysisRowView view = Rating::DescribeAnalysisRow(value, maximum, minimum);
    if (titleText) titleText->SetText(LanguageController::GetCapString(key));
    _descriptionKey = key + ".description";
    // Set on every call, since a reused row may previously have shown a contribution with an
    // explanation.
    if (infoButton) infoButton->Owner()->SetActive(LanguageController::HasKey(_descriptionKey));
    if (ratingText) {
        ratingText->SetText(view.valueLabel);
        ratingText->SetColor({view.color[0], view.color[1], view.color[2], view.color[3]});
    }
    if (ratingProgressBar) ratingProgressBar->SetFillAmount(view.fill);
}

void RatingAnalysisRow::ClickInfoButton() {
    if (Rating::Instance()) Rating::Instance()->ShowRatingAnalysisInfo(_descriptionKey);
}
