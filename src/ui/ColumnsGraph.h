#pragma once
// A row of columns filled from the bottom, one per value of a series; a new series can slide in from
// the right, the oldest value leaving on an extra column at the left.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace ui {

class ColumnsGraph : public engine::Component {
public:
    std::vector<engine::Ref<engine::Image>> columnImages;
    engine::Ref<engine::Image> additionalImage;
    std::vector<std::int64_t> values;
    bool removeMin = false;
    bool useTexts = false;
    bool changeTextsPos = true;
    std::vector<engine::Ref<engine::Text>> columnTexts;
    float textAddY = 14.0f;
    float spacing = 30.0f;
    float startPos = -30.0f;

    void SmoothUpdateGraph(float time);
    void NewGraphAnimation(std::vector<std::int64_t> newValues, float time);

    // The chart's look: `columns` columns `width` wide, `spacing` apart, inside the parent.
    static ColumnsGraph* Build(engine::GameObject* parent, int columns, float width, float spacing, engine::Color color);
};

// A chart of dots joined by lines, built from plain images out of configured values.
class GraphDrawer : public engine::Component {
public:
    std::vector<std::int64_t> points;
    std::vector<std::string> texts;
    bool pointsToStrings = false;
    std::shared_ptr<engine::Sprite> circleSprite;
    float circleSize = 10.0f;
    float lineWidth = 3.0f;
    bool removeMin = false;
    int maxTextFontSize = 18;
    engine::Vector2 textSizes{80, 0};  // a label's box; height 0: no labels
    int divider = 1;
    std::vector<engine::Ref<engine::GameObject>> dots;
    std::vector<engine::Ref<engine::GameObject>> connections;

    void Awake() override;
    void ShowGraph();

private:
    bool _awaken = false;
};

}  // namespace ui
