/*
 * Builds a mock computer desktop as one tree of engine objects under a full-screen layer and runs
 * its life from opening to removal. The builders make every taskbar, start panel, toast and login
 * design up front, mostly hidden, and register them with the shell component in lists indexed by
 * style or app, so the order of creation is part of the contract. OpenWith builds the tree, then
 * shows the installer; Leave fades out, gives back the clock and keys, and destroys the layer.
 * Whenever the shell reports a layout change, a callback places the taskbar buttons and start
 * panel shortcuts again. StageSample drives the same path from a text description to reach a
 * chosen screen.
 */
#include "previews/OSDesktopScreen.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>

#include "core/Animations.h"
#include "core/LanguageController.h"
#include "core/StoredNames.h"
#include "core/TimeController.h"
#include "engine/Audio.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Device.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Gradient.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/Log.h"
#include "engine/Navigation.h"
#include "engine/RoundedImage.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "previews/BrowserApp.h"
#include "previews/CalendarApp.h"
#include "previews/ClockApp.h"
#include "previews/FileExplorerApp.h"
#include "previews/FilePreviewRow.h"
#include "previews/OSApp.h"
#include "previews/OSAppStore.h"
#include "previews/OSAppStoreAppRow.h"
#include "previews/OSAppDrag.h"
#include "previews/OSAppHandle.h"
#include "previews/OSColorElement.h"
#include "previews/OSDesktopDesign.h"
#include "previews/OSDesktopHooks.h"
#include "previews/OSDesktopKeys.h"
#include "previews/AntivirusApp.h"
#include "previews/OSDesktopParts.h"
#include "previews/OSEmailApp.h"
#include "previews/OSInstallPanel.h"
#include "previews/OSLogInPanel.h"
#include "previews/OSMusicApp.h"
#include "previews/OSMusicTrackRow.h"
#include "previews/OSPreviewAppSafeArea.h"
#include "previews/OSPreviewSafeArea.h"
#include "previews/OSSettingsApp.h"
#include "previews/OSWidget.h"
#include "ui/PanelStack.h"

using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::TextAnchor;
using engine::Vector2;
using P = OSDesktopParts;

