/*
 * Drives the app windows of the game screen by direct calls and checks what opening, nesting,
 * closing, holding and fading leave behind. A test loads the screen, calls the controller, steps
 * time past the animation and then compares state, pause count and what is drawn. appOpened,
 * openedApp and openAppOnClose form that state, and an open app holds one pause on the clock until
 * it is closed. The waits matter, because an open call within the delay of the one before is
 * dropped.
 */
#include "DesktopFixture.h"

#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "shell/AppsManager.h"

using namespace shell;

namespace {

class DesktopApps : public DesktopFixture {};

TEST_F(DesktopApps, EveryTaskbarSlotHoldsAnAppAndTheManagerKnowsThem) {
    auto& d = Load();
    for (int slot = 0; slot < 13; ++slot) EXPECT_TRUE(d.GetApp(slot)) << slot;
    EXPECT_EQ(AppsManager::Creation, d.GetApp(0));
    EXPECT_EQ(AppsManager::ShopController, d.GetApp(10));
    EXPECT_EQ(AppsManager::Statistic, d.GetApp(11));
    EXPECT_EQ(AppsManager::Benchmarks, d.GetApp(12));
    // Only the first twelve have a taskbar button.
    EXPECT_TRUE(d.TaskbarButton(11));
    EXPECT_EQ(d.TaskbarButton(12), nullptr);
    // A slot outside the table registers nothing and opens nothing.
    TitleApp stray;
    stray.appID = 13;
    d.RegisterApp(&stray);
    EXPECT_EQ(d.GetApp(13), nullptr);
    // Both sides of the table are tried: 13 is one past the last slot, and -1 is the value
    // openAppOnClose holds when no app lies underneath.
    d.OpenApp(13);
    d.OpenApp(-1);
    EXPECT_FALSE(d.appOpened);
    EXPECT_EQ(Pauses(), 0);
}

TEST_F(DesktopApps, StateTableWithPauseCountsNestingAndTheThirdOpenRefused) {
    auto& d = Load();
    // The clock starts at speed 1, so the 0 seen while an app is open and the 1 after the last
    // close can both be put down to the pauses.
    Clock().TimeScaleButton(1);
    d.OpenApp(1);
    EXPECT_TRUE(d.appOpened);
    EXPECT_EQ(d.openedApp, 1);
    EXPECT_EQ(d.openAppOnClose, -1);
    EXPECT_EQ(Pauses(), 1);
    EXPECT_EQ(TimeController::TactSpeed, 0);

    // The zoom: a small square that grows, an opaque window once it has filled the screen.
    EXPECT_FLOAT_EQ(d.GetApp(1)->canvas->Transform().LocalScale().x, 0.1f);
    EXPECT_FLOAT_EQ(d.GetApp(1)->MaskMultiplier(), 0.267f);
    d.OpenApp(2);  // within the 0.5 s delay: dropped
    EXPECT_EQ(d.openedApp, 1);
    // 0.6 s outlasts the 0.5 s delay and the zoom, so the next open call is accepted.
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(d.GetApp(1)->canvas->Transform().LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(d.GetApp(1)->canvasGroup->Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(d.GetApp(1)->MaskMultiplier(), 20.0f);
    EXPECT_FALSE(DesktopDrawn(d)) << "the desktop stops drawing under a full-screen app";

    d.OpenApp(2);
    EXPECT_EQ(d.openedApp, 2);
    EXPECT_EQ(d.openAppOnClose, 1);
    EXPECT_EQ(Pauses(), 2);
    Seconds(0.6f);
    // Slot 2 lies over slot 1, so both places are taken. Neither way of opening a third app may
    // change the state or take another pause.
    d.OpenApp(3);
    d.OpenMarketApp(3);
    EXPECT_EQ(d.openedApp, 2) << "one level of nesting only";
    EXPECT_EQ(Pauses(), 2);

    // Closing the upper app moves the 1 from openAppOnClose to openedApp and gives back one pause
    // of two, so the game stays paused under app 1.
    d.CloseApp();
    EXPECT_EQ(d.openedApp, 1);
    EXPECT_EQ(d.openAppOnClose, -1);
    EXPECT_TRUE(d.appOpened);
    EXPECT_EQ(Pauses(), 1);
    Seconds(0.6f);
    EXPECT_FALSE(Shown(d, 2));
    EXPECT_TRUE(Shown(d, 1)) << "the app underneath stays as it was";
    EXPECT_FALSE(DesktopDrawn(d));

    d.CloseApp();
    EXPECT_FALSE(d.appOpened);
    EXPECT_TRUE(DesktopDrawn(d));
    EXPECT_EQ(Pauses(), 0);
    EXPECT_EQ(TimeController::TactSpeed, 1) << "the last close resumes the game";
    Seconds(0.6f);
    EXPECT_FALSE(Shown(d, 1));
    // openedApp keeps its number after the last close, so appOpened is the field that tells
    // whether an app is open.
    EXPECT_EQ(d.openedApp, 1) << "the last slot stays";
}

TEST_F(DesktopApps, OpeningTheShownAppAgainDoesNothing) {
    auto& d = Load();
    d.OpenApp(0);
    Seconds(0.6f);
    // If this counted as a nested open, openAppOnClose would become 0 and the single close below
    // would leave one pause held.
    d.OpenApp(0);
    d.OpenMarketApp(0);
    EXPECT_EQ(d.openAppOnClose, -1);
    EXPECT_EQ(Pauses(), 1);
    d.CloseApp();
    Seconds(0.6f);
    EXPECT_FALSE(d.appOpened);
    EXPECT_FALSE(Shown(d, 0));
    EXPECT_TRUE(DesktopDrawn(d));
    EXPECT_EQ(Pauses(), 0);
}

TEST_F(DesktopApps, CloseWithNoAppShownRepeatsTheLastClose) {
    auto& d = Load();
    Clock().TimeScaleButton(2);
    d.OpenApp(3);
    Seconds(0.6f);
    d.CloseApp();
    Seconds(0.6f);
    // The app was opened with speed button 2 in force. Changing to 1 before the next pause tells
    // the two apart: resuming at 1 shows that the speed came from the latest pause and not from
    // the app's.
    Clock().TimeScaleButton(1);
    Clock().Panel(true);  // another panel pauses, remembering normal speed
    d.CloseApp();          // no app shown: its Panel(false) ends that pause
    EXPECT_EQ(Pauses(), 0);
    EXPECT_EQ(TimeController::TactSpeed, 1);
    EXPECT_FALSE(d.appOpened);
}

TEST_F(DesktopApps, TapOpensAHoldOnlyShowsTheInfoPanel) {
    struct Case {
        float held;
        bool opens;
    };
    // The two holds lie on either side of the tap limit: 0.2 s still opens the app, 0.3 s no
    // longer does.
    for (const Case c : {Case{0.2f, true}, Case{0.3f, false}}) {
        auto& d = Load();
        d.AppPointerDown(2);
        d.AppPointerDown(3);  // a second press while one is recorded is ignored
        EXPECT_EQ(d.CurrentAppPointerDown(), 2);
        auto* info = d.GetApp(2)->infoPanel.Get();
        EXPECT_TRUE(info->Owner()->ActiveSelf());
        Seconds(c.held);
        // The alpha follows 3 * held - 0.25, which gives 0.35 after 0.2 s and 0.65 after 0.3 s.
        // The tolerance allows for time that moves in whole frames.
        EXPECT_NEAR(info->Alpha(), std::clamp(3 * c.held - 0.25f, 0.0f, 1.0f), 0.06f);
        d.AppPointerUp(2);
        EXPECT_EQ(d.appOpened, c.opens) << c.held;
        EXPECT_EQ(d.CurrentAppPointerDown(), -1);
        Seconds(0.6f);
        EXPECT_FALSE(info->Owner()->ActiveSelf()) << "the info panel fades out on release";
        EXPECT_EQ(d.GetApp(2)->infoTitle->GetText(), "Catalogue");
        engine::World::Instance().Reset();
    }
}

TEST_F(DesktopApps, FadeOpensWhenTheZoomIsOffAndAnAppOpenedDuringAFadeEndsShown) {
    Data::SetBoolSetting("disable_app_open_animation", true);
    auto& d = Load();
    d.OpenApp(4);
    // FromMarket is set although OpenApp was called and not OpenMarketApp: with the zoom off both
    // go through the fade.
    EXPECT_TRUE(d.FromMarket());
    EXPECT_FLOAT_EQ(d.AppDelay(), 0.0f) << "the fade sets no delay";
    Seconds(0.3f);  // at full black
    EXPECT_TRUE(Shown(d, 4));
    EXPECT_FALSE(DesktopDrawn(d));
    Seconds(0.6f);

    // Closed through the fade, and another app asked for while that fade still runs.
    d.CloseApp();
    // The fade needs about 0.3 s to reach black, so after 0.1 s app 4 is still on its way out when
    // app 5 is asked for. The final count of 1 shows that the close gave its pause back and the
    // open took a new one.
    Seconds(0.1f);
    d.OpenMarketApp(5);
    Seconds(1.0f);
    EXPECT_TRUE(d.appOpened);
    EXPECT_EQ(d.openedApp, 5);
    EXPECT_TRUE(Shown(d, 5)) << "an open app is visible, as its state says";
    EXPECT_FALSE(Shown(d, 4));
    EXPECT_FALSE(DesktopDrawn(d));
    EXPECT_EQ(Pauses(), 1);
}

TEST_F(DesktopApps, MenuButtonsOpenAppsUnlessTheirInfoIsShowing) {
    auto& d = Load();
    d.ClickMenuButton();
    EXPECT_EQ(Pauses(), 1);
    d.CloseMenuPanel();
    EXPECT_EQ(Pauses(), 0);
    d.AppPointerDown(1);  // holding slot 1 shows its info panel
    // Half a second is past the tap limit and slot 1 is not released in this test, so its info
    // panel still shows when the menu asks for slot 1. Slot 0 shows none and opens.
    Seconds(0.5f);
    d.OpenAppFromMenu(1);
    EXPECT_FALSE(d.appOpened);
    d.OpenAppFromMenu(0);
    EXPECT_TRUE(d.appOpened);
}

}  // namespace
