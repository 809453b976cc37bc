/*
 * Runs the mock desktop's stages by switching canvas groups and panels on and off, and pushes one
 * design into taskbar, windows, widgets and listeners. Full designs, wallpaper picks and theme
 * switches all end in InitializeOS(Design, bool), which stores the values first and then updates
 * the screen from the stored fields. The stored _taskbarDesignLevel picks the entry in the
 * taskbar, start panel and toast lists, so it has to be set before those are shown. Boot and
 * toasts are tween sequences kept in members, so that a new one can stop the old. Changed() tells
 * the screen's builder that the layout is different.
 */
#include "previews/OSPreview.h"

#include <algorithm>
#include <cmath>

#include "engine/AudioSource.h"
#include "engine/Canvas.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "previews/OSApp.h"
#include "previews/OSDesktopHooks.h"
#include "previews/OSInstallPanel.h"
#include "previews/OSLogInPanel.h"
#include "previews/OSPreviewSafeArea.h"
#include "previews/OSWidget.h"
#include "ui/DesignFonts.h"
#include "ui/Fade.h"

using engine::Color;
using engine::Ease;
using engine::Tweens;
using engine::Vector2;

namespace {

void SetShown(engine::GameObject* o, bool shown) {
    if (o) o->SetActive(shown);
}

// Stops the group's tweens first, because a fade still running on it would go on writing over the
// alpha set here.
void GroupAt(engine::CanvasGroup* group, bool shown, float alpha) {
    if (!group) return;
    Tweens::Kill(group);
    group->Owner()->SetActive(shown);
    group->SetAlpha(alpha);
}

// A value the opener must keep within its list, brought back into it and logged.
int Limit(const char* what, int value, int low, int high) {
    // An empty list gives a high of -1. Returning low here keeps std::clamp from being called with
    // its bounds reversed, which is undefined. The result, 0, is then no valid index, so users of
    // the value still compare it with the list's size.
    if (high < low) return low;
    // A taskbar style of 9 with the range 0..6 comes back as 6 and is logged; a value inside the
    // range passes silently.
    const int kept = std::clamp(value, low, high);
    if (kept != value)
        engine::Log::Warning(std::string("The mock desktop's ") + what + " " + std::to_string(value) + " is outside " + std::to_string(low) +
                             ".." + std::to_string(high) + "; " + std::to_string(kept) + " is used");
    return kept;
}

}  // namespace

void OSPreview::Awake() { Instance = this; }

// Stops the sequences and the toast sound with the shell. Instance is cleared only while it still
// points here, since another shell may have awoken and taken it over before this one goes.
void OSPreview::OnDestroy() {
    _toastClose.Kill();
    _boot.Kill();
    _login.Kill();
    _install.Kill();
    if (auto* player = notificationAudioSource.Get()) player->Stop();
    if (Instance == this) Instance = nullptr;
}

// The callback is optional, and calling an empty std::function would throw.
void OSPreview::Changed() {
    if (onLayoutChanged) onLayoutChanged();
}

// CurrentDesign reads the wallpaper colour back through here, as the background image is the one
// place it is kept. Without that image the answer is white, the same as the default in Design.
Color OSPreview::BackgroundColor() const { return background ? background->GetColor() : Color::White(); }

const std::vector<std::shared_ptr<engine::Sprite>>& OSPreview::IconSet(int level) const {
    return level == 0 ? level1AppIcons : level == 1 ? level2AppIcons : level3AppIcons;
}

// Null when the list has no entry for the style. The cast turns a negative level into a huge
// index, so the one size check covers both ends.
engine::CanvasGroup* OSPreview::NotificationPanel() const {
    const auto i = static_cast<std::size_t>(_taskbarDesignLevel);
    return i < notificationPanels.size() ? notificationPanels[i].Get() : nullptr;
}

// Ranks the open windows by sibling index and keeps the highest. A window counts only if its
// object is switched on and the app itself is marked active.
OSApp* OSPreview::FrontWindow() const {
    OSApp* front = nullptr;
    std::size_t best = 0;
    for (const auto& ref : apps) {
        OSApp* app = ref.Get();
        if (!app || !app->Owner()->ActiveSelf() || !app->active) continue;
        const std::size_t at = app->Owner()->SiblingIndex();
        // The test for no front yet is needed for a window at index 0, which could never be
        // greater than the starting best of 0.
        if (!front || at > best) {
            front = app;
            best = at;
        }
    }
    return front;
}

