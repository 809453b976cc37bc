#pragma once
#include <memory>

#include "engine/Graphic.h"
#include "engine/Texture.h"

namespace engine {

// A texture drawn over the object's rect: downloaded pictures, render targets, logos.
// uvRect picks the part shown, in 0..1 with (0, 0) at the texture's lower-left.
class RawImage : public Graphic {
public:
    const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
    void SetTexture(std::shared_ptr<Texture> texture);
    Rect UvRect() const { return uvRect_; }
    void SetUvRect(Rect uv);
    // Sizes the rect to the texture's pixels (one unit a pixel).
    void SetNativeSize();

    Texture* MainTexture() const override { return texture_.get(); }
    void PopulateMesh(Mesh& mesh, float pixelsPerUnit) override;

private:
    std::shared_ptr<Texture> texture_;
    Rect uvRect_{0, 0, 1, 1};
};

}  // namespace engine
