#pragma once
#include "engine/LayoutGroup.h"

namespace engine {

// Children in cells of one size, filled row by row (or column by column) from a start corner;
// the number of columns follows the width, or is fixed, or follows a fixed number of rows.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 CellSize() const { return cell_; }
    void SetCellSize(Vector2 size) { cell_ = size; }
    Vector2 Spacing() const { return spacing_; }
    void SetSpacing(Vector2 spacing) { spacing_ = spacing; }
    Corner StartCorner() const { return corner_; }
    void SetStartCorner(Corner corner) { corner_ = corner; }
    Axis StartAxis() const { return axis_; }
    void SetStartAxis(Axis axis) { axis_ = axis; }
    Constraint GetConstraint() const { return constraint_; }
    void SetConstraint(Constraint constraint, int count = 2);
    int ConstraintCount() const { return count_; }

    // Columns and rows for the current children and width.
    int Columns() const;
    int Rows() const;

    float MinSize(int axis) const override;
    float PreferredSize(int axis) const override;
    float FlexibleSize(int) const override { return 0.0f; }
    void SetLayout() override;

private:
    int ColumnsFor(int children) const;

    Vector2 cell_{100, 100};
    Vector2 spacing_{0, 0};
    Corner corner_ = Corner::UpperLeft;
    Axis axis_ = Axis::Horizontal;
    Constraint constraint_ = Constraint::Flexible;
    int count_ = 2;
};

}  // namespace engine
