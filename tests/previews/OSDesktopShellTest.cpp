// The mock desktop's design rule, shell, fitting, toasts and windows, headless on the virtual clock.
#include <gtest/gtest.h>

#include <cmath>

#include "OSDesktopFixture.h"
#include "core/DesignString.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "previews/OSAppDrag.h"
#include "previews/OSColorElement.h"
#include "previews/OSInstallPanel.h"
#include "previews/OSLogInPanel.h"
#include "previews/OSPreviewAppSafeArea.h"
#include "previews/OSPreviewSafeArea.h"

using engine::Color;
using engine::Vector2;

namespace {

// Each axis is compared on its own with an absolute tolerance, so 1555.009 passes for 1555 and
// 1555.02 does not.
bool Near(Vector2 a, Vector2 b) { return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f; }

// A missing group counts as not shown. Only the active state is read, not the alpha, so a panel
// that is still fading out counts as shown until it is switched off.
bool Shown(const engine::CanvasGroup* g) { return g && g->Owner()->ActiveInHierarchy(); }

// The player's system 0 stored as the design wizard stores it.
void StoreSystem(int id, const std::vector<int>& levels, const std::vector<int>& values) {
    DesignArrays design = DesignString::DefaultArrays(3);
    // Values overwrite the defaults from the front, and the shorter list sets the end: {0, 99}
    // changes the first two entries and leaves the others at their defaults.
    for (std::size_t i = 0; i < values.size() && i < design.designValues.size(); ++i) design.designValues[i] = values[i];
    design.colors[0] = Color{0.9f, 0.8f, 0.7f, 1};
    design.colors[1] = Color{0.1f, 0.2f, 0.3f, 0.5f};
    design.colors[2] = Color{0.4f, 0.5f, 0.6f, 1};
    design.colors[5] = Color{1, 0, 0, 1};
    design.colors[6] = Color{0, 0, 1, 1};
    // The levels are stored twice, inside the design string here and as the separate OSValues
    // array below.
    design.addValues = levels;
    Data::SetStringArray("OSNames", {"Harbor", "Cinder"});
    Data::SetInt("OSSeries" + std::to_string(id), 1);
    // Id 1 is stored as version "4", which is where the "4" of the title "Cinder 4" comes from.
    Data::SetString("OSVersionName" + std::to_string(id), std::to_string(id + 3));
    Data::SetString("OSDesign" + std::to_string(id), DesignString::Write(3, design));
    Data::SetIntArray("OSValues" + std::to_string(id), levels);
    // The amount becomes id + 1, so the system stored last counts as the newest. Systems have to
    // be stored in rising order: storing 0 after 1 would put the amount back to 1 and hide the
    // second.
    Data::SetInt("OSAmount", id + 1);
}

}  // namespace

class OSDesktopShell : public OSDesktopFixture {};

// ---- the design rule ---------------------------------------------------------------------------------

