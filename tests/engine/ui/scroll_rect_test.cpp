/*
 * Drives a scroll view by setting positions and by simulated pointer drags, and measures where the
 * content ends up. The fixture puts oversized content in a small view and records each change the
 * view reports. Tests then vary one setting at a time: enabled axes, edge behaviour, inertia or
 * canvas scale. Content moving left gives a falling corner x and a rising normalized position,
 * from 0 at one edge to 1 at the other.
 */
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/scroll_rect.h"
#include "tests/engine/ui/ui_fixture.h"

using engine::ui::MovementType;
using engine::ui::RectTransform;
using engine::ui::ScrollRect;

class Scrolling : public testing_ui::UiTest {
protected:
    // A 200 × 100 view at x 300..500, y 250..350, holding content 1000 × 400 whose lower-left corner
    // starts at the view's.
    Scrolling() {
        engine::GameObject& view = panel("view", {400, 300}, {200, 100});
        scroll = &view.addComponent<ScrollRect>();
        // The position is the content's centre from the view's lower-left corner. Half of 1000 ×
        // 400 is (500, 200), so the two corners coincide and both normalized positions start at 0.
        engine::GameObject& c = element("content", {500, 200}, {1000, 400}, &view);
        content = c.getComponent<RectTransform>();
        scroll->setContent(content);
        // Listening starts after the content is assigned, so the record holds only what a test
        // itself causes.
        scroll->onValueChanged.add([this](glm::vec2 p) { heard.push_back(p); });
    }
    /// The content's lower-left corner from the view's.
    glm::vec2 contentMin() const { return scroll->contentBounds().min - scroll->viewport().rect().min; }

    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<glm::vec2> heard;
};

TEST_F(Scrolling, normalized_positions_place_the_content_edge_to_edge) {
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0.0f);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.0f);
    scroll->setHorizontalNormalizedPosition(0.5f);
    // 800 units are hidden across, so half of them lie left of the view.
    EXPECT_NEAR(contentMin().x, -400.0f, 1e-3f);
    scroll->setNormalizedPosition({1.0f, 1.0f});
    EXPECT_NEAR(contentMin().x, -800.0f, 1e-3f);
    // Vertically 400 - 100 = 300 units are hidden, so position 1 lifts the view to the top by
    // moving the content down 300.
    EXPECT_NEAR(contentMin().y, -300.0f, 1e-3f);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 1.0f, 1e-5f);
    // Three reports fit one for the single-axis call plus one for each axis of the pair.
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_NEAR(heard[0].x, 0.5f, 1e-5f);
    EXPECT_NEAR(heard[2].y, 1.0f, 1e-5f);

    // Frames without movement must not report anything more.
    host.runFrames(3);
    EXPECT_EQ(heard.size(), 3u);
}

TEST_F(Scrolling, content_that_fits_the_view_has_no_position_to_set) {
    // Content of 100 × 50 inside a 200 × 100 view hides nothing, so there is no range to divide
    // by. The setter has no effect, the position reads 0 and no listener runs.
    content->setSizeDelta({100, 50});
    scroll->setHorizontalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0.0f);
    EXPECT_TRUE(heard.empty());
}

TEST_F(Scrolling, dragging_moves_the_content_with_the_finger_in_canvas_units) {
    // Without inertia the content stays where the finger leaves it, so the final position can be
    // checked exactly.
    scroll->setInertia(false);
    scroll->setHorizontalNormalizedPosition(0.5f);
    canvas->setScaleFactor(2.0f);
    // At scale 2 the 800 × 600 screen is only 400 × 300 units, so (200, 150) puts the view back at
    // its centre, under the drag.
    scroll->viewport().setAnchoredPosition({200, 150});
    // The view is now 400 × 200 pixels around the screen centre; 120 pixels are 60 canvas units.
    float before = contentMin().x;
    drag({400, 300}, {280, 300});
    EXPECT_NEAR(contentMin().x, before - 60.0f, 1e-3f);
    // The hidden width is still 800 units, so 60 of them add 0.075 to the starting 0.5.
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.5f + 60.0f / 800.0f, 1e-5f);
    EXPECT_NEAR(heard.back().x, 0.5f + 60.0f / 800.0f, 1e-5f);
}

TEST_F(Scrolling, a_disabled_axis_stays_put) {
    scroll->setInertia(false);
    scroll->setVertical(false);
    // Turning the vertical axis off stops dragging, not setting: y still goes to half of 300 here.
    // The drag then moves x by -50, from -400 to -450, and leaves y at -150.
    scroll->setNormalizedPosition({0.5f, 0.5f});
    drag({400, 300}, {350, 260});
    EXPECT_NEAR(contentMin().x, -450.0f, 1e-3f);
    EXPECT_NEAR(contentMin().y, -150.0f, 1e-3f);
}

TEST_F(Scrolling, elastic_content_gives_way_past_the_edge_and_springs_back) {
    scroll->setInertia(false);
    // The pointer is pressed and moved by hand instead of through drag(), so the stretched state
    // can be read before the release.
    events().pointerDown(0, {400, 300});
    events().pointerMove(0, {500, 300});
    host.runFrames(1);
    // Pulled 100 past the left edge, it shows less than that.
    float stretched = contentMin().x;
    EXPECT_GT(stretched, 0.0f);
    EXPECT_LT(stretched, 100.0f);
    events().pointerUp(0, {500, 300});
    // The spring works over the following frames. It has to end exactly at rest, since the
    // velocity is compared with zero without a tolerance.
    host.runRealSeconds(1.0f);
    EXPECT_NEAR(contentMin().x, 0.0f, 1e-3f);
    EXPECT_EQ(scroll->velocity(), glm::vec2(0.0f));
}

TEST_F(Scrolling, clamped_content_stops_at_the_edge) {
    scroll->setMovementType(MovementType::Clamped);
    // The content already sits at its left edge, so pulling right must not move it. Inertia is
    // left on, so this also shows that no coasting carries it past the edge.
    drag({400, 300}, {500, 300});
    EXPECT_NEAR(contentMin().x, 0.0f, 1e-3f);
    scroll->setHorizontalNormalizedPosition(1.0f);
    drag({400, 300}, {200, 300});
    EXPECT_NEAR(contentMin().x, -800.0f, 1e-3f);
}

TEST_F(Scrolling, a_flick_coasts_on_and_slows_to_a_stop) {
    // Starts at -160, away from both edges, so the leftward flick has room to coast.
    scroll->setNormalizedPosition({0.2f, 0.0f});
    drag({450, 300}, {350, 300}, 4);
    float released = contentMin().x;
    EXPECT_LT(scroll->velocity().x, 0.0f);
    host.runFrames(5);
    float coasted = contentMin().x;
    EXPECT_LT(coasted, released);
    host.runRealSeconds(5.0f);
    // Slowing down must end in an exact stop, not an endless tail, so the content no longer moves
    // in the frames that follow.
    EXPECT_EQ(scroll->velocity().x, 0.0f);
    float settled = contentMin().x;
    host.runFrames(5);
    EXPECT_FLOAT_EQ(contentMin().x, settled);
    EXPECT_LT(settled, coasted);
}
