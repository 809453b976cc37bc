#pragma once
#include <array>
#include <string>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/Screens.h"

namespace engine {
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

namespace shell {

// Switches between the screens (the fourth, the developer screen, exists in developer builds only): saves, covers the old screen with the loading screen, loads the
// new one in the background while the bar fills, and uncovers it. Lives for the whole run.
class SceneController : public engine::Singleton<SceneController> {
public:
    static constexpr std::array<std::string_view, 4> ScenesList{"InitializationScene", "SampleScene", "MainScene", "DeveloperScene"};
    static inline int CurrentScene = 0;

    // Saves, then switches behind the loading screen. A request while a switch runs is ignored.
    static void LoadScene(const std::string& scene);
    static int SceneIndex(std::string_view scene);  // -1 for a name not in the list

    // Builds the long-lived switcher with its loading screen (once, at start-up).
    static SceneController* Create();

    void Awake() override;
    void Update() override;

    bool Switching() const { return switching_; }
    bool IsLoading() const { return isLoading_; }
    float Fill() const;
    std::string ProgressLabel() const;

    engine::CanvasGroup* backgroundCg = nullptr;
    engine::Image* progressBar = nullptr;
    engine::Text* progressText = nullptr;

private:
    engine::Routine Switch(std::string scene);

    float targetProgress_ = 0;
    bool isLoading_ = false;
    bool switching_ = false;
    engine::ScreenLoad load_;
};

}  // namespace shell
