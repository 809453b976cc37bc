/*
 * Moves a slider by a fixed step from two buttons and fades each button's colour by whether the
 * slider can go further that way. A click only sets the slider's value; the colours follow from
 * its change event, so dragging the slider updates them as well.
 */
#include "shell/SliderButtons.h"

#include <cmath>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Slider.h"
#include "engine/Tween.h"

namespace Utils {

namespace {
engine::Graphic* ButtonGraphic(engine::Button* button) {
    if (!button) return nullptr;
    // The button's own target graphic comes first, with an image on the same object as the
    // fallback.
    if (auto* graphic = button->TargetGraphic()) return graphic;
    return button->Owner()->GetComponent<engine::Image>();
}
}  // namespace

void SliderButtons::Awake() {
    _slider = Owner()->GetComponent<engine::Slider>();
    if (!_slider) return;
    _listener = _slider->onValueChanged.AddListener([this](float value) { UpdateColors(value); });
    if (downButton) downButton->onClick.AddListener([this] { Move(-1); });
    if (upButton) upButton->onClick.AddListener([this] { Move(1); });
    // No change event has come yet, so the starting colours are set here.
    UpdateColors(_slider->Value());
}

void SliderButtons::OnDestroy() {
    if (_slider && _listener) _slider->onValueChanged.RemoveListener(_listener);
}

void SliderButtons::Move(int direction) {
    if (!_slider) return;
    // On a whole-number slider an addValue of 1.5 moves by 1.
    const float step = _slider->WholeNumbers() ? std::trunc(addValue) : addValue;
    _slider->SetValue(_slider->Value() + step * static_cast<float>(direction));  // the slider clamps
}

// Needs _slider to be set. Fractional values are compared with a tolerance, since repeated steps
// of 0.1 may not land exactly on the limit.
bool SliderButtons::AtLimit(float value, float limit) const {
    if (_slider->WholeNumbers()) return std::trunc(value) == std::trunc(limit);
    return std::fabs(value - limit) < Tolerance;
}

void SliderButtons::UpdateColors(float value) {
    auto colour = [this](engine::Button* button, bool dimmed) {
        if (auto* graphic = ButtonGraphic(button))
            engine::Tweens::GraphicColor(graphic, dimmed ? inactiveColor : activeColor, transitionTime)
                .SetEase(engine::Ease::InOutQuad);
    };
    colour(downButton, AtLimit(value, _slider->MinValue()));
    colour(upButton, AtLimit(value, _slider->MaxValue()));
}

}  // namespace Utils
