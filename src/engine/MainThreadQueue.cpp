/*
 * Collects callbacks from any thread under a mutex and runs them in batches on the thread that
 * calls Drain.
 */
#include "engine/MainThreadQueue.h"

#include <mutex>
#include <utility>
#include <vector>

#include "engine/Log.h"

namespace engine {

namespace {
struct Queue {
    std::mutex mutex;
    std::vector<std::function<void()>> actions;
};
Queue& TheQueue() {
    // Never deleted: workers may still post while the program exits.
    static Queue* q = new Queue();
    return *q;
}
}  // namespace

void MainThreadQueue::Post(std::function<void()> action) {
    // An empty function would throw when called, so it is dropped here.
    if (!action) return;
    auto& q = TheQueue();
    std::lock_guard lock(q.mutex);
    q.actions.push_back(std::move(action));
}

std::size_t MainThreadQueue::Drain() {
    std::vector<std::function<void()>> batch;
    {
        auto& q = TheQueue();
        std::lock_guard lock(q.mutex);
        // Taking the whole list under the lock and running it afterwards lets an action call Post
        // without deadlock, and keeps posting threads from waiting on slow actions.
        batch.swap(q.actions);
    }
    for (auto& action : batch) {
        // One failing report must not lose the others.
        try {
            action();
        } catch (const std::exception& e) {
            Log::Error(std::string("main-thread action failed: ") + e.what());
        } catch (...) {
            Log::Error("main-thread action failed");
        }
    }
    // Actions that threw are counted too.
    return batch.size();
}

// Only a snapshot: other threads may post before the caller uses the number.
std::size_t MainThreadQueue::Pending() {
    auto& q = TheQueue();
    std::lock_guard lock(q.mutex);
    return q.actions.size();
}

void MainThreadQueue::Clear() {
    auto& q = TheQueue();
    std::lock_guard lock(q.mutex);
    q.actions.clear();
}

}  // namespace engine
