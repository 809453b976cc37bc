#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>

#include "engine/Texture.h"

namespace engine {

// One corner of a triangle, in output pixels (y down): position, colour and texture coordinate.
// The layout matches SDL_Vertex so the SDL backend passes meshes through without copying.
struct Vertex {
    float x = 0, y = 0;
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    float u = 0, v = 0;
};

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool Empty() const { return w <= 0 || h <= 0; }
    PixelRect Intersect(const PixelRect& o) const;
    bool operator==(const PixelRect&) const = default;
};

struct Rgba8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
};

// The drawing interface. Everything on screen is a triangle mesh, coloured per vertex and
// optionally textured, blended with plain alpha (no custom blend modes: the software backend
// lacks them). Coordinates are output pixels with y down; the canvas drawing converts from
// layout units once.
class Renderer {
public:
    virtual ~Renderer();

    // Size of the current output in pixels (the screen, or the bound render target).
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    int ScreenWidth() const { return screenWidth_; }
    int ScreenHeight() const { return screenHeight_; }

    virtual void Clear(Rgba8 colour) = 0;
    // Indices may be empty: then every three vertices make a triangle.
    virtual void DrawMesh(std::span<const Vertex> vertices, std::span<const int> indices, Texture* texture) = 0;
    // Restricts drawing to a rectangle of the current output; nullopt draws everywhere.
    virtual void SetClip(std::optional<PixelRect> clip) = 0;
    std::optional<PixelRect> Clip() const { return clip_; }
    // Draws into a render target texture from now on; nullptr returns to the screen. The clip is reset.
    virtual bool SetTarget(Texture* target) = 0;
    Texture* Target() const { return target_; }
    // The pixels of the current output; nullopt when the backend keeps none (headless).
    virtual std::optional<Bitmap> ReadPixels() = 0;
    virtual void Present() = 0;
    // True when the screen keeps its pixels between frames, so an unchanged frame need not be redrawn.
    virtual bool KeepsFrame() const { return false; }
    // True when the output still holds the previous frame's pixels when drawing starts, so only a
    // changed part needs drawing again.
    virtual bool KeepsPixels() const { return false; }
    // True when a render target keeps what was drawn into it until it is drawn into again (never
    // lost to a device reset), so an unchanged picture in it can be used again.
    virtual bool KeepsTargets() const { return false; }
    // Called by a texture that is going away and was uploaded here.
    virtual void Release(Texture& texture) = 0;

    // Reads the screen and writes it as PNG.
    bool SaveScreenshot(const std::filesystem::path& file);

    // Convenience for solid and textured axis-aligned rectangles.
    void FillRect(float x, float y, float w, float h, Rgba8 colour);
    void DrawTexture(Texture& texture, float x, float y, float w, float h, Rgba8 tint = {255, 255, 255, 255});

    // Frame statistics, reset by Clear of the screen.
    struct Stats {
        int meshes = 0;
        int triangles = 0;
    };
    const Stats& FrameStats() const { return stats_; }

protected:
    int screenWidth_ = 0;
    int screenHeight_ = 0;
    std::optional<PixelRect> clip_;
    Texture* target_ = nullptr;
    Stats stats_;
};

}  // namespace engine
