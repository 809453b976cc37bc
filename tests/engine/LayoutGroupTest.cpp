/*
 * Checks where layout groups place and size their children, by building a small tree of boxes,
 * running a layout and comparing world rectangles. Some tests force the rebuild at once, others
 * let a frame's pass do it; one or the other must come between a change and the measurement.
 * Positions are lower-left corners with y growing upward, so rows that follow each other down the
 * screen have falling y values.
 */
#include "engine/LayoutGroup.h"

#include "ControlsFixture.h"
#include "engine/ContentSizeFitter.h"
#include "engine/GridLayoutGroup.h"
#include "engine/HorizontalLayoutGroup.h"
#include "engine/LayoutElement.h"
#include "engine/VerticalLayoutGroup.h"

using namespace engine;

namespace {

class LayoutGroupTest : public ControlsFixture {
protected:
    // Lower-left corner and size of a child in the canvas's space.
    static Rect Placed(GameObject* o) { return o->Transform().WorldRect(); }
    std::vector<GameObject*> Children(GameObject* parent, int count, float w, float h) {
        std::vector<GameObject*> children;
        for (int i = 0; i < count; ++i) children.push_back(Box(("Item" + std::to_string(i)).c_str(), 0, 0, w, h, parent));
        return children;
    }
    static void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
        EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
        EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
        EXPECT_NEAR(actual.width, expected.width, 0.01f) << what;
        EXPECT_NEAR(actual.height, expected.height, 0.01f) << what;
    }
};

TEST_F(LayoutGroupTest, HorizontalRowPadsSpacesAlignsAndSizesItsChildren) {
    GameObject* row = Box("Row", 100, 100, 400, 100);
    auto* group = row->AddComponent<HorizontalLayoutGroup>();
    group->SetPadding({10, 10, 10, 10});
    group->SetSpacing(5);
    group->SetChildForceExpandWidth(false);
    group->SetChildForceExpandHeight(false);
    auto items = Children(row, 3, 50, 30);
    LayoutGroup::ForceRebuildLayoutImmediate(row->Transform());
    // The row spans x 100 to 500 and y 100 to 200. Padding puts the first item at x 110, each next
    // one 50 + 5 further, and their lower edges at 200 - 10 - 30 = 160.
    for (int i = 0; i < 3; ++i) ExpectRect(Placed(items[i]), {110.0f + 55 * i, 160, 50, 30}, "upper left, item " + std::to_string(i));

    group->SetChildAlignment(TextAnchorLayout::MiddleRight);
    LayoutGroup::ForceRebuildLayoutImmediate(row->Transform());
    // The items now end at the padded right edge, so the last starts at 490 - 50 = 440. Centred
    // between y 110 and 190, its lower edge is 150 - 15 = 135.
    ExpectRect(Placed(items[2]), {440, 135, 50, 30}, "middle right");

    // Controlled widths: min, preferred and flexible shares; an ignored child keeps its place.
    group->SetChildControlWidth(true);
    group->SetChildControlHeight(true);
    group->SetChildForceExpandHeight(true);
    items[0]->AddComponent<LayoutElement>()->SetPreferredWidth(100);
    auto* flexible = items[1]->AddComponent<LayoutElement>();
    flexible->SetMinWidth(20);
    flexible->SetFlexibleWidth(1);
    auto* ignored = items[2]->AddComponent<LayoutElement>();
    ignored->SetIgnoreLayout(true);
    const Rect before = Placed(items[2]);
    LayoutGroup::ForceRebuildLayoutImmediate(row->Transform());
    ExpectRect(Placed(items[0]), {110, 110, 100, 80}, "preferred width, height filled");
    // The padded width is 380. Item 0 takes 100 and one gap takes 5, which leaves 275 from x 215
    // on; the ignored child uses up neither width nor a gap.
    ExpectRect(Placed(items[1]), {215, 110, 275, 80}, "the flexible child takes what is left");
    ExpectRect(Placed(items[2]), before, "ignored");
    // The sum counts the flexible child at its minimum of 20, not at the 275 it was given, and
    // comes to 145.
    EXPECT_FLOAT_EQ(group->PreferredSize(0), 10 + 100 + 5 + 20 + 10);
}

