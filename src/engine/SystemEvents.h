#pragma once
// Events put into SDL's own event queue, as the mouse, the keyboard and a game controller would
// send them: the Application's next frame reads them through the same path as real devices. For
// the real-input tests and tools that drive a running game; needs the Application started with
// SDL (a window, or the dummy video driver).
#include <string_view>

#include "engine/Input.h"
#include "engine/Math.h"

namespace engine {

class SystemEvents {
public:
    // Window pixels, y down.
    static bool MouseMove(Vector2 position);
    static bool MouseButton(int button, bool down, Vector2 position);  // 0 left, 1 right, 2 middle
    static bool MouseWheel(float steps);
    static bool KeyDown(Key key, bool repeat = false);
    static bool KeyUp(Key key);
    // Committed text, as SDL's text input delivers it (split into pieces of at most 31 bytes).
    static bool Text(std::string_view utf8);

    // A virtual game controller: plugging it in makes SDL announce a controller; its buttons and
    // axes then arrive as controller events.
    static bool PlugPad();
    static void UnplugPad();
    static bool PadButton(engine::PadButton button, bool down);
    static bool PadAxis(engine::PadAxis axis, float value);  // -1..1

    // The window system minimising the window and bringing it back, as the window's events say.
    static bool WindowMinimised();
    static bool WindowRestored();
};

}  // namespace engine
