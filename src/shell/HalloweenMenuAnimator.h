#pragma once
#include <array>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace engine {
class Graphic;
class Shadow;
}  // namespace engine

namespace shell {

// The menu's optional Halloween look: once unlocked, the stored choice picks it at the menu's start;
// the theme buttons switch it for the open menu. Smoke drifts across the screen while it shows.
class HalloweenMenuAnimator : public engine::Component {
public:
    static constexpr engine::Vector2 SmokeFrom{-2640, 1540};
    static constexpr engine::Vector2 SmokeTo{2640, -1540};

    engine::RectTransform* smoke = nullptr;
    std::vector<engine::GameObject*> defaultObjects;
    std::vector<engine::GameObject*> haloweenObjects;
    std::array<engine::GameObject*, 2> haloweenThemeButtons{};  // 0 shows in the default look, 1 in Halloween
    std::vector<engine::Graphic*> graphics;
    engine::Color defaultColor{1, 1, 1, 1};
    engine::Color haloweenColor{1, 0.54f, 0.12f, 1};
    std::vector<engine::Shadow*> haloweenShadows;

    void Start() override;
    void ClickThemeButton(bool isHaloween);
    void UpdateTheme();
    void AnimateSmoke();

    bool IsHaloweenTheme() const { return isHaloweenTheme_; }
    float SmokeSeconds() const { return smokeSeconds_; }  // length of the current drift

private:
    bool isHaloweenTheme_ = false;
    bool smokeMoving_ = false;
    float smokeSeconds_ = 0;
};

}  // namespace shell
