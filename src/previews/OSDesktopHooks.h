#pragma once
// What the mock desktop needs of the game benchmark, which lies above it: the taskbar's last button
// opens the game manager, and every boot hides that manager again. Filled by the benchmark when it
// starts; while `openGameManager` is empty the button stays hidden.
#include <functional>

namespace engine {
class GameObject;
}

namespace previews {

struct OSDesktopHooks {
    // Opens the game manager over the mock desktop (its screen object is `desktop`).
    static inline std::function<void(engine::GameObject* desktop)> openGameManager;
    // Hides the game manager's panel (the boot does).
    static inline std::function<void()> hideGameManager;
};

}  // namespace previews
