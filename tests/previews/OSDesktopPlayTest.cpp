// The mock desktop as a player meets it over the game screen: opened from the desktop menu, windows
// dragged, resized and brought to the front by real input, every window swept, and the game left as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/Data.h"
#include "core/TimeController.h"
#include "engine/Button.h"
#include "engine/Device.h"
#include "engine/EventSystem.h"
#include "engine/InputField.h"
#include "engine/Random.h"
#include "engine/RectTransform.h"
#include "engine/Screens.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "previews/CalendarApp.h"
#include "previews/ClockApp.h"
#include "previews/OSApp.h"
#include "previews/OSDesktopDesign.h"
#include "previews/OSDesktopScreen.h"
#include "previews/OSInstallPanel.h"
#include "previews/OSLogInPanel.h"
#include "previews/OSPreview.h"
#include "previews/OSSettingsApp.h"
#include "shell/DesktopFixture.h"
#include "shell/DesktopScreen.h"
#include "support/RealInput.h"
#include "support/Sweep.h"

using engine::GameObject;
using engine::Vector2;

namespace {

// The sample goes in before MainScene loads, so the scene starts on a filled save; the second
// afterwards lets it settle before any click.
void GameScreen(RealInput& input) {
    shell::DesktopScreen::FillSample();
    engine::Screens::Load("MainScene");
    input.Seconds(1.0f);
}

// Every app gets level 3 because an app at level 0 has its taskbar button hidden, and the tests
// below click those buttons. The taskbar level 2 also decides object names: the literal paths
// Bar2, Start2 and Toast2 below hold only while this default stands.
OSPreview::Design Chosen(int window = 3, int taskbar = 2) {
    OSPreview::Design d = OSDesktopDesign::BuiltIn(OSDesktopDesign::Wallpapers());
    d.appLevels = std::vector<int>(OSPreview::AppCount, 3);
    d.windowDesignLevel = window;
    d.taskbarDesignLevel = taskbar;
    d.animationsLevel = 1;
    d.widgetsLevel = 5;
    d.wallpapersAvailable = 5;
    return d;
}

// The game screen with the mock open on its desktop.
OSPreview& MockDesktop(RealInput& input, const OSPreview::Design& d = Chosen()) {
    // OpenWith alone stops at the installer. OpenDefaultPreview then jumps over installer and
    // login straight to the desktop, so a caller can click the taskbar at once. The returned shell
    // lives only as long as the layer is open.
    GameScreen(input);
    OSDesktopScreen::OpenWith(d);
    input.Seconds(0.8f);
    OSPreview::Instance->OpenDefaultPreview();
    input.Seconds(0.2f);
    return *OSPreview::Instance;
}

// Paths are relative to the mock's own screen, so objects of the game, such as
// Canvas/Header/MenuButton, need RealInput::Find itself.
GameObject* Find(const std::string& path) { return RealInput::Find(("OSDesktop/Screen/" + path).c_str()); }
GameObject* WindowObject(int id) { return Find("Desktop/Window" + std::to_string(id)); }
OSApp& Window(int id) { return *WindowObject(id)->GetComponent<OSApp>(); }

// Opens an app from the taskbar by a click, as a player does.
GameObject* OpenFromTaskbar(RealInput& input, int id) {
    // The bar is looked up by the level in force, not by a fixed 2, so this also works under other
    // designs: level 2 and id 3 give Desktop/Taskbar/Bar2/Row/App3. The wait afterwards lets the
    // window finish opening before its parts are located.
    const int style = OSPreview::Instance->TaskbarDesignLevel();
    input.Click(Find("Desktop/Taskbar/Bar" + std::to_string(style) + "/Row/App" + std::to_string(id)));
    input.Seconds(0.4f);
    return WindowObject(id);
}

// The pointer reaches the start before the press, then travels in equal parts, so the drag
// handlers see a run of moves and not one jump. With 8 steps over 80 pixels each move adds 10, and
// the last one, at factor 1, arrives at the target before the release.
void Drag(RealInput& input, Vector2 from, Vector2 to, int steps = 8) {
    input.MoveTo(from);
    input.Press(from);
    for (int i = 1; i <= steps; ++i) input.MoveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    input.Release(to);
}

// Window pixels per layout unit (the window is 1600 x 900 units wide on screen).
float PixelsPerUnit() {
    // Corner 0 lies on the left side and corner 3 on the right. If the background covers 1920
    // pixels the result is 1.2, so a drag meant as 700 units has to travel 840 pixels.
    const auto corners = Find("Background")->Transform().WorldCorners();
    const Vector2 left = engine::LayoutSpace::WorldToScreen(corners[0]);
    const Vector2 right = engine::LayoutSpace::WorldToScreen(corners[3]);
    return (right.x - left.x) / 1600.0f;
}

// Each entry brings the screen into one state and returns the object whose controls are swept. The
// group "osdesktop" must match the one given to sweep::Names below, or the entry gets no test; the
// second string tells the states apart.
const sweep::Add windows[] = {
    {"osdesktop", "installer", [](RealInput& input) {
         // The default preview is left unopened here, since the installer is the first stage after
         // OpenWith.
         GameScreen(input);
         OSDesktopScreen::OpenWith(Chosen());
         input.Seconds(1.0f);
         return Find("Install");
     }},
    {"osdesktop", "login", [](RealInput& input) {
         GameScreen(input);
         OSDesktopScreen::OpenWith(Chosen());
         input.Seconds(1.0f);
         // Goes to the login page directly, without running the installer first.
         OSPreview::Instance->OpenLogInPage();
         input.Seconds(0.3f);
         return Find("LogIn");
     }},
    {"osdesktop", "taskbar", [](RealInput& input) {
         MockDesktop(input);
         return Find("Desktop/Taskbar");
     }},
    {"osdesktop", "taskbar with a top bar", [](RealInput& input) {
         // Both levels are 5 here, so a literal Bar2 path would miss the visible bar; the whole
         // Taskbar parent is returned instead.
         MockDesktop(input, Chosen(5, 5));
         return Find("Desktop/Taskbar");
     }},
    {"osdesktop", "start panel", [](RealInput& input) {
         MockDesktop(input);
         // Bar2 and Start2 carry the taskbar level that Chosen sets by default.
         input.Click(Find("Desktop/Taskbar/Bar2/Row/Start"));
         input.Seconds(0.4f);
         return Find("Desktop/StartPanels/Start2");
     }},
    {"osdesktop", "toast", [](RealInput& input) {
         auto& shell = MockDesktop(input);
         // The false keeps the toast up until it is clicked. A self-closing one would begin to
         // fade after 3 s, possibly in the middle of the sweep.
         shell.ShowNotification("Alarm", "Stand-up", nullptr, false, nullptr, nullptr);
         input.Seconds(0.4f);
         return Find("Desktop/Toasts/Toast2");
     }},
    {"osdesktop", "settings", [](RealInput& input) {
         MockDesktop(input);
         return OpenFromTaskbar(input, 3);
     }},
    {"osdesktop", "wallpapers", [](RealInput& input) {
         MockDesktop(input);
         auto* window = OpenFromTaskbar(input, 3);
         // The wallpapers open inside the settings window, so the object returned is still window
         // 3.
         input.Click(Find("Desktop/Window3/Content/Settings/Rows/Row6"));
         input.Seconds(0.4f);
         return window;
     }},
    {"osdesktop", "calendar", [](RealInput& input) {
         MockDesktop(input);
         return OpenFromTaskbar(input, 5);
     }},
    {"osdesktop", "calendar note", [](RealInput& input) {
         MockDesktop(input);
         auto* window = OpenFromTaskbar(input, 5);
         // The day is clicked only after the calendar has opened; the note is then swept as part
         // of window 5.
         input.Click(Find("Desktop/Window5/Content/Month/Content/Dates/Day10"));
         input.Seconds(0.2f);
         return window;
     }},
    {"osdesktop", "clock", [](RealInput& input) {
         MockDesktop(input);
         return OpenFromTaskbar(input, 0);
     }},
    {"osdesktop", "clock stopwatch", [](RealInput& input) {
         MockDesktop(input);
         auto* window = OpenFromTaskbar(input, 0);
         input.Click(Find("Desktop/Window0/Content/Sections/Section1"));
         input.Seconds(0.2f);
         return window;
     }},
    {"osdesktop", "clock timer", [](RealInput& input) {
         MockDesktop(input);
         auto* window = OpenFromTaskbar(input, 0);
         input.Click(Find("Desktop/Window0/Content/Sections/Section2"));
         input.Seconds(0.2f);
         return window;
     }},
    {"osdesktop", "clock alarms", [](RealInput& input) {
         MockDesktop(input);
         auto* window = OpenFromTaskbar(input, 0);
         input.Click(Find("Desktop/Window0/Content/Sections/Section3"));
         input.Seconds(0.2f);
         // Section3 has to be chosen first, because the button that adds an alarm belongs to the
         // list in that section's panel. The second wait lets the new alarm appear, so its
         // controls are swept too.
         input.Click(Find("Desktop/Window0/Content/Panel/Alarms/List/AddAlarm"));
         input.Seconds(0.2f);
         return window;
     }},
    {"osdesktop", "a window of style 1", [](RealInput& input) {
         // Only the window style changes; the taskbar keeps level 2.
         MockDesktop(input, Chosen(1));
         return OpenFromTaskbar(input, 4);
     }},
};

}  // namespace

