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

// A slider's fill drawn by an image that keeps its sliced borders while it fills.
class SlicedFilledSlider : public engine::Component {
public:
    engine::Image* image = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Refresh();
    engine::Slider* _slider = nullptr;
    engine::Listeners<float>::Id _listener = 0;
};

}  // namespace Utils
