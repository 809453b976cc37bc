#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/Math.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Text;
}  // namespace engine

namespace shell {

// Builds the main menu screen: background, the menu buttons and every panel (new game, save slots,
// settings, languages, notices), with the components that run them on one controller object.
class MenuScreen {
public:
    static void Build();

    // Building blocks shared by the menu's panels.
    static engine::Button* AddButton(engine::GameObject* parent, std::string_view name, std::string_view label,
                                     engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                                     std::function<void()> onClick, engine::Color color = engine::Color{0.36f, 0.42f, 1.0f, 1},
                                     int fontSize = 24);
    // A centred rounded panel with a title and a close button; hidden until opened.
    static engine::CanvasGroup* AddPanel(engine::GameObject* parent, std::string_view name, std::string_view title,
                                         engine::Vector2 size, std::function<void()> onClose);
    static engine::Text* ButtonLabel(engine::Button* button);
    // The translated text of a key, capitalised.
    static std::string T(std::string_view key);
};

}  // namespace shell
