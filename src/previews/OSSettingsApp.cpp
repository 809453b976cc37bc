/*
 * Builds and runs the mock settings window: a scrolled list of rows and, in the same content area,
 * a wallpaper picker that replaces it. Build creates both once and hooks the window's open event;
 * OpenApp then restyles the rows and tiles for the current theme and design level and returns to
 * the list. Switches arrive at ToggleEnable and the wallpapers row at ButtonClick, both keyed by
 * row id, and their effects go to the shared OSPreview shell. A row's id is its index in
 * SettingTitleKeys, kIcons and rows, so these must keep the same order.
 */
#include "previews/OSSettingsApp.h"

#include "core/LanguageController.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectMask2D.h"
#include "engine/RoundedImage.h"
#include "engine/ScrollRect.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "previews/OSApp.h"
#include "previews/OSDesktopParts.h"
#include "previews/OSPreview.h"
#include "previews/OSSettingRow.h"
#include "previews/OSWallpaperTile.h"
#include "ui/Fade.h"

using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::TextAnchor;
using engine::Vector2;
using P = OSDesktopParts;

namespace {

constexpr float kRowHeight = 50, kRowGap = 6;
constexpr std::array<const char*, 7> kIcons{"dark-theme", "wifi", "bluetooth", "sounds", "notifications", "night-shift", "wallpapers"};
constexpr int kTileColumns = 6;
constexpr Vector2 kTile{112, 66};

// Creates a row with both a switch and an arrow button; OSSettingRow::Initialize later shows the
// one that applies. Row centres are 56 units apart: id 0 lies at -25 and id 2 at -(25 + 2 * 56) =
// -137.
OSSettingRow* BuildRow(GameObject* parent, int id) {
    auto* bg = P::Sliced(parent, "Row" + std::to_string(id), {0, -(kRowHeight / 2 + static_cast<float>(id) * (kRowHeight + kRowGap))}, {0, kRowHeight},
                         3, Color{0, 0, 0, 0.12f}, {0.5f, 1});
    bg->Owner()->Transform().SetAnchors({0, 1}, {1, 1});
    // With the anchors stretched across the parent, a width of -40 leaves a margin of 20 on each
    // side.
    bg->Owner()->Transform().SetSizeDelta({-40, kRowHeight});
    auto* row = bg->Owner()->AddComponent<OSSettingRow>();
    row->background = bg;
    row->icon = P::Picture(bg->Owner(), "Icon", nullptr, {30, 0}, {28, 28}, Color::White(), {0, 0.5f});
    auto* title = P::Label(bg->Owner(), "Title", "", 18, {60, 0}, {400, 40}, Color::Black(), TextAnchor::MiddleLeft, {0, 0.5f});
    title->Owner()->Transform().SetPivot({0, 0.5f});
    row->title = title;
    auto s = P::MakeSwitch(bg->Owner(), "Switch", {-44, 0}, {1, 0.5f});
    row->toggleBg = s.track;
    row->toggleTab = s.knob;
    row->toggleObject = s.toggle;
    // The callbacks keep a Ref and test it on every call rather than holding the raw row pointer.
    Ref<OSSettingRow> ref(row);
    s.toggle->onValueChanged.AddListener([ref](bool on) {
        if (auto* r = ref.Get()) on ? r->EnableToggle() : r->DisableToggle();
    });
    auto* arrow = P::Picture(bg->Owner(), "OpenArrow", P::Sprite("arrow"), {-30, 0}, {18, 18}, Color::Black(), {1, 0.5f});
    row->openArrow = arrow;
    auto* button = P::MakeButton(bg, [ref] {
        if (auto* r = ref.Get()) r->ClickButton();
    });
    // Off on the switch rows: without a tint of its own, an off button leaves the row's colour alone.
    button->SetUseColorTint(false);
    button->SetEnabled(false);
    return row;
}

}  // namespace

