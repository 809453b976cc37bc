#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace engine {

class Renderer;

// Pixels in memory: RGBA, 8 bits a channel, rows from the top.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    bool Empty() const { return width <= 0 || height <= 0; }
    // The pixel at (x, y) counted from the top-left corner, packed as 0xRRGGBBAA.
    std::uint32_t At(int x, int y) const;
};

// A picture the renderer can draw. It keeps its pixels in memory and is uploaded lazily to
// whichever renderer draws it first, so textures can be made before any window exists
// (headless runs, loading screens). A render target has no pixels: a renderer draws into it.
class Texture {
public:
    enum class Filter { Linear, Nearest };

    static std::shared_ptr<Texture> FromBitmap(Bitmap bitmap, Filter filter = Filter::Linear);
    // PNG or JPEG bytes; null when they cannot be decoded.
    static std::shared_ptr<Texture> FromImageBytes(std::span<const std::uint8_t> bytes, Filter filter = Filter::Linear);
    static std::shared_ptr<Texture> RenderTarget(int width, int height, Filter filter = Filter::Linear);

    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool IsRenderTarget() const { return target_; }
    Filter GetFilter() const { return filter_; }
    // An opaque texture is copied without blending (its alpha is ignored when drawn).
    bool Opaque() const { return opaque_; }
    void SetOpaque(bool opaque) { opaque_ = opaque; ++version_; }
    void SetFilter(Filter filter);

    const Bitmap& Pixels() const { return bitmap_; }
    // Replaces the pixels (same or new size); the next draw uploads them again.
    void SetPixels(Bitmap bitmap);
    // Bumped whenever the pixels or the filter change.
    std::uint64_t Version() const { return version_; }
    // A render target's drawing: a summary of what was last drawn into it (0 = unknown), so an
    // unchanged subtree need not be drawn into it again.
    std::uint64_t ContentKey() const { return contentKey_; }
    void SetContentKey(std::uint64_t key) { contentKey_ = key; }

    // Backend bookkeeping: the uploaded copy belongs to one renderer at a time.
    void* NativeHandle() const { return native_; }
    const Renderer* NativeOwner() const { return owner_; }
    std::uint64_t NativeVersion() const { return nativeVersion_; }
    void SetNative(Renderer* owner, void* handle, std::uint64_t version);
    void ForgetNative();  // the owner released the uploaded copy

private:
    Texture() = default;

    Bitmap bitmap_;
    int width_ = 0;
    int height_ = 0;
    bool target_ = false;
    Filter filter_ = Filter::Linear;
    bool opaque_ = false;
    std::uint64_t version_ = 1;
    std::uint64_t contentKey_ = 0;

    Renderer* owner_ = nullptr;
    void* native_ = nullptr;
    std::uint64_t nativeVersion_ = 0;
};

}  // namespace engine
