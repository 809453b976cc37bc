/*
 * Feeds series of numbers to a line chart, a column chart and a dot chart, then reads back point
 * positions, fill amounts and labels. The charts are built on objects of known size, so the
 * expected coordinates follow from that size and the largest value of the series. Animations move
 * on as a case advances the shared world, which lets a timed redraw be inspected halfway. That
 * world outlives a single case, so the fixture empties it both before and after.
 */
#include <gtest/gtest.h>

#include "core/CustomDebug.h"
#include "core/Data.h"
#include "engine/ChartLine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/World.h"
#include "ui/ColumnsGraph.h"
#include "ui/GraphChartController.h"
#include "support/StoreFixture.h"

using namespace ui;

namespace {

class Charts : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        engine::World::Instance().Reset();
        Boot();
        // Stored after Boot and before CheckDebug, so the setting is in place when the check runs.
        // The first case counts log lines.
        Data::SetBoolSetting("debug", true);
        CustomDebug::CheckDebug();
    }
    void TearDown() override {
        engine::World::Instance().Reset();
        StoreFixture::TearDown();
    }
    // The size fixes the numbers used below: the largest value lands at y = 100, and a series of
    // several points ends at x = 90, so ten points stand 10 apart.
    ui::GraphChartController* Line() {
        auto* object = engine::GameObject::Create("Chart");
        object->Transform().SetSizeDelta({180, 100});
        object->AddComponent<engine::ChartLine>();
        return object->AddComponent<ui::GraphChartController>();
    }
    // Steps of a sixtieth of a second can leave an animation a frame or so off the exact time,
    // hence the 0.03 tolerances on one-second redraws.
    static void Advance(float s) { engine::World::Instance().Advance(s, 1.0f / 60); }
};

TEST_F(Charts, TenEqualValuesDrawAtTheTopAndWithMinimumRemovalAtTheBottom) {
    auto* chart = Line();
    chart->values = std::vector<std::int64_t>(10, 40);
    chart->UpdateGraph(0);
    ASSERT_EQ(chart->DataPoints().size(), 10u);
    for (const auto& p : chart->DataPoints()) EXPECT_FLOAT_EQ(p.y, 100.0f);
    EXPECT_FLOAT_EQ(chart->DataPoints()[9].x, 90.0f);

    // Drops the lines of the first draw, so the count below belongs to the second one.
    ClearLog();
    std::vector<std::int64_t> caller(10, 40);
    // 40 - 40 leaves ten zeros and a maximum of 0, which cannot serve as a divisor. The points
    // must land at 0, with the message logged once per point.
    chart->removeMin = true;
    chart->values = caller;
    chart->UpdateGraph(0);
    EXPECT_EQ(chart->values, std::vector<std::int64_t>(10, 0)) << "the array it was handed is reduced by its minimum";
    for (const auto& p : chart->DataPoints()) EXPECT_FLOAT_EQ(p.y, 0.0f);
    EXPECT_EQ(LoggedCount("Max zero: [0, 0, 0, 0, 0, 0, 0, 0, 0, 0]"), 10);
}

TEST_F(Charts, ATimedRedrawOfANewLengthStartsFromZeroAndASingleValueIsNoNaN) {
    auto* chart = Line();
    chart->values = {10, 20, 30};
    chart->UpdateGraph(0);
    chart->values = {10, 20, 30, 40, 50};
    // Three old values cannot be paired with five new ones, so the line grows from 0. The last
    // value is 50 / 50 = 1 when finished, and therefore 0.5 after half of the second.
    chart->UpdateGraph(1.0f);
    for (const auto& p : chart->DataPoints()) EXPECT_FLOAT_EQ(p.y, 0.0f);
    Advance(0.5f);
    EXPECT_NEAR(chart->DrawnValues()[4], 0.5f, 0.03f);
    Advance(0.6f);
    EXPECT_NEAR(chart->DrawnValues()[4], 1.0f, 0.03f);
    // With one point there is no gap to divide the width by. A NaN would fail both checks below,
    // since NaN equals nothing.
    chart->values = {7};
    chart->UpdateGraph(0);
    EXPECT_FLOAT_EQ(chart->DataPoints()[0].x, 0.0f);
    EXPECT_FLOAT_EQ(chart->DataPoints()[0].y, 100.0f);
}