TEST_F(OSDesktopShell, TheNewestSystemGivesTheDesignAndNoneGivesTheBuiltIn) {
    // With no system stored, the title is built from the company name alone.
    Data::SetString("CompanyName", "Quill Labs");
    const auto wallpapers = OSDesktopDesign::Wallpapers();
    EXPECT_EQ(OSDesktopDesign::Newest(wallpapers).title, "Quill Labs OS");

    std::vector<int> first(36, 0);
    StoreSystem(0, first, {0, 2, 1, 0, 0, 30});
    std::vector<int> rich(36, 0);
    // Taking the highest level of each of the 36 characteristics keeps the test in step with the
    // data tables. The expectations below are therefore written in terms of rich and not as fixed
    // numbers.
    for (int k = 0; k < 36; ++k) rich[static_cast<std::size_t>(k)] = Data::ComponentMaxLevel(3, k);
    // The 5 comes back as the wallpaper and the 60 as the angle of the logo gradient; they differ
    // from the first system's 2 and 30, so reading the older system would be noticed.
    StoreSystem(1, rich, {1, 5, 2, 0, 3, 60});
    const auto d = OSDesktopDesign::Newest(wallpapers);  // the newer of the two
    EXPECT_EQ(d.title, "Cinder 4");
    EXPECT_EQ(d.windowDesignLevel, rich[0]);
    // Integer division: window levels 4 and 5 both give icon style 2, levels 2 and 3 give 1.
    EXPECT_EQ(d.appsDesignLevel, rich[0] / 2);
    // Two characteristics add up to the taskbar level, with 6 as the ceiling. Characteristic 2
    // also feeds the login level and the widgets, so a change to it shows in three places.
    EXPECT_EQ(d.taskbarDesignLevel, std::min(6, rich[1] + rich[2]));
    EXPECT_EQ(d.loginLevel, rich[2]);
    EXPECT_EQ(d.installLevel, rich[3]);
    // One is added, so even level 0 gives widgets level 1.
    EXPECT_EQ(d.widgetsLevel, rich[2] + 1);
    EXPECT_EQ(d.darkThemeAvailable, rich[4] == 1);
    EXPECT_EQ(d.animationsLevel, rich[6]);
    EXPECT_FALSE(d.isLight);
    EXPECT_EQ(d.wallpaper, 5);
    EXPECT_EQ(d.font, 2);
    EXPECT_FLOAT_EQ(d.logoGradientAngle, 60.0f);
    EXPECT_EQ(d.logo, OSDesktopDesign::Logos()[2]);
    EXPECT_EQ(d.wallpaperColor, (Color{0.9f, 0.8f, 0.7f, 1}));
    EXPECT_EQ(d.logoColor2, (Color{0, 0, 1, 1}));
    ASSERT_EQ(d.appLevels.size(), 9u);
    for (std::size_t i = 0; i < 9; ++i) {
        // The table gives the characteristic behind each of the nine apps. Its level is first
        // turned into a value by ComponentValue and then capped at 3, so level and app level need
        // not be the same number.
        const int k = OSDesktopDesign::AppCharacteristics[i];
        EXPECT_EQ(d.appLevels[i], std::min(3, Data::ComponentValue(3, k, rich[static_cast<std::size_t>(k)]))) << i;
    }
    // The cap is the index of the last wallpaper, not their count.
    EXPECT_EQ(d.wallpapersAvailable, std::min(static_cast<int>(wallpapers.size()) - 1, Data::ComponentValue(3, 5, rich[5])));
}

TEST_F(OSDesktopShell, LevelsWithoutALookAreClampedAndLogged) {
    std::vector<std::string> lines;
    // The sink writes into a local vector by reference, so it has to be taken away again before
    // the test ends; a later log line would otherwise write to a vector that is gone.
    engine::Log::SetSink([&](engine::Log::Level, std::string_view line) { lines.emplace_back(line); });
    std::vector<int> bad(36, 0);
    // One case above the range, one more above it and one below: 9 comes to 5, 7 to 2 and -4 to 0.
    // Wallpaper 99 comes to the last index of the list.
    bad[0] = 9;
    bad[6] = 7;
    bad[3] = -4;
    StoreSystem(0, bad, {0, 99});
    const auto d = OSDesktopDesign::Newest(OSDesktopDesign::Wallpapers());
    engine::Log::SetSink(nullptr);
    EXPECT_EQ(d.windowDesignLevel, 5);
    EXPECT_EQ(d.appsDesignLevel, 2);
    EXPECT_EQ(d.animationsLevel, 2);
    EXPECT_EQ(d.installLevel, 0);
    EXPECT_EQ(d.wallpaper, static_cast<int>(OSDesktopDesign::Wallpapers().size()) - 1);
    // Four inputs are out of range, so at least four lines are due. More are allowed, because the
    // exact number of messages is not part of the rule.
    EXPECT_GE(lines.size(), 4u);
}

// ---- applying a design -------------------------------------------------------------------------------