class OSDesktopPlay : public DesktopFixture {};

class OSDesktopSweep : public DesktopFixture, public ::testing::WithParamInterface<std::string> {};

// The parameter is just a name. The sweep looks up the entry under it and runs that entry's steps
// with this input, so every state starts from a fresh game screen.
TEST_P(OSDesktopSweep, EveryControlAnswersAClickAtItsCentreAndTheKeysReachIt) {
    RealInput input;
    sweep::Expect(input, GetParam());
}
INSTANTIATE_TEST_SUITE_P(Windows, OSDesktopSweep, ::testing::ValuesIn(sweep::Names("osdesktop")), sweep::TestName);

TEST_F(OSDesktopPlay, TheMenuOpensTheNewestSystemAndLeavingGivesTheGameBackUnchanged) {
    RealInput input;
    GameScreen(input);
    // The game's own periodic checks (achievements every 10 s, boards every 30 s) have had their turn.
    input.Seconds(31.0f);
    // Saving first makes the stored texts reflect the game as it stands now; otherwise the save at
    // the end would bring in changes that have nothing to do with the mock.
    Data::Save();
    // Joins the settings entry and every "save-" entry, keys included, into one string. An entry
    // added, removed or altered therefore shows up in a single comparison.
    auto texts = [] {
        std::string all = Prefs().GetString(Data::SettingsEntry);
        for (const auto& key : Prefs().KeysWithPrefix("save-")) all += "|" + key + "=" + Prefs().GetString(key);
        return all;
    };
    const std::string before = texts();
    // The count is taken relative to now, since the game may hold pauses of its own. The mock must
    // add exactly one and give back exactly that one.
    const int holds = Pauses();
    input.Click(RealInput::Find("Canvas/Header/MenuButton"));
    input.Seconds(0.6f);
    auto* entry = RealInput::Find("Canvas/MenuPanel/Panel/MockDesktop");
    ASSERT_NE(entry, nullptr);
    input.Click(entry);
    input.Seconds(1.0f);
    ASSERT_TRUE(OSDesktopScreen::IsOpen());
    auto& shell = *OSPreview::Instance;
    EXPECT_EQ(Pauses(), holds + 1);
    EXPECT_EQ(shell.safeAreaState, 0);
    // Installed, logged in, a window moved, a theme switched, a note written: then off.
    auto* installer = shell.installPanels[static_cast<std::size_t>(shell._installPanelLevel)].Get();
    ASSERT_TRUE(installer->Owner()->ActiveInHierarchy());
    input.Click(installer->installButton.Get());
    // The installation runs for about 3 s, and the finish button can be clicked only when it is
    // over.
    input.Seconds(3.4f);
    input.Click(installer->finishButton.Get());
    input.Seconds(0.8f);
    auto* login = shell.logInPanels[static_cast<std::size_t>(shell._loginPanelLevel)].Get();
    input.Click(login->Owner()->Find("Account/LogInButton"));
    // The desktop replaces the login page 2.5 s after the click and is fully shown by 3 s.
    input.Seconds(3.2f);
    ASSERT_TRUE(shell.defaultCg->Owner()->ActiveSelf());
    OpenFromTaskbar(input, 5);
    input.Seconds(0.3f);
    EXPECT_TRUE(Window(5).active);
    // Cancel closes the front window, then leaves.
    input.Key(engine::Key::Escape);
    input.Seconds(0.4f);
    EXPECT_FALSE(Window(5).active);
    input.Key(engine::Key::Escape);
    input.Seconds(1.0f);
    EXPECT_FALSE(OSDesktopScreen::IsOpen());
    EXPECT_EQ(Pauses(), holds);
    // Saves the same way as before the snapshot, so anything the mock left in the game's data
    // reaches the stored texts.
    Data::Save();
    const std::string after = texts();
    if (after != before) {
        // Finds the first differing character and prints up to 400 characters around it. A
        // difference at 1000 prints from 800; one at 150 prints from the beginning. If one text is
        // a prefix of the other, the position stops at the shorter length, which substr still
        // accepts.
        std::size_t at = 0;
        while (at < before.size() && at < after.size() && before[at] == after[at]) ++at;
        ADD_FAILURE() << "the stored texts differ from " << before.substr(at > 200 ? at - 200 : 0, 400) << "\n    now "
                      << after.substr(at > 200 ? at - 200 : 0, 400);
    }
}