// ---- A. applying a design --------------------------------------------------------------------------

void OSPreview::InitializeOS(const Design& in, bool reopenApps) {
    // 1. The old style's start panel does not stay open.
    if (_startPanelOpened) ClickStartPanel();
    // 2.
    animationsLevel = in.animationsLevel;
    _title = in.title;
    _installPanelLevel = Limit("installer", in.installLevel, 0, static_cast<int>(installPanels.size()) - 1);
    // Stored as given; OpenLogInPage brings it into the range of the login panels before using it.
    _loginPanelLevel = in.loginLevel;
    _logoColor1 = in.logoColor1;
    _logoColor2 = in.logoColor2;
    _logoGradientAngle = in.logoGradientAngle;
    // 3. Only as many app entries as there are app buttons; the row's last one is the game manager's.
    std::vector<int> levels = in.appLevels;
    // Ten icons mean nine apps, so a design with twelve levels is cut to nine. The empty case is
    // handled apart because size() - 1 would wrap around to a huge number.
    const std::size_t appButtons = level1AppIcons.empty() ? 0 : level1AppIcons.size() - 1;
    if (levels.size() > appButtons) levels.resize(appButtons);
    // 4.
    logo = in.logo;
    // A negative wallpaper means that wallpaperID stays as it is, which is how CurrentDesign hands
    // a design back without choosing a wallpaper again.
    if (in.wallpaper >= 0) wallpaperID = Limit("wallpaper", in.wallpaper, 0, static_cast<int>(wallpapers.size()) - 1);
    fontID = Limit("font", in.font, 0, DesignFonts::Count() - 1);
    font = DesignFonts::Count() > 0 ? DesignFonts::Font(fontID) : std::string("Sans");
    windowDesignLevel = Limit("window style", in.windowDesignLevel, 0, 5);
    isLight = in.isLight;
    appLevels = levels;
    appsDesignLevel = in.appsDesignLevel;
    // The start panel had to be closed before this line: ClickStartPanel finds the open panel by
    // the old style, and after the change it would look up a different one.
    _taskbarDesignLevel = Limit("taskbar style", in.taskbarDesignLevel, 0, TaskbarStyles - 1);
    darkThemeAvailable = in.darkThemeAvailable;
    wallpapersAvailable = Limit("wallpapers offered", in.wallpapersAvailable, 0, static_cast<int>(wallpapers.size()) - 1);
    // This is a count and not an index, so the full list size is allowed: with 3 widgets, level 3
    // shows them all and level 0 shows none.
    _widgetsLevel = Limit("widgets", in.widgetsLevel, 0, static_cast<int>(widgets.size()));
    if (background) background->SetColor(in.wallpaperColor);
    textAndIconsColor = in.textAndIconsColor;
    backgroundElementsColor = in.backgroundElementsColor;
    // 5. Windows and taskbar, only when asked.
    if (reopenApps) {
        // Closes the windows that are open and does not open them again. A caller that wants one
        // back has to remember it beforehand, as InitializeOS() does for the settings window.
        for (auto& ref : apps)
            if (auto* app = ref.Get(); app && app->active) app->CloseApp();
        for (std::size_t i = 0; i < taskbarBackgrounds.size(); ++i)
            SetShown(taskbarBackgrounds[i].Get(), static_cast<int>(i) == _taskbarDesignLevel);
        // Both bars are set on each pass, so going from style 5 to 6 hides the first while showing
        // the second, and any other style hides both.
        if (topBars.size() > 0) SetShown(topBars[0].Get(), _taskbarDesignLevel == 5);
        if (topBars.size() > 1) SetShown(topBars[1].Get(), _taskbarDesignLevel == 6);
        if (static_cast<std::size_t>(_taskbarDesignLevel) < taskbarButtons.size()) {
            const auto& row = taskbarButtons[static_cast<std::size_t>(_taskbarDesignLevel)];
            // With a level outside 0..2 the app buttons keep the sprites they have, although
            // IconSet would still return the third set.
            const bool knownSet = appsDesignLevel >= 0 && appsDesignLevel <= 2;
            const auto& icons = IconSet(appsDesignLevel);
            for (std::size_t j = 0; j < appLevels.size() && j < row.size(); ++j) {
                auto* button = row[j].Get();
                if (!button) continue;
                // An app level of 0 takes the app's button off the taskbar; the other levels show
                // it.
                button->Owner()->SetActive(appLevels[j] != 0);
                if (knownSet && j < icons.size()) button->SetSprite(icons[j]);
            }
            // Hides the buttons left without a level but spares the last one. In a row of 10 with
            // 7 levels, buttons 7 and 8 go and button 9 stays. Writing j + 1 < size instead of j <
            // size - 1 keeps an empty row from wrapping around.
            for (std::size_t j = appLevels.size(); j + 1 < row.size(); ++j)
                if (row[j]) row[j]->Owner()->SetActive(false);
            if (!row.empty()) {
                // Points at the last button of the current style's row, so it has to follow each
                // change of style; StartOSPreview and ClickReload show or hide the manager's
                // button through it.
                gameManagerButton = row.back();
                // Unlike the app buttons, this one takes the third set's last icon for a level
                // outside 0..2.
                const auto& set = appsDesignLevel == 1 ? level2AppIcons : appsDesignLevel == 0 ? level1AppIcons : level3AppIcons;
                if (gameManagerButton && !set.empty()) gameManagerButton->SetSprite(set.back());
                // Without a game manager to open, its button stays hidden.
                if (gameManagerButton && !previews::OSDesktopHooks::openGameManager) gameManagerButton->Owner()->SetActive(false);
            }
        }
    }
    // 6. Widgets.
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        auto* widget = widgets[i].Get();
        if (!widget) continue;
        if (static_cast<int>(i) < _widgetsLevel) widget->Initialize(_taskbarDesignLevel);
        else widget->Owner()->SetActive(false);
    }
    // 7. Broadcasts, in this order.
    backgroundElementsUpdateEvent.Invoke(backgroundElementsColor);
    textAndIconsUpdateEvent.Invoke(textAndIconsColor);
    // A design without a dark theme is broadcast as light even if isLight is false, while isLight
    // itself keeps its value. The flag is stored before the broadcast, so a listener that reads it
    // already sees the new one.
    lastThemeBroadcast = isLight || !darkThemeAvailable;
    themeChangedEvent.Invoke(*lastThemeBroadcast);
    // 8. Logo and font.
    for (auto& image : logoImages)
        if (image) image->SetSprite(logo);
    for (auto& text : fontTexts)
        if (text) text->SetFont(font);
    Changed();
}

