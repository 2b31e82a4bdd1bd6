/*
 * Arranges active children that have a RectTransform in equal cells. shape() turns their number
 * into columns and rows, and both layout() and preferredSize() use it, so the reported size
 * matches the grid that is placed. The setters store a value and lay out again at once. layout()
 * overwrites the anchors, size and position of the children, so values set on them by hand do not
 * last.
 */
#include "engine/ui/grid_layout_group.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

namespace {

// Tests the child's own active flag, not that of its parents. The order of the child list becomes
// the order of the cells.
std::vector<RectTransform*> laidOutChildren(const GameObject& object) {
    std::vector<RectTransform*> out;
    for (const auto& child : object.children()) {
        if (!child->activeSelf()) {
            continue;
        }
        if (auto* r = child->getComponent<RectTransform>()) {
            out.push_back(r);
        }
    }
    return out;
}

// Division rounded up for positive numbers: 7 by 3 gives 9 / 3 = 3.
int ceilDiv(int a, int b) {
    return (a + b - 1) / b;
}

}  // namespace

void GridLayoutGroup::setPadding(const Padding& padding) {
    m_padding = padding;
    layout();
}

void GridLayoutGroup::setCellSize(glm::vec2 size) {
    m_cellSize = size;
    layout();
}

void GridLayoutGroup::setSpacing(glm::vec2 spacing) {
    m_spacing = spacing;
    layout();
}

void GridLayoutGroup::setStartCorner(GridCorner corner) {
    m_startCorner = corner;
    layout();
}

void GridLayoutGroup::setStartAxis(GridAxis axis) {
    m_startAxis = axis;
    layout();
}

void GridLayoutGroup::setChildAlignment(TextAnchor alignment) {
    m_childAlignment = alignment;
    layout();
}

void GridLayoutGroup::setConstraint(GridConstraint constraint) {
    m_constraint = constraint;
    layout();
}

void GridLayoutGroup::setConstraintCount(int count) {
    // The count is a divisor in shape(), so it must not reach zero.
    m_constraintCount = std::max(1, count);
    layout();
}

GridLayoutGroup::Shape GridLayoutGroup::shape(int childCount) const {
    // At least 1, so the clamp below has a valid range.
    int n = std::max(childCount, 1);
    // The count along the first axis comes from the constraint (or what fits the rectangle); the other
    // axis gets as many lines as the children need.
    int perLine = m_constraintCount;
    // True when the constraint fixes the axis that is filled first, such as rows filled first with
    // a fixed column count. The count is then the line length as it stands.
    bool fixedAlongStart =
        (m_startAxis == GridAxis::Horizontal) == (m_constraint == GridConstraint::FixedColumnCount);
    if (m_constraint == GridConstraint::Flexible) {
        glm::vec2 size = RectTransform::require(gameObject()).rect().size;
        int a = m_startAxis == GridAxis::Horizontal ? 0 : 1;
        float inner =
            a == 0 ? size.x - m_padding.left - m_padding.right : size.y - m_padding.top - m_padding.bottom;
        // Cells in a line have one spacing fewer than their number, so one is added to the inner
        // length before dividing: 320 with cells of 100 and spacing of 10 gives 330 / 110 = 3. A
        // step that is not positive cannot be divided by, and all children go on one line.
        float step = m_cellSize[a] + m_spacing[a];
        // The small allowance keeps a grid that fits exactly from losing a cell to rounding.
        perLine = step > 0.0f ? static_cast<int>(std::floor((inner + m_spacing[a] + 0.001f) / step)) : n;
    } else if (!fixedAlongStart) {
        // The count limits the number of lines here, so the line length follows from it: 7
        // children in 3 rows need 3 per row.
        perLine = ceilDiv(n, m_constraintCount);
    }
    // A rectangle too small for one cell still gets one per line, and a wide one gets no empty
    // columns that would shift the alignment.
    perLine = std::clamp(perLine, 1, n);
    int lines = ceilDiv(n, perLine);
    int columns = m_startAxis == GridAxis::Horizontal ? perLine : lines;
    int rows = m_startAxis == GridAxis::Horizontal ? lines : perLine;
    return {columns, rows};
}

glm::vec2 GridLayoutGroup::preferredSize() const {
    int n = static_cast<int>(laidOutChildren(gameObject()).size());
    // Padding alone, since shape() would count one cell here.
    if (n == 0) {
        return {m_padding.left + m_padding.right, m_padding.top + m_padding.bottom};
    }
    Shape s = shape(n);
    return {m_padding.left + m_padding.right + static_cast<float>(s.columns) * m_cellSize.x +
                static_cast<float>(s.columns - 1) * m_spacing.x,
            m_padding.top + m_padding.bottom + static_cast<float>(s.rows) * m_cellSize.y +
                static_cast<float>(s.rows - 1) * m_spacing.y};
}

void GridLayoutGroup::layout() {
    std::vector<RectTransform*> children = laidOutChildren(gameObject());
    if (children.empty()) {
        return;
    }
    int n = static_cast<int>(children.size());
    Shape s = shape(n);
    glm::vec2 size = RectTransform::require(gameObject()).rect().size;
    glm::vec2 required(
        static_cast<float>(s.columns) * m_cellSize.x + static_cast<float>(s.columns - 1) * m_spacing.x,
        static_cast<float>(s.rows) * m_cellSize.y + static_cast<float>(s.rows - 1) * m_spacing.y);
    // Negative when the grid is larger than the rectangle; a share above zero then moves the start
    // back past the padding.
    glm::vec2 free(size.x - m_padding.left - m_padding.right - required.x,
                   size.y - m_padding.top - m_padding.bottom - required.y);
    // Offsets from the upper-left corner, x to the right and y downward.
    float startX = m_padding.left + free.x * horizontalShare(m_childAlignment);
    float startY = m_padding.top + free.y * verticalShare(m_childAlignment);
    bool fromRight = m_startCorner == GridCorner::UpperRight || m_startCorner == GridCorner::LowerRight;
    bool fromBottom = m_startCorner == GridCorner::LowerLeft || m_startCorner == GridCorner::LowerRight;
    int perLine = m_startAxis == GridAxis::Horizontal ? s.columns : s.rows;
    for (int i = 0; i < n; ++i) {
        // The remainder is the place within a line and the quotient is the line: filling rows of
        // 3, child 4 lands in column 1, row 1.
        int column = m_startAxis == GridAxis::Horizontal ? i % perLine : i / perLine;
        int row = m_startAxis == GridAxis::Horizontal ? i / perLine : i % perLine;
        // Mirrors the index, so with 3 columns the first child goes to column 2.
        if (fromRight) {
            column = s.columns - 1 - column;
        }
        if (fromBottom) {
            row = s.rows - 1 - row;
        }
        RectTransform& child = *children[static_cast<std::size_t>(i)];
        float x = startX + static_cast<float>(column) * (m_cellSize.x + m_spacing.x);
        float y = startY + static_cast<float>(row) * (m_cellSize.y + m_spacing.y);
        glm::vec2 pivot = child.pivot();
        // With both anchors on one point the size delta is the cell size itself and positions
        // count from the upper-left corner.
        child.setAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        child.setSizeDelta(m_cellSize);
        // The position is that of the pivot, and y points up here, hence the minus. A 100 by 100
        // cell at offset (0, 0) with a centred pivot goes to (50, -50).
        child.setAnchoredPosition({x + m_cellSize.x * pivot.x, -(y + m_cellSize.y * (1.0f - pivot.y))});
    }
}

}  // namespace engine::ui