TEST_F(LayoutGroupTest, ForcedExpansionSharesTheRowEvenly) {
    GameObject* row = Box("Row", 0, 0, 400, 50);
    auto* group = row->AddComponent<HorizontalLayoutGroup>();
    group->SetSpacing(10);
    group->SetChildControlWidth(true);
    group->SetChildControlHeight(true);
    auto items = Children(row, 3, 10, 10);
    Frame();  // laid out by the frame's pass
    const float width = (400 - 2 * 10) / 3.0f;
    for (int i = 0; i < 3; ++i) ExpectRect(Placed(items[i]), {i * (width + 10), 0, width, 50}, "item " + std::to_string(i));
    items[1]->SetActive(false);
    Frame();
    // Two children share 400 - 10, so each is 195 wide and the second starts at 205.
    ExpectRect(Placed(items[2]), {205, 0, 195, 50}, "inactive children take no place");
}

TEST_F(LayoutGroupTest, VerticalColumnWithFitterGrowsToItsContent) {
    GameObject* list = Box("List", 100, 500, 300, 10);
    // With the pivot on the top edge, growth leaves y 510 in place and moves only the lower edge;
    // otherwise the expected row positions would shift with the height.
    list->Transform().SetPivot({0, 1});  // grows downward from its top edge at y 510
    list->Transform().SetAnchoredPosition({100, 510});
    auto* group = list->AddComponent<VerticalLayoutGroup>();
    group->SetPadding({5, 5, 20, 10});
    group->SetSpacing(4);
    group->SetChildControlWidth(true);
    group->SetChildForceExpandHeight(false);
    auto* fitter = list->AddComponent<ContentSizeFitter>();
    fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    auto items = Children(list, 4, 10, 40);
    Frame();
    EXPECT_FLOAT_EQ(list->Transform().GetRect().height, 20 + 4 * 40 + 3 * 4 + 10);
    ExpectRect(Placed(items[0]), {105, 510 - 20 - 40, 290, 40}, "first row under the top padding");
    ExpectRect(Placed(items[3]), {105, 510 - 20 - 4 * 40 - 3 * 4, 290, 40}, "last row");
    GameObject::Destroy(items[3]);
    Frame();
    Frame();
    EXPECT_FLOAT_EQ(list->Transform().GetRect().height, 20 + 3 * 40 + 2 * 4 + 10);

    // Reversed, the last remaining child comes first from the top, at 510 - 20 - 40 = 450.
    group->SetReverseArrangement(true);
    LayoutGroup::ForceRebuildLayoutImmediate(list->Transform());
    EXPECT_NEAR(Placed(items[2]).y, 510 - 20 - 40, 0.01f);
}

TEST_F(LayoutGroupTest, GridFillsRowsFromItsStartCorner) {
    GameObject* grid = Box("Grid", 0, 0, 340, 400);
    auto* group = grid->AddComponent<GridLayoutGroup>();
    group->SetCellSize({100, 50});
    group->SetSpacing({10, 5});
    group->SetPadding({5, 5, 5, 5});
    auto items = Children(grid, 7, 1, 1);
    LayoutGroup::ForceRebuildLayoutImmediate(grid->Transform());
    // Three columns of 100 with two gaps of 10 need 320 of the padded 330; a fourth would need
    // 430. Seven items then fill two rows and start a third.
    EXPECT_EQ(group->Columns(), 3);
    EXPECT_EQ(group->Rows(), 3);
    ExpectRect(Placed(items[0]), {5, 345, 100, 50}, "upper left first");
    ExpectRect(Placed(items[4]), {115, 290, 100, 50}, "second row, middle");
    ExpectRect(Placed(items[6]), {5, 235, 100, 50}, "third row starts again at the left");
    EXPECT_FLOAT_EQ(group->PreferredSize(1), 5 + 3 * 50 + 2 * 5 + 5);

    group->SetStartCorner(GridLayoutGroup::Corner::LowerRight);
    group->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount, 2);
    group->SetChildAlignment(TextAnchorLayout::LowerRight);
    LayoutGroup::ForceRebuildLayoutImmediate(grid->Transform());
    EXPECT_EQ(group->Rows(), 4);
    // From the lower right, the first cell starts at x 340 - 5 - 100 = 235 and the next one 110 to
    // its left.
    ExpectRect(Placed(items[0]), {235, 5, 100, 50}, "lower right first");
    ExpectRect(Placed(items[1]), {125, 5, 100, 50}, "then leftwards");
}

}  // namespace
