/*
 * Builds a mock phone or tablet system as four stacked views (home, lock screen, installer, logo)
 * and restyles it from stored design data. GetOsData collects a system's raw values, the long
 * UpdateDesign clamps them into members, and the short UpdateDesign pushes those members into the
 * scene through the Apply methods. The view switches toggle and fade whole views, with
 * _previewType naming the current one. One root object moves between the design area, the
 * full-screen panel and a device screen, and returns to the area kept in _osPreviewArea. Tables
 * must be loaded before the views are built and a design is applied.
 */
#include "previews/MobileOSPreview.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/CompanyLogoImage.h"
#include "core/Data.h"
#include "core/LanguageController.h"
#include "core/Variables.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Gradient.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/RectMask2D.h"
#include "engine/Resources.h"
#include "engine/RoundedImage.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "previews/MobileOSColorElement.h"
#include "previews/MobileOSLiveActivity.h"
#include "previews/MobileOSNotification.h"
#include "previews/MobileOSText.h"
#include "previews/MobileOSUnlockCircle.h"
#include "previews/MobileOSUnlockLine.h"
#include "previews/OSInstallPanel.h"
#include "ui/DesignFonts.h"
#include "ui/PanelStack.h"
#include "ui/DeviceParts.h"

using engine::Color;
using engine::Ease;
using engine::GameObject;
using engine::Ref;
using engine::Tweens;
using engine::Vector2;

namespace {

constexpr int kApps = 20;          // characteristics 16..35 are the system's apps
constexpr float kDim = 20.0f / 255.0f;  // a view button not shown
constexpr float kLit = 75.0f / 255.0f;  // the view button shown
constexpr Vector2 kRowButtons{475, 100};
constexpr Vector2 kColumnButtons{100, 550};
// Icons each dock design carries, and its look.
constexpr std::array<int, 6> kDockIcons{4, 4, 5, 4, 6, 5};
// Corner radii, parallel to kDockIcons: BuildDocks reads both at the same index, so a new dock
// design needs an entry in each.
constexpr std::array<float, 6> kDockRadius{0, 18, 30, 55, 40, 55};
// Which cards each lock-screen design has: notifications, music, widgets, live activity.
struct LockCards { int notifications; bool music, widgets, activity; bool circle; };
// The last flag chooses the unlock gesture: true builds the circle and its ring, false the swipe
// strip. Designs 0 and 2 therefore unlock with the circle.
constexpr std::array<LockCards, 5> kLockCards{{{1, false, false, false, true},
                                               {2, true, false, false, false},
                                               {0, true, true, false, true},
                                               {2, false, false, true, false},
                                               {1, true, true, true, false}}};

// Design lists may be shorter than the code reads; a missing entry counts as 0 instead of reading
// past the end.
int At(const std::vector<int>& v, std::size_t i) { return i < v.size() ? v[i] : 0; }

Color ColorAt(const std::vector<Color>& v, std::size_t i) { return i < v.size() ? v[i] : Color::White(); }

// Anything but an array of four gives white. The four elements must convert to float, because get
// throws on other types.
Color ReadColor(const nlohmann::json& j) {
    if (!j.is_array() || j.size() != 4) return Color::White();
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
}

nlohmann::json ReadJson(const char* path) {
    const auto text = engine::Resources::LoadText(path);
    // The false argument turns a parse error into a discarded value instead of an exception.
    // Missing, malformed and non-object documents thus all reach the branch below, and callers get
    // an empty object whose value() lookups give their defaults.
    auto doc = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!doc.is_object()) {
        engine::Log::Error(std::string(path) + " is missing or unreadable: the system preview draws without it");
        return nlohmann::json::object();
    }
    return doc;
}

// Adds the CanvasGroup on first use, so callers can fade an object without preparing it.
engine::CanvasGroup* Group(GameObject* o) {
    auto* g = o->GetComponent<engine::CanvasGroup>();
    return g ? g : o->AddComponent<engine::CanvasGroup>();
}

void Anchor(GameObject* o, Vector2 anchor) { o->Transform().SetAnchors(anchor, anchor); }

// Resets scale and offset as well as filling the parent. RunOnDevice leaves a scale on the preview
// root, and without the reset the preview would stay shrunk or enlarged after coming back from a
// device.
void Stretch(GameObject* o, GameObject* into) {
    o->SetParent(into, false);
    auto& rt = o->Transform();
    rt.Stretch();
    rt.SetLocalScale({1, 1});
    rt.SetAnchoredPosition({0, 0});
}

// A small tinted shape that follows the theme.
engine::RoundedImage* ThemedPanel(GameObject* parent, std::string name, Vector2 position, Vector2 size, float radius,
                                  bool tablet, float alpha = 1.0f) {
    auto* panel = DeviceParts::Rounded(parent, std::move(name), position, size, radius);
    auto* tint = panel->Owner()->AddComponent<MobileOSColorElement>(tablet);
    tint->alphaMultiplier = alpha;
    return panel;
}

engine::Text* ThemedText(GameObject* parent, std::string name, std::string_view text, int size, Vector2 position, Vector2 box,
                         bool tablet) {
    auto* label = DeviceParts::Label(parent, std::move(name), text, size, position, box);
    label->Owner()->AddComponent<MobileOSText>(tablet);
    auto* tint = label->Owner()->AddComponent<MobileOSColorElement>(tablet);
    tint->isTextOrIcon = true;
    return label;
}

}  // namespace

// ---- The look of a system -----------------------------------------------------------------------------

std::optional<MobileOSPreview::OsData> MobileOSPreview::GetOsData(int company, int id) {
    // Company -1 means a system saved under keys that end in the id; 0 to 11 mean a rival's
    // product. An unknown company or id gives nullopt.
    if (company < -1 || company > 11) return std::nullopt;
    OsData data;
    const std::string n = std::to_string(id);
    if (company == -1) {
        // A system of which nothing is stored (never made, or lost with a damaged save) draws nothing.
        const std::string none(1, '\x01');
        // The control character serves as default so that a stored empty name still counts as
        // stored. The system is absent only if its values are empty and the other three keys are
        // missing too.
        if (Data::GetIntArray("OSValues" + n).empty() && !Data::HasInt("OSSeries" + n) &&
            Data::GetString("OSVersionName" + n, none) == none && Data::GetString("OSDesign" + n, none) == none)
            return std::nullopt;
        const auto names = Data::GetStringArray("OSNames");
        const int series = Data::GetInt("OSSeries" + n, 0);
        // A series number outside the list of names gives an empty series name.
        data.seriesName = series >= 0 && series < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(series)] : "";
        data.versionName = Data::GetString("OSVersionName" + n, "");
        data.designString = Data::GetString("OSDesign" + n, "");
        data.addValues = Data::GetIntArray("OSValues" + n);
        data.logo = CompanyLogoImage::SpriteOf(Data::LogoSprite);
        return data;
    }
    if (id < 0 || id >= Data::GetComponentsNumber(3, company)) return std::nullopt;
    const auto& product = Data::GetNewComponent(3, company, id);
    // A rival's system is named "<series words> <version>".
    std::vector<std::string> words;
    // Splits at spaces and skips the empty pieces that repeated spaces would give, since a word is
    // kept only when end is past at.
    for (std::size_t at = 0; at < product.name.size();) {
        const auto space = product.name.find(' ', at);
        const auto end = space == std::string::npos ? product.name.size() : space;
        if (end > at) words.push_back(product.name.substr(at, end - at));
        at = end + 1;
    }
    // "Alpha Beta 3" gives version "3" and series "Alpha Beta". A single word becomes the version
    // and leaves the series empty.
    if (!words.empty()) {
        data.versionName = words.back();
        words.pop_back();
        for (std::size_t i = 0; i < words.size(); ++i) data.seriesName += (i ? " " : "") + words[i];
    }
    // companyDesigns is an optional callback; unset, the design string is empty. Missing product
    // values likewise become an empty list, which UpdateDesign fills up with zeros.
    data.designString = companyDesigns ? companyDesigns(3, company) : std::string();
    data.addValues = product.Values().value_or(std::vector<int>{});
    data.logo = CompanyLogoImage::SpriteOf(Data::CompanyLogo(company));
    return data;
}

