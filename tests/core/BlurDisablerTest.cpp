/*
 * Checks what a panel with a blurred background does when blur is switched on or off in the
 * settings. CheckBlurDisable carries the stored setting into static state, and a panel acts on
 * that state when it is activated, so each test calls it before building one. The fixture replaces
 * the static enable and disable hooks with lambdas that log their calls, which shows when a panel
 * joins and leaves the refresh.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/BlurDisabler.h"
#include "core/Data.h"
#include "engine/BackgroundBlur.h"
#include "engine/GameObject.h"
#include "engine/RoundedImage.h"
#include "engine/World.h"
#include "support/StoreFixture.h"

namespace {

using engine::GameObject;

class BlurDisablerTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        engine::World::Instance().Reset();
        Boot();
        BlurDisabler::EnableImage = [this](bool dynamic) { calls_.push_back(dynamic ? "enable dynamic" : "enable"); };
        BlurDisabler::DisableImage = [this](bool dynamic) { calls_.push_back(dynamic ? "disable dynamic" : "disable"); };
    }
    void TearDown() override {
        // The world is emptied while the hooks still point at this live fixture, so a panel that
        // goes away here can still call them. They capture `this`, so they must be cleared before
        // the fixture is destroyed.
        engine::World::Instance().Reset();
        BlurDisabler::EnableImage = nullptr;
        BlurDisabler::DisableImage = nullptr;
        BlurDisabler::DisableBlur = false;
        StoreFixture::TearDown();
    }
    // A panel with a blurred background; its disabler wakes when the panel is activated.
    BlurDisabler* Panel(bool hideWithoutBlur) {
        auto* panel = GameObject::Create("Panel");
        // Kept inactive until the blur and the disabler's fields are set, since they are read on
        // activation.
        panel->SetActive(false);
        panel->AddComponent<engine::BackgroundBlur>()->SetRadius(12.0f);
        auto* disabler = panel->AddComponent<BlurDisabler>();
        disabler->disableWithoutBlur = hideWithoutBlur;
        disabler->imageColor = {0.1f, 0.2f, 0.3f, 1.0f};
        disabler->isDynamic = true;
        panel->SetActive(true);
        return disabler;
    }
    std::vector<std::string> calls_;
};

TEST_F(BlurDisablerTest, BlurOffHidesOrReplacesTheBackground) {
    Data::SetBoolSetting("disable_blur", true);
    BlurDisabler::CheckBlurDisable();
    auto* hidden = Panel(true);
    EXPECT_FALSE(hidden->Owner()->ActiveSelf());

    auto* plain = Panel(false);
    // One frame is allowed to pass before checking that the blur component has gone and its
    // replacement is there.
    engine::World::Instance().Step(0.016f);
    EXPECT_EQ(plain->Owner()->GetComponent<engine::BackgroundBlur>(), nullptr);
    auto* image = plain->Owner()->GetComponent<engine::RoundedImage>();
    ASSERT_NE(image, nullptr);
    // The replacement takes its radius from the blur it stands in for and its colour from the
    // disabler's imageColor.
    EXPECT_FLOAT_EQ(image->Radius(), 12.0f);
    EXPECT_EQ(image->GetColor(), engine::Color(0.1f, 0.2f, 0.3f, 1.0f));
    EXPECT_EQ(plain->GetImage(), image);
    EXPECT_TRUE(calls_.empty());  // no blurred picture to refresh
}

TEST_F(BlurDisablerTest, BlurOnRegistersWithTheRefreshWhileShown) {
    BlurDisabler::CheckBlurDisable();
    auto* disabler = Panel(false);
    auto* blur = disabler->Owner()->GetComponent<engine::BackgroundBlur>();
    EXPECT_EQ(disabler->GetImage(), blur);
    disabler->Owner()->SetActive(false);
    // Hiding the panel takes it off the refresh again, with the same dynamic flag it was
    // registered with.
    EXPECT_EQ(calls_, (std::vector<std::string>{"enable dynamic", "disable dynamic"}));
    disabler->SetColor({1, 0, 0, 0.5f});
    EXPECT_EQ(blur->GetColor(), engine::Color(1, 0, 0, 0.5f));
}

}  // namespace
