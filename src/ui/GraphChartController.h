#pragma once
// A line or curve chart of a series of whole numbers, drawn through a ChartLine on the same object. Callers
// assign `values` and redraw (at once or animated), or hand a series moved on by one entry to scroll in.
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class ChartLine;
class Text;
}  // namespace engine

namespace ui {

class GraphChartController : public engine::Component {
public:
    // Chart units: x 0..90 across the series, y 0..100 for 0..1; the view shows HorizontalViewSize units.
    static constexpr float HorizontalViewSize = 90.0f;
    static constexpr float VerticalViewSize = 100.0f;
    static constexpr float VerticalViewOrigin = 0.0f;

    std::vector<std::int64_t> values{0};
    bool removeMin = false;
    bool isCurve = false;
    bool useTexts = false;
    bool ignoreFirstAndLastTexts = false;
    std::vector<engine::Ref<engine::Text>> texts;
    engine::Vector2 textAddPosition{0, 16};

    void Awake() override;
    void Update() override;

    void UpdateGraph(float time);
    void MoveAnimation(std::vector<std::int64_t> newValues, float time);

    // The chart's data: one point per value in chart units (and the scroll-in point), as last drawn.
    const std::vector<engine::Vector2>& DataPoints() const { return _points; }
    const std::vector<float>& DrawnValues() const { return _values; }
    float HorizontalScrolling() const { return _scroll; }
    bool Moving() const { return _move; }
    float UpdateTime() const { return _updateTime; }
    engine::Vector2 TextAnchor(size_t i) const { return i < _textAnchors.size() ? _textAnchors[i] : engine::Vector2{}; }

    // Normalising (shared with the column chart): the minimum removed in place when asked, each value over
    // the maximum; a maximum of 0 gives 0 and logs "Max zero: [...]" once per value.
    static std::vector<float> Normalise(std::vector<std::int64_t>& values, bool removeMin);

    void Frame(float dt);

private:
    void Redraw(bool withMove);
    void AddPoint(size_t j, size_t n);
    float X(size_t j, size_t n) const;

    engine::Ref<engine::ChartLine> _graph;
    std::vector<float> _values, _addValues;
    std::vector<engine::Vector2> _textAnchors, _addTextAnchors;
    std::vector<engine::Vector2> _points;
    float _updateTime = 0.0f;
    float _transitionTime = 1.0f;
    float _moveValue = 0.0f;
    bool _move = false;
    float _scroll = 0.0f;
};

}  // namespace ui
