// The mock desktop's mail, antivirus and music player as a player meets them: opened from the taskbar
// and played by real clicks at their controls' centres, time on the virtual clock; each window at app
// level 3 in the sweep.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/Data.h"
#include "engine/Image.h"
#include "engine/Screens.h"
#include "engine/Text.h"
#include "previews/AntivirusApp.h"
#include "previews/OSApp.h"
#include "previews/OSDesktopDesign.h"
#include "previews/OSDesktopScreen.h"
#include "previews/OSEmailApp.h"
#include "previews/OSEmailRow.h"
#include "previews/OSMusicApp.h"
#include "previews/OSMusicTrackRow.h"
#include "previews/OSPreview.h"
#include "shell/DesktopFixture.h"
#include "shell/DesktopScreen.h"
#include "shell/SpritesList.h"
#include "support/RealInput.h"
#include "support/Sweep.h"

using engine::Color;
using engine::GameObject;

namespace {

// One level goes to all the apps, so a test can run the same steps at level 1, 2 or 3; animations
// is separate, because the typed scan lines need 2 while the default is 1.
OSPreview::Design Chosen(int level = 3, int animations = 1) {
    OSPreview::Design d = OSDesktopDesign::BuiltIn(OSDesktopDesign::Wallpapers());
    d.appLevels = std::vector<int>(OSPreview::AppCount, level);
    d.windowDesignLevel = 3;
    d.taskbarDesignLevel = 2;
    d.animationsLevel = animations;
    d.widgetsLevel = 5;
    d.wallpapersAvailable = 5;
    return d;
}

// The order matters: the real desktop is filled and loaded first, the mock opens on top of it, and
// only then does the preview go to its desktop. The waits let each stage settle before the next.
// The returned reference is the current instance, so take a new one after leaving and opening
// again.
OSPreview& MockDesktop(RealInput& input, const OSPreview::Design& d = Chosen()) {
    shell::DesktopScreen::FillSample();
    engine::Screens::Load("MainScene");
    input.Seconds(1.0f);
    OSDesktopScreen::OpenWith(d);
    input.Seconds(0.8f);
    OSPreview::Instance->OpenDefaultPreview();
    input.Seconds(0.2f);
    return *OSPreview::Instance;
}

GameObject* Find(const std::string& path) { return RealInput::Find(("OSDesktop/Screen/" + path).c_str()); }
// An empty path leaves a trailing slash, as in "Desktop/Window4/"; Window and Mail count on that
// resolving to the window object itself. Objects that are inactive are found too, which the checks
// on closed and hidden windows need.
GameObject* In(int window, const std::string& path) { return Find("Desktop/Window" + std::to_string(window) + "/" + path); }
OSApp& Window(int id) { return *In(id, "")->GetComponent<OSApp>(); }
// A missing object counts as not visible, so an EXPECT_FALSE on this also passes when the path
// leads nowhere. An object whose parent is inactive is not visible either, whatever its own flag
// says.
bool Visible(GameObject* o) { return o && o->ActiveInHierarchy(); }
bool Near(Color a, Color b) {
    return std::abs(a.r - b.r) < 1e-3f && std::abs(a.g - b.g) < 1e-3f && std::abs(a.b - b.b) < 1e-3f && std::abs(a.a - b.a) < 1e-3f;
}

// The taskbar has a separate bar for each design level, so the path follows the current one: with
// Chosen, mail is at "Desktop/Taskbar/Bar2/Row/App4". The 0.4 s lets the window finish opening
// before anything in it is clicked.
GameObject* OpenFromTaskbar(RealInput& input, int id) {
    const int style = OSPreview::Instance->TaskbarDesignLevel();
    input.Click(Find("Desktop/Taskbar/Bar" + std::to_string(style) + "/Row/App" + std::to_string(id)));
    input.Seconds(0.4f);
    return Find("Desktop/Window" + std::to_string(id));
}

// Clicks a control of a window and lets its fades end.
void Press(RealInput& input, int window, const std::string& path, float seconds = 0.3f) {
    auto* control = In(window, path);
    // The ASSERT returns from Press alone; the calling test goes on with its next step.
    ASSERT_TRUE(Visible(control)) << path;
    input.Click(control);
    input.Seconds(seconds);
}

std::string Text(int window, const std::string& path) { return In(window, path)->GetComponent<engine::Text>()->GetText(); }

OSEmailApp& Mail() { return *In(4, "")->GetComponent<OSEmailApp>(); }
// This component sits on the screen's layer and not on window 8, so a reference to it is usable
// whatever the state of that window.
AntivirusApp& Antivirus() { return *OSDesktopScreen::Layer()->GetComponent<AntivirusApp>(); }
// Reached through the static instance, without going through window 7, since the widget can play
// music before that window has been opened.
OSMusicApp& Music() { return *OSMusicApp::Instance; }

// Each entry builds its own desktop and returns the object to look at. Entries that show an inner
// section click it after opening and still return the whole window; the widget's entry opens no
// window at all.
const sweep::Add windows[] = {
    {"osdesktop", "mail", [](RealInput& input) {
         MockDesktop(input);
         return OpenFromTaskbar(input, 4);
     }},
    {"osdesktop", "mail reading", [](RealInput& input) {
         MockDesktop(input);
         auto* window = OpenFromTaskbar(input, 4);
         input.Click(In(4, "Content/Mails/Rows/Row2"));
         input.Seconds(0.4f);
         return window;
     }},
    {"osdesktop", "antivirus", [](RealInput& input) {
         MockDesktop(input);
         return OpenFromTaskbar(input, 8);
     }},
    {"osdesktop", "antivirus cloud security", [](RealInput& input) {
         MockDesktop(input);
         auto* window = OpenFromTaskbar(input, 8);
         input.Click(In(8, "Content/Sections/Section1"));
         input.Seconds(0.4f);
         return window;
     }},
    {"osdesktop", "antivirus cleaning", [](RealInput& input) {
         MockDesktop(input);
         auto* window = OpenFromTaskbar(input, 8);
         input.Click(In(8, "Content/Sections/Section2"));
         input.Seconds(0.4f);
         return window;
     }},
    {"osdesktop", "music", [](RealInput& input) {
         MockDesktop(input);
         return OpenFromTaskbar(input, 7);
     }},
    {"osdesktop", "music songs", [](RealInput& input) {
         MockDesktop(input);
         auto* window = OpenFromTaskbar(input, 7);
         input.Click(In(7, "Content/Sections/Section1"));
         input.Seconds(0.4f);
         return window;
     }},
    {"osdesktop", "music widget", [](RealInput& input) {
         MockDesktop(input);
         return Find("Desktop/Widgets/MusicWidget");
     }},
};

}  // namespace