// ---- Tables -------------------------------------------------------------------------------------------

void MobileOSPreview::LoadTables() {
    // Appends to the member lists without clearing them, so a second call on one preview would
    // double every entry. Build calls it once, before it creates the views.
    const auto doc = ReadJson("Devices/os-wallpapers");
    for (const auto& logo : doc.value("logos", nlohmann::json::array())) osLogos.push_back(engine::Sprite::Load(logo.get<std::string>()));
    for (const auto& panel : doc.value("voiceAssistants", nlohmann::json::array()))
        voiceAssistants.push_back(engine::Sprite::Load(panel.get<std::string>()));
    for (const auto& w : doc.value("wallpapers", nlohmann::json::array())) {
        Wallpaper wp;
        wp.sprite = engine::Sprite::Load(w.value("sprite", ""));
        wp.lightThemeColor = ReadColor(w.value("lightThemeColor", nlohmann::json()));
        wp.darkThemeColor = ReadColor(w.value("darkThemeColor", nlohmann::json()));
        wp.lightThemeBackgroundElementsColor = ReadColor(w.value("lightThemeBackgroundElementsColor", nlohmann::json()));
        wp.lightThemeTextAndIconsColor = ReadColor(w.value("lightThemeTextAndIconsColor", nlohmann::json()));
        wp.darkThemeBackgroundElementsColor = ReadColor(w.value("darkThemeBackgroundElementsColor", nlohmann::json()));
        wp.darkThemeTextAndIconsColor = ReadColor(w.value("darkThemeTextAndIconsColor", nlohmann::json()));
        wallpapers.push_back(std::move(wp));
    }
    // The short UpdateDesign indexes this list without a check, so it must hold at least one
    // entry. With only the default wallpaper, each stored number is clamped to 0.
    if (wallpapers.empty()) wallpapers.push_back(Wallpaper{});

    const auto lists = ReadJson("Devices/os-preview");
    for (const auto& set : lists.value("iconSets", nlohmann::json::array())) {
        IconSet icons;
        for (const auto& icon : set) icons.icons.push_back(engine::Sprite::Load(icon.get<std::string>()));
        // Each set gets exactly 20 slots, whatever the resource holds: short sets are padded with
        // null sprites and long ones cut. ApplyHomeScreen relies on this when it indexes icons by
        // app number.
        icons.icons.resize(kApps);
        iconSets.push_back(std::move(icons));
    }
    // As with the wallpapers, one set of null icons keeps the icon index valid when none was
    // loaded.
    if (iconSets.empty()) iconSets.push_back(IconSet{std::vector<std::shared_ptr<engine::Sprite>>(kApps)});
    // Texts are looked up once, at load, so the list stays in the language that was current then.
    for (const auto& n : lists.value("notifications", nlohmann::json::array()))
        notifications.push_back({n.value("appId", 0), LanguageController::GetString(n.value("text", std::string()))});
    for (const auto& s : lists.value("songs", nlohmann::json::array()))
        songs.push_back({s.value("title", std::string()), s.value("band", std::string()),
                         engine::Sprite::Load(s.value("albumCover", std::string()))});
    for (const auto& a : lists.value("liveActivities", nlohmann::json::array())) {
        LiveActivity activity;
        activity.title = LanguageController::GetString(a.value("title", std::string()));
        activity.icon = engine::Sprite::Load(a.value("icon", std::string()));
        activity.iconColor = ReadColor(a.value("iconColor", nlohmann::json()));
        // Only 0 means distance; a missing unit reads as 1 and so as time.
        activity.progressUnit = a.value("progressUnit", 1) == 0 ? ProgressUnit::Distance : ProgressUnit::Time;
        activity.maxValue = a.value("maxValue", 0);
        liveActivities.push_back(std::move(activity));
    }
}

// Clamps a stored number to a list and warns once per kind on each preview, since _logged
// remembers what was reported. Value 7 in a list of 5 is drawn as 4. An empty list gives 0, which
// is no valid index, so callers must make sure the list has entries or check for that.
int MobileOSPreview::Index(const char* what, int value, int count) {
    if (count <= 0) return 0;
    const int clamped = std::clamp(value, 0, count - 1);
    if (clamped != value && std::find(_logged.begin(), _logged.end(), what) == _logged.end()) {
        _logged.emplace_back(what);
        engine::Log::Warning(std::string("A system's ") + what + " " + std::to_string(value) + " is outside its list; drawn as " +
                             std::to_string(clamped));
    }
    return clamped;
}

// ---- Building -----------------------------------------------------------------------------------------