OSPreview::Design OSPreview::CurrentDesign() const {
    Design d;
    d.title = _title;
    d.appsDesignLevel = appsDesignLevel;
    d.windowDesignLevel = windowDesignLevel;
    d.taskbarDesignLevel = _taskbarDesignLevel;
    d.darkThemeAvailable = darkThemeAvailable;
    d.wallpapersAvailable = wallpapersAvailable;
    d.appLevels = appLevels;
    d.widgetsLevel = _widgetsLevel;
    d.isLight = isLight;
    // The negative id makes InitializeOS leave wallpaperID alone; the colour on screen travels
    // separately in wallpaperColor.
    d.wallpaper = -1;
    d.wallpaperColor = BackgroundColor();
    d.backgroundElementsColor = backgroundElementsColor;
    d.textAndIconsColor = textAndIconsColor;
    d.font = fontID;
    d.logo = logo;
    d.logoColor1 = _logoColor1;
    d.logoColor2 = _logoColor2;
    d.logoGradientAngle = _logoGradientAngle;
    d.animationsLevel = animationsLevel;
    d.installLevel = _installPanelLevel;
    d.loginLevel = _loginPanelLevel;
    return d;
}

// ---- B, C. re-applying, wallpaper and theme ----------------------------------------------------------

void OSPreview::InitializeOS() {
    // The entry at index 3 is handled as the settings window. Whether it is open must be read now,
    // because the call below closes the active windows.
    OSApp* settings = apps.size() > 3 ? apps[3].Get() : nullptr;
    const bool settingsOpen = settings && settings->active;
    InitializeOS(CurrentDesign(), true);
    if (settingsOpen && settings) {
        settings->Owner()->SetActive(true);
        settings->OpenApp();
    }
}

