#pragma once
// Builders of the interface's parts. Each takes an option struct, so a call names what it sets:
//
//   ui::Button(card, {.name = "Next", .key = "next", .anchor = {0.5f, 0}, .position = {0, 80},
//                     .size = {260, 66}, .onClick = [wizard] { wizard->ApplyCompanyName(); }});
//
// Labels show plain text unless `richText` is asked for: anything a player typed, a file name or a
// stored name is drawn as it is, never as markup.
#include <functional>
#include <string>
#include <string_view>

#include "engine/Math.h"
#include "engine/Text.h"
#include "ui/Style.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class InputField;
class RoundedImage;
}  // namespace engine

namespace ui {

// A child that fills its parent.
engine::GameObject* Child(engine::GameObject* parent, std::string_view name);
// A child anchored at `anchor` (both corners), placed at `position` from it, of `size`.
engine::GameObject* Placed(engine::GameObject* parent, std::string_view name, engine::Vector2 anchor,
                           engine::Vector2 position, engine::Vector2 size);
// A child whose top-left corner sits (x, y) right of and below its parent's top-left corner.
engine::GameObject* PlacedTopLeft(engine::GameObject* parent, std::string_view name, float x, float y, float width,
                                  float height);
// A rounded fill with a corner radius in layout units.
engine::RoundedImage* Rounded(engine::GameObject* object, engine::Color color, float radius);

struct LabelOptions {
    std::string_view name = "Label";
    std::string text{};           // shown as it is
    std::string key{};            // when set: the key's capitalised text, following the language
    engine::Vector2 anchor{0.5f, 0.5f};
    engine::Vector2 position{0, 0};
    engine::Vector2 size{200, 40};
    int fontSize = type::Body;
    engine::Color color = palette::Text;
    bool bold = false;
    engine::TextAnchor align = engine::TextAnchor::MiddleCenter;
    bool wrap = false;
    bool richText = false;      // colour tags in `text` are markup only when asked for
    bool fit = false;           // shrink to fit the box (down to half the size); a one-line label
                                // shrinks for its width anyway (down to two thirds)
};
engine::Text* Label(engine::GameObject* parent, const LabelOptions& options);
// The same on an object that exists already (its rect is kept).
engine::Text* LabelOn(engine::GameObject* object, const LabelOptions& options);

struct PictureOptions {
    std::string_view name = "Picture";
    std::string sprite{};
    engine::Vector2 anchor{0.5f, 0.5f};
    engine::Vector2 position{0, 0};
    engine::Vector2 size{64, 64};
    engine::Color color{1, 1, 1, 1};
};
engine::Image* Picture(engine::GameObject* parent, const PictureOptions& options);

struct ButtonOptions {
    std::string_view name = "Button";
    std::string text{};           // the label, as it is
    std::string key{};            // or a text key, following the language
    engine::Vector2 anchor{0.5f, 0.5f};
    engine::Vector2 position{0, 0};
    engine::Vector2 size{260, 64};
    std::function<void()> onClick{};
    engine::Color color = palette::Accent;  // the fill under the pointer; at rest it is a little dimmer
    int fontSize = 24;
    bool richText = false;
};
// A rounded button whose label child is named "Label". Pointer hover and keyboard focus brighten it
// visibly; a press darkens it.
engine::Button* Button(engine::GameObject* parent, const ButtonOptions& options);
engine::Text* ButtonLabel(engine::Button* button);
// Gives a button the kit's state colours for `color` (after its look changed).
void SetButtonColor(engine::Button* button, engine::Color color);

struct FieldOptions {
    std::string_view name = "Field";
    std::string placeholderKey{};
    engine::Vector2 anchor{0.5f, 0.5f};
    engine::Vector2 position{0, 0};
    engine::Vector2 size{460, 64};
    int fontSize = 26;
    int characterLimit = 30;
    // Return in the field; Escape restores the text it had and submits nothing.
    std::function<void(const std::string&)> onSubmit{};
};
// A one-line text field: its text and placeholder children are named "Text" and "Placeholder".
engine::InputField* Field(engine::GameObject* parent, const FieldOptions& options);

struct BarOptions {
    std::string_view name = "Bar";
    float x = 0, y = 0, width = 200, height = 12;  // from the parent's top-left corner
    engine::Color track = palette::Track;
    engine::Color fill = palette::Accent;
};
// A rounded track and a horizontal fill over it (fill amount 0); returns the fill.
engine::Image* Bar(engine::GameObject* parent, const BarOptions& options);

struct IconButtonOptions {
    std::string_view name = "IconButton";
    std::string glyph{};          // one or two characters drawn in bold
    float x = 0, y = 0, size = 44;  // from the parent's top-left corner
    engine::Color color = palette::Track;
    std::function<void()> onClick{};
};
// A round button with a glyph.
engine::Button* IconButton(engine::GameObject* parent, const IconButtonOptions& options);

struct PanelOptions {
    std::string_view name = "Panel";
    std::string title{};          // as it is
    std::string titleKey{};       // or a text key, following the language
    engine::Vector2 size{900, 600};
    // The close button's action (and Cancel's, through the panel stack); none: no close button.
    std::function<void()> onClose{};
    bool modal = true;          // a full-screen layer behind the card takes every click
};
struct Panel {
    engine::CanvasGroup* group = nullptr;  // on the panel's root object; hidden until opened
    engine::GameObject* content = nullptr; // the card, named "Panel": build the panel's parts here
    engine::Text* title = nullptr;
    engine::Button* close = nullptr;
};
// A centred card with a title and a close button (for the pointer; the keys close a panel with Cancel). A modal panel lies over a screen-filling layer that
// with blur on shows the screen behind blurred and darkened, and with blur off covers it so that
// nothing behind can be read; a panel that is not modal blurs what lies behind its card.
Panel BuildPanel(engine::GameObject* parent, const PanelOptions& options);

}  // namespace ui