MobileOSPreview* MobileOSPreview::Build(GameObject* parent, bool tablet) {
    auto* root = DeviceParts::Stretched(parent, tablet ? "TabletOS" : "SmartphoneOS");
    root->AddComponent<engine::RectMask2D>();
    // The kind goes in with the component, so it registers as what it is.
    auto* preview = root->AddComponent<MobileOSPreview>(tablet);
    // The parent is the home area until a design names another one; DisableOnDevice and
    // CloseFullScreenPreview put the preview back there.
    preview->_osPreviewArea = parent;
    preview->areaSize = parent->Transform().Size();
    preview->LoadTables();

    auto* bg = DeviceParts::Stretched(root, "Background")->AddComponent<engine::Image>();
    bg->SetRaycastTarget(false);
    bg->SetPreserveAspect(false);
    preview->background = bg;

    // Home screen: the grid of the system's apps and the docks.
    auto* home = DeviceParts::Stretched(root, "HomeScreen");
    Group(home);
    preview->_views[0] = home;
    auto* grid = DeviceParts::Stretched(home, "Apps");
    const int columns = tablet ? 6 : 4;
    for (int i = 0; i < kApps; ++i) {
        const int row = i / columns, column = i % columns;
        // Columns are centred on the parent: with four of them the x positions are -168, -56, 56
        // and 168. These are only starting places, as ApplyHomeScreen moves the visible cells
        // together.
        auto* mask = DeviceParts::Rounded(grid, "Mask" + std::to_string(i),
                                          {(column - (columns - 1) * 0.5f) * 112.0f, -90.0f - row * 118.0f}, {84, 84}, 0);
        Anchor(mask->Owner(), {0.5f, 1.0f});
        // The mask draws the icon itself, cut to its corners (no render target per icon).
        mask->SetRaycastTarget(false);
        // The same object is kept twice, once to switch and place it and once as the image that
        // takes the sprite. Both lists share the cell index.
        preview->_homeMasks.emplace_back(mask->Owner());
        preview->_homeIcons.emplace_back(mask);
        mask->Owner()->SetActive(false);
    }
    // The docks come after the grid as later siblings, so they draw over it.
    preview->BuildDocks(home);

    auto* lock = DeviceParts::Stretched(root, "LockScreen");
    Group(lock);
    preview->_views[1] = lock;
    preview->BuildLockScreens(lock);

    auto* installer = DeviceParts::Stretched(root, "Installer");
    Group(installer);
    preview->_views[2] = installer;
    // All installer designs are built up front, in level order, because ApplyInstaller matches the
    // position in this list with _installerLevel.
    for (int level = 0; level < OSInstallPanel::Designs; ++level)
        preview->installers.emplace_back(OSInstallPanel::Build(installer, level, tablet));

    // Logo panel: the logo on its gradient and the names, each movable in the design editor.
    auto* logoPanel = DeviceParts::Stretched(root, "LogoPanel");
    Group(logoPanel);
    preview->_views[3] = logoPanel;
    auto* logoBackground = DeviceParts::Stretched(logoPanel, "Background")->AddComponent<engine::Image>();
    logoBackground->SetRaycastTarget(false);
    logoBackground->Owner()->AddComponent<engine::Gradient>();
    auto* logo = DeviceParts::Picture(logoPanel, "Logo", "", {0, 0}, {300, 300});
    logo->SetPreserveAspect(true);
    logo->Owner()->AddComponent<engine::Gradient>();
    preview->logoImage = logo;
    preview->osNameText = DeviceParts::Label(logoPanel, "SystemName", "", 52, {0, -250}, {350, 100});
    preview->osSeriesText = DeviceParts::Label(logoPanel, "SeriesName", "", 40, {0, -225}, {350, 75});
    preview->osVersionText = DeviceParts::Label(logoPanel, "VersionName", "", 40, {0, -325}, {200, 75});
    for (auto* t : {preview->osNameText.Get(), preview->osSeriesText.Get(), preview->osVersionText.Get()}) t->SetBestFit(true, 10, 60);

    // At least five panels exist even when fewer sprites were loaded; those beyond the list stay
    // without a picture. ShowVoiceAssistant clamps to the number of panels, not of sprites.
    for (std::size_t level = 0; level < std::max<std::size_t>(5, preview->voiceAssistants.size()); ++level) {
        auto* panel = DeviceParts::Picture(root, "VoiceAssistant" + std::to_string(level + 1), "", {0, 120}, {320, 120});
        panel->SetPreserveAspect(true);
        if (level < preview->voiceAssistants.size()) panel->SetSprite(preview->voiceAssistants[level]);
        Anchor(panel->Owner(), {0.5f, 0.0f});
        // Panels start transparent as well as inactive, so the first ShowVoiceAssistant fades in
        // from nothing.
        Group(panel->Owner())->SetAlpha(0.0f);
        panel->Owner()->SetActive(false);
        preview->_voicePanels.emplace_back(panel->Owner());
    }

    // View buttons and the full-screen button; the design view moves them into its own area.
    auto* buttons = DeviceParts::Child(root, "ViewButtons", {0, 0}, kRowButtons);
    preview->buttonsGroup = buttons;
    for (int type = 0; type < 4; ++type) {
        auto* b = DeviceParts::Picture(buttons, "View" + std::to_string(type), "sprites/devices/os/view-button", {}, {80, 80},
                                       Color{1, 1, 1, type == 0 ? kLit : kDim});
        b->SetRaycastTarget(true);
        DeviceParts::Picture(b->Owner(), "Icon", "sprites/devices/os/view-" + std::to_string(type), {}, {44, 44})
            ->SetPreserveAspect(true);
        auto* button = b->Owner()->AddComponent<engine::Button>();
        // The buttons can be moved into an area outside the preview root and outlive it. The Ref
        // then tests false and the click does nothing.
        button->onClick.AddListener([ref = Ref<MobileOSPreview>(preview), type] {
            if (ref) ref->ClickPreviewTypeButton(type);
        });
        preview->_buttons[static_cast<std::size_t>(type)] = b;
    }
    auto* full = DeviceParts::Picture(buttons, "FullScreen", "sprites/devices/os/view-button", {}, {80, 80}, Color{1, 1, 1, kDim});
    full->SetRaycastTarget(true);
    DeviceParts::Picture(full->Owner(), "Icon", "sprites/devices/os/full-screen", {}, {44, 44})->SetPreserveAspect(true);
    full->Owner()->AddComponent<engine::Button>()->onClick.AddListener([ref = Ref<MobileOSPreview>(preview)] {
        if (!ref) return;
        if (ref->FullScreen()) ref->CloseFullScreenPreview();
        else ref->OpenFullScreenPreview();
    });
    preview->_fullScreenButton = full->Owner();
    // Must follow the creation of all five buttons, because the layout dereferences each of them.
    preview->LayOutButtons(false);
    buttons->SetActive(false);
    auto* handles = DeviceParts::Stretched(root, "Handles");
    handles->SetActive(false);
    preview->handlesGroup = handles;

    preview->BuildFullScreen(parent);

    // Home is the starting view, and its button was created lit above. The other three stay off
    // until a view switch turns them on.
    for (int type = 1; type < 4; ++type) preview->_views[static_cast<std::size_t>(type)]->SetActive(false);
    Group(home)->SetAlpha(1.0f);
    // Applies the members' starting values, so that one dock, one lock screen and one installer
    // are chosen before a real design arrives.
    preview->UpdateDesign();
    return preview;
}

void MobileOSPreview::BuildDocks(GameObject* home) {
    for (std::size_t d = 0; d < kDockIcons.size(); ++d) {
        const int n = kDockIcons[d];
        // Wide enough for the icons, up to a cap: five icons ask for 500, which a tablet gets and
        // a phone cuts to 470.
        const float width = std::min(isTablet ? 720.0f : 470.0f, 40.0f + n * 92.0f);
        // Design 0 has alpha 0, so its icons appear to float without a plate. Design 3 ignores the
        // computed width and is anchored across the whole bottom edge.
        auto* dock = ThemedPanel(home, "Dock" + std::to_string(d), {0, d == 3 ? 20.0f : 40.0f}, {d == 3 ? 505.0f : width, 110},
                                 kDockRadius[d], isTablet, d == 0 ? 0.0f : 0.85f);
        Anchor(dock->Owner(), {0.5f, 0.0f});
        if (d == 3) dock->Owner()->Transform().SetAnchors({0, 0}, {1, 0});
        Taskbar bar;
        bar.root = dock->Owner();
        for (int k = 0; k < n; ++k) {
            // Icons are centred on the dock, 88 apart: four of them sit at -132, -44, 44 and 132.
            auto* icon = DeviceParts::Picture(dock->Owner(), "Icon" + std::to_string(k), "", {(k - (n - 1) * 0.5f) * 88.0f, 0}, {72, 72});
            icon->SetPreserveAspect(true);
            icon->SetRaycastTarget(false);
            bar.icons.emplace_back(icon);
        }
        bar.root->SetActive(false);
        taskbars.push_back(std::move(bar));
    }
}

