/*
 * Turns stored data into the design the shell runs. Wallpapers and logos come from one JSON
 * resource; the caller passes the wallpaper list on to Newest, which picks the last saved system
 * or the built-in look. FromSystem decodes a design string into levels, values and colours and
 * reads them by fixed position. Entries that are absent get defaults, so a short record still
 * gives a whole design.
 */
#include "previews/OSDesktopDesign.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/CompanyLogoImage.h"
#include "core/Data.h"
#include "core/DesignString.h"
#include "core/StoredNames.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"

using engine::Color;

namespace {

// Accepts an array of exactly four numbers. Anything else, such as the null passed for an absent
// key, gives the fallback; the numbers themselves are not clamped.
Color ReadColor(const nlohmann::json& j, Color fallback) {
    if (!j.is_array() || j.size() != 4) return fallback;
    for (const auto& v : j)
        if (!v.is_number()) return fallback;
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
}

nlohmann::json Table() {
    const auto text = engine::Resources::LoadText("Devices/os-wallpapers");
    // With exceptions switched off, bad JSON yields a discarded value, which is not an object, so
    // a missing resource and a broken one end in the same check.
    auto doc = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!doc.is_object()) {
        engine::Log::Error("Devices/os-wallpapers is missing or unreadable: the mock desktop has one plain wallpaper");
        return nlohmann::json::object();
    }
    return doc;
}

// Positions past the end read as 0 here and as white in ColorAt, so the callers need no length
// checks.
int At(const std::vector<int>& v, std::size_t i) { return i < v.size() ? v[i] : 0; }
Color ColorAt(const std::vector<Color>& v, std::size_t i) { return i < v.size() ? v[i] : Color::White(); }

// A level the shell has no look for, brought into range and logged.
int Keep(const char* what, int value, int low, int high) {
    // clamp needs low to be no greater than high, which is why callers that derive high from the
    // wallpaper count wrap it in max(0, ...).
    const int kept = std::clamp(value, low, high);
    if (kept != value)
        engine::Log::Warning(std::string("The newest system's ") + what + " " + std::to_string(value) + " has no mock desktop look; " +
                             std::to_string(kept) + " is used");
    return kept;
}

}  // namespace

std::vector<OSPreview::Wallpaper> OSDesktopDesign::Wallpapers() {
    std::vector<OSPreview::Wallpaper> list;
    const auto doc = Table();
    for (const auto& w : doc.value("wallpapers", nlohmann::json::array())) {
        if (!w.is_object()) continue;
        OSPreview::Wallpaper wp;
        wp.sprite = engine::Sprite::Load(w.value("sprite", std::string()));
        wp.lightThemeDefaultColor = ReadColor(w.value("lightThemeColor", nlohmann::json()), Color::White());
        wp.darkThemeDefaultColor = ReadColor(w.value("darkThemeColor", nlohmann::json()), Color{0.3f, 0.3f, 0.35f, 1});
        // In both pairs slot 0 is the light theme and slot 1 the dark one; BuiltIn relies on this
        // order.
        wp.backgroundElementsColors = {ReadColor(w.value("lightThemeBackgroundElementsColor", nlohmann::json()), Color{1, 1, 1, 0.6f}),
                                       ReadColor(w.value("darkThemeBackgroundElementsColor", nlohmann::json()), Color{0.1f, 0.1f, 0.12f, 0.6f})};
        wp.textsColors = {ReadColor(w.value("lightThemeTextAndIconsColor", nlohmann::json()), Color::Black()),
                          ReadColor(w.value("darkThemeTextAndIconsColor", nlohmann::json()), Color::White())};
        list.push_back(std::move(wp));
    }
    // The result holds at least one wallpaper, if only a plain one without a sprite, so index 0 is
    // valid for callers.
    if (list.empty()) {
        OSPreview::Wallpaper plain;
        plain.lightThemeDefaultColor = Color::White();
        plain.darkThemeDefaultColor = Color{0.3f, 0.3f, 0.35f, 1};
        plain.backgroundElementsColors = {Color{1, 1, 1, 0.6f}, Color{0.1f, 0.1f, 0.12f, 0.6f}};
        plain.textsColors = {Color::Black(), Color::White()};
        list.push_back(plain);
    }
    return list;
}

const std::vector<std::shared_ptr<engine::Sprite>>& OSDesktopDesign::Logos() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<std::shared_ptr<engine::Sprite>> logos = [] {
        std::vector<std::shared_ptr<engine::Sprite>> list;
        // An entry that is not a string is skipped, which moves the logos after it down one place.
        for (const auto& logo : Table().value("logos", nlohmann::json::array()))
            if (logo.is_string()) list.push_back(engine::Sprite::Load(logo.get<std::string>()));
        return list;
    }();
    return logos;
}

OSPreview::Design OSDesktopDesign::Newest(const std::vector<OSPreview::Wallpaper>& wallpapers) {
    const int amount = Data::GetInt("OSAmount", 0);
    // Systems are numbered from 0, so with three saved the newest is 2. If that record can't be
    // had, the built-in design is used as well.
    if (amount > 0)
        if (auto system = MobileOSPreview::GetOsData(-1, amount - 1)) return FromSystem(*system, wallpapers);
    return BuiltIn(wallpapers);
}

