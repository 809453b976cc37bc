#pragma once
#include <cstdint>

#include "engine/GameObject.h"

namespace engine {
class Text;
}

namespace shell {

// Applies the frame-rate options and, when asked, shows the frame rate (optionally with a running
// average). The label refreshes at most every fifth fixed step and smooths the frame time by 0.1.
class ShowFPS : public engine::Component {
public:
    static constexpr float FixedStep = 0.02f;  // the physics clock's step

    engine::Text* fpsText = nullptr;
    engine::GameObject* fpsObject = nullptr;

    void Start() override;
    void Update() override;
    void UpdateFPS();

    int Fps() const { return fps_; }

private:
    float deltaTime_ = 0;
    bool showFPS_ = false;
    bool countAverageFPS_ = false;
    int frame_ = 0;
    float fixedTime_ = 0;
    std::int64_t totalFPS_ = 0;
    int totalFrames_ = 0;
    int startFrames_ = 0;
    int fps_ = 0;
};

}  // namespace shell