TEST_F(OSDesktopShell, TheTaskbarShowsTheAppsOfTheIconSetAndTheGameManagerLast) {
    // The game manager's button is shown only when there is something to open, so the hook is set
    // before the desktop is built, even though it does nothing.
    previews::OSDesktopHooks::openGameManager = [](engine::GameObject*) {};
    auto& shell = Desktop(Sample());
    struct Case { int appStyle; const std::vector<std::shared_ptr<engine::Sprite>>* apps; const std::vector<std::shared_ptr<engine::Sprite>>* manager; };
    // The order matters, as all cases run on one shell: style 5 comes after style 2 and shows what
    // stays when a style brings no app icons of its own.
    for (Case c : {Case{0, &shell.level1AppIcons, &shell.level1AppIcons}, Case{1, &shell.level2AppIcons, &shell.level2AppIcons},
                   Case{2, &shell.level3AppIcons, &shell.level3AppIcons}, Case{5, &shell.level2AppIcons, &shell.level3AppIcons}}) {
        auto d = Sample();
        d.appsDesignLevel = c.appStyle;
        // The zeros at places 1 and 4 are absent apps; only whether a level is 0 decides if the
        // button is shown.
        d.appLevels = {1, 0, 2, 3, 0, 1, 1, 1, 1};
        shell.InitializeOS(d, true);
        const auto& row = shell.taskbarButtons[2];
        for (std::size_t j = 0; j < 9; ++j) {
            EXPECT_EQ(row[j]->Owner()->ActiveSelf(), d.appLevels[j] != 0) << c.appStyle << " " << j;
            // Style 5 has no icon set of its own: the pictures of the last set applied stay.
            if (c.appStyle <= 2) {
                EXPECT_EQ(row[j]->GetSprite(), (*c.apps)[j]) << c.appStyle << " " << j;
            }
        }
        // The nine apps take places 0 to 8 of the row, so the game manager is the tenth button.
        // Its picture is the last one of its icon set, and for style 5 it comes from the third
        // set.
        EXPECT_EQ(shell.gameManagerButton.Get(), row[9].Get());
        EXPECT_EQ(row[9]->GetSprite(), c.manager->back()) << c.appStyle;
    }
}

TEST_F(OSDesktopShell, TwelveLevelsAreCutToTheAppButtonsAndSpareButtonsStayHidden) {
    auto& shell = Desktop(Sample());
    auto d = Sample();
    // Three levels more than there are app buttons; without the cut, the loop over the buttons
    // would run past their end.
    d.appLevels = std::vector<int>(12, 2);
    shell.InitializeOS(d, true);
    EXPECT_EQ(shell.appLevels.size(), 9u);
    // Short levels: the entries past the end read as absent apps, and their buttons stay hidden.
    d.appLevels = {1, 1, 1, 1};
    shell.InitializeOS(d, true);
    const auto& row = shell.taskbarButtons[2];
    for (std::size_t j = 4; j < 9; ++j) EXPECT_FALSE(row[j]->Owner()->ActiveSelf()) << j;
    // With no game manager to open, its button stays hidden too.
    EXPECT_FALSE(row[9]->Owner()->ActiveSelf());
}

TEST_F(OSDesktopShell, WithoutADarkThemeTheBroadcastSaysLightWhileWindowsReadTheFlag) {
    auto d = Sample();
    // Dark is asked for while no dark theme is available, which makes the broadcast and the raw
    // flag disagree.
    d.darkThemeAvailable = false;
    d.isLight = false;
    std::vector<std::string> order;
    auto& shell = Desktop(Sample());
    // The listeners join only after the desktop has been built with the sample, so the list holds
    // just the events of the second InitializeOS. All three write to one list, which makes their
    // order comparable.
    shell.backgroundElementsUpdateEvent.AddListener([&](Color) { order.push_back("background"); });
    shell.textAndIconsUpdateEvent.AddListener([&](Color) { order.push_back("text"); });
    bool light = false;
    shell.themeChangedEvent.AddListener([&](bool l) {
        order.push_back("theme");
        light = l;
    });
    shell.InitializeOS(d, true);
    // Colours go out before the theme, so a listener to the theme event can already read the new
    // ones. Each event comes exactly once.
    EXPECT_EQ(order, (std::vector<std::string>{"background", "text", "theme"}));
    EXPECT_TRUE(light);
    shell.OpenApp(1, false);
    // The window goes by isLight, which is false, and so takes its dark colour although the
    // broadcast said light. Only red is compared, because the alpha depends on the window style.
    EXPECT_EQ(Window(1).backgroundImage->GetColor().r, Window(1).darkBgColor.r);
}

