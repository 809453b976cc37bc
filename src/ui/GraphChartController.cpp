/*
 * Turns a series of whole numbers into the points of a ChartLine, placed at once or eased over a
 * time. UpdateGraph normalises `values` and, for a positive time, stores the distance left per
 * point in `_addValues`; Frame, run from Update, adds a share of it and redraws. MoveAnimation
 * instead scrolls the drawn points left while a new one enters from the right, and ends in
 * UpdateGraph. `_values` holds the heights as drawn, so it lags behind `values` during an
 * animation. Nothing is drawn until one of these two is called.
 */
#include "ui/GraphChartController.h"

#include <algorithm>
#include <limits>
#include <span>
#include <string>

#include "core/CustomDebug.h"
#include "core/CustomMath.h"
#include "engine/ChartLine.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/Time.h"

namespace ui {

namespace {
std::string Joined(const std::vector<std::int64_t>& values) {
    std::string s;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i) s += ", ";
        s += std::to_string(values[i]);
    }
    return s;
}
}  // namespace

std::vector<float> GraphChartController::Normalise(std::vector<std::int64_t>& values, bool removeMin) {
    std::int64_t min = std::numeric_limits<std::int64_t>::max();
    for (auto v : values) min = std::min(min, v);
    if (removeMin && !values.empty())
        for (auto& v : values) v -= min;
    std::int64_t max = std::numeric_limits<std::int64_t>::min();
    for (auto v : values) max = std::max(max, v);
    std::vector<float> result(values.size(), 0.0f);
    for (size_t i = 0; i < values.size(); ++i) {
        if (max == 0) {
            CustomDebug::Log("Max zero: [" + Joined(values) + "]");
            continue;
        }
        // Divided in long double and narrowed last, as a float cannot hold large 64-bit values
        // exactly.
        result[i] = static_cast<float>(static_cast<long double>(values[i]) / static_cast<long double>(max));
    }
    return result;
}

void GraphChartController::Awake() {
    _graph = Owner()->GetComponent<engine::ChartLine>();
    if (values.empty()) values = {0};
}

void GraphChartController::Update() { Frame(engine::Time::DeltaTime()); }

float GraphChartController::X(size_t j, size_t n) const {
    // A single value sits at the left edge (there is no step between points).
    if (n <= 1) return 0.0f;
    // Four points stand 30 units apart, at 0, 30, 60 and 90.
    return 90.0f / static_cast<float>(n - 1) * static_cast<float>(j);
}

void GraphChartController::UpdateGraph(float time) {
    if (!_graph) _graph = Owner()->GetComponent<engine::ChartLine>();
    // Normalise may lower `values` itself, so the labels below show the shifted numbers.
    const std::vector<float> normal = Normalise(values, removeMin);
    const size_t n = values.size();
    // A changed length restarts the drawn heights at 0, so an animated update grows the points
    // from there.
    if (_values.size() != n) {
        _values.assign(n, 0.0f);
        _addValues.assign(n, 0.0f);
    }
    if (_textAnchors.size() != texts.size()) {
        _textAnchors.assign(texts.size(), {});
        _addTextAnchors.assign(texts.size(), {});
    }
    for (size_t j = 0; j < n; ++j) {
        const float b = normal[j];
        // With a time the drawn height stays and only the distance is stored: from 0.2 to 0.7 it
        // is 0.5, which Frame adds in shares.
        if (time > 0.0f) _addValues[j] = b - _values[j];
        else _values[j] = b;
        if (useTexts && j < texts.size()) {
            if (auto* label = texts[j].Get()) {
                label->Owner()->SetActive(true);
                const engine::Vector2 target{X(j, n) / HorizontalViewSize, (b * 100.0f - VerticalViewOrigin) / VerticalViewSize};
                if (time > 0.0f) _addTextAnchors[j] = target - _textAnchors[j];
                else _textAnchors[j] = target;
                // In an animated update this is still the old anchor: the text changes at once and
                // Frame moves the label afterwards.
                label->Transform().SetAnchors(_textAnchors[j], _textAnchors[j]);
                label->Transform().SetAnchoredPosition(textAddPosition);
                label->SetText(CustomMath::FormatInt3Symbols(values[j]));
            }
        }
    }
    if (useTexts) {
        // Has to follow the loop, which has just shown these labels again. With one value both
        // lines hide the same label.
        if (ignoreFirstAndLastTexts && n > 0) {
            if (!texts.empty() && texts[0]) texts[0]->Owner()->SetActive(false);
            if (n - 1 < texts.size() && texts[n - 1]) texts[n - 1]->Owner()->SetActive(false);
        }
        for (size_t j = n; j < texts.size(); ++j)
            if (texts[j]) texts[j]->Owner()->SetActive(false);
    }
    _scroll = 0.0f;
    Redraw(false);
    _updateTime = time;
    _transitionTime = time;
}