TEST_F(OSDesktopPlay, TheComputerWaitsUntilTheTutorialIsOver) {
    RealInput input;
    GameScreen(input);
    // The flag has to be up before the menu opens, as the entry's visibility is read from the open
    // menu. It belongs to the class and not to this screen, so it is put back at the end; EXPECT
    // lets the test run on to that line even when it fails.
    shell::TrainingController::IsTraining = true;
    shell::UIController::Instance->ClickMenuButton();
    input.Seconds(0.6f);
    EXPECT_FALSE(RealInput::Find("Canvas/MenuPanel/Panel/MockDesktop")->ActiveSelf());
    shell::TrainingController::IsTraining = false;
}

TEST_F(OSDesktopPlay, WindowsMoveWithoutBoundAndResizeByTheirThreeEdges) {
    RealInput input;
    MockDesktop(input);
    auto* window = OpenFromTaskbar(input, 1);
    auto& w = Window(1);
    const float ppu = PixelsPerUnit();
    // Moved by its title bar, partly off the screen.
    const Vector2 start = w.Transform().AnchoredPosition();
    const Vector2 bar = RealInput::CentreOf(window->Find("TopBar"));
    Drag(input, bar, bar + Vector2{-700 * ppu, 0});
    EXPECT_NEAR(w.Transform().AnchoredPosition().x, start.x - 700, 2.0f);
    EXPECT_LT(w.Transform().WorldRect().x, 0.0f);
    // Brought back by the same 700 units so that all three handles are within the pointer's reach.
    // The bar's centre is measured again because the window has moved.
    Drag(input, RealInput::CentreOf(window->Find("TopBar")), RealInput::CentreOf(window->Find("TopBar")) + Vector2{700 * ppu, 0});
    // Each handle both ways: the far edge stays, the minimum holds, no maximum.
    struct Case { const char* handle; Vector2 by; float width, height; };
    // The cases build on each other and cannot be reordered. From 800 wide, the left handle pulled
    // 100 outwards gives 900; pushed 600 inwards it would give 300, so the minimum width holds.
    // The right handle then starts from that minimum, and the bottom one goes from 450 to 550
    // before it meets the minimum height.
    for (const Case& c : {Case{"LeftHandle", {-100, 0}, 900, 450}, Case{"LeftHandle", {600, 0}, w.minWidth, 450},
                          Case{"RightHandle", {200, 0}, w.minWidth + 200, 450}, Case{"RightHandle", {-600, 0}, w.minWidth, 450},
                          Case{"BottomHandle", {0, -100}, w.minWidth, 550}, Case{"BottomHandle", {0, 600}, w.minWidth, w.minHeight}}) {
        const auto before = w.Transform().WorldCorners();
        const Vector2 at = RealInput::CentreOf(window->Find(c.handle));
        // Layout y grows upwards and screen y downwards, hence the minus: a move of -100 units
        // becomes a drag down the screen, which lowers the bottom edge and adds 100 to the height.
        Drag(input, at, at + Vector2{c.by.x * ppu, -c.by.y * ppu});
        EXPECT_NEAR(w.Transform().SizeDelta().x, c.width, 2.5f) << c.handle << " " << c.by.x << " " << c.by.y;
        EXPECT_NEAR(w.Transform().SizeDelta().y, c.height, 2.5f) << c.handle << " " << c.by.x << " " << c.by.y;
        const auto after = w.Transform().WorldCorners();
        // Made a string so that == compares the text and not the pointers. The edge checked is the
        // right one for the left handle, the left one for the right handle and the top one for the
        // bottom handle.
        const std::string handle = c.handle;
        // The opposite edge stays where it was.
        const float still = handle == "LeftHandle" ? after[3].x - before[3].x : handle == "RightHandle" ? after[0].x - before[0].x : after[1].y - before[1].y;
        EXPECT_NEAR(still, 0.0f, 2.5f) << c.handle;
    }
    // Full screen: no drag, and back at 800 x 450 where it was.
    const Vector2 place = w.Transform().AnchoredPosition();
    input.Click(window->Find("TopBar/FullScreen/Hit"));
    input.Seconds(0.4f);
    // Taken after the switch to full screen, so the exact comparison below shows that the drag had
    // no effect at all, not merely a small one.
    const Vector2 full = w.Transform().AnchoredPosition();
    Drag(input, RealInput::CentreOf(window->Find("TopBar")), RealInput::CentreOf(window->Find("TopBar")) + Vector2{-200 * ppu, 0});
    EXPECT_EQ(w.Transform().AnchoredPosition(), full);
    input.Click(window->Find("TopBar/FullScreen/Hit"));
    input.Seconds(0.4f);
    // The window went into full screen at its minimum size, so this tells a return to the standard
    // size from a return to the size before.
    EXPECT_EQ(w.Transform().SizeDelta(), OSApp::WindowSize);
    EXPECT_NEAR(w.Transform().AnchoredPosition().x, place.x, 0.01f);
}