TEST_F(OSDesktopShell, EditWallpaperKeepsWindowsAndEditThemeClosesThem) {
    auto& shell = Desktop(Sample());
    shell.OpenApp(1, false);
    shell.OpenApp(4, false);
    shell.EditWallpaper(3);
    EXPECT_TRUE(Window(1).active);
    EXPECT_TRUE(Window(4).active);
    // In the colour lists of a wallpaper, index 0 is for the light theme and index 1 for the dark
    // one. Here the theme is still light.
    EXPECT_EQ(shell.BackgroundColor(), shell.wallpapers[3].lightThemeDefaultColor);
    EXPECT_EQ(shell.textAndIconsColor, shell.wallpapers[3].textsColors[0]);
    // Changes only the theme; wallpaper 3 stays, and its dark colours are now used.
    shell.EditTheme(false);
    EXPECT_FALSE(Window(1).active);
    EXPECT_FALSE(Window(4).active);
    EXPECT_EQ(shell.BackgroundColor(), shell.wallpapers[3].darkThemeDefaultColor);
    EXPECT_EQ(shell.backgroundElementsColor, shell.wallpapers[3].backgroundElementsColors[1]);
}

// ---- stages ------------------------------------------------------------------------------------------

TEST_F(OSDesktopShell, TheBootTakesThreeAndAHalfSecondsAtEveryLevelAndLandsOnTheLoginPage) {
    for (int level = 0; level <= 2; ++level) {
        auto& shell = Open(Sample(level));
        shell.StartOSPreview();
        // The login page comes up between 0.2 s and 0.3 s, while the loading picture is still over
        // it. The picture is checked at 3.4 s, still there, and at 3.6 s, gone, which pins the end
        // of the boot near 3.5 s.
        Seconds(0.2f);
        EXPECT_FALSE(Shown(shell.logInCg.Get())) << level;
        Seconds(0.1f);
        EXPECT_TRUE(Shown(shell.logInCg.Get())) << level;
        EXPECT_TRUE(shell.osLoadingImage->Owner()->ActiveSelf());
        Seconds(3.1f);
        EXPECT_TRUE(shell.osLoadingImage->Owner()->ActiveSelf()) << level;
        Seconds(0.2f);
        EXPECT_FALSE(shell.osLoadingImage->Owner()->ActiveSelf()) << level;
        // The login button leads to the desktop 2.5 s later, fully shown by 3 s.
        auto* login = shell.logInPanels[std::min<std::size_t>(static_cast<std::size_t>(shell._loginPanelLevel), 4)].Get();
        login->Click();
        // Not yet at 2.4 s, and at 3.1 s there with full alpha, so both the wait of 2.5 s and the
        // fade after it are covered.
        Seconds(2.4f);
        EXPECT_FALSE(Shown(shell.defaultCg.Get())) << level;
        Seconds(0.7f);
        EXPECT_TRUE(Shown(shell.defaultCg.Get())) << level;
        EXPECT_FLOAT_EQ(shell.defaultCg->Alpha(), 1.0f) << level;
        EXPECT_FALSE(Shown(shell.logInCg.Get())) << level;
        // Clears the world so that the next level boots a new shell. The references taken in this
        // round are invalid from here on.
        engine::World::Instance().Reset();
        Frames(1);
    }
}

