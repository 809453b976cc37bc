/*
 * Builds the basic pieces of a menu screen: objects with a set place, and the text and pictures on
 * them. Placed creates an object pinned to one anchor point; AddLabel and AddPicture start from
 * it, add their component and hand that back so the caller can adjust it further. Their text and
 * images are not raycast targets, so they don't take taps meant for a button around them.
 * RoundedImage tints a rounded sprite that its users share through a cache.
 */
#include "shell/ShellStyle.h"

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Sprite.h"
#include "engine/Text.h"

namespace shell::style {

std::shared_ptr<engine::Sprite> RoundedSprite() {
    // Held weakly, so the sprite is freed once its last user lets go, and the next call builds it
    // again.
    static std::weak_ptr<engine::Sprite> cached;
    if (auto sprite = cached.lock()) return sprite;
    auto loaded = engine::Sprite::Load("sprites/ui/button");
    if (!loaded) return nullptr;
    // The loaded sprite gives only its texture; the 30-pixel borders that slicing needs are set on
    // this second sprite.
    auto sprite = engine::Sprite::Create(loaded->SharedTexture(), engine::Sprite::Border{30, 30, 30, 30}, 100.0f);
    cached = sprite;
    return sprite;
}

// If the sprite can't be loaded, the image keeps its current sprite and type and still takes the
// colour.
void RoundedImage(engine::Image* image, engine::Color color) {
    if (auto sprite = RoundedSprite()) {
        image->SetSprite(sprite);
        image->SetType(engine::Image::Type::Sliced);
        image->SetPixelsPerUnitMultiplier(2.0f);
    }
    image->SetColor(color);
}

void Label(engine::Text* text, int size, engine::Color color, bool bold) {
    text->SetFont(bold ? "Sans Bold" : "Sans");
    text->SetFontSize(size);
    text->SetColor(color);
    text->SetRaycastTarget(false);
}

engine::GameObject* Child(engine::GameObject* parent, std::string_view name) {
    auto* object = engine::GameObject::Create(std::string(name), parent);
    object->Transform().Stretch();
    return object;
}

engine::GameObject* Placed(engine::GameObject* parent, std::string_view name, engine::Vector2 anchor,
                           engine::Vector2 position, engine::Vector2 size) {
    auto* object = engine::GameObject::Create(std::string(name), parent);
    // With both anchors on the same point, the size delta is the object's full size and doesn't
    // change with the parent's.
    object->Transform().SetAnchors(anchor, anchor);
    object->Transform().SetSizeDelta(size);
    object->Transform().SetAnchoredPosition(position);
    return object;
}

engine::Text* AddLabel(engine::GameObject* parent, std::string_view name, std::string_view text, int size,
                       engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 box, engine::Color color,
                       bool bold) {
    auto* object = Placed(parent, name, anchor, position, box);
    auto* label = object->AddComponent<engine::Text>();
    Label(label, size, color, bold);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    label->SetText(text);
    return label;
}

engine::Image* AddPicture(engine::GameObject* parent, std::string_view name, std::string_view sprite,
                          engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size, engine::Color color) {
    auto* object = Placed(parent, name, anchor, position, size);
    auto* image = object->AddComponent<engine::Image>();
    image->SetSprite(engine::Sprite::Load(sprite));
    image->SetPreserveAspect(true);
    image->SetColor(color);
    image->SetRaycastTarget(false);
    return image;
}

}  // namespace shell::style
