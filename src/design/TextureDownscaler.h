#pragma once
// Shows a device screen's picture at a given pixel width, so a lower screen resolution shows coarser
// pixels: a pixelated view over the picture, (width, width / the picture's aspect) pixels.
#include <memory>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class Image;
class PixelatedView;
class Sprite;
}  // namespace engine

class TextureDownscaler : public engine::Component {
public:
    static TextureDownscaler* Instance() { return _instance; }

    engine::Ref<engine::PixelatedView> renderTexture;
    engine::Ref<engine::Image> image;

    // The picture drawn at the target size (its whole-number part); the width form keeps the aspect.
    static void DownscaleSprite(const std::shared_ptr<engine::Sprite>& sprite, engine::Vector2 targetSize);
    static void DownscaleSprite(const std::shared_ptr<engine::Sprite>& sprite, float targetWidth);
    void Downscale(const std::shared_ptr<engine::Sprite>& sprite, engine::Vector2 targetSize);
    void Downscale(const std::shared_ptr<engine::Sprite>& sprite, float targetWidth);
    static engine::Vector2 TargetSize(const std::shared_ptr<engine::Sprite>& sprite, float targetWidth);

    void Awake() override;
    void OnDestroy() override;

private:
    static inline TextureDownscaler* _instance = nullptr;
};