// Attaches the app to the window's own object while its views go under content. Tiles are left to
// the first OpenApp that finds a shell, because their number comes from the shell's wallpaper
// list.
OSSettingsApp* OSSettingsApp::Build(OSApp* window, GameObject* content, GameObject* nightShift) {
    auto* app = window->Owner()->AddComponent<OSSettingsApp>();
    app->_osApp = window;
    app->nightShiftObject = nightShift;
    for (const char* name : kIcons) {
        app->settingsWhiteIcons.push_back(P::Sprite(std::string("settings/white-") + name));
        app->settingsColorIcons.push_back(P::Sprite(std::string("settings/color-") + name));
    }
    Ref<OSSettingsApp> ref(app);
    // The window supplies the design level and theme at each opening, so rows built here stay
    // unstyled until this event arrives.
    window->OnAppOpenedAction.AddListener([ref](int level, bool light) {
        if (auto* a = ref.Get()) a->OpenApp(level, light);
    });
    window->OnAppClosedAction.AddListener([ref] {
        if (auto* a = ref.Get()) a->CloseApp();
    });

    // The list of rows, scrolled when the window is small.
    auto* list = P::Stretched(content, "Settings");
    app->settingsScrollViewCg = list->AddComponent<engine::CanvasGroup>();
    list->AddComponent<engine::RectMask2D>();
    auto* rows = P::Child(list, "Rows", {0, -16}, {0, 7 * (kRowHeight + kRowGap)}, {0.5f, 1});
    rows->Transform().SetAnchors({0, 1}, {1, 1});
    rows->Transform().SetPivot({0.5f, 1});
    // Seven rows of 56 units plus 16 make a scroll height of 408, the 16 matching the offset of
    // the rows from the top.
    rows->Transform().SetSizeDelta({0, 7 * (kRowHeight + kRowGap) + 16});
    auto* scroll = list->AddComponent<engine::ScrollRect>();
    scroll->SetContent(&rows->Transform());
    scroll->SetHorizontal(false);
    app->settingsScrollView = rows;
    for (int id = 0; id < static_cast<int>(SettingTitleKeys.size()); ++id) app->rows.emplace_back(BuildRow(rows, id));
    // Sounds, notifications and the radios start on; the theme and night-shift rows keep the template's.
    for (int id = 1; id <= 4; ++id) app->rows[static_cast<std::size_t>(id)]->toggleObject->SetIsOnWithoutNotify(true);

    // The wallpaper picker.
    auto* picker = P::Stretched(content, "Wallpapers");
    app->wallpaperSelectScrollView = picker->AddComponent<engine::CanvasGroup>();
    auto* back = P::Sliced(picker, "Back", {40, -30}, {44, 36}, 3, Color{0, 0, 0, 0.1f}, {0, 1});
    auto* backArrow = P::Picture(back->Owner(), "Glyph", P::Sprite("back"), {0, 0}, {18, 18}, Color::Black());
    P::MakeButton(back, [ref] {
        if (auto* a = ref.Get()) a->CloseWallpaperSelection();
    });
    auto* title = P::Label(picker, "Title", LanguageController::GetCapString("wallpapers"), 20, {76, -30}, {400, 36}, Color::Black(),
                           TextAnchor::MiddleLeft, {0, 1});
    title->Owner()->Transform().SetPivot({0, 0.5f});
    // The window's theme lists are filled in step: each image or text gets one light and one dark
    // colour, pushed in the same order. Adding an entry to only one list would shift the colours
    // of those after it.
    window->themeImages.emplace_back(backArrow);
    window->themeLightColors.push_back(Color::Black());
    window->themeDarkColors.push_back(Color::White());
    window->themeImages.emplace_back(back);
    window->themeLightColors.push_back(Color{0, 0, 0, 0.08f});
    window->themeDarkColors.push_back(Color{1, 1, 1, 0.1f});
    window->themeTexts.emplace_back(title);
    window->themeTextLightColors.push_back(Color{0.2f, 0.2f, 0.2f, 1});
    window->themeTextDarkColors.push_back(Color::White());
    window->fontTexts.emplace_back(title);
    auto* view = P::Stretched(picker, "View");
    // Leaves the top 60 units to the back button and title, so the tiles scroll beneath them
    // without covering them.
    view->Transform().SetOffsetMax({0, -60});
    view->AddComponent<engine::RectMask2D>();
    auto* tiles = P::Child(view, "Tiles", {0, 0}, {0, 400}, {0.5f, 1});
    tiles->Transform().SetAnchors({0, 1}, {1, 1});
    tiles->Transform().SetPivot({0.5f, 1});
    auto* tileScroll = view->AddComponent<engine::ScrollRect>();
    tileScroll->SetContent(&tiles->Transform());
    tileScroll->SetHorizontal(false);
    app->wallpapersParent = tiles;
    // The picker starts hidden; ButtonClick shows it when the wallpapers row is pressed.
    picker->SetActive(false);
    return app;
}

