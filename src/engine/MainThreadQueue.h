#pragma once
#include <cstddef>
#include <functional>

namespace engine {

// Work done on other threads reports back only through this queue. World::Step drains it once per
// frame, at the start of the frame, so all game state is touched on the main thread.
class MainThreadQueue {
public:
    // Thread-safe. Actions posted while a drain runs wait for the next frame.
    static void Post(std::function<void()> action);
    // Runs the actions posted before this call, in order. Main thread only.
    static std::size_t Drain();
    static std::size_t Pending();
    static void Clear();
};

}  // namespace engine