namespace {

// Indexed by app id, the same number that OpenApp, the shell's app list and the window builder
// use. The last entry is no window: its taskbar button calls a hook.
constexpr std::array<const char*, 10> kAppKeys{"os_desk_clock",    "os_desk_files", "os_desk_browser", "os_desk_settings", "os_desk_mail",
                                              "os_desk_calendar", "os_desk_store", "os_desk_music",   "os_desk_antivirus",
                                              "os_desk_game_manager"};
// Runs parallel to the keys above, so an app must be added at the same position in both. A name
// becomes a sprite path with the icon set in front: app 0 in set 2 reads "icons/2-clock".
constexpr std::array<const char*, 10> kIconNames{"clock", "files", "browser", "settings", "mail", "calendar", "store", "music", "antivirus",
                                                "games"};

// Set once the whole tree is built and never reset by hand. Whether the desktop is open is read
// from this reference, so an empty one means closed.
Ref<GameObject> gLayer;
Ref<OSDesktopKeys> gKeys;
// True while this screen has told the time controller that a panel is up, so that closing undoes
// just a call that was really made.
bool gHoldsClock = false;
// Set from the start of the closing fade until its end, so a second press on shut down can't start
// another fade and another destroy.
bool gLeaving = false;

std::string T(const char* key) { return LanguageController::GetCapString(key); }

// The device's "HH:MM", kept fresh on a label.
class ClockLabel : public engine::Component {
public:
    // Asks the device every frame but writes the label just when the text differs, so the text is
    // set about once a minute. Without a text component on the same object it does nothing.
    void Update() override {
        auto* label = Owner()->GetComponent<engine::Text>();
        const std::string now = engine::Device::ShortTime();
        if (label && label->GetText() != now) label->SetText(now);
    }
};

// ---- looks of the seven taskbar styles ------------------------------------------------------------------

enum class BarKind { Full, Floating, Side };
// Sizes of one taskbar style in screen units. Thickness is the height of a bar along the bottom
// and the width of one at the side; corner is a corner scale, where a larger value looks squarer.
// Margin is read for floating bars alone, and leftAligned has no effect on a side bar.
struct BarLook {
    BarKind kind;
    float thickness, icon, gap, corner, margin;
    bool leftAligned;
};
// The position in this table is the taskbar style, as in the panel, toast and widget tables below;
// a new style needs a row in each. For style 2 the bar's centre lies at 12 + 70 / 2 = 47, so its
// top edge is 82 above the bottom of the screen.
constexpr std::array<BarLook, 7> kBars{{
    {BarKind::Full, 52, 38, 8, 100, 0, true},
    {BarKind::Full, 60, 42, 10, 100, 0, false},
    {BarKind::Floating, 70, 50, 10, 3, 12, false},
    {BarKind::Side, 64, 44, 12, 100, 0, false},
    {BarKind::Floating, 64, 46, 12, 0.9f, 14, false},
    {BarKind::Floating, 76, 56, 12, 2, 10, false},
    {BarKind::Floating, 86, 62, 14, 1.4f, 14, false},
}};
// Indexed by style minus 5, since styles 5 and 6 alone have a bar at the top.
constexpr std::array<float, 2> kTopBarHeights{30, 34};

// The position is that of the panel's centre, measured from the anchor point, so half the size has
// to be counted in to keep an edge clear of a bar.
struct PanelLook {
    Vector2 anchor, position, size;
    float corner;
};
// The sums are written as bar edge plus the rest, to show what they depend on. Style 0: the bar is
// 52 high and half the panel is 270, so a centre at 52 + 274 leaves 4 units between them. Style 5
// hangs from the top: -38 - 250 puts the panel's upper edge 38 down, 8 below its 30 high top bar.
// Changing a bar's thickness means changing its row here too.
constexpr std::array<PanelLook, 7> kStartPanels{{
    {{0, 0}, {214, 52 + 274}, {420, 540}, 100},
    {{0.5f, 0}, {0, 60 + 292}, {600, 560}, 3},
    {{0.5f, 0}, {0, 94 + 282}, {560, 560}, 2},
    {{0, 0.5f}, {64 + 236, 0}, {440, 620}, 100},
    {{0.5f, 0}, {0, 92 + 282}, {580, 560}, 1},
    {{0, 1}, {12 + 200, -38 - 250}, {400, 500}, 2},
    {{0.5f, 0.5f}, {0, 30}, {660, 580}, 1.2f},
}};
// All are 420 wide with their centre 222 from the right, which leaves 12 units to the screen edge.
// Style 0 clears its bar by 12: 52 + 62 - 50 = 64. Style 5 starts 42 from the top, 12 under its 30
// high top bar.
constexpr std::array<PanelLook, 7> kToasts{{
    {{1, 0}, {-222, 52 + 62}, {420, 100}, 100},
    {{1, 0}, {-222, 60 + 62}, {420, 100}, 100},
    {{1, 1}, {-222, -62}, {420, 100}, 3},
    {{1, 0}, {-222, 62}, {420, 100}, 100},
    {{1, 1}, {-222, -64}, {420, 100}, 1},
    {{1, 1}, {-222, -30 - 62}, {420, 100}, 2},
    {{1, 1}, {-222, -34 - 64}, {420, 100}, 1.2f},
}};
// Widgets: which side they stand on and where their column starts from the top.
struct WidgetColumn {
    bool left;
    float top;
};
// Styles 5 and 6 start lower, at 50 and 56, because their top bars take the first 30 and 34 units.
constexpr std::array<WidgetColumn, 7> kWidgetColumns{{{false, 24}, {false, 24}, {true, 24}, {false, 24}, {true, 24}, {false, 50}, {true, 56}}};
// In the order in which BuildWidgets lists the kinds; the height of each widget also pushes down
// those after it in the column.
constexpr std::array<float, 5> kWidgetHeights{150, 130, 112, 112, 92};
constexpr float kWidgetWidth = 320;

// ---- the shell's parts ----------------------------------------------------------------------------------

struct Build {
    // The handles gathered here outlive the building: at its end they move into a shared copy that
    // the layout callback keeps. The per-style lists must each get one entry per style, even an
    // empty one, or later styles would read a neighbour's.
    OSPreview* shell = nullptr;
    GameObject* layer = nullptr;
    GameObject* screen = nullptr;
    GameObject* desktop = nullptr;
    std::vector<Ref<GameObject>> bars;      // by style
    std::vector<Ref<GameObject>> rows;      // by style
    // The entry sits inside the style's row for styles 0 to 4 and inside the top bar for 5 and 6.
    std::vector<Ref<engine::Image>> starts; // by style
    // First index the style, second the app id. Each entry is the icon; the cell that is moved and
    // hidden is its parent.
    std::vector<std::vector<Ref<engine::Image>>> shortcuts;  // start panel's app shortcuts, by style
};

// The background is fully transparent and is there to take presses over the whole square; what
// shows is the glyph, at 60 percent of the size, so a 50 unit button carries a 30 unit glyph.
engine::Image* StartButton(GameObject* parent, Vector2 position, float size, Vector2 anchor) {
    auto* bg = P::Sliced(parent, "Start", position, {size, size}, 2.0f, Color{1, 1, 1, 0.0f}, anchor);
    auto* glyph = P::Picture(bg->Owner(), "Glyph", P::Sprite("start"), {0, 0}, {size * 0.6f, size * 0.6f});
    P::Themed(glyph->Owner(), true);
    // The shell is looked up at the press and not captured, so the button does nothing once there
    // is no shell.
    P::MakeButton(bg, [] {
        if (auto* s = OSPreview::Instance) s->ClickStartPanel();
    });
    return bg;
}

// Builds every style's bar in one go, with the buttons piled up at the centre of their row.
// LayOutTaskbar gives them their places later, when it is known which of them are shown.
void BuildTaskbars(Build& b) {
    auto* taskbar = P::Stretched(b.desktop, "Taskbar");
    OSPreview* shell = b.shell;
    for (int style = 0; style < OSPreview::TaskbarStyles; ++style) {
        const BarLook& look = kBars[static_cast<std::size_t>(style)];
        engine::Image* bg = nullptr;
        switch (look.kind) {
            case BarKind::Full:
                // Half the thickness as height puts the lower edge exactly on the screen's edge:
                // 60 thick gives a centre at 30. The 1600 is the full width of the mock screen.
                bg = P::Sliced(taskbar, "Bar" + std::to_string(style), {0, look.thickness / 2}, {1600, look.thickness}, look.corner, Color::White(),
                               {0.5f, 0});
                break;
            case BarKind::Floating:
                // The width of 600 is provisional: LayOutTaskbar replaces it with one that fits
                // the shown buttons.
                bg = P::Sliced(taskbar, "Bar" + std::to_string(style), {0, look.margin + look.thickness / 2}, {600, look.thickness}, look.corner,
                               Color::White(), {0.5f, 0});
                break;
            case BarKind::Side:
                bg = P::Sliced(taskbar, "Bar" + std::to_string(style), {look.thickness / 2, 0}, {look.thickness, 900}, look.corner, Color::White(),
                               {0, 0.5f});
                break;
        }
        // The bar itself answers the pointer between its buttons, so a press there doesn't fall
        // through to a window behind it.
        bg->SetRaycastTarget(true);
        P::Themed(bg->Owner(), false, style == 6 ? 0.75f : 1.0f);
        shell->taskbarBackgrounds.emplace_back(bg->Owner());
        b.bars.emplace_back(bg->Owner());
        auto* row = P::Stretched(bg->Owner(), "Row");
        b.rows.emplace_back(row);
        std::vector<Ref<engine::Image>> buttons;
        // One button per app, its index being the app id, and the slots beyond the apps open the
        // game manager. The pictures start as plain sliced shapes and are switched to simple ones,
        // so that an icon keeps its proportions instead of being cut into slices.
        for (int j = 0; j < OSPreview::ButtonsPerRow; ++j) {
            auto* button = P::Sliced(row, "App" + std::to_string(j), {0, 0}, {look.icon, look.icon}, 100, Color::White());
            button->SetType(engine::Image::Type::Simple);
            button->SetPreserveAspect(true);
            if (j < OSPreview::AppCount) {
                P::MakeButton(button, [j] {
                    if (auto* s = OSPreview::Instance) s->OpenApp(j);
                });
            } else {
                P::MakeButton(button, [] {
                    // The hook may be unset, in which case the press does nothing. The layer is
                    // read at the press because it isn't assigned until after the whole build has
                    // returned.
                    if (previews::OSDesktopHooks::openGameManager) previews::OSDesktopHooks::openGameManager(gLayer.Get());
                });
            }
            buttons.emplace_back(button);
        }
        shell->taskbarButtons.push_back(std::move(buttons));
        // For styles 5 and 6 an empty entry holds the place, so that the top bar code below can
        // write to index 5 or 6.
        if (style <= 4) b.starts.emplace_back(StartButton(row, {0, 0}, look.icon, {0.5f, 0.5f}));
        else b.starts.emplace_back();
        // Styles 0, 1 and 3 carry a clock on the bar. On the side bar it stands at the foot, 30
        // units up, in smaller type because the bar is just 64 wide.
        if (style <= 1 || style == 3) {
            const bool side = style == 3;
            auto* clock = P::Label(bg->Owner(), "Clock", "", side ? 16 : 18, side ? Vector2{0, 30} : Vector2{-56, 0}, {90, 30}, Color::White(),
                                   TextAnchor::MiddleCenter, side ? Vector2{0.5f, 0} : Vector2{1, 0.5f});
            clock->Owner()->AddComponent<ClockLabel>();
            P::Themed(clock->Owner(), true);
            shell->fontTexts.emplace_back(clock);
        }
        // One bar is on from the start; the others wait for their style to be chosen.
        bg->Owner()->SetActive(style == 0);
    }
    // The top bars of styles 5 and 6: start, the system's name, the clock.
    for (int t = 0; t < 2; ++t) {
        const float h = kTopBarHeights[static_cast<std::size_t>(t)];
        auto* bar = P::Sliced(taskbar, "TopBar" + std::to_string(t), {0, -h / 2}, {1600, h}, 100, Color::White(), {0.5f, 1});
        bar->SetRaycastTarget(true);
        P::Themed(bar->Owner(), false, t == 0 ? 1.0f : 0.7f);
        auto* start = StartButton(bar->Owner(), {24, 0}, h - 4, {0, 0.5f});
        // Fills the gap left by the loop above. This button's parent is the top bar and not the
        // row, which is how LayOutTaskbar knows to leave it where it is.
        b.starts[static_cast<std::size_t>(5 + t)] = start;
        auto* title = P::Label(bar->Owner(), "Title", "", 15, {60, 0}, {400, h}, Color::White(), TextAnchor::MiddleLeft, {0, 0.5f});
        // With the pivot on the left edge, x = 60 is where the text begins. Around a centred pivot
        // the 400 wide box would run from -140 to 260 and start off the bar. The other
        // left-aligned labels here do the same for the same reason.
        title->Owner()->Transform().SetPivot({0, 0.5f});
        P::Themed(title->Owner(), true);
        shell->fontTexts.emplace_back(title);
        auto* clock = P::Label(bar->Owner(), "Clock", "", 16, {-50, 0}, {90, h}, Color::White(), TextAnchor::MiddleCenter, {1, 0.5f});
        clock->Owner()->AddComponent<ClockLabel>();
        P::Themed(clock->Owner(), true);
        shell->fontTexts.emplace_back(clock);
        shell->topBars.emplace_back(bar->Owner());
        bar->Owner()->SetActive(false);
    }
}

// Lays the shown buttons of the style's row out and fits a floating bar around them.
void LayOutTaskbar(OSPreview* shell, const Build& b) {
    // A style without a row ends the layout here. A negative level does too, since the cast turns
    // it into a huge index.
    const int style = shell->TaskbarDesignLevel();
    const auto s = static_cast<std::size_t>(style);
    if (s >= b.rows.size()) return;
    const BarLook& look = kBars[s];
    std::vector<GameObject*> items;
    // Takes the start button into the line just when it stands in this row; the one on a top bar
    // must not use up a slot.
    if (auto* start = b.starts[s].Get(); start && start->Owner()->Parent() == b.rows[s].Get()) items.push_back(start->Owner());
    // Hidden buttons are left out of the count, so the others close up and no hole stays where an
    // app is missing.
    for (auto& ref : shell->taskbarButtons[s])
        if (ref && ref->Owner()->ActiveSelf()) items.push_back(ref->Owner());
    const float n = static_cast<float>(items.size());
    // Counts n icons and the n - 1 gaps between them; the max keeps an empty row at length 0
    // instead of one negative gap. Style 2 with five items: 5 * 50 + 4 * 10 = 290.
    const float length = n * look.icon + std::max(0.0f, n - 1) * look.gap;
    // The space before the first icon: as much as lies above and below it, plus 4. For style 2
    // that is (70 - 50) / 2 + 4 = 14.
    const float pad = (look.thickness - look.icon) / 2 + 4;
    auto* bar = b.bars[s].Get();
    // Floating bars hug their contents: with a length of 290 and a padding of 14 the bar becomes
    // 318 wide. Full and side bars keep the size of the screen edge they lie on.
    if (look.kind == BarKind::Floating) bar->Transform().SetSizeDelta({length + 2 * pad, look.thickness});
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The centre of slot i, measured from the start of the line. In style 2 the slots lie at
        // 25, 85, 145 and so on.
        const float at = static_cast<float>(i) * (look.icon + look.gap) + look.icon / 2;
        auto& rt = items[i]->Transform();
        if (look.kind == BarKind::Side) {
            rt.SetAnchors({0.5f, 1}, {0.5f, 1});
            // On the side bar the line runs down from the top, hence the minus. In style 3 the
            // first icon's centre is 14 + 22 = 36 below the upper edge.
            rt.SetAnchoredPosition({0, -pad - at});
        } else if (look.leftAligned) {
            rt.SetAnchors({0, 0.5f}, {0, 0.5f});
            rt.SetAnchoredPosition({pad + at, 0});
        } else {
            rt.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            // Taking off half the length centres the line on the bar: with five items in style 2
            // the centres fall at -120, -60, 0, 60 and 120.
            rt.SetAnchoredPosition({at - length / 2, 0});
        }
    }
    // The start panel's shortcuts: the apps there are.
    if (s < b.shortcuts.size()) {
        // The shortcuts take their pictures from the icon set of the current app style, so a
        // change of that style reaches the start panel with the next layout.
        const auto& icons = shell->IconSet(shell->appsDesignLevel);
        int shown = 0;
        for (std::size_t j = 0; j < b.shortcuts[s].size(); ++j) {
            auto* icon = b.shortcuts[s][j].Get();
            if (!icon) continue;
            // Level 0 means the app isn't there. An app beyond the end of the list counts as
            // absent too.
            const bool on = j < shell->appLevels.size() && shell->appLevels[j] != 0;
            auto* cell = icon->Owner()->Parent();
            cell->SetActive(on);
            if (!on) continue;
            if (j < icons.size()) icon->SetSprite(icons[j]);
            const int column = shown % 3, line = shown / 3;
            cell->Transform().SetAnchoredPosition({(static_cast<float>(column) - 1.0f) * 120.0f, -static_cast<float>(line) * 112.0f});
            ++shown;
        }
    }
}

