/*
 * Tests two on-screen touch controls: a pad that reports finger movement per frame, and a stick
 * that reports a direction. Pointer events are queued first and take effect when the host runs a
 * frame, so several events before one `runFrames` call count as a single frame's input. Listeners
 * store what they receive, and the tests compare those records with the state of the control.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "engine/ui/joystick.h"
#include "engine/ui/touch_pad.h"
#include "tests/engine/ui/ui_fixture.h"

using engine::ui::Joystick;
using engine::ui::RectTransform;
using engine::ui::TouchPad;
using testing::ElementsAre;

class AimPad : public testing_ui::UiTest {
protected:
    AimPad() {
        // Covers x 400 to 800 and the full height, the right half of the screen.
        pad = &panel("aim", {600, 300}, {400, 600}).addComponent<TouchPad>();
        pad->onTouchStart.add([this] { journal.push_back("start"); });
        pad->onTouchMove.add([this](glm::vec2 d) { moves.push_back(d); });
        pad->onTouchUp.add([this] { journal.push_back("up"); });
    }
    TouchPad* pad = nullptr;
    std::vector<std::string> journal;
    std::vector<glm::vec2> moves;
};

TEST_F(AimPad, reports_each_frames_movement_while_touched_and_the_release) {
    events().pointerDown(3, {600, 300});
    // The frame that handles the press already reports a movement, of zero, which is the first
    // entry in `moves`.
    host.runFrames(1);
    // Two movements in one frame add up; a frame without movement reports zero.
    events().pointerMove(3, {620, 300});
    events().pointerMove(3, {630, 290});
    // The finger went from (600, 300) through (620, 300) to (630, 290), reported as one step of
    // (30, -10).
    host.runFrames(1);
    host.runFrames(1);
    events().pointerMove(3, {625, 290});
    host.runFrames(1);
    events().pointerUp(3, {625, 290});
    // The second frame shows that no movement is reported after the release: four touched frames
    // leave four entries.
    host.runFrames(2);
    EXPECT_THAT(journal, ElementsAre("start", "up"));
    EXPECT_THAT(moves, ElementsAre(glm::vec2(0, 0), glm::vec2(30, -10), glm::vec2(0, 0), glm::vec2(-5, 0)));
    EXPECT_FALSE(pad->isTouched());
}

TEST_F(AimPad, measures_in_canvas_units_and_ignores_a_second_finger) {
    canvas->setScaleFactor(2.0f);
    // At scale 2, (300, 150) in canvas units is pixel (600, 300), so both fingers land on the pad.
    // The first one's (40, 20) pixels are reported as (20, 10) units, and the second one's 100
    // pixels are left out.
    pad->getComponent<RectTransform>()->setAnchoredPosition({300, 150});
    events().pointerDown(1, {600, 300});
    events().pointerDown(2, {700, 300});
    events().pointerMove(2, {800, 300});
    events().pointerMove(1, {640, 320});
    host.runFrames(1);
    EXPECT_THAT(moves, ElementsAre(glm::vec2(20, 10)));
    // The second finger lifting does not end the touch.
    events().pointerUp(2, {800, 300});
    host.runFrames(1);
    EXPECT_TRUE(pad->isTouched());
    EXPECT_THAT(journal, ElementsAre("start"));
}

TEST_F(AimPad, does_nothing_under_a_group_that_forbids_interaction) {
    pad->gameObject().addComponent<engine::ui::CanvasGroup>().setInteractable(false);
    drag({600, 300}, {650, 300});
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(moves.empty());
}

TEST_F(AimPad, going_inactive_while_touched_counts_as_a_release) {
    events().pointerDown(0, {600, 300});
    host.runFrames(1);
    // No frame runs after this, so the release must be reported within the call itself.
    pad->gameObject().setActive(false);
    EXPECT_THAT(journal, ElementsAre("start", "up"));
}

struct StickCase {
    const char* name;
    glm::vec2 finger;  ///< from the stick's centre, in pixels
    glm::vec2 axis;
    glm::vec2 knob;  ///< the knob's offset from the centre
};

class MoveStick : public testing_ui::UiTest, public ::testing::WithParamInterface<StickCase> {
protected:
    // A 200 × 200 stick centred at (150, 150): radius 100, dead zone 0.2.
    MoveStick() {
        engine::GameObject& o = panel("move", {150, 150}, {200, 200});
        stick = &o.addComponent<Joystick>();
        // The knob has no image, so the press goes to the stick's own panel. (100, 100) from the
        // lower-left corner is the middle of the stick.
        knob = element("knob", {100, 100}, {60, 60}, &o).getComponent<RectTransform>();
        stick->setKnob(knob);
        stick->setDeadZone(0.2f);
        stick->onMove.add([this](glm::vec2 a) { moves.push_back(a); });
        stick->onMoveEnd.add([this] { ++ends; });
    }
    glm::vec2 knobOffset() const { return knob->screenRect().center() - glm::vec2(150, 150); }

    Joystick* stick = nullptr;
    RectTransform* knob = nullptr;
    std::vector<glm::vec2> moves;
    int ends = 0;
};

TEST_P(MoveStick, turns_the_knob_offset_into_an_axis) {
    const StickCase& c = GetParam();
    events().pointerDown(0, {150, 150});
    // Press and move fall into the same frame, so exactly one `onMove` is expected, even inside
    // the dead zone, where it carries a zero axis.
    events().pointerMove(0, glm::vec2(150, 150) + c.finger);
    host.runFrames(1);
    EXPECT_NEAR(stick->axis().x, c.axis.x, 1e-4f);
    EXPECT_NEAR(stick->axis().y, c.axis.y, 1e-4f);
    EXPECT_NEAR(knobOffset().x, c.knob.x, 1e-3f);
    EXPECT_NEAR(knobOffset().y, c.knob.y, 1e-3f);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_NEAR(moves[0].x, c.axis.x, 1e-4f);

    events().pointerUp(0, glm::vec2(150, 150) + c.finger);
    host.runFrames(1);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(stick->axis(), glm::vec2(0.0f));
    EXPECT_NEAR(glm::length(knobOffset()), 0.0f, 1e-3f);
    // The return to zero is announced by `onMoveEnd` alone, without a further `onMove`.
    EXPECT_EQ(moves.size(), 1u);
}

// The knob follows the finger inside the dead zone too: (10, -15) is about 18 pixels long, below
// the limit of 20, so only the axis stays zero. (-60, 80) is exactly 100 long, so the diagonal
// reaches full deflection, and 300 pixels are cut to the radius of 100.
INSTANTIATE_TEST_SUITE_P(
    Cases, MoveStick,
    ::testing::Values(StickCase{"inside_the_dead_zone", {10, -15}, {0, 0}, {10, -15}},
                      // Half the radius is (0.5 - 0.2) / 0.8 of the stretched range.
                      StickCase{"half_way_right", {50, 0}, {0.375f, 0}, {50, 0}},
                      StickCase{"full_down", {0, -100}, {0, -1}, {0, -100}},
                      StickCase{"beyond_the_rim_holds_at_the_radius", {300, 0}, {1, 0}, {100, 0}},
                      StickCase{"diagonal", {-60, 80}, {-0.6f, 0.8f}, {-60, 80}}),
    [](const auto& info) { return std::string(info.param.name); });
