/*
 * Draws textured and coloured triangle meshes through SDL, into a window, an offscreen surface or
 * a render-target texture. DrawMesh brings the texture up to date with Upload and then picks a
 * path: on the software renderer, meshes made only of axis-aligned rectangles are copied or filled
 * as rectangles, and the rest goes to SDL's geometry call. Native textures, composed panel
 * pictures and uniformity answers are cached per source texture and tied to its version, so
 * changed pixels are noticed. Release clears a texture out of these caches, and the destructor
 * frees what remains before the SDL renderer goes.
 */
#include "engine/SdlRenderer.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/Log.h"

namespace engine {

// DrawMesh hands its vertex array to SDL by a pointer cast, so size and member offsets must match;
// a change to either struct stops the build here.
static_assert(sizeof(Vertex) == sizeof(SDL_Vertex), "Vertex must match SDL_Vertex");
static_assert(offsetof(Vertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(Vertex, u) == offsetof(SDL_Vertex, tex_coord));

// Returns null on failure, with the reason in error if one was passed. On success the returned
// object owns both the window and the renderer and destroys them.
std::unique_ptr<SdlRenderer> SdlRenderer::CreateWindowed(const WindowOptions& o, std::string* error) {
    auto fail = [&](const std::string& what) {
        if (error) *error = what + ": " + SDL_GetError();
        return nullptr;
    };
    // The software renderer draws into the window's own surface: no GL driver is loaded for it
    // (that alone takes tens of megabytes and a good part of the start).
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (o.software || (driver && SDL_strcasecmp(driver, "software") == 0)) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // No high-DPI back buffer: pointer positions and drawing then share one pixel grid.
    Uint32 flags = SDL_WINDOW_SHOWN;
    if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
    if (!window) return fail("Could not open a window");
    Uint32 rflags = SDL_RENDERER_TARGETTEXTURE | (o.software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED);
    if (o.vsync && !o.software) rflags |= SDL_RENDERER_PRESENTVSYNC;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, rflags);
    bool software = o.software;
    if (!renderer && !o.software) {
        // No accelerated driver: the software renderer always works.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
        software = true;
    }
    if (!renderer) {
        SDL_DestroyWindow(window);
        return fail("Could not create a renderer");
    }
    SDL_RendererInfo info;
    // SDL may pick a software driver even when an accelerated one was asked for, for instance
    // through the driver hint. The flag must reflect what was really made, as it switches on
    // DrawMesh's rectangle paths.
    if (SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE)) software = true;
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    r->window_ = window;
    r->renderer_ = renderer;
    r->software_ = software;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    // Needs window_ and renderer_ set already, since it asks both for their size.
    r->RefreshSize();
    return r;
}

// Draws into a plain memory surface with no window. The size is fixed here, and the surface is
// kept as a member because the software renderer goes on drawing into it.
std::unique_ptr<SdlRenderer> SdlRenderer::CreateOffscreen(int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    r->surface_ = surface;
    r->renderer_ = renderer;
    r->software_ = true;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    r->screenWidth_ = width;
    r->screenHeight_ = height;
    return r;
}

// Textures go first, as SDL_DestroyRenderer would free them too and leave the handles dangling;
// the surface and window go last because the renderer draws into them. Each Texture outlives its
// native copy here, so it is told to forget the handle.
SdlRenderer::~SdlRenderer() {
    DropComposed(nullptr);
    for (Texture* t : uploaded_) {
        SDL_DestroyTexture(static_cast<SDL_Texture*>(t->NativeHandle()));
        t->ForgetNative();
    }
    uploaded_.clear();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
}