void MobileOSPreview::BuildLockScreens(GameObject* lock) {
    for (std::size_t d = 0; d < kLockCards.size(); ++d) {
        // Every design is built completely and left inactive; ApplyLockScreen shows one of them by
        // its index in lockScreens.
        const LockCards cards = kLockCards[d];
        LockScreen screen;
        auto* root = DeviceParts::Stretched(lock, "Design" + std::to_string(d));
        screen.root = root;
        auto* content = DeviceParts::Stretched(root, "Content");
        screen.content = content;
        // The clock sits high on the even designs and large and centred on the odd ones.
        const bool big = d % 2 == 1;
        auto* clock = ThemedText(content, "Clock", "09:41", big ? 150 : 110, {0, big ? -230.0f : -170.0f}, {480, 170}, isTablet);
        Anchor(clock->Owner(), {0.5f, 1.0f});
        auto* date = ThemedText(content, "Date", LanguageController::GetCapString("os_lock_date"), 28,
                                {0, big ? -110.0f : -70.0f}, {480, 40}, isTablet);
        Anchor(date->Owner(), {0.5f, 1.0f});
        // A running position below the top edge. Each block placed from here on lowers it, so the
        // order of the code below is the order of the cards on the screen.
        float y = big ? -350.0f : -290.0f;
        if (cards.widgets) {
            auto* widgets = DeviceParts::Child(content, "Widgets", {0, y}, {460, 90});
            Anchor(widgets, {0.5f, 1.0f});
            for (int w = 0; w < 3; ++w) {
                auto* cell = ThemedPanel(widgets, "Widget" + std::to_string(w), {(w - 1) * 152.0f, 0}, {140, 86}, 24, isTablet, 0.8f);
                ThemedText(cell->Owner(), "Value", w == 0 ? "21°" : w == 1 ? "82%" : "6.4k", 30, {0, 10}, {130, 40}, isTablet);
                ThemedText(cell->Owner(), "Label",
                           LanguageController::GetCapString(w == 0 ? "os_widget_weather" : w == 1 ? "os_widget_battery" : "os_widget_steps"), 16,
                           {0, -24}, {130, 24}, isTablet);
            }
            screen.widgets = widgets;
            y -= 110.0f;
        }
        // Captures y by reference and moves it on with each card. In design 1 the first
        // notification is 86 high and starts at -350: its centre lies at -393 and the next card
        // starts at -450.
        auto card = [&](const std::string& name, float height) {
            auto* panel = ThemedPanel(content, name, {0, y - height * 0.5f}, {460, height}, 28, isTablet, 0.85f);
            Anchor(panel->Owner(), {0.5f, 1.0f});
            y -= height + 14.0f;
            return panel->Owner();
        };
        for (int i = 0; i < cards.notifications; ++i) {
            auto* row = card("Notification" + std::to_string(i), 86);
            // Icon and text are attached after the component is added. ApplyLockScreen later
            // switches the card off and on, and OnEnable then finds both set.
            auto* n = row->AddComponent<MobileOSNotification>();
            n->icon = DeviceParts::Picture(row, "Icon", "", {-185, 0}, {56, 56});
            n->icon->SetPreserveAspect(true);
            n->text = ThemedText(row, "Text", "", 20, {35, 0}, {370, 70}, isTablet);
            n->text->SetAlignment(engine::TextAnchor::MiddleLeft);
            n->text->SetBestFit(true, 12, 20);
            screen.notifications.emplace_back(row);
        }
        // Music and live activity share one layout; the type alone decides where
        // MobileOSLiveActivity takes its content from.
        auto media = [&](const std::string& name, MobileOSLiveActivity::ActivityType type) {
            auto* row = card(name, 110);
            auto* m = row->AddComponent<MobileOSLiveActivity>();
            m->type = type;
            m->icon = DeviceParts::Picture(row, "Icon", "", {-175, 0}, {80, 80});
            m->icon->SetPreserveAspect(true);
            m->title = ThemedText(row, "Title", "", 24, {45, 18}, {350, 34}, isTablet);
            m->description = ThemedText(row, "Description", "", 18, {45, -20}, {350, 30}, isTablet);
            for (auto* t : {m->title.Get(), m->description.Get()}) t->SetAlignment(engine::TextAnchor::MiddleLeft);
            return row;
        };
        if (cards.music) screen.musicPlayer = media("MusicPlayer", MobileOSLiveActivity::ActivityType::Music);
        if (cards.activity) screen.liveActivity = media("LiveActivity", MobileOSLiveActivity::ActivityType::LiveActivity);

        // The unlock gesture: a swipe up the screen, or a circle brought up to its ring.
        if (cards.circle) {
            // The ring waits at height 300 and the disc starts at 110, both measured from the
            // bottom edge. The hint above them starts transparent, and its group is handed to the
            // circle as onMoveCg.
            auto* ring = ThemedPanel(content, "UnlockTarget", {0, 300}, {110, 110}, 55, isTablet, 0.35f);
            Anchor(ring->Owner(), {0.5f, 0.0f});
            auto* hint = DeviceParts::Stretched(content, "OnMove");
            Group(hint)->SetAlpha(0.0f);
            ThemedText(hint, "Hint", LanguageController::GetCapString("os_unlock_circle"), 22, {0, 380}, {400, 36}, isTablet)
                ->Owner()->Transform().SetAnchors({0.5f, 0}, {0.5f, 0});
            auto* disc = ThemedPanel(content, "UnlockCircle", {0, 110}, {90, 90}, 45, isTablet);
            disc->SetRaycastTarget(true);
            Anchor(disc->Owner(), {0.5f, 0.0f});
            auto* circle = disc->Owner()->AddComponent<MobileOSUnlockCircle>(isTablet);
            circle->target = ring->Owner();
            circle->onMoveCg = Group(hint);
        } else {
            auto* strip = DeviceParts::Child(content, "UnlockLine", {0, 70}, {505, 140});
            strip->Transform().SetAnchors({0, 0}, {1, 0});
            strip->Transform().SetSizeDelta({0, 140});
            // A fully transparent image gives the strip a surface that can be hit. The visible bar
            // is taken out of hit tests so that it does not get in the way of the gesture.
            auto* hit = strip->AddComponent<engine::Image>();
            hit->SetColor(Color{1, 1, 1, 0});
            auto* bar = ThemedPanel(strip, "Bar", {0, -20}, {160, 10}, 5, isTablet);
            bar->SetRaycastTarget(false);
            ThemedText(strip, "Hint", LanguageController::GetCapString("os_unlock_swipe"), 20, {0, 20}, {400, 30}, isTablet);
            auto* line = strip->AddComponent<MobileOSUnlockLine>(isTablet);
            // The target is the whole content, not just the strip. Both view switches put its
            // position back to zero when they open the lock screen.
            line->target = content;
        }
        root->SetActive(false);
        lockScreens.push_back(std::move(screen));
    }
}

void MobileOSPreview::BuildFullScreen(GameObject* anyParent) {
    // The panel lies on a canvas above every app, under the topmost object of the screen.
    GameObject* top = anyParent;
    while (top->Parent()) top = top->Parent();
    auto* layer = DeviceParts::Stretched(top, isTablet ? "TabletOSFullScreen" : "SmartphoneOSFullScreen");
    layer->AddComponent<engine::Canvas>()->SetSortOrder(900);
    auto* panel = DeviceParts::Stretched(layer, "Panel");
    auto* shade = panel->AddComponent<engine::Image>();
    shade->SetColor(Color{0.04f, 0.05f, 0.09f, 1});
    fullScreenPanel = panel;
    // Gives 464.6 by 828 for a phone and 1056 by 792 for a tablet.
    const Vector2 size = isTablet ? Vector2{1200, 900} * 0.88f : Vector2{505, 900} * 0.92f;
    // The preview sits 40 left of the centre to make room for the button column, whose centre lies
    // 60 to the right of half the preview's width.
    fullScreenPreviewArea = DeviceParts::Child(panel, "PreviewArea", {-40, 0}, size);
    fullScreenButtonsArea = DeviceParts::Child(panel, "ButtonsArea", {size.x * 0.5f + 60.0f, 0}, kColumnButtons);
    panel->SetActive(false);
    // Created after the panel so that it covers it. It starts transparent and inactive, and the
    // open and close sequences switch it on while they run.
    auto* back = DeviceParts::Stretched(layer, "LoadingBackground")->AddComponent<engine::Image>();
    back->SetColor(Color{0, 0, 0, 0});
    back->Owner()->SetActive(false);
    loadingBackground = back;
    auto* logo = DeviceParts::Picture(layer, "LoadingLogo", "", {}, {220, 220}, Color{1, 1, 1, 0});
    logo->SetPreserveAspect(true);
    // The logo object stays active at zero alpha, so it must not catch clicks meant for what lies
    // below it.
    logo->SetRaycastTarget(false);
    logo->Owner()->AddComponent<engine::Gradient>();
    loadingLogo = logo;
}

void MobileOSPreview::LayOutButtons(bool column) {
    if (!buttonsGroup) return;
    buttonsGroup->Transform().SetSizeDelta(column ? kColumnButtons : kRowButtons);
    std::array<engine::Selectable*, 5> controls{};
    for (int i = 0; i < 5; ++i) {
        GameObject* b = i < 4 ? _buttons[static_cast<std::size_t>(i)]->Owner() : _fullScreenButton.Get();
        // The middle button, index 2, lands at 0. A row runs from -186 to 186; a column from 210
        // at the top to -210 at the bottom, because the step is negated for y.
        const float step = (i - 2) * (column ? 105.0f : 93.0f);
        b->Transform().SetAnchoredPosition(column ? Vector2{0, -step} : Vector2{step, 0});
        controls[static_cast<std::size_t>(i)] = b->GetComponent<engine::Selectable>();
    }
    // The arrows walk the buttons along their row or column; past its ends the search by place goes on.
    for (std::size_t i = 0; i < controls.size(); ++i) {
        auto& nav = controls[i]->Nav();
        engine::Selectable* before = i > 0 ? controls[i - 1] : nullptr;
        engine::Selectable* after = i + 1 < controls.size() ? controls[i + 1] : nullptr;
        nav.left = column ? nullptr : before;
        nav.right = column ? nullptr : after;
        nav.up = column ? before : nullptr;
        nav.down = column ? after : nullptr;
    }
}

