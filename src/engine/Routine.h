#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "engine/Object.h"

namespace engine {

class Component;

namespace detail {

// What a suspended routine waits for; checked once per frame in the routine pass.
struct RoutineWait {
    enum class Kind { None, Frame, Seconds, UnscaledSeconds, Until };
    Kind kind = Kind::None;
    double until = 0.0;
    std::uint64_t frame = 0;
    std::function<bool()> condition;

    bool Ready() const;
};

struct RoutineRunner;

struct PromiseBase {
    RoutineRunner* runner = nullptr;   // the top-level routine this frame runs under
    std::coroutine_handle<> parent;     // the routine awaiting this one, if any
    std::exception_ptr error;

    std::suspend_always initial_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { error = std::current_exception(); }

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> self) noexcept {
            return self.promise().Finish();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }

    std::coroutine_handle<> Finish() noexcept;  // hands control back to the parent, or to the runner
};

template <class T>
struct Promise;

}  // namespace detail

// A routine: a timed multi-frame sequence written as a C++20 coroutine. Start one with
// Component::StartRoutine; inside, co_await WaitSeconds(s), NextFrame(), WaitUntil(pred), a Task<T>
// or another routine (RoutineOf<T> gives its co_return value). A routine owns its coroutine frame:
// destroying it (owner destroyed, object deactivated, StopRoutine) destroys the frame and its locals.
template <class T = void>
class [[nodiscard]] BasicRoutine {
public:
    using promise_type = detail::Promise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    BasicRoutine() = default;
    explicit BasicRoutine(Handle h) : handle_(h) {}
    BasicRoutine(BasicRoutine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    BasicRoutine& operator=(BasicRoutine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    BasicRoutine(const BasicRoutine&) = delete;
    BasicRoutine& operator=(const BasicRoutine&) = delete;
    ~BasicRoutine() { Reset(); }

    void Reset() {
        if (handle_) std::exchange(handle_, {}).destroy();
    }
    bool Valid() const { return static_cast<bool>(handle_); }
    Handle GetHandle() const { return handle_; }

    // Awaiting a routine runs it inside the awaiting one (same owner) and resumes after it ends.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> awaiting) noexcept;
    T await_resume();

private:
    Handle handle_;
};

using Routine = BasicRoutine<void>;
template <class T>
using RoutineOf = BasicRoutine<T>;

namespace detail {

template <class T>
struct Promise : PromiseBase {
    std::optional<T> value;
    BasicRoutine<T> get_return_object() { return BasicRoutine<T>(std::coroutine_handle<Promise>::from_promise(*this)); }
    template <class U>
    void return_value(U&& v) { value.emplace(std::forward<U>(v)); }
};

template <>
struct Promise<void> : PromiseBase {
    BasicRoutine<void> get_return_object() {
        return BasicRoutine<void>(std::coroutine_handle<Promise>::from_promise(*this));
    }
    void return_void() {}
};

// One top-level routine started on a component.
struct RoutineRunner {
    Routine routine;
    std::coroutine_handle<> current;  // the innermost routine to resume
    RoutineWait wait;
    std::uint64_t id = 0;
    bool running = false;
    bool stopRequested = false;
    bool done = false;

    void Resume();  // resumes `current` once; ends the routine when it finished or was stopped
    void Stop();    // ends it now, or after it suspends when it is the one running
};

// Sets what the routine that is suspending waits for.
template <class P>
void SuspendOn(std::coroutine_handle<P> h, RoutineWait wait) {
    RoutineRunner* runner = h.promise().runner;
    runner->current = h;
    runner->wait = std::move(wait);
}

}  // namespace detail

template <class T>
template <class P>
std::coroutine_handle<> BasicRoutine<T>::await_suspend(std::coroutine_handle<P> awaiting) noexcept {
    auto& child = handle_.promise();
    child.runner = awaiting.promise().runner;
    child.parent = awaiting;
    child.runner->current = handle_;
    child.runner->wait = {};
    return handle_;
}

template <class T>
T BasicRoutine<T>::await_resume() {
    if (!handle_) {
        if constexpr (std::is_void_v<T>) return;
        else throw std::logic_error("awaited an empty routine");
    }
    auto& p = handle_.promise();
    if (p.error) std::rethrow_exception(p.error);
    if constexpr (!std::is_void_v<T>) return std::move(*p.value);
}

// A handle to a started routine, for StopRoutine and IsRunning.
class RoutineHandle {
public:
    RoutineHandle() = default;
    RoutineHandle(Component* owner, std::uint64_t id);
    bool IsRunning() const;
    std::uint64_t Id() const { return id_; }
    Component* Owner() const;

private:
    Ref<Component> owner_;
    std::uint64_t id_ = 0;
};

// Awaitables. Seconds are scaled time (the game's clock); *Unscaled ignore the time scale.
struct WaitSeconds {
    explicit WaitSeconds(double seconds) : seconds_(seconds) {}
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) const { detail::SuspendOn(h, Make()); }
    void await_resume() const noexcept {}
    detail::RoutineWait Make() const;
    double seconds_;
};

struct WaitSecondsUnscaled {
    explicit WaitSecondsUnscaled(double seconds) : seconds_(seconds) {}
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) const { detail::SuspendOn(h, Make()); }
    void await_resume() const noexcept {}
    detail::RoutineWait Make() const;
    double seconds_;
};

// Resumes in the next frame's routine pass.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) const { detail::SuspendOn(h, Make()); }
    void await_resume() const noexcept {}
    detail::RoutineWait Make() const;
};

// Continues at once when the condition already holds, else tests it once per frame.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> condition) : condition_(std::move(condition)) {}
    bool await_ready() const { return condition_(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        detail::RoutineWait w;
        w.kind = detail::RoutineWait::Kind::Until;
        w.condition = std::move(condition_);
        detail::SuspendOn(h, std::move(w));
    }
    void await_resume() const noexcept {}
    std::function<bool()> condition_;
};

inline WaitUntil WaitWhile(std::function<bool()> condition) {
    return WaitUntil([c = std::move(condition)] { return !c(); });
}

}  // namespace engine