namespace {

// The window's size as the X server has it. SDL reports the size it asked for when it makes a window
// full screen, whether or not a window manager (or the lack of one) let the window have it.
std::optional<std::pair<int, int>> X11WindowSize(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    // SDL checks this version field before filling the struct, so it must be set before the call.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
    // Xlib is SDL's own, already loaded: reached by name, so the game links no X library itself.
    struct Attributes {  // the leading members of XWindowAttributes
        int x, y, width, height;
    };
    using GetAttributes = int (*)(void*, unsigned long, void*);
    // Both statics are set on the first call only, so a failed lookup is remembered and later
    // calls return nullopt without trying to load the library again.
    static void* xlib = SDL_LoadObject("libX11.so.6");
    static auto get = xlib ? reinterpret_cast<GetAttributes>(SDL_LoadFunction(xlib, "XGetWindowAttributes")) : nullptr;
    if (!get) return std::nullopt;
    alignas(16) unsigned char attributes[512] = {};  // larger than XWindowAttributes on every ABI
    if (!get(info.info.x11.display, static_cast<unsigned long>(info.info.x11.window), attributes)) return std::nullopt;
    Attributes a;
    // Only the four leading ints are taken out of the raw buffer; copying them avoids reading
    // bytes through an unrelated struct type.
    std::memcpy(&a, attributes, sizeof a);
    if (a.width <= 0 || a.height <= 0) return std::nullopt;
    return std::pair{a.width, a.height};
#else
    (void)window;
    return std::nullopt;
#endif
}

}  // namespace

// A replaceable hook: another function can stand in for the X11 query, and an empty one switches
// the check off, which both users below test for.
std::function<std::optional<std::pair<int, int>>(SDL_Window*)> SdlRenderer::WindowSystemSize = X11WindowSize;

void SdlRenderer::RefreshSize() {
    int w = 0, h = 0;
    // On failure the previous size is kept.
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return;
    // What the window system gives the window is all that shows and all the pointer reaches.
    if (window_ && WindowSystemSize)
        if (const auto real = WindowSystemSize(window_)) {
            // The smaller size wins on each axis: an output of 1920x1080 in a window the X server
            // holds at 1280x720 gives a screen of 1280x720.
            w = std::min(w, real->first);
            h = std::min(h, real->second);
        }
    screenWidth_ = w;
    screenHeight_ = h;
}

// Compares SDL's idea of the window size with the window system's. An unknown size counts as
// agreement, so offscreen renderers and platforms without the query report true.
bool SdlRenderer::WindowSystemAgrees() const {
    if (!window_ || !WindowSystemSize) return true;
    const auto real = WindowSystemSize(window_);
    if (!real) return true;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return real->first == w && real->second == h;
}

// While a texture is the target, sizes are the texture's own, which ReadPixels relies on too.
int SdlRenderer::Width() const { return target_ ? target_->Width() : screenWidth_; }
int SdlRenderer::Height() const { return target_ ? target_->Height() : screenHeight_; }

void SdlRenderer::Clear(Rgba8 c) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    clip_.reset();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // Only clearing the screen restarts the counts; clearing a texture target in mid-frame keeps
    // what has been counted so far.
    if (!target_) stats_ = {};
}

// Returns the SDL copy of the texture, making or refreshing it only when its version has moved on.
// Null means there is nothing to draw with: no pixels, or SDL could not create the texture.
void* SdlRenderer::Upload(Texture& t) {
    auto* native = static_cast<SDL_Texture*>(t.NativeHandle());
    if (native && t.NativeVersion() == t.Version()) return native;
    const SDL_ScaleMode scale = t.GetFilter() == Texture::Filter::Nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
    // A render target has its content drawn on the GPU side or by the software renderer, so no
    // pixels are copied in; a new version only refreshes the blend and scale settings.
    if (t.IsRenderTarget()) {
        if (!native) {
            native = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, t.Width(), t.Height());
            if (!native) return nullptr;
            uploaded_.insert(&t);
        }
        SDL_SetTextureBlendMode(native, t.Opaque() ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(native, scale);
        t.SetNative(this, native, t.Version());
        return native;
    }
    const Bitmap& px = t.Pixels();
    if (px.Empty()) return nullptr;
    if (native) {
        int w = 0, h = 0;
        SDL_QueryTexture(native, nullptr, nullptr, &w, &h);
        // An SDL texture can't be resized, so a new bitmap size needs a new texture; at the same
        // size the old one is reused and overwritten.
        if (w != px.width || h != px.height) {
            SDL_DestroyTexture(native);
            native = nullptr;
        }
    }
    if (!native) {
        native = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, px.width, px.height);
        if (!native) {
            // The old native texture may just have been destroyed above. Leaving the entry and
            // handle in place would make the destructor free it a second time.
            uploaded_.erase(&t);
            t.ForgetNative();
            return nullptr;
        }
        uploaded_.insert(&t);
    }
    SDL_SetTextureBlendMode(native, t.Opaque() ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_UpdateTexture(native, nullptr, px.rgba.data(), px.width * 4);
    SDL_SetTextureScaleMode(native, scale);
    t.SetNative(this, native, t.Version());
    return native;
}

