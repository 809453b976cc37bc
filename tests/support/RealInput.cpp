/*
 * Queues mouse, key, text and pad events and then steps the application, so the engine meets them
 * inside a frame as it would meet a player's. Queuing alone changes nothing on screen: the helpers
 * that send input end by calling Frames, and a caller can look at the result as soon as they
 * return. The input state and the event system are shared by the whole process, so both are reset
 * when a RealInput is built and again when it goes.
 */
#include "support/RealInput.h"

#include <cstdlib>
#include <string>

#include "engine/EventSystem.h"
#include "engine/RectTransform.h"
#include "engine/SystemEvents.h"
#include "engine/World.h"

namespace {

// Runs while app_'s constructor argument is evaluated, so the variable is set before the
// Application exists. The last argument of setenv is 0, so a driver already chosen in the
// environment wins.
engine::Application::Options WindowOnDummyDriver() {
    // Without a desktop the window still exists: SDL's dummy driver keeps it in memory.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    engine::Application::Options options;
    options.softwareRenderer = true;
    options.vsync = false;
    return options;
}

constexpr float kFrame = 1.0f / 60.0f;

// The key that types an ASCII character, and whether Shift is needed.
engine::Key KeyOf(char c, bool& shift) {
    shift = false;
    if (c >= 'A' && c <= 'Z') {
        shift = true;
        // Letter keys carry their lower-case code: 'C' gives 'C' - 'A' + 'a' = 'c' with Shift.
        return static_cast<engine::Key>(c - 'A' + 'a');
    }
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ') return static_cast<engine::Key>(c);
    // Punctuation and control characters end here; Type then sends their text without a key.
    return engine::Key::Unknown;
}

}  // namespace

RealInput::RealInput() : app_(WindowOnDummyDriver()) {
    engine::Input::Reset();
    engine::EventSystem::Instance().Reset();
    // A failed start does not throw; the result is kept for Started().
    started_ = app_.Start();
}

RealInput::~RealInput() {
    // The destructor body runs before app_ is destroyed, so the application still exists while the
    // pad is unplugged.
    if (padPlugged_) engine::SystemEvents::UnplugPad();
    engine::Input::Reset();
    engine::EventSystem::Instance().Reset();
}

void RealInput::Frames(int count) {
    for (int i = 0; i < count; ++i) app_.StepFrame(kFrame);
}

// Rounds to the nearest frame: 0.2 s gives 12 frames, 0.005 s gives none.
void RealInput::Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }

engine::GameObject* RealInput::Find(std::string_view path) { return engine::World::Instance().Find(path); }

engine::Vector2 RealInput::CentreOf(const engine::GameObject* object) {
    const auto& t = object->Transform();
    return t.LocalToScreen(t.GetRect().Center());
}

engine::GameObject* RealInput::HitAt(engine::Vector2 pixel) {
    const auto hits = engine::EventSystem::Instance().RaycastAll(pixel);
    // Only the first hit counts: if it is not interactable the answer is null, even with a control
    // beneath it.
    return hits.empty() || !hits[0].interactable ? nullptr : hits[0].object;
}

engine::GameObject* RealInput::Selected() { return engine::EventSystem::Instance().CurrentSelectedGameObject(); }

void RealInput::MoveTo(engine::Vector2 pixel) {
    engine::SystemEvents::MouseMove(pixel);
    Frames(1);
}

void RealInput::Press(engine::Vector2 pixel, int button) {
    // The move goes first, so the pointer is already at the pixel when the button changes.
    engine::SystemEvents::MouseMove(pixel);
    engine::SystemEvents::MouseButton(button, true, pixel);
    Frames(1);
}

void RealInput::Release(engine::Vector2 pixel, int button) {
    engine::SystemEvents::MouseMove(pixel);
    engine::SystemEvents::MouseButton(button, false, pixel);
    Frames(1);
}

void RealInput::Click(engine::Vector2 pixel, int button) {
    // A frame of plain hovering comes before the press, so a click takes three frames.
    MoveTo(pixel);
    Press(pixel, button);
    Release(pixel, button);
}

void RealInput::KeyDown(engine::Key key) {
    engine::SystemEvents::KeyDown(key);
    Frames(1);
}

void RealInput::KeyUp(engine::Key key) {
    engine::SystemEvents::KeyUp(key);
    Frames(1);
}

void RealInput::Key(engine::Key key, bool shift) {
    // Shift gets no frame of its own here: it goes down in the same frame as the key, ahead of it.
    if (shift) engine::SystemEvents::KeyDown(engine::Key::LeftShift);
    KeyDown(key);
    KeyUp(key);
    if (shift) KeyUp(engine::Key::LeftShift);
}

void RealInput::Tap(engine::Key key) {
    engine::SystemEvents::KeyDown(key);
    engine::SystemEvents::KeyUp(key);
    Frames(1);
}

void RealInput::Type(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte gives the UTF-8 length: 0x41 is 1 byte, 0xC3 (>> 5 is 6) is 2, 0xE2 (>> 4
        // is 0xE) is 3, the rest 4.
        std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : 4;
        // A sequence cut off at the end of the text is shortened to what is left.
        length = std::min(length, text.size() - i);
        bool shift = false;
        const engine::Key key = length == 1 ? KeyOf(text[i], shift) : engine::Key::Unknown;
        if (shift) engine::SystemEvents::KeyDown(engine::Key::LeftShift);
        if (key != engine::Key::Unknown) engine::SystemEvents::KeyDown(key);
        engine::SystemEvents::Text(text.substr(i, length));
        Frames(1);
        if (key != engine::Key::Unknown) engine::SystemEvents::KeyUp(key);
        if (shift) engine::SystemEvents::KeyUp(engine::Key::LeftShift);
        Frames(1);
        i += length;
    }
}

void RealInput::Pad(engine::PadButton button) {
    if (!padPlugged_) {
        // The result is remembered, so a plug that fails is tried again on the next pad call.
        padPlugged_ = engine::SystemEvents::PlugPad();
        Frames(2);  // SDL announces the controller; the game opens it
    }
    engine::SystemEvents::PadButton(button, true);
    Frames(1);
    engine::SystemEvents::PadButton(button, false);
    Frames(1);
}

void RealInput::PadTap(engine::PadButton button) {
    if (!padPlugged_) {
        padPlugged_ = engine::SystemEvents::PlugPad();
        Frames(2);
    }
    engine::SystemEvents::PadButton(button, true);
    engine::SystemEvents::PadButton(button, false);
    Frames(1);
}

void RealInput::Stick(engine::PadAxis axis, float value) {
    if (!padPlugged_) {
        padPlugged_ = engine::SystemEvents::PlugPad();
        Frames(2);
    }
    engine::SystemEvents::PadAxis(axis, value);
    Frames(1);
}