class OSDesktopMediaApps : public DesktopFixture {};

// ---- mail ------------------------------------------------------------------------------------------------

TEST_F(OSDesktopMediaApps, TheSevenMailsStandAsWrittenAndHeadersNameBothSides) {
    // The boxes are loaded directly, with no desktop or input. The texts are compared literally,
    // spacing and line breaks included, so an edit to a mail has to be repeated here.
    const auto boxes = OSEmailApp::Load();
    ASSERT_EQ(boxes.incoming.size(), 5u);
    ASSERT_EQ(boxes.sent.size(), 2u);
    EXPECT_EQ(boxes.incoming[0].Text,
              "We would like to install your processors in our laptops. Please answer us for further partnership. \n\nBest regards,\nThe Apple Inc. team");
    // The 53 characters include the space and the line break after the full stop.
    EXPECT_EQ(boxes.incoming[2].Text.substr(0, 53), "Financial reports for 73 regions are now available. \n");
    EXPECT_EQ(boxes.incoming[4].Title, "Daily report");
    EXPECT_EQ(boxes.sent[1].Text, "Please, add meeting with Apple team in out timetable.");
    for (const auto& mail : boxes.incoming) EXPECT_TRUE(mail.Adress.ends_with(".example")) << mail.Adress;
    EXPECT_TRUE(boxes.ownAddress.ends_with(".example"));
    // The same call covers both directions: for an incoming mail the other party stands on the
    // From line and our address on the To line, for a sent one the two change places.
    EXPECT_EQ(OSEmailApp::Header(boxes.incoming[4], boxes.ownAddress),
              "From: Dorian Vell  -  " + boxes.incoming[4].Adress + "\nTo: Halvaren Inc.  -  " + boxes.ownAddress);
    EXPECT_EQ(OSEmailApp::Header(boxes.sent[0], boxes.ownAddress),
              "From: Halvaren Inc.  -  " + boxes.ownAddress + "\nTo: Apple Inc.  -  " + boxes.sent[0].Adress);
}

