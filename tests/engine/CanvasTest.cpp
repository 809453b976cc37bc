/*
 * Checks how settings on a parent reach the objects below it: group alpha multiplies down the
 * tree, group flags combine, and a disabled canvas hides its subtree. Both tests build a short
 * parent chain in the shared World, change one component at a time and query a leaf through static
 * lookups.
 */
#include <gtest/gtest.h>

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/World.h"

using namespace engine;

namespace {

class CanvasTest : public ::testing::Test {
protected:
    void SetUp() override { World::Instance().Reset(); }
    void TearDown() override { World::Instance().Reset(); }
};

TEST_F(CanvasTest, GroupAlphaAndFlagsMultiplyDownUnlessAGroupIgnoresItsParents) {
    auto* window = GameObject::Create("Window");
    auto* outer = window->AddComponent<CanvasGroup>();
    auto* panel = GameObject::Create("Panel", window);
    auto* inner = panel->AddComponent<CanvasGroup>();
    auto* label = GameObject::Create("Label", panel);
    auto* popup = GameObject::Create("Popup", label);
    auto* isolated = popup->AddComponent<CanvasGroup>();

    outer->SetAlpha(0.5f);
    inner->SetAlpha(0.5f);
    // 0.5 from the window times 0.5 from the panel. The popup's own group still has its starting
    // alpha, so it reads 0.25 too.
    EXPECT_FLOAT_EQ(CanvasGroup::GroupAlpha(*label), 0.25f);
    EXPECT_FLOAT_EQ(CanvasGroup::GroupAlpha(*popup), 0.25f);

    isolated->SetIgnoreParentGroups(true);
    isolated->SetAlpha(0.8f);
    // With the parents still counted this would be 0.25 * 0.8 = 0.2.
    EXPECT_FLOAT_EQ(CanvasGroup::GroupAlpha(*popup), 0.8f);

    outer->SetInteractable(false);
    outer->SetBlocksRaycasts(false);
    // The panel's group still has its flags on, so one false ancestor is enough to turn the label
    // off.
    EXPECT_FALSE(CanvasGroup::GroupInteractable(*label));
    EXPECT_FALSE(CanvasGroup::GroupBlocksRaycasts(*label));
    EXPECT_TRUE(CanvasGroup::GroupInteractable(*popup));  // cut off from the window's group
    EXPECT_TRUE(CanvasGroup::GroupBlocksRaycasts(*popup));

    inner->SetEnabled(false);  // a switched-off group counts for nothing
    EXPECT_FLOAT_EQ(CanvasGroup::GroupAlpha(*label), 0.5f);

    outer->SetAlpha(3.0f);  // kept within 0..1
    EXPECT_FLOAT_EQ(outer->Alpha(), 1.0f);

    GameObject::Destroy(outer);
    World::Instance().Step(0.016f);
    EXPECT_EQ(window->GetCanvasGroup(), nullptr);
    // The panel's group is still disabled, so the label is interactable again only because the
    // destroyed group no longer counts.
    EXPECT_TRUE(CanvasGroup::GroupInteractable(*label));
}

TEST_F(CanvasTest, SwitchingACanvasOffHidesItsSubtreeWithoutDeactivatingIt) {
    auto* root = GameObject::Create("Root");
    auto* canvas = root->AddComponent<Canvas>();
    auto* overlay = GameObject::Create("Overlay", root);
    auto* nested = overlay->AddComponent<Canvas>();
    nested->SetSortOrder(5);
    auto* leaf = GameObject::Create("Leaf", overlay);

    EXPECT_EQ(Canvas::Of(*leaf), nested);
    EXPECT_EQ(Canvas::Of(*root), canvas);
    EXPECT_TRUE(Canvas::IsDrawn(*leaf));
    // The nested canvas stays enabled, so IsDrawn has to look beyond the nearest canvas.
    canvas->SetEnabled(false);
    EXPECT_FALSE(Canvas::IsDrawn(*leaf));
    EXPECT_TRUE(leaf->ActiveInHierarchy());
    // Back on first, so that the next false result can come only from the inactive overlay.
    canvas->SetEnabled(true);
    overlay->SetActive(false);
    EXPECT_FALSE(Canvas::IsDrawn(*leaf));
}

}  // namespace
