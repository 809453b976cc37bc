/*
 * Drives the event system through a headless Application: a test injects mouse, key, pad or scroll
 * input, steps a frame, and then checks the hovered object or a log of handler calls. Box builds
 * rectangles that take hits, Recorder and Navigable write their calls to the fixture's one log,
 * and ClickAt and HitAt wrap the inject-then-step pattern. States that must be seen apart, such as
 * a press and its release, each get a frame of their own. World, input and event system are shared
 * by the whole process, so they are reset both before and after a test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Canvas.h"
#include "engine/Device.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/RectMask2D.h"
#include "engine/World.h"

using namespace engine;

namespace {

// Writes every event it takes into a shared log as "<object>:<event>".
class Recorder : public Component,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IScrollHandler {
public:
    explicit Recorder(std::vector<std::string>* log) : log_(log) {}
    void OnPointerEnter(PointerEventData&) override { Add("enter"); }
    void OnPointerExit(PointerEventData&) override { Add("exit"); }
    void OnPointerDown(PointerEventData&) override { Add("down"); }
    void OnPointerUp(PointerEventData&) override { Add("up"); }
    void OnPointerClick(PointerEventData&) override { Add("click"); }
    void OnBeginDrag(PointerEventData&) override { Add("begindrag"); }
    void OnDrag(PointerEventData&) override { Add("drag"); }
    void OnEndDrag(PointerEventData&) override { Add("enddrag"); }
    // The y delta is cut to a whole number, so a scroll of (0, -2) is logged as "scroll-2".
    void OnScroll(PointerEventData& e) override { Add("scroll" + std::to_string(static_cast<int>(e.scrollDelta.y))); }

private:
    // The owner's name goes first so that one log can show the order of events across several
    // objects.
    void Add(const std::string& what) { log_->push_back(Owner()->Name() + ":" + what); }
    // Borrowed from the fixture. TearDown resets the world while that vector still exists.
    std::vector<std::string>* log_;
};

// Only clicks: a parent that catches clicks its children do not take.
class ClickCatcher : public Component, public IPointerClickHandler {
public:
    int clicks = 0;
    void OnPointerClick(PointerEventData&) override { ++clicks; }
};

// Takes the navigation events of a selected object.
class Navigable : public Component, public ISelectHandler, public IDeselectHandler, public IMoveHandler, public ISubmitHandler, public ICancelHandler {
public:
    explicit Navigable(std::vector<std::string>* log) : log_(log) {}
    void OnSelect() override { Add("select"); }
    void OnDeselect() override { Add("deselect"); }
    void OnMove(AxisEventData& e) override {
        // The enum value indexes this array directly, so the names must stay in the enum's numeric
        // order.
        static const char* names[] = {"left", "up", "right", "down", "none"};
        Add(std::string("move-") + names[static_cast<int>(e.moveDir)]);
    }
    void OnSubmit() override { Add("submit"); }
    void OnCancel() override { Add("cancel"); }

private:
    void Add(const std::string& what) { log_->push_back(Owner()->Name() + ":" + what); }
    std::vector<std::string>* log_;
};

class EventSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Instance().Reset();
        LayoutSpace::Reset();
        Input::Reset();
        EventSystem::Instance().Reset();
        Application::Options o;
        o.headless = true;
        app = std::make_unique<Application>(o);
        // A failed start ends SetUp here, and the framework then skips the test body, so no test
        // runs without its canvas.
        ASSERT_TRUE(app->Start());
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->Transform().Stretch();
    }
    void TearDown() override {
        World::Instance().Reset();
        EventSystem::Instance().Reset();
        Input::Reset();
    }

    // A rect in layout units (lower-left x, y; y up) under `parent`, with an image that takes hits.
    GameObject* Box(const char* name, GameObject* parent, float x, float y, float w, float h) {
        GameObject* o = GameObject::Create(name, parent);
        auto& t = o->Transform();
        // Anchors and pivot at the lower left make the anchored position a plain offset from the
        // parent's lower-left corner, which the conversion below depends on.
        t.SetAnchors({0, 0}, {0, 0});
        t.SetPivot({0, 0});
        // Positions are given in the canvas's space; convert for nested parents.
        const Vector2 origin = parent == canvas ? Vector2{} : parent->Transform().WorldCorners()[0];
        // Child asked for at (250, 250) under Front at (100, 100) gets the anchored position (150,
        // 150).
        t.SetAnchoredPosition({x - origin.x, y - origin.y});
        t.SetSizeDelta({w, h});
        o->AddComponent<Image>();
        return o;
    }
    Recorder* Record(GameObject* o) { return o->AddComponent<Recorder>(&log); }

    // Pointer at a layout point (window pixels are y down, 1600 x 900 at scale 1).
    void MoveTo(float x, float y) { Input::InjectMouseMove({x, 900.0f - y}); }
    void Frame() { app->StepFrame(1.0f / 60.0f); }
    // Move, press and release take one frame each, so the system sees the hover first, then the
    // press, then the release that makes the click. The pointer stays at (x, y) afterwards, and
    // later steps of a test build on that.
    void ClickAt(float x, float y) {
        MoveTo(x, y);
        Frame();
        Input::InjectMouseButton(0, true);
        Frame();
        Input::InjectMouseButton(0, false);
        Frame();
    }
    // Callers change the point by at least a unit between checks, so each check carries a real
    // pointer move.
    GameObject* HitAt(float x, float y) {
        MoveTo(x, y);
        Frame();
        return EventSystem::Instance().Hovered();
    }

    std::unique_ptr<Application> app;
    GameObject* canvas = nullptr;
    std::vector<std::string> log;
};

// One scene is built up and changed a setting at a time, so each expectation depends on the state
// left by the lines above it.
TEST_F(EventSystemTest, HitTestingFollowsDrawOrderGroupsRaycastTargetsAndMasks) {
    GameObject* back = Box("Back", canvas, 0, 0, 400, 400);
    GameObject* front = Box("Front", canvas, 100, 100, 200, 200);
    EXPECT_EQ(HitAt(150, 150), front) << "the later sibling draws on top and takes the hit";
    EXPECT_EQ(HitAt(50, 50), back);

    auto* group = front->AddComponent<CanvasGroup>();
    group->SetBlocksRaycasts(false);
    EXPECT_EQ(HitAt(151, 150), back) << "a group that lets input through";

    // Blocking goes back on before interaction goes off, so the next result comes from the
    // interactable flag alone.
    group->SetBlocksRaycasts(true);
    group->SetInteractable(false);
    EXPECT_EQ(HitAt(150, 151), nullptr) << "a non-interactable group stops the ray and takes nothing";
    ASSERT_FALSE(EventSystem::Instance().RaycastAll(Input::MousePosition()).empty());
    // Front is still first in the ray's results although nothing is hovered: it shields Back
    // instead of passing the hit on.
    EXPECT_EQ(EventSystem::Instance().RaycastAll(Input::MousePosition())[0].object, front);

    group->SetInteractable(true);
    front->GetComponent<Image>()->SetRaycastTarget(false);
    EXPECT_EQ(HitAt(152, 150), back) << "raycast target off";

    // A child sticking out of a mask is hit only inside the mask's rect.
    front->GetComponent<Image>()->SetRaycastTarget(true);
    front->AddComponent<RectMask2D>();
    // Front covers 100 to 300 on both axes and Child 250 to 450. So (280, 280) lies in both, while
    // (350, 350) is inside Child but outside the mask, and Back, which reaches 400, takes it.
    GameObject* child = Box("Child", front, 250, 250, 200, 200);
    EXPECT_EQ(HitAt(280, 280), child);
    EXPECT_EQ(HitAt(350, 350), back) << "clipped away by the mask";

    // A canvas with a higher sort order draws, and hits, above one earlier in the hierarchy.
    GameObject* overlay = GameObject::Create("Overlay");
    overlay->AddComponent<Canvas>()->SetSortOrder(5);
    overlay->Transform().Stretch();
    GameObject* top = Box("Top", overlay, 0, 0, 60, 60);
    // As the first sibling, Overlay would lose to the other canvas by hierarchy order, so the hit
    // on Top can only come from its sort order.
    overlay->SetAsFirstSibling();
    EXPECT_EQ(HitAt(30, 30), top);
}

TEST_F(EventSystemTest, ClickAndDragSequencesReachTheirHandlers) {
    GameObject* a = Box("A", canvas, 0, 0, 300, 300);
    GameObject* b = Box("B", canvas, 500, 0, 300, 300);
    Record(a);
    Record(b);

    ClickAt(100, 100);
    EXPECT_EQ(log, (std::vector<std::string>{"A:enter", "A:down", "A:up", "A:click"}));

    log.clear();
    // The pointer still rests inside A after the click, so this press logs no new enter.
    Input::InjectMouseButton(0, true);
    Frame();
    MoveTo(105, 100);  // under the drag threshold: still a click candidate
    Frame();
    // Now 50 units from the press, past the threshold: begindrag and a first drag are logged
    // before the pointer leaves A.
    MoveTo(150, 100);
    Frame();
    MoveTo(600, 100);  // dragged over B: B hovers, A keeps the drag
    Frame();
    Input::InjectMouseButton(0, false);
    Frame();
    // Up and enddrag both go to A, in that order, although the pointer is over B by then. B gets
    // only the enter.
    EXPECT_EQ(log, (std::vector<std::string>{"A:down", "A:begindrag", "A:drag", "A:exit", "B:enter", "A:drag", "A:up",
                                             "A:enddrag"}))
        << "a drag is not a click";

    log.clear();
    // Scrolling goes to what is under the pointer, which is still B, and not to the object of the
    // last press.
    Input::InjectScroll({0, -2});
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"B:scroll-2"}));

    log.clear();
    MoveTo(1000, 800);
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"B:exit"}));
}

TEST_F(EventSystemTest, EventsBubbleToTheNearestParentThatTakesThem) {
    GameObject* panel = Box("Panel", canvas, 0, 0, 500, 500);
    auto* catcher = panel->AddComponent<ClickCatcher>();
    GameObject* row = Box("Row", panel, 50, 50, 300, 100);
    // Neither Label nor Row has a click handler yet, so the first click climbs two levels to reach
    // Panel.
    Box("Label", row, 60, 60, 100, 50);
    ClickAt(70, 70);
    EXPECT_EQ(catcher->clicks, 1) << "the click on a plain label reaches the panel";

    auto* rowCatcher = row->AddComponent<ClickCatcher>();
    ClickAt(70, 70);
    EXPECT_EQ(rowCatcher->clicks, 1);
    EXPECT_EQ(catcher->clicks, 1) << "the nearest taker stops the bubbling";

    // A press that is released elsewhere clicks nothing.
    MoveTo(70, 70);
    Frame();
    Input::InjectMouseButton(0, true);
    Frame();
    // This point is outside Panel, so the release finds none of the pressed objects under it and
    // the count stays at 1.
    MoveTo(1200, 800);
    Frame();
    Input::InjectMouseButton(0, false);
    Frame();
    EXPECT_EQ(rowCatcher->clicks, 1);
}

TEST_F(EventSystemTest, DestroyedObjectsDropOutOfHoverAndPresses) {
    GameObject* a = Box("A", canvas, 0, 0, 300, 300);
    Record(a);
    MoveTo(100, 100);
    Frame();
    Input::InjectMouseButton(0, true);
    Frame();
    // A is both hovered and pressed at this moment. The log below gains no exit, up or click, so a
    // destroyed object is dropped without a last event.
    GameObject::Destroy(a);
    Frame();
    Input::InjectMouseButton(0, false);
    Frame();  // must not touch the dead object
    EXPECT_EQ(EventSystem::Instance().Hovered(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"A:enter", "A:down"}));
}

TEST_F(EventSystemTest, TheSelectedObjectTakesMovesWithRepeatSubmitAndCancel) {
    GameObject* a = Box("A", canvas, 0, 0, 100, 100);
    GameObject* b = Box("B", canvas, 200, 0, 100, 100);
    a->AddComponent<Navigable>(&log);
    b->AddComponent<Navigable>(&log);
    EventSystem::Instance().SetSelectedGameObject(a);
    // Navigable only logs its moves, so the selection stays on A while the key is held, and the
    // submit further down still goes to A.
    Input::InjectKey(Key::Right, true);
    for (int i = 0; i < 60; ++i) Frame();  // held for one second: a move, then repeats after half a second
    Input::InjectKey(Key::Right, false);
    Frame();
    // Counting moves alone leaves out the select entry. The bounds allow one repeat either side of
    // 6, since summed steps of 1/60 second need not meet the repeat times exactly.
    const auto moves = std::count(log.begin(), log.end(), "A:move-right");
    EXPECT_GE(moves, 5);
    EXPECT_LE(moves, 7);
    log.clear();
    Input::InjectKey(Key::Return, true);
    Frame();
    Input::InjectKey(Key::Return, false);
    Input::InjectPadButton(0, PadButton::B, true);  // no controller yet: ignored
    // The log must show a single cancel, and it comes from the press made after this line.
    Input::InjectControllerAdded(0);
    Input::InjectPadButton(0, PadButton::B, true);
    Frame();
    EventSystem::Instance().SetSelectedGameObject(b);
    EXPECT_EQ(log, (std::vector<std::string>{"A:submit", "A:cancel", "A:deselect", "B:select"}));

    // Clicking something that cannot be selected clears the selection.
    log.clear();
    // Plain has an image but no select handler, so pressing it takes the selection from B and
    // gives it to nobody.
    Box("Plain", canvas, 500, 500, 100, 100);
    ClickAt(550, 550);
    EXPECT_EQ(EventSystem::Instance().CurrentSelectedGameObject(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"B:deselect"}));
}

TEST_F(EventSystemTest, HeadlessFrameLoopStopsWhenQuitIsAsked) {
    EXPECT_TRUE(app->Running());
    Device::Quit();
    Frame();
    EXPECT_FALSE(app->Running());
    // The quit request belongs to Device and not to this application, so left set it could stop
    // the loop of a later test.
    Device::ClearQuitRequest();
}

}  // namespace
