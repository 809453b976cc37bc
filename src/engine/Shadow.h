#pragma once
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/Math.h"

namespace engine {

// A drop shadow or a glow behind the graphics of its object.
//   Soft: a blurred rounded rectangle behind the object's rect (panels and images): moved by
//         `offset`, grown by `spread`, with corners of `radius` and an edge `softness` wide.
//   Outline: copies of each graphic's own mesh in the shadow colour (text, icons): one at
//         `offset` for a drop shadow, or eight around it at distance `spread` for a glow.
// The shadow mesh is cached and rebuilt only when the object, its graphics or the settings change.
class Shadow : public Component, public SubtreeDrawer {
public:
    enum class Mode { Soft, Outline };

    Mode GetMode() const { return mode_; }
    void SetMode(Mode mode) { mode_ = mode; ++settings_; }
    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; ++settings_; }
    Vector2 Offset() const { return offset_; }
    void SetOffset(Vector2 offset) { offset_ = offset; ++settings_; }
    float Spread() const { return spread_; }
    void SetSpread(float spread) { spread_ = spread; ++settings_; }
    float Softness() const { return softness_; }
    void SetSoftness(float softness) { softness_ = softness; ++settings_; }
    float Radius() const { return radius_; }
    void SetRadius(float radius) { radius_ = radius; ++settings_; }
    // Outline mode: a ring of copies (glow) instead of one offset copy.
    bool Glow() const { return glow_; }
    void SetGlow(bool glow) { glow_ = glow; ++settings_; }

    void DrawSubtree(DrawContext& context, GameObject& object) override;
    bool DrawsThroughContextOnly() const override { return true; }
    int Rebuilds() const { return rebuilds_; }

private:
    Mode mode_ = Mode::Soft;
    Color color_{0, 0, 0, 0.35f};
    Vector2 offset_{0, -6};
    float spread_ = 0.0f;
    float softness_ = 16.0f;
    float radius_ = 12.0f;
    bool glow_ = false;

    std::uint64_t settings_ = 1;
    std::uint64_t builtSettings_ = 0;
    std::uint64_t builtKey_ = 0;
    DrawView builtView_;
    std::uint64_t builtTransform_ = ~0ull;
    float builtAlpha_ = -1;
    Mesh mesh_;
    std::size_t quadVertices_ = 0, quadIndices_ = 0;  // the soft shape's middle: plain rectangles first
    std::vector<Vertex> pixels_;
    int rebuilds_ = 0;
};

}  // namespace engine
