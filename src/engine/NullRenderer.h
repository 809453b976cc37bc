#pragma once
#include <vector>

#include "engine/Renderer.h"

namespace engine {

// The headless backend: draws nothing, but records every mesh of the current frame so tests can
// check what would have been drawn, in which order, with which texture and clip.
class NullRenderer final : public Renderer {
public:
    explicit NullRenderer(int width = 1600, int height = 900);

    struct DrawnMesh {
        Texture* texture = nullptr;
        Texture* target = nullptr;
        std::optional<PixelRect> clip;
        std::vector<Vertex> vertices;  // expanded: three a triangle
    };
    const std::vector<DrawnMesh>& Frame() const { return frame_; }
    int Presents() const { return presents_; }
    void Resize(int width, int height);

    int Width() const override;
    int Height() const override;
    void Clear(Rgba8 colour) override;
    void DrawMesh(std::span<const Vertex> vertices, std::span<const int> indices, Texture* texture) override;
    void SetClip(std::optional<PixelRect> clip) override { clip_ = clip; }
    bool SetTarget(Texture* target) override;
    std::optional<Bitmap> ReadPixels() override { return std::nullopt; }
    void Present() override { ++presents_; }
    void Release(Texture& texture) override { texture.ForgetNative(); }

private:
    std::vector<DrawnMesh> frame_;
    int presents_ = 0;
};

}  // namespace engine
