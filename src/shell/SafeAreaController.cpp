#include "shell/SafeAreaController.h"

#include <cmath>

#include "engine/RectTransform.h"
#include "shell/RectTransformScaler.h"

namespace shell {

engine::Vector2 SafeAreaController::CurrentScreenSize() { return engine::LayoutSpace::WindowSize(); }

engine::Rect SafeAreaController::CurrentSafeArea() {
    if (SafeAreaSource) return SafeAreaSource();
    const engine::Vector2 size = CurrentScreenSize();
    return {0, 0, size.x, size.y};
}

void SafeAreaController::Start() {
    Mode = 2;
    SafeArea = CurrentSafeArea();
    const engine::Vector2 screen = CurrentScreenSize();
    ScreenWidth = static_cast<int>(screen.x);
    ScreenHeight = static_cast<int>(screen.y);
}

void SafeAreaController::Update() {
    if (Mode == 2) Watch();
}

bool SafeAreaController::Watch() {
    const engine::Rect area = CurrentSafeArea();
    const engine::Vector2 screen = CurrentScreenSize();
    const int width = static_cast<int>(std::trunc(area.width));
    const int height = static_cast<int>(std::trunc(area.height));
    const bool areaSame = width == _lastWidth && height == _lastHeight;
    const bool screenSame = static_cast<int>(screen.x) == ScreenWidth && static_cast<int>(screen.y) == ScreenHeight;
    // Either change re-fits: a safe area that changes on a screen of the same size (a rotated notch) too.
    if (areaSame && screenSame) return false;
    if (width <= 0 || height <= 0) {
        // Nothing to fit to (a minimised window): watch again, and fit once when it comes back.
        _lastWidth = _lastHeight = 0;
        return false;
    }
    SafeArea = area;
    ScreenWidth = static_cast<int>(screen.x);
    ScreenHeight = static_cast<int>(screen.y);
    _lastWidth = width;
    _lastHeight = height;
    const auto scalers = SAFE_AREAS;  // a re-fit may (de)activate objects
    for (auto* scaler : scalers) scaler->UpdateScale();
    return true;
}

void SafeAreaController::Reset() {
    Mode = 0;
    SAFE_AREAS.clear();
    SafeArea = {0, 0, 1600, 900};
    ScreenWidth = 1600;
    ScreenHeight = 900;
    SafeAreaSource = nullptr;
}

}  // namespace shell