// Passes false, so that open windows and the taskbar are left as they are while the colours
// change.
void OSPreview::EditWallpaper(int id) {
    wallpaperID = id;
    ApplyWallpaperAndTheme(false);
}

// Passes true, so the open windows are closed and the taskbar row is set up again for the new
// theme.
void OSPreview::EditTheme(bool light) {
    isLight = light;
    ApplyWallpaperAndTheme(true);
}

// Starts from the stored design and replaces just the wallpaper and its three colours, so that
// everything else goes through InitializeOS unchanged.
void OSPreview::ApplyWallpaperAndTheme(bool reopenApps) {
    Design d = CurrentDesign();
    d.wallpaper = wallpaperID;
    // An id outside the list must not index it; the colours then stay those of the current design.
    if (wallpaperID >= 0 && static_cast<std::size_t>(wallpaperID) < wallpapers.size()) {
        const Wallpaper& w = wallpapers[static_cast<std::size_t>(wallpaperID)];
        // With isLight false this is 1, the dark entry of both colour arrays, which goes with
        // darkThemeDefaultColor in the next line.
        const std::size_t theme = isLight ? 0 : 1;
        d.wallpaperColor = isLight ? w.lightThemeDefaultColor : w.darkThemeDefaultColor;
        d.backgroundElementsColor = w.backgroundElementsColors[theme];
        d.textAndIconsColor = w.textsColors[theme];
    }
    InitializeOS(d, reopenApps);
}

void OSPreview::EnableSounds(bool b) {
    // Changes the volume and does not stop the player, so a looping toast sound goes on in silence
    // and is heard again once sounds are enabled.
    if (auto* player = notificationAudioSource.Get()) player->SetVolume(b ? 1.0f : 0.0f);
}

// ---- D. boot -----------------------------------------------------------------------------------------