// Builds one panel per taskbar style, each with its own copy of the app grid and the footer. The
// cells stay stacked at the grid's top until LayOutTaskbar spreads them out for the style in use.
void BuildStartPanels(Build& b) {
    auto* holder = P::Stretched(b.desktop, "StartPanels");
    OSPreview* shell = b.shell;
    for (int style = 0; style < OSPreview::TaskbarStyles; ++style) {
        const PanelLook& look = kStartPanels[static_cast<std::size_t>(style)];
        auto* panel = P::Sliced(holder, "Start" + std::to_string(style), look.position, look.size, look.corner, Color::White(), look.anchor);
        panel->SetRaycastTarget(true);
        P::Themed(panel->Owner(), false, style == 6 ? 0.85f : 0.96f);
        // The shell's list holds this group and not the picture; code that wants the panel's
        // object goes through the group's owner.
        auto* group = panel->Owner()->AddComponent<engine::CanvasGroup>();
        // Has no sprite yet. The shell gets the picture in its logo list, with one entry per start
        // panel in style order.
        auto* logo = P::Picture(panel->Owner(), "Logo", nullptr, {44, -44}, {48, 48}, Color::White(), {0, 1});
        shell->logoImages.emplace_back(logo);
        auto* title = P::Label(panel->Owner(), "Title", "", 24, {84, -44}, {look.size.x - 110, 40}, Color::White(), TextAnchor::MiddleLeft, {0, 1});
        title->Owner()->Transform().SetPivot({0, 0.5f});
        P::Themed(title->Owner(), true);
        shell->fontTexts.emplace_back(title);
        // The name is read once, here; a later change of the stored name doesn't reach a desktop
        // that is already built.
        auto* user = P::Label(panel->Owner(), "User", StoredNames::CompanyName(), 15, {84, -70}, {look.size.x - 110, 24}, Color::White(),
                              TextAnchor::MiddleLeft, {0, 1});
        user->Owner()->Transform().SetPivot({0, 0.5f});
        P::Themed(user->Owner(), true, 0.6f);
        shell->fontTexts.emplace_back(user);
        auto* grid = P::Child(panel->Owner(), "Apps", {0, -150}, {360, 330}, {0.5f, 1});
        grid->Transform().SetPivot({0.5f, 1});
        std::vector<Ref<engine::Image>> shortcuts;
        for (int j = 0; j < OSPreview::AppCount; ++j) {
            auto* cell = P::Child(grid, "App" + std::to_string(j), {0, 0}, {110, 104}, {0.5f, 1});
            cell->Transform().SetPivot({0.5f, 1});
            // Transparent, and as large as the cell: a press on the name or beside the icon opens
            // the app as well.
            auto* hit = P::Sliced(cell, "Hit", {0, 0}, {110, 104}, 3, Color{1, 1, 1, 0});
            auto* icon = P::Picture(cell, "Icon", nullptr, {0, 14}, {56, 56});
            auto* name = P::Label(cell, "Name", T(kAppKeys[static_cast<std::size_t>(j)]), 14, {0, -34}, {108, 24}, Color::White());
            // Translated names differ in length; a long one shrinks from 14 down to 10 to stay
            // within its 108 units.
            name->SetBestFit(true, 10, 14);
            P::Themed(name->Owner(), true);
            shell->fontTexts.emplace_back(name);
            P::MakeButton(hit, [j] {
                if (auto* s = OSPreview::Instance) {
                    // Goes through the same call as the start button first, to deal with the open
                    // panel before the app's window comes up.
                    s->ClickStartPanel();
                    s->OpenApp(j);
                }
            });
            shortcuts.emplace_back(icon);
        }
        b.shortcuts.push_back(std::move(shortcuts));
        // Restart and shut down at the foot.
        auto footer = [&](const char* name, const char* key, const char* glyph, float x, std::function<void()> action) {
            // Each footer button is 170 wide and centred at -95 or 95, so the inner edges lie at
            // -10 and 10 with 20 units between them. The faint plate is tinted in the text colour
            // and is the part that takes the press.
            auto* button = P::Sliced(panel->Owner(), name, {x, 44}, {170, 48}, 3, Color{1, 1, 1, 0.0f}, {0.5f, 0});
            P::Themed(button->Owner(), true, 0.12f);
            auto* icon = P::Picture(button->Owner(), "Glyph", P::Sprite(glyph), {-58, 0}, {22, 22});
            P::Themed(icon->Owner(), true);
            auto* label = P::Label(button->Owner(), "Label", T(key), 17, {14, 0}, {120, 40}, Color::White());
            P::Themed(label->Owner(), true);
            shell->fontTexts.emplace_back(label);
            P::MakeButton(button, std::move(action));
        };
        footer("Restart", "os_desk_restart", "restart", -95, [] {
            if (auto* s = OSPreview::Instance) s->ClickReload();
        });
        footer("ShutDown", "os_desk_shut_down", "power", 95, [] {
            // The shell is told first, while it still exists; Leave then starts the fade at whose
            // end the whole tree is destroyed.
            if (auto* s = OSPreview::Instance) s->ClickOff();
            OSDesktopScreen::Leave();
        });
        shell->startPanel.emplace_back(group);
        panel->Owner()->SetActive(false);
    }
}

// Builds one toast per taskbar style. Their texts are empty until the shell fills them for a
// notification.
void BuildToasts(Build& b) {
    auto* holder = P::Stretched(b.desktop, "Toasts");
    OSPreview* shell = b.shell;
    for (int style = 0; style < OSPreview::TaskbarStyles; ++style) {
        const PanelLook& look = kToasts[static_cast<std::size_t>(style)];
        auto* panel = P::Sliced(holder, "Toast" + std::to_string(style), look.position, look.size, look.corner, Color::White(), look.anchor);
        P::Themed(panel->Owner(), false, 0.97f);
        auto* group = panel->Owner()->AddComponent<engine::CanvasGroup>();
        auto* icon = P::Picture(panel->Owner(), "Icon", P::Sprite("bell"), {50, 0}, {52, 52}, Color::White(), {0, 0.5f});
        // The bell takes the theme's text colour in style 0 alone; in the others the picture keeps
        // its white tint and so its own colours.
        if (style == 0) P::Themed(icon->Owner(), true);
        auto* title = P::Label(panel->Owner(), "Title", "", 19, {92, 18}, {310, 30}, Color::White(), TextAnchor::MiddleLeft, {0, 0.5f});
        title->Owner()->Transform().SetPivot({0, 0.5f});
        title->SetFont("Sans Bold");
        P::Themed(title->Owner(), true);
        auto* text = P::Label(panel->Owner(), "Description", "", 15, {92, -14}, {310, 40}, Color::White(), TextAnchor::UpperLeft, {0, 0.5f});
        text->Owner()->Transform().SetPivot({0, 0.5f});
        text->SetWrap(true);
        P::Themed(text->Owner(), true, 0.75f);
        // The toast is for the pointer; the keys dismiss it with Cancel.
        P::MakeButton(panel, [] {
            if (auto* s = OSPreview::Instance) s->ClickNotification();
        }, false);
        // These four lists are parallel: the same index has to give the group, title, description
        // and icon of one toast, so they are always extended together.
        shell->notificationPanels.emplace_back(group);
        shell->notificationTitles.emplace_back(title);
        shell->notificationDescriptions.emplace_back(text);
        shell->notificationIcons.emplace_back(icon);
        panel->Owner()->SetActive(false);
    }
}

// ---- widgets ------------------------------------------------------------------------------------------

// A widget: its card under the contents (a shadow goes under the card).
GameObject* WidgetCard(GameObject* parent, const char* name, float height) {
    // The root has the widget's size and the card stretches over it, so resizing the root is
    // enough. The contents are added to the root afterwards and so are drawn over the card.
    auto* root = P::Child(parent, name, {0, 0}, {kWidgetWidth, height});
    auto* card = P::Sliced(root, "Card", {0, 0}, {0, 0}, 2.5f, Color::White());
    card->Owner()->Transform().Stretch();
    P::Themed(card->Owner(), false, 0.92f);
    return root;
}

