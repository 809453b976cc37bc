#pragma once
#include <memory>

#include "engine/Component.h"
#include "engine/Graphic.h"

namespace engine {

class Texture;

// Draws its object's subtree at a chosen pixel size (say 320 x 180) and shows it stretched over
// the object's rect with nearest-neighbour scaling: crisp big pixels for retro screens.
class PixelatedView : public Component, public SubtreeDrawer {
public:
    int PixelWidth() const { return width_; }
    int PixelHeight() const { return height_; }
    void SetPixelSize(int width, int height);

    void DrawSubtree(DrawContext& context, GameObject& object) override;
    bool DrawsThroughContextOnly() const override { return true; }
    Texture* Target() const { return target_.get(); }

private:
    int width_ = 320;
    int height_ = 180;
    std::shared_ptr<Texture> target_;
};

}  // namespace engine
