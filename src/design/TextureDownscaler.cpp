/*
 * Passes a picture and a pixel size to the image and its pixelated view. The static calls forward
 * to the one registered instance and do nothing without it; the width forms get their height from
 * TargetSize.
 */
#include "design/TextureDownscaler.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/PixelatedView.h"
#include "engine/Sprite.h"

void TextureDownscaler::Awake() {
    // The first instance to wake stays registered until it is destroyed; later ones do not replace
    // it.
    if (!_instance) _instance = this;
}

void TextureDownscaler::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

engine::Vector2 TextureDownscaler::TargetSize(const std::shared_ptr<engine::Sprite>& sprite, float targetWidth) {
    // A picture without height keeps a square target rather than dividing by zero.
    const float aspect = sprite && sprite->Height() > 0.0f ? sprite->Width() / sprite->Height() : 1.0f;
    // A 1080 by 2400 picture has aspect 0.45, so a width of 270 gives a height of 600.
    return {targetWidth, aspect > 0.0f ? targetWidth / aspect : targetWidth};
}

void TextureDownscaler::Downscale(const std::shared_ptr<engine::Sprite>& sprite, engine::Vector2 targetSize) {
    if (image && sprite) image->SetSprite(sprite);
    // Fractions are cut off, and a size of 0.6 becomes 1, not 0.
    if (renderTexture)
        renderTexture->SetPixelSize(std::max(1, static_cast<int>(targetSize.x)), std::max(1, static_cast<int>(targetSize.y)));
}

void TextureDownscaler::Downscale(const std::shared_ptr<engine::Sprite>& sprite, float targetWidth) {
    // Without a new picture, the one already shown gives the aspect.
    Downscale(sprite, TargetSize(sprite ? sprite : (image ? image->GetSprite() : nullptr), targetWidth));
}

void TextureDownscaler::DownscaleSprite(const std::shared_ptr<engine::Sprite>& sprite, engine::Vector2 targetSize) {
    if (_instance) _instance->Downscale(sprite, targetSize);
}

void TextureDownscaler::DownscaleSprite(const std::shared_ptr<engine::Sprite>& sprite, float targetWidth) {
    if (_instance) _instance->Downscale(sprite, targetWidth);
}
