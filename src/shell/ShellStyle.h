/*
 * Declares the palette and the helper functions with which menu code builds its objects. Callers
 * pass a parent object and get back a pointer to the new object or component, while RoundedImage
 * and Label restyle a component that already exists. Engine types are only forward declared, so
 * code that calls methods on a returned pointer must include that type's own header.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/Math.h"

namespace engine {
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace shell {

// The shell's look in one place: colours, rounded shapes and labels, so every menu screen matches.
namespace style {

inline const engine::Color Background{0.08f, 0.10f, 0.20f, 1};
// The alpha of 0.96 lets a little of the background show through.
inline const engine::Color Panel{0.12f, 0.15f, 0.29f, 0.96f};
inline const engine::Color PanelLight{0.17f, 0.21f, 0.38f, 1};
inline const engine::Color Accent{0.36f, 0.42f, 1.0f, 1};
inline const engine::Color AccentCyan{0.49f, 0.95f, 1.0f, 1};
// Inside this namespace a bare Text means this colour, so the component type has to be written
// engine::Text.
inline const engine::Color Text{1, 1, 1, 1};
inline const engine::Color TextDim{0.62f, 0.67f, 0.85f, 1};
inline const engine::Color Danger{1.0f, 0.39f, 0.39f, 1};
inline const engine::Color Success{0.28f, 0.85f, 0.52f, 1};

// Null when the picture can't be loaded.
std::shared_ptr<engine::Sprite> RoundedSprite();  // white rounded square, sliced
void RoundedImage(engine::Image* image, engine::Color color);
void Label(engine::Text* text, int size, engine::Color color, bool bold = false);

// A child with a stretched or placed rect.
engine::GameObject* Child(engine::GameObject* parent, std::string_view name);
// The anchor is used as both minimum and maximum, so the object doesn't stretch with its parent.
engine::GameObject* Placed(engine::GameObject* parent, std::string_view name, engine::Vector2 anchor,
                           engine::Vector2 position, engine::Vector2 size);
engine::Text* AddLabel(engine::GameObject* parent, std::string_view name, std::string_view text, int size,
                       engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 box,
                       engine::Color color = Text, bool bold = false);
engine::Image* AddPicture(engine::GameObject* parent, std::string_view name, std::string_view sprite,
                          engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                          engine::Color color = engine::Color{1, 1, 1, 1});

}  // namespace style
}  // namespace shell
