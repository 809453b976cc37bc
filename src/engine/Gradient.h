#pragma once
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/Math.h"

namespace engine {

// A two-colour linear gradient over the graphics of its object (an image, a rounded image or a
// text): every vertex colour is multiplied by the gradient at its position across the object's
// rect. The angle runs counter-clockwise from left-to-right (90: bottom to top). The tinted mesh
// is cached and rebuilt only when the graphic, its rect or the gradient changes.
class Gradient : public Component, public SubtreeDrawer {
public:
    Color From() const { return from_; }
    Color To() const { return to_; }
    float Angle() const { return angle_; }
    void SetColors(Color from, Color to);
    void SetAngle(float degrees);

    void DrawSubtree(DrawContext& context, GameObject& object) override;
    bool DrawsThroughContextOnly() const override { return true; }
    // Times the tinted mesh was rebuilt (to check the cache).
    int Rebuilds() const { return rebuilds_; }

private:
    struct Cached {
        const Graphic* graphic = nullptr;
        std::uint64_t drawVersion = 0, transformVersion = 0, settings = 0;
        Color color;
        float alpha = -1;
        DrawView view;
        Mesh mesh;
        std::vector<Vertex> pixels;
    };
    std::vector<Cached> cache_;
    Color from_ = Color::White();
    Color to_ = Color::Black();
    float angle_ = 90.0f;
    std::uint64_t settings_ = 1;
    int rebuilds_ = 0;
};

}  // namespace engine