TEST_F(OSDesktopMediaApps, MailSectionsAndMarksFollowTheAppLevel) {
    struct Case { int level; bool sections, favourites, marks; };
    RealInput input;
    // Level 1 has neither sections nor marks, level 2 adds the section for sent mail, and level 3
    // adds the favourites section and the mark on each row.
    for (const Case& c : {Case{1, false, false, false}, Case{2, true, false, false}, Case{3, true, true, true}}) {
        MockDesktop(input, Chosen(c.level));
        OpenFromTaskbar(input, 4);
        EXPECT_EQ(Visible(In(4, "Content/Sections/Section1")), c.sections) << c.level;
        EXPECT_EQ(Visible(In(4, "Content/Sections/Section2")), c.favourites) << c.level;
        EXPECT_EQ(Visible(In(4, "Content/Mails/Rows/Row0/Favourite")), c.marks) << c.level;
        EXPECT_EQ(Text(4, "Content/Mails/Rows/Row4/Text/Title"), "Daily report");
        // There are five incoming mails, so Row4 is the last one filled and Row5 has to stay
        // hidden.
        EXPECT_FALSE(Visible(In(4, "Content/Mails/Rows/Row5")));
        // The list's top edge is 25 units down without sections and 100 with them, which leaves 75
        // units for the section buttons.
        EXPECT_FLOAT_EQ(In(4, "Content/Mails")->Transform().OffsetMax().y, c.level > 1 ? -100.0f : -25.0f);
        // Each round leaves the mock and waits, so the next level is opened from a closed screen.
        OSDesktopScreen::Leave();
        input.Seconds(1.0f);
    }
}

// Rows are reused between sections, so a row's number says nothing about its mail until the
// section is known. The test marks mails from two boxes out of order and then checks that a row's
// text, its click and its mark all refer to the same mail.
TEST_F(OSDesktopMediaApps, FavouritesKeepTheMarkingOrderAndEachRowOpensItsOwnMailAfterAnUnmark) {
    RealInput input;
    MockDesktop(input);
    OpenFromTaskbar(input, 4);
    auto& mail = Mail();
    // Sent 2, then incoming 1, then incoming 3.
    Press(input, 4, "Content/Sections/Section1");
    // Row1 is the second sent mail here; after the switch to Section0 the same rows hold incoming
    // mails.
    Press(input, 4, "Content/Mails/Rows/Row1/Favourite/Hit");
    Press(input, 4, "Content/Sections/Section0");
    Press(input, 4, "Content/Mails/Rows/Row0/Favourite/Hit");
    Press(input, 4, "Content/Mails/Rows/Row2/Favourite/Hit");
    Press(input, 4, "Content/Sections/Section2");
    EXPECT_EQ(Text(4, "Content/Mails/Rows/Row0/Text/Title"), "Meeting with Apple");
    EXPECT_EQ(Text(4, "Content/Mails/Rows/Row1/Text/Title"), "Partnership");
    EXPECT_EQ(Text(4, "Content/Mails/Rows/Row2/Text/Author"), "App Store Connect");
    EXPECT_FALSE(Visible(In(4, "Content/Mails/Rows/Row3")));
    // The sent one opens with our company on its From line.
    Press(input, 4, "Content/Mails/Rows/Row0");
    EXPECT_TRUE(mail.PreviewOpen());
    // The fixed part of the From line is 24 characters long, so 29 also covers the first five of
    // our own address.
    EXPECT_EQ(Text(4, "Content/Preview/Header").substr(0, 29), "From: Halvaren Inc.  -  " + mail._ownAddress.substr(0, 5));
    Press(input, 4, "Content/Preview/Back");
    // Unmark the first: its row goes at once, the two others still open their own mails.
    Press(input, 4, "Content/Mails/Rows/Row0/Favourite/Hit");
    EXPECT_FALSE(Visible(In(4, "Content/Mails/Rows/Row0")));
    // The list shrinks at once while the remaining rows keep their numbers: Row1 now stands for
    // entry 0 and Row2 for entry 1. Looking a mail up by row number would open the wrong one, or
    // run past the end for Row2.
    ASSERT_EQ(mail._favouriteMails.size(), 2u);
    for (auto [row, title] : {std::pair{"Row1", "Partnership"}, std::pair{"Row2", "Financial reports are now available for April 2023."}}) {
        Press(input, 4, std::string("Content/Mails/Rows/") + row);
        EXPECT_EQ(Text(4, "Content/Preview/Title"), title) << row;
        Press(input, 4, "Content/Preview/Back");
    }
    // Elsewhere every row in sight opens and marks its own mail again.
    Press(input, 4, "Content/Sections/Section0");
    for (int i = 0; i < 3; ++i) {
        Press(input, 4, "Content/Mails/Rows/Row" + std::to_string(i));
        EXPECT_EQ(Text(4, "Content/Preview/Title"), mail._incomingMails[static_cast<std::size_t>(i)].Title) << i;
        Press(input, 4, "Content/Preview/Back");
    }
    EXPECT_TRUE(mail.rows[0]->isFavourite);
    EXPECT_FALSE(mail.rows[1]->isFavourite);
    EXPECT_TRUE(mail.rows[2]->isFavourite);
    Press(input, 4, "Content/Mails/Rows/Row1/Favourite/Hit");
    // A new mark is appended, so the mail marked last is at the back of the list.
    EXPECT_EQ(mail._favouriteMails.back().Nickname, "Asus");
    // A mark shows again when its box is listed later.
    Press(input, 4, "Content/Sections/Section1");
    Press(input, 4, "Content/Sections/Section0");
    // Listing the box again sets the rows up anew, so the colour has to come from the stored mark
    // and not from the earlier click.
    EXPECT_TRUE(Near(In(4, "Content/Mails/Rows/Row1/Favourite")->GetComponent<engine::Image>()->GetColor(), mail.rows[1]->accent));
}

