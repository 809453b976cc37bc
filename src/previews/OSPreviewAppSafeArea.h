#pragma once
// A panel inside a mock window that keeps clear of the screen's edges while the window is full screen.
#include "engine/Component.h"
#include "engine/Tween.h"

class OSPreviewAppSafeArea : public engine::Component {
public:
    bool up = true, down = true, left = true, right = true;

    void ResetSafeArea(float time);
    void UpdateDeviceSafeArea(float time);
    void UpdateSafeAreaFullScreen(float time);
    // Insets in force: left, bottom, right, top.
    float Left() const;
    float Bottom() const;
    float Right() const;
    float Top() const;

private:
    void MoveTo(float l, float b, float r, float t, float time);
    engine::Tween _min, _max;
};
