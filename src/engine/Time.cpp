/*
 * Keeps one process-wide frame clock in S(): BeginFrame advances it and the getters read the
 * stored values. A new time scale therefore first affects DeltaTime at the next BeginFrame.
 */
#include "engine/Time.h"

#include <chrono>

namespace engine {

namespace {
struct State {
    float delta = 0.0f;
    float unscaledDelta = 0.0f;
    double now = 0.0;
    double unscaledNow = 0.0;
    std::uint64_t frames = 0;
    float scale = 1.0f;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

float Time::DeltaTime() { return S().delta; }
float Time::UnscaledDeltaTime() { return S().unscaledDelta; }
double Time::Now() { return S().now; }
double Time::UnscaledNow() { return S().unscaledNow; }
std::uint64_t Time::FrameCount() { return S().frames; }
float Time::TimeScale() { return S().scale; }
// NaN fails the comparison too and becomes 0.
void Time::SetTimeScale(float scale) { S().scale = scale > 0.0f ? scale : 0.0f; }

void Time::BeginFrame(float unscaledDelta) {
    auto& s = S();
    if (!(unscaledDelta > 0.0f)) unscaledDelta = 0.0f;  // also NaN
    s.unscaledDelta = unscaledDelta;
    // A 0.5 s frame at scale 2 counts as 1.0 s; at scale 0 now stands still while unscaledNow
    // moves on.
    s.delta = unscaledDelta * s.scale;
    s.now += s.delta;
    s.unscaledNow += unscaledDelta;
    ++s.frames;
}

// This also puts the time scale back to 1.
void Time::Reset() { S() = State{}; }

double SteadyClock::Seconds() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace engine