TEST_F(OSDesktopPlay, APressOnABackWindowsControlBringsItToPositionTen) {
    RealInput input;
    MockDesktop(input);
    {
        // Each opening takes two draws, x then y: the settings land at (-300, -75) and the
        // calendar at (299, 74). The calendar thus sits 599 units to the right and 149 higher,
        // leaving most of the settings window free.
        engine::ScriptedDraws draws{-300, -75, 299, 74};
        OpenFromTaskbar(input, 3);
        OpenFromTaskbar(input, 5);
    }
    auto* settings = WindowObject(3);
    auto* calendar = WindowObject(5);
    ASSERT_EQ(calendar->SiblingIndex(), 10u);
    // The night-shift switch of the settings, where the calendar leaves it uncovered.
    auto* night = settings->Find("Content/Settings/Rows/Row5/Switch");
    // Makes sure the click really lands on the switch. Were the calendar above it, the click would
    // go to the front window and the rest would prove nothing.
    ASSERT_EQ(RealInput::HitAt(RealInput::CentreOf(night)), night);
    input.Click(night);
    // One click does both jobs: it raises the window and still reaches the switch. The former
    // front window moves down one place, from 10 to 9.
    EXPECT_EQ(settings->SiblingIndex(), 10u);
    EXPECT_EQ(calendar->SiblingIndex(), 9u);
    EXPECT_TRUE(night->GetComponent<engine::Toggle>()->IsOn());
}
