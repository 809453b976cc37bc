/*
 * Plays the camera preview animations on a simulated clock and samples them at their turning
 * points. A preview picks its animation from cameraType when it is activated, and showing it again
 * restarts it. The clock moves in steps of 0.05 seconds, so the mid-animation values are compared
 * with a tolerance.
 */
#include <gtest/gtest.h>

#include "core/CameraAnimator.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace {

using engine::GameObject;
using engine::World;

struct CameraAnimatorTest : ::testing::Test {
    void SetUp() override { World::Instance().Reset(); }
    void TearDown() override { World::Instance().Reset(); }
    CameraAnimator* Preview(int type) {
        auto* object = GameObject::Create("Preview");
        // cameraType has to be set while the object is inactive, because activation starts the
        // animation of that type.
        object->SetActive(false);
        object->AddComponent<CameraAnimator>()->cameraType = type;
        object->SetActive(true);
        return object->GetComponent<CameraAnimator>();
    }
};

TEST_F(CameraAnimatorTest, ZoomPulsesTheWidthAndReturns) {
    auto* preview = Preview(0);
    auto& rect = preview->Owner()->Transform();
    EXPECT_FLOAT_EQ(rect.SizeDelta().x, 110.0f);
    World::Instance().Advance(0.6f, 0.05f);
    // The width peaks at 150 around 0.6 seconds and is back at 110 by 1.4 seconds.
    EXPECT_NEAR(rect.SizeDelta().x, 150.0f, 0.5f);
    World::Instance().Advance(0.8f, 0.05f);
    EXPECT_NEAR(rect.SizeDelta().x, 110.0f, 0.01f);

    // Shown again: starts over from its initial state.
    preview->Owner()->SetActive(false);
    // A width the animation does not produce, so that 110 afterwards can only come from the reset
    // on activation.
    rect.SetSizeDelta({300.0f, 0.0f});
    preview->Owner()->SetActive(true);
    EXPECT_FLOAT_EQ(rect.SizeDelta().x, 110.0f);
}

TEST_F(CameraAnimatorTest, FlashAndSweeps) {
    auto* flash = Preview(2);
    auto* group = flash->Owner()->GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
    auto* sweep = Preview(3);
    EXPECT_EQ(sweep->Owner()->Transform().AnchoredPosition(), engine::Vector2(12.5f, 0.0f));
    // Both previews run on the same clock: at 1.0 second each is at its far end, and at 2.2
    // seconds both are back where they began.
    World::Instance().Advance(1.0f, 0.05f);
    EXPECT_NEAR(group->Alpha(), 0.6f, 1e-4);
    EXPECT_NEAR(sweep->Owner()->Transform().AnchoredPosition().x, -12.5f, 1e-4);
    World::Instance().Advance(1.2f, 0.05f);
    EXPECT_NEAR(group->Alpha(), 0.0f, 1e-4);
    EXPECT_NEAR(sweep->Owner()->Transform().AnchoredPosition().x, 12.5f, 1e-4);
}

}  // namespace
