/*
 * Checks how the layout is fitted to the window and how often the blurred background is redrawn.
 * The fit is tested first as plain arithmetic, then through the running screen, where a change of
 * window or safe area is picked up on a following frame. The blur tests count visible backgrounds
 * and read the refresh rate that follows from them. Window size, safe-area source and refresh rate
 * are shared state outside the screen's objects, so a test that changes one can affect what runs
 * after it.
 */
#include "DesktopFixture.h"

#include "core/BlurDisabler.h"
#include "engine/BackgroundBlur.h"
#include "engine/RectTransform.h"
#include "shell/BlurController.h"
#include "shell/RectTransformScaler.h"
#include "shell/SafeAreaController.h"

using namespace shell;

namespace {

// The layout is at least 1600 by 900 and grows along one side. For 2400x1080, wider than 16:9, the
// height stays 900 and the width is 900 * 2400 / 1080 = 2000. For 1600x1200 the width stays 1600
// and the height becomes 1200. An upright 1080x2400 gives the same result as 2400x1080. With the
// safe flag the inner size counts: 900 * 2200 / 1080 = 1833.33.
TEST(ScreenFit, LayoutsWidenOrLengthenFromSixteenByNine) {
    struct Case {
        float sw, sh, w, h;
        bool safe;
        float width, height;
    };
    for (const Case c : {Case{2400, 1080, 2400, 1080, false, 2000, 900}, Case{1600, 1200, 1600, 1200, false, 1600, 1200},
                         Case{1080, 2400, 1080, 2400, false, 2000, 900}, Case{2400, 1080, 2200, 1080, true, 1833.33f, 900},
                         Case{1920, 1080, 1920, 1080, false, 1600, 900}, Case{2560, 1080, 2560, 1080, false, 2133.33f, 900}}) {
        const engine::Vector2 size = RectTransformScaler::FitSize(c.sw, c.sh, c.w, c.h, c.safe, true, true);
        EXPECT_NEAR(size.x, c.width, 0.05f) << c.sw << "x" << c.sh;
        EXPECT_NEAR(size.y, c.height, 0.05f) << c.sw << "x" << c.sh;
    }
    // A side of 0 (a minimised window) fits nothing, and never a NaN.
    EXPECT_EQ(RectTransformScaler::FitSize(0, 900, 0, 900, false, true, true), (engine::Vector2{0, 0}));
    EXPECT_EQ(RectTransformScaler::FitSize(1600, 900, 1600, 0, true, true, true), (engine::Vector2{0, 0}));
    const auto fit = RectTransformScaler::Fit({2400, 1080});
    EXPECT_NEAR(fit.rootSize.x, 2000, 0.05f);
    // Pixels for one layout unit: 2400 / 2000, the same as 1080 / 900.
    EXPECT_NEAR(fit.scale, 1.2f, 1e-4f);
}

class ScalingBlur : public DesktopFixture {};

TEST_F(ScalingBlur, TheWatchReFitsOnASafeAreaOrScreenChangeAndSkipsASideOfZero) {
    Load();
    auto* root = engine::World::Instance().Find("Canvas");
    ASSERT_TRUE(root);
    engine::LayoutSpace::SetWindowSize(2400, 1080);
    Frames(1);
    EXPECT_EQ(SafeAreaController::ScreenWidth, 2400);
    EXPECT_NEAR(engine::LayoutSpace::RootRect().width, 2000, 0.05f);
    engine::LayoutSpace::SetWindowSize(1600, 1200);
    Frames(1);
    EXPECT_NEAR(engine::LayoutSpace::RootRect().height, 1200, 0.05f);
    // A window side of 0 (minimised) re-fits nothing; the same size back fits once more.
    for (const auto& [w, h] : {std::pair{0, 1200}, std::pair{1600, 0}, std::pair{0, 0}}) {
        // The size from before the zero must survive in all three places: the root rectangle, the
        // stored screen size and the canvas object.
        engine::LayoutSpace::SetWindowSize(w, h);
        Frames(1);
        EXPECT_NEAR(engine::LayoutSpace::RootRect().width, 1600, 0.05f) << w << "x" << h;
        EXPECT_NEAR(engine::LayoutSpace::RootRect().height, 1200, 0.05f) << w << "x" << h;
        EXPECT_EQ(SafeAreaController::ScreenWidth, 1600);
        EXPECT_EQ(SafeAreaController::ScreenHeight, 1200);
        EXPECT_NEAR(root->Transform().SizeDelta().y, 1200, 0.05f);
    }
    engine::LayoutSpace::SetWindowSize(1600, 1200);
    Frames(1);
    EXPECT_NEAR(engine::LayoutSpace::RootRect().height, 1200, 0.05f);

    // A safe-area scaler re-fits when only the safe area changes (a notch turning away).
    auto* object = engine::GameObject::Create("SafePanel", root);
    auto* scaler = object->AddComponent<RectTransformScaler>();
    scaler->safeArea = true;
    engine::Rect area{0, 0, 1600, 1200};
    // The source reads the local by reference, so assigning to area below is enough to change what
    // the scaler sees.
    SafeAreaController::SafeAreaSource = [&] { return area; };
    Frames(2);
    area = {100, 0, 1400, 1200};
    Frames(1);
    EXPECT_NEAR(object->Transform().SizeDelta().x, 1600, 0.05f);
    // 1400x1200 is narrower than 16:9, so the width stays 1600 and the height grows to about 1371.
    EXPECT_NEAR(object->Transform().SizeDelta().y, 1600 * 1200 / 1400.0f, 0.05f);
    area = {0, 0, 0, 1200};  // a side of 0: the last fit stays, no NaN
    Frames(1);
    EXPECT_NEAR(object->Transform().SizeDelta().x, 1600, 0.05f);
    // The source refers to a local of this test and must be gone before the test returns.
    SafeAreaController::SafeAreaSource = nullptr;
}

TEST_F(ScalingBlur, MovingBackgroundsRefreshThirtyTimesASecondStillOnesFreeze) {
    Load();
    Seconds(0.7f);  // the start's burst is over
    EXPECT_FLOAT_EQ(engine::BackgroundBlur::MaxUpdatesPerSecond(), 0.0f);
    // The number of still backgrounds depends on the screen, so later checks compare with this
    // start value.
    const int still = BlurController::ActiveStaticImages();
    EXPECT_GT(still, 0) << "the backgrounds visible at the start are counted";
    // True counts a moving background, which keeps the blur refreshing; false counts a still one.
    BlurController::EnableImage(true);
    EXPECT_FLOAT_EQ(engine::BackgroundBlur::MaxUpdatesPerSecond(), 30.0f);
    BlurController::DisableImage(true);
    EXPECT_FLOAT_EQ(engine::BackgroundBlur::MaxUpdatesPerSecond(), 0.0f);
    BlurController::DisableImage(true);
    EXPECT_EQ(BlurController::ActiveDynamicImages(), 0) << "a count never goes below 0";
    BlurController::UpdateBlur();
    EXPECT_FLOAT_EQ(engine::BackgroundBlur::MaxUpdatesPerSecond(), 1.0f) << "a one-second burst";
    Seconds(1.1f);
    EXPECT_FLOAT_EQ(engine::BackgroundBlur::MaxUpdatesPerSecond(), 0.0f);
    // A panel opening and closing counts its background once each way.
    auto& d = *UIController::Instance;
    d.OpenSaleComponent(0);
    EXPECT_EQ(BlurController::ActiveStaticImages(), still + 1);
    d.CloseSalePanel();
    Seconds(0.5f);
    EXPECT_EQ(BlurController::ActiveStaticImages(), still);
}

TEST_F(ScalingBlur, WithTheSettingOffTheCallsChangeNothing) {
    Data::SetBoolSetting("dynamic_blur_refresh_rate", false);
    // 12 is none of the rates the controller sets in the test above (0, 1 and 30), so any write by
    // it would show.
    engine::BackgroundBlur::SetMaxUpdatesPerSecond(12);
    Load();
    BlurController::EnableImage(true);
    BlurController::EnableImage(false);
    EXPECT_FLOAT_EQ(engine::BackgroundBlur::MaxUpdatesPerSecond(), 12.0f);
    EXPECT_EQ(BlurController::ActiveDynamicImages(), 0);
    // The rate is static and outlives this test's screen, so it is set to 30 again.
    engine::BackgroundBlur::SetMaxUpdatesPerSecond(30);
}

}  // namespace