// ---- Lifecycle ----------------------------------------------------------------------------------------

void MobileOSPreview::Awake() {
    // Cards and tinted elements find their preview through these two pointers. Build adds this
    // component before it creates any children, so the pointer is set by the time theirs wake up.
    if (isTablet) TabletOS = this;
    else SmartphoneOS = this;
}

// Cancel is polled only when there is no PanelStack. With one, the handler registered in
// OpenFullScreenPreview closes the panel.
void MobileOSPreview::Update() {
    // Full screen takes the keys: Cancel closes it.
    if (_fullScreen && !ui::PanelStack::Current() && engine::Input::GetButtonDown("Cancel")) CloseFullScreenPreview();
}

void MobileOSPreview::OnDestroy() {
    // Each pointer is cleared only if it still names this preview, so destroying an old one does
    // not unregister a newer one.
    if (SmartphoneOS == this) SmartphoneOS = nullptr;
    if (TabletOS == this) TabletOS = nullptr;
    _fullScreenStep.Kill();
    _voiceStep.Kill();
    _handlesStep.Kill();
    // The full-screen layer hangs under the topmost object, not under the preview, so it would
    // otherwise be left behind.
    if (GameObject* panel = fullScreenPanel.Get()) {
        GameObject* layer = panel->Parent();
        bool inside = false;
        // While full screen is open the preview itself lies inside the layer. The layer is then
        // one of its ancestors and is not destroyed from here.
        for (GameObject* o = Owner(); o; o = o->Parent()) inside = inside || o == layer;
        if (!inside) engine::GameObject::Destroy(layer);
    }
}

// ---- Applying a design --------------------------------------------------------------------------------

void MobileOSPreview::Place(GameObject* area) {
    // With no area the preview stays where it is. The size is read after the move and so describes
    // the new place.
    if (!area) return;
    Stretch(Owner(), area);
    areaSize = area->Transform().Size();
}

// Moves the preview into its areas, turns the stored numbers into checked members and then redraws
// through the short overload. Without an area it uses the full-screen one; without a buttons or
// handles area, that group is hidden.
void MobileOSPreview::UpdateDesign(const std::string& seriesName, const std::string& versionName, const std::vector<int>& values,
                                   const std::vector<int>& designValues, const std::vector<Color>& colors, GameObject* area,
                                   GameObject* buttonsArea, GameObject* handlesArea) {
    _onDevice = false;
    if (!area) area = fullScreenPreviewArea.Get();
    _osPreviewArea = area;
    _osButtonsArea = buttonsArea;
    Place(area);
    if (buttonsGroup) {
        if (buttonsArea) {
            buttonsGroup->SetParent(buttonsArea, false);
            auto& rt = buttonsGroup->Transform();
            rt.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            rt.SetLocalScale({1, 1});
            rt.SetAnchoredPosition({0, 0});
            LayOutButtons(false);
        }
        buttonsGroup->SetActive(buttonsArea != nullptr);
    }
    _osHandlesArea = handlesArea;
    if (handlesGroup) {
        // A delayed reveal from an earlier switch to the logo view could otherwise turn the
        // handles on after this call has hidden them.
        _handlesStep.Kill();
        if (handlesArea) Stretch(handlesGroup.Get(), handlesArea);
        handlesGroup->SetActive(handlesArea != nullptr);
    }

    _seriesName = seriesName;
    _versionName = versionName;
    // Entries 0 to 7 are read as levels and 16 to 35 as apps, hence the 36. A shorter list is
    // reported once and padded with zeros below; a longer one keeps its extra entries.
    if (values.size() < 36 && std::find(_logged.begin(), _logged.end(), "levels") == _logged.end()) {
        _logged.emplace_back("levels");
        engine::Log::Warning("A system came with " + std::to_string(values.size()) + " levels; the missing ones read as 0");
    }
    std::vector<int> v = values;
    v.resize(std::max<std::size_t>(v.size(), 36), 0);
    _appsDesignLevel = Index("icon set", v[0], static_cast<int>(iconSets.size()));
    _homeScreenDesignLevel = Index("dock", v[1], static_cast<int>(taskbars.size()));
    _lockScreenDesignLevel = Index("lock screen", v[2], static_cast<int>(lockScreens.size()));
    _installerLevel = Index("installer", v[3], static_cast<int>(installers.size()));
    _darkModeSupport = v[4] == 1;
    _integratedWallpapers = v[5];
    animationsLevel = v[6];
    _voiceAssistantLevel = v[7];
    for (int i = 0; i < kApps; ++i) _appsAvailable[static_cast<std::size_t>(i)] = Data::ComponentValue(3, 16 + i, v[static_cast<std::size_t>(16 + i)]) > 0;

    // Dark needs both the design's wish and the system's support. A design that asks for dark on a
    // system whose v[4] is 0 stays light.
    IsLight = At(designValues, 0) == 0 || !_darkModeSupport;
    _wallpaper = Index("wallpaper", At(designValues, 1), static_cast<int>(wallpapers.size()));
    _fontId = Index("font", At(designValues, 2), DesignFonts::Count());
    _logoBgGradientAngle = At(designValues, 3);
    // 0 or less stands for the company's own logo and k stands for osLogos[k - 1]. With ten logos
    // a stored 15 is checked as 14, clamped to 9 and kept as 10.
    _logoId = At(designValues, 4) <= 0 ? 0 : 1 + Index("logo", At(designValues, 4) - 1, static_cast<int>(osLogos.size()));
    _logoGradientAngle = At(designValues, 5);
    _logoTextType = At(designValues, 6);
    _logoFontId = Index("logo font", At(designValues, 7), DesignFonts::Count());

    // By use: 0 tints the wallpaper, 1 colours background elements, 2 text and icons, 3 and 4 the
    // gradient behind the logo, 5 and 6 the logo's own gradient, 7 the logo texts. Missing colours
    // are white.
    for (std::size_t i = 0; i < 8; ++i) _colors[i] = ColorAt(colors, i);
    BackgroundElementsColor = _colors[1];
    TextAndIconsColor = _colors[2];
    UpdateDesign();
}

// Redraws from the members as they stand. Font is set before its event goes out, and theme
// listeners read IsLight and the two element colours, so those must be up to date before this is
// called.
void MobileOSPreview::UpdateDesign() {
    Font = DesignFonts::Font(_fontId);
    fontUpdatedEvent.Invoke();
    themeUpdateEvent.Invoke();
    ApplyLockScreen();
    ApplyHomeScreen();
    ApplyZoom(_previewType);
    ApplyLogoPanel();
    ApplyInstaller();
    if (background) {
        background->SetSprite(wallpapers[static_cast<std::size_t>(_wallpaper)].sprite);
        background->SetColor(_colors[0]);
    }
}

void MobileOSPreview::ApplyLockScreen() {
    for (std::size_t d = 0; d < lockScreens.size(); ++d) {
        const LockScreen& s = lockScreens[d];
        const bool shown = static_cast<int>(d) == _lockScreenDesignLevel;
        if (s.root) s.root->SetActive(shown);
        // Cards of hidden designs are left alone, so they use up no random draws. They are
        // refreshed once their design is the one shown.
        if (!shown) continue;
        // A card is switched off and on so that it draws afresh.
        auto show = [](const Ref<GameObject>& card, bool on) {
            // A design without this kind of card has an empty reference here.
            if (!card) return;
            card->SetActive(false);
            // Switching on runs the card's OnEnable, which may switch it off again if there is
            // nothing to show.
            card->SetActive(on);
        };
        for (const auto& n : s.notifications) show(n, _notificationsEnabled);
        show(s.widgets, _widgetsEnabled);
        show(s.musicPlayer, _musicPlaying);
        show(s.liveActivity, _liveActivityEnabled);
    }
}

