/*
 * Assembles interface parts from engine objects. The placement helpers create an object and set
 * its rect; the larger builders add components and child labels to it. Buttons and fields share
 * one colour scheme: the graphic's base colour is the bright look, and the state tints multiply it
 * down. BuildPanel joins these parts into a hidden panel, which the caller fills through `content`
 * and shows later.
 */
#include "ui/Builders.h"

#include <algorithm>

#include "core/BlurDisabler.h"
#include "core/LanguageController.h"
#include "core/TextLanguage.h"
#include "engine/BackgroundBlur.h"
#include "engine/ModalBackdrop.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/RoundedImage.h"
#include "engine/Sprite.h"

namespace ui {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

engine::GameObject* Child(GameObject* parent, std::string_view name) {
    auto* object = GameObject::Create(std::string(name), parent);
    object->Transform().Stretch();
    return object;
}

engine::GameObject* Placed(GameObject* parent, std::string_view name, Vector2 anchor, Vector2 position, Vector2 size) {
    auto* object = GameObject::Create(std::string(name), parent);
    // With both anchors on one point the rect does not stretch with the parent, so the size delta
    // is the size itself.
    object->Transform().SetAnchors(anchor, anchor);
    object->Transform().SetSizeDelta(size);
    object->Transform().SetAnchoredPosition(position);
    return object;
}

engine::GameObject* PlacedTopLeft(GameObject* parent, std::string_view name, float x, float y, float width, float height) {
    auto* object = GameObject::Create(std::string(name), parent);
    auto& t = object->Transform();
    t.SetAnchors({0, 1}, {0, 1});
    // The pivot moves to the corner as well, so the position below places the corner and not the
    // middle.
    t.SetPivot({0, 1});
    // Layout y grows upward while callers measure downward: y = 20 becomes -20.
    t.SetAnchoredPosition({x, -y});
    t.SetSizeDelta({width, height});
    return object;
}

engine::RoundedImage* Rounded(GameObject* object, Color color, float radius) {
    auto* image = object->AddComponent<engine::RoundedImage>();
    image->SetColor(color);
    image->SetRadius(radius);
    return image;
}

engine::Text* LabelOn(GameObject* object, const LabelOptions& o) {
    auto* text = object->AddComponent<engine::Text>();
    TextStyle(text, o.fontSize, o.color, o.bold);
    text->SetAlignment(o.align);
    text->SetWrap(o.wrap);
    text->SetRichText(o.richText);
    // `fit` takes precedence over the one-line rule. Size 24 may shrink to 12, and size 14 stops
    // at 8 rather than 7. A wrapped label without `fit` keeps its size.
    if (o.fit) {
        text->SetBestFit(true, std::max(8, o.fontSize / 2), o.fontSize);
    } else if (!o.wrap) {
        // A one-line label keeps its size while its text fits across and shrinks a little where a
        // longer language needs it, rather than being cut at its sides.
        text->SetBestFit(true, std::max(8, o.fontSize * 2 / 3), o.fontSize);
        // Only the width counts here, so a low box does not shrink the text. Size 24 goes down to
        // 16 at the least.
        text->SetFitWidthOnly(true);
    }
    // A key wins over `text`. The text is set at once, and the added component keeps the key for
    // language changes.
    if (!o.key.empty()) {
        text->SetText(LanguageController::GetCapString(o.key));
        auto* lang = object->AddComponent<TextLanguage>();
        lang->key = o.key;
        lang->isCap = true;
        // The sizing was settled above, so the component's own best fit stays off.
        lang->bestFit = false;
    } else {
        text->SetText(o.text);
    }
    return text;
}

engine::Text* Label(GameObject* parent, const LabelOptions& o) {
    return LabelOn(Placed(parent, o.name, o.anchor, o.position, o.size), o);
}

engine::Image* Picture(GameObject* parent, const PictureOptions& o) {
    auto* object = Placed(parent, o.name, o.anchor, o.position, o.size);
    auto* image = object->AddComponent<engine::Image>();
    // Without a sprite name the image is left bare, for the caller to fill in later.
    if (!o.sprite.empty()) image->SetSprite(engine::Sprite::Load(o.sprite));
    image->SetPreserveAspect(true);
    image->SetColor(o.color);
    // A picture laid over a button must not take its clicks.
    image->SetRaycastTarget(false);
    return image;
}

void SetButtonColor(engine::Button* button, Color color) {
    // Tints only multiply, so the base is the bright look (hover, focus) and the resting state
    // multiplies it back down to `color`: a quiet button's hover is plainly visible.
    Color bright = color;
    engine::ColorBlock colors = button->Colors();
    // A faint fill brightens through its alpha. Alpha 0.1 gives a base of 0.26 and a resting tint
    // of about 0.385, whose product is 0.1 again. From about 0.385 up the base is capped at 1.
    // Alpha 0 would divide by zero, so its tint is 1 and the fill stays invisible.
    if (color.a < 0.5f) {
        bright.a = std::min(1.0f, color.a * 2.6f);
        colors.normal = Color{1, 1, 1, bright.a > 0 ? color.a / bright.a : 1};
    } else {
        // Each channel moves 22% of the way to white: 0.5 becomes 0.61, and the resting tint 0.5 /
        // 0.61, about 0.82, brings it back. A channel already at 1 cannot brighten, so a white
        // button looks the same under the pointer.
        auto lift = [](float c) { return c + (1 - c) * 0.22f; };
        bright = Color{lift(color.r), lift(color.g), lift(color.b), color.a};
        auto ratio = [](float c, float b) { return b > 0 ? c / b : 1.0f; };
        colors.normal = Color{ratio(color.r, bright.r), ratio(color.g, bright.g), ratio(color.b, bright.b), 1};
    }
    // A white tint leaves the base unchanged, which is the bright look.
    colors.highlighted = Color{1, 1, 1, 1};
    colors.selected = Color{1, 1, 1, 1};
    // A quarter darker than the resting tint, but at the full alpha of the base, so a press on a
    // faint button still shows.
    colors.pressed = Color{colors.normal.r * 0.75f, colors.normal.g * 0.75f, colors.normal.b * 0.75f, 1};
    colors.disabled = Color{colors.normal.r, colors.normal.g, colors.normal.b, colors.normal.a * 0.45f};
    colors.fadeDuration = 0.08f;
    button->SetColors(colors);
    // The tints were worked out against this base; changing one without the other would shift the
    // resting colour.
    button->SetTargetBaseColor(bright);
}

engine::Button* Button(GameObject* parent, const ButtonOptions& o) {
    auto* object = Placed(parent, o.name, o.anchor, o.position, o.size);
    auto* image = object->AddComponent<engine::Image>();
    RoundedImage(image, Color{1, 1, 1, 1});
    auto* button = object->AddComponent<engine::Button>();
    // Comes before the colours, because SetButtonColor ends by giving the target its base colour.
    button->SetTargetGraphic(image);
    SetButtonColor(button, o.color);
    if (o.onClick) button->onClick.AddListener(o.onClick);
    // ButtonLabel finds this child by its name, so the two must agree.
    Label(object, {.name = "Label", .text = o.text, .key = o.key, .size = o.size, .fontSize = o.fontSize, .bold = true,
                   .richText = o.richText});
    return button;
}

// Null when no child has that name, as with an IconButton, whose text child is "Glyph".
engine::Text* ButtonLabel(engine::Button* button) {
    auto* child = button->Owner()->Find("Label");
    return child ? child->GetComponent<engine::Text>() : nullptr;
}

engine::InputField* Field(GameObject* parent, const FieldOptions& o) {
    auto* box = Placed(parent, o.name, o.anchor, o.position, o.size);
    auto* back = box->AddComponent<engine::Image>();
    RoundedImage(back, Color{1, 1, 1, 1});
    auto* field = box->AddComponent<engine::InputField>();
    field->SetTargetGraphic(back);
    engine::ColorBlock colors = field->Colors();
    colors.normal = Color{1, 1, 1, 0.35f};  // over a base of white at 0.22: 0.08 at rest
    colors.highlighted = Color{1, 1, 1, 0.7f};
    colors.selected = Color{1, 1, 1, 1};
    colors.pressed = Color{1, 1, 1, 1};
    colors.fadeDuration = 0.08f;
    field->SetColors(colors);
    field->SetTargetBaseColor(Color{1, 1, 1, 0.22f});
    // The labels sit centred in the box, so 40 less width leaves 20 at each side: a 460 wide field
    // has 420 for text.
    const Vector2 inner{o.size.x - 40, o.size.y};
    auto* text = Label(box, {.name = "Text", .size = inner, .fontSize = o.fontSize, .align = engine::TextAnchor::MiddleLeft});
    auto* placeholder = Label(box, {.name = "Placeholder", .key = o.placeholderKey, .size = inner, .fontSize = o.fontSize,
                                    .color = Color{1, 1, 1, 0.35f}, .align = engine::TextAnchor::MiddleLeft});
    field->SetTextComponent(text);
    field->SetPlaceholder(placeholder);
    field->SetCharacterLimit(o.characterLimit);
    field->SetCaretColor(palette::AccentCyan);
    field->SetSelectionColor(palette::Accent.WithAlpha(0.55f));
    if (o.onSubmit) field->onSubmit.AddListener(o.onSubmit);
    return field;
}

engine::Image* Bar(GameObject* parent, const BarOptions& o) {
    // Half the height as radius makes the ends round. The track is created first so that the fill,
    // with the same rect, lies over it.
    Rounded(PlacedTopLeft(parent, std::string(o.name) + "Track", o.x, o.y, o.width, o.height), o.track, o.height / 2);
    auto* fill = PlacedTopLeft(parent, std::string(o.name) + "Fill", o.x, o.y, o.width, o.height)->AddComponent<engine::Image>();
    fill->SetColor(o.fill);
    fill->SetType(engine::Image::Type::Filled);
    fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
    fill->SetFillOrigin(engine::Image::Left);
    // Starts empty; the caller moves the returned fill as its value changes.
    fill->SetFillAmount(0);
    fill->SetRaycastTarget(false);
    return fill;
}

engine::Button* IconButton(GameObject* parent, const IconButtonOptions& o) {
    auto* object = PlacedTopLeft(parent, o.name, o.x, o.y, o.size, o.size);
    // A square with half its size as radius is a circle: 44 gives 22. The glyph size is cut to a
    // whole number, here 26 from 26.4.
    auto* image = Rounded(object, Color{1, 1, 1, 1}, o.size / 2);
    auto* button = object->AddComponent<engine::Button>();
    button->SetTargetGraphic(image);
    SetButtonColor(button, o.color);
    if (o.onClick) button->onClick.AddListener(o.onClick);
    LabelOn(Child(object, "Glyph"), {.text = o.glyph, .fontSize = static_cast<int>(o.size * 0.6f), .bold = true});
    return button;
}

namespace {

// A blurred background that falls back to a plain one when blur is off.
void FrostedBackground(GameObject* object, Color tint, Color plain, float radius, int downscale) {
    auto* blur = object->AddComponent<engine::BackgroundBlur>();
    blur->SetColor(tint);
    blur->SetRadius(radius);
    blur->SetDownscale(downscale);
    // Holds the colour to use without blur, so the caller picks one that hides enough by itself.
    auto* disabler = object->AddComponent<BlurDisabler>();
    disabler->imageColor = plain;
}

}  // namespace

Panel BuildPanel(GameObject* parent, const PanelOptions& o) {
    Panel panel;
    auto* layer = Child(parent, o.name);
    panel.group = layer->AddComponent<engine::CanvasGroup>();
    auto* card = Placed(layer, "Panel", {0.5f, 0.5f}, {0, 0}, o.size);
    if (o.modal) {
        // While the panel is fully shown, what lies under it is kept as one picture.
        layer->AddComponent<engine::ModalBackdrop>();
        // The layer blurs the whole screen behind, so the card over it needs no blur of its own.
        FrostedBackground(layer, palette::DimBlur, palette::DimOpaque, 0, 8);
        RoundedImage(card->AddComponent<engine::Image>(), palette::Panel);
    } else {
        FrostedBackground(card, palette::DimBlur, palette::PanelOpaque, 28, 6);
    }
    panel.content = card;
    // The title is 160 narrower than the card, 80 at each side, which keeps it clear of the close
    // button in the corner. A long title shrinks instead of running under it.
    panel.title = Label(card, {.name = "Title", .text = o.title, .key = o.titleKey, .anchor = {0.5f, 1}, .position = {0, -50},
                               .size = {o.size.x - 160, 60}, .fontSize = type::Title, .bold = true, .fit = true});
    // Without an action `panel.close` stays null, so callers must test it before use.
    if (o.onClose) {
        panel.close = Button(card, {.name = "Close", .text = "×", .anchor = {1, 1}, .position = {-46, -46}, .size = {52, 52},
                                    .onClick = o.onClose, .color = palette::Ghost, .fontSize = 30});
        panel.close->Nav().mode = engine::NavigationLinks::Mode::None;  // for the pointer: the keys close with Cancel
    }
    // Hidden last, once the panel's own parts are in place; what the caller adds to `content`
    // joins a layer that is still inactive.
    layer->SetActive(false);
    return panel;
}

}  // namespace ui
