/*
 * Checks how the refresh rate of the background blur follows the panels that are shown. Each test
 * puts a BlurController on a screen object, builds panels that carry a blur and a BlurDisabler,
 * steps frames and reads the rate. That rate is one value shared by the whole process, so TearDown
 * sets it back to 30 once the world is reset.
 */
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "core/BlurDisabler.h"
#include "engine/BackgroundBlur.h"
#include "engine/GameObject.h"
#include "shell/BlurController.h"

using shell::BlurController;

namespace {

class BlurRate : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        Boot();
        // A static flag keeps its value from one test to the next, so it is cleared before a test
        // builds its panels.
        BlurDisabler::DisableBlur = false;
    }
    void TearDown() override {
        engine::World::Instance().Reset();
        engine::BackgroundBlur::SetMaxUpdatesPerSecond(30);
        ShellFixture::TearDown();
    }
    // A panel with a blurred background, hidden until shown.
    engine::GameObject* Panel(bool dynamic) {
        auto* panel = engine::GameObject::Create(dynamic ? "Moving" : "Still");
        panel->AddComponent<engine::BackgroundBlur>();
        panel->AddComponent<BlurDisabler>()->isDynamic = dynamic;
        // Hiding comes after both components are in place, so a test starts with no panel shown.
        panel->SetActive(false);
        return panel;
    }
    static float Rate() { return engine::BackgroundBlur::MaxUpdatesPerSecond(); }
};

}  // namespace

TEST_F(BlurRate, StillBackgroundsFreezeAfterTheStartBurstAndMovingOnesRefreshWhileShown) {
    engine::GameObject::Create("Screen")->AddComponent<BlurController>();
    auto* still = Panel(false);
    auto* moving = Panel(true);
    auto* otherMoving = Panel(true);
    Frames(1);
    EXPECT_FLOAT_EQ(Rate(), 1);  // the start burst
    Frames(40);
    EXPECT_FLOAT_EQ(Rate(), 0);
    still->SetActive(true);
    EXPECT_FLOAT_EQ(Rate(), 0);
    moving->SetActive(true);
    otherMoving->SetActive(true);
    EXPECT_FLOAT_EQ(Rate(), 30);
    moving->SetActive(false);
    EXPECT_FLOAT_EQ(Rate(), 30);  // another moving one is still shown
    otherMoving->SetActive(false);
    EXPECT_FLOAT_EQ(Rate(), 0);
    BlurController::UpdateBlur();  // a one-second burst for a frozen blur
    EXPECT_FLOAT_EQ(Rate(), 1);
    // Enough frames to outlast the burst; with no moving panel shown the rate then drops back to
    // 0.
    Frames(70);
    EXPECT_FLOAT_EQ(Rate(), 0);
}

TEST_F(BlurRate, SwitchedOffTheRateIsLeftAlone) {
    Data::SetBoolSetting("dynamic_blur_refresh_rate", false);
    // 12 differs from the burst's 1, the frozen 0 and the moving 30, so reading 12 at the end
    // shows that nothing wrote the rate.
    engine::BackgroundBlur::SetMaxUpdatesPerSecond(12);
    engine::GameObject::Create("Screen")->AddComponent<BlurController>();
    auto* moving = Panel(true);
    Frames(40);
    moving->SetActive(true);
    EXPECT_FLOAT_EQ(Rate(), 12);
}
