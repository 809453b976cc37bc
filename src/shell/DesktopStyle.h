/*
 * Turns positional arguments into the named option structs that the ui builders take, and hands
 * back what each builder made. Nothing is kept here: the helpers are inline and hold no state, so
 * a change in the ui kit's builders or palette reaches callers without edits. The picture helper
 * is the one that adds behaviour of its own, by taking the image out of pointer hits.
 */
#pragma once
// The desktop's shorthand for the UI kit's builders: positional forms of ui::Label, ui::Picture and
// ui::Button for the many small parts of the desktop, its cards and the tutorial.
#include <functional>
#include <string>
#include <string_view>

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "ui/Builders.h"
#include "ui/Style.h"

namespace shell::style {

// These repeat the palette's values under short names. Text is a colour in this namespace, which
// is why the component type is written engine::Text in the signatures below.
inline constexpr engine::Color Text = ui::palette::Text;
inline constexpr engine::Color TextDim = ui::palette::TextDim;
inline constexpr engine::Color Accent = ui::palette::Accent;
inline constexpr engine::Color AccentCyan = ui::palette::AccentCyan;
inline constexpr engine::Color Danger = ui::palette::Danger;
inline constexpr engine::Color Success = ui::palette::Success;
inline constexpr engine::Color Panel = ui::palette::Panel;
inline constexpr engine::Color PanelLight = ui::palette::PanelLight;

inline engine::GameObject* Child(engine::GameObject* parent, std::string_view name) { return ui::Child(parent, name); }
inline engine::GameObject* Placed(engine::GameObject* parent, std::string_view name, engine::Vector2 anchor,
                                  engine::Vector2 position, engine::Vector2 size) {
    return ui::Placed(parent, name, anchor, position, size);
}
inline void RoundedImage(engine::Image* image, engine::Color color) { ui::RoundedImage(image, color); }

// The text is copied into a string of its own, so a temporary view is fine for it; size is the
// font size, while box is the label's rectangle.
inline engine::Text* AddLabel(engine::GameObject* parent, std::string_view name, std::string_view text, int size,
                              engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 box,
                              engine::Color color = ui::palette::Text, bool bold = false) {
    return ui::Label(parent, {.name = name, .text = std::string(text), .anchor = anchor, .position = position, .size = box,
                              .fontSize = size, .color = color, .bold = bold});
}

inline engine::Image* AddPicture(engine::GameObject* parent, std::string_view name, std::string_view sprite,
                                 engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                                 engine::Color color = engine::Color{1, 1, 1, 1}) {
    auto* image = ui::Picture(parent, {.name = name, .sprite = std::string(sprite), .anchor = anchor, .position = position,
                                       .size = size, .color = color});
    // A picture laid over a button would otherwise catch the pointer and keep the click from what
    // lies beneath it.
    image->SetRaycastTarget(false);
    return image;
}

inline engine::Button* AddButton(engine::GameObject* parent, std::string_view name, std::string_view label,
                                 engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                                 std::function<void()> onClick, engine::Color color = ui::palette::Accent, int fontSize = 24) {
    return ui::Button(parent, {.name = name, .text = std::string(label), .anchor = anchor, .position = position, .size = size,
                               .onClick = std::move(onClick), .color = color, .fontSize = fontSize});
}

}  // namespace shell::style