// Makes one tile for each wallpaper in the shell, in list order, so a tile's index is also its
// wallpaper id. Without a shell nothing is added, and a later OpenApp tries again.
void OSSettingsApp::BuildTiles() {
    auto* shell = OSPreview::Instance;
    if (!shell || !wallpapersParent) return;
    Ref<OSSettingsApp> ref(this);
    // Six tiles of 112 with five gaps of 12 give 732, so the first column is centred at -366 + 56
    // = -310 and the next at -186. Lines are 78 apart, starting at -39.
    const float width = static_cast<float>(kTileColumns) * kTile.x + static_cast<float>(kTileColumns - 1) * 12.0f;
    for (std::size_t i = 0; i < shell->wallpapers.size(); ++i) {
        const int column = static_cast<int>(i) % kTileColumns, line = static_cast<int>(i) / kTileColumns;
        auto* cell = P::Child(wallpapersParent.Get(), "Tile" + std::to_string(i),
                              {-width / 2 + kTile.x / 2 + static_cast<float>(column) * (kTile.x + 12), -kTile.y / 2 - 6 - static_cast<float>(line) * (kTile.y + 12)},
                              kTile, {0.5f, 1});
        auto* picture = cell->AddComponent<engine::RoundedImage>();
        picture->SetRadius(12);
        // The picture is the button's target graphic, so it has to receive pointer hits.
        picture->SetRaycastTarget(true);
        auto* tile = cell->AddComponent<OSWallpaperTile>();
        tile->wallpaperMask = picture;
        tile->wallpaperImage = picture;
        auto* check = P::Picture(cell, "Check", P::Sprite("check"), {-14, -14}, {22, 22}, Color::White(), {1, 1});
        check->Owner()->SetActive(false);
        tile->checkmarkImage = check;
        auto* button = cell->AddComponent<engine::Button>();
        button->SetTargetGraphic(picture);
        Ref<OSWallpaperTile> tileRef(tile);
        button->onClick.AddListener([tileRef] {
            if (auto* t = tileRef.Get()) t->Click();
        });
        tile->Initialize(static_cast<int>(i), [ref](int id) {
            if (auto* a = ref.Get()) a->SelectWallpaper(id);
        });
        tiles.emplace_back(tile);
    }
    // Rounds up to whole lines: 13 wallpapers give (13 + 5) / 6 = 3 lines and a content height of
    // 3 * 78 + 12 = 246.
    const int lines = (static_cast<int>(shell->wallpapers.size()) + kTileColumns - 1) / kTileColumns;
    wallpapersParent->Transform().SetSizeDelta({0, static_cast<float>(lines) * (kTile.y + 12) + 12});
}

// Resets the window to its list view each time it opens. The rows are initialized before their
// positions are worked out, because the layout depends on whether the theme row is active.
void OSSettingsApp::OpenApp(int appDesignLevel, bool isLight) {
    auto* shell = OSPreview::Instance;
    _isLight = isLight;
    _designLevel = appDesignLevel;
    const auto& icons = appDesignLevel == 2 ? settingsColorIcons : settingsWhiteIcons;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Only row 6, the wallpapers, is a button. An icon list shorter than the rows yields a
        // null sprite rather than an index past its end.
        if (auto* row = rows[i].Get())
            row->Initialize(isLight, appDesignLevel, LanguageController::GetCapString(SettingTitleKeys[i]), shell ? shell->font : std::string("Sans"),
                            i < icons.size() ? icons[i] : nullptr, i != 6, this, static_cast<int>(i), -1);
    }
    if (!rows.empty() && rows[0]) rows[0]->Owner()->SetActive(shell && shell->darkThemeAvailable);
    // Rows close up over a hidden theme row.
    float y = 0;
    for (auto& ref : rows) {
        auto* row = ref.Get();
        if (!row || !row->Owner()->ActiveSelf()) continue;
        // Only visible rows advance y, so with the theme row hidden the Wi-Fi row takes -25
        // instead of -81.
        row->Owner()->Transform().SetAnchoredPosition({0, -(kRowHeight / 2 + y)});
        y += kRowHeight + kRowGap;
    }
    // Tiles are kept between openings; below they are only restyled and shown or hidden.
    if (tiles.empty()) BuildTiles();
    if (wallpaperSelectScrollView) {
        // Running fades are stopped first, since one left from an earlier switch of views could
        // still change the alpha after this reset.
        engine::Tweens::Kill(wallpaperSelectScrollView.Get());
        wallpaperSelectScrollView->Owner()->SetActive(false);
    }
    if (settingsScrollViewCg) {
        engine::Tweens::Kill(settingsScrollViewCg.Get());
        settingsScrollViewCg->Owner()->SetActive(true);
        settingsScrollViewCg->SetAlpha(1.0f);
    }
    const int available = shell ? shell->wallpapersAvailable : 0;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        auto* tile = tiles[i].Get();
        if (!tile) continue;
        // The limit is inclusive: with 3 available, tiles 0 to 3 show, and with 0 or no shell tile
        // 0 can still show.
        const bool shown = static_cast<int>(i) <= available;
        if (shown) tile->UpdateDesign(appDesignLevel, isLight);
        tile->Owner()->SetActive(shown);
    }
}

