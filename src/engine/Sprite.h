#pragma once
#include <memory>
#include <span>
#include <string_view>

#include "engine/Math.h"
#include "engine/Texture.h"

namespace engine {

// A picture for images: a texture, the part of it used, 9-slice borders and pixels per unit.
//
// Sprites load from resources by path without extension ("sprites/ui/button" reads
// resources/sprites/ui/button.png, or .jpg). Slice borders come from an optional side file beside
// it, "<name>.slice.json": {"border": [left, bottom, right, top], "pixelsPerUnit": 100}
// (borders in pixels of the picture; pixelsPerUnit is optional, 100 by default).
class Sprite {
public:
    struct Border {
        float left = 0, bottom = 0, right = 0, top = 0;
        bool Any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
        bool operator==(const Border&) const = default;
    };

    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture);
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Border border, float pixelsPerUnit = 100.0f);
    // A part of a texture: `rect` in pixels from the texture's top-left corner.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect, Border border, float pixelsPerUnit = 100.0f);
    // From resources, cached by path; null (with a logged warning) when missing or unreadable.
    static std::shared_ptr<Sprite> Load(std::string_view path);
    // From PNG or JPEG bytes (a downloaded picture, a saved logo).
    static std::shared_ptr<Sprite> FromImageBytes(std::span<const std::uint8_t> bytes);
    static void ClearCache();

    Texture* GetTexture() const { return texture_.get(); }
    const std::shared_ptr<Texture>& SharedTexture() const { return texture_; }
    Rect PixelRect() const { return rect_; }
    float Width() const { return rect_.width; }
    float Height() const { return rect_.height; }
    const Border& GetBorder() const { return border_; }
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    // Texture coordinates of the sprite's corners (u0, v0 top-left; u1, v1 bottom-right).
    float U0() const;
    float V0() const;
    float U1() const;
    float V1() const;

private:
    std::shared_ptr<Texture> texture_;
    Rect rect_;
    Border border_;
    float pixelsPerUnit_ = 100.0f;
};

}  // namespace engine
