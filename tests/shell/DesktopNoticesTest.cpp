/*
 * Runs the desktop's notices on simulated time and compares what is on screen with what is still
 * queued. Each test loads the desktop, hands it notices through the Show calls, steps time with
 * Frames or Seconds and then reads widgets and queue sizes. Waits are probed on both sides, just
 * short of the limit and just past it, so a changed delay fails one of the two checks.
 */
#include "DesktopFixture.h"

#include "engine/Canvas.h"
#include "engine/Image.h"
#include "core/Variables.h"
#include "shell/Office.h"

using namespace shell;

namespace {

class DesktopNotices : public DesktopFixture {
protected:
    // An unset reference counts as not showing. ActiveSelf looks at the group's own object, so a
    // hidden parent would go unnoticed.
    static bool Showing(const engine::Ref<engine::CanvasGroup>& group) { return group && group->Owner()->ActiveSelf(); }
};

TEST_F(DesktopNotices, GeneralNoticesWaitForTheDesktopAndShowOneEvery3_25Seconds) {
    auto& d = Load();
    d.OpenApp(1);
    for (const char* title : {"a", "b", "c"}) d.ShowNotification({title, "text", nullptr});
    Seconds(5);
    EXPECT_EQ(d.QueuedNotifications(), 3u) << "they stay queued while an app is open";
    d.CloseApp();
    Frames(1);
    EXPECT_EQ(d.notificationTitle->GetText(), "a");
    EXPECT_EQ(d.QueuedNotifications(), 2u);
    // At 3.2 s after "a" the wait of 3.25 s still holds; the next 0.1 s brings the clock to 3.3 s
    // and lets "b" through.
    Seconds(3.2f);
    EXPECT_EQ(d.QueuedNotifications(), 2u);
    Seconds(0.1f);
    EXPECT_EQ(d.notificationTitle->GetText(), "b");
    Seconds(3.3f);
    EXPECT_EQ(d.notificationTitle->GetText(), "c");
    EXPECT_EQ(d.QueuedNotifications(), 0u);
}

TEST_F(DesktopNotices, ProgressNoticeShowsUnderAnAppAndTheGeneralOneFollowsAfterIt) {
    auto& d = Load();
    d.OpenApp(1);
    d.ShowNotification({"general", "", nullptr});
    d.ShowProgressNotification({"progress", nullptr, {1, 0, 0, 1}, {0, 0, 1, 1}});
    Frames(1);
    EXPECT_TRUE(Showing(d.progressNotificationCg));
    EXPECT_EQ(d.progressNotificationText->GetText(), "progress");
    EXPECT_FLOAT_EQ(d.NotificationDelay(), 3.0f);
    // 0.6 s under the app and 2.3 s after it make 2.9 s, so the delay also runs down while an app
    // is open. Another 0.2 s passes the 3 s mark.
    Seconds(0.6f);
    d.CloseApp();
    Seconds(2.3f);  // 2.9 s after the progress notice
    EXPECT_EQ(d.QueuedNotifications(), 1u);
    Seconds(0.2f);
    EXPECT_EQ(d.QueuedNotifications(), 0u) << "the general notice shows 3 s after the progress one";
    EXPECT_EQ(d.notificationTitle->GetText(), "general");
}

TEST_F(DesktopNotices, AppNoticesNeedTheirAppOnTheTaskbarAndOpenItWhenTapped) {
    auto& d = Load();
    d.ShowAppNotification({7, "not on the taskbar"});
    EXPECT_EQ(d.QueuedAppNotifications(), 0u);
    d.AddApp(7);
    EXPECT_EQ(d.QueuedAppNotifications(), 0u) << "re-adding the app does not bring it back";
    d.ShowAppNotification({2, "news"});
    EXPECT_EQ(d.QueuedAppNotifications(), 1u);
    Seconds(2.9f);
    EXPECT_EQ(d.QueuedAppNotifications(), 1u) << "no app notice in the screen's first 3 s";
    Seconds(0.2f);
    EXPECT_EQ(d.appNotificationText->GetText(), "news");
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(d.TaskbarPing(2)->Alpha(), 1.0f);
    d.ClickAppNotification();
    EXPECT_TRUE(d.appOpened);
    EXPECT_EQ(d.openedApp, 2);
    EXPECT_FALSE(d.FromMarket()) << "it opens with the zoom";
}

TEST_F(DesktopNotices, TrackTitleAndAppNoticesShareTheirDelay) {
    auto& d = Load();
    // Gets past the screen's first 3 s, in which no app notice shows, so the wait measured below
    // comes from the title alone.
    Seconds(3.1f);
    d.ShowMusic("First track");
    EXPECT_EQ(d.musicText->GetText(), "First track");
    d.ShowAppNotification({0, "waits"});
    Seconds(3.2f);
    EXPECT_EQ(d.QueuedAppNotifications(), 1u) << "an app notice due during a title waits 3.25 s after it began";
    Seconds(0.1f);
    EXPECT_EQ(d.QueuedAppNotifications(), 0u);
    d.ShowMusic("Second track");
    EXPECT_EQ(d.musicText->GetText(), "First track") << "a title within 3.25 s of an app notice is dropped";
}

TEST_F(DesktopNotices, ExpensePopUpsThreeAtATimeAndTheirTimeStandsUnderAnApp) {
    auto& d = Load();
    for (int i = 0; i < 4; ++i) d.ShowExpenses("Monthly expenses", 1'250'000 + i);
    // The amount goes in as a positive number; the pop-up adds the minus sign and shortens
    // 1'250'000 to 1.25m.
    EXPECT_EQ(d.expensesTexts[0]->GetText(), "Monthly expenses: -1.25m$");
    EXPECT_TRUE(d.ExpenseShown(2));
    int shown = 0;
    for (auto& t : d.expensesTexts) shown += t->Owner()->ActiveSelf();
    EXPECT_EQ(shown, 3) << "a fourth pop-up is dropped";

    Seconds(2.4f);
    EXPECT_FALSE(d.ExpenseShown(0));
    EXPECT_FALSE(d.ExpenseShown(2)) << "one collapse starts per frame; all three are gone by now";

    d.OpenApp(1);
    d.ShowExpenses("Marketing", 86'000);
    Seconds(5);
    EXPECT_TRUE(d.ExpenseShown(0)) << "its 2 s are desktop time";
    d.CloseApp();
    // The 5 s under the app count for nothing: 1.9 s of desktop time is below the 2 s limit, and
    // 0.5 s more leaves room for the collapse as well.
    Seconds(1.9f);
    EXPECT_TRUE(d.ExpenseShown(0));
    Seconds(0.5f);
    EXPECT_FALSE(d.ExpenseShown(0));
}

TEST_F(DesktopNotices, ClicksRunTheStoredActionOfTheirKind) {
    auto& d = Load();
    int clicked = 0;
    // The counter is captured by reference, so the stored actions must not run after this test
    // ends. Steps of 1 and 10 make the total tell which action ran: 1 after the first click, 11
    // after both.
    d.ShowNotification({"t", "x", nullptr, [&] { ++clicked; }});
    d.ShowProgressNotification({"p", nullptr, {1, 1, 1, 1}, {1, 1, 1, 1}, [&] { clicked += 10; }});
    Frames(1);
    d.ClickNotification();
    EXPECT_EQ(clicked, 1);
    Seconds(3.4f);
    d.ClickProgressNotification();
    EXPECT_EQ(clicked, 11);
}

}  // namespace
