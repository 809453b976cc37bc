// The mock desktop's settings, calendar and clock apps, headless; the device's clock is injected.
#include <gtest/gtest.h>

#include "OSDesktopFixture.h"
#include "engine/AudioSource.h"
#include "engine/GridLayoutGroup.h"
#include "engine/Image.h"
#include "engine/ScrollRect.h"
#include "engine/InputField.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "previews/AlarmRow.h"
#include "previews/CalendarApp.h"
#include "previews/ClockApp.h"
#include "previews/OSSettingRow.h"
#include "previews/OSSettingsApp.h"
#include "previews/OSWallpaperTile.h"

using engine::Color;

// The body is empty, so the tests share no state of their own; gtest makes a fresh fixture object
// for each test.
class OSDesktopApps : public OSDesktopFixture {};

// ---- settings ----------------------------------------------------------------------------------------

TEST_F(OSDesktopApps, TheDarkThemeSwitchRestylesSettingsInPlaceAndClosesTheOthers) {
    auto& shell = Desktop(Sample());
    // Two windows are open before the first switch: settings, whose own row does the switching,
    // and app 1, which stands for the others that must close.
    shell.OpenApp(3, false);
    shell.OpenApp(1, false);
    auto& settings = AppOf<OSSettingsApp>(3);
    auto* theme = settings.rows[0]->toggleObject.Get();
    ASSERT_TRUE(settings.rows[0]->Owner()->ActiveSelf());
    // Dark, light and dark again covers both directions and a repeat. App 1 is opened anew at the
    // top of the pass because the switch before it closed that window; without this the later
    // passes would prove nothing.
    for (bool dark : {true, false, true}) {
        shell.OpenApp(1, false);
        theme->SetIsOn(dark);
        EXPECT_EQ(shell.isLight, !dark);
        EXPECT_TRUE(Window(3).active) << dark;
        EXPECT_TRUE(Window(3).Owner()->ActiveSelf()) << dark;
        EXPECT_FALSE(Window(1).active) << dark;
        // The expected colour is read from the window's own two fields, so a new palette does not
        // break the test; comparing the red channel is enough while the two backgrounds differ in
        // red.
        EXPECT_EQ(Window(3).backgroundImage->GetColor().r, (dark ? Window(3).darkBgColor : Window(3).lightBgColor).r) << dark;
        EXPECT_EQ(settings.rows[1]->title->GetColor(), dark ? Color::White() : (Color{50.0f / 255.0f, 50.0f / 255.0f, 50.0f / 255.0f, 1}));
        EXPECT_EQ(theme->IsOn(), dark);
    }
}

TEST_F(OSDesktopApps, WithoutADarkThemeItsRowIsHiddenAndTilesGoUpToTheOfferedWallpaper) {
    auto d = Sample();
    // The design has to be changed before Desktop(d) builds the shell from it.
    d.darkThemeAvailable = false;
    d.wallpapersAvailable = 2;
    auto& shell = Desktop(d);
    shell.OpenApp(3, false);
    auto& settings = AppOf<OSSettingsApp>(3);
    EXPECT_FALSE(settings.rows[0]->Owner()->ActiveSelf());
    // A tile exists for every wallpaper of the shell and the surplus ones are switched off, so the
    // tiles on show must be counted by their active state, not by the size of the list.
    ASSERT_EQ(settings.tiles.size(), shell.wallpapers.size());
    int shown = 0;
    for (auto& tile : settings.tiles) shown += tile->Owner()->ActiveSelf() ? 1 : 0;
    // The limit is the highest index on offer, not a count: with 2, tiles 0, 1 and 2 stay visible,
    // which makes three.
    EXPECT_EQ(shown, 3);
    // The check mark moves to the current wallpaper only when the picker opens.
    settings.ButtonClick(6);
    Seconds(0.3f);
    EXPECT_TRUE(settings.tiles[0]->checkmarkImage->Owner()->ActiveSelf());
    // Choosing a tile does two things: it sets the wallpaper to the tile's index and leads back to
    // the settings list. The check mark is still on tile 0 at that point.
    settings.tiles[2]->Click();
    Seconds(0.3f);
    EXPECT_EQ(shell.wallpaperID, 2);
    EXPECT_TRUE(settings.settingsScrollViewCg->Owner()->ActiveSelf());
    EXPECT_TRUE(settings.tiles[0]->checkmarkImage->Owner()->ActiveSelf());
    settings.ButtonClick(6);
    // No time passes between the click and this check, so the marks have to be moved in the click
    // itself and not by the opening animation.
    EXPECT_FALSE(settings.tiles[0]->checkmarkImage->Owner()->ActiveSelf());
    EXPECT_TRUE(settings.tiles[2]->checkmarkImage->Owner()->ActiveSelf());
}

