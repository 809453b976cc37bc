/*
 * Checks layout arithmetic against numbers worked out by hand, in a world 1600 by 900 units with
 * its origin at the lower left and y pointing up. Anchors and offsets give a rectangle its size,
 * the pivot gives it a position, and the parent's place, scale and rotation carry it into the
 * world. Other tests map the world to window pixels, count layout updates across frames and move
 * objects between parents. The world is a singleton, so the fixture resets it before and after
 * each test.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/World.h"

using namespace engine;

namespace {

class RectTransformTest : public ::testing::Test {
protected:
    void SetUp() override { World::Instance().Reset(); }
    void TearDown() override { World::Instance().Reset(); }
};

void ExpectNear(Vector2 actual, Vector2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

// A full-screen root, a top-left panel and an inset child: the usual shape of an app window.
struct Tree {
    // Members are initialised in declaration order, and each object is the parent of the next, so
    // this order must stay.
    GameObject* root = GameObject::Create("Root");
    GameObject* panel = GameObject::Create("Panel", root);
    GameObject* inset = GameObject::Create("Inset", panel);
    Tree() {
        root->Transform().Stretch();
        auto& p = panel->Transform();
        // With anchors and pivot both at the top left, the anchored position runs from the
        // parent's top-left corner: (0, 900) plus (20, -30) is (20, 870).
        p.SetAnchors({0, 1}, {0, 1});
        p.SetPivot({0, 1});
        p.SetAnchoredPosition({20, -30});
        p.SetSizeDelta({200, 100});
        auto& i = inset->Transform();
        // Anchors at opposite corners make the inset follow the panel's size, less 10 on each
        // side: 200 - 20 = 180 wide and 100 - 20 = 80 high.
        i.SetAnchors({0, 0}, {1, 1});
        i.SetOffsetMin({10, 10});
        i.SetOffsetMax({-10, -10});
    }
};

TEST_F(RectTransformTest, AnchorsPivotAndWorldPositionsInANestedTree) {
    Tree t;
    ExpectNear(t.root->Transform().WorldPosition(), {800, 450}, "root pivot");
    ExpectNear(t.root->Transform().Size(), {1600, 900}, "root size");
    ExpectNear(t.panel->Transform().WorldPosition(), {20, 870}, "panel pivot at its top-left");
    auto corners = t.panel->Transform().WorldCorners();
    ExpectNear(corners[0], {20, 770}, "panel lower-left");
    ExpectNear(corners[2], {220, 870}, "panel upper-right");
    ExpectNear(t.inset->Transform().Size(), {180, 80}, "inset size from offsets");
    ExpectNear(t.inset->Transform().SizeDelta(), {-20, -20}, "inset size delta");
    // The panel's lower-left corner (20, 770) plus half its size (100, 50).
    ExpectNear(t.inset->Transform().WorldPosition(), {120, 820}, "inset centre");

    // Scaling and turning the panel about its pivot carries the inset along.
    t.panel->Transform().SetLocalScale({2, 2});
    // The inset centre lies (100, -50) from the panel's pivot. Doubled to (200, -100) and added to
    // (20, 870), that is (220, 770).
    ExpectNear(t.inset->Transform().WorldPosition(), {220, 770}, "scaled");
    ExpectNear(t.inset->Transform().WorldScale(), {2, 2}, "scale multiplies down");
    // Undoes the scale first, so that the next position shows the rotation alone.
    t.panel->Transform().SetLocalScale({1, 1});
    t.panel->Transform().SetRotation(90);
    // The inset centre is (100, -50) from the pivot; a quarter turn counter-clockwise makes it (50, 100).
    ExpectNear(t.inset->Transform().WorldPosition(), {70, 970}, "rotated");
    ExpectNear(t.inset->Transform().WorldToLocal(t.inset->Transform().LocalToWorld({5, 7})), {5, 7}, "round trip");
}

TEST_F(RectTransformTest, OffsetsAndSizeDeltaAgree) {
    auto* root = GameObject::Create("Root");
    root->Transform().Stretch();
    auto& r = GameObject::Create("Child", root)->Transform();
    // Horizontally the anchors span half of 1600, which is 800; vertically they meet, so they add
    // no height. Size is this span plus the size delta: 800 - 10 = 790 and 0 + 40 = 40.
    r.SetAnchors({0.25f, 0.5f}, {0.75f, 0.5f});
    r.SetPivot({0, 0});
    r.SetOffsetMin({5, -20});
    r.SetOffsetMax({-5, 20});
    ExpectNear(r.SizeDelta(), {-10, 40}, "size delta");
    // The pivot is the lower-left corner, so the anchored position equals the minimum offset.
    ExpectNear(r.AnchoredPosition(), {5, -20}, "anchored position");
    ExpectNear(r.OffsetMin(), {5, -20}, "offset min");
    ExpectNear(r.OffsetMax(), {-5, 20}, "offset max");
    ExpectNear(r.Size(), {790, 40}, "size");
    // Axis 0 is the width. The call takes the final size, so the delta has to become 100 - 800 =
    // -700.
    r.SetSizeWithCurrentAnchors(0, 100);
    EXPECT_NEAR(r.Size().x, 100, 1e-3f);
}

TEST_F(RectTransformTest, ScreenConversionFollowsTheWindowFit) {
    Tree t;
    struct Case {
        int w, h;
        Vector2 world, screen;
    };
    // The fit uses the smaller of w/1600 and h/900 as its scale and splits the spare room evenly.
    // A 2000 by 900 window has scale 1 and 400 spare pixels, so world x 0 lands at 200.
    const Case cases[] = {
        {1600, 900, {0, 0}, {0, 900}},      // y flips: the lower-left is the window's bottom row
        {800, 450, {800, 450}, {400, 225}}, // half size
        {1600, 1000, {0, 0}, {0, 950}},     // letterboxed: 50 px bands above and below
        {2000, 900, {0, 900}, {200, 0}},    // pillarboxed
    };
    for (const auto& c : cases) {
        LayoutSpace::SetWindowSize(c.w, c.h);
        ExpectNear(LayoutSpace::WorldToScreen(c.world), c.screen, "to screen");
        ExpectNear(LayoutSpace::ScreenToWorld(c.screen), c.world, "to world");
    }
    LayoutSpace::SetWindowSize(800, 450);
    const Vector2 screen = t.panel->Transform().LocalToScreen({100, -50});  // the panel's centre
    // At half scale the panel's centre, world (120, 820), maps to x 120 / 2 = 60 and y (900 - 820)
    // / 2 = 40.
    ExpectNear(screen, {60, 40}, "panel centre on screen");
    // Screen (60, 50) is world (120, 800), inside the panel; x 200 is world 400, past its right
    // edge at 220.
    EXPECT_TRUE(t.panel->Transform().ContainsScreenPoint({60, 50}));
    EXPECT_FALSE(t.panel->Transform().ContainsScreenPoint({200, 50}));
}

struct SizeWatcher : Component {
    int changes = 0;
    void OnRectTransformDimensionsChange() override { ++changes; }
};

TEST_F(RectTransformTest, LayoutIsRecomputedOnlyWhenSomethingChanged) {
    Tree t;
    auto* watcher = t.inset->AddComponent<SizeWatcher>();
    World::Instance().Step(0.016f);
    // The first step lets the new tree settle. Its callback count is taken as a baseline, so later
    // checks measure differences.
    const int initial = watcher->changes;
    const auto version = t.inset->Transform().Version();
    World::Instance().Advance(0.5f, 0.016f);
    EXPECT_EQ(t.inset->Transform().Version(), version);
    EXPECT_EQ(watcher->changes, initial);

    t.panel->Transform().SetAnchoredPosition({40, -30});  // moves, same size
    World::Instance().Step(0.016f);
    // The version follows the inset's world place, which moves with its parent, while the size
    // callback stays silent.
    EXPECT_NE(t.inset->Transform().Version(), version);
    EXPECT_EQ(watcher->changes, initial);

    t.panel->Transform().SetSizeDelta({300, 100});  // the stretched inset grows
    World::Instance().Step(0.016f);
    EXPECT_EQ(watcher->changes, initial + 1);
    ExpectNear(t.inset->Transform().Size(), {280, 80}, "stretched with the parent");
}

TEST_F(RectTransformTest, ReparentingKeepsTheWorldPlaceOrTheLocalValues) {
    Tree t;
    auto* other = GameObject::Create("Other", t.root);
    other->Transform().SetAnchoredPosition({300, 100});
    other->Transform().SetLocalScale({2, 2});
    const Vector2 before = t.inset->Transform().WorldPosition();
    // By default the world place is kept. Under a parent scaled by 2, a world scale of 1 means the
    // local scale has to be halved.
    t.inset->SetParent(other);
    ExpectNear(t.inset->Transform().WorldPosition(), before, "world place kept");
    ExpectNear(t.inset->Transform().WorldScale(), {1, 1}, "world scale kept");

    const Vector2 local = t.panel->Transform().AnchoredPosition();
    // Passing false keeps the local values instead, so the panel may land elsewhere in the world.
    t.panel->SetParent(other, false);
    ExpectNear(t.panel->Transform().AnchoredPosition(), local, "local values kept");
}

}  // namespace
