/*
 * Draws number series in two ways. ColumnsGraph keeps a fixed set of images and eases their fill
 * amounts; NewGraphAnimation first rearranges those images so that they still show the old series
 * one place along, then lets SmoothUpdateGraph ease the heights while everything slides left.
 * GraphDrawer instead destroys its dots and lines and builds them again at each ShowGraph, once
 * Awake has run.
 */
#include "ui/ColumnsGraph.h"

#include <algorithm>
#include <cmath>

#include "core/Animations.h"
#include "core/CustomMath.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "ui/GraphChartController.h"
#include "ui/Builders.h"
#include "ui/Style.h"

namespace ui {

namespace {
constexpr engine::Ease Smooth = engine::Ease::InOutQuad;
}

// Eases each column to its normalised value and keeps its label in step. Columns past the end of
// values are treated like zeros, so a short series empties the rest.
void ColumnsGraph::SmoothUpdateGraph(float time) {
    const std::vector<float> normal = GraphChartController::Normalise(values, removeMin);
    for (size_t i = 0; i < columnImages.size(); ++i) {
        auto* column = columnImages[i].Get();
        if (!column) continue;
        // Labels are optional per column: the list may be shorter than the columns or hold empty
        // references.
        engine::Text* label = useTexts && i < columnTexts.size() ? columnTexts[i].Get() : nullptr;
        // The raw value is tested, not the normalised one, so with removeMin a nonzero minimum
        // still keeps its label.
        if (i >= values.size() || values[i] == 0) {
            engine::Tweens::FillAmount(column, 0.0f, time).SetEase(Smooth);
            if (label) Animations::CloseImage(label, 0.25f);
            continue;
        }
        const float b = normal[i];
        engine::Tweens::FillAmount(column, b, time).SetEase(Smooth);
        if (!label) continue;
        // Reopens a label that an earlier zero closed; one already showing is left alone, so it
        // does not blink at each update.
        if (!label->Owner()->ActiveSelf() || label->Alpha() <= 0.0f) Animations::OpenImage(label, 0.25f, 0.0f, 1.0f);
        label->SetText(CustomMath::FormatInt3Symbols(values[i]));
        if (changeTextsPos) {
            auto& rect = label->Transform();
            // The fill level doubles as the vertical anchor, so the label rides on the column's
            // top: at 0.5 it sits halfway up, plus textAddY.
            engine::Tweens::AnchorMin(&rect, {rect.AnchorMin().x, b}, time).SetEase(Smooth);
            engine::Tweens::AnchorMax(&rect, {rect.AnchorMax().x, b}, time).SetEase(Smooth);
            engine::Tweens::AnchorPosY(&rect, textAddY, time).SetEase(Smooth);
        }
    }
}

// Each column moves one spacing right and takes its right neighbour's fill, so the old picture
// seems unmoved before the slide begins. The order matters: fills are copied before
// SmoothUpdateGraph starts changing them, and the slide is started last.
void ColumnsGraph::NewGraphAnimation(std::vector<std::int64_t> newValues, float time) {
    for (auto& column : columnImages)
        if (auto* c = column.Get()) {
            engine::Tweens::Kill(&c->Transform());
            c->Transform().SetAnchoredPosition(c->Transform().AnchoredPosition() + engine::Vector2{spacing, 0});
        }
    if (auto* extra = additionalImage.Get()) {
        auto& rect = extra->Transform();
        engine::Tweens::Kill(&rect);
        rect.SetAnchoredPosition({startPos, rect.AnchoredPosition().y});
        // Column 0's fill must be taken here, before the copying below overwrites it.
        if (!columnImages.empty() && columnImages[0]) extra->SetFillAmount(columnImages[0]->FillAmount());
    }
    values = std::move(newValues);
    // Going upwards reads each neighbour before it is overwritten: fills 0.2, 0.5, 1 become 0.5,
    // 1, 1, and the last is then set from the new series.
    for (size_t i = 0; i + 1 < columnImages.size(); ++i)
        if (columnImages[i] && columnImages[i + 1]) columnImages[i]->SetFillAmount(columnImages[i + 1]->FillAmount());
    if (!columnImages.empty() && columnImages.back()) {
        std::int64_t max = 0;
        for (auto v : values) max = std::max(max, v);
        const std::int64_t last = values.empty() ? 0 : values.back();
        // The newest column enters already at its share of the maximum instead of growing from
        // zero: for 2, 4, 3 it starts at 0.75. A zero last value or maximum gives 0, which also
        // avoids dividing by zero.
        columnImages.back()->SetFillAmount(last != 0 && max != 0 ? static_cast<float>(static_cast<double>(last) / static_cast<double>(max)) : 0.0f);
    }
    SmoothUpdateGraph(time);
    // The position read here still includes the shift to the right, so subtracting spacing ends
    // the slide back where the shift began.
    for (auto& column : columnImages)
        if (auto* c = column.Get()) engine::Tweens::AnchorPosX(&c->Transform(), c->Transform().AnchoredPosition().x - spacing, time).SetEase(Smooth);
    if (auto* extra = additionalImage.Get())
        engine::Tweens::AnchorPosX(&extra->Transform(), extra->Transform().AnchoredPosition().x - spacing, time).SetEase(Smooth);
}

ColumnsGraph* ColumnsGraph::Build(engine::GameObject* parent, int columns, float width, float gap, engine::Color color) {
    auto* root = ui::Child(parent, "Columns");
    auto* graph = root->AddComponent<ColumnsGraph>();
    graph->spacing = width + gap;
    // One whole spacing left of the first column's centre: width 20 and gap 10 give spacing 30, a
    // first centre at 10 and startPos -20.
    graph->startPos = -(width + gap) + width / 2.0f;
    auto column = [&](const std::string& name, float x) {
        auto* object = engine::GameObject::Create(name, root);
        // Anchored over the parent's full height with no extra height, so the fill amount alone
        // decides how tall a column looks.
        object->Transform().SetAnchors({0, 0}, {0, 1});
        object->Transform().SetPivot({0.5f, 0});
        object->Transform().SetSizeDelta({width, 0});
        object->Transform().SetAnchoredPosition({x, 0});
        auto* image = object->AddComponent<engine::Image>();
        ui::RoundedImage(image, color);
        image->SetPixelsPerUnitMultiplier(6.0f);
        image->SetSlicedFill(true);
        image->SetFillMethod(engine::Image::FillMethod::Vertical);
        image->SetFillAmount(0);
        image->SetRaycastTarget(false);
        return image;
    };
    for (int i = 0; i < columns; ++i) graph->columnImages.emplace_back(column("Column" + std::to_string(i), width / 2.0f + graph->spacing * static_cast<float>(i)));
    graph->additionalImage = column("Extra", graph->startPos);
    return graph;
}

// ---- GraphDrawer ------------------------------------------------------------------------------------

void GraphDrawer::Awake() {
    _awaken = true;
    ShowGraph();
}

// Can be called again after the fields change. Averaging comes first, then label texts, then
// removing the minimum, so labels show the averaged values and not their distance from the
// minimum.
void GraphDrawer::ShowGraph() {
    if (!_awaken) return;
    std::vector<std::int64_t> series = points;
    if (divider > 1) {
        std::vector<std::int64_t> grouped;
        const size_t d = static_cast<size_t>(divider);
        // Only full groups count: with divider 3, the points 1 to 7 give 2 and 5, and the 7 is
        // dropped. The average is an integer division.
        for (size_t i = 0; i + d <= series.size(); i += d) {
            std::int64_t sum = 0;
            for (size_t k = 0; k < d; ++k) sum += series[i + k];
            grouped.push_back(sum / divider);
        }
        series = std::move(grouped);
    }
    if (pointsToStrings) {
        texts.clear();
        for (auto v : series) texts.push_back(CustomMath::FormatInt3Symbols(v));
    }
    if (removeMin && !series.empty()) {
        // Makes the lowest point the baseline: 5, 8, 11 become 0, 3, 6 and are drawn at levels 0,
        // 0.5 and 1.
        const std::int64_t min = *std::min_element(series.begin(), series.end());
        for (auto& v : series) v -= min;
    }
    for (auto& dot : dots)
        if (auto* d = dot.Get()) engine::GameObject::Destroy(d);
    for (auto& line : connections)
        if (auto* l = line.Get()) engine::GameObject::Destroy(l);
    dots.clear();
    connections.clear();

    const engine::Vector2 box = Transform().Size();
    const std::int64_t max = series.empty() ? 0 : *std::max_element(series.begin(), series.end());
    float y0 = 0.0f, height = box.y;
    // Keeps a strip free under the lowest dot for its label. In a box 100 high with labels 20 high
    // and circles of 10, y0 is 30 and the dots use the remaining 70.
    if (textSizes.y != 0.0f && texts.size() >= series.size()) {
        y0 = textSizes.y + circleSize;
        height = box.y - y0;
    } else {
        // Overwrites texts with one empty string per point, so the loop below can index it and
        // makes no labels.
        texts.assign(series.size(), "");
    }
    const size_t n = series.size();
    engine::Vector2 previous{};
    for (size_t i = 0; i < n; ++i) {
        // Without a positive maximum there is nothing to scale by, so the dots sit at mid-height;
        // with removeMin this happens when all values are equal.
        const float level = max > 0 ? static_cast<float>(static_cast<double>(series[i]) / static_cast<double>(max)) : 0.5f;
        // First and last dots lie on the box's edges: five points over 200 are 50 apart. A single
        // point is centred, which also avoids dividing by zero.
        const float x = n > 1 ? box.x / static_cast<float>(n - 1) * static_cast<float>(i) : box.x / 2.0f;
        const engine::Vector2 at{x, y0 + height * level};
        auto* dot = engine::GameObject::Create("circle", Owner());
        dot->Transform().SetAnchors({0, 0}, {0, 0});
        dot->Transform().SetSizeDelta({circleSize, circleSize});
        dot->Transform().SetAnchoredPosition(at);
        auto* image = dot->AddComponent<engine::Image>();
        if (circleSprite) image->SetSprite(circleSprite);
        image->SetRaycastTarget(false);
        if (!texts[i].empty()) {
            auto* label = ui::Label(dot, {.name = "text", .text = texts[i], .anchor = {0.5f, 0.5f},
                                    .position = {0, -(textSizes.y / 2.0f + circleSize)}, .size = textSizes,
                                    .fontSize = maxTextFontSize, .color = ui::palette::Text});
            label->SetBestFit(true, 1, maxTextFontSize);
        }
        dots.emplace_back(dot);
        // The first dot has no predecessor, so n dots get n - 1 lines.
        if (i > 0) {
            const engine::Vector2 d = at - previous;
            const float length = std::sqrt(d.x * d.x + d.y * d.y);
            auto* line = engine::GameObject::Create("dotConnection", Owner());
            line->Transform().SetAnchors({0, 0}, {0, 0});
            line->Transform().SetSizeDelta({length, lineWidth});
            line->Transform().SetAnchoredPosition((at + previous) * 0.5f);
            // Two dots at the same place give no direction to take an angle from, so the line
            // stays unrotated.
            line->Transform().SetRotation(length < 0.00001f ? 0.0f : CustomMath::GetAngleFromVectorFloat(d.x, d.y));
            auto* lineImage = line->AddComponent<engine::Image>();
            lineImage->SetColor({1, 1, 1, 0.5f});
            lineImage->SetRaycastTarget(false);
            line->SetSiblingIndex(0);  // lines under the dots
            connections.emplace_back(line);
        }
        previous = at;
    }
}

}  // namespace ui
