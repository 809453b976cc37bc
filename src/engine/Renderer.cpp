/*
 * Holds the parts of drawing that need no particular backend: clipping arithmetic, screenshots and
 * plain rectangles. The rectangles become two triangles each and go through the backend's
 * DrawMesh.
 */
#include "engine/Renderer.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Png.h"

namespace engine {

// Rects that do not meet get size 0, never a negative one: x 0..10 against 20..30 gives x0 = 20,
// x1 = 10 and width 0.
PixelRect PixelRect::Intersect(const PixelRect& o) const {
    const int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    const int x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

Renderer::~Renderer() = default;

bool Renderer::SaveScreenshot(const std::filesystem::path& file) {
    Texture* previous = target_;
    if (previous) SetTarget(nullptr);
    auto pixels = ReadPixels();
    // Restored before the pixels are checked, so the caller's target is bound again on the failure
    // path too.
    if (previous) SetTarget(previous);
    if (!pixels) {
        Log::Warning("This renderer keeps no pixels; no screenshot written to " + file.string());
        return false;
    }
    return Png::Save(*pixels, file);
}

void Renderer::FillRect(float x, float y, float w, float h, Rgba8 c) {
    const Vertex v[4] = {{x, y, c.r, c.g, c.b, c.a, 0, 0},
                         {x + w, y, c.r, c.g, c.b, c.a, 1, 0},
                         {x + w, y + h, c.r, c.g, c.b, c.a, 1, 1},
                         {x, y + h, c.r, c.g, c.b, c.a, 0, 1}};
    // Both triangles share the diagonal from corner 0 to corner 2.
    static const int quad[6] = {0, 1, 2, 0, 2, 3};
    DrawMesh(v, quad, nullptr);
}

void Renderer::DrawTexture(Texture& texture, float x, float y, float w, float h, Rgba8 c) {
    const Vertex v[4] = {{x, y, c.r, c.g, c.b, c.a, 0, 0},
                         {x + w, y, c.r, c.g, c.b, c.a, 1, 0},
                         {x + w, y + h, c.r, c.g, c.b, c.a, 1, 1},
                         {x, y + h, c.r, c.g, c.b, c.a, 0, 1}};
    static const int quad[6] = {0, 1, 2, 0, 2, 3};
    DrawMesh(v, quad, &texture);
}

}  // namespace engine
