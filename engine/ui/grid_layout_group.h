#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/ui/text_anchor.h"

namespace engine::ui {

/// Space kept free inside a layout's rectangle.
struct Padding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;

    bool operator==(const Padding&) const = default;
};

/// The corner the first cell takes.
enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
/// Whether cells fill rows first or columns first.
enum class GridAxis { Horizontal, Vertical };
/// How the number of columns or rows is chosen.
enum class GridConstraint {
    Flexible,          ///< as many as fit the rectangle
    FixedColumnCount,  ///< `constraintCount` columns
    FixedRowCount      ///< `constraintCount` rows
};

/// Places its active children in a grid of equal cells. Every child gets the cell size and is anchored at
/// the grid's upper-left corner. The layout runs after every change of its settings and every frame
/// (late), so added or removed children find their place; `layout()` runs it at once.
class GridLayoutGroup : public Component {
public:
    ENGINE_CLONEABLE(GridLayoutGroup)

    const Padding& padding() const { return m_padding; }
    void setPadding(const Padding& padding);
    glm::vec2 cellSize() const { return m_cellSize; }
    void setCellSize(glm::vec2 size);
    glm::vec2 spacing() const { return m_spacing; }
    void setSpacing(glm::vec2 spacing);
    GridCorner startCorner() const { return m_startCorner; }
    void setStartCorner(GridCorner corner);
    GridAxis startAxis() const { return m_startAxis; }
    void setStartAxis(GridAxis axis);
    /// Where the block of cells sits when it is smaller than the rectangle.
    TextAnchor childAlignment() const { return m_childAlignment; }
    void setChildAlignment(TextAnchor alignment);
    GridConstraint constraint() const { return m_constraint; }
    void setConstraint(GridConstraint constraint);
    int constraintCount() const { return m_constraintCount; }
    /// At least 1.
    void setConstraintCount(int count);

    /// Places the children now.
    void layout();
    /// The size the grid needs for its current children, padding included.
    glm::vec2 preferredSize() const;

protected:
    void lateUpdate() override { layout(); }

private:
    struct Shape {
        int columns;
        int rows;
    };
    Shape shape(int childCount) const;

    Padding m_padding;
    glm::vec2 m_cellSize{100.0f, 100.0f};
    glm::vec2 m_spacing{0.0f};
    GridCorner m_startCorner = GridCorner::UpperLeft;
    GridAxis m_startAxis = GridAxis::Horizontal;
    TextAnchor m_childAlignment = TextAnchor::UpperLeft;
    GridConstraint m_constraint = GridConstraint::Flexible;
    int m_constraintCount = 2;
};

}  // namespace engine::ui
