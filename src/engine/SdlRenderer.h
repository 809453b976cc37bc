#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/Renderer.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Rect;
struct SDL_Texture;

namespace engine {

// The SDL2 backend: SDL_Renderer in a window (hardware or software), or the software renderer
// drawing into a memory surface, which needs no display at all.
class SdlRenderer final : public Renderer {
public:
    struct WindowOptions {
        std::string title;
        int width = 1600;
        int height = 900;
        bool software = false;
        bool vsync = true;
        bool resizable = true;
        bool fullscreen = false;
    };
    // Needs SDL's video subsystem; null with `error` filled when no window can be made.
    static std::unique_ptr<SdlRenderer> CreateWindowed(const WindowOptions& options, std::string* error = nullptr);
    // The software renderer on a memory surface: works headless, keeps its pixels.
    static std::unique_ptr<SdlRenderer> CreateOffscreen(int width, int height);

    ~SdlRenderer() override;

    int Width() const override;
    int Height() const override;
    void Clear(Rgba8 colour) override;
    void DrawMesh(std::span<const Vertex> vertices, std::span<const int> indices, Texture* texture) override;
    void SetClip(std::optional<PixelRect> clip) override;
    bool SetTarget(Texture* target) override;
    std::optional<Bitmap> ReadPixels() override;
    void Present() override;
    // A window shows its last presented frame until told otherwise, whichever the renderer; only the
    // software renderer's output keeps its pixels for drawing over a part of it.
    bool KeepsFrame() const override { return software_ || window_; }
    bool KeepsPixels() const override { return software_; }
    bool KeepsTargets() const override { return software_; }
    void Release(Texture& texture) override;

    SDL_Window* Window() const { return window_; }
    bool IsSoftware() const { return software_; }
    // Re-reads the output size after the window changed size: SDL's, cut to what the window system
    // gives the window (they differ when a full-screen request was not honoured).
    void RefreshSize();
    // False when the window system keeps the window at another size than SDL believes it has.
    bool WindowSystemAgrees() const;
    // The window's size as the window system has it, when it can be asked (X11); tests replace it.
    static std::function<std::optional<std::pair<int, int>>(SDL_Window*)> WindowSystemSize;

    struct Quad;  // an axis-aligned one-colour piece of a mesh, as the software path blits it

private:
    SdlRenderer() = default;
    void* Upload(Texture& texture);
    bool DrawComposed(Texture& texture, const std::vector<Quad>& quads);
    void DropComposed(const Texture* source);  // null: all
    bool UniformAlongStretch(const Texture& texture, const SDL_Rect& source, bool alongX, bool alongY);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    bool software_ = false;
    std::unordered_set<Texture*> uploaded_;
    struct UniformRegions {
        std::uint64_t version = 0;
        std::unordered_map<std::uint64_t, bool> regions;
    };
    std::unordered_map<const Texture*, UniformRegions> uniform_;
    struct Composed {
        SDL_Texture* texture;
        const Texture* source;
        std::size_t bytes;
    };
    static constexpr std::size_t kComposedBudget = 48u << 20;
    std::size_t composedBytes_ = 0;
    std::unordered_map<std::string, Composed> composed_;  // sliced panels put together, by source and size  // which parts of a picture may scale plainly
};

}  // namespace engine
