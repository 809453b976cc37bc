#pragma once
// The marketing app's world map: each region's picture tinted from the default colour towards the fill
// colour by its effectiveness, with its percentage beside it.
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class MapVisualization : public engine::Component {
public:
    std::vector<engine::Ref<engine::Image>> images;  // one per region
    std::vector<engine::Ref<engine::Text>> texts;    // optional, one per region
    engine::Color defaultColor{1, 1, 1, 0.18f};
    engine::Color fillColor{0.35f, 0.85f, 1.0f, 1};

    void Start() override { UpdateVisualization(); }
    // The regions' effectiveness in percent.
    void UpdateVisualization(const std::vector<int>& percents);
    void UpdateVisualization();
    const std::vector<float>& Values() const { return _values; }

private:
    std::vector<float> _values;
};
