#pragma once
// Small builders for the objects of device drawings and system previews: a child at a place and size,
// a picture, a rounded shape, a label. Everything is centred on its parent unless anchors are given.
#include <string>
#include <string_view>

#include "engine/Math.h"

namespace engine {
class GameObject;
class Image;
class RoundedImage;
class Text;
}  // namespace engine

class DeviceParts {
public:
    static engine::GameObject* Child(engine::GameObject* parent, std::string name, engine::Vector2 position = {},
                                     engine::Vector2 size = {100, 100});
    static engine::GameObject* Stretched(engine::GameObject* parent, std::string name);
    // A picture from resources ("sprites/devices/..."); an empty path draws a plain white rectangle.
    static engine::Image* Picture(engine::GameObject* parent, std::string name, std::string_view sprite,
                                  engine::Vector2 position, engine::Vector2 size, engine::Color color = engine::Color::White());
    static engine::RoundedImage* Rounded(engine::GameObject* parent, std::string name, engine::Vector2 position,
                                         engine::Vector2 size, float radius, engine::Color color = engine::Color::White());
    static engine::Text* Label(engine::GameObject* parent, std::string name, std::string_view text, int fontSize,
                               engine::Vector2 position, engine::Vector2 size, engine::Color color = engine::Color::White());
};