// Closing keeps the open mail but not the section. The sent mail is still on the pane after
// reopening, yet the selected section is back to 0, and going back shows the incoming list rather
// than the sent one it was opened from.
TEST_F(OSDesktopMediaApps, TheReadingPaneOutlivesAClosingAndEachOpeningListsIncoming) {
    RealInput input;
    MockDesktop(input);
    OpenFromTaskbar(input, 4);
    Press(input, 4, "Content/Sections/Section1");
    Press(input, 4, "Content/Mails/Rows/Row0");
    EXPECT_EQ(Text(4, "Content/Preview/Title"), "re: Partnership");
    input.Click(In(4, "TopBar/Close/Hit"));
    input.Seconds(0.4f);
    EXPECT_FALSE(Window(4).active);
    OpenFromTaskbar(input, 4);
    EXPECT_TRUE(Mail().PreviewOpen());
    EXPECT_EQ(Mail()._selSection, 0);
    Press(input, 4, "Content/Preview/Back");
    // The first sent mail's title begins with "re:", so this title tells the two lists apart.
    EXPECT_EQ(Text(4, "Content/Mails/Rows/Row0/Text/Title"), "Partnership");
    EXPECT_EQ(Text(4, "Content/Mails/Rows/Row0/Text/Author"), "Apple Inc.");
}

// ---- antivirus ---------------------------------------------------------------------------------------------

TEST_F(OSDesktopMediaApps, TypingCountsCharactersAndOnlyTheFirstLineLeavesAPause) {
    const auto& lines = AntivirusApp::_fastScanStrings;
    EXPECT_EQ(AntivirusApp::Characters(lines[0]), 23u);
    // The bullet takes three bytes in UTF-8, so cutting by bytes would split it; three characters
    // here are five bytes.
    EXPECT_EQ(AntivirusApp::FirstCharacters(lines[0], 1), "•");
    EXPECT_EQ(AntivirusApp::FirstCharacters(lines[0], 3), "• U");
    // A line has 0.5 s in total and is typed at 50 characters a second: 23 characters take 0.46 s,
    // which leaves 0.04 s.
    EXPECT_NEAR(AntivirusApp::LinePause(lines[0], 2), 0.04f, 1e-5f);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        // From 26 characters on, typing takes at least 0.52 s, more than the line's 0.5 s, so the
        // pause is held at zero and does not go negative.
        EXPECT_GE(AntivirusApp::Characters(lines[i]), 26u);
        EXPECT_FLOAT_EQ(AntivirusApp::LinePause(lines[i], 2), 0.0f) << i;
    }
    // Below animation level 2 nothing is typed and the pause is the whole 0.5 s.
    for (int level : {0, 1}) EXPECT_FLOAT_EQ(AntivirusApp::LinePause(lines[0], level), 0.5f);
}

