#pragma once
// A short demonstration movement, played each time its object is shown (the camera features' previews).
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Tween.h"

namespace engine {
class CanvasGroup;
}

class CameraAnimator : public engine::Component {
public:
    // 0 zoom (width pulse), 1 vertical sweep, 2 flash (group alpha), 3 horizontal sweep.
    int cameraType = 0;

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Sequence _movement;
};
