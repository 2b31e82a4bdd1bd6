/*
 * Checks where a grid layout puts its children, first through a table of corner, axis, constraint
 * and alignment combinations, then through changes made after the children exist. The table test
 * creates five cells and a hidden child, applies the settings, and compares each cell's centre and
 * size with expected values measured from the grid's upper-left corner. The second test uses a
 * single row to follow a spacing change, the reported preferred size and a child added late.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/grid_layout_group.h"
#include "tests/engine/ui/ui_fixture.h"

using engine::ui::GridAxis;
using engine::ui::GridConstraint;
using engine::ui::GridCorner;
using engine::ui::GridLayoutGroup;
using engine::ui::RectTransform;
using engine::ui::TextAnchor;

// One row of the table: four layout settings with the constraint's count, and the centres they
// must produce. The centres are listed in child order, not in reading order, so a different start
// corner or axis shows up as a different sequence.
struct GridCase {
    const char* name;
    GridCorner corner;
    GridAxis axis;
    GridConstraint constraint;
    int count;
    TextAnchor alignment;
    /// Centres of the five cells, from the grid's upper-left corner (x right, y down).
    std::vector<glm::vec2> centres;
};

// Serves both the table test and the plain test at the end. GetParam() is valid only in the
// TEST_P, since the TEST_F runs without a parameter.
class GridLayout : public testing_ui::UiTest, public ::testing::WithParamInterface<GridCase> {};

// A 330 × 230 grid with padding 10 (left), 20 (right), 5 (top), 15 (bottom), 50 × 40 cells spaced 10 × 20:
// five columns fit across (10 + 5 × 50 + 4 × 10 + 20 = 320) and three rows down.
TEST_P(GridLayout, places_five_cells) {
    const GridCase& c = GetParam();
    engine::GameObject& gridObject = element("grid", {400, 300}, {330, 230});
    GridLayoutGroup& grid = gridObject.addComponent<GridLayoutGroup>();
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i) {
        // Cells start as 1 × 1 at the origin, so the size and position found later can only come
        // from the grid.
        cells.push_back(
            element("cell" + std::to_string(i), {0, 0}, {1, 1}, &gridObject).getComponent<RectTransform>());
    }
    // A hidden child takes no cell.
    element("hidden", {0, 0}, {1, 1}, &gridObject).setActive(false);
    // Every setting is applied after the children exist and no frame is run before the rectangles
    // are read, so the layout has to be up to date on demand.
    grid.setPadding({10, 20, 5, 15});
    grid.setCellSize({50, 40});
    grid.setSpacing({10, 20});
    grid.setStartCorner(c.corner);
    grid.setStartAxis(c.axis);
    grid.setConstraint(c.constraint);
    grid.setConstraintCount(c.count);
    grid.setChildAlignment(c.alignment);

    // {0, 1} is the normalized upper-left corner, here (400 - 165, 300 + 115) = (235, 415) on
    // screen.
    glm::vec2 upperLeft = gridObject.getComponent<RectTransform>()->screenPoint({0, 1});
    for (std::size_t i = 0; i < cells.size(); ++i) {
        engine::ui::Rect r = cells[i]->screenRect();
        // Screen y points up while the table's y points down, hence the swapped subtraction. A
        // first cell centred at (270, 390) on screen becomes (35, 25).
        glm::vec2 fromCorner(r.center().x - upperLeft.x, upperLeft.y - r.center().y);
        EXPECT_NEAR(fromCorner.x, c.centres[i].x, 1e-3f) << "cell " << i;
        EXPECT_NEAR(fromCorner.y, c.centres[i].y, 1e-3f) << "cell " << i;
        EXPECT_EQ(r.size, glm::vec2(50, 40));
    }
}

// The first centre is left padding plus half a cell, 10 + 25 = 35, and top padding plus half a
// cell, 5 + 20 = 25. Each step adds cell plus spacing, 60 both ways. Starting from the lower right
// reverses the fill order inside the same two-by-three block, so cell 0 takes (95, 145). The
// flexible case fits five columns whatever its count says. Centring halves the spare room, (300 -
// 110) / 2 = 95 and (210 - 160) / 2 = 25, which moves the first centre to (130, 50).
INSTANTIATE_TEST_SUITE_P(
    Cases, GridLayout,
    ::testing::Values(GridCase{"rows_from_upper_left",
                               GridCorner::UpperLeft,
                               GridAxis::Horizontal,
                               GridConstraint::FixedColumnCount,
                               2,
                               TextAnchor::UpperLeft,
                               {{35, 25}, {95, 25}, {35, 85}, {95, 85}, {35, 145}}},
                      GridCase{"columns_from_upper_left",
                               GridCorner::UpperLeft,
                               GridAxis::Vertical,
                               GridConstraint::FixedRowCount,
                               2,
                               TextAnchor::UpperLeft,
                               {{35, 25}, {35, 85}, {95, 25}, {95, 85}, {155, 25}}},
                      GridCase{"rows_from_lower_right",
                               GridCorner::LowerRight,
                               GridAxis::Horizontal,
                               GridConstraint::FixedColumnCount,
                               2,
                               TextAnchor::UpperLeft,
                               {{95, 145}, {35, 145}, {95, 85}, {35, 85}, {95, 25}}},
                      GridCase{"as_many_columns_as_fit",
                               GridCorner::UpperLeft,
                               GridAxis::Horizontal,
                               GridConstraint::Flexible,
                               1,
                               TextAnchor::UpperLeft,
                               {{35, 25}, {95, 25}, {155, 25}, {215, 25}, {275, 25}}},
                      // Two columns, three rows: 110 × 160 of cells in a 300 × 210 inner area, centred.
                      GridCase{"centred_block",
                               GridCorner::UpperLeft,
                               GridAxis::Horizontal,
                               GridConstraint::FixedColumnCount,
                               2,
                               TextAnchor::MiddleCenter,
                               {{130, 50}, {190, 50}, {130, 110}, {190, 110}, {130, 170}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GridLayout, follows_spacing_changes_and_reports_its_size) {
    engine::GameObject& gridObject = element("marks", {400, 300}, {600, 50});
    GridLayoutGroup& grid = gridObject.addComponent<GridLayoutGroup>();
    grid.setCellSize({10, 10});
    grid.setConstraint(GridConstraint::FixedRowCount);
    // One fixed row means that further children add columns, so all the marks stay on one line and
    // only x needs checking.
    grid.setConstraintCount(1);
    std::vector<RectTransform*> marks;
    for (int i = 0; i < 5; ++i) {
        marks.push_back(element("mark", {0, 0}, {1, 1}, &gridObject).getComponent<RectTransform>());
    }
    // The spacing changes after the marks are in place, and they must move without a frame being
    // run: the second centre is 5 + (10 + 40) = 55.
    grid.setSpacing({40, 0});
    // Local positions are from the grid's centre, 300 right of its left edge.
    EXPECT_FLOAT_EQ(marks[1]->localPosition().x + 300.0f, 55.0f);
    // The preferred size comes from the cells and gaps, 210 × 10, and not from the 600 × 50 given
    // to the object.
    EXPECT_EQ(grid.preferredSize(), glm::vec2(5 * 10 + 4 * 40, 10));

    // A child added later is placed by the next frame.
    RectTransform* late = element("late", {0, 0}, {1, 1}, &gridObject).getComponent<RectTransform>();
    host.runFrames(1);
    // The sixth mark follows five steps of 50, so its centre is at 5 + 250 = 255 from the left
    // edge.
    EXPECT_FLOAT_EQ(late->localPosition().x + 300.0f, 5.0f + 5 * 50.0f);
}