TEST_F(OSDesktopApps, SoundsOffMutesToastsNotificationsOffDropsThemAndNightShiftStays) {
    auto& shell = Desktop(Sample());
    shell.OpenApp(3, false);
    auto& settings = AppOf<OSSettingsApp>(3);
    // Sound and notifications are separate switches. This one sets the volume to zero and lets the
    // toast appear all the same, as the next two checks show.
    settings.rows[3]->toggleObject->SetIsOn(false);
    EXPECT_FLOAT_EQ(shell.notificationAudioSource->Volume(), 0.0f);
    shell.ShowNotification("A", "a", nullptr, true, nullptr, nullptr);
    EXPECT_TRUE(shell.NotificationPanel()->Owner()->ActiveSelf());
    settings.rows[4]->toggleObject->SetIsOn(false);
    EXPECT_FALSE(shell._notificationsEnabled);
    settings.rows[5]->toggleObject->SetIsOn(true);
    EXPECT_TRUE(settings.nightShiftObject->ActiveSelf());
    // The night shift object must outlive the window that switched it on, so closing settings may
    // not reset it.
    Window(3).CloseApp();
    EXPECT_TRUE(settings.nightShiftObject->ActiveSelf());
}

// ---- calendar ----------------------------------------------------------------------------------------

TEST_F(OSDesktopApps, MonthsStartOnTheMondayOnOrBeforeTheFirst) {
    // A view holds the grey lead days of the month before plus the days of the month itself, with
    // nothing after the last day; cells is that sum.
    struct Case { int year, month; std::size_t cells; CalendarApp::Date first; };
    // May 2026 begins on a Friday: four lead days from 27 April plus 31 give 35. June 2026 and
    // February 2027 begin on a Monday and have no lead. March 2026 begins on a Sunday, the longest
    // lead: 6 + 31 = 37. February 2028 has one lead day and 29 of its own, so 30.
    for (const Case& c : {Case{2026, 6, 30, {2026, 6, 1}}, Case{2026, 5, 35, {2026, 4, 27}}, Case{2026, 3, 37, {2026, 2, 23}},
                          Case{2027, 2, 28, {2027, 2, 1}}, Case{2026, 11, 36, {2026, 10, 26}}, Case{2028, 2, 30, {2028, 1, 31}}}) {
        const auto dates = CalendarApp::MonthDates(c.year, c.month);
        EXPECT_EQ(dates.size(), c.cells) << c.year << "." << c.month;
        EXPECT_EQ(dates.front(), c.first) << c.year << "." << c.month;
        EXPECT_EQ(dates.back().day, CalendarApp::DaysInMonth(c.year, c.month));
    }
    // Century years are leap years only when 400 divides them: 2000 is one, 2100 is not, though 4
    // divides both.
    EXPECT_EQ(CalendarApp::DaysInMonth(2100, 2), 28);
    EXPECT_EQ(CalendarApp::DaysInMonth(2000, 2), 29);
}

