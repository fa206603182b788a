/*
 * Turns the child count and the constraint into columns and rows, reports the size they need, then
 * places the children. The two CalculateLayoutInput passes hand totals to SetLayoutInputForAxis,
 * and both SetLayout passes run SetCellsAlongAxis. Horizontal passes must come before vertical
 * ones, because a flexible grid takes its row count from the width the rectangle has by then. The
 * setters call SetDirty even when the value is unchanged.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

void GridLayoutGroup::SetCellSize(Vector2 s) {
    cellSize_ = s;
    SetDirty();
}
void GridLayoutGroup::SetSpacing(Vector2 s) {
    spacing_ = s;
    SetDirty();
}
void GridLayoutGroup::SetStartCorner(Corner c) {
    startCorner_ = c;
    SetDirty();
}
void GridLayoutGroup::SetStartAxis(Axis a) {
    startAxis_ = a;
    SetDirty();
}
void GridLayoutGroup::SetConstraint(Constraint c) {
    constraint_ = c;
    SetDirty();
}
// The count is a divisor in the size passes and in placement, so it is kept at 1 or more.
void GridLayoutGroup::SetConstraintCount(int n) {
    constraintCount_ = std::max(1, n);
    SetDirty();
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    int count = int(rectChildren_.size());
    int minColumns, preferredColumns;
    if (constraint_ == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = constraintCount_;
    } else if (constraint_ == Constraint::FixedRowCount) {
        // Rounds up to whole columns: 7 children in 3 rows give 2.33, so 3 columns. Taking off
        // 0.001 keeps a quotient a hair above a whole number from adding an empty column.
        minColumns = preferredColumns = int(std::ceil(count / float(constraintCount_) - 0.001f));
    } else {
        // A flexible grid can shrink to one column and prefers a roughly square shape: 10 children
        // ask for 4 columns.
        minColumns = 1;
        preferredColumns = int(std::ceil(std::sqrt(float(count))));
    }
    float pad = float(padding_.horizontal());
    // Each column counts one spacing, so the one after the last is taken off: 3 columns of 100
    // with spacing 10 need 320 plus padding.
    SetLayoutInputForAxis(pad + (cellSize_.x + spacing_.x) * minColumns - spacing_.x,
                          pad + (cellSize_.x + spacing_.x) * preferredColumns - spacing_.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    int count = int(rectChildren_.size());
    int minRows;
    if (constraint_ == Constraint::FixedColumnCount) {
        minRows = int(std::ceil(count / float(constraintCount_) - 0.001f));
    } else if (constraint_ == Constraint::FixedRowCount) {
        minRows = constraintCount_;
    } else {
        // One spacing is added to the width because the last column has none after it: 320 wide
        // with cells of 100 and spacing 10 gives 330 / 110 = 3 columns. The 0.001 stops rounding
        // error from turning an exact fit into 2.
        float width = rectTransform()->rect().width;
        int cellCountX = std::max(1, int(std::floor((width - padding_.horizontal() + spacing_.x + 0.001f) /
                                                    (cellSize_.x + spacing_.x))));
        minRows = int(std::ceil(count / float(cellCountX)));
    }
    float h = float(padding_.vertical()) + (cellSize_.y + spacing_.y) * minRows - spacing_.y;
    SetLayoutInputForAxis(h, h, -1, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    int count = int(rectChildren_.size());
    if (axis == 0) {
        // Sizes first; the vertical pass places them.
        for (RectTransform* child : rectChildren_) {
            // With both anchors on the same point, sizeDelta alone sets the child's size.
            child->SetAnchorMin({0, 1});
            child->SetAnchorMax({0, 1});
            child->SetSizeDelta(cellSize_);
        }
        return;
    }
    // The clamps below use the count as upper bound, and std::clamp is undefined when that is
    // under the lower bound of 1.
    if (count == 0) return;
    Rect r = rectTransform()->rect();
    int cellCountX = 1, cellCountY = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        cellCountX = constraintCount_;
        if (count > cellCountX) cellCountY = count / cellCountX + (count % cellCountX > 0 ? 1 : 0);
    } else if (constraint_ == Constraint::FixedRowCount) {
        cellCountY = constraintCount_;
        if (count > cellCountY) cellCountX = count / cellCountY + (count % cellCountY > 0 ? 1 : 0);
    } else {
        // Cells that take up no width never fill a row, so the limit is open here and the clamps
        // below cut it to the child count.
        cellCountX =
            cellSize_.x + spacing_.x <= 0
                ? INT_MAX
                : std::max(1, int(std::floor((r.width - padding_.horizontal() + spacing_.x + 0.001f) /
                                             (cellSize_.x + spacing_.x))));
        cellCountY = cellSize_.y + spacing_.y <= 0
                         ? INT_MAX
                         : std::max(1, int(std::floor((r.height - padding_.vertical() + spacing_.y + 0.001f) /
                                                      (cellSize_.y + spacing_.y))));
    }
    // The corner's value packs two flags: odd means right, 2 or more means lower.
    int cornerX = int(startCorner_) % 2, cornerY = int(startCorner_) / 2;
    int cellsPerMainAxis, actualX, actualY;
    if (startAxis_ == Axis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        actualX = std::clamp(cellCountX, 1, count);
        actualY = std::clamp(cellCountY, 1, int(std::ceil(count / float(cellsPerMainAxis))));
    } else {
        cellsPerMainAxis = cellCountY;
        actualY = std::clamp(cellCountY, 1, count);
        actualX = std::clamp(cellCountX, 1, int(std::ceil(count / float(cellsPerMainAxis))));
    }
    // The block covers the cells in use, not all that would fit, so alignment moves the filled
    // part as a whole.
    Vector2 required(actualX * cellSize_.x + (actualX - 1) * spacing_.x,
                     actualY * cellSize_.y + (actualY - 1) * spacing_.y);
    Vector2 start(GetStartOffset(0, required.x), GetStartOffset(1, required.y));
    for (int i = 0; i < count; ++i) {
        int px, py;
        if (startAxis_ == Axis::Horizontal) {
            px = i % cellsPerMainAxis;
            py = i / cellsPerMainAxis;
        } else {
            px = i / cellsPerMainAxis;
            py = i % cellsPerMainAxis;
        }
        // Mirrors the index inside the block: with 3 columns and a right corner, the first child
        // goes to column 2.
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        SetChildAlongAxis(rectChildren_[size_t(i)], 0, start.x + (cellSize_.x + spacing_.x) * px,
                          cellSize_.x);
        SetChildAlongAxis(rectChildren_[size_t(i)], 1, start.y + (cellSize_.y + spacing_.y) * py,
                          cellSize_.y);
    }
}

void GridLayoutGroup::VisitFields(FieldVisitor& v) {
    LayoutGroup::VisitFields(v);
    v.Field("cellSize", cellSize_);
    v.Field("spacing", spacing_);
    v.Field("startCorner", startCorner_);
    v.Field("startAxis", startAxis_);
    v.Field("constraint", constraint_);
    v.Field("constraintCount", constraintCount_);
    // The visitor gets the field by reference and can bypass the setter, so the lower bound is
    // applied again.
    constraintCount_ = std::max(1, constraintCount_);
}

}  // namespace engine
