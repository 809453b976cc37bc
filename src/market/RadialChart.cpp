/*
 * Spreads a list of values over the chart's slices in one pass, turning each into a share of the
 * sum and carrying the start angle from slice to slice. Slices without a value are switched off at
 * the end, so the same chart can be filled again with a longer or shorter list.
 */
#include "market/RadialChart.h"

#include <algorithm>
#include <cmath>

#include "core/CustomMath.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"

void RadialChart::SetValues(const std::string& chartTitle, const std::vector<std::int64_t>& values,
                            const std::vector<std::string>& sectionTitleTexts, const std::string& unit) {
    const std::int64_t sum = CustomMath::Sum(values);
    if (auto* t = title.Get()) t->SetText(chartTitle + ": " + CustomMath::FormatInt3Symbols(sum) + unit);
    float angle = 0.0f;
    // A slice needs a value, an image slot and a caption slot, so the shortest list decides. Seven
    // values with five images and six captions show five slices, though the title's sum still
    // covers all seven.
    const size_t shown = std::min(values.size(), std::min(sectionImages.size(), sectionTitles.size()));
    for (size_t i = 0; i < shown; ++i) {
        auto* image = sectionImages[i].Get();
        auto* caption = sectionTitles[i].Get();
        if (image) image->Owner()->SetActive(true);
        if (caption) caption->Owner()->SetActive(true);
        // A pie summing to 0 (or less) has no shares: every slice stays empty.
        const double share = sum > 0 ? static_cast<double>(values[i]) / static_cast<double>(sum) : 0.0;
        float fill = static_cast<float>(share) - 0.01f * static_cast<float>(addSpaceDegree);
        if (!std::isfinite(fill)) fill = 0.0f;
        // A share smaller than the gap would turn negative. With a gap setting of 2, a share of
        // 0.25 fills 0.23 and a share of 0.01 fills nothing.
        fill = std::clamp(fill, 0.0f, 1.0f);
        if (image) {
            image->SetFillAmount(fill);
            image->Transform().SetRotation(angle);
        }
        if (caption) {
            const std::string name = i < sectionTitleTexts.size() ? sectionTitleTexts[i] : std::string();
            caption->SetText(name + ": " + CustomMath::FormatInt3Symbols(values[i]) + unit);
        }
        angle -= fill * 360.0f - static_cast<float>(addSpaceDegree);
    }
    for (size_t i = shown; i < sectionImages.size(); ++i)
        if (auto* image = sectionImages[i].Get()) image->Owner()->SetActive(false);
    for (size_t i = shown; i < sectionTitles.size(); ++i)
        if (auto* caption = sectionTitles[i].Get()) caption->Owner()->SetActive(false);
}
