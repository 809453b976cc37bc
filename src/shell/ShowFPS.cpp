/*
 * Passes the frame-rate setting to the application and writes a smoothed rate to a label.
 * UpdateFPS reads the settings and can be called again after they change; Update then works from
 * the stored flags.
 */
#include "shell/ShowFPS.h"

#include "core/Data.h"
#include "engine/Application.h"
#include "engine/Text.h"
#include "engine/Time.h"

#include <cmath>
#include <string>

namespace shell {

void ShowFPS::Start() { UpdateFPS(); }

void ShowFPS::UpdateFPS() {
    if (auto* app = engine::Application::Current()) app->SetTargetFrameRate(Data::GetIntSetting("Fps", 60));
    showFPS_ = Data::GetBoolSetting("ShowFps", false);
    if (fpsObject) fpsObject->SetActive(showFPS_);
    countAverageFPS_ = Data::GetBoolSetting("count_average_fps", false);
}

void ShowFPS::Update() {
    const float dt = engine::Time::UnscaledDeltaTime();
    // Fixed steps of the physics clock that passed this frame.
    fixedTime_ += dt;
    // A frame of 0.05 s counts two steps and carries 0.01 s over to the next frame.
    while (fixedTime_ >= FixedStep) {
        fixedTime_ -= FixedStep;
        ++frame_;
    }
    if (!showFPS_ || frame_ <= 4) return;
    frame_ = 0;
    deltaTime_ += (dt - deltaTime_) * 0.1f;
    if (deltaTime_ <= 0) return;
    fps_ = static_cast<int>(std::ceil(1.0f / deltaTime_));
    if (!fpsText) return;
    if (!countAverageFPS_) {
        fpsText->SetText(std::to_string(fps_));
        return;
    }
    // The smoothed time starts at 0, so the first reading at 60 fps is about 600; 30 readings are
    // kept out of the average while it settles.
    if (startFrames_ < 30) {
        ++startFrames_;
        fpsText->SetText(std::to_string(fps_));
        return;
    }
    totalFPS_ += fps_;
    ++totalFrames_;
    fpsText->SetText("Avg: " + std::to_string(totalFPS_ / totalFrames_) + "\n" + std::to_string(fps_));
}

}  // namespace shell
