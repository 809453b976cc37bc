/*
 * Counts the visible blurred backgrounds, still and moving, and sets the shared blur's refresh
 * rate from the counts: 30 a second while a moving one shows, otherwise 0. Start takes the first
 * count and hooks itself into BlurDisabler, whose calls then change the counts through EnableImage
 * and DisableImage. A frozen blur is renewed by a burst, a routine that lifts the rate for a
 * moment and hands back to UpdateRefreshRate. With the setting off, nothing is hooked or counted.
 */
#include "shell/BlurController.h"

#include <algorithm>
#include <functional>

#include "core/BlurDisabler.h"
#include "core/Data.h"
#include "engine/BackgroundBlur.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace shell {

namespace {
// Blurred backgrounds that became visible while the screen was waking, before the controller started.
void CountActive(engine::GameObject* object, int& still, int& moving) {
    for (auto* disabler : object->GetComponentsInChildren<BlurDisabler>()) {
        if (!disabler->Owner()->ActiveInHierarchy() || !disabler->Enabled() || !disabler->Registered()) continue;
        (disabler->isDynamic ? moving : still) += 1;
    }
}
}  // namespace

void BlurController::Start() {
    _isEnabled = Data::GetBoolSetting("dynamic_blur_refresh_rate", true);
    if (!_isEnabled) return;  // the blur keeps its own rate
    _instance = this;
    _activeStaticImages = 0;
    _activeDynamicImages = 0;
    // The counts start from zero and this walk adds what is already showing; from here on the
    // hooks set below keep them up to date by ones.
    for (const auto& root : engine::World::Instance().Roots())
        if (root && !root->IsDestroying()) CountActive(root.get(), _activeStaticImages, _activeDynamicImages);
    BlurDisabler::EnableImage = &BlurController::EnableImage;
    BlurDisabler::DisableImage = &BlurController::DisableImage;
    engine::BackgroundBlur::SetMaxUpdatesPerSecond(30);
    staticImages = _activeStaticImages;
    dynamicImages = _activeDynamicImages;
    StartBurst(0.5f);
}

void BlurController::OnDestroy() {
    // Only the controller that installed the hooks removes them, so one that was switched off or
    // replaced by a newer one leaves them alone.
    if (_instance != this) return;
    _instance = nullptr;
    BlurDisabler::EnableImage = nullptr;
    BlurDisabler::DisableImage = nullptr;
    engine::BackgroundBlur::SetMaxUpdatesPerSecond(30);  // the next screen starts from the default rate
}

void BlurController::EnableImage(bool isDynamic) {
    if (!_isEnabled) return;
    (isDynamic ? _activeDynamicImages : _activeStaticImages) += 1;
    if (_instance) _instance->UpdateRefreshRate();
}

void BlurController::DisableImage(bool isDynamic) {
    if (!_isEnabled) return;
    int& count = isDynamic ? _activeDynamicImages : _activeStaticImages;
    count = std::max(0, count - 1);  // a background hidden twice never makes the count negative
    if (_instance) _instance->UpdateRefreshRate();
}

void BlurController::UpdateRefreshRate() {
    if (BlurDisabler::DisableBlur) {
        engine::BackgroundBlur::SetMaxUpdatesPerSecond(0);
        return;
    }
    staticImages = _activeStaticImages;
    dynamicImages = _activeDynamicImages;
    // While a burst runs, the zero rate is left out, since it would cut the burst short; Burst
    // calls this again at its end.
    if (dynamicImages > 0) engine::BackgroundBlur::SetMaxUpdatesPerSecond(30);
    else if (!_inUpdate) engine::BackgroundBlur::SetMaxUpdatesPerSecond(0);
}

void BlurController::UpdateBlur() {
    // A rate above zero already renews the picture, so no burst is needed.
    if (engine::BackgroundBlur::MaxUpdatesPerSecond() > 0) return;
    if (_instance) _instance->StartBurst(1.0f);
    else engine::BackgroundBlur::RequestRefresh();
}

void BlurController::StartBurst(float seconds) {
    if (!Owner()->ActiveInHierarchy()) return;
    StopRoutine(_burst);  // a new burst replaces a running one
    _burst = StartRoutine(Burst(this, seconds));
}

engine::Routine BlurController::Burst(BlurController* self, float seconds) {
    co_await engine::WaitUntil([self] {
        auto* canvas = self->blurCanvas.Get();
        return !canvas || (canvas->Enabled() && canvas->Owner()->ActiveInHierarchy());
    });
    self->_inUpdate = true;
    engine::BackgroundBlur::SetMaxUpdatesPerSecond(1);
    engine::BackgroundBlur::RequestRefresh();
    co_await engine::WaitSecondsUnscaled(seconds);
    self->_inUpdate = false;
    self->UpdateRefreshRate();
}

}  // namespace shell