void MobileOSPreview::ApplyHomeScreen() {
    const auto& icons = iconSets[static_cast<std::size_t>(_appsDesignLevel)].icons;
    int n = 0;
    for (std::size_t d = 0; d < taskbars.size(); ++d) {
        const Taskbar& bar = taskbars[d];
        const bool shown = static_cast<int>(d) == _homeScreenDesignLevel;
        if (bar.root) bar.root->SetActive(shown);
        if (!shown) continue;
        // The first n apps belong to the dock whether or not they are available, and the grid goes
        // on from app n. A dock of five puts app 5 in mask 0 and app 19 in mask 14, and masks 15
        // to 19 stay off.
        n = static_cast<int>(bar.icons.size());
        for (std::size_t k = 0; k < bar.icons.size(); ++k)
            if (bar.icons[k]) bar.icons[k]->SetSprite(k < icons.size() ? icons[k] : nullptr);
    }
    // A divisor of the icon's width, not a radius: 84 / 1000 gives nearly square corners, 84 / 2
    // gives 42 and so a circle.
    const float corner = _homeScreenDesignLevel <= 2 ? 1000.0f : 2.0f;
    int shown = 0;
    const int columns = isTablet ? 6 : 4;
    for (int i = 0; i < kApps; ++i) {
        GameObject* mask = _homeMasks[static_cast<std::size_t>(i)].Get();
        // The range test must come first, because n + i runs past the 20 apps for the last masks.
        const bool on = n + i < kApps && _appsAvailable[static_cast<std::size_t>(n + i)];
        mask->SetActive(on);
        _cornerScales[static_cast<std::size_t>(i)] = corner;
        if (!on) continue;
        // The grid fills without gaps: the i-th shown app takes the next cell.
        const int row = shown / columns, column = shown % columns;
        ++shown;
        // On a phone the sixth visible app has shown = 5, so row 1 and column 1, which puts it at
        // x -56 and y -208.
        mask->Transform().SetAnchoredPosition({(column - (columns - 1) * 0.5f) * 112.0f, -90.0f - row * 118.0f});
        auto* shape = mask->GetComponent<engine::RoundedImage>();
        shape->SetRadius(mask->Transform().SizeDelta().x / corner);
        _homeIcons[static_cast<std::size_t>(i)]->SetSprite(icons[static_cast<std::size_t>(n + i)]);
    }
}

// Only animation level 2 enlarges the wallpaper, behind the lock screen and the installer. The
// logo view leaves the scale as it was, and every other case returns it to 1.
void MobileOSPreview::ApplyZoom(int view) {
    if (!background) return;
    auto* rt = &background->Owner()->Transform();
    if (animationsLevel == 2 && (view == 1 || view == 2))
        Tweens::Scale(rt, 1.25f, 0.3f).SetEase(Ease::InOutSine);
    else if (view != 3)
        Tweens::Scale(rt, 1.0f, 0.3f).SetEase(Ease::InOutSine);
}

std::shared_ptr<engine::Sprite> MobileOSPreview::CurrentLogo() const {
    // The list is tested as well as the id, because clamping against an empty list still yields id
    // 1.
    if (_logoId <= 0 || osLogos.empty()) return CompanyLogoImage::SpriteOf(Data::LogoSprite);
    return osLogos[static_cast<std::size_t>(_logoId - 1)];
}

std::string MobileOSPreview::FullName() const { return _seriesName + " " + _versionName; }

void MobileOSPreview::ApplyLogoPanel() {
    if (auto* bg = _views[3] ? _views[3]->Find("Background") : nullptr) {
        auto* g = bg->GetComponent<engine::Gradient>();
        g->SetColors(_colors[3], _colors[4]);
        g->SetAngle(static_cast<float>(_logoBgGradientAngle));
    }
    if (logoImage) {
        logoImage->SetSprite(CurrentLogo());
        logoImage->SetColor(Color::White());
        auto* g = logoImage->Owner()->GetComponent<engine::Gradient>();
        g->SetColors(_colors[5], _colors[6]);
        g->SetAngle(static_cast<float>(_logoGradientAngle));
    }
    const std::string& font = DesignFonts::Font(_logoFontId);
    // Text, font and colour are set even on hidden labels; only the active state depends on the
    // chosen text type.
    auto setText = [&](const Ref<engine::Text>& t, const std::string& s, bool shown) {
        if (!t) return;
        t->SetText(s);
        t->SetFont(font);
        t->SetColor(_colors[7]);
        t->Owner()->SetActive(shown);
    };
    // Type 1 shows the full name on one label, 2 the series, 3 the version, and 4 series and
    // version on separate labels. Any other value shows no name.
    setText(osNameText, FullName(), _logoTextType == 1);
    setText(osSeriesText, _seriesName, _logoTextType == 2 || _logoTextType == 4);
    setText(osVersionText, _versionName, _logoTextType == 3 || _logoTextType == 4);
}

void MobileOSPreview::ApplyInstaller() {
    for (std::size_t i = 0; i < installers.size(); ++i) {
        OSInstallPanel* panel = installers[i].Get();
        if (!panel) continue;
        const bool shown = static_cast<int>(i) == _installerLevel;
        panel->Owner()->SetActive(shown);
        // Only the visible panel is filled, after it has been activated. The others get their
        // content when a later design selects them.
        if (shown) panel->Initialize(FullName(), CurrentLogo(), _colors[5], _colors[6], static_cast<float>(_logoGradientAngle));
    }
}

OSInstallPanel* MobileOSPreview::CurrentInstaller() const {
    // The cast turns a negative level into a huge number, so one comparison covers both ends of
    // the range.
    return static_cast<std::size_t>(_installerLevel) < installers.size() ? installers[static_cast<std::size_t>(_installerLevel)].Get()
                                                                          : nullptr;
}

const MobileOSPreview::LockScreen* MobileOSPreview::GetLockScreen() const {
    // Points into the lockScreens vector, so the result holds only as long as that vector is not
    // changed.
    return static_cast<std::size_t>(_lockScreenDesignLevel) < lockScreens.size() ? &lockScreens[static_cast<std::size_t>(_lockScreenDesignLevel)]
                                                                                  : nullptr;
}

engine::GameObject* MobileOSPreview::LockContent() const {
    const LockScreen* s = GetLockScreen();
    return s ? s->content.Get() : nullptr;
}

engine::GameObject* MobileOSPreview::HomeMask(int i) const {
    return i >= 0 && i < kApps ? _homeMasks[static_cast<std::size_t>(i)].Get() : nullptr;
}

// Gives the divisor set by ApplyHomeScreen, 1000 or 2, not a radius in units; an index out of
// range gives 0.
float MobileOSPreview::HomeMaskCornerScale(int i) const { return i >= 0 && i < kApps ? _cornerScales[static_cast<std::size_t>(i)] : 0.0f; }

engine::Image* MobileOSPreview::ViewButton(int type) const {
    return type >= 0 && type < 4 ? _buttons[static_cast<std::size_t>(type)].Get() : nullptr;
}

// ---- Views --------------------------------------------------------------------------------------------

void MobileOSPreview::ShowHandles(bool shown) {
    // Drops a reveal still waiting for its delay, which would otherwise undo a hide requested now.
    _handlesStep.Kill();
    // Only where the last design gave them an area.
    if (handlesGroup) handlesGroup->SetActive(shown && _osHandlesArea.Alive());
}