// Applies a switch by row id. Ids 1 and 2, Wi-Fi and Bluetooth, fall to the default and change
// nothing beyond their own look.
void OSSettingsApp::ToggleEnable(int id, bool b) {
    auto* shell = OSPreview::Instance;
    switch (id) {
        case 0:
            // On means dark, so a change is due only when b equals _isLight. Switching on in the
            // light theme goes ahead, while switching on when already dark returns here.
            if (b != _isLight || !shell) return;
            // blockClose is held only around EditTheme, and _isLight is updated before that call,
            // so code it reaches sees the new theme in this object. Both lookups of the window are
            // tested, so the flag is cleared only if the window is still there.
            if (auto* window = _osApp.Get()) window->blockClose = true;
            _isLight = !b;
            shell->EditTheme(!b);
            if (auto* window = _osApp.Get()) window->blockClose = false;
            break;
        case 3:
            if (shell) shell->EnableSounds(b);
            break;
        case 4:
            if (shell) shell->_notificationsEnabled = b;
            break;
        case 5:
            if (nightShiftObject) nightShiftObject->SetActive(b);
            break;
        default: break;
    }
}

// Only the wallpapers row opens something. The list and picker cross-fade, with the picker made
// active and transparent before its fade in begins.
void OSSettingsApp::ButtonClick(int id) {
    if (id != 6) return;
    ui::Fade::Out(settingsScrollViewCg.Get());
    if (auto* picker = wallpaperSelectScrollView.Get()) {
        picker->Owner()->SetActive(true);
        picker->SetAlpha(0.0f);
        ui::Fade::In(picker);
    }
    auto* shell = OSPreview::Instance;
    // The checkmark is brought up to date only here, as the picker opens. _selWallpaper remembers
    // which tile carries it, so just the old and new tiles are touched; its initial -1 fails the
    // range test and clears nothing.
    if (!shell || _selWallpaper == shell->wallpaperID) return;
    if (_selWallpaper >= 0 && static_cast<std::size_t>(_selWallpaper) < tiles.size())
        if (auto* tile = tiles[static_cast<std::size_t>(_selWallpaper)].Get()) tile->checkmarkImage->Owner()->SetActive(false);
    _selWallpaper = shell->wallpaperID;
    if (_selWallpaper >= 0 && static_cast<std::size_t>(_selWallpaper) < tiles.size())
        if (auto* tile = tiles[static_cast<std::size_t>(_selWallpaper)].Get()) {
            tile->checkmarkImage->Owner()->SetActive(true);
            tile->checkmarkImage->SetColor(Color::White());
        }
}

// Returns to the list before applying the choice. The mark stays on the old tile until ButtonClick
// next compares it with the shell's wallpaperID.
void OSSettingsApp::SelectWallpaper(int id) {
    CloseWallpaperSelection();
    if (auto* shell = OSPreview::Instance) shell->EditWallpaper(id);
}

// Serves both the back button and a choice of wallpaper. The list is reactivated at alpha 0 so
// that its fade starts from transparent.
void OSSettingsApp::CloseWallpaperSelection() {
    if (auto* list = settingsScrollViewCg.Get()) {
        list->Owner()->SetActive(true);
        list->SetAlpha(0.0f);
        ui::Fade::In(list);
    }
    ui::Fade::Out(wallpaperSelectScrollView.Get());
}
