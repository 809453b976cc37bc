/*
 * Builds scene objects under a given parent and hands back the new object or the component added
 * to it, so callers can adjust it further. Picture, Rounded and Label all go through Child for
 * name, position and size, then add their one component. A change to Child therefore affects all
 * three.
 */
#include "ui/DeviceParts.h"

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RoundedImage.h"
#include "engine/Sprite.h"
#include "engine/Text.h"

using engine::GameObject;

GameObject* DeviceParts::Child(GameObject* parent, std::string name, engine::Vector2 position, engine::Vector2 size) {
    auto* o = GameObject::Create(std::move(name), parent);
    o->Transform().SetAnchoredPosition(position);
    o->Transform().SetSizeDelta(size);
    return o;
}

// Takes no position or size because the object follows its parent's rectangle.
GameObject* DeviceParts::Stretched(GameObject* parent, std::string name) {
    auto* o = GameObject::Create(std::move(name), parent);
    o->Transform().Stretch();
    return o;
}

engine::Image* DeviceParts::Picture(GameObject* parent, std::string name, std::string_view sprite, engine::Vector2 position,
                                    engine::Vector2 size, engine::Color color) {
    auto* image = Child(parent, std::move(name), position, size)->AddComponent<engine::Image>();
    // The colour is set whether or not a sprite is loaded, so a plain rectangle can be coloured
    // too.
    if (!sprite.empty()) image->SetSprite(engine::Sprite::Load(sprite));
    image->SetColor(color);
    // These parts are only drawn: with raycasts off, they do not catch the pointer in place of
    // what lies behind them.
    image->SetRaycastTarget(false);
    return image;
}

engine::RoundedImage* DeviceParts::Rounded(GameObject* parent, std::string name, engine::Vector2 position, engine::Vector2 size,
                                           float radius, engine::Color color) {
    auto* image = Child(parent, std::move(name), position, size)->AddComponent<engine::RoundedImage>();
    image->SetRadius(radius);
    image->SetColor(color);
    image->SetRaycastTarget(false);
    return image;
}

engine::Text* DeviceParts::Label(GameObject* parent, std::string name, std::string_view text, int fontSize,
                                 engine::Vector2 position, engine::Vector2 size, engine::Color color) {
    auto* label = Child(parent, std::move(name), position, size)->AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    // Text wider than the box is not broken into further lines.
    label->SetWrap(false);
    label->SetColor(color);
    label->SetRaycastTarget(false);
    return label;
}
