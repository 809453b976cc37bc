/*
 * Plays a click from the slider's change event, and a countdown run down each frame spaces the
 * clicks out.
 */
#include "ui/SliderSound.h"

#include <cmath>

#include "core/AudioController.h"
#include "engine/GameObject.h"
#include "engine/Slider.h"
#include "engine/Time.h"

namespace Utils {

void SliderSound::Awake() {
    _slider = Owner()->GetComponent<engine::Slider>();
    if (_slider) _listener = _slider->onValueChanged.AddListener([this](float value) { OnValueChanged(value); });
}

void SliderSound::OnDestroy() {
    if (_slider && _listener) _slider->onValueChanged.RemoveListener(_listener);
}

void SliderSound::OnValueChanged(float value) {
    // A change dropped here leaves _lastValue alone, so the next one is still measured from the
    // last value that clicked.
    if (!PlaySound || !Owner()->ActiveInHierarchy() || _delay > 0) return;
    // Small steps add up because the comparison is with the last click: after one at 0.500, 0.503
    // is silent and 0.506 clicks.
    const bool moved = _slider->WholeNumbers() ? std::trunc(value) != std::trunc(_lastValue)
                                               : std::fabs(value - _lastValue) >= MinFloatChange;
    if (!moved) return;
    AudioController::PlaySound("slider");
    _delay = MinDelay;
    _lastValue = value;
}

void SliderSound::Update() {
    if (_delay > 0) _delay -= engine::Time::DeltaTime();
}

}  // namespace Utils