void OSPreview::StartOSPreview() {
    // A boot still running would otherwise open the login page and switch off the overlay at its
    // own times, in the middle of the new one.
    _boot.Kill();
    if (gameManagerButton && previews::OSDesktopHooks::openGameManager) gameManagerButton->Owner()->SetActive(true);
    if (previews::OSDesktopHooks::hideGameManager) previews::OSDesktopHooks::hideGameManager();
    // GroupAt needs an alpha, so each group is given its own back: the three are hidden here
    // without losing the value they had.
    GroupAt(defaultCg.Get(), false, defaultCg ? defaultCg->Alpha() : 1.0f);
    GroupAt(logInCg.Get(), false, logInCg ? logInCg->Alpha() : 1.0f);
    GroupAt(installCg.Get(), false, installCg ? installCg->Alpha() : 1.0f);
    if (background) background->Owner()->SetActive(false);
    auto* overlay = osLoadingImage.Get();
    auto* bootLogo = osLoadingLogo.Get();
    auto* spinner = osLoadingBar.Get();
    // Without all three images there is nothing to animate. The background hidden above is shown
    // again and the login page opens at once.
    if (!overlay || !bootLogo || !spinner) {
        if (background) background->Owner()->SetActive(true);
        OpenLogInPage();
        return;
    }
    Tweens::Kill(overlay);
    Tweens::Kill(bootLogo);
    Tweens::Kill(spinner);
    // The spin runs on the transform and the fades on the graphic, so stopping one does not stop
    // the other. The angle is then reset because the spin is relative and would start from
    // wherever the last one was cut off.
    Tweens::Kill(&spinner->Owner()->Transform());
    spinner->Owner()->Transform().SetRotation(0.0f);
    overlay->SetColor(Color{0, 0, 0, 0});
    bootLogo->SetColor(Color{1, 1, 1, 0});
    bootLogo->SetSprite(logo);
    spinner->SetColor(Color{1, 1, 1, 0});
    overlay->Owner()->SetActive(true);

    // Times are seconds from the start. The overlay covers the screen by 0.25, the logo is in by
    // 0.75 and the spinner by 1.25; the spinner is gone by 2.75, the logo by 3.0 and the overlay
    // by 3.5.
    auto seq = Tweens::NewSequence();
    seq.Insert(0.0f, Tweens::GraphicAlpha(overlay, 1.0f, 0.25f).SetEase(Ease::InOutQuad));
    seq.Insert(0.25f, Tweens::GraphicAlpha(bootLogo, 1.0f, 0.5f).SetEase(Ease::InOutQuad));
    seq.Insert(0.75f, Tweens::GraphicAlpha(spinner, 1.0f, 0.5f).SetEase(Ease::InOutQuad));
    seq.Insert(2.25f, Tweens::GraphicAlpha(spinner, 0.0f, 0.5f).SetEase(Ease::InOutQuad));
    // Two full turns in 2 seconds, from 0.75 to 2.75, so the spin ends together with the spinner's
    // fade.
    seq.Insert(0.75f, Tweens::Rotate(&spinner->Owner()->Transform(), -720.0f, 2.0f).SetRelative().SetEase(Ease::InOutQuad));
    // Runs at the moment the overlay has become opaque, so the switch to the login page is not
    // seen. It goes through Instance, which is null once the shell has been destroyed.
    seq.InsertCallback(0.25f, [] {
        auto* self = OSPreview::Instance;
        if (!self) return;
        if (self->background) self->background->Owner()->SetActive(true);
        self->OpenLogInPage();
    });
    seq.Insert(2.75f, Tweens::GraphicAlpha(bootLogo, 0.0f, 0.25f).SetEase(Ease::InOutQuad));
    seq.Insert(3.0f, Tweens::GraphicAlpha(overlay, 0.0f, 0.5f).SetEase(Ease::InOutQuad));
    // Switches the overlay off after its fade, as an object at alpha 0 would otherwise stay active
    // above the login page.
    seq.InsertCallback(3.5f, [ref = engine::Ref<engine::Image>(overlay)] {
        if (ref) ref->Owner()->SetActive(false);
        if (auto* self = OSPreview::Instance) self->Changed();
    });
    _boot = seq;
}

// ---- E. login ----------------------------------------------------------------------------------------

void OSPreview::OpenLogInPage() {
    // Skipped for an empty list, where the upper bound would be -1 and std::clamp undefined.
    if (!logInPanels.empty()) _loginPanelLevel = std::clamp(_loginPanelLevel, 0, static_cast<int>(logInPanels.size()) - 1);
    _login.Kill();
    GroupAt(defaultCg.Get(), false, 1.0f);
    GroupAt(installCg.Get(), false, 1.0f);
    GroupAt(logInCg.Get(), true, 1.0f);
    if (background) {
        Tweens::Kill(&background->Owner()->Transform());
        // At animation level 2 the wallpaper starts enlarged, and ClickLogIn brings it back to 1
        // as the desktop appears. Other levels reset it, in case an earlier stage left it large.
        background->Owner()->Transform().SetLocalScale(animationsLevel == 2 ? Vector2{1.7f, 1.7f} : Vector2{1, 1});
    }
    for (std::size_t i = 0; i < logInPanels.size(); ++i) {
        auto* panel = logInPanels[i].Get();
        if (!panel) continue;
        const bool shown = static_cast<int>(i) == _loginPanelLevel;
        panel->Owner()->SetActive(shown);
        if (shown) panel->Initialize();
    }
    Changed();
}

// Crosses from the login page to the desktop. The desktop is made active first in both cases,
// since a fade on an inactive object would show nothing.
void OSPreview::ClickLogIn() {
    auto* desktop = defaultCg.Get();
    auto* login = logInCg.Get();
    if (desktop) {
        Tweens::Kill(desktop);
        desktop->Owner()->SetActive(true);
    }
    if (animationsLevel <= 0) {
        if (desktop) desktop->SetAlpha(1.0f);
        GroupAt(login, false, 0.0f);
    } else {
        if (desktop) {
            // The desktop starts invisible, waits 0.25 s and fades in over 0.25 s, so it is
            // complete at 0.5 s, just as the wallpaper's zoom below ends.
            desktop->SetAlpha(0.0f);
            Tweens::Fade(desktop, 1.0f, 0.25f).SetDelay(0.25f).SetEase(Ease::InOutQuad);
        }
        if (login) ui::Fade::Out(login, 0.4f);
        if (animationsLevel == 2 && background)
            Tweens::Scale(&background->Owner()->Transform(), 1.0f, 0.5f).SetEase(Ease::OutQuad);
    }
    Changed();
}

