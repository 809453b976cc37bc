#pragma once
#include <vector>

#include "engine/Graphic.h"

namespace engine {

// A chart's line: a polyline, or a smooth curve through the points, of a given width with soft
// sides. Points are in layout units from the rect's lower-left corner.
class ChartLine : public Graphic {
public:
    const std::vector<Vector2>& Points() const { return points_; }
    void SetPoints(std::vector<Vector2> points);
    float Width() const { return width_; }
    void SetWidth(float width);
    bool Smooth() const { return smooth_; }
    void SetSmooth(bool smooth);
    float FeatherPixels() const { return feather_; }
    void SetFeatherPixels(float pixels);

    void PopulateMesh(Mesh& mesh, float pixelsPerUnit) override;

private:
    std::vector<Vector2> points_;
    float width_ = 3.0f;
    bool smooth_ = false;
    float feather_ = 1.0f;
};

}  // namespace engine