TEST_F(OSDesktopShell, ALoginIndexOutsideTheListComesToItsNearestEnd) {
    auto& shell = Open(Sample());
    // Pairs of the index asked for and the panel expected: 7 comes to 4, -2 to 0, and 3 is left as
    // it is. Exactly one of the panels may be active each time.
    for (auto [asked, shown] : {std::pair{7, 4}, std::pair{-2, 0}, std::pair{3, 3}}) {
        shell._loginPanelLevel = asked;
        shell.OpenLogInPage();
        for (std::size_t i = 0; i < shell.logInPanels.size(); ++i)
            EXPECT_EQ(shell.logInPanels[i]->Owner()->ActiveSelf(), static_cast<int>(i) == shown) << asked << " " << i;
    }
}

TEST_F(OSDesktopShell, TheInstallerFollowsTheShellAndItsLastControlLeadsToTheLogin) {
    auto d = Sample(0);
    d.installLevel = 2;
    auto& shell = Open(d);
    // Opening shows the installer without any call to a stage, and the panel used is the one at
    // the install level, here 2.
    EXPECT_TRUE(Shown(shell.installCg.Get()));
    auto* installer = shell.installPanels[2].Get();
    EXPECT_TRUE(installer->Owner()->ActiveSelf());
    EXPECT_EQ(installer->title->GetText(), d.title);
    installer->InstallClick();
    Seconds(3.05f);
    // Both are asserted and not merely expected, since the steps below use the finish button.
    ASSERT_TRUE(installer->installedPanel->Owner()->ActiveSelf());
    ASSERT_TRUE(installer->finishButton);
    Seconds(1.5f);  // no live preview to switch: the page stays
    EXPECT_TRUE(Shown(shell.installCg.Get()));
    // Calls the button's own click event, so the test goes through the wiring that the installer
    // made and not around it.
    installer->finishButton->GetComponent<engine::Button>()->onClick.Invoke();
    Frames(1);
    EXPECT_TRUE(Shown(shell.logInCg.Get()));
    EXPECT_FALSE(Shown(shell.installCg.Get()));
}

TEST_F(OSDesktopShell, TheStartPanelOpensOnOneClickAfterOffAndReload) {
    auto& shell = Desktop(Sample(1));
    // Index 2 is the start panel that belongs to the sample's taskbar style.
    auto* panel = shell.startPanel[2].Get();
    shell.ClickStartPanel();
    Seconds(0.3f);
    EXPECT_TRUE(Shown(panel));
    // Switching off must also clear the opened flag. If it stayed set, the next click would count
    // as closing, and the panel would need two clicks to come back.
    shell.ClickOff();
    Seconds(0.3f);
    EXPECT_FALSE(Shown(panel));
    shell.ClickStartPanel();
    Seconds(0.3f);
    EXPECT_TRUE(Shown(panel));
    shell.ClickReload();
    Seconds(0.3f);
    EXPECT_FALSE(shell._startPanelOpened);
    // Together with the 0.3 s above, 3.8 s pass, longer than the 3.5 s of a boot, so the click
    // comes when the desktop can take it again.
    Seconds(3.5f);
    shell.ClickStartPanel();
    EXPECT_TRUE(shell._startPanelOpened);
}

// ---- toasts ------------------------------------------------------------------------------------------

