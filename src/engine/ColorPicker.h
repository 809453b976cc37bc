#pragma once
#include "engine/EventSystem.h"
#include "engine/Graphic.h"
#include "engine/Selectable.h"

namespace engine {

class ColorPicker;
class Slider;

// The saturation-value square of a colour picker: saturation grows to the right, value upwards,
// at the picker's hue. Pressing or dragging in it picks.
class ColorPickerArea : public Graphic, public IPointerDownHandler, public IDragHandler {
public:
    void SetHue(float hue);
    void PopulateMesh(Mesh& mesh, float pixelsPerUnit) override;
    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;

private:
    friend class ColorPicker;
    void Pick(const PointerEventData& e);
    float hue_ = 0.0f;
    Ref<ColorPicker> picker_;
};

// A bar under a picker's slider: the hue spectrum, or the current colour from clear to opaque.
class ColorPickerBar : public Graphic {
public:
    enum class Kind { Hue, Alpha };
    void SetKind(Kind kind);
    void SetShownColor(Color color);
    void PopulateMesh(Mesh& mesh, float pixelsPerUnit) override;

private:
    Kind kind_ = Kind::Hue;
    Color shown_ = Color::White();
};

// A colour picker: a saturation-value square, a hue bar and an alpha bar, each with a handle,
// built inside its own rect when it wakes (square on top, the two bars below). The colour is
// read and set as RGBA; the hue is kept when a colour without one (grey, black) is set.
class ColorPicker : public Component {
public:
    Color GetColor() const;
    void SetColor(Color color);               // fires onColorChanged when it changes
    void SetColorWithoutNotify(Color color);
    float Hue() const { return hue_; }
    float Saturation() const { return saturation_; }
    float Value() const { return value_; }
    float Alpha() const { return alpha_; }
    void SetHsv(float hue, float saturation, float value);

    // Height of each bar and the gap between the parts, in layout units.
    void SetBarHeight(float height) { barHeight_ = height; }

    Listeners<Color> onColorChanged;

    static Color HsvToRgb(float hue, float saturation, float value, float alpha = 1.0f);
    // Hue, saturation and value in 0..1 (hue 0 for greys).
    static void RgbToHsv(Color color, float& hue, float& saturation, float& value);

    ColorPickerArea* Area() const { return area_.Get(); }
    Slider* HueSlider() const { return hueSlider_.Get(); }
    Slider* AlphaSlider() const { return alphaSlider_.Get(); }

    void Awake() override;

private:
    friend class ColorPickerArea;
    void Build();
    void Apply(bool notify);
    void PickArea(float saturation, float value);

    float hue_ = 0.0f, saturation_ = 1.0f, value_ = 1.0f, alpha_ = 1.0f;
    float barHeight_ = 28.0f;
    Ref<ColorPickerArea> area_;
    Ref<GameObject> areaHandle_;
    Ref<Slider> hueSlider_;
    Ref<Slider> alphaSlider_;
    Ref<ColorPickerBar> alphaBar_;
    bool applying_ = false;
    Color reported_{-1, -1, -1, -1};
};

}  // namespace engine
