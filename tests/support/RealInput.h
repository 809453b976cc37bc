#pragma once
// RealInput: the game's real frame loop on SDL's dummy video driver, driven by real SDL events.
// Mouse, keys, text and a virtual game controller go into SDL's event queue and reach the screen
// through the same path as on a desktop: SDL -> Input -> EventSystem -> the world's step -> drawing.
//
//   RealInput input;                                // opens the window (dummy driver: no display)
//   engine::Screens::Load("SampleScene");
//   input.Seconds(1.5f);                            // the menu's black cover fades away
//   input.Click(input.Find("Canvas/MenuGroup/Play"));  // at the control's centre on screen
//   input.Type("Nimbus Labs");                      // key downs, committed text, key ups
//   input.Key(engine::Key::Return);
//   input.Pad(engine::PadButton::B);                // a virtual controller's button
//
// Frames are 1/60 s of virtual time; nothing sleeps.
#include <string>
#include <string_view>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Math.h"

class RealInput {
public:
    RealInput();
    ~RealInput();
    RealInput(const RealInput&) = delete;
    RealInput& operator=(const RealInput&) = delete;

    bool Started() const { return started_; }
    engine::Application& App() { return app_; }

    void Frames(int count = 1);
    void Seconds(float seconds);

    // The object at a path from a root ("Canvas/MenuGroup/Play"), or null.
    static engine::GameObject* Find(std::string_view path);
    // Where a control's centre is on screen, in window pixels.
    static engine::Vector2 CentreOf(const engine::GameObject* object);
    // The topmost object under a window pixel that takes the pointer, or null.
    static engine::GameObject* HitAt(engine::Vector2 pixel);
    static engine::GameObject* Selected();

    void MoveTo(engine::Vector2 pixel);
    void MoveTo(const engine::GameObject* object) { MoveTo(CentreOf(object)); }
    void Press(engine::Vector2 pixel, int button = 0);
    void Release(engine::Vector2 pixel, int button = 0);
    void Click(engine::Vector2 pixel, int button = 0);
    void Click(const engine::GameObject* object) { Click(CentreOf(object)); }

    // A key pressed and released (over two frames), with Shift held when asked.
    void Key(engine::Key key, bool shift = false);
    // A key pressed and released between two frames, as a quick finger or xdotool's `key` sends it.
    void Tap(engine::Key key);
    void KeyDown(engine::Key key);
    void KeyUp(engine::Key key);
    // Types text as a keyboard does: for each character its key goes down, the committed text
    // arrives, the key comes up.
    void Type(std::string_view text);

    // A virtual game controller, plugged in on first use.
    void Pad(engine::PadButton button);
    // Its button pressed and released between two frames.
    void PadTap(engine::PadButton button);
    // Tilts one of its sticks (-1..1) and leaves it there; 0 lets go.
    void Stick(engine::PadAxis axis, float value);

private:
    engine::Application app_;
    bool started_ = false;
    bool padPlugged_ = false;
};