// Drops what this renderer holds for the texture. Composed pictures must go as well: their keys
// contain the texture's address, which a later texture could be given again.
void SdlRenderer::Release(Texture& t) {
    uniform_.erase(&t);
    DropComposed(&t);
    // erase returns 1 only for a texture this renderer uploaded, so a handle it did not create is
    // not destroyed; the handle must be read before ForgetNative.
    if (uploaded_.erase(&t)) SDL_DestroyTexture(static_cast<SDL_Texture*>(t.NativeHandle()));
    t.ForgetNative();
}

namespace {

// Equal to within a hundredth of a pixel, to absorb rounding in computed corner positions.
bool Near(float a, float b) { return std::abs(a - b) < 0.01f; }

// Two triangles that make an axis-aligned rectangle of one colour, with the texture mapped
// straight onto it: the software renderer blits those far faster than it fills triangles.
}  // namespace

// A rectangle in target pixels with texture coordinates as fractions: u0 and v0 belong to the left
// and top edges, u1 and v1 to the right and bottom. AsQuad only yields ones with u0 <= u1 and v0
// <= v1.
struct SdlRenderer::Quad {
    SDL_FRect dst;
    float u0, v0, u1, v1;
    SDL_Color colour;
};
using Quad = SdlRenderer::Quad;

namespace {

// Tries to read six indices as one rectangle; q is written only on success. They must name exactly
// four different vertices, as 0,1,2,2,3,0 does, each in the same colour and on a corner of their
// common bounding box.
bool AsQuad(std::span<const Vertex> v, const int* idx, Quad& q) {
    int corners[4];
    int n = 0;
    for (int k = 0; k < 6; ++k) {
        const int i = idx[k];
        if (i < 0 || static_cast<std::size_t>(i) >= v.size()) return false;
        bool seen = false;
        for (int j = 0; j < n; ++j) seen = seen || corners[j] == i;
        if (!seen) {
            if (n == 4) return false;
            corners[n++] = i;
        }
    }
    if (n != 4) return false;
    const Vertex& a = v[corners[0]];
    float x0 = a.x, x1 = a.x, y0 = a.y, y1 = a.y;
    for (int k = 1; k < 4; ++k) {
        const Vertex& c = v[corners[k]];
        if (c.r != a.r || c.g != a.g || c.b != a.b || c.a != a.a) return false;
        x0 = std::min(x0, c.x), x1 = std::max(x1, c.x), y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
    }
    // Slivers are refused, which sends the whole mesh to SDL's geometry call instead.
    if (x1 - x0 < 0.01f || y1 - y0 < 0.01f) return false;
    bool ok = true;
    float u0 = 0, u1 = 0, v0 = 0, v1 = 0;
    for (int k = 0; k < 4; ++k) {
        const Vertex& c = v[corners[k]];
        const bool left = Near(c.x, x0), top = Near(c.y, y0);
        if (!left && !Near(c.x, x1)) return false;
        if (!top && !Near(c.y, y1)) return false;
        // Corners on the same edge write the same variable, so the later one wins here; the loop
        // below finds out whether they disagreed.
        float& u = left ? u0 : u1;
        float& w = top ? v0 : v1;
        u = c.u;
        w = c.v;
    }
    // Each corner must agree with the others on its edge's texture coordinate.
    for (int k = 0; k < 4 && ok; ++k) {
        const Vertex& c = v[corners[k]];
        // Refuses a rotated mapping: if the left corners carry u = 0 and u = 1, one of them can't
        // match u0, and a straight copy would show the wrong picture.
        ok = std::abs(c.u - (Near(c.x, x0) ? u0 : u1)) < 1e-5f && std::abs(c.v - (Near(c.y, y0) ? v0 : v1)) < 1e-5f;
    }
    // Mirrored mappings are refused too, as they would give a source rectangle of negative size.
    if (!ok || u1 < u0 || v1 < v0) return false;
    q = {{x0, y0, x1 - x0, y1 - y0}, u0, v0, u1, v1, {a.r, a.g, a.b, a.a}};
    return true;
}

}  // namespace

