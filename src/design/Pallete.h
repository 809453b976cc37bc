#pragma once
// The colour panel a design row opens: the engine's colour picker, an opacity slider for rows that allow
// transparency, the colour as byte numbers, and every change written straight into the row so the device
// preview follows the picker live.
#include <functional>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class ColorPicker;
class GameObject;
class Image;
class Slider;
class Text;
}  // namespace engine

class Pallete : public engine::Component {
public:
    // What receives the colour: the design row's colour setter.
    using ColorTarget = std::function<void(float r, float g, float b, float a)>;

    static Pallete* Instance() { return _instance; }
    static Pallete* Build(engine::GameObject* parent);

    engine::Ref<engine::ColorPicker> colorPicker;
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Slider> alphaSlider;
    engine::Ref<engine::Image> alphaPreview;
    engine::Ref<engine::Text> colorText;

    void OpenColorSelection(ColorTarget cChar, engine::Color previewColor, bool allowAlpha);
    void SaveColor();
    void AlphaSliderChanged();
    void ColorChanged(engine::Color c);
    // "r, g, b" (and ", a" with transparency) as bytes, halves rounded to even.
    static std::string ByteText(engine::Color c, bool withAlpha, float alpha);
    bool InSelection() const { return _inSelection; }
    bool TextLight() const { return _isTextLight; }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    static inline Pallete* _instance = nullptr;
    ColorTarget _creationChar;
    bool _alpha = true;
    bool _inSelection = false;
    float _delay = 0.0f;
    bool _isTextLight = true;
};
