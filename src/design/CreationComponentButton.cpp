/*
 * Assembles one pressable list row in code: a rounded background, two labels and a technology bar.
 * The row comes back with no texts and with id 0, and its owner fills it in and numbers it. A
 * press reports whatever id the row holds at that moment, so rows can be renumbered and reused for
 * another list without rebuilding them.
 */
#include "design/CreationComponentButton.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/RoundedImage.h"
#include "engine/LayoutElement.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "ui/Builders.h"

CreationComponentButton* CreationComponentButton::Build(engine::GameObject* parent, float width,
                                                         std::function<void(int)> onPress) {
    auto* object = engine::GameObject::Create("ComponentButton", parent);
    object->Transform().SetSizeDelta({width, 96});
    object->AddComponent<engine::LayoutElement>()->SetPreferredHeight(96);
    auto* self = object->AddComponent<CreationComponentButton>();
    // Fully transparent, yet still the button's target graphic; selection is shown by raising its
    // alpha.
    auto* background = ui::Rounded(object, {1, 1, 1, 0}, 16);
    self->bg = background;
    auto* press = object->AddComponent<engine::Button>();
    press->SetTargetGraphic(background);
    // The handler goes through a Ref and checks it before reading the id, instead of holding the
    // bare pointer.
    engine::Ref<CreationComponentButton> ref(self);
    press->onClick.AddListener([ref, onPress] {
        if (auto* b = ref.Get(); b && onPress) onPress(b->id);
    });
    self->button = press;
    // The position is the label's centre: at width 400 it is x 200 with a size of 352, which
    // leaves 24 on both sides.
    self->componentName = ui::Label(object, {.name = "Name", .anchor = {0, 1}, .position = {24 + (width - 48) / 2, -26},
                                             .size = {width - 48, 36}, .fontSize = ui::type::Body, .bold = true,
                                             .align = engine::TextAnchor::MiddleLeft, .fit = true});
    self->price = ui::Label(object, {.name = "Price", .anchor = {0, 1}, .position = {24 + (width - 48) / 2, -58},
                                     .size = {width - 48, 30}, .fontSize = ui::type::Small,
                                     .color = ui::palette::TextDim, .align = engine::TextAnchor::MiddleLeft, .fit = true});
    self->progressBar = ui::Bar(object, {.name = "Technology", .x = 24, .y = 78, .width = width - 48, .height = 8});
    return self;
}