TEST_F(OSDesktopApps, TodayIsRedInItsOwnMonthOnlyAndGreyWins) {
    // Two lead days put the 1st of July at index 2, so day n sits at index n + 1 and the 27th at
    // 28.
    SetClock(2026, 7, 27, 10, 0, 0);  // a Monday; the July view starts on 29 June
    auto& shell = Desktop(Sample());
    shell.OpenApp(5, false);
    auto& calendar = AppOf<CalendarApp>(5);
    EXPECT_EQ(calendar.titleDate->GetText(), "2026, July");
    EXPECT_EQ(calendar._buttons[0].text->GetColor(), (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(calendar._buttons[28].text->GetColor(), (Color{1, 0, 0, 1}));  // the 27th
    // July takes 2 + 31 = 33 cells, which fit in five weeks and get the wide row spacing.
    EXPECT_EQ(calendar.dateParent->Spacing(), (engine::Vector2{20, 10}));
    // Today in the next month's grey lead, and in another year: never red.
    SetClock(2026, 6, 29, 10, 0, 0);
    calendar.SetDate();
    EXPECT_EQ(calendar._buttons[0].text->GetColor(), (Color{0.5f, 0.5f, 0.5f, 1}));
    // June has no lead, so here day n sits at index n - 1 and index 28 is the 29th, the new today.
    calendar.ChangeMonth(-1);
    EXPECT_EQ(calendar.titleDate->GetText(), "2026, June");
    EXPECT_EQ(calendar._buttons[28].text->GetColor(), (Color{1, 0, 0, 1}));
    // Twelve steps lead to June 2027, where month and day match today but the year does not, so
    // the comparison must include the year.
    for (int i = 0; i < 12; ++i) calendar.ChangeMonth(1);
    for (auto& cell : calendar._buttons) EXPECT_NE(cell.text->GetColor(), (Color{1, 0, 0, 1}));
    // The month is counted from 1. March 2026 needs 37 cells and so a sixth week, for which the
    // rows move closer together; SetDate has to run for the fields to take effect.
    calendar._year = 2026;
    calendar._month = 3;
    calendar.SetDate();
    EXPECT_EQ(calendar.dateParent->Spacing(), (engine::Vector2{20, 5}));
}

TEST_F(OSDesktopApps, AGreyCellsNoteBelongsToTheEarlierDateAndAnEmptiedNoteIsDeleted) {
    SetClock(2026, 7, 10, 10, 0, 0);
    auto& shell = Desktop(Sample());
    shell.OpenApp(5, false);
    auto& calendar = AppOf<CalendarApp>(5);
    calendar.OnButtonClick(1);  // 30 June in the July view
    EXPECT_EQ(calendar.titleDate->GetText(), "2026, June, 30");
    calendar.noteInput->SetText("Launch review");
    // Leaving the panel is what stores the text; the input alone changes nothing in the note list.
    calendar.HideNotes();
    ASSERT_EQ(calendar._notesData.size(), 1u);
    EXPECT_EQ(calendar._notesData[0].Note, "Launch review");
    // The note is kept under the full date and not under the cell, so the same note is found at
    // index 1 in July and at index 29 in June.
    EXPECT_EQ(calendar._notesData[0].Date, (CalendarApp::Date{2026, 6, 30}));
    EXPECT_TRUE(calendar._buttons[1].isNoted->ActiveSelf());
    calendar.ChangeMonth(-1);
    EXPECT_TRUE(calendar._buttons[29].isNoted->ActiveSelf());  // 30 June in its own month
    calendar.OnButtonClick(29);
    EXPECT_EQ(calendar.noteInput->GetText(), "Launch review");
    calendar.noteInput->SetText("");
    calendar.HideNotes();
    EXPECT_TRUE(calendar._notesData.empty());
    // Closing with the panel open saves as the back control does.
    calendar.OnButtonClick(3);
    calendar.noteInput->SetText("Dentist");
    // HideNotes is not called here, so the close itself has to store the text, under the 4th of
    // June in this view.
    Window(5).CloseApp();
    ASSERT_EQ(calendar._notesData.size(), 1u);
    EXPECT_EQ(calendar._notesData[0].Note, "Dentist");
}

TEST_F(OSDesktopApps, NotesAndSwipesByAppLevel) {
    auto d = Sample();
    // The levels are indexed by app id, and 5 is the calendar. At level 2 a day click opens no
    // notes, while swiping and the arrows work.
    d.appLevels[5] = 2;
    auto& shell = Desktop(d);
    shell.OpenApp(5, false);
    auto& calendar = AppOf<CalendarApp>(5);
    calendar.OnButtonClick(3);
    EXPECT_FALSE(calendar.NotesOpen());
    EXPECT_TRUE(calendar.scrollView->Horizontal());
    EXPECT_TRUE(calendar.arrow->ActiveSelf());
    // The latch: set at creation, so the view must come to rest before the first swipe counts.
    auto& content = calendar.contentScroll->Transform();
    // A swipe is imitated by placing the content and calling the scroll handler by hand; the
    // handler judges by the content's position, so the default argument is enough.
    auto swipe = [&](float x) {
        content.SetAnchoredPosition({x, 0});
        calendar.ScrollViewChanged({});
    };
    // This first swipe is swallowed and the month stays 6. After a rest at 0 the same distance
    // counts and gives 7, and moving on to -160 without another rest adds no second step.
    swipe(-150);
    EXPECT_EQ(calendar._month, 6);
    swipe(0);
    swipe(-150);
    EXPECT_EQ(calendar._month, 7);
    swipe(-160);
    EXPECT_EQ(calendar._month, 7);
    // Rest is a range around zero, since 5 releases the latch too. A positive offset then goes
    // back a month, as a negative one goes forward.
    swipe(5);
    swipe(150);
    EXPECT_EQ(calendar._month, 6);
    d.appLevels[5] = 1;
    // The same shell takes the new design in place, so the calendar reference from above is still
    // the one to check.
    shell.InitializeOS(d, true);
    shell.OpenApp(5, false);
    EXPECT_FALSE(calendar.scrollView->Horizontal());
    EXPECT_FALSE(calendar.arrow->ActiveSelf());
}

// ---- clock -------------------------------------------------------------------------------------------

TEST_F(OSDesktopApps, TheStopwatchCountsInDoubleAndTheTimerShowsPartSecondsUp) {
    EXPECT_EQ(ClockApp::StopwatchText(1.5), "00:00:01.50");
    // 90061.25 s is 86400 + 3600 + 60 + 1.25.
    EXPECT_EQ(ClockApp::StopwatchText(90061.25), "01:01:01.25");  // a day is dropped
    // Rounding up keeps the display from showing zero while time remains: 59.2 becomes 60 and so a
    // full minute, and 0.001 becomes one second.
    EXPECT_EQ(ClockApp::TimerText(59.2), "00:01:00");
    EXPECT_EQ(ClockApp::TimerText(60), "00:01:00");
    EXPECT_EQ(ClockApp::TimerText(0.001), "00:00:01");
    struct Fields { const char *h, *m, *s; double seconds; };
    // Empty, non-numeric and negative fields count as 0 one by one, so "1", "-5", "30" gives 3600
    // + 0 + 30. Hours too large for an int are held at 2147483647 and multiplied as a double,
    // which avoids an integer overflow.
    for (const Fields& f : {Fields{"0", "1", "0", 60}, Fields{"", "x", "-3", 0}, Fields{"1", "-5", "30", 3630},
                            Fields{"99999999999", "0", "0", 2147483647.0 * 3600}})
        EXPECT_DOUBLE_EQ(ClockApp::TimerSeconds(f.h, f.m, f.s), f.seconds) << f.h << " " << f.m << " " << f.s;

    auto& shell = Desktop(Sample());
    shell.OpenApp(0, false);
    auto& clock = AppOf<ClockApp>(0);
    clock.OpenSection(1);
    clock.StopwatchStartClick();
    // 90 frames make 1.5 s on the virtual clock, which is 60 frames a second.
    Frames(90);
    EXPECT_EQ(clock.stopwatchText->GetText(), "00:00:01.50");
    clock.StopwatchPauseClick();
    EXPECT_TRUE(clock.stopwatchButtons[2]->Owner()->ActiveSelf());
    // Hidden, nothing counts; closed, it is cleared.
    clock.StopwatchStartClick();
    Window(0).HideApp();
    Seconds(1);
    // The stopwatch was running when the window was hidden, so a second has passed without being
    // counted. The tolerance allows for the sum of 90 frame times; after the close the value is
    // set to 0 and can be compared exactly.
    EXPECT_NEAR(clock._stopwatchTime, 1.5, 1e-6);
    shell.OpenApp(0, false);
    Window(0).CloseApp();
    EXPECT_EQ(clock._stopwatchTime, 0);
    EXPECT_EQ(clock.stopwatchText->GetText(), "00:00:00.00");
}

TEST_F(OSDesktopApps, TheTimerReadsItsFieldsWhenIdleAndRingsWithALoopingToast) {
    auto& shell = Desktop(Sample());
    shell.OpenApp(0, false);
    auto& clock = AppOf<ClockApp>(0);
    clock.OpenSection(2);
    for (auto& f : clock.timerInputs) f->SetText("0");
    clock.TimerStartClick();
    // A total of zero does not start the timer; otherwise it would ring at once.
    EXPECT_FALSE(clock._timerRun);
    clock.timerInputs[1]->SetText("1");
    clock.TimerStartClick();
    EXPECT_TRUE(clock._timerRun);
    EXPECT_EQ(clock.timerText->GetText(), "00:01:00");
    Seconds(30);
    clock.TimerPauseClick();
    clock.timerInputs[1]->SetText("5");  // a paused timer resumes without reading the fields
    clock.TimerStartClick();
    // 30 + 29.5 s of the minute have run, and the half second left is shown as a full one. Had the
    // resume read the fields, the display would stand near five minutes.
    Seconds(29.5f);
    EXPECT_EQ(clock.timerText->GetText(), "00:00:01");
    EXPECT_FALSE(shell.NotificationPanel()->Owner()->ActiveSelf());
    // This step crosses zero: the toast appears, the timer stops and the input fields come back
    // for the next start.
    Seconds(1.0f);
    EXPECT_TRUE(shell.NotificationPanel()->Owner()->ActiveSelf());
    EXPECT_EQ(shell.notificationTitles[2]->GetText(), "Timer");
    EXPECT_TRUE(shell.notificationAudioSource->Loop());
    EXPECT_FALSE(clock._timerRun);
    EXPECT_TRUE(clock.timerInputsLayout->ActiveSelf());
    // A further five seconds must not take the toast away while its sound loops.
    Seconds(5);
    EXPECT_TRUE(shell.NotificationPanel()->Owner()->ActiveSelf());
}

TEST_F(OSDesktopApps, AlarmsRingOnceInTheirMinuteWhenEnabled) {
    // Two seconds before the alarm minute, so the first steps also show that nothing rings early.
    SetClock(2026, 6, 29, 7, 29, 58);
    auto& shell = Desktop(Sample());
    shell.OpenApp(0, false);
    auto& clock = AppOf<ClockApp>(0);
    clock.OpenSection(3);
    for (int i = 0; i < 4; ++i) clock.AddNewAlarmClick();
    auto& rows = clock._alarmObjects;
    // EditTime reads both fields and writes the corrected time back into them, so it is called
    // after both are filled.
    auto set = [&](int i, const char* h, const char* m) {
        rows[static_cast<std::size_t>(i)]->hourInput->SetText(h);
        rows[static_cast<std::size_t>(i)]->minuteInput->SetText(m);
        rows[static_cast<std::size_t>(i)]->EditTime();
    };
    set(0, "7", "30");
    rows[0]->nameInput->SetText("Stand-up");
    rows[0]->EditTitle();
    rows[0]->toggle->SetIsOn(true);
    set(1, "07", "30");  // due too, but switched off
    set(2, "25", "75");
    // Hour and minute are limited separately: 25 becomes 23 and 75 becomes 59.
    EXPECT_EQ(rows[2]->hourInput->GetText(), "23");
    EXPECT_EQ(rows[2]->minuteInput->GetText(), "59");
    set(2, "-3", "5");
    EXPECT_EQ(rows[2]->hourInput->GetText(), "00");
    // The time is held as minutes since midnight, here 0 * 60 + 5.
    EXPECT_EQ(clock._alarms[2].time, 5);
    EXPECT_EQ(clock._alarms[3].time, 0);  // a new alarm: 00:00, off
    EXPECT_FALSE(clock._alarms[3].enabled);
    int toasts = 0;
    // The device clock and the frames are moved separately: the first sets the time of day, the
    // frame lets the app notice it. The toast is clicked away and given time to leave, so that a
    // second ring in the same minute would be counted again.
    auto count = [&] {
        AdvanceClock(1);
        Frames(1);
        if (shell.NotificationPanel()->Owner()->ActiveSelf() && shell.notificationDescriptions[2]->GetText() == "Stand-up") {
            ++toasts;
            shell.ClickNotification();
            Seconds(0.6f);
        }
    };
    // The app sees 31 different seconds of 07:30 and may ring in just one of them.
    for (int i = 0; i < 32; ++i) count();  // 07:29:59 to 07:30:30
    EXPECT_EQ(toasts, 1);
    // Two due the same minute: both shown, the last stays.
    rows[1]->toggle->SetIsOn(true);
    rows[1]->nameInput->SetText("Coffee");
    rows[1]->EditTitle();
    set(1, "7", "31");
    set(0, "7", "31");
    // From 07:30:30 this lands on 07:31:00. Row 1 was edited before row 0, yet its toast is the
    // one that stays, so the alarms are taken in list order and not in the order of editing.
    AdvanceClock(30);
    Frames(1);
    EXPECT_EQ(shell.notificationDescriptions[2]->GetText(), "Coffee");
    // A close deletes every alarm.
    Window(0).CloseApp();
    EXPECT_TRUE(clock._alarms.empty());
    EXPECT_TRUE(clock._alarmObjects.empty());
}
