#pragma once
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Graphic.h"

namespace engine {

class Texture;

// Clips its object's whole subtree (its own graphics included) to a rounded rectangle with a
// soft edge: the subtree is drawn into a render target the size of the rect in pixels, which is
// then drawn through the rounded mesh.
class RoundedMask : public Component, public SubtreeDrawer {
public:
    float Radius() const { return radius_; }
    void SetRadius(float radius) { radius_ = radius; dirty_ = true; }
    float FeatherPixels() const { return feather_; }
    void SetFeatherPixels(float pixels) { feather_ = pixels; dirty_ = true; }

    void DrawSubtree(DrawContext& context, GameObject& object) override;
    bool DrawsThroughContextOnly() const override { return true; }
    Texture* Target() const { return target_.get(); }

private:
    float radius_ = 24.0f;
    float feather_ = 1.0f;
    bool dirty_ = true;
    std::shared_ptr<Texture> target_;
    Mesh mesh_, rim_;
    std::vector<Vertex> pixels_, rimPixels_;
    Rect builtRect_;
    DrawView builtView_;
};

}  // namespace engine
