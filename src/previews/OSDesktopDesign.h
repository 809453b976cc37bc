#pragma once
// The design the mock desktop runs: the player's newest operating system read into the shell's
// arguments, or a built-in one titled after the company when the player has made none.
#include <memory>
#include <optional>
#include <vector>

#include "previews/MobileOSPreview.h"
#include "previews/OSPreview.h"

namespace engine {
class Sprite;
}

struct OSDesktopDesign {
    // The live preview's wallpapers and logos, as the mock keeps them.
    static std::vector<OSPreview::Wallpaper> Wallpapers();
    static const std::vector<std::shared_ptr<engine::Sprite>>& Logos();

    // The player's newest system ("OSAmount" - 1), or the built-in design when there is none.
    static OSPreview::Design Newest(const std::vector<OSPreview::Wallpaper>& wallpapers);
    // A system's look read into the shell's arguments.
    static OSPreview::Design FromSystem(const MobileOSPreview::OsData& system, const std::vector<OSPreview::Wallpaper>& wallpapers);
    static OSPreview::Design BuiltIn(const std::vector<OSPreview::Wallpaper>& wallpapers);

    // The app table's characteristics, in app order (clock, files, browser, settings, mail, calendar,
    // store, music, antivirus).
    static constexpr int AppCharacteristics[OSPreview::AppCount] = {20, 24, 26, 21, 29, 27, 25, 28, 9};
};