TEST_F(OSDesktopShell, ToastsCloseThemselvesLoopUntilClickedAndReplaceEachOther) {
    auto& shell = Desktop(Sample());
    // The panel depends on the taskbar style, which is why the titles and descriptions below are
    // read at index 2.
    auto* panel = shell.NotificationPanel();
    auto* player = shell.notificationAudioSource.Get();
    // Off: nothing at all.
    shell.EnableNotifications(false);
    shell.ShowNotification("A", "a", nullptr, true, nullptr, nullptr);
    EXPECT_FALSE(Shown(panel));
    EXPECT_FALSE(player->IsPlaying());
    shell.EnableNotifications(true);
    // Auto: 3 s, then 0.5 s to fade.
    shell.ShowNotification("A", "a", nullptr, true, nullptr, nullptr);
    // A toast that closes by itself plays its sound once; only one that waits for a click repeats
    // it.
    EXPECT_FALSE(player->Loop());
    // Still up at 3.3 s, inside the fade, and gone at 3.7 s, after the 3.5 s that the wait and the
    // fade take together.
    Seconds(3.3f);
    EXPECT_TRUE(Shown(panel));
    Seconds(0.4f);
    EXPECT_FALSE(Shown(panel));
    // Auto then loop 1 s later: the looping one is still up at 4 s, and loops until clicked.
    int clicks = 0;
    shell.ShowNotification("A", "a", nullptr, true, nullptr, nullptr);
    Seconds(1.0f);
    // Replacing a toast must also cancel its timer. The first one would have been gone 3.5 s after
    // it appeared, and the check below comes 4 s after that moment, so a leftover timer would have
    // closed the alarm.
    shell.ShowNotification("Alarm", "wake up", nullptr, false, nullptr, [&] { ++clicks; });
    EXPECT_EQ(shell.notificationTitles[2]->GetText(), "Alarm");
    EXPECT_EQ(shell.notificationDescriptions[2]->GetText(), "wake up");
    Seconds(3.0f);
    EXPECT_TRUE(Shown(panel));
    // Full alpha shows that no fade has even begun.
    EXPECT_FLOAT_EQ(panel->Alpha(), 1.0f);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_TRUE(player->Loop());
    // The sound stops and the callback runs at once, while the panel takes its 0.5 s to fade,
    // hence the wait of 0.6 s before it is checked.
    shell.ClickNotification();
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(clicks, 1);
    Seconds(0.6f);
    EXPECT_FALSE(Shown(panel));
}

// ---- fitting -----------------------------------------------------------------------------------------

TEST_F(OSDesktopShell, FittingIntoADeviceArea) {
    auto& shell = Open(Sample());
    // A plain panel of the test's own, so that fitting can be seen without the layout of a real
    // one. It has to run for some frames first, because it joins the list only when it starts.
    auto* probe = engine::GameObject::Create("Probe", shell.Owner());
    auto* area = probe->AddComponent<OSPreviewSafeArea>();
    Frames(2);
    // Each fitted panel joins when it first starts: the installer shown, the desktop, the probe.
    ASSERT_EQ(shell.safeAreas.back().Get(), area);
    struct Case { float w, h, m; Vector2 rect, scale; float bound; Vector2 inner; };
    // The rect is 900 high and as wide as the device's shape asks, but not under 1600: 2400 x 1080
    // gives 2000, while the upright 1080 x 1920 would give 506 and stays at 1600. Each scale is
    // device side over rect side plus 0.002, as in 1920 / 1600 + 0.002 = 1.202. The bound is 22.5
    // divided by the corner scale and comes off on both sides: 1600 - 45 = 1555, or 1600 - 22.5 =
    // 1577.5 at corner scale 2.
    for (const Case& c : {Case{1920, 1080, 1, {1600, 900}, {1.202f, 1.202f}, 22.5f, {1555, 855}},
                          Case{1080, 1920, 2, {1600, 900}, {0.677f, 2.1353f}, 11.25f, {1577.5f, 877.5f}},
                          Case{2400, 1080, 1, {2000, 900}, {1.202f, 1.202f}, 22.5f, {1955, 855}}}) {
        ASSERT_TRUE(shell.SetPreviewSize(c.w, c.h, c.m));
        EXPECT_TRUE(Near(shell.Transform().SizeDelta(), c.rect)) << c.w;
        EXPECT_NEAR(shell.Transform().LocalScale().x, c.scale.x, 1e-3f);
        EXPECT_NEAR(shell.Transform().LocalScale().y, c.scale.y, 1e-3f);
        EXPECT_FLOAT_EQ(shell.safeAreaBound, c.bound);
        EXPECT_TRUE(Near(shell.safeAreaSize, c.inner)) << c.w;
        EXPECT_EQ(shell.safeAreaState, 2);
        EXPECT_TRUE(Near(area->Transform().SizeDelta(), c.inner)) << c.w;
    }
    // The same call again leaves the fitted panels alone.
    area->Transform().SetSizeDelta({1, 1});
    shell.SetPreviewSize(2400, 1080, 1);
    EXPECT_EQ(area->Transform().SizeDelta(), (Vector2{1, 1}));
    // A corner scale or side of 0 is refused.
    EXPECT_FALSE(shell.SetPreviewSize(2400, 1080, 0));
    EXPECT_FALSE(shell.SetPreviewSize(0, 1080, 1));
    // A refused call returns false and changes nothing: the size is still that of the last
    // accepted device.
    EXPECT_TRUE(Near(shell.safeAreaSize, {1955, 855}));
    // State 1 gives the panel 1600 x 900, although the last accepted device made the rect 2000
    // wide; state 2 is the one that uses the inner size.
    shell.SetSafeAreaState(1);
    EXPECT_EQ(area->Transform().SizeDelta(), (Vector2{1600, 900}));
}

