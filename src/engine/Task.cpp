/*
 * Runs background jobs on a small pool of threads created at the first call. RunOnWorker queues a
 * job, a worker takes the oldest one and runs it, and WaitForWorkers blocks until the count of
 * unfinished jobs is zero. One mutex guards the queue, the count and the stop flag.
 */
#include "engine/Task.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace engine::detail {

namespace {
class WorkerPool {
public:
    WorkerPool() {
        // 6 hardware threads give 3 workers, 16 give 4, and an unknown count, reported as 0, gives
        // 2.
        const unsigned n = std::clamp(std::thread::hardware_concurrency() / 2, 2u, 4u);
        for (unsigned i = 0; i < n; ++i) threads_.emplace_back([this] { Loop(); });
    }
    // Workers leave only once the queue is empty, so jobs already queued still run before the
    // joins return.
    ~WorkerPool() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (auto& t : threads_) t.join();
    }
    void Push(std::function<void()> job) {
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
            ++unfinished_;
        }
        wake_.notify_one();
    }
    // Must not be called from inside a job: that job counts as unfinished, so the wait would never
    // end.
    void WaitIdle() {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return unfinished_ == 0; });
    }

private:
    void Loop() {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
                if (jobs_.empty()) return;  // stopping, nothing left
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            // Runs without the lock, so other workers can take jobs meanwhile and a job may push
            // another.
            job();  // the job catches its own exceptions
            {
                std::lock_guard lock(mutex_);
                --unfinished_;
            }
            idle_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_;
    // Queued plus running jobs; an empty queue alone would not mean idle.
    std::size_t unfinished_ = 0;
    bool stopping_ = false;
};

WorkerPool& Pool() {
    static WorkerPool pool;
    return pool;
}
}  // namespace

void RunOnWorker(std::function<void()> job) { Pool().Push(std::move(job)); }
void WaitForWorkers() { Pool().WaitIdle(); }

}  // namespace engine::detail
