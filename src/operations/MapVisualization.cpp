/*
 * Turns percentages into fractions and blends each image's colour by its fraction, writing the
 * figure into the matching text. The fractions are kept, so a later redraw needs no new input.
 */
#include "operations/MapVisualization.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "core/CustomMath.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"

void MapVisualization::UpdateVisualization(const std::vector<int>& percents) {
    _values.assign(percents.size(), 0.0f);
    for (size_t i = 0; i < percents.size(); ++i) _values[i] = static_cast<float>(percents[i]) / 100.0f;
    UpdateVisualization();
}

// A region without a value is drawn as 0, and empty references are skipped. At fraction 0.5 the
// default alpha of 0.18 and fill alpha of 1 give 0.59. Fractions are not clamped here.
void MapVisualization::UpdateVisualization() {
    for (size_t i = 0; i < images.size(); ++i) {
        const float v = i < _values.size() ? _values[i] : 0.0f;
        if (auto* image = images[i].Get())
            image->SetColor(engine::Color{defaultColor.r + (fillColor.r - defaultColor.r) * v, defaultColor.g + (fillColor.g - defaultColor.g) * v,
                                          defaultColor.b + (fillColor.b - defaultColor.b) * v, defaultColor.a + (fillColor.a - defaultColor.a) * v});
        if (i < texts.size())
            if (auto* text = texts[i].Get()) {
                std::ostringstream out;
                out.setf(std::ios::fixed);
                out.precision(1);
                out << CustomMath::Round(v * 100.0f, 1) << "%";
                text->SetText(out.str());
            }
    }
}
