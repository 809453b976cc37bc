/*
 * Ties an app window to the desktop: on start it registers with the UIController, when there is
 * one, and titles its info panel, and later it shapes the window's corners and closes its taskbar
 * ping.
 */
#include "shell/App.h"

#include <algorithm>

#include "core/Animations.h"
#include "core/LanguageController.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RoundedMask.h"
#include "engine/Text.h"
#include "shell/UIController.h"

namespace shell {

engine::RectTransform* App::WindowRect() const {
    auto* window = canvas.Get();
    return window ? &window->Transform() : nullptr;
}

// The radius shrinks as the multiplier grows: 20 gives 6. The floor of 0.01 avoids dividing by
// zero and limits the radius to 12000.
float App::RadiusForMultiplier(float multiplier) {
    // 0.267 rounds a 900-unit square into a circle; 20 leaves a hint of a corner.
    return 120.0f / std::max(multiplier, 0.01f);
}

void App::SetMaskMultiplier(float value) {
    _maskMultiplier = value;
    if (auto* mask = softMask.Get()) mask->SetRadius(RadiusForMultiplier(value));
}

void App::Start() {
    auto* desktop = UIController::Instance;
    if (desktop) desktop->RegisterApp(this);
    if (auto* title = infoTitle.Get()) title->SetText(LanguageController::GetCapString(appKey));
}

void App::ClosePing() {
    auto* desktop = UIController::Instance;
    if (!desktop) return;
    if (auto* ping = desktop->TaskbarPing(appID)) Animations::CloseImage(ping);
}

}  // namespace shell
