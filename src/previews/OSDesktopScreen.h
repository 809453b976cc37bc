#pragma once
// The mock desktop computer as a full-screen layer over the game screen: built at each opening with the
// player's newest operating system, run through its installer and login page, destroyed on leaving.
// While it is open the game's calendar holds still (one count of the clock's panel hold).
#include <string>

#include "previews/OSPreview.h"

namespace engine {
class GameObject;
}

class OSDesktopKeys;

struct OSDesktopScreen {
    // Builds the layer (inactive) as a root of the current screen, with the shell set up from `design`.
    static OSPreview* Build(const OSPreview::Design& design);
    // The desktop menu's entry: the player's newest system, from its installer.
    static void Open();
    // Opens the layer with a chosen design; false when one is open already.
    static bool OpenWith(const OSPreview::Design& design);
    // Leaves the mock desktop: the layer goes behind the black fade and is destroyed.
    static void Leave();
    static bool IsOpen();
    static engine::GameObject* Layer();
    static OSDesktopKeys* Keys();

    // The stage of a screenshot ("os-desktop", "os-desktop-boot", "os-desktop-install", ...).
    static void StageSample(const std::string& panel);
};