// Each widget exists once, with seven invisible rectangles that mark where it belongs in each
// taskbar style. The object names matter: the music widget is later found by the path
// "Desktop/Widgets/MusicWidget".
void BuildWidgets(Build& b) {
    auto* holder = P::Stretched(b.desktop, "Widgets");
    auto* layouts = P::Stretched(holder, "Layouts");
    OSPreview* shell = b.shell;
    // Kinds, names and heights share one index, and the order is also that of the column from top
    // to bottom.
    constexpr std::array<OSWidget::WidgetType, 5> kinds{OSWidget::WidgetType::Clock, OSWidget::WidgetType::Weather, OSWidget::WidgetType::Music,
                                                        OSWidget::WidgetType::ScreenTime, OSWidget::WidgetType::Battery};
    constexpr std::array<const char*, 5> names{"ClockWidget", "WeatherWidget", "MusicWidget", "ScreenTimeWidget", "BatteryWidget"};
    for (std::size_t w = 0; w < kinds.size(); ++w) {
        const float h = kWidgetHeights[w];
        auto* root = WidgetCard(holder, names[w], h);
        auto* widget = root->AddComponent<OSWidget>();
        widget->widgetType = kinds[w];
        auto* shadow = P::Shadow(root, "Shadow", 28, 8, 0.3f);
        // The shadow is added after the card, and later siblings are drawn on top, so it has to be
        // moved to the front of the list to lie under the card.
        shadow->Owner()->SetAsFirstSibling();
        widget->shadows.emplace_back(shadow->Owner());
        // Gives a label the theme's text colour and enters it in the shell's font list in one
        // step; a label that skips this would keep its first font when the font changes.
        auto ink = [&](engine::Text* t, float alpha = 1.0f) {
            P::Themed(t->Owner(), true, alpha);
            shell->fontTexts.emplace_back(t);
            return t;
        };
        switch (kinds[w]) {
            case OSWidget::WidgetType::Clock: {
                auto* time = ink(P::Label(root, "Time", "", 64, {24, 18}, {280, 80}, Color::White(), TextAnchor::MiddleLeft, {0, 0.5f}));
                time->Owner()->Transform().SetPivot({0, 0.5f});
                time->Owner()->AddComponent<ClockLabel>();
                // Unlike the time above it, the date is read once and stays as it was when the
                // desktop was built.
                auto* date = ink(P::Label(root, "Date", engine::Device::ShortDate(), 18, {24, -42}, {280, 30}, Color::White(),
                                          TextAnchor::MiddleLeft, {0, 0.5f}), 0.7f);
                date->Owner()->Transform().SetPivot({0, 0.5f});
                break;
            }
            case OSWidget::WidgetType::Weather: {
                P::Picture(root, "Sun", P::Sprite("weather"), {60, 0}, {84, 84}, Color::White(), {0, 0.5f});
                // A fixed sample value, as are the screen time and the battery charge below.
                auto* degrees = ink(P::Label(root, "Degrees", "21°", 44, {120, 14}, {180, 56}, Color::White(), TextAnchor::MiddleLeft, {0, 0.5f}));
                degrees->Owner()->Transform().SetPivot({0, 0.5f});
                auto* city = ink(P::Label(root, "City", LanguageController::GetCapString("os_desk_weather_sample"), 16, {120, -30}, {190, 26},
                                          Color::White(), TextAnchor::MiddleLeft, {0, 0.5f}), 0.7f);
                city->Owner()->Transform().SetPivot({0, 0.5f});
                break;
            }
            case OSWidget::WidgetType::Music: {
                auto* cover = P::Sliced(root, "Cover", {56, 0}, {76, 76}, 3, Color::White(), {0, 0.5f});
                cover->SetType(engine::Image::Type::Simple);
                cover->SetSprite(P::Sprite("album"));
                // Written by the music player: its song, progress and play/pause state.
                auto* title = ink(P::Label(root, "Title", "", 19, {110, 16}, {150, 28}, Color::White(), TextAnchor::MiddleLeft, {0, 0.5f}));
                title->Owner()->Transform().SetPivot({0, 0.5f});
                title->SetFont("Sans Bold");
                // Together these two keep a long title in its box: it breaks at 150 units and the
                // lines that don't fit in the height are cut, instead of running under the play
                // button.
                title->SetWrap(true);
                title->SetTruncateVertical(true);
                auto* band = ink(P::Label(root, "Band", "", 16, {110, -12}, {150, 24}, Color::White(), TextAnchor::MiddleLeft, {0, 0.5f}), 0.7f);
                band->Owner()->Transform().SetPivot({0, 0.5f});
                band->SetWrap(true);
                band->SetTruncateVertical(true);
                auto* track = P::Sliced(root, "Track", {110, -38}, {150, 6}, 10, Color::White(), {0, 0.5f});
                track->Owner()->Transform().SetPivot({0, 0.5f});
                P::Themed(track->Owner(), true, 0.25f);
                // Starts as a 6 by 6 dot on top of the track. With both pivots on the left edge a
                // growing width extends to the right from the track's start, up to the track's
                // 150.
                auto* played = P::Sliced(root, "Played", {110, -38}, {6, 6}, 10, Color::White(), {0, 0.5f});
                played->Owner()->Transform().SetPivot({0, 0.5f});
                P::Themed(played->Owner(), true);
                auto* button = P::Sliced(root, "PlayButton", {-38, 0}, {48, 48}, 100, Color::White(), {1, 0.5f});
                P::Themed(button->Owner(), true, 0.12f);
                auto* play = P::Picture(button->Owner(), "Play", P::Sprite("play"), {2, 0}, {24, 24});
                P::Themed(play->Owner(), true);
                auto* pause = P::Picture(button->Owner(), "Pause", P::Sprite("pause"), {0, 0}, {22, 22});
                P::Themed(pause->Owner(), true);
                // Play and pause lie on the same button; the widget starts in the paused state,
                // with the play sign showing.
                pause->Owner()->SetActive(false);
                break;
            }
            case OSWidget::WidgetType::ScreenTime: {
                auto* label = ink(P::Label(root, "Label", LanguageController::GetCapString("os_desk_screen_time"), 16, {24, 30}, {160, 26},
                                           Color::White(), TextAnchor::MiddleLeft, {0, 0.5f}), 0.7f);
                label->Owner()->Transform().SetPivot({0, 0.5f});
                auto* value = ink(P::Label(root, "Value", "2 h 14 min", 26, {24, -4}, {170, 40}, Color::White(), TextAnchor::MiddleLeft, {0, 0.5f}));
                value->Owner()->Transform().SetPivot({0, 0.5f});
                constexpr std::array<float, 7> bars{0.45f, 0.7f, 0.55f, 0.9f, 0.62f, 0.35f, 0.8f};
                for (std::size_t i = 0; i < bars.size(); ++i) {
                    // A bar's share of 60 units. Half the height is added to the centre so that
                    // all bars stand on the same line at -30: for 0.9 the height is 54, the centre
                    // -3 and the top 24.
                    const float bh = 60.0f * bars[i];
                    auto* bar = P::Sliced(root, "Day" + std::to_string(i), {200.0f + 15.0f * static_cast<float>(i), -30.0f + bh / 2}, {9, bh}, 6.0f,
                                          Color::White(), {0, 0.5f});
                    // The fourth bar, the tallest, stands out at full strength.
                    P::Themed(bar->Owner(), true, i == 3 ? 1.0f : 0.45f);
                }
                break;
            }
            case OSWidget::WidgetType::Battery: {
                auto* icon = P::Picture(root, "Icon", P::Sprite("battery"), {52, 0}, {64, 64}, Color::White(), {0, 0.5f});
                P::Themed(icon->Owner(), true);
                auto* value = ink(P::Label(root, "Value", "76%", 30, {100, 10}, {200, 40}, Color::White(), TextAnchor::MiddleLeft, {0, 0.5f}));
                value->Owner()->Transform().SetPivot({0, 0.5f});
                auto* state = ink(P::Label(root, "State", LanguageController::GetCapString("os_desk_charging"), 15, {100, -20}, {200, 24},
                                           Color::White(), TextAnchor::MiddleLeft, {0, 0.5f}), 0.7f);
                state->Owner()->Transform().SetPivot({0, 0.5f});
                break;
            }
        }
        // One layout rectangle per taskbar style.
        for (int style = 0; style < OSPreview::TaskbarStyles; ++style) {
            const WidgetColumn& column = kWidgetColumns[static_cast<std::size_t>(style)];
            float top = column.top;
            // Adds up the widgets above this one and a gap of 16 after each. For the music widget
            // in style 0 that is 24 + 150 + 16 + 130 + 16 = 336, and its centre then lies at -336
            // - 56 = -392.
            for (std::size_t k = 0; k < w; ++k) top += kWidgetHeights[k] + 16;
            const float sideOffset = style == 3 ? 24.0f : 28.0f;
            // The offset is measured from the screen edge to the near side of the card, and half
            // the width leads on to its centre. On the right in style 0: -28 - 160 = -188.
            const float x = column.left ? sideOffset + kWidgetWidth / 2 : -sideOffset - kWidgetWidth / 2;
            auto* rect = P::Child(layouts, std::string(names[w]) + "Layout" + std::to_string(style), {x, -top - h / 2}, {kWidgetWidth, h},
                                  {column.left ? 0.0f : 1.0f, 1.0f});
            // The rectangles are never shown. They are added in style order, so the index in the
            // widget's list is the taskbar style.
            rect->SetActive(false);
            widget->levelObjects.emplace_back(rect);
        }
        shell->widgets.emplace_back(widget);
        root->SetActive(false);
    }
}

