#include "engine/BackgroundBlur.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/CanvasRenderer.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Shapes.h"
#include "engine/Texture.h"
#include "engine/Time.h"

namespace engine {

namespace {
struct BlurSource {
    float rate = 30.0f;
    std::uint64_t request = 0;
};
BlurSource& Source() {
    static BlurSource source;
    return source;
}

// One box-blur pass along rows (step 4) or columns (step 4 * width), clamping at the edges.
void BoxPass(std::vector<std::uint8_t>& data, int width, int height, int radius, bool horizontal) {
    const int lines = horizontal ? height : width;
    const int length = horizontal ? width : height;
    const int stride = horizontal ? 4 : 4 * width;
    const int lineStride = horizontal ? 4 * width : 4;
    std::vector<std::uint8_t> line(static_cast<std::size_t>(length) * 4);
    const int window = 2 * radius + 1;
    for (int l = 0; l < lines; ++l) {
        std::uint8_t* base = data.data() + static_cast<std::size_t>(l) * lineStride;
        for (int i = 0; i < length; ++i)
            for (int c = 0; c < 4; ++c) line[static_cast<std::size_t>(i) * 4 + c] = base[static_cast<std::size_t>(i) * stride + c];
        int sum[4] = {0, 0, 0, 0};
        auto at = [&](int i, int c) { return line[static_cast<std::size_t>(std::clamp(i, 0, length - 1)) * 4 + c]; };
        for (int c = 0; c < 4; ++c)
            for (int i = -radius; i <= radius; ++i) sum[c] += at(i, c);
        for (int i = 0; i < length; ++i) {
            for (int c = 0; c < 4; ++c) {
                base[static_cast<std::size_t>(i) * stride + c] = static_cast<std::uint8_t>((sum[c] + window / 2) / window);
                sum[c] += at(i + radius + 1, c) - at(i - radius, c);
            }
        }
    }
}
// Bilinear upscale of the small blurred copy to the panel's own pixel size, with the tint baked
// in, so each frame draws it as a plain 1:1 copy (scaled or tinted copies are slow in software).
Bitmap Upscale(const Bitmap& small, int width, int height, Color tint) {
    Bitmap out;
    out.width = std::max(width, 1);
    out.height = std::max(height, 1);
    out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
    const int mul[4] = {static_cast<int>(std::clamp(tint.r, 0.0f, 1.0f) * 256), static_cast<int>(std::clamp(tint.g, 0.0f, 1.0f) * 256),
                        static_cast<int>(std::clamp(tint.b, 0.0f, 1.0f) * 256), static_cast<int>(std::clamp(tint.a, 0.0f, 1.0f) * 256)};
    const float sx = static_cast<float>(small.width) / out.width, sy = static_cast<float>(small.height) / out.height;
    std::vector<int> x0(out.width), fx(out.width);
    for (int x = 0; x < out.width; ++x) {
        const float u = std::max((x + 0.5f) * sx - 0.5f, 0.0f);
        x0[x] = std::min(static_cast<int>(u), small.width - 1);
        fx[x] = static_cast<int>((u - x0[x]) * 256);
    }
    for (int y = 0; y < out.height; ++y) {
        const float v = std::max((y + 0.5f) * sy - 0.5f, 0.0f);
        const int y0 = std::min(static_cast<int>(v), small.height - 1), y1 = std::min(y0 + 1, small.height - 1);
        const int fy = static_cast<int>((v - y0) * 256);
        const std::uint8_t* r0 = small.rgba.data() + static_cast<std::size_t>(y0) * small.width * 4;
        const std::uint8_t* r1 = small.rgba.data() + static_cast<std::size_t>(y1) * small.width * 4;
        std::uint8_t* dst = out.rgba.data() + static_cast<std::size_t>(y) * out.width * 4;
        for (int x = 0; x < out.width; ++x, dst += 4) {
            const int a = x0[x], b = std::min(a + 1, small.width - 1), f = fx[x];
            for (int c = 0; c < 4; ++c) {
                const int top = r0[a * 4 + c] * (256 - f) + r0[b * 4 + c] * f;
                const int bottom = r1[a * 4 + c] * (256 - f) + r1[b * 4 + c] * f;
                const int value = (top * (256 - fy) + bottom * fy) >> 16;
                dst[c] = static_cast<std::uint8_t>((value * mul[c]) >> 8);
            }
        }
    }
    return out;
}
}  // namespace

float BackgroundBlur::MaxUpdatesPerSecond() { return Source().rate; }
void BackgroundBlur::SetMaxUpdatesPerSecond(float rate) { Source().rate = std::isfinite(rate) ? std::max(rate, 0.0f) : 0.0f; }
void BackgroundBlur::RequestRefresh() { ++Source().request; }

void BackgroundBlur::SetRadius(float radius) {
    radius_ = std::isfinite(radius) ? std::max(radius, 0.0f) : 0.0f;
    meshStale_ = true;
    SetVerticesDirty();
}

void BackgroundBlur::SetDownscale(int factor) {
    downscale_ = std::clamp(factor, 2, 16);
    RequestRefresh();
}

void BackgroundBlur::SetBlurRadius(int radius) {
    blurRadius_ = std::clamp(radius, 0, 32);
    RequestRefresh();
}

Texture* BackgroundBlur::MainTexture() const { return picture_.get(); }

void BackgroundBlur::PopulateMesh(Mesh& mesh, float pixelsPerUnit) {
    const Rect rect = Transform().GetRect();
    const float ppu = pixelsPerUnit > 0.0f ? pixelsPerUnit : 1.0f;
    if (picture_) Shapes::AddRoundedTexturedQuad(mesh, rect, radius_, Color::White(), {0, 1}, {1, 0}, 1.0f / ppu, ppu);  // tint baked in
    else Shapes::AddRoundedRect(mesh, rect, radius_, color_, 1.0f / ppu, ppu);
}

bool BackgroundBlur::Due() const {
    if (!picture_ || retake_) return true;
    if (!(tinted_ == color_)) return true;  // a new tint needs a new picture
    // A panel that grew or shrank (a taskbar gaining a button) needs a picture of its new area.
    const Rect rect = Transform().GetRect();
    if (rect.x != pictureRect_.x || rect.y != pictureRect_.y || rect.width != pictureRect_.width ||
        rect.height != pictureRect_.height)
        return true;
    if (seenRequest_ != Source().request) return true;
    const float rate = Source().rate;
    if (rate <= 0.0f) return false;
    // What lies behind is the same as at the last picture: a new one would be the same picture.
    if (!behindChanged_) return false;
    return Time::UnscaledNow() - lastRefresh_ >= 1.0 / rate - 1e-6;
}

Bitmap BackgroundBlur::BlurRegion(const Bitmap& source, int x, int y, int width, int height, int downscale, int radius, int passes) {
    Bitmap out;
    x = std::clamp(x, 0, source.width);
    y = std::clamp(y, 0, source.height);
    width = std::clamp(width, 0, source.width - x);
    height = std::clamp(height, 0, source.height - y);
    downscale = std::max(downscale, 1);
    out.width = std::max(1, (width + downscale - 1) / downscale);
    out.height = std::max(1, (height + downscale - 1) / downscale);
    out.rgba.assign(static_cast<std::size_t>(out.width) * out.height * 4, 0);
    if (width == 0 || height == 0) return out;
    // Average each block of source pixels (blocks at the edges are smaller).
    for (int oy = 0; oy < out.height; ++oy) {
        const int y0 = y + oy * downscale, y1 = std::min(y0 + downscale, y + height);
        for (int ox = 0; ox < out.width; ++ox) {
            const int x0 = x + ox * downscale, x1 = std::min(x0 + downscale, x + width);
            unsigned sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1; ++sy) {
                const std::uint8_t* row = source.rgba.data() + (static_cast<std::size_t>(sy) * source.width + x0) * 4;
                for (int sx = x0; sx < x1; ++sx, row += 4)
                    for (int c = 0; c < 4; ++c) sum[c] += row[c];
            }
            const unsigned count = static_cast<unsigned>((y1 - y0) * (x1 - x0));
            std::uint8_t* dst = out.rgba.data() + (static_cast<std::size_t>(oy) * out.width + ox) * 4;
            for (int c = 0; c < 3; ++c) dst[c] = static_cast<std::uint8_t>((sum[c] + count / 2) / count);
            dst[3] = 255;  // what lies behind is opaque: the screen
        }
    }
    for (int pass = 0; pass < passes && radius > 0; ++pass) {
        BoxPass(out.rgba, out.width, out.height, radius, true);
        BoxPass(out.rgba, out.width, out.height, radius, false);
    }
    return out;
}