// Goes to the desktop with no login and no animation. The wallpaper's scale is reset because the
// login page or the installer may have left it at 1.7.
void OSPreview::OpenDefaultPreview() {
    GroupAt(defaultCg.Get(), true, 1.0f);
    GroupAt(logInCg.Get(), false, 1.0f);
    GroupAt(installCg.Get(), false, 1.0f);
    if (background) {
        background->Owner()->SetActive(true);
        Tweens::Kill(&background->Owner()->Transform());
        background->Owner()->Transform().SetLocalScale({1, 1});
    }
    Changed();
}

// ---- F. installer ------------------------------------------------------------------------------------

void OSPreview::OpenOsInstallPanel() {
    GroupAt(defaultCg.Get(), false, 1.0f);
    GroupAt(logInCg.Get(), false, 1.0f);
    GroupAt(installCg.Get(), true, 1.0f);
    if (background) background->Owner()->SetActive(true);
    for (std::size_t i = 0; i < installPanels.size(); ++i) {
        auto* panel = installPanels[i].Get();
        if (!panel) continue;
        const bool shown = static_cast<int>(i) == _installPanelLevel;
        panel->Owner()->SetActive(shown);
        if (shown) panel->Initialize(_title, logo, _logoColor1, _logoColor2, _logoGradientAngle);
    }
    // The same scale as in OpenLogInPage, so that the wallpaper does not jump when the installer
    // hands over to the login page.
    if (background) background->Owner()->Transform().SetLocalScale(animationsLevel == 2 ? Vector2{1.7f, 1.7f} : Vector2{1, 1});
    Changed();
}

void OSPreview::FinishOsInstallment() {
    if (animationsLevel == 0) {
        OpenLogInPage();
    } else if (animationsLevel == 1 || animationsLevel == 2) {
        OpenLogInPage();
        // OpenLogInPage has just shown the login page at full alpha and hidden the installer. Both
        // are undone here, so that the installer can fade out while the login page fades in after
        // 0.25 s; doing this before the call would have no effect.
        if (auto* login = logInCg.Get()) {
            login->SetAlpha(0.0f);
            Tweens::Fade(login, 1.0f, 0.25f).SetDelay(0.25f).SetEase(Ease::InOutQuad);
        }
        if (auto* install = installCg.Get()) {
            install->Owner()->SetActive(true);
            install->SetAlpha(1.0f);
            ui::Fade::Out(install);
        }
    }
}

// ---- G. start panel ----------------------------------------------------------------------------------

void OSPreview::ClickStartPanel() {
    // Toggles the panel of the current style. A style without a panel gives null, and then just
    // the flag changes.
    auto* panel = static_cast<std::size_t>(_taskbarDesignLevel) < startPanel.size() ? startPanel[static_cast<std::size_t>(_taskbarDesignLevel)].Get()
                                                                                    : nullptr;
    if (panel) {
        if (_startPanelOpened) {
            if (animationsLevel <= 0) GroupAt(panel, false, 0.0f);
            else ui::Fade::Out(panel);
        } else if (animationsLevel <= 0) {
            GroupAt(panel, true, 1.0f);
        } else {
            Tweens::Kill(panel);
            // Only a hidden panel starts from alpha 0. One caught halfway through fading out goes
            // on from its present alpha, so quick clicks cause no flicker.
            if (!panel->Owner()->ActiveSelf()) {
                panel->Owner()->SetActive(true);
                panel->SetAlpha(0.0f);
            }
            Tweens::Fade(panel, 1.0f, 0.25f).SetEase(Ease::InOutSine);
        }
    }
    _startPanelOpened = !_startPanelOpened;
    Changed();
}

