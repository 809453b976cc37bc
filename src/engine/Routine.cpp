/*
 * Runs coroutine-based routines one step at a time. The runner resumes its innermost coroutine,
 * awaited children hand control back to their parent as they end, and the wait each awaitable
 * builds tells when the next resume is due. Handles find their runner by id in the owner's list.
 */
#include "engine/Routine.h"

#include <string>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {

namespace detail {

bool RoutineWait::Ready() const {
    switch (kind) {
        case Kind::None: return true;
        // Strictly later, so a routine that suspends in a frame is not due again in that same
        // frame.
        case Kind::Frame: return Time::FrameCount() > frame;
        // A little slack so that frames summing to the wait in floating point still end it.
        case Kind::Seconds: return Time::Now() >= until - 1e-6;
        case Kind::UnscaledSeconds: return Time::UnscaledNow() >= until - 1e-6;
        case Kind::Until: return !condition || condition();
    }
    return true;
}

// Returning the parent continues it within the same resume, so a child's end costs no extra frame.
// Without a parent, the no-op handle returns control to Resume.
std::coroutine_handle<> PromiseBase::Finish() noexcept {
    if (parent) {
        runner->current = parent;
        return parent;
    }
    return std::noop_coroutine();
}

void RoutineRunner::Resume() {
    if (done || !current) return;
    // While this is set, Stop only leaves a request, because a coroutine frame must not be
    // destroyed while it executes.
    running = true;
    current.resume();
    running = false;
    auto root = routine.GetHandle();
    if (root && root.done()) {
        done = true;
        // A child's exception is rethrown in its awaiting parent, so only one that escapes the
        // root arrives here.
        if (auto error = root.promise().error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                Log::Error(std::string("routine failed: ") + e.what());
            } catch (...) {
                Log::Error("routine failed");
            }
        }
    }
    if (stopRequested) done = true;
    if (done) {
        current = {};
        routine.Reset();
    }
}

void RoutineRunner::Stop() {
    if (done) return;
    if (running) {
        stopRequested = true;
        return;
    }
    done = true;
    current = {};
    routine.Reset();
}

}  // namespace detail

detail::RoutineWait WaitSeconds::Make() const {
    detail::RoutineWait w;
    w.kind = detail::RoutineWait::Kind::Seconds;
    w.until = Time::Now() + seconds_;
    return w;
}

detail::RoutineWait WaitSecondsUnscaled::Make() const {
    detail::RoutineWait w;
    w.kind = detail::RoutineWait::Kind::UnscaledSeconds;
    w.until = Time::UnscaledNow() + seconds_;
    return w;
}

detail::RoutineWait NextFrame::Make() const {
    detail::RoutineWait w;
    w.kind = detail::RoutineWait::Kind::Frame;
    w.frame = Time::FrameCount();
    return w;
}

RoutineHandle::RoutineHandle(Component* owner, std::uint64_t id) : owner_(owner), id_(id) {}

Component* RoutineHandle::Owner() const { return owner_.Get(); }

bool RoutineHandle::IsRunning() const {
    Component* owner = owner_.Get();
    if (!owner || id_ == 0) return false;
    for (auto& r : owner->routines_)
        if (r->id == id_) return !r->done;
    return false;
}

}  // namespace engine