// ---- windows ------------------------------------------------------------------------------------------

OSApp* BuildWindow(Build& b, int id, GameObject*& content) {
    // Makes the frame that all apps share and hands back an empty area in `content`, which the
    // app's own builder fills later. The id chooses the title and icons here.
    auto* window = P::Child(b.desktop, "Window" + std::to_string(id), {0, 0}, OSApp::WindowSize);
    auto* app = window->AddComponent<OSApp>();
    app->canvasGroup = window->AddComponent<engine::CanvasGroup>();
    // Made before the body so that it is drawn beneath it.
    auto* shadow = P::Shadow(window, "Shadow", 40, 12, 0.45f);
    app->shadow = shadow->Owner();
    auto* body = P::Sliced(window, "Body", {0, 0}, {0, 0}, 100, Color::White());
    body->Owner()->Transform().Stretch();
    body->SetRaycastTarget(true);
    app->backgroundImage = body;

    auto* top = P::Sliced(window, "TopBar", {0, -20}, {0, 40}, 100, Color::White(), {0.5f, 1});
    // Anchored to both upper corners with no extra width, the bar keeps the window's width while
    // the window is resized, and stays 40 high.
    top->Owner()->Transform().SetAnchors({0, 1}, {1, 1});
    top->Owner()->Transform().SetSizeDelta({0, 40});
    top->SetRaycastTarget(true);
    app->windowTopPanel = top;
    app->backgroundRoundedImages.emplace_back(top);
    // The bar's lower half stays square against the body.
    auto* fill = P::Child(top->Owner(), "Fill", {0, 10}, {0, 20}, {0.5f, 0})->AddComponent<engine::Image>();
    // Covers the bar's lower 20 units in its full width, again by anchors, so that it follows a
    // resize.
    fill->Owner()->Transform().SetAnchors({0, 0}, {1, 0});
    fill->Owner()->Transform().SetSizeDelta({0, 20});
    fill->SetRaycastTarget(false);
    app->themeImages.emplace_back(fill);
    // The same two colours go to the strip here and to the bar further down. They must stay equal,
    // or the strip would show as a band across the bar.
    const Color lightTop{0.925f, 0.93f, 0.945f, 1}, darkTop{0.17f, 0.175f, 0.2f, 1};
    // Theme images, light colours and dark colours are parallel lists: every image needs one
    // colour in each.
    app->themeLightColors.push_back(lightTop);
    app->themeDarkColors.push_back(darkTop);
    auto* drag = top->Owner()->AddComponent<OSAppDrag>();
    drag->appWindow = window;
    app->dragComponent = drag;

    auto* icon = P::Picture(top->Owner(), "Icon", nullptr, {24, 0}, {24, 24}, Color::White(), {0, 0.5f});
    app->designLevelImages.emplace_back(icon);
    // One entry in each of the three lists belongs to one entry in designLevelImages; the number
    // in the path is the icon set.
    app->designLevel1Sprites.push_back(P::Sprite("icons/0-" + std::string(kIconNames[static_cast<std::size_t>(id)])));
    app->designLevel2Sprites.push_back(P::Sprite("icons/1-" + std::string(kIconNames[static_cast<std::size_t>(id)])));
    app->designLevel3Sprites.push_back(P::Sprite("icons/2-" + std::string(kIconNames[static_cast<std::size_t>(id)])));
    auto* title = P::Label(top->Owner(), "Title", T(kAppKeys[static_cast<std::size_t>(id)]), 17, {46, 0}, {400, 36}, Color::Black(),
                           TextAnchor::MiddleLeft, {0, 0.5f});
    title->Owner()->Transform().SetPivot({0, 0.5f});
    app->windowTitle = title;
    app->fontTexts.emplace_back(title);

    // The buttons and handles hold this reference instead of a bare pointer, so a press after the
    // window is gone finds it empty and does nothing.
    Ref<OSApp> ref(app);
    auto chrome = [&](const char* name, float x, std::function<void(OSApp*)> action) {
        // The glyphs start without a sprite; the app is given the candidates below and picks by
        // window style. The buttons stand 32 apart and each hit area is 30 wide, so neighbours
        // keep 2 units between them and can't be mixed up.
        auto* button = P::Picture(top->Owner(), name, nullptr, {x, 0}, {16, 16}, Color::Black(), {1, 0.5f});
        // A wider hit area than the glyph.
        auto* hit = P::Child(button->Owner(), "Hit", {0, 0}, {30, 30})->AddComponent<engine::Image>();
        hit->SetColor(Color{1, 1, 1, 0});
        // The last argument keeps these buttons out of key navigation; they are for the pointer.
        P::MakeButton(hit, [ref, action] {
            if (auto* a = ref.Get()) action(a);
        }, false);
        return button;
    };
    app->closeButton = chrome("Close", -22, [](OSApp* a) { a->CloseApp(); });
    app->fullScreenButton = chrome("FullScreen", -54, [](OSApp* a) { a->FullScreenClick(); });
    app->hideButton = chrome("Hide", -86, [](OSApp* a) { a->HideApp(); });
    app->circleSprite = P::Sprite("circle");
    app->closeSprite = P::Sprite("close");
    app->close1Sprite = P::Sprite("close-bold");
    app->hideSprite = P::Sprite("hide");
    app->fullScreenSprite = P::Sprite("full-screen");
    app->lightBgColor = Color{0.975f, 0.978f, 0.985f, 1};
    app->darkBgColor = Color{0.115f, 0.118f, 0.135f, 1};
    app->lightTopColor = lightTop;
    app->darkTopColor = darkTop;
    app->greenColor = Color{0.16f, 0.79f, 0.27f, 1};
    app->yellowColor = Color{1.0f, 0.74f, 0.18f, 1};
    app->redColor = Color{1.0f, 0.37f, 0.34f, 1};
    app->redColor1 = Color{0.86f, 0.2f, 0.2f, 1};

    content = P::Stretched(window, "Content");
    // Cuts the area off 40 below the window's top, so the app's contents begin under the title bar
    // whatever the window's size.
    content->Transform().SetOffsetMax({0, -40});
    auto* area = content->AddComponent<OSPreviewAppSafeArea>();
    area->up = false;
    app->safeAreas.emplace_back(area);

    // Three resize handles over the edges.
    auto handle = [&](const char* name, OSAppHandle::Direction direction, Vector2 min, Vector2 max, Vector2 offMin, Vector2 offMax) {
        // Each handle is an invisible strip tied by its anchors to one edge of the window, so it
        // moves with that edge. The handles are made after the content and therefore lie over it
        // at the borders.
        auto* image = P::Child(window, name, {0, 0}, {0, 0})->AddComponent<engine::Image>();
        image->Owner()->Transform().SetAnchors(min, max);
        image->Owner()->Transform().SetOffsetMin(offMin);
        image->Owner()->Transform().SetOffsetMax(offMax);
        image->SetColor(Color{1, 1, 1, 0});
        auto* h = image->Owner()->AddComponent<OSAppHandle>();
        h->app = ref;
        h->direction = direction;
    };
    // Offsets of -6 and 6 make a strip 12 wide, half of it outside the window. It ends 10 above
    // the lower corner and 40 below the top, which leaves the title bar free for dragging.
    handle("LeftHandle", OSAppHandle::Direction::Left, {0, 0}, {0, 1}, {-6, 10}, {6, -40});
    handle("RightHandle", OSAppHandle::Direction::Right, {1, 0}, {1, 1}, {-6, 10}, {6, -40});
    handle("BottomHandle", OSAppHandle::Direction::Bottom, {0, 0}, {1, 0}, {10, -6}, {-10, 6});
    window->SetActive(false);
    // The place in this list must equal the id, as the rest of the code reads apps by id. That
    // holds because the windows are built in ascending order from 0.
    b.shell->apps.emplace_back(app);
    return app;
}

// ---- login designs ------------------------------------------------------------------------------------