// ---- windows -----------------------------------------------------------------------------------------

TEST_F(OSDesktopShell, AFirstOpeningPlacesTheWindowAtARandomWholeOffset) {
    auto& shell = Desktop(Sample());
    struct Case { double x, y; Vector2 at; };
    // The two ends of the range: x runs from -300 to 299 and y from -75 to 74.
    for (const Case& c : {Case{-300, -75, {-300, -75}}, Case{299, 74, {299, 74}}}) {
        // A new script for each round, holding exactly the two numbers one placing takes, x first.
        engine::ScriptedDraws draws{c.x, c.y};
        shell.OpenApp(2, false);
        EXPECT_EQ(Window(2).Transform().AnchoredPosition(), c.at);
        EXPECT_EQ(Window(2).Transform().SizeDelta(), OSApp::WindowSize);
        // Only a closed window is placed anew. Without this, the second round would find the
        // window open and keep its first place.
        Window(2).CloseApp();
    }
}

TEST_F(OSDesktopShell, OpenedAndClosedActionsRunOnPlacingAndClosingOnly) {
    auto& shell = Desktop(Sample(1));
    int opened = 0, closed = 0, opened2 = 0;
    auto& w = Window(6);
    w.OnAppOpenedAction.AddListener([&](int, bool) { ++opened; });
    // The second listener shows that an event reaches all who joined and that a later one does not
    // replace an earlier one.
    w.OnAppOpenedAction.AddListener([&](int, bool) { ++opened2; });
    w.OnAppClosedAction.AddListener([&] { ++closed; });
    shell.OpenApp(6);
    Seconds(0.3f);
    const Vector2 place = w.Transform().AnchoredPosition();
    // Hiding switches the object off but leaves active set. The window still counts as open, so
    // opening it again brings it back in its old place and the opened action does not run.
    w.HideApp();
    Seconds(0.3f);
    EXPECT_FALSE(w.Owner()->ActiveSelf());
    EXPECT_TRUE(w.active);
    shell.OpenApp(6);
    Seconds(0.3f);
    EXPECT_EQ(w.Transform().AnchoredPosition(), place);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(opened2, 1);
    EXPECT_EQ(closed, 0);
    w.CloseApp();
    Seconds(0.3f);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(w.Owner()->ActiveSelf());
    // A blocked close restyles in place: opened again, not closed, still open and counted so.
    shell.OpenApp(6);
    // The block is good for one close only: CloseApp uses it up, and the next close would go
    // through.
    w.blockClose = true;
    w.CloseApp();
    EXPECT_EQ(opened, 3);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(w.Owner()->ActiveSelf());
    EXPECT_TRUE(w.active);
    EXPECT_FALSE(w.blockClose);
}