// Returns false without drawing when the pieces don't qualify or the picture can't be made, and
// DrawMesh then copies them one by one.
bool SdlRenderer::DrawComposed(Texture& t, const std::vector<Quad>& quads) {
    // A sliced panel is nine copies, most of them scaled, and SDL's software renderer pays dearly
    // for every scaled copy. Panels of one size look the same: put the pieces together once into a
    // picture of the panel's size and copy that whole.
    if (quads.size() < 2 || quads.size() > 16 || t.IsRenderTarget() || t.Pixels().Empty()) return false;
    // One tint for all pieces, because it is baked into the shared picture.
    const SDL_Color c = quads[0].colour;
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f, area = 0;
    for (const Quad& q : quads) {
        if (q.colour.r != c.r || q.colour.g != c.g || q.colour.b != c.b || q.colour.a != c.a) return false;
        x0 = std::min(x0, q.dst.x), y0 = std::min(y0, q.dst.y);
        x1 = std::max(x1, q.dst.x + q.dst.w), y1 = std::max(y1, q.dst.y + q.dst.h);
        area += q.dst.w * q.dst.h;
    }
    const int W = static_cast<int>(std::lround(x1 - x0)), H = static_cast<int>(std::lround(y1 - y0));
    // Up to a full screen: a large modal panel is the case this is for.
    if (W <= 0 || H <= 0 || W * H > 2560 * 1440) return false;
    // The pieces must tile the panel's rectangle exactly: no gaps, no overlaps.
    if (std::abs(area - (x1 - x0) * (y1 - y0)) > 0.5f * static_cast<float>(quads.size())) return false;
    // The area sum alone isn't enough: an overlap in one place could make up for a gap in another.
    for (std::size_t i = 0; i < quads.size(); ++i)
        for (std::size_t j = i + 1; j < quads.size(); ++j) {
            const SDL_FRect& a = quads[i].dst;
            const SDL_FRect& b = quads[j].dst;
            const float ox = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
            const float oy = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
            if (ox > 0.01f && oy > 0.01f) return false;
        }
    const int tw = t.Width(), th = t.Height();
    std::string key;
    key.reserve(32 + quads.size() * 32);
    // The key is the raw bytes of everything that shapes the picture. Positions are relative to
    // the panel's corner, so equal panels share an entry wherever they stand, and the version
    // makes changed pixels miss. Alpha is left out, as it is applied at copy time.
    auto put = [&key](auto v) { key.append(reinterpret_cast<const char*>(&v), sizeof(v)); };
    put(&t);
    put(t.Version());
    put(c.r), put(c.g), put(c.b);
    put(W);
    put(H);
    for (const Quad& q : quads) {
        put(q.u0), put(q.v0), put(q.u1), put(q.v1);
        put(static_cast<int>(std::lround(q.dst.x - x0))), put(static_cast<int>(std::lround(q.dst.y - y0)));
        put(static_cast<int>(std::lround(q.dst.w))), put(static_cast<int>(std::lround(q.dst.h)));
    }
    auto it = composed_.find(key);
    // A miss builds the picture on the CPU. When the count or byte limit would be passed, the
    // whole cache is emptied first rather than its oldest entries.
    if (it == composed_.end()) {
        // Bounded by count and by memory (pictures of big panels are megabytes each).
        if (composed_.size() >= 512 || composedBytes_ + static_cast<std::size_t>(W) * H * 4 > kComposedBudget) DropComposed(nullptr);
        const Bitmap& src = t.Pixels();
        std::vector<std::uint8_t> out(static_cast<std::size_t>(W) * H * 4, 0);
        for (const Quad& q : quads) {
            // The source area in texels: u from 0.25 to 0.75 on a texture 32 wide starts at 8 and
            // is 16 wide.
            const float sx0 = q.u0 * tw, sy0 = q.v0 * th, sw = (q.u1 - q.u0) * tw, sh = (q.v1 - q.v0) * th;
            const int dx0 = static_cast<int>(std::lround(q.dst.x - x0)), dy0 = static_cast<int>(std::lround(q.dst.y - y0));
            // Both edges are rounded, not the width, so neighbours meet without a seam: a piece
            // ending at 10.4 and the next one starting there both use 10.
            const int dx1 = static_cast<int>(std::lround(q.dst.x + q.dst.w - x0)), dy1 = static_cast<int>(std::lround(q.dst.y + q.dst.h - y0));
            const float dw = static_cast<float>(std::max(1, dx1 - dx0)), dh = static_cast<float>(std::max(1, dy1 - dy0));
            const int ix0 = static_cast<int>(std::floor(sx0)), iy0 = static_cast<int>(std::floor(sy0));
            // First and last texel this piece may sample, here 8 and ceil(24) - 1 = 23. Filtering
            // past them would bleed the neighbouring piece's colours in along the joint. The max
            // keeps one texel for a source of no width.
            const int ix1 = std::max(ix0, static_cast<int>(std::ceil(sx0 + sw)) - 1), iy1 = std::max(iy0, static_cast<int>(std::ceil(sy0 + sh)) - 1);
            for (int y = std::max(0, dy0); y < std::min(H, dy1); ++y) {
                // Maps pixel centres to texel centres: 4 rows stretched over 8 put pixel row 3 at
                // 3.5 * 0.5 - 0.5 = 1.25, a blend of rows 1 and 2 with weight 0.25. Row 0 falls at
                // -0.25 and is clamped to the first row.
                const float fy = std::clamp(sy0 + (y - dy0 + 0.5f) * sh / dh - 0.5f, static_cast<float>(iy0), static_cast<float>(iy1));
                // The second clamp, to the texture itself, keeps the reads inside the bitmap when
                // the coordinates reach past 1.
                const int ya = std::clamp(static_cast<int>(fy), 0, th - 1), yb = std::clamp(std::min(ya + 1, iy1), 0, th - 1);
                const float wy = fy - static_cast<float>(static_cast<int>(fy));
                for (int x = std::max(0, dx0); x < std::min(W, dx1); ++x) {
                    const float fx = std::clamp(sx0 + (x - dx0 + 0.5f) * sw / dw - 0.5f, static_cast<float>(ix0), static_cast<float>(ix1));
                    const int xa = std::clamp(static_cast<int>(fx), 0, tw - 1), xb = std::clamp(std::min(xa + 1, ix1), 0, tw - 1);
                    const float wx = fx - static_cast<float>(static_cast<int>(fx));
                    const std::uint8_t* p00 = &src.rgba[(static_cast<std::size_t>(ya) * tw + xa) * 4];
                    const std::uint8_t* p10 = &src.rgba[(static_cast<std::size_t>(ya) * tw + xb) * 4];
                    const std::uint8_t* p01 = &src.rgba[(static_cast<std::size_t>(yb) * tw + xa) * 4];
                    const std::uint8_t* p11 = &src.rgba[(static_cast<std::size_t>(yb) * tw + xb) * 4];
                    std::uint8_t* o = &out[(static_cast<std::size_t>(y) * W + x) * 4];
                    // Stored as ARGB8888 words, the software surface's own layout, with the tint baked in:
                    // SDL's blitter then takes its fast path (no format change, no colour modulation).
                    float v[4];
                    // Blends along x in both rows, then between the rows by wy.
                    for (int k = 0; k < 4; ++k) {
                        const float top = p00[k] + (p10[k] - p00[k]) * wx, bottom = p01[k] + (p11[k] - p01[k]) * wx;
                        v[k] = top + (bottom - top) * wy;
                    }
                    // Multiplies by the tint as a fraction of 255: 200 under a tint of 128 gives
                    // 100. Alpha is passed 255, so it stays as in the source.
                    const auto ch = [](float value, std::uint8_t tint) {
                        return static_cast<std::uint32_t>(std::lround(std::clamp(value * tint / 255.0f, 0.0f, 255.0f)));
                    };
                    const std::uint32_t word = (ch(v[3], 255) << 24) | (ch(v[0], c.r) << 16) | (ch(v[1], c.g) << 8) | ch(v[2], c.b);
                    // ARGB8888 is defined by the value of the 32-bit word, so copying the word
                    // whole is right on either byte order.
                    std::memcpy(o, &word, 4);
                }
            }
        }
        SDL_Texture* whole = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, W, H);
        if (!whole) return false;
        SDL_UpdateTexture(whole, nullptr, out.data(), W * 4);
        SDL_SetTextureBlendMode(whole, SDL_BLENDMODE_BLEND);
        // The source pointer lets DropComposed find the entry, and the byte count is what it
        // subtracts from the total again.
        it = composed_.emplace(std::move(key), Composed{whole, &t, static_cast<std::size_t>(W) * H * 4}).first;
        composedBytes_ += it->second.bytes;
    }
    SDL_Texture* whole = it->second.texture;
    // Set on every draw, because panels of different opacity share this picture and the last value
    // stays on the texture.
    SDL_SetTextureAlphaMod(whole, c.a);
    // Whole-pixel position and the picture's own size make this a one-to-one copy with no scaling.
    const SDL_FRect dst{std::round(x0), std::round(y0), static_cast<float>(W), static_cast<float>(H)};
    SDL_RenderCopyF(renderer_, whole, nullptr, &dst);
    return true;
}

