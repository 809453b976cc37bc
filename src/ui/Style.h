#pragma once
// The look every window shares: the palette, the type sizes and the rounded shapes.
#include <memory>

#include "engine/Math.h"

namespace engine {
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace ui {

namespace palette {
inline constexpr engine::Color Background{0.08f, 0.10f, 0.20f, 1};
inline constexpr engine::Color Panel{0.12f, 0.15f, 0.29f, 0.94f};  // a panel's card
inline constexpr engine::Color PanelOpaque{0.12f, 0.15f, 0.29f, 1};  // a card with nothing blurred behind it
inline constexpr engine::Color PanelLight{0.17f, 0.21f, 0.38f, 1};
inline constexpr engine::Color Accent{0.36f, 0.42f, 1.0f, 1};
inline constexpr engine::Color AccentCyan{0.49f, 0.95f, 1.0f, 1};
inline constexpr engine::Color Text{1, 1, 1, 1};
inline constexpr engine::Color TextDim{0.62f, 0.67f, 0.85f, 1};
inline constexpr engine::Color Danger{1.0f, 0.39f, 0.39f, 1};
inline constexpr engine::Color Success{0.28f, 0.85f, 0.52f, 1};
inline constexpr engine::Color Ghost{1, 1, 1, 0.10f};          // quiet buttons and rows
// The screen behind a modal panel: blurred and darkened by this tint (a blurred copy multiplied by
// it; its alpha stays 1, or the sharp screen would show through), or with blur off covered by
// DimOpaque, dark enough that nothing behind can be read.
inline constexpr engine::Color DimBlur{0.40f, 0.43f, 0.56f, 1};
inline constexpr engine::Color DimOpaque{0.03f, 0.04f, 0.09f, 0.97f};
inline constexpr engine::Color Track{1, 1, 1, 0.12f};
}  // namespace palette

// Type sizes in layout units.
namespace type {
inline constexpr int Display = 46;
inline constexpr int Title = 34;
inline constexpr int Heading = 28;
inline constexpr int Body = 22;
inline constexpr int Small = 18;
}  // namespace type

// The white rounded square, sliced, that buttons, fields and cards are tinted from.
std::shared_ptr<engine::Sprite> RoundedSprite();
void RoundedImage(engine::Image* image, engine::Color color);
// Font, size and colour of a label; labels never take the pointer.
void TextStyle(engine::Text* text, int size, engine::Color color, bool bold = false);

}  // namespace ui