TEST_F(OSDesktopMediaApps, AScanTakesFourAndAHalfSecondsThenThreeAndAHalfAndIgnoresPressesWhileRunning) {
    RealInput input;
    MockDesktop(input);
    OpenFromTaskbar(input, 8);
    auto& antivirus = Antivirus();
    // The same button is used twice, because the first scan takes one second longer than a
    // repeated one.
    for (float length : {4.5f, 3.5f}) {
        input.Click(In(8, "Content/FastScan/ScanButton"));
        EXPECT_TRUE(antivirus._fastScan);
        input.Seconds(2.0f);
        const std::string half = Text(8, "Content/FastScan/Progress");
        input.Click(In(8, "Content/FastScan/ScanButton"));
        input.Frames(1);
        // The progress text grows during a scan, so a restart would make it shorter. Equal length
        // is fine, as one frame need not bring a new line.
        EXPECT_GE(Text(8, "Content/FastScan/Progress").size(), half.size()) << "a press restarted the scan";
        // Frames of 1/60 s may carry each wait a frame past its end.
        input.Seconds(length - 2.0f - 0.1f);
        // The two checks bracket the end: for 4.5 s the scan must still run at about 4.4 s and be
        // over at about 4.7 s.
        EXPECT_TRUE(antivirus._fastScan) << length;
        input.Seconds(0.3f);
        EXPECT_FALSE(antivirus._fastScan) << length;
        EXPECT_TRUE(Visible(In(8, "Content/FastScan/Finished")));
        EXPECT_FALSE(Visible(In(8, "Content/FastScan/Progress")));
        EXPECT_FLOAT_EQ(In(8, "Content/FastScan/ProgressBar/Fill")->GetComponent<engine::Image>()->FillAmount(), 1.0f);
    }
    // Checked after both scans, so a second run that moved the button further would show here.
    EXPECT_FLOAT_EQ(In(8, "Content/FastScan/ScanButton")->Transform().AnchoredPosition().x, -150.0f);
}

TEST_F(OSDesktopMediaApps, AtTheRichestLevelTheLinesAreTypedAndTheScanGoesOnWhileHidden) {
    RealInput input;
    // Animation level 2 turns on the typing that this test measures.
    MockDesktop(input, Chosen(3, 2));
    OpenFromTaskbar(input, 8);
    input.Click(In(8, "Content/FastScan/ScanButton"));
    // The bounce and the slide take 1.35 s; then one character per 1/50 s.
    input.Seconds(1.35f + 0.2f);
    const std::string typed = Text(8, "Content/FastScan/Progress");
    // In the 0.2 s after the slide about ten characters are typed; two either way allow for frame
    // rounding.
    EXPECT_GE(AntivirusApp::Characters(typed), 8u);
    EXPECT_LE(AntivirusApp::Characters(typed), 12u);
    // Cutting the first line at the same count proves the text is a clean prefix, with no
    // half-written bullet.
    EXPECT_EQ(typed, AntivirusApp::FirstCharacters(AntivirusApp::_fastScanStrings[0], AntivirusApp::Characters(typed)));
    input.Click(In(8, "TopBar/Hide/Hit"));
    input.Seconds(0.5f);
    EXPECT_FALSE(Window(8).Owner()->ActiveSelf());
    input.Seconds(4.0f);
    EXPECT_FALSE(Antivirus()._fastScan);
    std::string all;
    // The lines are joined with nothing between them, so any line breaks must be in the strings
    // themselves.
    for (const char* line : AntivirusApp::_fastScanStrings) all += line;
    EXPECT_EQ(Text(8, "Content/FastScan/Progress"), all);
    // The window is hidden, so Visible would be false here whatever the scan did; the object's own
    // flag is what can be checked.
    EXPECT_TRUE(In(8, "Content/FastScan/Finished")->ActiveSelf());
}