TEST_F(Charts, AScrollInMovesEachPointToItsLeftNeighboursNewValueThenSnaps) {
    auto* chart = Line();
    chart->values = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    chart->UpdateGraph(0);
    const std::vector<std::int64_t> next = {2, 3, 4, 5, 6, 7, 8, 9, 10, 20};
    chart->MoveAnimation(next, 1.0f);
    EXPECT_TRUE(chart->Moving());
    Advance(0.5f);
    // Half of the one-second move covers half of the 10 between two points.
    EXPECT_NEAR(chart->HorizontalScrolling(), 5.0f, 0.3f);
    EXPECT_EQ(chart->DataPoints().size(), 11u) << "one extra point right of the view";
    Advance(0.6f);
    EXPECT_FALSE(chart->Moving());
    EXPECT_FLOAT_EQ(chart->HorizontalScrolling(), 0.0f);
    EXPECT_EQ(chart->values, next);
    EXPECT_FLOAT_EQ(chart->DataPoints()[9].y, 100.0f);
    // The new maximum is 20, so the first value, 2, is drawn at 2 / 20 * 100 = 10.
    EXPECT_NEAR(chart->DataPoints()[0].y, 10.0f, 1e-3f);

    // A series of another length is drawn at once, whole, with no scroll.
    const std::vector<std::int64_t> longer = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    chart->MoveAnimation(longer, 1.0f);
    EXPECT_FALSE(chart->Moving());
    ASSERT_EQ(chart->DataPoints().size(), 12u);
    EXPECT_FLOAT_EQ(chart->DataPoints()[11].x, 90.0f);
    EXPECT_FLOAT_EQ(chart->DataPoints()[11].y, 100.0f);
    chart->MoveAnimation({5, 10}, 1.0f);
    EXPECT_FALSE(chart->Moving());
    ASSERT_EQ(chart->DataPoints().size(), 2u);
    EXPECT_FLOAT_EQ(chart->DataPoints()[0].y, 50.0f);
}

TEST_F(Charts, ColumnsEmptyForZeroAndBeyondTheSeriesAndTheNewLastColumn) {
    auto* parent = engine::GameObject::Create("Area");
    parent->Transform().SetSizeDelta({300, 100});
    auto* columns = ui::ColumnsGraph::Build(parent, 5, 20, 8, {1, 1, 1, 1});
    // Scaled by the largest value, 20, the columns fill to 0.5, 0 and 1. Column 4 has no value and
    // must stay empty.
    columns->values = {10, 0, 20};
    columns->SmoothUpdateGraph(0);
    Advance(0.05f);
    EXPECT_FLOAT_EQ(columns->columnImages[0]->FillAmount(), 0.5f);
    EXPECT_FLOAT_EQ(columns->columnImages[1]->FillAmount(), 0.0f);
    EXPECT_FLOAT_EQ(columns->columnImages[2]->FillAmount(), 1.0f);
    EXPECT_FLOAT_EQ(columns->columnImages[4]->FillAmount(), 0.0f);
    columns->values = {1, 1, 1, 1, 1};
    columns->SmoothUpdateGraph(0);
    Advance(0.05f);
    // Both checks follow without advancing time, so they describe the first moment of the
    // animation: the old value 1 is still full on the extra image.
    columns->NewGraphAnimation({1, 1, 1, 1, 0}, 0.5f);
    EXPECT_FLOAT_EQ(columns->columnImages[4]->FillAmount(), 0.0f) << "a new last value of 0 leaves the last column empty";
    EXPECT_FLOAT_EQ(columns->additionalImage->FillAmount(), 1.0f) << "the leaving value rides on the extra column";
}

TEST_F(Charts, DotChartAveragesGroupsAndCentresAllZeroValues) {
    auto* object = engine::GameObject::Create("Dots");
    object->Transform().SetSizeDelta({200, 100});
    auto* dots = object->AddComponent<ui::GraphDrawer>();
    dots->points = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    // Groups of three average to 2, 5 and 8. The tenth point fills no group and gets no dot.
    dots->divider = 3;
    dots->pointsToStrings = true;
    dots->textSizes = {60, 20};
    engine::World::Instance().Step(0);
    dots->ShowGraph();
    ASSERT_EQ(dots->dots.size(), 3u);
    EXPECT_EQ(dots->texts, (std::vector<std::string>{"2", "5", "8"}));
    EXPECT_EQ(dots->connections.size(), 2u);
    // The maximum is 0 although one value is negative. All three dots, -3 included, are expected
    // at half of the height of 100.
    dots->points = {0, -3, 0};
    dots->divider = 1;
    dots->pointsToStrings = false;
    dots->textSizes = {60, 0};  // no labels: the dots use the whole height
    dots->ShowGraph();
    for (auto& dot : dots->dots) EXPECT_FLOAT_EQ(dot->Transform().AnchoredPosition().y, 50.0f);
}

}  // namespace
