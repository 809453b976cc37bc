/*
 * Checks that the vertical layout stacks only active rows, fits the list's height to them, and
 * slides the rest into place when one is hidden. Each test starts from a fresh world holding one
 * list of three rows, the middle one hidden. Positions are negative because they count down from
 * the top.
 */
#include <gtest/gtest.h>

#include "core/AnimatedLayoutVertical.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace {

using engine::GameObject;
using engine::World;

class AnimatedLayoutVerticalTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Instance().Reset();
        list_ = GameObject::Create("List");
        for (float height : {40.0f, 30.0f, 20.0f}) {
            auto* child = GameObject::Create("Row", list_);
            child->Transform().SetSizeDelta({100.0f, height});
            rows_.push_back(child);
        }
        rows_[1]->SetActive(false);
        layout_ = list_->AddComponent<AnimatedLayoutVertical>();
        layout_->countOnlyActive = true;
        layout_->paddingUp = 10.0f;
        layout_->spacing = 5.0f;
        layout_->fitContentSize = true;
        layout_->paddingDown = 10.0f;
    }
    void TearDown() override { World::Instance().Reset(); }

    GameObject* list_ = nullptr;
    std::vector<GameObject*> rows_;
    AnimatedLayoutVertical* layout_ = nullptr;
};

TEST_F(AnimatedLayoutVerticalTest, StacksActiveChildrenFromTheTop) {
    const float width = list_->Transform().SizeDelta().x;
    // A duration of 0 places the rows within the call, so no frame has to be stepped before
    // checking.
    layout_->ListUpdate(0.0f);
    // Top padding 10 plus half of the row's height 40 gives 30.
    EXPECT_EQ(rows_[0]->Transform().AnchoredPosition(), engine::Vector2(0, -30));
    EXPECT_EQ(rows_[1]->Transform().AnchoredPosition(), engine::Vector2(0, 0));
    // 10 + 40 + spacing 5 + half of 20 gives 65; the hidden row adds neither its height nor a gap.
    EXPECT_EQ(rows_[2]->Transform().AnchoredPosition(), engine::Vector2(0, -65));
    // 10 + 40 + 5 + 20 + 10, both paddings included.
    EXPECT_FLOAT_EQ(list_->Transform().SizeDelta().y, 85.0f);
    EXPECT_FLOAT_EQ(list_->Transform().SizeDelta().x, width);  // width unchanged
    EXPECT_EQ(layout_->GetChildCount(), 2);
}

TEST_F(AnimatedLayoutVerticalTest, RestacksBySlidingWhenAChildIsHidden) {
    layout_->ListUpdate(0.0f);
    World::Instance().Step(0.05f);
    rows_[0]->SetActive(false);
    World::Instance().Step(0.05f);  // noticed on the next frame: a 0.5 s slide starts
    // Stops partway through the slide, so the row must lie strictly between its old place, -65,
    // and its new one, -(10 + 20 / 2) = -20.
    World::Instance().Advance(0.2f, 0.05f);
    const float y = rows_[2]->Transform().AnchoredPosition().y;
    EXPECT_GT(y, -65.0f);
    EXPECT_LT(y, -20.0f);
    // Brings the slide to 0.6 s, past its end; the height is then 10 + 20 + 10 = 40.
    World::Instance().Advance(0.4f, 0.05f);
    EXPECT_FLOAT_EQ(rows_[2]->Transform().AnchoredPosition().y, -20.0f);
    EXPECT_FLOAT_EQ(list_->Transform().SizeDelta().y, 40.0f);
}

}  // namespace
