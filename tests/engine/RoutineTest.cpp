/*
 * Drives coroutine routines by stepping the world by hand and compares what they wrote to a log.
 * StartRoutine runs a body at once up to its first wait, and later steps resume it when that wait
 * is over. A routine can await another, which passes its value or its exception back to the
 * caller. The tests also end routines by stopping them, deactivating their object or destroying
 * their owner, and count destroyed guards to see that the coroutine frames went with them.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"

using namespace engine;

namespace {

// Adds nothing to Component; it serves as an owner for routines.
struct Host : Component {};

// Counts how many frames were torn down: each routine frame holds one.
struct Guard {
    // A guard is a local of the coroutine body, so it lives in the coroutine frame and counts once
    // when the body ends or the suspended frame is destroyed. A body that never began has built no
    // guard and adds nothing.
    explicit Guard(int* counter) : counter_(counter) {}
    Guard(const Guard&) = delete;
    ~Guard() { ++*counter_; }
    int* counter_;
};

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Instance().Reset();
        // The sink captures this fixture, so TearDown has to remove it before the fixture goes
        // away.
        Log::SetSink([this](Log::Level, std::string_view line) { logged.emplace_back(line); });
        host = GameObject::Create("Host")->AddComponent<Host>();
    }
    void TearDown() override {
        // The world is reset while the counters and logs still exist, because suspended routines
        // hold pointers to them.
        World::Instance().Reset();
        Log::SetSink({});
    }
    void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) World::Instance().Step(dt);
    }
    Host* host = nullptr;
    int torn = 0;  // outlives the routines that count into it
    // Written by the routines themselves, while logged receives the lines sent to the engine's
    // log.
    std::vector<std::string> log;
    std::vector<std::string> logged;
};

// The arguments are pointers kept in the coroutine frame, so what they point to must outlive the
// routine. Reading the flag through its pointer lets the test change it after the start.
Routine Steps(std::vector<std::string>* log, const bool* flag) {
    log->push_back("start");
    co_await WaitSeconds(0.5);
    log->push_back("half");
    co_await NextFrame();
    log->push_back("next");
    co_await WaitUntil([flag] { return *flag; });
    log->push_back("flag");
}

TEST_F(RoutineTest, WaitsForSecondsFramesAndConditionsAcrossFrames) {
    bool flag = false;
    auto handle = host->StartRoutine(Steps(&log, &flag));
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));  // runs at once up to its first wait
    // Four frames make 0.4 s, still short of the half second.
    Frames(4);
    EXPECT_EQ(log.size(), 1u);
    Frames(1);  // five frames of 0.1 s make the half second
    EXPECT_EQ(log.back(), "half");
    Frames(1);
    EXPECT_EQ(log.back(), "next");
    Frames(3);
    EXPECT_EQ(log.back(), "next");
    EXPECT_TRUE(handle.IsRunning());
    flag = true;
    Frames(1);
    EXPECT_EQ(log.back(), "flag");
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(host->RunningRoutineCount(), 0u);
}

RoutineOf<int> Answer(int* torn) {
    Guard g(torn);
    co_await NextFrame();
    co_return 42;
}

Routine Caller(std::vector<std::string>* log, int* torn) {
    Guard g(torn);
    // The inner routine starts inside this await and suspends. When it returns 42 in the next
    // frame, this body continues in that same frame, and the inner frame is freed at the end of
    // the statement.
    const int value = co_await Answer(torn);
    log->push_back("got " + std::to_string(value));
    co_await WaitSeconds(10);
    log->push_back("never");
}

TEST_F(RoutineTest, AwaitedRoutineHandsBackItsValue) {
    host->StartRoutine(Caller(&log, &torn));
    EXPECT_TRUE(log.empty());
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"got 42"}));
    EXPECT_EQ(torn, 1);  // the inner frame is gone, the outer one waits
}

TEST_F(RoutineTest, DestroyingTheOwnerEndsItsRoutinesAndFreesTheirFrames) {
    host->StartRoutine(Caller(&log, &torn));  // suspended inside the awaited routine
    GameObject::Destroy(host->Owner());
    Frames(1);  // the owner dies at the end of this frame; the inner wait was due in it
    EXPECT_EQ(torn, 2);
    // 200 frames are 20 s, well past the ten-second wait, so a routine that had survived would
    // have logged again.
    Frames(200);
    EXPECT_EQ(log, (std::vector<std::string>{"got 42"}));
}

TEST_F(RoutineTest, DeactivatingTheObjectEndsRoutinesAndInactiveObjectsStartNone) {
    auto* parent = GameObject::Create("Parent");
    // Puts the host below a parent, so that the deactivation reaches it from an ancestor.
    host->Owner()->SetParent(parent);
    auto handle = host->StartRoutine(Caller(&log, &torn));
    parent->SetActive(false);
    // No frame has been stepped yet: deactivation frees both coroutine frames at once, whereas
    // Destroy waits for the end of a frame.
    EXPECT_EQ(torn, 2);
    EXPECT_FALSE(handle.IsRunning());
    // Activating the parent again does not bring ended routines back.
    parent->SetActive(true);
    Frames(3);
    EXPECT_TRUE(log.empty());

    parent->SetActive(false);
    EXPECT_FALSE(host->StartRoutine(Caller(&log, &torn)).IsRunning());
    EXPECT_EQ(torn, 2);  // never started, but its frame was freed
    EXPECT_EQ(host->RunningRoutineCount(), 0u);
}

// The name is taken by value so that the coroutine frame owns a copy. A reference to the caller's
// temporary would dangle after the first wait.
Routine Ticker(std::vector<std::string>* log, std::string name) {
    for (int i = 0;; ++i) {
        log->push_back(name + std::to_string(i));
        co_await NextFrame();
    }
}

Routine StopsEverything(Host* host, std::vector<std::string>* log) {
    co_await NextFrame();
    log->push_back("stopping");
    // The body is still running when it stops itself, so the call returns here and the stop takes
    // effect at the next wait.
    host->StopAllRoutines();
    co_await NextFrame();  // suspends once more, then its frame goes
    log->push_back("after stop");
}

TEST_F(RoutineTest, StopOneStopAllAndARoutineThatStopsItself) {
    auto a = host->StartRoutine(Ticker(&log, "a"));
    auto b = host->StartRoutine(Ticker(&log, "b"));
    Frames(1);
    host->StopRoutine(a);
    Frames(1);
    // The first pair comes from the starts and the second from one frame, in starting order; after
    // a is stopped, b2 follows alone.
    EXPECT_EQ(log, (std::vector<std::string>{"a0", "b0", "a1", "b1", "b2"}));
    EXPECT_FALSE(a.IsRunning());
    EXPECT_TRUE(b.IsRunning());

    log.clear();
    host->StartRoutine(StopsEverything(host, &log));
    Frames(3);
    // In the first frame b resumes before the newer routine, which gives b3, and is then stopped
    // along with it. The other two frames add nothing.
    EXPECT_EQ(log, (std::vector<std::string>{"b3", "stopping"}));
    EXPECT_EQ(host->RunningRoutineCount(), 0u);
}

// Waits a frame before throwing, so the error arises on a resume and not inside StartRoutine.
RoutineOf<int> Fails() {
    co_await NextFrame();
    throw std::runtime_error("broken");
}

Routine Catches(std::vector<std::string>* log) {
    try {
        co_await Fails();
    } catch (const std::exception& e) {
        log->push_back(std::string("caught ") + e.what());
    }
    co_await Fails();  // uncaught: the routine ends and the error is logged
    log->push_back("never");
}

TEST_F(RoutineTest, ErrorsReachTheAwaitingRoutineOrTheLog) {
    auto handle = host->StartRoutine(Catches(&log));
    host->StartRoutine(Ticker(&log, "t"));
    Frames(2);
    // In frame one the first failure is caught and the second await begins. In frame two that one
    // fails uncaught and ends the routine, yet the ticker still logs t2.
    EXPECT_EQ(log, (std::vector<std::string>{"t0", "caught broken", "t1", "t2"}));
    EXPECT_FALSE(handle.IsRunning());
    // The caught error leaves no line in the engine's log.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("broken"), std::string::npos);
}

TEST_F(RoutineTest, SecondsFollowTheTimeScaleUnlessUnscaled) {
    struct Local {
        static Routine Scaled(std::vector<std::string>* log) {
            co_await WaitSeconds(1);
            log->push_back("scaled");
        }
        static Routine Unscaled(std::vector<std::string>* log) {
            co_await WaitSecondsUnscaled(1);
            log->push_back("unscaled");
        }
    };
    Time::SetTimeScale(0.5f);
    host->StartRoutine(Local::Scaled(&log));
    host->StartRoutine(Local::Unscaled(&log));
    // Ten frames are 1 s of real time but 0.5 s at half scale; the scaled wait needs twenty.
    Frames(10);
    EXPECT_EQ(log, (std::vector<std::string>{"unscaled"}));
    Frames(10);
    EXPECT_EQ(log, (std::vector<std::string>{"unscaled", "scaled"}));
}

// Depth 3 builds four nested coroutine frames. The innermost logs d0 in frames 1 to 3, then its
// caller logs d1 in frames 4 to 6, and so on outwards.
Routine Chain(std::vector<std::string>* log, int* torn, int depth) {
    Guard g(torn);
    if (depth > 0) co_await Chain(log, torn, depth - 1);
    for (int i = 0; i < 3; ++i) {
        co_await NextFrame();
        log->push_back("d" + std::to_string(depth));
    }
}

Routine KillsOwnObject(Host* host, std::vector<std::string>* log, int* torn) {
    Guard g(torn);
    co_await NextFrame();
    GameObject::Destroy(host->Owner());
    co_await NextFrame();  // the owner is gone by now: this frame is destroyed, never resumed
    log->push_back("after own destroy");
}

// Every way a routine can end, at every depth of a chain of awaited routines: each frame is freed
// exactly once and nothing runs afterwards (AddressSanitizer watches for use after free and leaks).
TEST_F(RoutineTest, FramesAreFreedOnceAndNeverResumedAfterTheirEnd) {
    enum class End { StopOne, StopAll, Deactivate, DestroyOwner, DestroyObject };
    for (End end : {End::StopOne, End::StopAll, End::Deactivate, End::DestroyOwner, End::DestroyObject}) {
        // Stopping after 0 to 2 frames catches the chain waiting at depth 0, after 3 to 5 at depth
        // 1, and after 6 or 7 at depth 2, when two guards are already gone.
        for (int frames = 0; frames < 8; ++frames) {
            // The reset comes before the counter is cleared, so that routines left from the round
            // before cannot count into this one.
            World::Instance().Reset();
            torn = 0;
            log.clear();
            auto* object = GameObject::Create("Owner");
            auto* owner = object->AddComponent<Host>();
            auto handle = owner->StartRoutine(Chain(&log, &torn, 3));
            Frames(frames);
            const std::size_t seen = log.size();
            switch (end) {
                case End::StopOne: owner->StopRoutine(handle); break;
                case End::StopAll: owner->StopAllRoutines(); break;
                case End::Deactivate: object->SetActive(false); break;
                case End::DestroyOwner: GameObject::Destroy(owner); break;
                case End::DestroyObject: GameObject::Destroy(object); break;
            }
            // The two destroys act at the end of the next frame, so the chain may still be resumed
            // in it. The other three end it on the spot, and not one more line is allowed.
            const bool deferred = end == End::DestroyOwner || end == End::DestroyObject;
            Frames(20);
            // Four guards for four depths: fewer would mean a frame was left behind, more that one
            // was torn down twice.
            EXPECT_EQ(torn, 4) << static_cast<int>(end) << " after " << frames;
            EXPECT_LE(log.size(), seen + (deferred ? 2u : 0u));  // a destroy lets the current frame finish
            // A deactivated component still exists and can be asked; after the destroy cases the
            // owner pointer would dangle.
            if (end == End::Deactivate) {
                EXPECT_EQ(owner->RunningRoutineCount(), 0u);
            }
        }
    }

    World::Instance().Reset();
    torn = 0;
    log.clear();
    auto* self = GameObject::Create("Self")->AddComponent<Host>();
    self->StartRoutine(KillsOwnObject(self, &log, &torn));
    Frames(5);
    EXPECT_EQ(torn, 1);
    EXPECT_TRUE(log.empty());
}

// The README's hint panel: a routine that fades a group in, waits, fades it out and hides the panel.
struct Hint : Component {
    CanvasGroup* group = nullptr;
    void Start() override { StartRoutine(ShowThenHide(this)); }
    // A static function keeps self as a plain pointer in the coroutine frame. It stays usable
    // because destroying the component ends the routine.
    static Routine ShowThenHide(Hint* self) {
        co_await WaitSeconds(1.0);
        // The fade is not awaited, so it runs beside the next wait: the three seconds count from
        // its start, not its end.
        Tweens::Fade(self->group, 1.0f, 0.25f);
        co_await WaitSeconds(3.0);
        // Hiding waits for the fade to complete. Deactivating the panel right here would hide it
        // before it had faded.
        Tweens::Fade(self->group, 0.0f, 0.25f).OnComplete([self] { self->Owner()->SetActive(false); });
    }
};

TEST_F(RoutineTest, RoutineDrivesGroupFades) {
    auto* panel = GameObject::Create("Hint");
    auto* group = panel->AddComponent<CanvasGroup>();
    group->SetAlpha(0);
    panel->AddComponent<Hint>()->group = group;
    // Steps of 0.125 s add up exactly in binary. The fade in starts at 1 s, the fade out at 4 s,
    // and the panel is hidden about 0.25 s later, before the last check at 4.5 s.
    World::Instance().Advance(1.0f, 0.125f);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
    World::Instance().Advance(0.5f, 0.125f);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
    World::Instance().Advance(2.5f, 0.125f);  // 4 s: the three-second wait began at the first Start
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
    World::Instance().Advance(0.5f, 0.125f);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
    EXPECT_FALSE(panel->ActiveSelf());
}

}  // namespace
