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

// Minus and plus buttons beside a slider, dimmed at the ends of its range.
class SliderButtons : public engine::Component {
public:
    static constexpr float Tolerance = 0.0001f;

    engine::Button* downButton = nullptr;
    engine::Button* upButton = nullptr;
    engine::Color activeColor{1, 1, 1, 1};
    engine::Color inactiveColor{1, 1, 1, 100.0f / 255};
    float transitionTime = 0.25f;
    float addValue = 1;

    void Awake() override;
    void OnDestroy() override;
    // Moves the slider by one step in the direction (-1 down, +1 up).
    void Move(int direction);

private:
    void UpdateColors(float value);
    bool AtLimit(float value, float limit) const;
    engine::Slider* _slider = nullptr;
    engine::Listeners<float>::Id _listener = 0;
};

}  // namespace Utils
