#pragma once
#include "engine/GameObject.h"
#include "engine/Math.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace shell {

// The boot screen: a spinning ring, the cloud step's status line and icon, the first-run device
// settings, then the hand-over to the menu after 2.5 s once no cloud step is pending, 20 s at the latest.
class InitializationController : public engine::Component {
public:
    // Whether the game starts in full screen: preference int "FullScreen", default 1.
    static bool OnBeforeSplashScreen();
    // Writes "disable_app_open_animation" and "use_new_graphs" by the device's memory, only when absent.
    static void CheckInitSettings();
    static void CheckInitSettings(int memoryMB);

    // Builds the boot screen's objects with this component on them.
    static void Build();

    void Awake() override;
    void Start() override;
    void Update() override;
    void SplashUpdate();

    bool SplashFinished() const { return splashFinished_; }
    float TimePassed() const { return timePassed_; }

    engine::Image* blackImage = nullptr;
    engine::Image* loadingProgressBar = nullptr;
    engine::Image* loadedCheckmark = nullptr;
    engine::Image* cloudIcon = nullptr;
    engine::Text* connectionStatusText = nullptr;
    engine::Color cloudSuccessColor{0.28f, 0.85f, 0.52f, 1};
    engine::Color cloudFailColor{1.0f, 0.39f, 0.39f, 1};

private:
    void CloudStatus();
    void HandOver();

    bool cloudColorUp_ = true;
    float timePassed_ = 0;
    bool splashFinished_ = false;
};

}  // namespace shell
