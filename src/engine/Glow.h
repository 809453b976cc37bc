#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/Math.h"

namespace engine {

class Texture;

// A soft glow behind the graphics of its object (a text or a picture): the alpha of their shape,
// blurred over `Radius` layout units and tinted with the glow's colour. The blurred picture is made
// in software, a few cells per radius, and kept until the graphics, their rect, the radius, the
// intensity or the screen scale change; colour, group alpha and moving the object only recolour
// or move it. `SetDrawGraphics(false)` draws the halo alone (a copy placed behind an element that
// already draws through another effect).
class Glow : public Component, public SubtreeDrawer {
public:
    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    float Radius() const { return radius_; }
    void SetRadius(float units);
    // Gain on the blurred alpha, so thin strokes still glow (the result is kept within 0..1).
    float Intensity() const { return intensity_; }
    void SetIntensity(float gain);
    bool DrawsGraphics() const { return drawGraphics_; }
    void SetDrawGraphics(bool draw) { drawGraphics_ = draw; }

    void DrawSubtree(DrawContext& context, GameObject& object) override;
    bool DrawsThroughContextOnly() const override { return true; }

    // Times the blurred picture was made (to check the cache), and the picture itself.
    int Rebuilds() const { return rebuilds_; }
    Texture* Picture() const { return picture_.get(); }
    // The blurred, gained alpha of a shape: `coverage` is gw x gh cells, blurred by three box passes
    // `halfWidth` cells wide each way. Public for tests.
    static std::vector<float> Blur(std::vector<float> coverage, int gw, int gh, int halfWidth);

private:
    void Rebuild(const std::vector<Graphic*>& graphics, const Rect& rect, float pixelsPerUnit);

    Color color_{1, 1, 1, 0.8f};
    float radius_ = 25.0f;
    float intensity_ = 2.0f;
    bool drawGraphics_ = true;
    std::uint64_t settings_ = 1;

    std::uint64_t builtKey_ = 0;
    std::shared_ptr<Texture> picture_;
    Mesh mesh_;
    std::vector<Vertex> pixels_;
    std::uint64_t builtTransform_ = ~0ull;
    float builtAlpha_ = -1;
    Color builtColor_;
    DrawView builtView_;
    int rebuilds_ = 0;
};

}  // namespace engine
