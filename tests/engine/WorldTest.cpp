/*
 * Checks the order of work inside one frame of the world and how the clock moves from frame to
 * frame. Components write a word into a shared log from each callback, and the test compares the
 * whole log after a step, so an extra or missing call fails as surely as a swapped one. The world
 * is a singleton, hence the reset on both sides of each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/MainThreadQueue.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/World.h"

using namespace engine;

namespace {

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override { World::Instance().Reset(); }
    void TearDown() override { World::Instance().Reset(); }
};

// Points at the running test's local log; it must be set before a component's callback can fire.
std::vector<std::string>* trace = nullptr;

struct Stepper : Component {
    float value = 0;
    void Start() override { trace->push_back("start"); }
    void Update() override {
        trace->push_back("update");
        // All four requests are made in the first Update, so the log shows which pass serves each:
        // the tween in the same frame before LateUpdate, the destruction and the layout after it.
        if (Time::FrameCount() == 1) {
            StartRoutine(Tick());
            Tweens::Float([this] { return value; }, [](float) { trace->push_back("tween"); }, 1.0f, 0.0f, this);
            GameObject::Destroy(Owner()->Child(0));
            Transform().SetSizeDelta({10, 10});
        }
    }
    void LateUpdate() override { trace->push_back("late"); }
    static Routine Tick() {
        // Suspends at once, so "routine" appears only in the second frame, between its update and
        // late passes.
        co_await NextFrame();
        trace->push_back("routine");
    }
};

struct Doomed : Component {
    void OnDestroy() override { trace->push_back("destroy"); }
};

struct Resized : Component {
    void OnRectTransformDimensionsChange() override { trace->push_back("layout"); }
};

TEST_F(WorldTest, OneFrameRunsItsPassesInOrder) {
    std::vector<std::string> log;
    trace = &log;
    auto* object = GameObject::Create("Object");
    GameObject::Create("Child", object)->AddComponent<Doomed>();
    object->AddComponent<Resized>();
    object->AddComponent<Stepper>();
    World::Instance().UpdateLayout();  // the first layout, before the frame
    log.clear();
    MainThreadQueue::Post([&] { log.push_back("queue"); });
    World::Instance().Step(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"queue", "start", "update", "tween", "late", "destroy", "layout"}));
    log.clear();
    World::Instance().Step(0.1f);
    // No second "start", and no "tween" either: the tween ended within its first frame.
    EXPECT_EQ(log, (std::vector<std::string>{"update", "routine", "late"}));
    trace = nullptr;
}

TEST_F(WorldTest, VirtualTimeAdvancesInWholeFrames) {
    World::Instance().Advance(1.0f, 0.3f);  // 0.3, 0.3, 0.3 and a last frame of 0.1
    EXPECT_EQ(Time::FrameCount(), 4u);
    EXPECT_NEAR(Time::Now(), 1.0, 1e-6);
    EXPECT_NEAR(Time::DeltaTime(), 0.1f, 1e-6f);

    Time::SetTimeScale(0.5f);
    // Half speed turns 0.2 into 0.1 of scaled time: 1.0 becomes 1.1, while unscaled time reaches
    // 1.2.
    World::Instance().Step(0.2f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.1f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.2f);
    EXPECT_NEAR(Time::Now(), 1.1, 1e-6);
    EXPECT_NEAR(Time::UnscaledNow(), 1.2, 1e-6);

    // A broken frame length never moves time backwards or poisons it.
    World::Instance().Step(-1.0f);
    World::Instance().Step(std::numeric_limits<float>::quiet_NaN());
    EXPECT_NEAR(Time::Now(), 1.1, 1e-6);
    // The two broken steps still count as frames: 4 + 1 + 2.
    EXPECT_EQ(Time::FrameCount(), 7u);

    VirtualClock clock;
    clock.Advance(2.5);
    EXPECT_DOUBLE_EQ(clock.Seconds(), 2.5);
}

}  // namespace
