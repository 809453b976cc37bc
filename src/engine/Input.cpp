/*
 * Collects keyboard, mouse, touch and controller input into one shared state and answers queries
 * about it. HandleEvent translates SDL events into the Inject functions, which can also be called
 * directly to feed input without a device. These record what is held plus the presses and releases
 * of the current frame, and the Get functions read them. A frame has to run in order: events, then
 * Update for the smoothed axes, then the queries, then EndFrame, which wipes the per-frame
 * records. The state has no lock, so these calls belong on one thread.
 */
#include "engine/Input.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>
#include <cmath>
#include <map>
#include <optional>
#include <unordered_map>

#include "engine/RectTransform.h"

namespace engine {

// HandleEvent casts SDL key codes, buttons and axes straight to these enums, so their numbers must
// agree. The build stops if one of these sampled values drifts.
static_assert(static_cast<std::int32_t>(Key::Right) == SDLK_RIGHT && static_cast<std::int32_t>(Key::F1) == SDLK_F1 &&
              static_cast<std::int32_t>(Key::F12) == SDLK_F12 && static_cast<std::int32_t>(Key::PageDown) == SDLK_PAGEDOWN &&
              static_cast<std::int32_t>(Key::End) == SDLK_END && static_cast<std::int32_t>(Key::KeypadEnter) == SDLK_KP_ENTER &&
              static_cast<std::int32_t>(Key::RightGui) == SDLK_RGUI && static_cast<std::int32_t>(Key::Up) == SDLK_UP);
static_assert(static_cast<int>(PadButton::DpadRight) == SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
static_assert(static_cast<int>(PadAxis::TriggerRight) == SDL_CONTROLLER_AXIS_TRIGGERRIGHT);

namespace {

constexpr int kButtons = static_cast<int>(PadButton::Count);
constexpr int kAxes = static_cast<int>(PadAxis::Count);
constexpr float kDeadZone = 0.19f;
constexpr float kAxisSpeed = 3.0f;  // units a second a key moves a smoothed axis

// Arrays are indexed by PadButton and PadAxis. The handle stays null for a pad that was injected
// without a device. Copying a Pad copies the bare pointer; closing it is left to
// InjectControllerRemoved and Reset.
struct Pad {
    int id = 0;
    SDL_GameController* handle = nullptr;
    std::array<bool, kButtons> held{}, down{}, up{};
    std::array<int, kButtons> downCount{};  // how often each went down this frame
    std::array<float, kAxes> axes{};
};

struct State {
    // The key is in `down` or `up` for one frame and in `held` from press to release. A quick tap
    // can be in both `down` and `up` while no longer in `held`.
    std::unordered_set<std::int32_t> held, down, up;
    std::unordered_map<std::int32_t, int> downCount;  // how often each key went down this frame
    // Keys that went down while a text field had the keyboard: they belong to the field until they
    // are released, so typing never drives the named axes and buttons.
    std::unordered_set<std::int32_t> typing;
    std::string text;
    std::vector<KeyPress> presses;
    Vector2 mouse, mouseDelta, scroll;
    // False until the first mouse event; InjectMouseMove uses it to tell whether `mouse` holds a
    // real earlier position.
    bool mousePresent = false;
    // Index 0 is left, 1 right and 2 middle, as mapped in HandleEvent.
    std::array<bool, 3> mouseHeld{}, mouseDown{}, mouseUp{};
    std::map<std::int64_t, Vector2> touches;
    std::vector<Pad> pads;
    float smoothH = 0, smoothV = 0;
    bool cursorVisible = true;
    bool textInput = false;
    std::string clipboard;  // when there is no video subsystem
};

// Built on first use, so it is ready even if another static object asks for input during start-up.
State& S() {
    static State state;
    return state;
}

// Guards the SDL calls for text input, clipboard and cursor, so the functions here also work when
// no video subsystem is running.
bool Video() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

bool Held(Key k) { return S().held.count(static_cast<std::int32_t>(k)) != 0; }
bool WentDown(Key k) { return S().down.count(static_cast<std::int32_t>(k)) != 0; }
bool Typing(Key k) { return S().typing.count(static_cast<std::int32_t>(k)) != 0; }
// Drives the named axes and buttons: held, or tapped within this frame (a press and release that
// arrive between two frames must still count once), and not a key that a text field took.
bool Drives(Key k) { return (Held(k) || WentDown(k)) && !Typing(k); }
// A pad button likewise: held, or pressed and let go within this frame.
bool PadDrives(const Pad& p, PadButton b) { return p.held[static_cast<int>(b)] || p.down[static_cast<int>(b)]; }

float DeadZone(float v) {
    const float a = std::abs(v);
    if (a < kDeadZone) return 0;
    return std::copysign(std::min(1.0f, (a - kDeadZone) / (1 - kDeadZone)), v);
}

// Returns null for an unknown id. The pointer goes stale as soon as a pad is added or removed,
// because the pads live in a vector.
Pad* FindPad(int id) {
    for (auto& p : S().pads)
        if (p.id == id) return &p;
    return nullptr;
}

// Picks by size and keeps the sign: -0.8 beats 0.5. On a tie the first argument wins.
float Strongest(float a, float b) { return std::abs(b) > std::abs(a) ? b : a; }

// An arrow and its letter count once together, and opposite directions cancel to 0.
float KeyAxis(bool horizontal) {
    float v = 0;
    if (horizontal) {
        if (Drives(Key::Right) || Drives(Key::D)) v += 1;
        if (Drives(Key::Left) || Drives(Key::A)) v -= 1;
    } else {
        if (Drives(Key::Up) || Drives(Key::W)) v += 1;
        if (Drives(Key::Down) || Drives(Key::S)) v -= 1;
    }
    return v;
}

float PadAxisValue(bool horizontal) {
    float v = 0;
    for (const Pad& p : S().pads) {
        // SDL reports a stick pushed down as positive, while the vertical axis here is positive
        // upward.
        float stick = horizontal ? DeadZone(p.axes[0]) : -DeadZone(p.axes[1]);
        float dpad = 0;
        if (horizontal) dpad = (PadDrives(p, PadButton::DpadRight) ? 1.f : 0.f) - (PadDrives(p, PadButton::DpadLeft) ? 1.f : 0.f);
        else dpad = (PadDrives(p, PadButton::DpadUp) ? 1.f : 0.f) - (PadDrives(p, PadButton::DpadDown) ? 1.f : 0.f);
        // Across all pads the strongest deflection counts, so a resting controller does not weaken
        // the one in use.
        v = Strongest(v, Strongest(stick, dpad));
    }
    return v;
}

struct ButtonKeys {
    std::vector<Key> keys;
    PadButton pad;
};

// Null for any other name; the button queries then answer false.
const ButtonKeys* NamedButton(std::string_view name) {
    static const ButtonKeys submit{{Key::Return, Key::KeypadEnter, Key::Space}, PadButton::A};
    static const ButtonKeys cancel{{Key::Escape}, PadButton::B};
    if (name == "Submit") return &submit;
    if (name == "Cancel") return &cancel;
    return nullptr;
}

// Moves s towards the target at kAxisSpeed and back to rest at the same speed. At 60 frames a
// second a step is 0.05, so a held key needs about 20 frames to reach 1. Going back, max and min
// stop at exactly 0 instead of swinging past it.
void Smooth(float& s, float target, float dt) {
    if (target != 0) {
        if (s != 0 && (s > 0) != (target > 0)) s = 0;  // reversing snaps through zero
        s = std::clamp(s + target * kAxisSpeed * dt, -1.0f, 1.0f);
    } else if (s > 0) {
        s = std::max(0.0f, s - kAxisSpeed * dt);
    } else {
        s = std::min(0.0f, s + kAxisSpeed * dt);
    }
}

}  // namespace

void Input::EndFrame() {
    State& s = S();
    // A key that a text field took is forgotten here and not at its release, so GetButtonUp can
    // still ignore it in the frame in which it comes up.
    std::erase_if(s.typing, [&s](std::int32_t k) { return s.held.count(k) == 0; });
    s.down.clear();
    s.up.clear();
    s.downCount.clear();
    s.text.clear();
    s.presses.clear();
    s.mouseDelta = {};
    s.scroll = {};
    s.mouseDown = {};
    s.mouseUp = {};
    for (Pad& p : s.pads) {
        p.down = {};
        p.up = {};
        p.downCount = {};
    }
}

void Input::Update(float dt) {
    // Written this way round so that NaN is turned away along with zero and negative times; the
    // smoothed axes then keep their value.
    if (!(dt > 0)) return;
    // Smoothing covers the keys alone. Pads are already analogue and join in GetAxis. A tap
    // shorter than a frame still moves the value, provided EndFrame has not run yet.
    Smooth(S().smoothH, KeyAxis(true), dt);
    Smooth(S().smoothV, KeyAxis(false), dt);
}

void Input::Reset() {
    State& s = S();
    // Handles have to be closed before the assignment below overwrites the pointers to them.
    for (Pad& p : s.pads)
        if (p.handle) SDL_GameControllerClose(p.handle);
    // Cursor visibility survives the reset, so the stored flag keeps matching what SDL was last
    // told.
    const bool cursor = s.cursorVisible;
    s = State{};
    s.cursorVisible = cursor;
}

bool Input::GetKey(Key k) { return Held(k); }
bool Input::GetKeyDown(Key k) { return S().down.count(static_cast<std::int32_t>(k)) != 0; }
bool Input::GetKeyUp(Key k) { return S().up.count(static_cast<std::int32_t>(k)) != 0; }
Key Input::KeyFromName(std::string_view name) {
    std::string n;
    for (char c : name) n.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    if (n.size() == 1) {
        const char c = n[0];
        // The cast relies on letter and digit keys having their lower-case character code as
        // value, as SDL key codes do.
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return static_cast<Key>(c);
        if (c == ' ') return Key::Space;
        return Key::Unknown;
    }
    // A lone "f" was handled above as a letter. "f5" gives F1 + 4; "f13" fails the range and "f1x"
    // fails the digit test, although atoi reads a 1 from it.
    if (n.size() >= 2 && n.size() <= 3 && n[0] == 'f') {
        const int number = std::atoi(n.c_str() + 1);
        const bool digits = std::all_of(n.begin() + 1, n.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (digits && number >= 1 && number <= 12) return static_cast<Key>(static_cast<std::int32_t>(Key::F1) + number - 1);
        return Key::Unknown;
    }
    static const std::pair<std::string_view, Key> named[] = {
        {"space", Key::Space},         {"return", Key::Return},        {"enter", Key::Return},
        {"[enter]", Key::KeypadEnter}, {"escape", Key::Escape},        {"tab", Key::Tab},
        {"backspace", Key::Backspace}, {"delete", Key::Delete},        {"insert", Key::Insert},
        {"home", Key::Home},           {"end", Key::End},              {"page up", Key::PageUp},
        {"page down", Key::PageDown},  {"up", Key::Up},                {"down", Key::Down},
        {"left", Key::Left},           {"right", Key::Right},          {"left shift", Key::LeftShift},
        {"right shift", Key::RightShift}, {"left ctrl", Key::LeftCtrl}, {"right ctrl", Key::RightCtrl},
        {"left alt", Key::LeftAlt},    {"right alt", Key::RightAlt},   {"left cmd", Key::LeftGui},
        {"right cmd", Key::RightGui},
    };
    for (const auto& [text, key] : named)
        if (n == text) return key;
    return Key::Unknown;
}

bool Input::GetKeyDown(std::string_view name) {
    const Key key = KeyFromName(name);
    // The test for Unknown keeps a misspelt name from matching a key event that carried that code.
    return key != Key::Unknown && GetKeyDown(key);
}

// Mouse and controller buttons count as well, and so do keys typed into a text field.
bool Input::AnyKeyDown() {
    if (!S().down.empty()) return true;
    for (bool b : S().mouseDown)
        if (b) return true;
    for (const Pad& p : S().pads)
        for (bool b : p.down)
            if (b) return true;
    return false;
}
const std::string& Input::InputString() { return S().text; }
const std::vector<KeyPress>& Input::KeyPresses() { return S().presses; }
bool Input::Shift() { return Held(Key::LeftShift) || Held(Key::RightShift); }
// The Gui keys count too, so shortcuts work with the Command key on a Mac.
bool Input::Ctrl() { return Held(Key::LeftCtrl) || Held(Key::RightCtrl) || Held(Key::LeftGui) || Held(Key::RightGui); }

// The switch affects keys pressed from now on: one already held when text input begins keeps
// driving the axes, and one pressed during it stays with the field until released.
void Input::SetTextInput(bool on) {
    if (S().textInput == on) return;
    S().textInput = on;
    if (Video()) {
        if (on) SDL_StartTextInput();
        else SDL_StopTextInput();
    }
}
bool Input::TextInputActive() { return S().textInput; }

std::string Input::Clipboard() {
    if (Video() && SDL_HasClipboardText()) {
        char* t = SDL_GetClipboardText();
        std::string out = t ? t : "";
        // SDL hands over its own copy of the text, which has to go back through SDL_free once
        // `out` holds it.
        SDL_free(t);
        return out;
    }
    return S().clipboard;
}

void Input::SetClipboard(std::string_view text) {
    // Stored first for two reasons: it is the fallback without video, and SDL needs a terminated
    // string, which a string_view does not promise.
    S().clipboard = std::string(text);
    if (Video()) SDL_SetClipboardText(S().clipboard.c_str());
}

Vector2 Input::MousePosition() { return S().mouse; }
Vector2 Input::MouseDelta() { return S().mouseDelta; }
Vector2 Input::MouseWorldPosition() { return LayoutSpace::ScreenToWorld(S().mouse); }
Vector2 Input::MouseScrollDelta() { return S().scroll; }
bool Input::GetMouseButton(int b) { return b >= 0 && b < 3 && S().mouseHeld[b]; }
bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < 3 && S().mouseDown[b]; }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < 3 && S().mouseUp[b]; }
bool Input::MousePresent() { return S().mousePresent; }
int Input::TouchCount() { return static_cast<int>(S().touches.size()); }

int Input::ControllerCount() { return static_cast<int>(S().pads.size()); }
bool Input::GetPadButton(PadButton b) {
    for (const Pad& p : S().pads)
        if (p.held[static_cast<int>(b) % kButtons]) return true;
    return false;
}
bool Input::GetPadButtonDown(PadButton b) {
    for (const Pad& p : S().pads)
        if (p.down[static_cast<int>(b) % kButtons]) return true;
    return false;
}
float Input::GetPadAxis(PadAxis a) {
    float v = 0;
    const int i = static_cast<int>(a) % kAxes;
    // Axes from 4 on are the triggers, which rest at 0 and run to 1, so they skip the dead zone:
    // 0.1 stays 0.1 on a trigger but reads 0 on a stick.
    for (const Pad& p : S().pads) v = Strongest(v, i >= 4 ? std::clamp(p.axes[i], 0.0f, 1.0f) : DeadZone(p.axes[i]));
    return v;
}

float Input::GetAxisRaw(std::string_view name) {
    if (name == "Horizontal" || name == "Vertical") {
        const bool h = name == "Horizontal";
        const float keys = KeyAxis(h);
        // Keys go before pads. When no key drives the axis, or opposite ones cancel, the pads
        // decide.
        return keys != 0 ? keys : PadAxisValue(h);
    }
    if (name == "Mouse X") return S().mouseDelta.x * 0.1f;
    // Window y grows downward, so the sign is turned to make upward movement positive. Moving up
    // 20 pixels gives 2.
    if (name == "Mouse Y") return -S().mouseDelta.y * 0.1f;
    return 0;
}

// Counts presses that began this frame, so two quick taps between frames give 2 where GetAxisRaw
// would show a single 1. A key held from before adds nothing, and sticks are not counted. Right
// and D pressed together count as 2.
int Input::GetAxisPresses(std::string_view name, int direction) {
    if ((name != "Horizontal" && name != "Vertical") || direction == 0) return 0;
    const bool h = name == "Horizontal", up = direction > 0;
    const Key keys[] = {h ? (up ? Key::Right : Key::Left) : (up ? Key::Up : Key::Down), h ? (up ? Key::D : Key::A) : (up ? Key::W : Key::S)};
    const PadButton pad = h ? (up ? PadButton::DpadRight : PadButton::DpadLeft) : (up ? PadButton::DpadUp : PadButton::DpadDown);
    int count = 0;
    for (Key k : keys)
        if (auto it = S().downCount.find(static_cast<std::int32_t>(k)); it != S().downCount.end() && !Typing(k)) count += it->second;
    for (const Pad& p : S().pads) count += p.downCount[static_cast<int>(pad)];
    return count;
}

// Smoothed keys compete with the direct pad value, and the stronger one wins. Other names fall
// through to the raw axis.
float Input::GetAxis(std::string_view name) {
    if (name == "Horizontal") return Strongest(S().smoothH, PadAxisValue(true));
    if (name == "Vertical") return Strongest(S().smoothV, PadAxisValue(false));
    return GetAxisRaw(name);
}

bool Input::GetButton(std::string_view name) {
    const ButtonKeys* b = NamedButton(name);
    if (!b) return false;
    for (Key k : b->keys)
        if (Drives(k)) return true;
    // The second test catches a pad button pressed and let go between two frames, as Drives does
    // for keys.
    return GetPadButton(b->pad) || GetPadButtonDown(b->pad);
}

bool Input::GetButtonDown(std::string_view name) {
    const ButtonKeys* b = NamedButton(name);
    if (!b) return false;
    for (Key k : b->keys)
        if (GetKeyDown(k) && !Typing(k)) return true;
    return GetPadButtonDown(b->pad);
}

bool Input::GetButtonUp(std::string_view name) {
    const ButtonKeys* b = NamedButton(name);
    if (!b) return false;
    for (Key k : b->keys)
        if (GetKeyUp(k) && !Typing(k)) return true;
    for (const Pad& p : S().pads)
        if (p.up[static_cast<int>(b->pad)]) return true;
    return false;
}

bool Input::CursorVisible() { return S().cursorVisible; }
void Input::SetCursorVisible(bool visible) {
    S().cursorVisible = visible;
    if (Video()) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

// Only the change from up to down makes a press. Holding a key through two repeats leaves one
// entry in `down` and a count of 1, but three entries in `presses`, which lets a text field
// repeat. A release of a key that was not held is dropped.
void Input::InjectKey(Key key, bool down, bool repeat) {
    State& s = S();
    const auto k = static_cast<std::int32_t>(key);
    if (down) {
        if (!s.held.count(k)) {
            s.held.insert(k);
            s.down.insert(k);
            ++s.downCount[k];
            if (s.textInput) s.typing.insert(k);
        }
        // Read after the key was added to `held`, so pressing Shift itself is recorded with shift
        // on.
        s.presses.push_back({key, repeat, Shift(), Ctrl(), Held(Key::LeftAlt) || Held(Key::RightAlt)});
    } else if (s.held.erase(k)) {
        // `down` is left alone here, so a press and release within one frame show up as both.
        s.up.insert(k);
    }
}

void Input::InjectText(std::string_view utf8) { S().text.append(utf8); }

void Input::InjectMouseMove(Vector2 p) {
    State& s = S();
    // Several moves in a frame add up. The first position ever seen makes no delta, since it would
    // be measured from the default (0, 0).
    if (s.mousePresent) s.mouseDelta += p - s.mouse;
    s.mouse = p;
    s.mousePresent = true;
}

void Input::InjectMouseButton(int b, bool down) {
    if (b < 0 || b >= 3) return;
    State& s = S();
    s.mousePresent = true;
    // Comparing with the held state makes repeated downs or ups harmless: each edge is recorded
    // once.
    if (down && !s.mouseHeld[b]) {
        s.mouseHeld[b] = true;
        s.mouseDown[b] = true;
    } else if (!down && s.mouseHeld[b]) {
        s.mouseHeld[b] = false;
        s.mouseUp[b] = true;
    }
}

void Input::InjectScroll(Vector2 steps) { S().scroll += steps; }

void Input::InjectTouch(std::int64_t finger, Vector2 p, bool down) {
    // Pressing and moving both store the latest position under the finger's id, so the map's size
    // is the number of fingers down.
    if (down) S().touches[finger] = p;
    else S().touches.erase(finger);
}

void Input::InjectControllerAdded(int id) {
    // A second pad with the same id would be out of reach, because FindPad stops at the first
    // match.
    if (FindPad(id)) return;
    Pad p;
    p.id = id;
    S().pads.push_back(p);
}

void Input::InjectControllerRemoved(int id) {
    auto& pads = S().pads;
    for (auto it = pads.begin(); it != pads.end(); ++it)
        if (it->id == id) {
            if (it->handle) SDL_GameControllerClose(it->handle);
            pads.erase(it);
            // Returning at once matters, as erase has invalidated the iterator.
            return;
        }
}

void Input::InjectPadButton(int id, PadButton b, bool down) {
    Pad* p = FindPad(id);
    const int i = static_cast<int>(b);
    // Buttons outside the enum's range and events from unknown pads are ignored before they can
    // index the arrays.
    if (!p || i < 0 || i >= kButtons) return;
    if (down && !p->held[i]) {
        p->held[i] = true;
        p->down[i] = true;
        ++p->downCount[i];
    } else if (!down && p->held[i]) {
        p->held[i] = false;
        p->up[i] = true;
    }
}

void Input::InjectPadAxis(int id, PadAxis a, float value) {
    Pad* p = FindPad(id);
    const int i = static_cast<int>(a);
    // NaN is refused here because std::clamp would let it through into the stored axis.
    if (!p || i < 0 || i >= kAxes || std::isnan(value)) return;
    p->axes[i] = std::clamp(value, -1.0f, 1.0f);
}

void Input::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN: InjectKey(static_cast<Key>(e.key.keysym.sym), true, e.key.repeat != 0); break;
        case SDL_KEYUP: InjectKey(static_cast<Key>(e.key.keysym.sym), false); break;
        case SDL_TEXTINPUT: InjectText(e.text.text); break;
        case SDL_MOUSEMOTION: InjectMouseMove({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Other mouse buttons map to -1, which InjectMouseButton ignores.
            const int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : e.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
            // Moving first puts the click where it happened, even if no motion event came before
            // it.
            InjectMouseMove({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
            InjectMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN);
            break;
        }
        case SDL_MOUSEWHEEL: {
            // With flipped scrolling SDL reports the opposite sign; multiplying by -1 gives both
            // settings the same meaning.
            const float dir = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            InjectScroll({e.wheel.preciseX * dir, e.wheel.preciseY * dir});
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL also turns the first finger into mouse events, which drive the pointer.
            const Vector2 size = LayoutSpace::WindowSize();
            // SDL gives finger positions as 0..1 of the window, so 0.5 on an 800 wide window
            // becomes 400.
            InjectTouch(static_cast<std::int64_t>(e.tfinger.fingerId), {e.tfinger.x * size.x, e.tfinger.y * size.y}, e.type != SDL_FINGERUP);
            break;
        }
        case SDL_CONTROLLERDEVICEADDED: {
            SDL_GameController* gc = SDL_GameControllerOpen(e.cdevice.which);
            if (!gc) break;
            // In the added event `which` is a device index, but later events carry the instance
            // id, so that id is what the pad is stored under.
            const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc));
            if (FindPad(id)) {
                // The pad is already listed with its own open handle; closing gives back the extra
                // one just opened.
                SDL_GameControllerClose(gc);
                break;
            }
            InjectControllerAdded(id);
            // Set after the insert because InjectControllerAdded stores a pad without a handle;
            // the lookup finds the entry it just made.
            FindPad(id)->handle = gc;
            break;
        }
        case SDL_CONTROLLERDEVICEREMOVED: InjectControllerRemoved(e.cdevice.which); break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            InjectPadButton(e.cbutton.which, static_cast<PadButton>(e.cbutton.button), e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_CONTROLLERAXISMOTION:
            // The lowest raw value, -32768, divides to slightly below -1 and is brought back to
            // -1.
            InjectPadAxis(e.caxis.which, static_cast<PadAxis>(e.caxis.axis), std::max(-1.0f, e.caxis.value / 32767.0f));
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Keys released while another window had focus would otherwise stay held.
                std::vector<std::int32_t> held(S().held.begin(), S().held.end());
                // Runs over a copy, because InjectKey erases from the held set during the loop.
                // Each release also leaves its `up` entry for this frame.
                for (auto k : held) InjectKey(static_cast<Key>(k), false);
                for (int b = 0; b < 3; ++b) InjectMouseButton(b, false);
            }
            break;
        default: break;
    }
}

}  // namespace engine
