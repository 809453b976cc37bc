/*
 * Keeps a line's points and style and marks the vertices dirty on each change, so that
 * PopulateMesh builds the stroke from the latest values.
 */
#include "engine/ChartLine.h"

#include <algorithm>
#include <cmath>

#include "engine/RectTransform.h"
#include "engine/Shapes.h"

namespace engine {

void ChartLine::SetPoints(std::vector<Vector2> points) {
    points_ = std::move(points);
    SetVerticesDirty();
}

void ChartLine::SetWidth(float width) {
    // The finite test comes first because std::max would let positive infinity through.
    width_ = std::isfinite(width) ? std::max(width, 0.0f) : 0.0f;
    SetVerticesDirty();
}

void ChartLine::SetSmooth(bool smooth) {
    smooth_ = smooth;
    SetVerticesDirty();
}

void ChartLine::SetFeatherPixels(float pixels) {
    feather_ = std::isfinite(pixels) ? std::max(pixels, 0.0f) : 0.0f;
    SetVerticesDirty();
}

void ChartLine::PopulateMesh(Mesh& mesh, float pixelsPerUnit) {
    const Vector2 origin = Transform().GetRect().Min();
    std::vector<Vector2> local;
    local.reserve(points_.size());
    for (const Vector2& p : points_) local.push_back(origin + p);
    // The feather is set in pixels but the mesh is in layout units: 1 pixel at 2 pixels per unit
    // becomes 0.5.
    const float feather = feather_ / (pixelsPerUnit > 0.0f ? pixelsPerUnit : 1.0f);
    if (smooth_) Shapes::AddCurve(mesh, local, width_, color_, feather, 12);
    else Shapes::AddPolyline(mesh, local, width_, color_, feather);
}

}  // namespace engine