void BuildLogIns(Build& b, GameObject* parent) {
    // Builds the five login designs. They differ in their decoration and in where the account
    // block stands; the block itself and the loading mark are made by the same code below, placed
    // from `centre`.
    OSPreview* shell = b.shell;
    const std::string user = StoredNames::CompanyName();
    for (int d = 0; d < 5; ++d) {
        auto* root = P::Stretched(parent, "LogIn" + std::to_string(d));
        auto* panel = root->AddComponent<OSLogInPanel>();
        // Designs 0, 2 and 4 turn a circle while loading, 1 and 3 fill a bar. Just the matching
        // picture is made further down, so the type must not be changed afterwards.
        panel->loadingType = d % 2 == 0 ? OSLogInPanel::LoadingType::Circle : OSLogInPanel::LoadingType::ProgressBar;
        Vector2 centre{0, 40};
        float buttonCorner = 3;
        if (d == 1) {
            auto* card = P::Sliced(root, "Card", {0, 10}, {440, 500}, 1.5f, Color::White());
            P::Themed(card->Owner(), false, 0.85f);
            buttonCorner = 1.2f;
        } else if (d == 2) {
            auto* time = P::Label(root, "Time", "", 110, {60, -110}, {600, 130}, Color::White(), TextAnchor::MiddleLeft, {0, 1});
            time->Owner()->Transform().SetPivot({0, 0.5f});
            time->Owner()->AddComponent<ClockLabel>();
            P::Themed(time->Owner(), true);
            shell->fontTexts.emplace_back(time);
            auto* date = P::Label(root, "Date", engine::Device::ShortDate(), 28, {64, -190}, {500, 40}, Color::White(), TextAnchor::MiddleLeft,
                                  {0, 1});
            date->Owner()->Transform().SetPivot({0, 0.5f});
            P::Themed(date->Owner(), true, 0.8f);
            shell->fontTexts.emplace_back(date);
            centre = {0, -120};
        } else if (d == 3) {
            auto* time = P::Label(root, "Time", "", 84, {0, -120}, {500, 100}, Color::White(), TextAnchor::MiddleCenter, {0.5f, 1});
            time->Owner()->AddComponent<ClockLabel>();
            P::Themed(time->Owner(), true);
            shell->fontTexts.emplace_back(time);
            centre = {0, -40};
            buttonCorner = 0.8f;
        } else if (d == 4) {
            auto* side = P::Sliced(root, "Side", {280, 0}, {560, 900}, 100, Color::White(), {0, 0.5f});
            P::Themed(side->Owner(), false, 0.8f);
            // The middle of the side panel: it is 560 wide on the left of a 1600 wide screen, so
            // its centre is -800 + 280 = -520.
            centre = {-520, 20};
        }
        auto* buttons = P::Child(root, "Account", centre, {420, 420});
        // This group holds the avatar, name and button but not the loading mark, which is a child
        // of the root. Fading or hiding the group therefore leaves the mark visible.
        panel->buttonCg = buttons->AddComponent<engine::CanvasGroup>();
        engine::Graphic* avatarBack = nullptr;
        if (d == 0) {
            avatarBack = P::Sliced(buttons, "AvatarBack", {0, 110}, {150, 150}, 100.0f, Color::White());
        } else {
            // A round frame: a rounded shape, not a slice stretched past its corners.
            auto* round = P::Child(buttons, "AvatarBack", {0, 110}, {150, 150})->AddComponent<engine::RoundedImage>();
            // Half of the 150 unit side, which makes the square a full circle.
            round->SetRadius(75);
            round->SetRaycastTarget(false);
            avatarBack = round;
        }
        P::Themed(avatarBack->Owner(), true, 0.1f);
        auto* avatar = P::Picture(avatarBack->Owner(), "Avatar", P::Sprite("avatar"), {0, 0}, {110, 110});
        P::Themed(avatar->Owner(), true);
        auto* name = P::Label(buttons, "User", user, 30, {0, 0}, {400, 44}, Color::White());
        P::Themed(name->Owner(), true);
        shell->fontTexts.emplace_back(name);
        auto* button = P::Sliced(buttons, "LogInButton", {0, -80}, {230, 56}, buttonCorner, Color::White());
        // The button wears the text colour and its label, below, the background colour. The
        // swapped pair keeps the label readable in the light and the dark theme alike.
        auto* tint = P::Themed(button->Owner(), true);
        tint->accentOnNonTransparent = true;
        (void)avatarBack;
        auto* label = P::Label(button->Owner(), "Label", T("os_desk_log_in"), 22, {0, 0}, {210, 50}, Color::White());
        auto* labelTint = P::Themed(label->Owner(), false);
        labelTint->hasAlpha = false;
        shell->fontTexts.emplace_back(label);
        Ref<OSLogInPanel> ref(panel);
        P::MakeButton(button, [ref] {
            if (auto* p = ref.Get()) p->Click();
        });
        // The loading mark goes 170 under the block's centre and so follows each design: (0, -130)
        // in design 0, (-520, -150) in design 4.
        const Vector2 below{centre.x, centre.y - 170};
        if (panel->loadingType == OSLogInPanel::LoadingType::Circle) {
            auto* circle = P::Picture(root, "Loading", P::Sprite("spinner"), below, {64, 64});
            P::Themed(circle->Owner(), true);
            // Starts at scale 0 as well as switched off, so switching it on alone doesn't show it;
            // its scale has to be raised too.
            circle->Owner()->Transform().SetLocalScale({0, 0});
            circle->Owner()->SetActive(false);
            panel->loadingCircle = circle;
        } else {
            auto* track = P::Sliced(root, "ProgressBack", below, {300, 8}, 1, Color::White());
            panel->progressBarBg = track;
            auto* bar = P::Child(track->Owner(), "Progress", {0, 0}, {300, 8})->AddComponent<engine::Image>();
            // The picture has the track's full 300 units from the start and progress reveals it by
            // the fill amount, 0 being empty. As a child of the track it is hidden and shown along
            // with it.
            bar->SetType(engine::Image::Type::Filled);
            bar->SetFillMethod(engine::Image::FillMethod::Horizontal);
            bar->SetFillAmount(0);
            P::Themed(bar->Owner(), true);
            panel->progressBar = bar;
            track->Owner()->SetActive(false);
        }
        shell->logInPanels.emplace_back(panel);
        root->SetActive(false);
    }
}

}  // namespace

// ---- the screen ---------------------------------------------------------------------------------------

