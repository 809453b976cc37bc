/*
 * Places children in equal cells and reports the space the grid needs. ColumnsFor picks the column
 * count from the constraint or the current rect, and the row count follows from it by rounding up,
 * so Rows and SetLayout agree. Widths are reported without reading the rect, while the height
 * depends on the column count and so, in flexible mode, on the current rect.
 */
#include "engine/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"

namespace engine {

void GridLayoutGroup::SetConstraint(Constraint constraint, int count) {
    constraint_ = constraint;
    // The count is used as a divisor, so it is kept at 1 or more.
    count_ = std::max(count, 1);
}

int GridLayoutGroup::ColumnsFor(int children) const {
    const int n = std::max(children, 1);
    switch (constraint_) {
        case Constraint::FixedColumnCount: return count_;
        // Rounds up: 7 children in 3 rows give (7 + 2) / 3 = 3 columns.
        case Constraint::FixedRowCount: return (n + count_ - 1) / count_;
        case Constraint::Flexible: break;
    }
    const Rect r = Transform().GetRect();
    if (axis_ == Axis::Vertical) {
        const float height = r.height - padding_.top - padding_.bottom;
        // A run of n cells has n - 1 gaps, so one spacing is added before dividing: height 320
        // with cells of 100 and spacing 10 gives 330 / 110 = 3 rows. The 0.001 keeps an exact fit
        // from being rounded down to 2.
        const int rows = std::max(1, static_cast<int>(std::floor((height + spacing_.y + 0.001f) / (cell_.y + spacing_.y))));
        return (n + rows - 1) / rows;
    }
    const float width = r.width - padding_.left - padding_.right;
    return std::max(1, static_cast<int>(std::floor((width + spacing_.x + 0.001f) / (cell_.x + spacing_.x))));
}

int GridLayoutGroup::Columns() const { return ColumnsFor(static_cast<int>(LayoutChildren().size())); }

int GridLayoutGroup::Rows() const {
    const int n = static_cast<int>(LayoutChildren().size());
    if (n == 0) return 0;
    const int columns = ColumnsFor(n);
    return (n + columns - 1) / columns;
}

float GridLayoutGroup::MinSize(int axis) const {
    const int n = static_cast<int>(LayoutChildren().size());
    if (axis == 0) {
        int columns = 1;
        if (constraint_ == Constraint::FixedColumnCount) columns = count_;
        else if (constraint_ == Constraint::FixedRowCount) columns = (std::max(n, 1) + count_ - 1) / count_;
        return padding_.left + padding_.right + (cell_.x + spacing_.x) * columns - spacing_.x;
    }
    return PreferredSize(1);
}

// With no constraint the preferred width aims at a square grid: 10 children give ceil(3.16) = 4
// columns. With no rows the height is the padding alone.
float GridLayoutGroup::PreferredSize(int axis) const {
    const int n = static_cast<int>(LayoutChildren().size());
    if (axis == 0) {
        int columns = 0;
        if (constraint_ == Constraint::FixedColumnCount) columns = count_;
        else if (constraint_ == Constraint::FixedRowCount) columns = (std::max(n, 1) + count_ - 1) / count_;
        else columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(std::max(n, 1)))));
        return padding_.left + padding_.right + (cell_.x + spacing_.x) * columns - spacing_.x;
    }
    const int rows = Rows();
    return padding_.top + padding_.bottom + (cell_.y + spacing_.y) * rows - (rows > 0 ? spacing_.y : 0.0f);
}

void GridLayoutGroup::SetLayout() {
    const auto children = LayoutChildren();
    const int n = static_cast<int>(children.size());
    if (n == 0) return;
    const int columns = ColumnsFor(n);
    const int rows = (n + columns - 1) / columns;
    const Rect r = Transform().GetRect();
    const Vector2 required{(cell_.x + spacing_.x) * columns - spacing_.x, (cell_.y + spacing_.y) * rows - spacing_.y};
    const float startX = AlignmentOffset(0, r.width - padding_.left - padding_.right, required.x);
    const float startY = AlignmentOffset(1, r.height - padding_.top - padding_.bottom, required.y);
    for (int i = 0; i < n; ++i) {
        // Filling by columns goes through the rows first: with 3 rows, child 4 lands in column 1,
        // row 1.
        int x = axis_ == Axis::Horizontal ? i % columns : i / rows;
        int y = axis_ == Axis::Horizontal ? i / columns : i % rows;
        // A start corner on the right or at the bottom mirrors the cell index: with 4 columns, 0
        // becomes 3.
        if (corner_ == Corner::UpperRight || corner_ == Corner::LowerRight) x = columns - 1 - x;
        if (corner_ == Corner::LowerLeft || corner_ == Corner::LowerRight) y = rows - 1 - y;
        PlaceChild(*children[i], 0, startX + (cell_.x + spacing_.x) * x, cell_.x, true);
        PlaceChild(*children[i], 1, startY + (cell_.y + spacing_.y) * y, cell_.y, true);
    }
}

}  // namespace engine