void BackgroundBlur::Refresh(DrawContext& context) {
    Renderer& renderer = context.GetRenderer();
    auto screen = renderer.ReadPixels();
    lastRefresh_ = Time::UnscaledNow();
    seenRequest_ = Source().request;
    retake_ = false;
    pictureRect_ = Transform().GetRect();
    if (!screen) {
        // A backend that keeps no pixels (headless): a plain tinted panel, counted as a picture.
        if (!picture_) picture_ = Texture::FromBitmap(Bitmap{1, 1, {128, 128, 128, 255}});
        ++refreshes_;
        meshStale_ = true;
        return;
    }
    const Rect world = Transform().WorldRect();
    const DrawView& view = context.View();
    const Vector2 a = view.ToPixels({world.x, world.y + world.height});
    const Vector2 b = view.ToPixels({world.x + world.width, world.y});
    const int x = static_cast<int>(std::floor(std::min(a.x, b.x)));
    const int y = static_cast<int>(std::floor(std::min(a.y, b.y)));
    const int w = static_cast<int>(std::ceil(std::abs(b.x - a.x)));
    const int h = static_cast<int>(std::ceil(std::abs(b.y - a.y)));
    Bitmap blurred = Upscale(BlurRegion(*screen, x, y, w, h, downscale_, blurRadius_), w, h, color_);
    tinted_ = color_;
    if (!picture_ || picture_->IsRenderTarget()) picture_ = Texture::FromBitmap(std::move(blurred), Texture::Filter::Nearest);
    else picture_->SetPixels(std::move(blurred));
    ++refreshes_;
    meshStale_ = true;
}

