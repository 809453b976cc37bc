/*
 * Builds the shared sliced sprite on demand and applies the common look to images and labels.
 */
#include "ui/Style.h"

#include "engine/Image.h"
#include "engine/Sprite.h"
#include "engine/Text.h"

namespace ui {

std::shared_ptr<engine::Sprite> RoundedSprite() {
    // Held weakly: the sprite lives only while something else owns it, and is built again on the
    // next call after that. A failed load is not remembered, so it is tried again too.
    static std::weak_ptr<engine::Sprite> cached;
    if (auto sprite = cached.lock()) return sprite;
    auto loaded = engine::Sprite::Load("sprites/ui/button");
    if (!loaded) return nullptr;
    auto sprite = engine::Sprite::Create(loaded->SharedTexture(), engine::Sprite::Border{30, 30, 30, 30}, 100.0f);
    cached = sprite;
    return sprite;
}

void RoundedImage(engine::Image* image, engine::Color color) {
    if (auto sprite = RoundedSprite()) {
        image->SetSprite(sprite);
        image->SetType(engine::Image::Type::Sliced);
        image->SetPixelsPerUnitMultiplier(2.0f);
    }
    // Set outside the branch, so an image without the sprite still gets its tint.
    image->SetColor(color);
}

void TextStyle(engine::Text* text, int size, engine::Color color, bool bold) {
    text->SetFont(bold ? "Sans Bold" : "Sans");
    text->SetFontSize(size);
    text->SetColor(color);
    text->SetRaycastTarget(false);
}

}  // namespace ui
