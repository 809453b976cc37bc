#pragma once
#include <cstdint>

namespace engine {

// Frame time as the game sees it. World::Step advances it once per frame; nothing in the game reads
// the wall clock. The game pauses by its own clock, so the time scale stays 1 unless set.
class Time {
public:
    static float DeltaTime();           // scaled length of this frame, seconds
    static float UnscaledDeltaTime();
    static double Now();                // scaled seconds since the world started
    static double UnscaledNow();
    static std::uint64_t FrameCount();  // frames stepped so far; the current frame during a step
    static float TimeScale();
    static void SetTimeScale(float scale);  // negative values count as 0

    // Called by World::Step at the start of a frame.
    static void BeginFrame(float unscaledDelta);
    static void Reset();
};

// A source of seconds. The Application steps the world with the real clock; tests use the virtual one
// (or call World::Step with a frame length directly).
class Clock {
public:
    virtual ~Clock() = default;
    virtual double Seconds() const = 0;
};

// The one place that reads the wall clock (monotonic).
class SteadyClock : public Clock {
public:
    double Seconds() const override;
};

class VirtualClock : public Clock {
public:
    double Seconds() const override { return seconds_; }
    void Advance(double seconds) { seconds_ += seconds; }
    void Set(double seconds) { seconds_ = seconds; }

private:
    double seconds_ = 0.0;
};

}  // namespace engine