void BackgroundBlur::Draw(DrawContext& context) {
    const float alpha = context.State().alpha;
    if (context.Dry()) {
        // Everything drawn before this graphic, and where it sits, sums up what lies behind it.
        std::uint64_t key = context.Signature();
        auto mix = [&key](std::uint64_t v) { key = (key ^ v) * 1099511628211ull; };
        mix(Transform().Version());
        const DrawView& view = context.View();
        std::uint32_t words[4];
        std::memcpy(words, &view, sizeof words);
        for (std::uint32_t w : words) mix(w);
        behindKey_ = key;
        behindChanged_ = !context.Cacheable() || key != refreshedKey_;
        // A request for the screen as it is now is met by the kept picture when nothing behind changed
        // (a panel opening over a still screen): only a background with a new view behind takes one.
        if (!behindChanged_ && picture_ && tinted_ == color_) seenRequest_ = Source().request;
        // A picture is due this frame: tell the frame cache that this graphic changes.
        if (Due()) SetVerticesDirty();
        if (!pixels_.empty()) context.Submit(pixels_, mesh_.indices, picture_.get());
        if (!rimPixels_.empty()) context.Submit(rimPixels_, rim_.indices, picture_.get());
        return;
    }
    if (Due()) {
        Refresh(context);
        refreshedKey_ = behindKey_;
        behindChanged_ = false;
    }
    const RectTransform& rt = Transform();
    const DrawView& view = context.View();
    if (meshStale_ || !(builtView_ == view) || !(builtColor_ == color_)) {
        mesh_.Clear();
        rim_.Clear();
        const float ppu = std::max(std::abs(view.PixelsPerUnit()), 1e-4f);
        if (picture_) {
            // The middle as plain rectangles: the software renderer copies those quickly.
            // The tint is baked into the picture: white keeps the copy plain.
            Shapes::AddRoundedTexturedQuadSplit(mesh_, rim_, rt.GetRect(), radius_, Color::White(), {0, 1}, {1, 0}, 1.0f / ppu, ppu);
        } else {
            PopulateMesh(mesh_, ppu);
        }
        meshStale_ = false;
        builtTransform_ = ~0ull;
    }
    if (builtTransform_ != rt.Version() || builtAlpha_ != alpha || !(builtView_ == view) || !(builtColor_ == color_)) {
        Shapes::ToPixels(mesh_, rt.LocalToWorldMatrix(), view, alpha, pixels_);
        // Whole pixels: rectangle copies round each edge on its own, and shared edges must meet.
        for (Vertex& v : pixels_) {
            v.x = std::round(v.x);
            v.y = std::round(v.y);
        }
        Shapes::ToPixels(rim_, rt.LocalToWorldMatrix(), view, alpha, rimPixels_);
        builtTransform_ = rt.Version();
        builtAlpha_ = alpha;
        builtView_ = view;
        builtColor_ = color_;
    }
    if (alpha > 0.0f && !pixels_.empty()) context.Submit(pixels_, mesh_.indices, picture_.get());
    if (alpha > 0.0f && !rimPixels_.empty()) context.Submit(rimPixels_, rim_.indices, picture_.get());
}

}  // namespace engine
