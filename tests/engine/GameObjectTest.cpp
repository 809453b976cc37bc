/*
 * Pins down when components wake, start, update and die, and how screens replace each other.
 * Recorder hooks append to one shared list. A typical test builds objects, clears the entries made
 * so far, steps the world by a 16 ms frame and compares the list with the exact order expected.
 * World, registered screens and list outlive a single test, so the fixture clears them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Screens.h"
#include "engine/World.h"

using namespace engine;

namespace {

// One list for all recorders, so its order is the order of calls across objects. It holds plain
// strings and stays readable after the components are destroyed.
std::vector<std::string> events;

// Records every hook as "<name>.<Hook>".
struct Recorder : Component {
    explicit Recorder(std::string n) : name(std::move(n)) {}
    std::string name;
    void Awake() override { events.push_back(name + ".Awake"); }
    void OnEnable() override { events.push_back(name + ".OnEnable"); }
    void Start() override { events.push_back(name + ".Start"); }
    void Update() override { events.push_back(name + ".Update"); }
    void LateUpdate() override { events.push_back(name + ".LateUpdate"); }
    void OnDisable() override { events.push_back(name + ".OnDisable"); }
    void OnDestroy() override { events.push_back(name + ".OnDestroy"); }
};

// Looks up its sibling in Awake: only works when the whole screen is built before any Awake.
struct NeedsSibling : Component {
    bool found = false;
    // The parent is tested first, so on a root object this gives false and never follows a null
    // parent.
    void Awake() override { found = Owner()->Parent() && Owner()->Parent()->Find("Late") != nullptr; }
};

class GameObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Instance().Reset();
        Screens::ClearRegistered();
        // Cleared after the world reset, so entries logged by components that die in the reset are
        // wiped too.
        events.clear();
    }
    void TearDown() override {
        World::Instance().Reset();
        Screens::ClearRegistered();
    }
};

TEST_F(GameObjectTest, ScreenBuildWakesEverythingBeforeAnyStart) {
    NeedsSibling* probe = nullptr;
    Screens::Register("Main", 0, [&] {
        auto* root = GameObject::Create("Root");
        root->AddComponent<Recorder>("a");
        auto* child = GameObject::Create("Child", root);
        child->AddComponent<Recorder>("b");
        // Probe is created before Late, so it can find Late only if its Awake waits until the
        // whole build function has run.
        probe = GameObject::Create("Probe", root)->AddComponent<NeedsSibling>();
        GameObject::Create("Late", root);
    });
    ASSERT_TRUE(Screens::Load("Main"));
    EXPECT_TRUE(probe->found);
    // Awake and OnEnable run as a pair for one object before the next is reached. In Step, by
    // contrast, each phase passes over both objects before the next phase begins.
    EXPECT_EQ(events, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    events.clear();
    World::Instance().Step(0.016f);
    EXPECT_EQ(events, (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate",
                                                "b.LateUpdate"}));
}

TEST_F(GameObjectTest, RuntimeComponentWakesAtOnceAndStartsBeforeItsFirstUpdate) {
    auto* object = GameObject::Create("Object");
    World::Instance().Step(0.016f);
    // No screen is being built here, so Awake and OnEnable have run by the time AddComponent
    // returns.
    object->AddComponent<Recorder>("r");
    EXPECT_EQ(events, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    events.clear();
    World::Instance().Step(0.016f);
    EXPECT_EQ(events, (std::vector<std::string>{"r.Start", "r.Update", "r.LateUpdate"}));
}

// Adds a component to its own object from Update: the newcomer must not update in that frame.
struct Spawner : Component {
    void Update() override {
        if (!spawned) Owner()->AddComponent<Recorder>("late");
        spawned = true;
    }
    // Limits the spawning to one Recorder; without it each frame would add another.
    bool spawned = false;
};

TEST_F(GameObjectTest, ComponentAddedDuringUpdateStartsNextFrame) {
    GameObject::Create("Object")->AddComponent<Spawner>();
    World::Instance().Step(0.016f);
    // The newcomer woke inside Spawner's Update, and not even LateUpdate reached it in that frame.
    EXPECT_EQ(events, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
    events.clear();
    World::Instance().Step(0.016f);
    EXPECT_EQ(events, (std::vector<std::string>{"late.Start", "late.Update", "late.LateUpdate"}));
}

TEST_F(GameObjectTest, DisablingComponentOrObjectStopsUpdatesAndSendsHooks) {
    auto* parent = GameObject::Create("Parent");
    auto* child = GameObject::Create("Child", parent);
    auto* r = child->AddComponent<Recorder>("r");
    World::Instance().Step(0.016f);
    events.clear();

    r->SetEnabled(false);
    World::Instance().Step(0.016f);
    EXPECT_EQ(events, (std::vector<std::string>{"r.OnDisable"}));
    EXPECT_TRUE(child->ActiveInHierarchy());

    events.clear();
    r->SetEnabled(true);
    parent->SetActive(false);  // enabled, but the object is now inactive in the hierarchy
    EXPECT_FALSE(child->ActiveInHierarchy());
    // ActiveSelf is the child's own flag and stays true, while ActiveInHierarchy also depends on
    // the parents.
    EXPECT_TRUE(child->ActiveSelf());
    World::Instance().Step(0.016f);
    EXPECT_EQ(events, (std::vector<std::string>{"r.OnEnable", "r.OnDisable"}));

    events.clear();
    parent->SetActive(true);
    World::Instance().Step(0.016f);
    EXPECT_EQ(events, (std::vector<std::string>{"r.OnEnable", "r.Update", "r.LateUpdate"}));  // Start only once
}

TEST_F(GameObjectTest, InactiveObjectWakesOnlyWhenFirstActivated) {
    auto* object = GameObject::Create("Object");
    // Must come before AddComponent: on an active object the component would wake at once.
    object->SetActive(false);
    object->AddComponent<Recorder>("r");
    World::Instance().Step(0.016f);
    EXPECT_TRUE(events.empty());
    object->SetActive(true);
    World::Instance().Step(0.016f);
    EXPECT_EQ(events, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
}

TEST_F(GameObjectTest, DestroyIsDeferredToTheEndOfTheFrameAndRefsSeeIt) {
    auto* parent = GameObject::Create("Parent");
    parent->AddComponent<Recorder>("p");
    auto* child = GameObject::Create("Child", parent);
    auto* r = child->AddComponent<Recorder>("c");
    // A Ref does not keep its target alive and reads as null once it is gone, where a raw pointer
    // would just go stale.
    Ref<GameObject> parentRef(parent);
    Ref<Recorder> childRef(r);
    World::Instance().Step(0.016f);
    events.clear();

    GameObject::Destroy(child);  // inside a doomed subtree: must not be deleted twice
    GameObject::Destroy(parent);
    GameObject::Destroy(parent);
    EXPECT_TRUE(parentRef.Alive());
    World::Instance().Step(0.016f);
    // Doomed objects still get the updates of their last frame. The teardown then goes parent
    // first, although the child was queued first, and each OnDestroy appears once despite the
    // repeated calls.
    EXPECT_EQ(events, (std::vector<std::string>{"p.Update", "c.Update", "p.LateUpdate", "c.LateUpdate", "p.OnDisable",
                                                "p.OnDestroy", "c.OnDisable", "c.OnDestroy"}));
    EXPECT_FALSE(parentRef.Alive());
    EXPECT_EQ(childRef.Get(), nullptr);
    EXPECT_EQ(World::Instance().Find("Parent"), nullptr);
}

TEST_F(GameObjectTest, DestroyingOneComponentKeepsTheObject) {
    auto* object = GameObject::Create("Object");
    auto* r = object->AddComponent<Recorder>("r");
    GameObject::Destroy(r);
    EXPECT_EQ(object->GetComponent<Recorder>(), nullptr);  // already gone for lookups
    World::Instance().Step(0.016f);
    // No Start or Update appears: unlike the doomed objects in the test above, a component
    // destroyed on its own is left out of the step's updates and only torn down.
    EXPECT_EQ(events, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.OnDisable", "r.OnDestroy"}));
    EXPECT_TRUE(object->Components().empty());
}

TEST_F(GameObjectTest, HierarchyOrderFindAndReparent) {
    auto* root = GameObject::Create("Root");
    auto* a = GameObject::Create("A", root);
    auto* b = GameObject::Create("B", root);
    auto* c = GameObject::Create("C", root);
    GameObject::Create("Leaf", b);
    // A path given to an object starts below it, while a world path starts with the root's own
    // name. FindByName takes a bare name with no path.
    EXPECT_EQ(root->Find("B/Leaf"), b->Child(0));
    EXPECT_EQ(World::Instance().Find("Root/B/Leaf"), b->Child(0));
    EXPECT_EQ(World::Instance().FindByName("Leaf"), b->Child(0));
    EXPECT_EQ(root->Find("B/Missing"), nullptr);

    // The order goes from A, B, C to C, A, B here, then to C, B, A, and index 99 becomes the last
    // index, 2, which gives C, A, B.
    c->SetAsFirstSibling();
    EXPECT_EQ(root->Child(0), c);
    a->SetAsLastSibling();
    EXPECT_EQ(root->Child(2), a);
    b->SetSiblingIndex(99);  // clamped
    EXPECT_EQ(b->SiblingIndex(), 2u);

    root->SetActive(false);
    // B was inactive only through Root and its own flag is still on, so leaving Root is enough to
    // wake it.
    b->SetParent(nullptr);  // a root again: active again
    EXPECT_TRUE(b->ActiveInHierarchy());
    // Root's first child is C at this point. Hanging Root under it would close a loop, so the call
    // leaves Root where it was.
    root->SetParent(root->Child(0));  // no cycles
    EXPECT_EQ(root->Parent(), nullptr);
}

// A service that keeps one instance across screens.
struct Service : Singleton<Service> {
    int id = 0;
    void Awake() override {
        // A copy that cannot claim the slot leaves before logging, so the event stands for an
        // accepted instance only.
        if (!ClaimInstance()) return;
        events.push_back("service.Awake");
    }
};

TEST_F(GameObjectTest, ScreenSwitchKeepsServicesAndDestroysTheRest) {
    Screens::Register("First", 0, [] {
        GameObject::Create("Service")->AddComponent<Service>()->id = 1;
        GameObject::Create("Panel")->AddComponent<Recorder>("first");
    });
    Screens::Register("Second", 1, [] {
        GameObject::Create("Service")->AddComponent<Service>()->id = 2;  // the copy in this screen
        GameObject::Create("Panel")->AddComponent<Recorder>("second");
    });
    Screens::Load("First");
    World::Instance().Step(0.016f);
    // Held as a Ref so that a destroyed original would show up as null in the comparison below.
    Ref<Service> original(Service::Instance());
    events.clear();

    // Loads by the number given to Register, where the call above used the name.
    Screens::Load(1);
    World::Instance().Step(0.016f);
    EXPECT_EQ(Screens::CurrentName(), "Second");
    EXPECT_EQ(Service::Instance(), original.Get());
    // The id tells which service survived: 1 comes from the first screen, and the copy given 2 is
    // gone by the end of the step.
    EXPECT_EQ(Service::Instance()->id, 1);
    EXPECT_EQ(World::Instance().Roots().size(), 2u);  // the kept service and the new panel
    EXPECT_EQ(World::Instance().Find("Panel")->GetComponent<Recorder>()->name, "second");
    EXPECT_EQ(events[0], "first.OnDisable");
    EXPECT_EQ(events[1], "first.OnDestroy");
}

TEST_F(GameObjectTest, LoadDuringAStepHappensAtTheEndOfThatFrame) {
    struct Loader : Component {
        // The load is asked for while this object's own Update is running, so the switch has to
        // wait: destroying Loader at once would pull it out from under the call.
        void Update() override { Screens::Load("Next"); }
    };
    Screens::Register("Start", 0, [] { GameObject::Create("Loader")->AddComponent<Loader>(); });
    Screens::Register("Next", 1, [] { GameObject::Create("Next"); });
    Screens::Load("Start");
    World::Instance().Step(0.016f);
    EXPECT_EQ(Screens::CurrentName(), "Next");
    EXPECT_EQ(World::Instance().Find("Loader"), nullptr);
    EXPECT_FALSE(Screens::Load("Nowhere"));
}

TEST_F(GameObjectTest, AsyncLoadReportsProgressThenActivates) {
    Screens::Register("Old", 0, [] { GameObject::Create("Old")->AddComponent<Recorder>("old"); });
    Screens::Register("New", 1, [] { GameObject::Create("New")->AddComponent<Recorder>("new"); });
    Screens::Load("Old");
    World::Instance().Step(0.016f);
    events.clear();

    ScreenLoad load = Screens::LoadAsync("New");
    ASSERT_TRUE(load.Valid());
    // Held back before the first step, so that building the screen and activating it can be
    // checked apart.
    load.SetAllowActivation(false);
    bool completed = false;
    load.OnCompleted([&] { completed = true; });
    EXPECT_FLOAT_EQ(load.Progress(), 0.0f);

    World::Instance().Step(0.016f);
    // Progress is 0 before the first step, 0.9 once the screen is built and 1 once it is active.
    // Code that holds activation back must wait for 0.9, because IsDone stays false until the
    // screen is let in.
    EXPECT_FLOAT_EQ(load.Progress(), 0.9f);
    ASSERT_NE(World::Instance().Find("New"), nullptr);  // built, but asleep
    EXPECT_FALSE(World::Instance().Find("New")->ActiveInHierarchy());
    World::Instance().Step(0.016f);  // held at 0.9 until allowed
    EXPECT_FALSE(load.IsDone());
    EXPECT_EQ(std::count(events.begin(), events.end(), "new.Awake"), 0);

    // Permission alone changes nothing yet; the next step wakes the new screen, removes the old
    // one and runs the callback.
    load.SetAllowActivation(true);
    World::Instance().Step(0.016f);
    EXPECT_TRUE(load.IsDone());
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(load.Progress(), 1.0f);
    EXPECT_EQ(World::Instance().Find("Old"), nullptr);
    EXPECT_EQ(Screens::CurrentName(), "New");
    // An unknown name gives an invalid load and not a failed one, so test Valid before using the
    // result.
    EXPECT_FALSE(Screens::LoadAsync("Nowhere").Valid());
}

}  // namespace
