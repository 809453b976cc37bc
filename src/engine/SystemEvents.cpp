/*
 * Feeds made-up input to SDL. Mouse, key, text and window calls each fill an SDL_Event, address it
 * to the focused window and queue it through Push. The controller works differently: PlugPad
 * attaches a virtual joystick, PadButton and PadAxis set its state, and SDL makes the events from
 * that. The pad is one shared static, so PlugPad must succeed before its buttons or axes do
 * anything, and UnplugPad returns it to the unplugged state.
 */
#include "engine/SystemEvents.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace engine {

namespace {

// SDL_PushEvent returns 1 when queued, 0 when an event filter dropped it and a negative number on
// error, so a filtered event counts as a failure too.
bool Push(SDL_Event& e) {
    if (SDL_WasInit(SDL_INIT_EVENTS) == 0) return false;
    e.common.timestamp = SDL_GetTicks();
    return SDL_PushEvent(&e) == 1;
}

// Keyboard focus comes first, then mouse focus; with neither, the event carries window id 0.
Uint32 WindowId() {
    SDL_Window* window = SDL_GetKeyboardFocus();
    if (!window) window = SDL_GetMouseFocus();
    return window ? SDL_GetWindowID(window) : 0;
}

// Numbers other than 1 and 2 fall back to the left button.
Uint8 SdlButton(int button) {
    return button == 1 ? SDL_BUTTON_RIGHT : button == 2 ? SDL_BUTTON_MIDDLE : SDL_BUTTON_LEFT;
}

// A non-null joystick means plugged in; device is the index SDL gave at attaching, or -1.
struct VirtualPad {
    int device = -1;
    SDL_Joystick* joystick = nullptr;
};
VirtualPad& Pad() {
    static VirtualPad pad;
    return pad;
}

// The key's value is used unchanged as the SDL keycode, so the Key enum has to keep SDL's
// numbering. The scancode is looked up from it in the current keyboard layout.
bool PushKey(engine::Key key, bool down, bool repeat) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = WindowId();
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.sym = static_cast<SDL_Keycode>(key);
    e.key.keysym.scancode = SDL_GetScancodeFromKey(e.key.keysym.sym);
    return Push(e);
}

}  // namespace

bool SystemEvents::MouseMove(Vector2 p) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = WindowId();
    // The cast drops the fraction, so 10.9 becomes 10. The relative motion fields stay zero.
    e.motion.x = static_cast<Sint32>(p.x);
    e.motion.y = static_cast<Sint32>(p.y);
    return Push(e);
}

bool SystemEvents::MouseButton(int button, bool down, Vector2 p) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = WindowId();
    e.button.button = SdlButton(button);
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    // Each press counts as a single click, even when two follow quickly.
    e.button.clicks = 1;
    e.button.x = static_cast<Sint32>(p.x);
    e.button.y = static_cast<Sint32>(p.y);
    return Push(e);
}

bool SystemEvents::MouseWheel(float steps) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = WindowId();
    // The whole-step field loses fractions: 0.5 gives y 0, and only preciseY carries the half
    // step.
    e.wheel.y = static_cast<Sint32>(steps);
    e.wheel.preciseY = steps;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    return Push(e);
}

bool SystemEvents::KeyDown(engine::Key key, bool repeat) { return PushKey(key, true, repeat); }
bool SystemEvents::KeyUp(engine::Key key) { return PushKey(key, false, false); }

bool SystemEvents::Text(std::string_view utf8) {
    // SDL hands committed text over in pieces that fit its event; a piece never splits a character.
    while (!utf8.empty()) {
        // One byte is kept for the terminator. If the cut lands on a continuation byte it moves
        // back: 30 ASCII bytes followed by a two-byte character give a first piece of 30 bytes,
        // not 31.
        std::size_t n = std::min<std::size_t>(utf8.size(), SDL_TEXTINPUTEVENT_TEXT_SIZE - 1);
        while (n < utf8.size() && n > 0 && (static_cast<unsigned char>(utf8[n]) & 0xC0) == 0x80) --n;
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        e.text.windowID = WindowId();
        std::memcpy(e.text.text, utf8.data(), n);
        e.text.text[n] = '\0';
        // Pieces queued before a failure stay in the queue, so false can mean that part of the
        // text arrives.
        if (!Push(e)) return false;
        utf8.remove_prefix(n);
    }
    return true;
}

bool SystemEvents::PlugPad() {
    VirtualPad& pad = Pad();
    // Plugging in twice keeps the first pad and reports success.
    if (pad.joystick) return true;
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return false;
    // An invisible window never has the focus; its controller must still be heard.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    // Sets one low bit per button, and the next line does so per axis: six axes give 63. This
    // declares them all as present.
    desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
    desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
    desc.name = "Virtual pad";
    pad.device = SDL_JoystickAttachVirtualEx(&desc);
    if (pad.device < 0) return false;
    pad.joystick = SDL_JoystickOpen(pad.device);
    // Undoes the attachment, so that a later PlugPad starts from the unplugged state.
    if (!pad.joystick) {
        SDL_JoystickDetachVirtual(pad.device);
        pad.device = -1;
        return false;
    }
    return true;
}

void SystemEvents::UnplugPad() {
    VirtualPad& pad = Pad();
    if (!pad.joystick) return;
    // The handle is closed before its device is detached, and the reset afterwards lets PlugPad
    // attach again.
    SDL_JoystickClose(pad.joystick);
    SDL_JoystickDetachVirtual(pad.device);
    pad = VirtualPad{};
}

bool SystemEvents::PadButton(engine::PadButton button, bool down) {
    VirtualPad& pad = Pad();
    if (!pad.joystick) return false;
    const bool ok = SDL_JoystickSetVirtualButton(pad.joystick, static_cast<int>(button), down ? SDL_PRESSED : SDL_RELEASED) == 0;
    // Setting the button only stores its state; the update makes SDL notice the change and queue
    // the event now.
    SDL_JoystickUpdate();
    return ok;
}

bool SystemEvents::PadAxis(engine::PadAxis axis, float value) {
    VirtualPad& pad = Pad();
    if (!pad.joystick) return false;
    // Clamping first keeps the product within Sint16: -1 gives -32767, 0.5 gives 16383.
    const auto raw = static_cast<Sint16>(std::clamp(value, -1.0f, 1.0f) * 32767.0f);
    const bool ok = SDL_JoystickSetVirtualAxis(pad.joystick, static_cast<int>(axis), raw) == 0;
    SDL_JoystickUpdate();
    return ok;
}

namespace {
// Only the notification is queued; the real window keeps its state.
bool PushWindowEvent(Uint8 kind) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = kind;
    e.window.windowID = WindowId();
    return Push(e);
}
}  // namespace

bool SystemEvents::WindowMinimised() { return PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED); }
bool SystemEvents::WindowRestored() { return PushWindowEvent(SDL_WINDOWEVENT_RESTORED); }

}  // namespace engine
