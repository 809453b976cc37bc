#pragma once
// Frames stepped the way the game's own loop steps them, for tests that build no window: the input
// of the frame reaches the event system and the world, then the frame's key and button downs and
// ups are forgotten. A key injected and released between two calls therefore drives exactly one
// frame, as on a desktop. Tests that open a window use RealInput instead.
//
//   engine::Input::InjectKey(engine::Key::Right, true);
//   engine::Input::InjectKey(engine::Key::Right, false);
//   StepFrames(1);     // the selection moves once
//   StepSeconds(0.5f); // and no further
#include <algorithm>

#include "engine/Application.h"
#include "engine/Input.h"

inline void StepFrames(int count, float frameLength = 1.0f / 60) {
    for (int i = 0; i < count; ++i) {
        engine::Application::StepWorld(frameLength);
        engine::Input::EndFrame();
    }
}

// `seconds` of virtual time in frames of `frameLength`, the last one shorter when it does not divide.
inline void StepSeconds(float seconds, float frameLength = 1.0f / 60) {
    if (!(frameLength > 0.0f)) frameLength = 1.0f / 60;
    double left = seconds;
    while (left > 1e-7) {
        const float frame = static_cast<float>(std::min<double>(frameLength, left));
        StepFrames(1, frame);
        left -= frame;
    }
}