// Drops the pictures made from one texture, or all of them when source is null.
void SdlRenderer::DropComposed(const Texture* source) {
    for (auto it = composed_.begin(); it != composed_.end();) {
        if (!source || it->second.source == source) {
            SDL_DestroyTexture(it->second.texture);
            composedBytes_ -= it->second.bytes;
            it = composed_.erase(it);
        } else {
            ++it;
        }
    }
}

// Tells whether a source area is constant in the directions it is stretched: alongX asks that each
// row be one colour, alongY each column. An area reaching outside the bitmap gives false, which
// leaves smooth scaling on.
bool SdlRenderer::UniformAlongStretch(const Texture& t, const SDL_Rect& r, bool alongX, bool alongY) {
    const Bitmap& px = t.Pixels();
    if (px.Empty() || r.x < 0 || r.y < 0 || r.x + r.w > px.width || r.y + r.h > px.height) return false;
    // Packs the area and both flags into one number. The fields stay apart while x is below 16384
    // and the others are below 65536.
    const std::uint64_t key = (static_cast<std::uint64_t>(r.x) << 48) ^ (static_cast<std::uint64_t>(r.y) << 32) ^
                              (static_cast<std::uint64_t>(r.w) << 16) ^ static_cast<std::uint64_t>(r.h) ^
                              (static_cast<std::uint64_t>(alongX) << 62) ^ (static_cast<std::uint64_t>(alongY) << 63);
    auto& cache = uniform_[&t];
    // Answers belong to one version of the pixels and are thrown away when it changes.
    if (cache.version != t.Version()) {
        cache.version = t.Version();
        cache.regions.clear();
    }
    if (auto it = cache.regions.find(key); it != cache.regions.end()) return it->second;
    auto at = [&](int x, int y) {
        std::uint32_t v;
        // Compares whole pixels, alpha included, as one 32-bit value.
        std::memcpy(&v, &px.rgba[(static_cast<std::size_t>(y) * px.width + x) * 4], 4);
        return v;
    };
    bool uniform = true;
    for (int y = r.y; y < r.y + r.h && uniform; ++y)
        for (int x = r.x; x < r.x + r.w && uniform; ++x) {
            // Each pixel is compared with the first in its row, and below with the first in its
            // column; one mismatch ends both loops.
            if (alongX && at(x, y) != at(r.x, y)) uniform = false;
            if (alongY && at(x, y) != at(x, r.y)) uniform = false;
        }
    // Bounds the memory for textures drawn with many different source areas; the answers are
    // simply worked out again.
    if (cache.regions.size() > 4096) cache.regions.clear();
    cache.regions.emplace(key, uniform);
    return uniform;
}

