// The sandbox editor's panel, built headless or windowed on its own layer of the game screen: two
// columns of value rows (a field, or a slider with its "x" text, each with confirm and cancel buttons
// that scale in for a valid change) and the date editor below them.
#include <string>

#include "core/LanguageController.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RoundedImage.h"
#include "engine/InputField.h"
#include "engine/Slider.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "progression/Sandbox.h"
#include "ui/Builders.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {

namespace palette = ui::palette;

// The accent shared by the slider fill, the multiplier text and the date title.
constexpr Color kSand{0.95f, 0.77f, 0.42f, 1};

// Labels made here take no raycasts, so a pointer over the text reaches whatever lies behind it.
engine::Text* Txt(GameObject* parent, std::string_view name, const std::string& text, Vector2 position, Vector2 size,
                  int fontSize = ui::type::Body, Color color = palette::Text, bool bold = false,
                  engine::TextAnchor align = engine::TextAnchor::MiddleLeft) {
    auto* label = ui::Label(parent, {.name = name, .text = text, .position = position, .size = size, .fontSize = fontSize,
                                     .color = color, .bold = bold, .align = align, .fit = true});
    label->SetRaycastTarget(false);
    return label;
}

// The round confirm or cancel button of a row, hidden (scale 0) until a change is valid.
GameObject* SmallButton(GameObject* parent, std::string_view name, const char* glyph, Vector2 position, Color color,
                        std::function<void()> onClick) {
    auto* button = ui::Button(parent, {.name = name, .text = glyph, .position = position, .size = {56, 56}, .onClick = std::move(onClick),
                                       .color = color, .fontSize = 28});
    // Scale 0 and inactive is the same state ScaleButton leaves after hiding a button. Showing it
    // later switches the object on first and then grows it.
    button->Owner()->Transform().SetLocalScale({0, 0});
    button->Owner()->SetActive(false);
    return button->Owner();
}

// Builds the slider by hand from a track, a fill and a handle. Corner radii are half the heights,
// so the 14-high track has round ends and the 30 by 30 handle is a circle. The caller sets the
// range and the listener.
engine::Slider* BuildSlider(GameObject* parent, Vector2 position, float width) {
    auto* object = ui::Placed(parent, "Slider", {0.5f, 0.5f}, position, {width, 14});
    ui::Rounded(object, palette::Track, 7);
    auto* fillArea = ui::Child(object, "FillArea");
    auto* fill = ui::Child(fillArea, "Fill");
    ui::Rounded(fill, kSand, 7);
    auto* handleArea = ui::Child(object, "HandleArea");
    auto* handle = ui::Placed(handleArea, "Handle", {0, 0.5f}, {0, 0}, {30, 30});
    auto* handleImage = ui::Rounded(handle, palette::Text, 15);
    auto* slider = object->AddComponent<engine::Slider>();
    // The slider moves these two rects as its value changes, so both must exist before it is wired
    // up.
    slider->SetFillRect(&fill->Transform());
    slider->SetHandleRect(&handle->Transform());
    slider->SetTargetGraphic(handleImage);
    // Multiplier rows work in tenths, and whole steps would make values such as 1.5 unreachable.
    slider->SetWholeNumbers(false);
    return slider;
}

// The key "Gems" looks for the text "sandbox.Gems". A row with no such text shows its raw key, so
// a new entry in the resource works before it has a title.
std::string RowTitle(const std::string& key) {
    const std::string textKey = "sandbox." + key;
    return LanguageController::HasKey(textKey) ? LanguageController::GetCapString(textKey) : key;
}

}  // namespace

