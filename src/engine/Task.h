#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/MainThreadQueue.h"
#include "engine/Routine.h"

namespace engine {

namespace detail {
// Runs jobs on a few worker threads. Joined at exit.
void RunOnWorker(std::function<void()> job);
// Blocks until every job handed to the workers has finished and posted its result (tests, shutdown).
void WaitForWorkers();

template <class T>
struct TaskState {
    using Value = std::conditional_t<std::is_void_v<T>, bool, T>;
    bool done = false;
    std::optional<Value> value;
    std::exception_ptr error;
    std::vector<std::function<void()>> continuations;

    void Finish() {
        done = true;
        auto list = std::move(continuations);
        for (auto& c : list) c();
    }
};
}  // namespace detail

// The result of work that finishes later: a value or an error. A Task is only ever completed on the
// main thread (work run with Task<T>::Run finishes on a worker, and the result is handed over through
// the MainThreadQueue at the start of a frame), so reading it never races. Copies share one state.
// Routines can `co_await` a task: they resume in the routine pass after it completes and get its value
// (or its exception thrown).
template <class T>
class Task {
public:
    using Value = typename detail::TaskState<T>::Value;

    Task() : state_(std::make_shared<detail::TaskState<T>>()) {}

    // Runs `work` on a worker thread. It must not touch game objects: only its result comes back.
    template <class F>
    static Task Run(F work) {
        Task task;
        auto state = task.state_;
        detail::RunOnWorker([state, work = std::move(work)]() mutable {
            std::optional<Value> value;
            std::exception_ptr error;
            try {
                if constexpr (std::is_void_v<T>) {
                    work();
                    value = true;
                } else {
                    value.emplace(work());
                }
            } catch (...) {
                error = std::current_exception();
            }
            MainThreadQueue::Post([state, value = std::move(value), error]() mutable {
                state->value = std::move(value);
                state->error = error;
                state->Finish();
            });
        });
        return task;
    }

    static Task FromResult(Value value) {
        Task t;
        t.state_->value.emplace(std::move(value));
        t.state_->done = true;
        return t;
    }
    static Task FromResult() requires std::is_void_v<T> { return FromResult(true); }
    static Task FromError(std::string message) { return FromException(std::make_exception_ptr(std::runtime_error(std::move(message)))); }
    static Task FromException(std::exception_ptr error) {
        Task t;
        t.state_->error = error;
        t.state_->done = true;
        return t;
    }

    // Completion from the main thread (for work polled by the frame loop). The first call wins.
    void SetResult(Value value) {
        if (state_->done) return;
        state_->value.emplace(std::move(value));
        state_->Finish();
    }
    void SetResult() requires std::is_void_v<T> { SetResult(true); }
    void SetError(std::string message) { SetException(std::make_exception_ptr(std::runtime_error(std::move(message)))); }
    void SetException(std::exception_ptr error) {
        if (state_->done) return;
        state_->error = error;
        state_->Finish();
    }

    bool IsDone() const { return state_->done; }
    bool IsFaulted() const { return state_->done && state_->error != nullptr; }
    bool Succeeded() const { return state_->done && !state_->error; }
    // The error's message, empty when none.
    std::string Error() const {
        if (!state_->error) return {};
        try {
            std::rethrow_exception(state_->error);
        } catch (const std::exception& e) {
            return e.what();
        } catch (...) {
            return "unknown error";
        }
    }
    std::exception_ptr Exception() const { return state_->error; }
    // The value; throws the task's error, or std::logic_error while not done.
    const Value& Result() const {
        if (!state_->done) throw std::logic_error("task not finished");
        if (state_->error) std::rethrow_exception(state_->error);
        return *state_->value;
    }

    // Called on the main thread when the task completes (at once when it has).
    void Then(std::function<void(const Task&)> continuation) {
        if (state_->done) {
            continuation(*this);
            return;
        }
        // Weak: a task nobody holds and that never finishes must not keep itself alive.
        std::weak_ptr<detail::TaskState<T>> weak = state_;
        state_->continuations.push_back([weak, continuation = std::move(continuation)] {
            if (auto state = weak.lock()) continuation(Task(state));
        });
    }

    // co_await inside a routine.
    bool await_ready() const noexcept { return state_->done; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) const {
        detail::RoutineWait w;
        w.kind = detail::RoutineWait::Kind::Until;
        w.condition = [state = state_] { return state->done; };
        detail::SuspendOn(h, std::move(w));
    }
    auto await_resume() const {
        if (state_->error) std::rethrow_exception(state_->error);
        if constexpr (std::is_void_v<T>) return;
        else return *state_->value;
    }

private:
    explicit Task(std::shared_ptr<detail::TaskState<T>> state) : state_(std::move(state)) {}
    std::shared_ptr<detail::TaskState<T>> state_;
};

// Waits (blocking) until all worker jobs are finished and their results posted; the next World::Step
// then delivers them. For tests and shutdown only.
inline void WaitForBackgroundWork() { detail::WaitForWorkers(); }

}  // namespace engine
