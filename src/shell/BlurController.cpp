#include "shell/BlurController.h"

#include "core/BlurDisabler.h"
#include "core/Data.h"
#include "engine/BackgroundBlur.h"

namespace shell {

void BlurController::Start() {
    isEnabled_ = Data::GetBoolSetting("dynamic_blur_refresh_rate", true);
    if (!isEnabled_) return;  // the blur keeps its own rate
    instance_ = this;
    activeStaticImages_ = 0;
    activeDynamicImages_ = 0;
    BlurDisabler::EnableImage = [](bool isDynamic) { EnableImage(isDynamic); };
    BlurDisabler::DisableImage = [](bool isDynamic) { DisableImage(isDynamic); };
    engine::BackgroundBlur::SetMaxUpdatesPerSecond(30);
    Burst(0.5f);
}

void BlurController::OnDestroy() {
    if (instance_ != this) return;
    instance_ = nullptr;
    BlurDisabler::EnableImage = nullptr;
    BlurDisabler::DisableImage = nullptr;
    engine::BackgroundBlur::SetMaxUpdatesPerSecond(30);
}

void BlurController::EnableImage(bool isDynamic) {
    if (!isEnabled_) return;
    (isDynamic ? activeDynamicImages_ : activeStaticImages_) += 1;
    if (instance_) instance_->UpdateRefreshRate();
}

void BlurController::DisableImage(bool isDynamic) {
    if (!isEnabled_) return;
    (isDynamic ? activeDynamicImages_ : activeStaticImages_) -= 1;
    if (instance_) instance_->UpdateRefreshRate();
}

void BlurController::UpdateRefreshRate() {
    if (BlurDisabler::DisableBlur) {
        engine::BackgroundBlur::SetMaxUpdatesPerSecond(0);
        return;
    }
    staticImages = activeStaticImages_;
    dynamicImages = activeDynamicImages_;
    if (dynamicImages > 0) engine::BackgroundBlur::SetMaxUpdatesPerSecond(30);
    else if (!inUpdate_) engine::BackgroundBlur::SetMaxUpdatesPerSecond(0);
}

void BlurController::UpdateBlur() {
    if (!instance_ || engine::BackgroundBlur::MaxUpdatesPerSecond() > 0) return;
    instance_->Burst(1.0f);
}

void BlurController::Burst(float seconds) {
    StopRoutine(burst_);
    burst_ = StartRoutine(BurstRoutine(this, seconds));
}

engine::Routine BlurController::BurstRoutine(BlurController* self, float seconds) {
    self->inUpdate_ = true;
    engine::BackgroundBlur::SetMaxUpdatesPerSecond(1);
    co_await engine::WaitSecondsUnscaled(seconds);
    self->inUpdate_ = false;
    self->UpdateRefreshRate();
}

}  // namespace shell