// Sets the flag to false instead of flipping it and fades only a panel that is active, so it can
// be called when the panel is already closed.
void OSPreview::CloseStartPanel(bool) {
    if (static_cast<std::size_t>(_taskbarDesignLevel) < startPanel.size())
        if (auto* panel = startPanel[static_cast<std::size_t>(_taskbarDesignLevel)].Get(); panel && panel->Owner()->ActiveSelf())
            ui::Fade::Out(panel);
    _startPanelOpened = false;
    Changed();
}

void OSPreview::ClickOff() { CloseStartPanel(true); }

// Restarts the boot from a running desktop. The manager button's state is read first because
// StartOSPreview may switch that button on, and is put back afterwards.
void OSPreview::ClickReload() {
    const bool managerShown = gameManagerButton && gameManagerButton->Owner()->ActiveSelf();
    StartOSPreview();
    if (gameManagerButton) gameManagerButton->Owner()->SetActive(managerShown);
    // StartOSPreview hides the desktop and wallpaper at once, but the overlay takes 0.25 s to
    // cover them. They are shown again to stay in view until the login page replaces them.
    if (auto* desktop = defaultCg.Get()) desktop->Owner()->SetActive(true);
    if (background) background->Owner()->SetActive(true);
    CloseStartPanel(true);
}

// ---- H. windows --------------------------------------------------------------------------------------

void OSPreview::OpenApp(int id, bool anim) {
    if (id < 0 || id >= static_cast<int>(apps.size())) return;
    auto* app = apps[static_cast<std::size_t>(id)].Get();
    if (!app) return;
    // Set before the app is activated, and also what Update checks before it raises a pressed
    // window.
    app->osPreview = this;
    app->Activate(anim);
    app->OpenApp();
    // Raising a window means moving it to this one slot, here and in Update; FrontWindow ranks the
    // windows by the same index.
    app->Owner()->SetSiblingIndex(static_cast<std::size_t>(appSiblingIndex));
    Changed();
}

// ---- I. toasts ---------------------------------------------------------------------------------------

void OSPreview::ShowNotification(const std::string& title, const std::string& description, std::shared_ptr<engine::Sprite> icon, bool autoClose,
                                 std::shared_ptr<engine::AudioClip> sound, std::function<void()> clickAction) {
    // With notifications off the request is dropped whole, and a toast already on screen keeps its
    // text, sound and click action.
    if (!_notificationsEnabled) return;
    if (!sound) sound = notificationSound;
    const auto style = static_cast<std::size_t>(_taskbarDesignLevel);
    auto* panel = NotificationPanel();
    // The toast replaced loses its pending close with it, or a looping sound would outlive its toast.
    _toastClose.Kill();
    if (panel) {
        Tweens::Kill(panel);
        // A panel still on screen from the last toast fades up from its current alpha; only a
        // hidden one starts at 0.
        if (!panel->Owner()->ActiveSelf()) {
            panel->Owner()->SetActive(true);
            panel->SetAlpha(0.0f);
        }
        Tweens::Fade(panel, 1.0f, 0.25f).SetEase(Ease::InOutSine);
    }
    // Each list is checked against the style by its own size, so a style may lack a title, a
    // description or an icon.
    if (style < notificationTitles.size() && notificationTitles[style]) notificationTitles[style]->SetText(title);
    if (style < notificationDescriptions.size() && notificationDescriptions[style]) notificationDescriptions[style]->SetText(description);
    if (_taskbarDesignLevel > 0 && style < notificationIcons.size() && notificationIcons[style]) notificationIcons[style]->SetSprite(icon);
    if (auto* player = notificationAudioSource.Get()) {
        player->SetClip(sound);
        // A toast that does not close by itself repeats its sound until it is clicked or another
        // toast takes over the player.
        player->SetLoop(!autoClose);
        player->Play();
    }
    if (autoClose && panel) {
        auto seq = Tweens::NewSequence();
        // The wait starts together with the 0.25 s fade in, so the toast begins to fade at 3.0 s
        // and is switched off at 3.5 s.
        seq.AppendInterval(3.0f);
        seq.Append(Tweens::Fade(panel, 0.0f, 0.5f).SetEase(Ease::InOutQuad));
        seq.AppendCallback([ref = engine::Ref<engine::CanvasGroup>(panel)] {
            if (ref) ref->Owner()->SetActive(false);
        });
        _toastClose = seq;
    }
    // Replaces the last toast's action even when the new one is empty, so that a click cannot run
    // the action of a toast no longer shown.
    _notificationClickAction = std::move(clickAction);
}