TEST_F(OSDesktopMediaApps, TheCloudSwitchAndACleaningKeepTheirStatesOverAReopening) {
    RealInput input;
    MockDesktop(input);
    OpenFromTaskbar(input, 8);
    auto& antivirus = Antivirus();
    Press(input, 8, "Content/Sections/Section1");
    Press(input, 8, "Content/CloudSecurity/CloudButton", 0.6f);
    EXPECT_TRUE(antivirus._cloudSecurityEnabled);
    EXPECT_EQ(Text(8, "Content/CloudSecurity/State"), "Cloud security enabled");
    EXPECT_TRUE(Near(In(8, "Content/CloudSecurity/CloudButton/Icon")->GetComponent<engine::Image>()->GetColor(), antivirus.lightBlueColor));
    Press(input, 8, "Content/Sections/Section2");
    input.Click(In(8, "Content/Cleaning/CleaningButton"));
    input.Seconds(1.5f);
    EXPECT_TRUE(antivirus._cleaning);
    auto* bar = In(8, "Content/Cleaning/ProgressBar/Fill")->GetComponent<engine::Image>();
    const float halfway = bar->FillAmount();
    // Half the bar after 1.5 s means a cleaning of about 3 s; the tolerance of 0.05 is worth 0.15
    // s.
    EXPECT_NEAR(halfway, 0.5f, 0.05f);
    input.Click(In(8, "Content/Cleaning/CleaningButton"));
    input.Frames(1);
    // A second press that restarted the cleaning would drop the bar back towards zero.
    EXPECT_GE(bar->FillAmount(), halfway);
    EXPECT_TRUE(Near(bar->GetColor(), antivirus.lightOrangeColor));
    // Closed halfway: the cleaning ends on time, and the reopened app is on its first section.
    input.Click(In(8, "TopBar/Close/Hit"));
    // Together with the 1.5 s before closing this makes 3.1 s, just past the end, although the
    // window is closed for the second half. The bar pointer stays usable because closing does not
    // destroy the window's objects.
    input.Seconds(1.6f);
    EXPECT_FALSE(antivirus._cleaning);
    // The flag falls first; the bar's colour needs this extra time to fade back to the accent.
    input.Seconds(0.3f);
    EXPECT_TRUE(Near(bar->GetColor(), antivirus.accentColor));
    OpenFromTaskbar(input, 8);
    EXPECT_EQ(antivirus._selSection, 0);
    EXPECT_TRUE(Visible(In(8, "Content/FastScan")));
    EXPECT_FALSE(Visible(In(8, "Content/CloudSecurity")));
    // Reopening resets the selected section but not the switch.
    EXPECT_TRUE(antivirus._cloudSecurityEnabled);
}

TEST_F(OSDesktopMediaApps, AtLevelOneTheScanFillsTheWindowWithoutSections) {
    RealInput input;
    MockDesktop(input, Chosen(1));
    OpenFromTaskbar(input, 8);
    EXPECT_FALSE(Visible(In(8, "Content/Sections")));
    // Without section buttons the scan page starts at the window's left edge.
    EXPECT_FLOAT_EQ(In(8, "Content/FastScan")->Transform().OffsetMin().x, 0.0f);
}

// ---- music -------------------------------------------------------------------------------------------------

TEST_F(OSDesktopMediaApps, NextAndPreviousWrapAtBothEndsAndChoosingKeepsPlayOrPause) {
    RealInput input;
    MockDesktop(input);
    OpenFromTaskbar(input, 7);
    auto& music = Music();
    const int last = static_cast<int>(music.songs.size()) - 1;
    ASSERT_EQ(music.songs.size(), 8u);
    // From song 0 this wraps to index 7 of the eight songs while paused; the later Next wraps back
    // to 0 while playing. Both directions must leave the play state as it was.
    Press(input, 7, "Content/Player/Previous");
    EXPECT_EQ(music._currentSong, last);
    EXPECT_FALSE(music._isPlaying);
    EXPECT_EQ(Text(7, "Content/Player/Title"), music.songs.back().title);
    Press(input, 7, "Content/Player/Play");
    Press(input, 7, "Content/Player/Next");
    EXPECT_EQ(music._currentSong, 0);
    EXPECT_TRUE(music._isPlaying);
    EXPECT_EQ(Find("Desktop/Widgets/MusicWidget/Title")->GetComponent<engine::Text>()->GetText(), music.songs[0].title);
    EXPECT_TRUE(Visible(Find("Desktop/Widgets/MusicWidget/PlayButton/Pause")));
}

TEST_F(OSDesktopMediaApps, AThirtySecondSongMovesOnWhileHiddenAndTheWidgetFollows) {
    RealInput input;
    MockDesktop(input);
    OpenFromTaskbar(input, 7);
    auto& music = Music();
    // The timings below are built on this length, so a change to the first song stops the test
    // here.
    ASSERT_EQ(music.songs[0].length, 30);
    Press(input, 7, "Content/Player/Play");
    input.Click(In(7, "TopBar/Hide/Hit"));
    input.Seconds(29.0f);
    EXPECT_EQ(music._currentSong, 0);
    // The 0.3 s that Press waits counts as playing time, so 29.3 s of 30 have passed and the bar
    // stands near 0.977. One more second passes the end and brings the next song.
    EXPECT_NEAR(In(7, "Content/Player/Progress/Fill")->GetComponent<engine::Image>()->FillAmount(), 29.3f / 30.0f, 0.02f);
    input.Seconds(1.0f);
    EXPECT_EQ(music._currentSong, 1);
    EXPECT_TRUE(music._isPlaying);
    EXPECT_EQ(Find("Desktop/Widgets/MusicWidget/Title")->GetComponent<engine::Text>()->GetText(), music.songs[1].title);
    EXPECT_EQ(Find("Desktop/Widgets/MusicWidget/Band")->GetComponent<engine::Text>()->GetText(), music.songs[1].author);
    // A length under a second reads as one.
    EXPECT_FLOAT_EQ(OSMusicApp::Length(OSMusicApp::Song{"", "", nullptr, 0, ""}), 1.0f);
}