// Draws triangles in the current target, under the current clip. Without a texture they are filled
// with the vertex colours; a texture that can't be uploaded draws nothing and isn't counted.
void SdlRenderer::DrawMesh(std::span<const Vertex> vertices, std::span<const int> indices, Texture* texture) {
    if (vertices.empty()) return;
    SDL_Texture* native = nullptr;
    if (texture) {
        if (texture == target_) return;  // drawing a target into itself is undefined
        native = static_cast<SDL_Texture*>(Upload(*texture));
        if (!native) return;
    }
    // Rectangles come as six indices each, so other counts, and meshes without indices, go
    // straight to the geometry call.
    if (software_ && !indices.empty() && indices.size() % 6 == 0) {
        static std::vector<Quad> quads_;  // reused: drawing runs on the main thread only
        quads_.clear();
        Quad q;
        bool all = true;
        // All or nothing: nothing is drawn until the whole mesh is known to be rectangles, so a
        // mesh is not split between paths and its drawing order holds.
        for (std::size_t k = 0; k < indices.size() && all; k += 6) {
            all = AsQuad(vertices, indices.data() + k, q);
            if (all) quads_.push_back(q);
        }
        if (all && native && DrawComposed(*texture, quads_)) {
            ++stats_.meshes;
            stats_.triangles += static_cast<int>(indices.size() / 3);
            return;
        }
        if (all) {
            for (const Quad& r : quads_) {
                if (r.colour.a == 0) continue;
                if (native) {
                    const int tw = texture->Width(), th = texture->Height();
                    const SDL_Rect src{static_cast<int>(std::lround(r.u0 * tw)), static_cast<int>(std::lround(r.v0 * th)),
                                       static_cast<int>(std::lround((r.u1 - r.u0) * tw)), static_cast<int>(std::lround((r.v1 - r.v0) * th))};
                    // A source area that rounds to no texels has nothing to copy.
                    if (src.w <= 0 || src.h <= 0) continue;
                    // The tint stays on the texture after the copy, so each rectangle sets its
                    // own.
                    SDL_SetTextureColorMod(native, r.colour.r, r.colour.g, r.colour.b);
                    SDL_SetTextureAlphaMod(native, r.colour.a);
                    // SDL's smooth scaling with blending goes through temporary surfaces on every
                    // copy. Where the stretched direction of the source is one colour (the edges
                    // and middle of a sliced panel) plain scaling gives the same pixels, fast.
                    const bool scaled = std::abs(r.dst.w - src.w) > 0.5f || std::abs(r.dst.h - src.h) > 0.5f;
                    // Only the stretched directions are checked: an 8x8 area drawn at 100x8 needs
                    // uniform rows, while its columns may vary.
                    const bool plain = scaled && texture->GetFilter() == Texture::Filter::Linear &&
                                       UniformAlongStretch(*texture, src, std::abs(r.dst.w - src.w) > 0.5f, std::abs(r.dst.h - src.h) > 0.5f);
                    if (plain) SDL_SetTextureScaleMode(native, SDL_ScaleModeNearest);
                    SDL_RenderCopyF(renderer_, native, &src, &r.dst);
                    if (plain) {
                        // SDL queues copies and looks at the scale mode when the queue runs.
                        // Without the flush, restoring linear below would undo the change for the
                        // copy just queued. Linear is the right mode to restore, as plain is only
                        // set for that filter.
                        SDL_RenderFlush(renderer_);
                        SDL_SetTextureScaleMode(native, SDL_ScaleModeLinear);
                    }
                } else {
                    // An opaque fill covers what lies under it: blending it gives the same pixels as a
                    // plain fill, which the software renderer does many times faster.
                    SDL_SetRenderDrawColor(renderer_, r.colour.r, r.colour.g, r.colour.b, r.colour.a);
                    if (r.colour.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
                    SDL_RenderFillRectF(renderer_, &r.dst);
                    // Later draws expect blending to be on, so it is put back at once.
                    if (r.colour.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
                }
            }
            ++stats_.meshes;
            stats_.triangles += static_cast<int>(indices.size() / 3);
            return;
        }
    }
    // The path for accelerated renderers and for meshes that aren't all rectangles. With no
    // indices, SDL takes the vertices three at a time in order, which the triangle count below
    // follows.
    SDL_RenderGeometry(renderer_, native, reinterpret_cast<const SDL_Vertex*>(vertices.data()), static_cast<int>(vertices.size()),
                       indices.empty() ? nullptr : indices.data(), static_cast<int>(indices.size()));
    ++stats_.meshes;
    stats_.triangles += static_cast<int>((indices.empty() ? vertices.size() : indices.size()) / 3);
}

void SdlRenderer::SetClip(std::optional<PixelRect> clip) {
    clip_ = clip;
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // SDL treats an empty clip rectangle as "no clip": an empty clip must hide everything.
    SDL_Rect r{clip->x, clip->y, clip->w, clip->h};
    // One pixel wholly outside the target: not empty for SDL, yet nothing drawn can land in it.
    if (clip->Empty()) r = {-2, -2, 1, 1};
    SDL_RenderSetClipRect(renderer_, &r);
}

// Directs drawing into a render-target texture, or back to the screen when null. It returns false
// for other textures and for failures, and target_ then still names the previous target.
bool SdlRenderer::SetTarget(Texture* target) {
    if (target && !target->IsRenderTarget()) return false;
    SDL_Texture* native = nullptr;
    if (target) {
        native = static_cast<SDL_Texture*>(Upload(*target));
        if (!native) return false;
    }
    if (SDL_SetRenderTarget(renderer_, native) != 0) {
        Log::Warning(std::string("Could not draw into a texture: ") + SDL_GetError());
        return false;
    }
    target_ = target;
    // A clip set for the old target isn't carried over; callers set one again after switching.
    clip_.reset();
    SDL_RenderSetClipRect(renderer_, nullptr);
    return true;
}

// Reads the current target as tightly packed RGBA rows, or nullopt if it has no size or SDL fails.
// For the screen, call it before Present, after which the back buffer's content is no longer
// defined.
std::optional<Bitmap> SdlRenderer::ReadPixels() {
    Bitmap out;
    out.width = Width();
    out.height = Height();
    if (out.Empty()) return std::nullopt;
    out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
    // The part that shows: the output can be larger than the window the window system gives.
    const SDL_Rect area{0, 0, out.width, out.height};
    if (SDL_RenderReadPixels(renderer_, &area, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), out.width * 4) != 0) return std::nullopt;
    return out;
}

void SdlRenderer::Present() {
    SDL_RenderPresent(renderer_);
}

}  // namespace engine