void OSPreview::ClickNotification() {
    if (auto* player = notificationAudioSource.Get()) player->Stop();
    // Drops the pending automatic close, or two fades would write the same alpha.
    _toastClose.Kill();
    if (auto* panel = NotificationPanel()) {
        auto seq = Tweens::NewSequence();
        seq.Append(Tweens::Fade(panel, 0.0f, 0.5f).SetEase(Ease::InOutQuad));
        seq.AppendCallback([ref = engine::Ref<engine::CanvasGroup>(panel)] {
            if (ref) ref->Owner()->SetActive(false);
        });
        _toastClose = seq;
    }
    if (_notificationClickAction) {
        // Called through a copy, because the action may show another toast, which assigns
        // _notificationClickAction and would destroy the function while it runs.
        auto action = _notificationClickAction;
        action();
    }
}

// ---- J. fitting --------------------------------------------------------------------------------------

bool OSPreview::SetPreviewSize(float width, float height, float m) {
    // Written as negated comparisons so that NaN is refused too; a plain width <= 0 would let it
    // through.
    if (!(width > 0.0f) || !(height > 0.0f) || !(m > 0.0f)) {
        engine::Log::Warning("The mock desktop was asked to fit " + std::to_string(width) + " x " + std::to_string(height) +
                             " with corner scale " + std::to_string(m) + "; refused");
        return false;
    }
    auto& rt = Transform();
    rt.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt.SetAnchoredPosition({0, 0});
    float r = width / height;
    if (r < 1.0f) r = height / width;
    // Keeps the layout at least 1600 by 900 and extends one side to match the ratio. A 1000 x 500
    // space has ratio 2 and gives 1800 x 900; 800 x 600 gives 1600 x 1200.
    const Vector2 size = r > 16.0f / 9.0f ? Vector2{900.0f * r, 900.0f} : Vector2{1600.0f, 1600.0f / r};
    rt.SetSizeDelta(size);
    // Scales the layout to the space asked for. The extra 0.002 makes it slightly larger, by 3.6
    // units on a width of 1800.
    rt.SetLocalScale({width / size.x + 0.002f, height / size.y + 0.002f});
    // The margin shrinks as the corner scale grows: 1.5 gives 15, so a layout of 1600 x 900 leaves
    // an inner area of 1570 x 870.
    const float b = 22.5f / m;
    const Vector2 inner{size.x - 2 * b, size.y - 2 * b};
    const Vector2 d = inner - safeAreaSize;
    // Compares the squared distance, which needs no root. If the area has not changed and the
    // state is already 2, the safe areas are not updated again; position and scale were applied
    // above in any case.
    if (d.x * d.x + d.y * d.y < 1e-10f && safeAreaState == 2) return true;
    safeAreaState = 2;
    safeAreaSize = inner;
    safeAreaBound = b;
    for (auto& area : safeAreas)
        if (area) area->UpdateSafeArea();
    return true;
}

// Choosing a state other than 2 also makes the next SetPreviewSize update the areas, even for an
// unchanged size.
void OSPreview::SetSafeAreaState(int id) {
    if (id == safeAreaState) return;
    safeAreaState = id;
    for (auto& area : safeAreas)
        if (area) area->UpdateSafeArea();
}

// ---- presses bring windows to the front --------------------------------------------------------------

void OSPreview::Update() {
    if (!engine::Input::GetMouseButtonDown(0)) return;
    // Climbs from the object under the pointer to the nearest window around it, so a press on a
    // button deep inside a window raises that window.
    for (auto* o = engine::EventSystem::Instance().Hovered(); o; o = o->Parent()) {
        if (auto* app = o->GetComponent<OSApp>()) {
            // Unset until OpenApp has run for the window. The search ends here either way, without
            // looking at the parents above.
            if (app->osPreview) {
                app->Owner()->SetSiblingIndex(static_cast<std::size_t>(appSiblingIndex));
                Changed();
            }
            return;
        }
    }
}