TEST_F(OSDesktopShell, ChromeFollowsTheWindowStyle) {
    auto& shell = Desktop(Sample());
    // All styles run on one shell and one window, so each round also shows that nothing of the
    // style before is left over.
    for (int style = 0; style <= 5; ++style) {
        auto d = Sample();
        d.windowDesignLevel = style;
        shell.InitializeOS(d, true);
        shell.OpenApp(1, false);
        auto& w = Window(1);
        // Each part has its own threshold: hide and full screen from style 1, a see-through body
        // from 2, the corner scale of 3 from style 3, and the shadow at 5 alone.
        EXPECT_EQ(w.hideButton->Owner()->ActiveSelf(), style > 0) << style;
        EXPECT_EQ(w.fullScreenButton->Owner()->ActiveSelf(), style > 0) << style;
        EXPECT_EQ(w.shadow->ActiveSelf(), style > 4) << style;
        EXPECT_FLOAT_EQ(w.BodyCornerScale(), style >= 3 ? 3.0f : 100.0f) << style;
        EXPECT_NEAR(w.backgroundImage->GetColor().a, style > 1 ? 0.85f : 1.0f, 1e-4f) << style;
        if (style == 0) {
            EXPECT_EQ(w.closeButton->GetSprite(), w.close1Sprite);
        }
        if (style == 5) {
            EXPECT_EQ(w.closeButton->GetColor(), w.redColor);
            EXPECT_EQ(w.hideButton->GetColor(), w.yellowColor);
            EXPECT_EQ(w.fullScreenButton->GetColor(), w.greenColor);
        }
    }
}

TEST_F(OSDesktopShell, FullScreenAndBackEndsAt800By450WhereItWasAndAClosedFullWindowReopensWindowed) {
    auto d = Sample(1);
    // Style 4 has a full-screen button, and its corner scale of 3 differs from the 100 used in
    // full screen, so the change is visible both ways.
    d.windowDesignLevel = 4;
    auto& shell = Desktop(d);
    shell.OpenApp(1, false);
    auto& w = Window(1);
    // Without a size other than the standard one, coming back to 800 x 450 could not be told from
    // coming back to the size before.
    w.Transform().SetSizeDelta({1000, 600});  // resized before
    const Vector2 place = w.Transform().AnchoredPosition();
    w.FullScreenClick();
    Seconds(0.3f);
    // Compared as rectangles in the world, because a size delta depends on the anchors and would
    // not be the same number for both objects.
    EXPECT_EQ(w.Transform().WorldRect().Size(), shell.defaultCg->Owner()->Transform().WorldRect().Size());
    EXPECT_FALSE(w.dragComponent->Enabled());
    EXPECT_FLOAT_EQ(w.BodyCornerScale(), 100.0f);
    w.FullScreenClick();
    Seconds(0.5f);
    EXPECT_EQ(w.Transform().SizeDelta(), OSApp::WindowSize);
    EXPECT_EQ(w.Transform().AnchoredPosition(), place);
    EXPECT_TRUE(w.dragComponent->Enabled());
    EXPECT_FLOAT_EQ(w.BodyCornerScale(), 3.0f);
    // Closed while full screen: a new opening is windowed, draggable, insets at 0.
    w.FullScreenClick();
    Seconds(0.3f);
    w.CloseApp();
    Seconds(0.3f);
    shell.OpenApp(1, false);
    EXPECT_FALSE(w._isFullScreen);
    EXPECT_EQ(w.Transform().SizeDelta(), OSApp::WindowSize);
    EXPECT_TRUE(w.dragComponent->Enabled());
    EXPECT_FLOAT_EQ(w.safeAreas[0]->Left(), 0.0f);
    EXPECT_FLOAT_EQ(w.safeAreas[0]->Bottom(), 0.0f);
}

TEST_F(OSDesktopShell, TheLayerKeepsNoShellOnceItIsGone) {
    Desktop(Sample());
    EXPECT_TRUE(OSDesktopScreen::IsOpen());
    OSDesktopScreen::Leave();
    // Gives the layer time to be destroyed. The static Instance must then be null, as anything
    // that still reads it would otherwise reach a shell that is gone.
    Frames(2);
    EXPECT_EQ(OSPreview::Instance, nullptr);
    EXPECT_FALSE(OSDesktopScreen::IsOpen());
}