void MobileOSPreview::ClickPreviewTypeButton(int id) {
    // A click on the current view is ignored, so its fade does not start again.
    if (id == _previewType || id < 0 || id > 3) return;
    const int old = _previewType;
    if (auto* b = _buttons[static_cast<std::size_t>(old)].Get()) Tweens::GraphicColor(b, Color{1, 1, 1, kDim}, 0.25f);
    GameObject* oldView = _views[static_cast<std::size_t>(old)].Get();
    auto* oldGroup = Group(oldView);
    // Level 2 fades the old view out in 0.15 s and then the new one in; level 1 crosses both over
    // 0.25 s; other levels switch at once.
    const int level = animationsLevel;
    if (level == 2 || level == 1) {
        Tweens::Fade(oldGroup, 0.0f, level == 2 ? 0.15f : 0.25f)
            .SetEase(Ease::InOutSine)
            .OnComplete([ref = Ref<MobileOSPreview>(this), view = Ref<GameObject>(oldView), old] {
                // If the user returns to the old view before its fade ends, that view is current
                // again and must stay on.
                if (ref && view && ref->_previewType != old) view->SetActive(false);
            });
    } else {
        // A fade started earlier must not go on changing the alpha of a view that is switched
        // without one.
        Tweens::Kill(oldGroup);
        oldView->SetActive(false);
    }

    _previewType = id;
    if (auto* b = _buttons[static_cast<std::size_t>(id)].Get()) Tweens::GraphicColor(b, Color{1, 1, 1, kLit}, 0.25f);
    GameObject* view = _views[static_cast<std::size_t>(id)].Get();
    auto* group = Group(view);
    view->SetActive(true);
    // Puts the new view on top, which is needed while the old one is still fading out.
    view->SetAsLastSibling();
    if (level == 2 || level == 1) {
        group->SetAlpha(0.0f);
        auto fade = Tweens::Fade(group, 1.0f, level == 2 ? 0.15f : 0.25f);
        if (level == 2) fade.SetDelay(0.15f);
    } else {
        Tweens::Kill(group);
        group->SetAlpha(1.0f);
    }
    // Above the views: the voice assistant and the buttons.
    for (auto& p : _voicePanels) p->SetAsLastSibling();
    // Only when the buttons still lie directly in the preview; in a separate area their order is
    // left alone.
    if (buttonsGroup && buttonsGroup->Parent() == Owner()) buttonsGroup->SetAsLastSibling();

    ShowHandles(false);
    if (id == 3) {
        // The handles wait for the new view to be fully visible: 0.15 s of delay plus 0.15 s of
        // fade at level 2, and 0.25 s at level 1.
        const float delay = level == 2 ? 0.3f : level == 1 ? 0.25f : 0.0f;
        if (delay <= 0.0f) {
            ShowHandles(true);
        } else {
            auto seq = Tweens::NewSequence();
            seq.AppendInterval(delay);
            seq.AppendCallback([ref = Ref<MobileOSPreview>(this)] {
                // Sets the state directly, because ShowHandles would kill the very sequence that
                // is running this callback. The view is checked again since the user may have
                // moved on during the delay.
                if (ref && ref->_previewType == 3 && ref->handlesGroup) ref->handlesGroup->SetActive(ref->_osHandlesArea.Alive());
            });
            _handlesStep = seq;
        }
    }
    ApplyZoom(id);
    if (id == 1)
        if (GameObject* content = LockContent()) content->Transform().SetAnchoredPosition({0, 0});
}

// Makes the same switch without fades. Running tweens on both buttons and both views are killed
// first, or they would overwrite the values set here. The wallpaper's zoom is left as it is.
void MobileOSPreview::ChangePreviewTypeInstantly(int id) {
    if (id == _previewType || id < 0 || id > 3) return;
    const int old = _previewType;
    if (auto* b = _buttons[static_cast<std::size_t>(old)].Get()) {
        Tweens::Kill(b);
        b->SetAlpha(kDim);
    }
    GameObject* oldView = _views[static_cast<std::size_t>(old)].Get();
    Tweens::Kill(Group(oldView));
    oldView->SetActive(false);
    _previewType = id;
    if (auto* b = _buttons[static_cast<std::size_t>(id)].Get()) {
        Tweens::Kill(b);
        b->SetAlpha(kLit);
    }
    GameObject* view = _views[static_cast<std::size_t>(id)].Get();
    Tweens::Kill(Group(view));
    Group(view)->SetAlpha(1.0f);
    view->SetActive(true);
    view->SetAsLastSibling();
    for (auto& p : _voicePanels) p->SetAsLastSibling();
    if (buttonsGroup && buttonsGroup->Parent() == Owner()) buttonsGroup->SetAsLastSibling();
    ShowHandles(id == 3);
    if (id == 1)
        if (GameObject* content = LockContent()) content->Transform().SetAnchoredPosition({0, 0});
}

// Levels count from 1, so level 3 shows the panel at index 2; 0 or less means the system has no
// assistant.
void MobileOSPreview::ShowVoiceAssistant(int level) {
    if (level <= 0 || _voicePanels.empty()) return;
    const int index = Index("voice assistant", level - 1, static_cast<int>(_voicePanels.size()));
    // The others are switched off at once, because killing the running sequence below also drops
    // the callback that would have hidden its panel.
    for (std::size_t i = 0; i < _voicePanels.size(); ++i)
        if (static_cast<int>(i) != index) _voicePanels[i]->SetActive(false);
    GameObject* panel = _voicePanels[static_cast<std::size_t>(index)].Get();
    panel->SetActive(true);
    panel->SetAsLastSibling();
    auto* group = Group(panel);
    _voiceStep.Kill();
    auto seq = Tweens::NewSequence();
    seq.Append(Tweens::Fade(group, 1.0f, 0.25f));
    seq.AppendInterval(1.25f);  // out 1.5 s after the call
    seq.Append(Tweens::Fade(group, 0.0f, 0.25f));
    seq.AppendCallback([ref = Ref<GameObject>(panel)] {
        if (ref) ref->SetActive(false);
    });
    _voiceStep = seq;
}

// ---- Placement ----------------------------------------------------------------------------------------

bool MobileOSPreview::RunOnDevice(GameObject* target) {
    if (!target) return false;
    const Vector2 size = target->Transform().Size();
    // The comparisons are negated so that NaN is refused along with zero and negative sizes; the
    // size is divided by further down.
    if (!(size.x > 0.0f) || !(size.y > 0.0f)) {
        engine::Log::Warning("A system was asked to run on a screen without width or height");
        return false;
    }
    _onDevice = true;
    const float r = size.y / size.x;
    // Picks a layout size with the device's own proportions. Screens taller than 16:9 get width
    // 505 and a longer height, the rest height 900 and a matching width. A 202 by 404 screen
    // becomes 505 by 1010, a 400 by 300 one 1200 by 900.
    const Vector2 own = r > 1.7777778f ? Vector2{505.0f, 505.0f * r} : Vector2{900.0f / r, 900.0f};
    auto& rt = Owner()->Transform();
    Owner()->SetParent(target, false);
    rt.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt.SetAnchoredPosition({0, 0});
    rt.SetSizeDelta(own);
    // One factor serves both axes because the proportions are equal: 202 / 505 gives 0.4, and 1010
    // * 0.4 is the device's 404.
    const float scale = size.x / own.x;
    rt.SetLocalScale({scale, scale});
    // Holds the device's real size, not the larger layout size that is scaled down to it.
    areaSize = size;
    if (buttonsGroup) buttonsGroup->SetActive(false);
    ShowHandles(false);
    // A device starts on its lock screen, without fades.
    ChangePreviewTypeInstantly(1);
    return true;
}

// Stretching into the design area also removes the device scale. The view buttons stay hidden
// until a later UpdateDesign with a buttons area shows them.
void MobileOSPreview::DisableOnDevice() {
    _onDevice = false;
    Place(_osPreviewArea.Get());
}

