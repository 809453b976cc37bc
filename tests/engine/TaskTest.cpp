/*
 * Checks tasks, the routines that await them and the main-thread queue, with the world's step as
 * the clock. A worker's result, its continuation and a posted call wait until World::Step runs
 * them on the main thread, so a test first waits for the workers and then steps. Tasks completed
 * by hand with SetResult or SetError need no worker. The fixture resets the shared world around
 * each test.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/Task.h"
#include "engine/World.h"

using namespace engine;

namespace {

struct Host : Component {};

class TaskTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Instance().Reset();
        Log::SetSink([](Log::Level, std::string_view) {});
    }
    void TearDown() override {
        // Workers must have finished before the reset, or one could still be running when the next
        // test starts.
        WaitForBackgroundWork();
        World::Instance().Reset();
        Log::SetSink({});
    }
};

TEST_F(TaskTest, WorkerResultsArriveOnlyThroughTheFrameQueue) {
    const auto mainThread = std::this_thread::get_id();
    std::thread::id workerThread;
    auto task = Task<int>::Run([&workerThread] {
        workerThread = std::this_thread::get_id();
        return 6 * 7;
    });
    std::thread::id continuationThread;
    int seen = 0;
    task.Then([&](const Task<int>& t) {
        continuationThread = std::this_thread::get_id();
        seen = t.Result();
    });
    WaitForBackgroundWork();
    EXPECT_FALSE(task.IsDone());  // finished on the worker, not yet handed over
    World::Instance().Step(0.016f);
    ASSERT_TRUE(task.Succeeded());
    EXPECT_EQ(task.Result(), 42);
    EXPECT_EQ(seen, 42);
    EXPECT_NE(workerThread, mainThread);
    EXPECT_EQ(continuationThread, mainThread);
}

TEST_F(TaskTest, ErrorsAreKeptWithTheirMessage) {
    // A lambda that only throws would deduce void, so its return type is written out to match the
    // task's string.
    auto failed = Task<std::string>::Run([]() -> std::string { throw std::runtime_error("disk full"); });
    auto plain = Task<void>::Run([] {});
    WaitForBackgroundWork();
    World::Instance().Step(0.016f);
    EXPECT_TRUE(failed.IsFaulted());
    EXPECT_EQ(failed.Error(), "disk full");
    EXPECT_THROW(failed.Result(), std::runtime_error);
    EXPECT_TRUE(plain.Succeeded());

    Task<int> pending;
    // Reading too early is a logic_error, unlike the runtime_error of a failed task.
    EXPECT_THROW(pending.Result(), std::logic_error);
    pending.SetError("timed out");
    pending.SetResult(5);  // the first completion wins
    EXPECT_EQ(pending.Error(), "timed out");
    EXPECT_EQ(Task<int>::FromError("nope").Error(), "nope");
}

// The tasks are taken by value, so the suspended coroutine keeps its own copies even when the
// caller passed temporaries. Copies share one state, which is how a later SetResult reaches the
// routine. The log is only pointed to and must outlive the routine.
Routine AwaitBoth(Task<int> good, Task<int> bad, std::vector<std::string>* log) {
    const int value = co_await good;
    log->push_back("value " + std::to_string(value));
    try {
        co_await bad;
    } catch (const std::exception& e) {
        log->push_back(std::string("error ") + e.what());
    }
}

TEST_F(TaskTest, RoutinesAwaitTasks) {
    std::vector<std::string> log;
    auto* host = GameObject::Create("Host")->AddComponent<Host>();
    Task<int> good;
    Task<int> bad;
    host->StartRoutine(AwaitBoth(good, bad, &log));
    World::Instance().Step(0.016f);
    EXPECT_TRUE(log.empty());
    good.SetResult(7);
    bad.SetError("offline");
    // One step carries the routine through both awaits, since bad is already done when the routine
    // gets to it.
    World::Instance().Step(0.016f);
    EXPECT_EQ(log, (std::vector<std::string>{"value 7", "error offline"}));

    // A task done already does not make the routine wait.
    log.clear();
    host->StartRoutine(AwaitBoth(Task<int>::FromResult(1), Task<int>::FromError("x"), &log));
    EXPECT_EQ(log, (std::vector<std::string>{"value 1", "error x"}));
}

TEST_F(TaskTest, QueueKeepsOrderDefersLatePostsAndSurvivesAFailure) {
    std::vector<int> ran;
    MainThreadQueue::Post([&] { ran.push_back(1); });
    MainThreadQueue::Post([] { throw std::runtime_error("bad report"); });
    MainThreadQueue::Post([&] {
        ran.push_back(2);
        MainThreadQueue::Post([&] { ran.push_back(3); });  // next frame
    });
    // The throwing entry costs only itself: 1 and 2 run in this step, while 3 was posted during it
    // and waits for the next.
    World::Instance().Step(0.016f);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    World::Instance().Step(0.016f);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

}  // namespace