// Expects the drawn series moved on by one entry. With ten points a place is 10 units wide, the
// length of the full scroll, so point j ends at place j - 1 and heads for the height of
// newValues[j - 1]. The last value becomes the extra point at x = 100.
void GraphChartController::MoveAnimation(std::vector<std::int64_t> newValues, float time) {
    // A series of another length has no neighbours to slide into: it is drawn at its places at once.
    if (isCurve || _values.empty() || newValues.size() != _values.size()) {
        values = std::move(newValues);
        UpdateGraph(0.0f);
        return;
    }
    std::int64_t max = std::numeric_limits<std::int64_t>::min();
    for (auto v : newValues) max = std::max(max, v);
    auto normal = [&](std::int64_t v) {
        if (max == 0) {
            CustomDebug::Log("Max zero: [" + Joined(newValues) + "]");
            return 0.0f;
        }
        return static_cast<float>(static_cast<long double>(v) / static_cast<long double>(max));
    };
    const size_t n = std::min(newValues.size(), _values.size());
    for (size_t j = 1; j < n; ++j) _addValues[j] = normal(newValues[j - 1]) - _values[j];
    _moveValue = newValues.empty() ? 0.0f : normal(newValues.back());
    // Moved only now, because `normal` reads newValues by reference up to the line above.
    values = std::move(newValues);
    _transitionTime = time;
    _updateTime = time;
    _move = true;
}

void GraphChartController::Frame(float dt) {
    if (_updateTime <= 0.0f && _scroll == 0.0f && !_move) return;
    _updateTime -= dt;
    // The part of the whole time this frame covers: 0.1 s of 0.5 s adds 0.2 of each distance. A
    // time of 0 adds it whole.
    const float share = _transitionTime > 0.0f ? dt / _transitionTime : 1.0f;
    for (size_t j = 0; j < _values.size(); ++j) _values[j] += _addValues[j] * share;
    if (useTexts) {
        for (size_t j = 0; j < _textAnchors.size() && j < texts.size(); ++j) {
            _textAnchors[j] = _textAnchors[j] + _addTextAnchors[j] * share;
            if (auto* label = texts[j].Get()) {
                label->Transform().SetAnchors(_textAnchors[j], _textAnchors[j]);
                label->Transform().SetAnchoredPosition(textAddPosition);
            }
        }
    }
    Redraw(_move);
    if (_move) {
        if (_scroll >= 10.0f) {
            _scroll = 0.0f;
            _move = false;
            std::fill(_addValues.begin(), _addValues.end(), 0.0f);
            // Takes the heights anew from `values` at scroll 0; the zero time lets the next Frame
            // return early.
            UpdateGraph(0.0f);
        } else {
            _scroll += share * 10.0f;
        }
    } else if (_updateTime <= 0.0f) {
        // MoveAnimation does not write slot 0, so a distance left here would shift that point
        // during the next move.
        std::fill(_addValues.begin(), _addValues.end(), 0.0f);
    }
}

void GraphChartController::Redraw(bool withMove) {
    const size_t n = _values.size();
    _points.clear();
    for (size_t j = 0; j < n; ++j) _points.push_back({X(j, n), _values[j] * 100.0f});
    if (withMove && !isCurve) _points.push_back({100.0f, _moveValue * 100.0f});
    auto* line = _graph.Get();
    // The points are stored by now, so DataPoints() is current even without a line to draw on.
    if (!line) return;
    const engine::Vector2 size = line->Transform().Size();
    std::vector<engine::Vector2> local;
    local.reserve(_points.size());
    for (const auto& p : _points)
        local.push_back({(p.x - _scroll) / HorizontalViewSize * size.x, (p.y - VerticalViewOrigin) / VerticalViewSize * size.y});
    line->SetSmooth(isCurve);
    line->SetPoints(std::move(local));
}

}  // namespace ui
