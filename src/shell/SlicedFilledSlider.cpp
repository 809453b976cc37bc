/*
 * Keeps an image's fill in step with the slider on the same object, on value changes and on
 * enabling. The listener captures this, so OnDestroy must remove it.
 */
#include "shell/SlicedFilledSlider.h"

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Slider.h"

namespace Utils {

void SlicedFilledSlider::Awake() {
    _slider = Owner()->GetComponent<engine::Slider>();
    if (_slider) _listener = _slider->onValueChanged.AddListener([this](float) { Refresh(); });
}

void SlicedFilledSlider::OnEnable() { Refresh(); }

void SlicedFilledSlider::OnDestroy() {
    if (_slider && _listener) _slider->onValueChanged.RemoveListener(_listener);
}

void SlicedFilledSlider::Refresh() {
    if (!_slider || !image) return;
    const float range = _slider->MaxValue() - _slider->MinValue();
    // A value of 5 between 0 and 20 fills 0.25; an empty range fills nothing instead of dividing
    // by zero.
    image->SetFillAmount(range > 0 ? (_slider->Value() - _slider->MinValue()) / range : 0.0f);
}

}  // namespace Utils
