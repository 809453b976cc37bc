#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/Math.h"

union SDL_Event;

namespace engine {

// Keys, with the values of SDL's key codes (letters and digits are their lower-case characters).
enum class Key : std::int32_t {
    Unknown = 0,
    Backspace = 8, Tab = 9, Return = 13, Escape = 27, Space = 32, Delete = 127,
    Num0 = '0', Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    A = 'a', B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    F1 = (1 << 30) | 58, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Insert = (1 << 30) | 73, Home, PageUp, End = (1 << 30) | 77, PageDown,
    Right = (1 << 30) | 79, Left, Down, Up,
    KeypadEnter = (1 << 30) | 88,
    LeftCtrl = (1 << 30) | 224, LeftShift, LeftAlt, LeftGui, RightCtrl, RightShift, RightAlt, RightGui,
};

// Game controller buttons and axes, in SDL GameController order.
enum class PadButton { A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder, DpadUp, DpadDown, DpadLeft, DpadRight, Count };
enum class PadAxis { LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight, Count };

// One key press as it arrived, repeats included (text fields act on these).
struct KeyPress {
    Key key = Key::Unknown;
    bool repeat = false;
    bool shift = false, ctrl = false, alt = false;
};

// The input state of the current frame, fed from SDL events by the Application or injected by
// tests. "Down" and "up" are true for the one frame in which the change arrived; "held" while the
// key or button stays pressed.
//
// Named axes: "Horizontal" and "Vertical" (arrow keys, WASD, the left stick and the d-pad; -1..1,
// up is positive), "Mouse X" and "Mouse Y" (the pointer's movement this frame, 0.1 a pixel, up
// positive). Named buttons: "Submit" (Return, keypad Enter, Space, controller A), "Cancel"
// (Escape, controller B). Pointer positions are window pixels, y down. A key or pad button pressed
// and released between two frames drives its named axis or button for that one frame, as if held.
//
// A key that goes down while text input is on (a text field has the keyboard) belongs to the field
// until it is released: it drives no named axis or button, so typing "wasd ", an arrow, Return or
// Escape in a field never moves the selection, presses a button or closes a panel. The field reads
// the key itself (KeyPresses, InputString; a one-line field sends up and down on as moves of its
// own). Controllers always drive the named axes and buttons.
class Input {
public:
    // Frame boundaries, called by the Application (tests stepping the Application need not).
    static void EndFrame();                    // forgets this frame's downs, ups, deltas and text
    static void Update(float unscaledDelta);   // smooths the named axes
    static void HandleEvent(const SDL_Event& event);
    static void Reset();                       // everything released, controllers forgotten

    // Keyboard.
    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    static bool AnyKeyDown();
    // A key by its name, as configuration files write it: "a", "1", "space", "return" ("enter"),
    // "escape", "tab", "backspace", "delete", "insert", "home", "end", "page up", "page down", the
    // arrows "up", "down", "left", "right", "f1" to "f12", "enter" of the keypad as "[enter]", "left
    // shift", "right ctrl" and the like. Case does not matter; an unknown name is Key::Unknown.
    static Key KeyFromName(std::string_view name);
    // Whether the named key went down this frame; false for an unknown name.
    static bool GetKeyDown(std::string_view name);
    static const std::string& InputString();   // text typed this frame (UTF-8)
    static const std::vector<KeyPress>& KeyPresses();
    static bool Shift();
    static bool Ctrl();
    // Text entry: while on, typed text arrives in InputString (and the on-screen keyboard may show).
    static void SetTextInput(bool on);
    static bool TextInputActive();
    static std::string Clipboard();
    static void SetClipboard(std::string_view text);

    // Pointer: the mouse, or the first finger.
    static Vector2 MousePosition();
    static Vector2 MouseDelta();               // pixels this frame
    static Vector2 MouseWorldPosition();       // in layout units
    static Vector2 MouseScrollDelta();         // wheel steps this frame, y up
    static bool GetMouseButton(int button);    // 0 left, 1 right, 2 middle
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static bool MousePresent();                // the pointer has been seen inside the window
    static int TouchCount();

    // Controllers (any connected one counts).
    static int ControllerCount();
    static bool GetPadButton(PadButton button);
    static bool GetPadButtonDown(PadButton button);
    static float GetPadAxis(PadAxis axis);     // -1..1 (triggers 0..1), dead zone applied

    // Named axes and buttons.
    static float GetAxis(std::string_view name);     // smoothed like a stick
    static float GetAxisRaw(std::string_view name);  // -1, 0 or 1 from keys; the stick's value as is
    // How often this frame a key or d-pad button pushing "Horizontal" or "Vertical" toward
    // `direction` (1 or -1) went down: each press is a step of its own, however quick the taps.
    static int GetAxisPresses(std::string_view name, int direction);
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);

    static bool CursorVisible();
    static void SetCursorVisible(bool visible);

    // Injection, for tests and tools: the same paths SDL events take.
    static void InjectKey(Key key, bool down, bool repeat = false);
    static void InjectText(std::string_view utf8);
    static void InjectMouseMove(Vector2 position);
    static void InjectMouseButton(int button, bool down);
    static void InjectScroll(Vector2 steps);
    static void InjectTouch(std::int64_t finger, Vector2 position, bool down);
    static void InjectControllerAdded(int id);
    static void InjectControllerRemoved(int id);
    static void InjectPadButton(int id, PadButton button, bool down);
    static void InjectPadAxis(int id, PadAxis axis, float value);  // raw -1..1
};

}  // namespace engine