OSPreview::Design OSDesktopDesign::FromSystem(const MobileOSPreview::OsData& system, const std::vector<OSPreview::Wallpaper>& wallpapers) {
    const DesignArrays arrays = DesignString::Read(3, system.designString,
                                                   system.addValues.empty() ? std::nullopt : std::optional<std::vector<int>>(system.addValues));
    std::vector<int> levels = arrays.addValues;
    // Zeros fill the list up to 36 entries, which makes the fixed reads below valid; the highest
    // app position is 29. A longer list keeps its length.
    levels.resize(std::max<std::size_t>(levels.size(), 36), 0);
    const auto& values = arrays.designValues;
    const auto& colors = arrays.colors;

    OSPreview::Design d;
    d.title = system.seriesName + " " + system.versionName;
    const int iconSet = Keep("icon set", levels[0], 0, 5);
    // Whole-number halves: icon sets 0 and 1 give app level 0, 2 and 3 give 1, 4 and 5 give 2.
    // Windows use the set number itself.
    d.appsDesignLevel = iconSet / 2;
    d.windowDesignLevel = iconSet;
    // Dock and lock screen together can reach 9, so the sum is cut at 6: dock 4 with lock screen 3
    // gives 6, not 7.
    d.taskbarDesignLevel = std::min(6, Keep("dock", levels[1], 0, 5) + Keep("lock screen", levels[2], 0, 4));
    d.loginLevel = levels[2];
    d.installLevel = Keep("installer", levels[3], 0, 3);
    d.widgetsLevel = Keep("lock screen", levels[2], 0, 4) + 1;
    d.darkThemeAvailable = levels[4] == 1;
    d.animationsLevel = Keep("animation level", levels[6], 0, 2);
    const int count = static_cast<int>(wallpapers.size());
    d.wallpapersAvailable = Keep("wallpapers", Data::ComponentValue(3, 5, levels[5]), 0, std::max(0, count - 1));
    d.appLevels.clear();
    // Levels are appended in the order of AppCharacteristics, so an app's place there is its index
    // here. Values outside 0 to 3 are cut without a warning, unlike those that go through Keep.
    for (int k : AppCharacteristics) d.appLevels.push_back(std::clamp(Data::ComponentValue(3, k, levels[static_cast<std::size_t>(k)]), 0, 3));

    d.isLight = At(values, 0) == 0;
    d.wallpaper = Keep("wallpaper", At(values, 1), 0, std::max(0, count - 1));
    d.font = At(values, 2);
    d.logoGradientAngle = static_cast<float>(At(values, 5));
    const int logo = At(values, 4);
    const auto& logos = Logos();
    // Logo numbers start at 1: 3 takes logos[2], a number past the end takes the last logo, and 0
    // or less takes the system's own.
    d.logo = logo <= 0 || logos.empty() ? system.logo
                                        : logos[static_cast<std::size_t>(std::clamp(logo - 1, 0, static_cast<int>(logos.size()) - 1))];
    // Covers both a system without a logo and a listed sprite that did not load.
    if (!d.logo) d.logo = CompanyLogoImage::SpriteOf(Data::LogoSprite);
    d.wallpaperColor = ColorAt(colors, 0);
    d.backgroundElementsColor = ColorAt(colors, 1);
    d.textAndIconsColor = ColorAt(colors, 2);
    d.logoColor1 = ColorAt(colors, 5);
    d.logoColor2 = ColorAt(colors, 6);
    return d;
}

OSPreview::Design OSDesktopDesign::BuiltIn(const std::vector<OSPreview::Wallpaper>& wallpapers) {
    OSPreview::Design d;
    d.title = StoredNames::CompanyName() + " OS";
    d.appsDesignLevel = 1;
    d.windowDesignLevel = 3;
    d.taskbarDesignLevel = 1;
    d.darkThemeAvailable = true;
    // With the single plain wallpaper this gives 0; from six wallpapers up it stays at 5.
    d.wallpapersAvailable = std::min(5, static_cast<int>(wallpapers.size()) - 1);
    d.appLevels = std::vector<int>(OSPreview::AppCount, 2);
    d.widgetsLevel = 3;
    d.isLight = true;
    d.wallpaper = 0;
    if (!wallpapers.empty()) {
        d.wallpaperColor = wallpapers[0].lightThemeDefaultColor;
        d.backgroundElementsColor = wallpapers[0].backgroundElementsColors[0];
        d.textAndIconsColor = wallpapers[0].textsColors[0];
    }
    d.font = 0;
    d.logo = CompanyLogoImage::SpriteOf(Data::LogoSprite);
    d.logoColor1 = Color{0.36f, 0.55f, 1.0f, 1};
    d.logoColor2 = Color{0.63f, 0.42f, 1.0f, 1};
    d.logoGradientAngle = 45.0f;
    d.animationsLevel = 1;
    d.installLevel = 1;
    d.loginLevel = 1;
    return d;
}
