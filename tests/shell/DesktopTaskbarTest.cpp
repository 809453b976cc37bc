/*
 * Checks which apps stand on the taskbar, what the market offers for them and how the bar reacts
 * to being dragged. The settings AppAdded and AppUnlocked, each followed by a slot number, are the
 * shared state: tests write them before Load or change them through the desktop, then compare
 * buttons and market rows with them. Settings change at once while the widgets are animated, so
 * time is stepped before the widgets are read.
 */
#include "DesktopFixture.h"

#include "engine/Image.h"
#include "shell/AppItem.h"
#include "shell/TaskbarDrag.h"

using namespace shell;

namespace {

class DesktopTaskbar : public DesktopFixture {};

TEST_F(DesktopTaskbar, ButtonsFollowTheSettingsAndAddingOrRemovingChangesThemTogether) {
    auto& d = Load();
    // The expected start is slots 0 to 3 on the taskbar and 4 to 11 off it.
    for (int slot = 0; slot < 12; ++slot) EXPECT_EQ(d.TaskbarButton(slot)->Owner()->ActiveSelf(), slot < 4) << slot;
    d.AddApp(6);
    EXPECT_TRUE(Data::GetBoolSetting("AppAdded6"));
    EXPECT_TRUE(d.TaskbarButton(6)->Owner()->ActiveSelf());
    Seconds(0.6f);
    EXPECT_EQ(d.TaskbarButton(6)->Transform().SizeDelta(), (engine::Vector2{90, 90}));
    EXPECT_FLOAT_EQ(d.TaskbarButton(6)->GetColor().a, 1.0f);
    EXPECT_FALSE(engine::World::Instance().Find("Canvas/Taskbar/Image")) << "the flying icon is gone";
    d.RemoveApp(2);
    EXPECT_FALSE(Data::GetBoolSetting("AppAdded2"));
    Seconds(0.3f);
    EXPECT_FALSE(d.TaskbarButton(2)->Owner()->ActiveSelf());
}

TEST_F(DesktopTaskbar, MarketRowsOfferOnlyWhatIsUnlocked) {
    // Written before Load so that the market is built on them: slots 0 to 5 are unlocked, 6 to 11
    // locked. Slot 9 is then both locked and added, to show that the lock wins and even the remove
    // button stays hidden.
    for (int i = 0; i < 12; ++i) Data::SetBoolSetting("AppUnlocked" + std::to_string(i), i < 6);
    Data::SetBoolSetting("AppAdded9", true);  // locked, yet on the taskbar
    auto& d = Load();
    d.ClickAddApps();
    Seconds(0.3f);
    ASSERT_EQ(d.AddApps().size(), 12u);
    auto* locked = d.AddApps()[9].Get();
    EXPECT_TRUE(locked->lockOverlay->ActiveSelf());
    EXPECT_FALSE(locked->openButton->ActiveSelf());
    EXPECT_FALSE(locked->downloadButton->Owner()->ActiveSelf());
    EXPECT_FALSE(locked->removeButton->Owner()->ActiveSelf());
    auto* added = d.AddApps()[1].Get();
    EXPECT_TRUE(added->removeButton->Owner()->ActiveSelf());
    EXPECT_FALSE(added->downloadButton->Owner()->ActiveSelf());
    EXPECT_EQ(added->titleText->GetText(), "Research");
    added->Delete();
    Seconds(0.4f);
    EXPECT_FALSE(Data::GetBoolSetting("AppAdded1"));
    EXPECT_TRUE(added->downloadButton->Owner()->ActiveSelf());
    EXPECT_FALSE(added->removeButton->Owner()->ActiveSelf());
    d.ShowAppNotification({1, "gone"});
    EXPECT_EQ(d.QueuedAppNotifications(), 0u) << "its notices are no longer queued";
    d.AddApps()[4]->Open();
    EXPECT_TRUE(d.appOpened);
    EXPECT_TRUE(d.FromMarket());
}

TEST(TaskbarSides, ListsClearAWideTaskbarOnScreensOf16By9OrNarrower) {
    struct Case {
        float w, h;
        bool shown;
        float taskbar, bottom;
    };
    // At 1600x900 a bar 1000 wide lifts the lists to 160, while a hidden bar or one of 600 leaves
    // them at 25. 2400x1080 is wider than 16:9 (2.22 against 1.78), so even a bar of 1200 changes
    // nothing there. The last two screens are narrower and get 160.
    for (const Case c : {Case{1600, 900, true, 1000, 160}, Case{1600, 900, false, 1000, 25}, Case{1600, 900, true, 600, 25},
                         Case{2400, 1080, true, 1200, 25}, Case{1600, 1200, true, 950, 160}, Case{1080, 2400, true, 1400, 160}})
        EXPECT_FLOAT_EQ(TaskbarDrag::SidePanelsBottom(c.w, c.h, c.shown, c.taskbar), c.bottom) << c.w << "x" << c.h << " " << c.taskbar;
}

TEST_F(DesktopTaskbar, ReleasingADragBelow30HidesTheTaskbar) {
    auto& d = Load();
    auto* drag = d.taskbarDrag.Get();
    // The two values lie on either side of the limit, and 30 itself counts as shown. As the hiding
    // case runs first, the second drag starts from a hidden bar and has to bring it back.
    for (const auto& [y, shown] : {std::pair{29.9f, false}, std::pair{30.0f, true}}) {
        drag->BeginDragAt(drag->Transform().AnchoredPosition().y);  // the pointer takes the bar where it is
        drag->DragTo(y);
        EXPECT_FLOAT_EQ(drag->Transform().AnchoredPosition().y, y);
        drag->EndDrag();
        // The release settles the state at once; the bar then needs the time below to slide to its
        // resting place.
        EXPECT_EQ(drag->Opened(), shown) << y;
        Seconds(0.4f);
        EXPECT_FLOAT_EQ(drag->Transform().AnchoredPosition().y, shown ? TaskbarDrag::ShownY : TaskbarDrag::HiddenY);
        EXPECT_EQ(drag->handle->ActiveSelf(), !shown);
    }
    drag->BeginDragAt(0);
    drag->DragTo(500);
    EXPECT_FLOAT_EQ(drag->Transform().AnchoredPosition().y, TaskbarDrag::ShownY) << "the drag is kept within its range";
}

}  // namespace