// Builds the whole panel and wires its widgets to the components, but reads no stored values: the
// fields and sliders get theirs when OpenSandbox runs.
Sandbox* Sandbox::Build(GameObject* parent) {
    auto* layer = GameObject::Create("SandboxLayer", parent);
    layer->Transform().Stretch();
    // With no parent there is no canvas above the layer to draw it, so it brings its own.
    if (!parent) layer->AddComponent<engine::Canvas>()->SetSortOrder(32);
    auto* sandbox = layer->AddComponent<Sandbox>();
    // The widget callbacks below capture this Ref instead of a raw pointer, so one that fires
    // after the component is gone does nothing.
    engine::Ref<Sandbox> self(sandbox);
    auto panel = ui::BuildPanel(layer, {.name = "Sandbox", .titleKey = "sandbox", .size = {1500, 860}, .onClose = [self] {
        if (auto* s = self.Get()) s->CloseSandbox();
    }});
    sandbox->panel = panel.group;
    auto* card = panel.content;
    auto* art = ui::Picture(card, {.name = "Art", .sprite = "sprites/progression/sandbox-panel", .size = {1500, 860}});
    art->SetRaycastTarget(false);
    // The picture goes first among the card's children, so the hint, the rows and the date editor
    // made below all come after it.
    art->Owner()->SetSiblingIndex(0);
    Txt(card, "Hint", LanguageController::GetCapString("sandbox_hint"), {0, 318}, {1360, 36}, ui::type::Small, palette::TextDim, false,
        engine::TextAnchor::MiddleCenter);

    const auto& rows = Rows();
    // Rounded up, so the left column takes the odd row: 7 rows split into 4 and 3.
    const int perColumn = static_cast<int>((rows.size() + 1) / 2);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const auto& data = rows[r];
        const int column = static_cast<int>(r) / std::max(1, perColumn);
        const int line = static_cast<int>(r) % std::max(1, perColumn);
        const Vector2 at{-365.0f + 730.0f * static_cast<float>(column), 255.0f - 74.0f * static_cast<float>(line)};
        auto* object = ui::Placed(card, "Row" + data.key, {0.5f, 0.5f}, at, {700, 66});
        ui::Rounded(object, Color{1, 1, 1, 0.05f}, 18)->SetRaycastTarget(false);
        auto* row = object->AddComponent<SandboxChar>();
        // The limits and flags are copied from the resource's entry, replacing the component's own
        // defaults, before a listener can ask Accepted about them.
        row->key = data.key;
        row->type = data.type;
        row->minValue = data.minValue;
        row->maxValue = data.maxValue;
        row->disableSandbox = data.disableSandbox;
        Txt(object, "Title", RowTitle(data.key), {-215, 0}, {250, 44}, ui::type::Body, palette::Text, true);
        engine::Ref<SandboxChar> ref(row);
        if (data.type == 3) {
            auto* slider = BuildSlider(object, {60, 0}, 230);
            // The range is set before the listener is added, so a value change it causes does not
            // reach the row while it is half built.
            slider->SetMinValue(static_cast<float>(data.minValue));
            slider->SetMaxValue(static_cast<float>(data.maxValue));
            slider->onValueChanged.AddListener([ref](float) { if (auto* c = ref.Get()) c->SliderValueChanged(); });
            row->slider = slider;
            row->sliderText = Txt(object, "SliderText", "x1.0", {215, 0}, {80, 40}, ui::type::Body, kSand, true, engine::TextAnchor::MiddleCenter);
        } else {
            // The limits fit the longest value with its minus sign: "-9223372036854775808" has 20
            // characters and "-2147483648" has 11.
            auto* field = ui::Field(object, {.name = "Input", .position = {85, 0}, .size = {300, 52}, .fontSize = ui::type::Body,
                                             .characterLimit = data.type == 1 ? 20 : 11});
            field->SetContentType(engine::InputField::ContentType::IntegerNumber);
            // The callback ignores the text it is given, since InputFieldValueChanged reads the
            // field itself.
            field->onValueChanged.AddListener([ref](const std::string&) { if (auto* c = ref.Get()) c->InputFieldValueChanged(); });
            row->inputField = field;
        }
        // Both buttons start hidden, and their callbacks go to the row's own ConfirmChange and
        // CancelChange through the Ref.
        row->confirmButton = SmallButton(object, "Confirm", "✓", {282, 0}, palette::Success, [ref] {
            if (auto* c = ref.Get()) c->ConfirmChange();
        });
        row->cancelButton = SmallButton(object, "Cancel", "×", {318 + 0.0f, 0}, palette::Danger, [ref] {
            if (auto* c = ref.Get()) c->CancelChange();
        });
        // Side by side at the row's right end.
        row->confirmButton->Transform().SetAnchoredPosition({262, 0});
        // The centres are 60 apart and the buttons 56 wide, which leaves a gap of 4. The right one
        // ends at 350, half of the row's 700 width.
        row->cancelButton->Transform().SetAnchoredPosition({322, 0});
        // OpenSandbox walks this list to refresh the rows; one left out would keep showing its
        // build-time content.
        sandbox->chars.emplace_back(row);
    }

    // The date editor.
    auto* date = ui::Placed(card, "Date", {0.5f, 0.5f}, {0, -300}, {1100, 90});
    // The same sand tone as the accent, at a tenth of its opacity.
    ui::Rounded(date, Color{0.95f, 0.77f, 0.42f, 0.10f}, 22)->SetRaycastTarget(false);
    Txt(date, "Title", LanguageController::GetCapString("sandbox_date"), {-420, 0}, {220, 44}, ui::type::Heading, kSand, true);
    static constexpr const char* names[3] = {"Day", "Month", "Year"};
    static constexpr const char* placeholders[3] = {"day", "month", "year"};
    // The order is fixed: the date methods read index 0 as the day, 1 as the month and 2 as the
    // year. The fields sit at x -200, -30 and 140.
    for (std::size_t i = 0; i < 3; ++i) {
        auto* field = ui::Field(date, {.name = names[i], .placeholderKey = placeholders[i], .position = {-200.0f + 170.0f * static_cast<float>(i), 0},
                                       .size = {150, 56}, .fontSize = ui::type::Heading, .characterLimit = 4});
        // The content type filters what can be typed; the ranges and the length of the month are
        // tested in DateValueChanged.
        field->SetContentType(engine::InputField::ContentType::IntegerNumber);
        field->onValueChanged.AddListener([self](const std::string&) { if (auto* s = self.Get()) s->DateValueChanged(); });
        sandbox->dateInputs[i] = field;
    }
    // These two get no row of their own: ScaleButton shows and hides them through ShowDateButtons,
    // and their clicks go to the Sandbox component.
    sandbox->confirmDateButton = SmallButton(date, "ConfirmDate", "✓", {330, 0}, palette::Success, [self] {
        if (auto* s = self.Get()) s->ConfirmDateClick();
    });
    sandbox->cancelDateButton = SmallButton(date, "CancelDate", "×", {400, 0}, palette::Danger, [self] {
        if (auto* s = self.Get()) s->CancelDateClick();
    });
    return sandbox;
}