TEST_F(OSDesktopMediaApps, TheWidgetPlaysBeforeThePlayerOpensAndAClosingPauses) {
    RealInput input;
    MockDesktop(input);
    auto& music = Music();
    input.Click(Find("Desktop/Widgets/MusicWidget/PlayButton"));
    input.Seconds(5.0f);
    EXPECT_TRUE(music._isPlaying);
    EXPECT_GT(music._songTime, 4.5f);
    // Opened while playing: the song goes on and the middle button offers a pause.
    OpenFromTaskbar(input, 7);
    // A restart on opening would put the time back to about 0.4 s.
    EXPECT_GT(music._songTime, 4.5f);
    const std::string style = OSPreview::Instance->appsDesignLevel >= 1 ? "rounded" : "default";
    EXPECT_EQ(In(7, "Content/Player/Play")->GetComponent<engine::Image>()->GetSprite(), shell::SpritesList::Get("pause_button_" + style));
    // Without this check the comparison above would also pass if both sprites were missing.
    EXPECT_NE(shell::SpritesList::Get("pause_button_" + style), nullptr);
    // Leaves the first section, so that the reset to 0 after closing means something.
    Press(input, 7, "Content/Sections/Section1");
    input.Click(In(7, "TopBar/Close/Hit"));
    input.Seconds(0.5f);
    EXPECT_FALSE(music._isPlaying);
    EXPECT_EQ(music._selSection, 0);
    EXPECT_TRUE(Visible(Find("Desktop/Widgets/MusicWidget/PlayButton/Play")));
    // Opened while paused: the song starts over.
    OpenFromTaskbar(input, 7);
    // Exact zero holds even after the opening's wait, because a paused song's time does not
    // advance.
    EXPECT_FLOAT_EQ(music._songTime, 0.0f);
    EXPECT_TRUE(Visible(In(7, "Content/Player/Cover")));
}

// A row of the current song toggles play, a row of another song loads it without starting it. Song
// rows keep their song's index in every section, so Row3 is song 3 in the liked list too.
TEST_F(OSDesktopMediaApps, RowClicksToggleOrLoadPausedAndAnUnlikeLeavesTheLikedListAtOnce) {
    RealInput input;
    MockDesktop(input);
    OpenFromTaskbar(input, 7);
    auto& music = Music();
    Press(input, 7, "Content/Sections/Section1");
    Press(input, 7, "Content/Songs/Rows/Row3");
    EXPECT_EQ(music._currentSong, 3);
    EXPECT_FALSE(music._isPlaying);
    Press(input, 7, "Content/Songs/Rows/Row3");
    EXPECT_TRUE(music._isPlaying);
    Press(input, 7, "Content/Songs/Rows/Row3");
    EXPECT_FALSE(music._isPlaying);
    // Likes from the list and from the player.
    Press(input, 7, "Content/Songs/Rows/Row1/Like/Hit");
    Press(input, 7, "Content/Songs/Rows/Row4/Like/Hit");
    Press(input, 7, "Content/Sections/Section0");
    Press(input, 7, "Content/Player/Like");
    EXPECT_TRUE(OSMusicApp::Likes[3]);
    // The like was given on the player page, yet the row in the hidden song list has to take the
    // colour as well.
    EXPECT_TRUE(Near(In(7, "Content/Songs/Rows/Row3/Like")->GetComponent<engine::Image>()->GetColor(), music.rows[3]->likeColor));
    Press(input, 7, "Content/Sections/Section2");
    for (int i = 0; i < 8; ++i) EXPECT_EQ(Visible(In(7, "Content/Songs/Rows/Row" + std::to_string(i))), i == 1 || i == 3 || i == 4) << i;
    // The first row is at -32 and rows are 72 apart; songs 1, 3 and 4 are liked, so Row3 is
    // second, at -104.
    EXPECT_NEAR(In(7, "Content/Songs/Rows/Row3")->Transform().AnchoredPosition().y, -32.0f - 72.0f, 0.01f);
    // A plain click and one frame, not Press, because the row must go at once and Row4 must take
    // its place at -104 without a wait.
    input.Click(In(7, "Content/Songs/Rows/Row3/Like/Hit"));
    input.Frames(1);
    EXPECT_FALSE(Visible(In(7, "Content/Songs/Rows/Row3")));
    EXPECT_NEAR(In(7, "Content/Songs/Rows/Row4")->Transform().AnchoredPosition().y, -32.0f - 72.0f, 0.01f);
    // Going away and back lists the liked songs afresh, which shows that the unlike was stored and
    // not just hidden on screen.
    Press(input, 7, "Content/Sections/Section1");
    Press(input, 7, "Content/Sections/Section2");
    EXPECT_FALSE(Visible(In(7, "Content/Songs/Rows/Row3")));
    EXPECT_TRUE(Visible(In(7, "Content/Songs/Rows/Row4")));
}

