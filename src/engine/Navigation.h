#pragma once
#include "engine/Object.h"

namespace engine {

class GameObject;
class Selectable;

// Keyboard and gamepad navigation on top of the event system: the event system owns the one
// selected object and turns the axes "Horizontal" and "Vertical" (arrows, d-pad, left stick past
// its dead zone, with repeat) into moves; selectables follow their links or the geometric search.
// This service adds what the screens need around it, once a frame (Update, from the frame loop or
// a long-lived component):
//   - switching navigation off and on (no moves, no submit or cancel while off);
//   - the scope: the topmost open panel; the geometric search looks only inside it;
//   - the cursor hides while the keyboard or a pad drives and shows again when the mouse moves;
//   - a highlight on the selected control (its Selected colour, and the Highlight hook).
class Navigation {
public:
    static bool Enabled();
    static void SetEnabled(bool enabled);
    // Whether keys and pads hide the cursor (it shows on the next mouse movement).
    static bool HideCursor();
    static void SetHideCursor(bool hide);

    // The panel whose selectables the search considers; null for the whole screen.
    static GameObject* Scope();
    static void SetScope(GameObject* panel);

    // The selected control, if it is a selectable.
    static Selectable* Selected();
    static void Select(Selectable* selectable);

    // A frame (say a RoundedImage ring on a top canvas) laid over the selected control while the
    // keys or a pad drive, `margin` units around it; hidden while the mouse drives.
    static void SetHighlight(GameObject* frame, float margin = 6.0f);
    static GameObject* Highlight();
    // True after the keys or a pad moved, false after the mouse moved.
    static bool KeysDriving();
    // As if the keys had just moved (a screenshot of the focus, say); the next mouse movement ends it.
    static void SetKeysDriving(bool driving);

    // Runs once a frame, after the event system: cursor visibility and the highlight.
    static void Update();
    static void Reset();
};

}  // namespace engine
