/*
 * Works out a landscape layout size from an aspect ratio and applies it in two ways: Fit scales
 * the root layout into the window, and UpdateScale sizes one component's rectangle. Both go
 * through FitSize. Enabled scalers stand in the controller's shared list, through which a change
 * of screen or safe area reaches them.
 */
#include "shell/RectTransformScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "shell/SafeAreaController.h"

namespace shell {

namespace {
// At this ratio both branches of FitSize meet, at 1600 x 900.
constexpr float Wide = 16.0f / 9.0f;
bool Usable(float v) { return std::isfinite(v) && v > 0.0f; }
}  // namespace

engine::Vector2 RectTransformScaler::FitSize(float sw, float sh, float w, float h, bool safeArea, bool x, bool y) {
    float r = 0.0f;
    if (!safeArea) {
        if (!Usable(sw) || !Usable(sh)) return {0, 0};
        r = std::max(sw, sh) / std::min(sw, sh);
    } else {
        // A direction that is switched off takes the full screen side instead. With x on and y
        // off, a 2400 x 1080 screen with a safe width of 2200 gives 2200 / 1080, about 2.04.
        const float width = x ? w : sw;
        const float height = y ? h : sh;
        if (!Usable(width) || !Usable(height)) return {0, 0};
        r = width / height;
    }
    const float c = r < 1.0f ? 1.0f / r : r;  // always treated as landscape
    // A ratio of 2 gives 1800 x 900; a ratio of 4:3 gives 1600 x 1200.
    if (c > Wide) return {c * 900.0f, 900.0f};
    return {1600.0f, 1600.0f / c};
}

engine::LayoutSpace::Fit RectTransformScaler::Fit(engine::Vector2 window) {
    const engine::Vector2 size = FitSize(window.x, window.y, window.x, window.y, false, true, true);
    if (size.x <= 0.0f) return engine::LayoutSpace::DefaultFit(window);
    engine::LayoutSpace::Fit fit;
    fit.rootSize = size;  // the layout is always landscape; a portrait window shows it letterboxed
    // The smaller scale keeps the whole layout inside the window. A 1080 x 2400 window gets a 2000
    // x 900 root at scale 0.54, so it is 486 high with 957 left above and below.
    fit.scale = std::min(window.x / fit.rootSize.x, window.y / fit.rootSize.y);
    fit.offset = {(window.x - fit.rootSize.x * fit.scale) * 0.5f, (window.y - fit.rootSize.y * fit.scale) * 0.5f};
    return fit;
}

void RectTransformScaler::Install() { engine::LayoutSpace::SetFitFunction(&RectTransformScaler::Fit); }

void RectTransformScaler::OnEnable() {
    UpdateScale();
    auto& list = SafeAreaController::SAFE_AREAS;
    // Enabling twice must not list the scaler twice. The list holds plain pointers, so OnDisable
    // has to take this one out again.
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void RectTransformScaler::OnDisable() {
    auto& list = SafeAreaController::SAFE_AREAS;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void RectTransformScaler::UpdateScale() {
    float sw, sh, w, h;
    // Once a controller has started, its stored values are used; Watch updates them before it
    // calls the scalers. Until then the current values are asked for directly.
    if (SafeAreaController::Mode != 0) {
        sw = static_cast<float>(SafeAreaController::ScreenWidth);
        sh = static_cast<float>(SafeAreaController::ScreenHeight);
        w = SafeAreaController::SafeArea.width;
        h = SafeAreaController::SafeArea.height;
    } else {
        const engine::Vector2 screen = SafeAreaController::CurrentScreenSize();
        const engine::Rect area = SafeAreaController::CurrentSafeArea();
        sw = screen.x;
        sh = screen.y;
        w = area.width;
        h = area.height;
    }
    const engine::Vector2 size = FitSize(sw, sh, w, h, safeArea, x, y);
    if (size.x <= 0.0f) return;  // a window side of 0: keep the last fit
    auto& rect = Transform();
    const engine::Vector2 position = rect.AnchoredPosition();
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
}

}  // namespace shell
