#pragma once
// Small builders the mock desktop's screen and apps share: sliced rounded pictures whose corners follow
// a corner scale, themed labels and shapes, buttons, switches and number fields.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Math.h"
#include "engine/Text.h"

namespace engine {
class Button;
class GameObject;
class Graphic;
class Image;
class InputField;
class Sprite;
class Toggle;
}  // namespace engine

class OSColorElement;

struct OSDesktopParts {
    // The rounded picture of every sliced part (its corners: 30 pixels at 100 pixels a unit).
    static std::shared_ptr<engine::Sprite> RoundedSprite();
    static std::shared_ptr<engine::Sprite> Sprite(std::string_view name);
    // A soft shadow that reaches `reach` units beyond the rectangle it lies under (stretched over it).
    static engine::Image* Shadow(engine::GameObject* parent, std::string name, float reach, float drop, float alpha);  // "sprites/osdesktop/" + name

    static engine::GameObject* Child(engine::GameObject* parent, std::string name, engine::Vector2 position, engine::Vector2 size,
                                     engine::Vector2 anchor = {0.5f, 0.5f});
    static engine::GameObject* Stretched(engine::GameObject* parent, std::string name);
    // A sliced rounded picture: corner scale 100 looks square, 3 clearly rounded.
    static engine::Image* Sliced(engine::GameObject* parent, std::string name, engine::Vector2 position, engine::Vector2 size,
                                 float cornerScale, engine::Color color, engine::Vector2 anchor = {0.5f, 0.5f});
    static engine::Image* Picture(engine::GameObject* parent, std::string name, std::shared_ptr<engine::Sprite> sprite,
                                  engine::Vector2 position, engine::Vector2 size, engine::Color color = engine::Color::White(),
                                  engine::Vector2 anchor = {0.5f, 0.5f});
    static engine::Text* Label(engine::GameObject* parent, std::string name, std::string_view text, int size, engine::Vector2 position,
                               engine::Vector2 box, engine::Color color, engine::TextAnchor align = engine::TextAnchor::MiddleCenter,
                               engine::Vector2 anchor = {0.5f, 0.5f});
    // Colours a graphic, and a control that tints it takes the colour as its own (a control that is
    // off would otherwise put its old colour back when it comes on).
    static void Paint(engine::Graphic* graphic, engine::Color color);
    // Follows the shell's broadcast colours (text and icons, or background elements).
    static OSColorElement* Themed(engine::GameObject* object, bool textOrIcon, float alpha = 1.0f);
    // Follows the theme with a colour of its own for each.
    static OSColorElement* ThemeColors(engine::GameObject* object, engine::Color light, engine::Color dark);
    // A button on `target`'s object (its graphic takes the presses).
    static engine::Button* MakeButton(engine::Image* target, std::function<void()> onClick, bool keys = true);
    // A switch: track and knob, on and off actions.
    struct Switch {
        engine::Toggle* toggle = nullptr;
        engine::Image* track = nullptr;
        engine::Image* knob = nullptr;
    };
    static Switch MakeSwitch(engine::GameObject* parent, std::string name, engine::Vector2 position, engine::Vector2 anchor);
    static void PaintSwitch(const Switch& s, engine::Color on, engine::Color off);
    // A one-line field for numbers or text.
    static engine::InputField* Field(engine::GameObject* parent, std::string name, engine::Vector2 position, engine::Vector2 size,
                                     int fontSize, bool numbers, engine::Vector2 anchor = {0.5f, 0.5f});
    // A number field's value: empty or not a number reads 0, too large the int maximum.
    static int ReadNumber(std::string_view text);
};