void MobileOSPreview::OpenFullScreenPreview() {
    // On a device the preview belongs to that screen, so it is not taken away to full screen.
    if (_fullScreen || _onDevice || !fullScreenPanel) return;
    _fullScreenStep.Kill();
    // Set at once, not when the fade ends, so a second click during the loading animation closes
    // instead of opening again.
    _fullScreen = true;
    loadingLogo->SetSprite(CurrentLogo());
    loadingLogo->SetColor(Color{1, 1, 1, 0});
    auto* g = loadingLogo->Owner()->GetComponent<engine::Gradient>();
    g->SetColors(_colors[5], _colors[6]);
    g->SetAngle(static_cast<float>(_logoGradientAngle));
    loadingBackground->SetColor(Color{0, 0, 0, 0});
    loadingBackground->Owner()->SetActive(true);
    // The background is raised first and the logo second, which leaves the logo on top.
    loadingBackground->Owner()->SetAsLastSibling();
    loadingLogo->Owner()->SetAsLastSibling();
    auto seq = Tweens::NewSequence();
    seq.Append(Tweens::GraphicAlpha(loadingBackground.Get(), 1.0f, 0.25f));
    // Runs at 0.25 s, when the loading background is opaque and hides the jump to the new parent.
    // _osPreviewArea and _osButtonsArea are not changed here, as closing needs them for the way
    // back.
    seq.AppendCallback([ref = Ref<MobileOSPreview>(this)] {
        if (!ref) return;
        ref->fullScreenPanel->SetActive(true);
        Stretch(ref->Owner(), ref->fullScreenPreviewArea.Get());
        ref->areaSize = ref->fullScreenPreviewArea->Transform().Size();
        if (ref->buttonsGroup) {
            ref->buttonsGroup->SetParent(ref->fullScreenButtonsArea.Get(), false);
            ref->buttonsGroup->Transform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            ref->buttonsGroup->Transform().SetAnchoredPosition({0, 0});
            ref->buttonsGroup->Transform().SetLocalScale({1, 1});
            ref->LayOutButtons(true);
            ref->buttonsGroup->SetActive(true);
        }
        if (auto* b = ref->_fullScreenButton.Get()) b->GetComponent<engine::Image>()->SetAlpha(kLit);
        // The panel takes the keys; Cancel closes it.
        if (auto* stack = ui::PanelStack::Current()) {
            auto* group = Group(ref->fullScreenPanel.Get());
            stack->Show(group);
            stack->SetOnCancel(group, [ref] {
                if (ref) ref->CloseFullScreenPreview();
            });
        }
    });
    // Times count from the start: the logo appears from 0.25 to 0.75 s, stays until 1.25 s and is
    // gone at 1.5 s, and the background has cleared at 1.75 s.
    seq.Insert(0.25f, Tweens::GraphicAlpha(loadingLogo.Get(), 1.0f, 0.5f));
    seq.Insert(1.25f, Tweens::GraphicAlpha(loadingLogo.Get(), 0.0f, 0.25f));
    seq.Insert(1.25f, Tweens::GraphicAlpha(loadingBackground.Get(), 0.0f, 0.5f));
    // An active but transparent background would still lie over the panel, so it is switched off
    // at the end.
    seq.AppendCallback([back = Ref<GameObject>(loadingBackground->Owner())] {
        if (back) back->SetActive(false);
    });
    _fullScreenStep = seq;
}

void MobileOSPreview::CloseFullScreenPreview() {
    if (!_fullScreen) return;
    // Opening may still be under way; killing it also cancels a move into the panel that has not
    // happened yet.
    _fullScreenStep.Kill();
    _fullScreen = false;
    loadingLogo->SetColor(Color{1, 1, 1, 0});
    loadingBackground->Owner()->SetActive(true);
    loadingBackground->Owner()->SetAsLastSibling();
    auto seq = Tweens::NewSequence();
    seq.Append(Tweens::GraphicAlpha(loadingBackground.Get(), 1.0f, 0.25f));
    // As when opening, the move back happens while the background covers everything.
    seq.AppendCallback([ref = Ref<MobileOSPreview>(this)] {
        if (!ref) return;
        if (auto* stack = ui::PanelStack::Current()) {
            auto* group = Group(ref->fullScreenPanel.Get());
            // The panel is not on the stack if full screen was closed before the opening callback
            // ran.
            if (stack->IsOpen(group)) stack->Close(group);
        }
        ref->fullScreenPanel->SetActive(false);
        ref->Place(ref->_osPreviewArea.Get());
        if (ref->buttonsGroup) {
            if (GameObject* area = ref->_osButtonsArea.Get()) {
                ref->buttonsGroup->SetParent(area, false);
                ref->buttonsGroup->Transform().SetAnchoredPosition({0, 0});
                ref->buttonsGroup->Transform().SetLocalScale({1, 1});
            }
            ref->LayOutButtons(false);
            // The buttons reappear only if their design area still exists; otherwise they stay
            // hidden, as after a design without one.
            ref->buttonsGroup->SetActive(ref->_osButtonsArea.Alive());
        }
        if (auto* b = ref->_fullScreenButton.Get()) b->GetComponent<engine::Image>()->SetAlpha(kDim);
    });
    seq.Append(Tweens::GraphicAlpha(loadingBackground.Get(), 0.0f, 0.25f));
    seq.AppendCallback([back = Ref<GameObject>(loadingBackground->Owner())] {
        if (back) back->SetActive(false);
    });
    _fullScreenStep = seq;
}

// ---- Lock-screen toggles and draws --------------------------------------------------------------------

void MobileOSPreview::OnToggleChanged(int id, bool b) {
    // An unknown id returns without a redraw.
    switch (id) {
        case 0: _notificationsEnabled = b; break;
        case 1: _musicPlaying = b; break;
        case 2: _widgetsEnabled = b; break;
        case 3: _liveActivityEnabled = b; break;
        default: return;
    }
    // Refreshes every card of the visible lock screen, not just the toggled kind, so its other
    // cards may show new content too.
    ApplyLockScreen();
}

bool MobileOSPreview::Toggle(int id) const {
    switch (id) {
        case 0: return _notificationsEnabled;
        case 1: return _musicPlaying;
        case 2: return _widgetsEnabled;
        case 3: return _liveActivityEnabled;
        default: return false;
    }
}

std::pair<std::shared_ptr<engine::Sprite>, std::string> MobileOSPreview::GetRandomNotification() {
    if (notifications.empty()) return {};
    const int count = static_cast<int>(notifications.size());
    int drawn = 0;
    // Draws until the result differs from the last two, so neighbouring cards do not repeat each
    // other. With two entries or fewer both could be excluded and the loop would not end, so the
    // first draw is taken.
    for (;;) {
        drawn = engine::Random::Instance().RangeExclusive(0, count);
        if (count <= 2 || (drawn != _lastNotifications.first && drawn != _lastNotifications.second)) break;
    }
    // Shifts the history by one: after 4 and 1, drawing 2 leaves the pair 1 and 2.
    _lastNotifications = {_lastNotifications.second, drawn};
    const Notification& n = notifications[static_cast<std::size_t>(drawn)];
    // Taking the icon from the current set makes the card match the home screen's design.
    const auto& icons = iconSets[static_cast<std::size_t>(_appsDesignLevel)].icons;
    const int app = Index("notification app", n.appId, static_cast<int>(icons.size()));
    return {icons.empty() ? nullptr : icons[static_cast<std::size_t>(app)], n.text};
}

std::optional<MobileOSPreview::Song> MobileOSPreview::GetRandomSong() {
    // No song tells the card to hide itself. Unlike notifications, songs keep no history, so the
    // same one may come twice in a row.
    if (songs.empty()) return std::nullopt;
    return songs[static_cast<std::size_t>(engine::Random::Instance().RangeExclusive(0, static_cast<int>(songs.size())))];
}

std::optional<MobileOSPreview::LiveActivity> MobileOSPreview::GetRandomActivity() {
    // An empty list must be caught before the draw, since a range from 0 to 0 holds no valid
    // index.
    if (liveActivities.empty()) return std::nullopt;
    return liveActivities[static_cast<std::size_t>(
        engine::Random::Instance().RangeExclusive(0, static_cast<int>(liveActivities.size())))];
}