TEST_F(OSDesktopMediaApps, MusicSectionsFollowTheAppLevel) {
    struct Case { int level; bool sections, lyrics; float left; };
    RealInput input;
    // The left edge moves by 60 when the section buttons are there; the lyrics section comes with
    // level 3 alone.
    for (const Case& c : {Case{1, false, false, 0}, Case{2, true, false, 60}, Case{3, true, true, 60}}) {
        MockDesktop(input, Chosen(c.level));
        OpenFromTaskbar(input, 7);
        EXPECT_EQ(Visible(In(7, "Content/Sections/Section2")), c.sections) << c.level;
        EXPECT_EQ(Visible(In(7, "Content/Sections/Section3")), c.lyrics) << c.level;
        EXPECT_FLOAT_EQ(In(7, "Content/Player")->Transform().OffsetMin().x, c.left);
        if (c.lyrics) {
            Press(input, 7, "Content/Sections/Section3");
            EXPECT_TRUE(Visible(In(7, "Content/Player/Lyrics")));
            // Lyrics take the cover's place on the player page, so the two must not show together.
            EXPECT_FALSE(Visible(In(7, "Content/Player/Cover")));
            EXPECT_EQ(Text(7, "Content/Player/Lyrics"), Music().songs[0].text);
        }
        OSDesktopScreen::Leave();
        input.Seconds(1.0f);
    }
}

// ---- all three ---------------------------------------------------------------------------------------------

TEST_F(OSDesktopMediaApps, UsingTheThreeAppsLeavesSaveAndSettingsUnchanged) {
    RealInput input;
    shell::DesktopScreen::FillSample();
    engine::Screens::Load("MainScene");
    input.Seconds(31.0f);
    Data::Save();
    // Joins the settings with the key and text of every entry that starts with "save-", so an
    // entry added, removed or changed makes the strings differ.
    auto texts = [] {
        std::string all = Prefs().GetString(Data::SettingsEntry);
        for (const auto& key : Prefs().KeysWithPrefix("save-")) all += "|" + key + "=" + Prefs().GetString(key);
        return all;
    };
    const std::string before = texts();
    // The mock is opened by hand, because MockDesktop would fill the sample and load the scene
    // again after the baseline was taken.
    OSDesktopScreen::OpenWith(Chosen());
    input.Seconds(0.8f);
    OSPreview::Instance->OpenDefaultPreview();
    input.Seconds(0.2f);
    OpenFromTaskbar(input, 4);
    Press(input, 4, "Content/Mails/Rows/Row1/Favourite/Hit");
    Press(input, 4, "Content/Mails/Rows/Row1");
    input.Click(In(4, "TopBar/Close/Hit"));
    OpenFromTaskbar(input, 8);
    // Five seconds cover a whole first scan of 4.5 s, so its finish is part of what must leave no
    // trace.
    Press(input, 8, "Content/FastScan/ScanButton", 5.0f);
    input.Click(In(8, "TopBar/Close/Hit"));
    OpenFromTaskbar(input, 7);
    Press(input, 7, "Content/Player/Play", 2.0f);
    Press(input, 7, "Content/Player/Like");
    input.Click(In(7, "TopBar/Close/Hit"));
    input.Seconds(0.5f);
    OSDesktopScreen::Leave();
    input.Seconds(1.0f);
    ASSERT_FALSE(OSDesktopScreen::IsOpen());
    // Saving again writes out whatever changed in memory while the apps were used; comparing
    // without it could miss such a change.
    Data::Save();
    EXPECT_EQ(texts(), before);
}
