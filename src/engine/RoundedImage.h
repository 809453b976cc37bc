#pragma once
#include <memory>

#include "engine/Graphic.h"

namespace engine {

class Sprite;
class Texture;

// A rectangle with rounded corners and a soft (anti-aliased) edge: filled with its colour, or a
// ring of a given thickness, or showing a texture or sprite through the rounded shape. The radius
// is clamped to half the shorter side; the edge is `featherPixels` wide at any scale.
class RoundedImage : public Graphic {
public:
    float Radius() const { return radius_; }
    void SetRadius(float radius);
    float FeatherPixels() const { return feather_; }
    void SetFeatherPixels(float pixels);
    // 0 fills; more draws a frame of that thickness (layout units) along the inside of the rect.
    float RingThickness() const { return ring_; }
    void SetRingThickness(float thickness);

    void SetTexture(std::shared_ptr<Texture> texture);  // the whole texture
    void SetSprite(std::shared_ptr<Sprite> sprite);      // the sprite's part of its texture
    const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
    Texture* MainTexture() const override;

    void PopulateMesh(Mesh& mesh, float pixelsPerUnit) override;
    std::pair<std::size_t, std::size_t> LeadingQuads() const override { return quads_; }

private:
    float radius_ = 16.0f;
    float feather_ = 1.0f;
    float ring_ = 0.0f;
    std::pair<std::size_t, std::size_t> quads_{0, 0};  // a plain fill's middle, drawn as rectangles
    std::shared_ptr<Texture> texture_;
    std::shared_ptr<Sprite> sprite_;
};

}  // namespace engine
