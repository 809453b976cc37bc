#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Selectable.h"

namespace engine {
class Slider;
class Image;
class Button;
}  // namespace engine

namespace Utils {

// Clicks "slider" while a slider moves, at most once every `MinDelay` seconds and only for a real move.
class SliderSound : public engine::Component {
public:
    // Off while code moves sliders itself (the design wizard filling a page).
    static inline bool PlaySound = true;
    static constexpr float MinDelay = 0.05f;
    static constexpr float MinFloatChange = 0.005f;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnValueChanged(float value);
    float _delay = 0;
    float _lastValue = 0;
    engine::Slider* _slider = nullptr;
    engine::Listeners<float>::Id _listener = 0;
};

}  // namespace Utils