OSPreview* OSDesktopScreen::Build(const OSPreview::Design& design) {
    // Makes the whole tree and returns its shell, with the layer still switched off. Order matters
    // throughout: siblings made later are drawn on top, and later parts look up earlier ones by
    // index or path.
    auto* layer = GameObject::Create("OSDesktop");
    layer->Transform().Stretch();
    layer->AddComponent<engine::Canvas>()->SetSortOrder(50);
    auto* layerGroup = layer->AddComponent<engine::CanvasGroup>();
    // Nothing of the game shows or takes a press through the mock.
    auto* backing = layer->AddComponent<engine::Image>();
    backing->SetColor(Color::Black());
    layer->SetActive(false);

    ::Build b;
    b.layer = layer;
    auto* screen = P::Child(layer, "Screen", {0, 0}, {1600, 900});
    b.screen = screen;
    auto* shell = screen->AddComponent<OSPreview>();
    OSPreview::Instance = shell;  // before it wakes: the parts below read it
    b.shell = shell;
    shell->wallpapers = OSDesktopDesign::Wallpapers();
    // Three complete icon sets, each in app id order with the game manager's picture at the end.
    for (int set = 0; set < 3; ++set) {
        auto& icons = set == 0 ? shell->level1AppIcons : set == 1 ? shell->level2AppIcons : shell->level3AppIcons;
        for (const char* name : kIconNames) icons.push_back(P::Sprite("icons/" + std::to_string(set) + "-" + name));
    }
    shell->notificationSound = engine::Audio::Clip("os_notification");
    shell->notificationAudioSource = screen->AddComponent<engine::AudioSource>();

    auto* background = P::Stretched(screen, "Background")->AddComponent<engine::Image>();
    background->SetSprite(P::Sprite("desktop"));
    background->SetRaycastTarget(true);
    shell->background = background;

    b.desktop = P::Stretched(screen, "Desktop");
    shell->defaultCg = b.desktop->AddComponent<engine::CanvasGroup>();
    b.desktop->AddComponent<OSPreviewSafeArea>();
    // The windows' parent, bottom to top: a surface, the widgets, the nine windows (the front one is
    // child 10), the night-shift tint, the taskbar, the start panels, the toasts.
    auto* surface = P::Stretched(b.desktop, "Surface")->AddComponent<engine::Image>();
    surface->SetColor(Color{1, 1, 1, 0});
    BuildWidgets(b);
    std::array<GameObject*, OSPreview::AppCount> contents{};
    // The contents stay empty here. They are filled after the bars and toasts exist, and each app
    // gets the window and the area of the same index.
    for (int i = 0; i < OSPreview::AppCount; ++i) BuildWindow(b, i, contents[static_cast<std::size_t>(i)]);
    auto* night = P::Stretched(b.desktop, "NightShift")->AddComponent<engine::Image>();
    night->SetColor(Color{1.0f, 0.55f, 0.12f, 0.16f});
    // The tint lies over the windows, so without this it would swallow every press meant for them.
    night->SetRaycastTarget(false);
    night->Owner()->SetActive(false);
    BuildTaskbars(b);
    BuildStartPanels(b);
    BuildToasts(b);

    // The apps on their windows.
    ClockApp::Build(shell->apps[0].Get(), contents[0])->Init();
    OSSettingsApp::Build(shell->apps[3].Get(), contents[3], night->Owner());
    CalendarApp::Build(shell->apps[5].Get(), contents[5]);
    FileExplorerApp::Build(shell->apps[1].Get(), contents[1]);
    BrowserApp::Build(shell->apps[2].Get(), contents[2]);
    // The store sits on the always-active layer: its icons keep coming while the window is hidden.
    OSAppStore::Build(layer, shell->apps[6].Get(), contents[6]);
    OSEmailApp::Build(shell->apps[4].Get(), contents[4]);
    // The music player and the antivirus live on the always-active layer: the widget works before the
    // player first opens, and a song, a scan or a cleaning goes on while their window is hidden.
    OSMusicApp::Build(shell->apps[7].Get(), contents[7], layer, screen->Find("Desktop/Widgets/MusicWidget"), OSMusicApp::LoadSongs());
    AntivirusApp::Build(shell->apps[8].Get(), contents[8], layer);

    // Login, installer and boot overlay come after the desktop and so cover it when they are
    // shown.
    auto* login = P::Stretched(screen, "LogIn");
    shell->logInCg = login->AddComponent<engine::CanvasGroup>();
    login->AddComponent<OSPreviewSafeArea>();
    BuildLogIns(b, login);
    login->SetActive(false);

    auto* install = P::Stretched(screen, "Install");
    shell->installCg = install->AddComponent<engine::CanvasGroup>();
    install->AddComponent<OSPreviewSafeArea>();
    OSInstallPanel::Theming theming;
    // The installer's builder knows nothing of the theme or the font list; it reaches both through
    // these callbacks for every object it makes.
    theming.tint = [](GameObject* o, bool textOrIcon, float alpha, bool accent, bool hasAlpha) {
        auto* e = P::Themed(o, textOrIcon, alpha);
        e->accentOnNonTransparent = accent;
        e->hasAlpha = hasAlpha;
    };
    theming.font = [shell](engine::Text* t) { shell->fontTexts.emplace_back(t); };
    for (int level = 0; level < OSInstallPanel::Designs; ++level) {
        // The animation level is asked for at the time of use and not copied, so a later change
        // counts. Without a shell it reads 0.
        auto* panel = OSInstallPanel::Build(install, level, theming, [] { return OSPreview::Instance ? OSPreview::Instance->animationsLevel : 0; },
                                            [] {
                                                if (auto* s = OSPreview::Instance) s->FinishOsInstallment();
                                            });
        panel->Owner()->SetActive(false);
        shell->installPanels.emplace_back(panel);
    }
    install->SetActive(false);

    // The boot: a black overlay, the logo and a spinner.
    auto* overlay = P::Stretched(screen, "Boot")->AddComponent<engine::Image>();
    overlay->SetColor(Color{0, 0, 0, 0});
    overlay->SetRaycastTarget(true);
    shell->osLoadingImage = overlay;
    auto* bootLogo = P::Picture(overlay->Owner(), "Logo", nullptr, {0, 60}, {200, 200}, Color{1, 1, 1, 0});
    shell->osLoadingLogo = bootLogo;
    auto* spinner = P::Picture(overlay->Owner(), "Spinner", P::Sprite("spinner"), {0, -150}, {60, 60}, Color{1, 1, 1, 0});
    shell->osLoadingBar = spinner;
    overlay->Owner()->SetActive(false);

    // The keys, and the taskbar laid out after every design.
    auto* keys = layer->AddComponent<OSDesktopKeys>();
    keys->shell = shell;
    keys->bootOverlay = overlay->Owner();
    // Copied because `b` is moved away a few lines below and would leave the callback with empty
    // lists.
    auto rows = b.rows;
    auto bars = b.bars;
    keys->taskbarRow = [rows, shell = Ref<OSPreview>(shell)]() -> GameObject* {
        if (!shell) return nullptr;
        // Every style's bar and the top bars (the shown ones count).
        const auto s = static_cast<std::size_t>(shell->TaskbarDesignLevel());
        // From the row up to its bar and from there to the holder of all bars. An unknown style or
        // a row that is gone gives null.
        return s < rows.size() && rows[s] ? rows[s]->Parent()->Parent() : nullptr;
    };
    keys->leave = [] { Leave(); };
    gKeys = keys;
    // Moves the handles to where they outlive this function; the callback owns them from here on
    // and `b` must not be read again.
    auto layout = std::make_shared<::Build>(std::move(b));
    // Runs after each change of design. It captures a reference to the shell, which is stored
    // inside the shell itself, and does nothing once that is empty. The system's name is written
    // to every top bar and start panel, hidden ones too, so a change of style finds it in place.
    shell->onLayoutChanged = [layout, ref = Ref<OSPreview>(shell)] {
        if (auto* s = ref.Get()) {
            LayOutTaskbar(s, *layout);
            for (auto& bar : s->topBars)
                if (bar)
                    if (auto* title = bar->Find("Title")) title->GetComponent<engine::Text>()->SetText(s->_title);
            for (auto& panel : s->startPanel)
                if (panel)
                    if (auto* title = panel->Owner()->Find("Title")) title->GetComponent<engine::Text>()->SetText(s->_title);
        }
    };
    (void)layerGroup;
    // Comes last, when the lists are filled and the layout callback is set; called earlier, the
    // first design would find parts missing and the taskbar would stay unplaced.
    shell->InitializeOS(design, true);
    return shell;
}

// Stays true during the closing fade, because the layer is destroyed at its end.
bool OSDesktopScreen::IsOpen() { return gLayer.Get() != nullptr; }
engine::GameObject* OSDesktopScreen::Layer() { return gLayer.Get(); }
OSDesktopKeys* OSDesktopScreen::Keys() { return gKeys.Get(); }

// Returns false and changes nothing if a desktop is open already, since the shell, the layer and
// the keys exist once each.
bool OSDesktopScreen::OpenWith(const OSPreview::Design& design) {
    if (IsOpen()) return false;
    // Both flags start afresh, so nothing left over from an earlier desktop can block Leave or
    // release the clock.
    gLeaving = false;
    gHoldsClock = false;
    OSPreview* shell = Build(design);
    auto* layer = shell->Owner()->Parent();
    gLayer = layer;
    if (auto* clock = TimeController::Instance()) {
        // Matched by Panel(false) at the end of Leave. The flag is set just when there was a
        // controller to tell.
        clock->Panel(true);
        gHoldsClock = true;
    }
    shell->SetSafeAreaState(0);
    // The installer is made ready before the layer is shown, so it is the first thing to be seen.
    shell->OpenOsInstallPanel();
    auto* group = layer->GetComponent<engine::CanvasGroup>();
    if (auto* stack = ui::PanelStack::Current()) {
        // The cancel action is set before the layer opens, and it looks the keys up when it is
        // called. Without a panel stack the layer simply comes on, with no black fade.
        stack->SetOnCancel(group, [] {
            if (auto* keys = gKeys.Get()) keys->Cancel();
        });
        stack->OpenBehindBlack(group);
    } else {
        layer->SetActive(true);
    }
    return true;
}

void OSDesktopScreen::Open() { OpenWith(OSDesktopDesign::Newest(OSDesktopDesign::Wallpapers())); }

void OSDesktopScreen::Leave() {
    // Nothing happens without a layer, with one that is already being destroyed, or while a fade
    // is running.
    auto* layer = gLayer.Get();
    if (!layer || layer->IsDestroying() || gLeaving) return;
    gLeaving = true;
    // Silences a notification that is still sounding, before the fade begins.
    if (auto* shell = OSPreview::Instance)
        if (auto* player = shell->notificationAudioSource.Get()) player->Stop();
    // Runs when the screen is black, or at once without animations. It holds a reference, because
    // the layer may have gone by other means during the fade.
    auto finish = [ref = Ref<GameObject>(layer)] {
        auto* l = ref.Get();
        // Reset before the check below, so that even a vanished layer doesn't leave the next
        // desktop unable to close.
        gLeaving = false;
        if (!l || l->IsDestroying()) return;
        // The stack gives the keys back to what is under the layer; without one nothing else holds them.
        if (auto* stack = ui::PanelStack::Current()) stack->Close(l->GetComponent<engine::CanvasGroup>());
        else engine::Navigation::SetScope(nullptr);
        // Comes after the stack has closed the layer, since closing needs the layer's canvas
        // group.
        GameObject::Destroy(l);
        // The clock is released last, and just if this desktop held it.
        if (gHoldsClock)
            if (auto* clock = TimeController::Instance()) clock->Panel(false);
        gHoldsClock = false;
    };
    if (auto* animations = Animations::Instance()) {
        // The buttons stop answering during the fade, so nothing can be opened in a desktop that
        // is about to go.
        layer->GetComponent<engine::CanvasGroup>()->SetInteractable(false);
        animations->BlackTransition({}, {}, finish);
    } else {
        finish();
    }
}

