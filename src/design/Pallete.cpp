/*
 * Builds the colour panel and passes the picked colour to whichever target opened it.
 * OpenColorSelection stores the target and loads the picker, picker and slider changes then go
 * through ColorChanged, and SaveColor writes the colour a last time and hides the panel. _alpha
 * decides whether opacity comes from the slider or from the colour itself, and _inSelection
 * whether ColorChanged may write to the target.
 */
#include "design/Pallete.h"

#include <algorithm>
#include <cmath>

#include "ui/DeviceParts.h"
#include "engine/Canvas.h"
#include "engine/ColorPicker.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RoundedImage.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "ui/Builders.h"

using engine::Color;
using engine::Vector2;

namespace {
constexpr Color kDarkText{0.2f, 0.2f, 0.2f, 1.0f};

int Byte(float channel) {
    // NaN would pass through the clamp and has no defined conversion to int, so it counts as 0.
    const float v = std::clamp(std::isnan(channel) ? 0.0f : channel, 0.0f, 1.0f) * 255.0f;
    return static_cast<int>(std::nearbyint(v));  // the default rounding mode: halves to even
}
}  // namespace

std::string Pallete::ByteText(Color c, bool withAlpha, float alpha) {
    std::string s = std::to_string(Byte(c.r)) + ", " + std::to_string(Byte(c.g)) + ", " + std::to_string(Byte(c.b));
    // Opacity is cut off, not rounded: 0.5 gives 127 here, while a colour channel of 0.5 gives
    // 128.
    if (withAlpha) s += ", " + std::to_string(static_cast<int>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f));
    return s;
}

Pallete* Pallete::Build(engine::GameObject* parent) {
    auto* root = DeviceParts::Stretched(parent, "Pallete");
    auto* pallete = root->AddComponent<Pallete>();
    auto* card = DeviceParts::Child(root, "Panel", {0, 0}, {520, 560});
    ui::Rounded(card, ui::palette::PanelOpaque, 28);
    pallete->panel = card;
    auto* pickerObject = DeviceParts::Child(card, "ColorPicker", {0, 60}, {340, 400});
    pallete->colorPicker = pickerObject->AddComponent<engine::ColorPicker>();
    pallete->colorPicker->onColorChanged.AddListener([pallete](Color c) { pallete->ColorChanged(c); });
    // Opacity has its own slider here, shown only for rows that allow it.
    if (auto* own = pallete->colorPicker->AlphaSlider()) own->Owner()->SetActive(false);
    pallete->colorText = ui::Label(card, {.name = "ColorText", .position = {0, -180}, .size = {340, 36}, .fontSize = ui::type::Body});
    // The opacity slider stands right of the picker, over a white layer whose opacity shows the choice.
    auto* alpha = DeviceParts::Child(card, "AlphaSlider", {205, 60}, {44, 400});
    DeviceParts::Rounded(alpha, "Track", {}, {44, 400}, 12, Color{0, 0, 0, 0.6f})->Owner()->Transform().Stretch();
    auto* preview = DeviceParts::Stretched(alpha, "AlphaPreview")->AddComponent<engine::Image>();
    preview->SetRaycastTarget(false);
    pallete->alphaPreview = preview;
    auto* slider = alpha->AddComponent<engine::Slider>();
    slider->SetDirection(engine::Slider::Direction::BottomToTop);
    slider->SetMinValue(0.0f);
    slider->SetMaxValue(1.0f);
    slider->SetValueWithoutNotify(1.0f);
    auto* handle = DeviceParts::Rounded(alpha, "Handle", {}, {52, 14}, 7, ui::palette::Accent);
    slider->SetHandleRect(&handle->Owner()->Transform());
    slider->onValueChanged.AddListener([pallete](float) { pallete->AlphaSliderChanged(); });
    pallete->alphaSlider = slider;
    ui::Button(card, {.name = "Confirm", .key = "ok", .anchor = {0.5f, 0}, .position = {0, 50}, .size = {240, 60},
                      .onClick = [pallete] { pallete->SaveColor(); }});
    // Hides the card only; the component sits on root, above the part that is switched off.
    card->SetActive(false);
    return pallete;
}

void Pallete::Awake() { _instance = this; }

void Pallete::OnDestroy() {
    // A later Pallete may have replaced the pointer, and its entry must survive the end of this
    // one.
    if (_instance == this) _instance = nullptr;
}

void Pallete::OpenColorSelection(ColorTarget cChar, Color previewColor, bool allowAlpha) {
    _alpha = allowAlpha;
    if (panel) panel->SetActive(true);
    _creationChar = std::move(cChar);
    // Loaded without notifying, so ColorChanged doesn't run before the opacity slider and the flag
    // are set for this row.
    if (colorPicker) colorPicker->SetColorWithoutNotify(previewColor);
    if (alphaSlider) alphaSlider->Owner()->SetActive(allowAlpha);
    if (alphaPreview) alphaPreview->Owner()->SetActive(allowAlpha);
    const Vector2 place = allowAlpha ? Vector2{-50, 60} : Vector2{0, 60};
    if (allowAlpha && alphaSlider) {
        alphaSlider->SetValueWithoutNotify(previewColor.a);
        // Runs before _inSelection is set, so after a saved selection it refreshes the preview and
        // the text without writing to the target.
        AlphaSliderChanged();
    }
    if (colorPicker) colorPicker->Owner()->Transform().SetAnchoredPosition(place);
    if (colorText) colorText->Owner()->Transform().SetAnchoredPosition({place.x, -180});
    _inSelection = true;
    // By now the flag is set, so the target receives the colour at once, with the picker's own
    // alpha.
    if (!allowAlpha && colorPicker) ColorChanged(colorPicker->GetColor());
}

void Pallete::AlphaSliderChanged() {
    // The layer shows what the slider takes away: an opacity of 0.25 gives a white layer of 0.75.
    if (alphaPreview && alphaSlider) alphaPreview->SetColor(Color{1, 1, 1, 1.0f - alphaSlider->Value()});
    if (colorPicker) ColorChanged(colorPicker->GetColor());
}

void Pallete::ColorChanged(Color c) {
    const float alpha = _alpha && alphaSlider ? alphaSlider->Value() : c.a;
    if (_inSelection && _creationChar) _creationChar(c.r, c.g, c.b, alpha);
    if (colorText) colorText->SetText(ByteText(c, _alpha, alpha));
    // The pause of 0.3 s outlasts the 0.25 s tween, so two changes of text colour don't overlap. A
    // change skipped here waits for the next ColorChanged call, as Update only counts the pause
    // down.
    if (_delay > 0.0f || !colorText) return;
    // All three channels must be bright: yellow (1, 1, 0) doesn't count as light and gets white
    // text.
    const bool light = c.r > 0.65f && c.g > 0.65f && c.b > 0.65f;
    if (light && _isTextLight) {
        engine::Tweens::GraphicColor(colorText.Get(), kDarkText, 0.25f);
        _isTextLight = false;
        _delay = 0.3f;
    } else if (!light && !_isTextLight) {
        engine::Tweens::GraphicColor(colorText.Get(), Color::White(), 0.25f);
        _isTextLight = true;
        _delay = 0.3f;
    }
}

void Pallete::SaveColor() {
    _inSelection = false;
    if (_creationChar && colorPicker) {
        const Color c = colorPicker->GetColor();
        _creationChar(c.r, c.g, c.b, _alpha && alphaSlider ? alphaSlider->Value() : c.a);
    }
    if (panel) panel->SetActive(false);
}

void Pallete::Update() { _delay = std::clamp(_delay - engine::Time::DeltaTime(), 0.0f, 10.0f); }