// Splits the name into parts, builds a design from them, opens the desktop with it and then
// presses the same buttons a user would until the wanted stage shows. An unknown stage name ends
// on the plain desktop.
void OSDesktopScreen::StageSample(const std::string& panel) {
    // "os-desktop[-stage][-tN taskbar][-wN window style][-aN app style][-lN app level][-dark]", stages:
    // boot, install, login, desktop (the default), start, toast, settings, wallpapers, calendar, notes,
    // clock, stopwatch, timer, alarms, windows, files (Downloads open), images (the images section),
    // browser (three tabs), page (a page shown), store, storeinfo (an app's page mid-install), mail,
    // mailread, antivirus, scan, cloud, cleaning, music, songs, liked, lyrics.
    std::vector<std::string> parts;
    // Cuts at every dash: "os-desktop-start-t3" gives "os", "desktop", "start" and "t3". The step
    // past the end of the last part takes `at` beyond the size, which ends the loop; with `<=`
    // even an empty name gives one empty part.
    for (std::size_t at = 0; at <= panel.size();) {
        const auto dash = panel.find('-', at);
        const auto end = dash == std::string::npos ? panel.size() : dash;
        parts.push_back(panel.substr(at, end - at));
        at = end + 1;
    }
    const auto wallpapers = OSDesktopDesign::Wallpapers();
    OSPreview::Design design = OSDesktopDesign::Newest(wallpapers);
    // Starts from a fully unlocked desktop, with every app at level 3 and all five widgets, which
    // single parts of the name can then lower.
    design.appLevels = std::vector<int>(OSPreview::AppCount, 3);
    design.widgetsLevel = 5;
    design.darkThemeAvailable = true;
    design.wallpapersAvailable = static_cast<int>(wallpapers.size()) - 1;
    std::string stage = "desktop";
    bool dark = false;
    // Skips the first two parts, "os" and "desktop".
    for (std::size_t i = 2; i < parts.size(); ++i) {
        const std::string& p = parts[i];
        if (p.empty()) continue;
        // The number after the first letter, or -1 if no digit follows. That tells options from
        // stages: "t3" gives 3 and sets the taskbar, while "toast" gives -1 and falls through to
        // become the stage.
        const int n = p.size() > 1 && std::isdigit(static_cast<unsigned char>(p[1])) ? std::atoi(p.c_str() + 1) : -1;
        if (p[0] == 't' && n >= 0) design.taskbarDesignLevel = n;
        else if (p[0] == 'w' && n >= 0) design.windowDesignLevel = n;
        else if (p[0] == 'a' && n >= 0) design.appsDesignLevel = n;
        else if (p[0] == 'l' && n >= 1) design.appLevels = std::vector<int>(OSPreview::AppCount, std::min(n, 3));
        else if (p == "dark") dark = true;
        else stage = p;
    }
    if (!wallpapers.empty()) {
        // The clamp keeps a wallpaper number outside the list from reading past it. In the
        // two-entry colour lists, index 0 is for the light theme and 1 for the dark.
        const auto& w = wallpapers[static_cast<std::size_t>(std::clamp(design.wallpaper, 0, static_cast<int>(wallpapers.size()) - 1))];
        design.isLight = !dark;
        design.wallpaperColor = dark ? w.darkThemeDefaultColor : w.lightThemeDefaultColor;
        design.backgroundElementsColor = w.backgroundElementsColors[dark ? 1 : 0];
        design.textAndIconsColor = w.textsColors[dark ? 1 : 0];
    }
    // With a desktop already open the sample is dropped, as its design couldn't be applied.
    if (!OpenWith(design)) return;
    auto* shell = OSPreview::Instance;
    if (!shell) return;
    // Nothing more to do, because opening always begins with the installer.
    if (stage == "install") return;
    if (stage == "boot") {
        shell->StartOSPreview();
        return;
    }
    if (stage == "login") {
        shell->OpenLogInPage();
        return;
    }
    // All remaining stages skip the installer and the login and start from the desktop.
    shell->OpenDefaultPreview();
    auto open = [shell](int id) { shell->OpenApp(id, false); };
    if (stage == "start") shell->ClickStartPanel();
    if (stage == "toast")
        shell->ShowNotification(LanguageController::GetCapString("alarm"), "Stand-up with the design team", shell->IconSet(shell->appsDesignLevel)[0],
                                false, nullptr, nullptr);
    if (stage == "settings" || stage == "wallpapers") {
        open(3);
        if (stage == "wallpapers")
            if (auto* settings = shell->apps[3]->Owner()->GetComponent<OSSettingsApp>()) settings->ButtonClick(6);
    }
    if (stage == "calendar" || stage == "notes") {
        open(5);
        if (stage == "notes")
            if (auto* calendar = shell->apps[5]->Owner()->GetComponent<CalendarApp>()) calendar->ShowNotes(9);
    }
    if (stage == "clock" || stage == "stopwatch" || stage == "timer" || stage == "alarms") {
        open(0);
        // This app's component sits on its window. The antivirus and the music player have theirs
        // on the layer, so they are fetched from there further down.
        if (auto* clock = shell->apps[0]->Owner()->GetComponent<ClockApp>()) {
            if (stage == "stopwatch") {
                clock->OpenSection(1);
                clock->StopwatchStartClick();
            }
            if (stage == "timer") clock->OpenSection(2);
            if (stage == "alarms") {
                clock->OpenSection(3);
                clock->AddNewAlarmClick();
                clock->AddNewAlarmClick();
            }
        }
    }
    if (stage == "files" || stage == "images") {
        open(1);
        if (auto* files = shell->apps[1]->Owner()->GetComponent<FileExplorerApp>()) {
            // The folder is opened from level 2 up and the images section at level 3 alone, so
            // "images" together with "-l2" stops at the opened folder.
            if (files->_level > 1) files->ClickFolder(7);
            if (stage == "images" && files->_level == 3) {
                files->ClickSection(1);
                for (int row : {0, 3}) files->_rows[static_cast<std::size_t>(row)]->FavouriteClick();
            }
        }
    }
    if (stage == "browser" || stage == "page") {
        open(2);
        if (auto* browser = shell->apps[2]->Owner()->GetComponent<BrowserApp>()) {
            // Leaves three tabs: a page in the first, an address typed but not opened in the
            // second, and a new one at the end. The address is set without notifying, so the
            // field's handlers don't run.
            browser->FavouriteClick("news.example");
            browser->AddTabClick();
            browser->searchInput->SetTextWithoutNotify("maps.example/harbour");
            browser->AddTabClick();
            if (stage == "page") browser->FavouriteClick("shop.example");
        }
    }
    if (stage == "store" || stage == "storeinfo") {
        open(6);
        // The layer wakes behind its opening fade: the page opens by the clock once the icons are in.
        if (stage == "storeinfo") {
            auto later = engine::Tweens::NewSequence();
            later.AppendInterval(2.0f);
            later.AppendCallback([] {
                auto* store = OSAppStore::Instance;
                // If the icons aren't in after two seconds, or fewer than four rows exist, the
                // stage quietly stays at the list; row 3 is used next.
                if (!store || !store->_logosLoaded || store->rows.size() < 4) return;
                store->rows[3]->DownloadAppClick();
                store->OpenAppInfo(0);
                store->ClickAppInfoDownloadButton();
            });
        }
    }
    if (stage == "mail" || stage == "mailread") {
        open(4);
        if (auto* mail = shell->apps[4]->Owner()->GetComponent<OSEmailApp>()) {
            if (stage == "mailread") mail->ClickEmail(2);
        }
    }
    if (stage == "antivirus" || stage == "scan" || stage == "cloud" || stage == "cleaning") {
        open(8);
        // Once the layer has come in (its routines need it active).
        auto wait = engine::Tweens::NewSequence();
        wait.AppendInterval(0.6f);
        // The stage name is copied and the app held by reference, because this runs 0.6 seconds
        // after StageSample has returned, when the desktop may be closed again.
        wait.AppendCallback([stage, ref = Ref<AntivirusApp>(Layer()->GetComponent<AntivirusApp>())] {
            auto* antivirus = ref.Get();
            if (!antivirus) return;
            if (stage == "scan") antivirus->FastScan();
            if (stage == "cloud") {
                antivirus->SelectSection(1, 0);
                antivirus->CloudSecurity();
            }
            if (stage == "cleaning") {
                antivirus->SelectSection(2, 0);
                antivirus->Cleaning();
            }
        });
    }
    if (stage == "music" || stage == "songs" || stage == "liked" || stage == "lyrics") {
        open(7);
        if (auto* music = Layer()->GetComponent<OSMusicApp>()) {
            // Likes the first and third song so that the liked section has something to show; a
            // row that doesn't exist is passed over.
            for (int row : {0, 2})
                if (static_cast<std::size_t>(row) < music->rows.size()) music->rows[static_cast<std::size_t>(row)]->OnLikeClick();
            music->ClickPlayButton();
            if (stage == "songs") music->SelectSection(1);
            if (stage == "liked") music->SelectSection(2);
            if (stage == "lyrics") music->SelectSection(3);
        }
    }
    if (stage == "windows") {
        // Opens files, mail and settings one after another, to have several windows on the desktop
        // together.
        for (int id : {1, 4, 3}) open(id);
    }
}
