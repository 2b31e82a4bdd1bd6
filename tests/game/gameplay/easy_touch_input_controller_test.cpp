/*
 * Drives the on-screen mission controls the way a player's touches would and reads the outcome
 * from the gun, the mission, the power-up counts and the labels. Most tests start a whole
 * MissionWorld, call a handler or set the zoom, and then let time pass. State such as the zoom
 * factor changes within the call, while labels, the knob and the reticle are brought up to date as
 * frames run. A test that checks them too early would see old values.
 */
#include "game/gameplay/easy_touch_input_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/highlighter.h"
#include "engine/ui/rect_transform.h"
#include "tests/game/gameplay/mission_world.h"

namespace game {
namespace {

using testing::MissionWorld;

TEST(EasyTouchInputController, the_rangefinder_reads_the_distance_in_bands_of_feet) {
    struct Case {
        int distance;
        const char* label;
    };
    // Values on both sides of a border, such as 199 and 200 or 9999 and 10000, show that a band
    // begins exactly at its lower number. The negative value stands for no measured distance.
    const Case cases[] = {{-10, "---"},      {0, "400ft"},      {199, "400ft"},   {200, "1000ft"},
                          {399, "1000ft"},   {400, "1800ft"},   {600, "2400ft"},  {800, "3200ft"},
                          {1000, "4800ft"},  {1200, "5400ft"},  {1300, "5400ft"}, {1399, "5400ft"},
                          {1400, "5800ft"},  {1600, "6200ft"},  {1800, "8000ft"}, {2000, "10000ft"},
                          {9999, "10000ft"}, {10000, "12000ft"}};
    for (const Case& c : cases) {
        EXPECT_EQ(EasyTouchInputController::rangefinderText(c.distance), c.label) << c.distance;
    }
}

TEST(EasyTouchInputController, the_label_follows_the_measured_distance_and_the_sky_reads_no_distance) {
    MissionWorld world("0-MainMissions-3");
    world.host.runFrames(1);
    // Before the wall exists the view meets nothing, and -10 is the value that the label turns
    // into dashes.
    EXPECT_EQ(world.holder().currentDistanceToThings, -10);
    EXPECT_EQ(world.controls().currentDistanceLabel->text(), "---");

    // A wall 300 units ahead of the view.
    engine::GameObject& wall = world.engine.createObject("Wall");
    const engine::Transform& view = world.viewCamera().transform();
    // The wall is one unit deep, so a centre at 300.5 puts its near face at 300, the distance
    // expected below.
    wall.transform().setPosition(view.position() + view.forward() * 300.5f);
    // Turned with the view so that the face stands square to the line of sight and the distance to
    // it is not slanted.
    wall.transform().setRotation(view.rotation());
    wall.addComponent<engine::physics::BoxCollider>().setSize({50.0f, 50.0f, 1.0f});
    world.host.runFrames(2);
    EXPECT_EQ(world.holder().currentDistanceToThings, 300);
    // 300 falls into the band from 200 to 399, hence 1000ft.
    EXPECT_EQ(world.controls().currentDistanceLabel->text(), "1000ft");
    EXPECT_EQ(world.controls().ammoNumber->text(), "1/5");
}

TEST(EasyTouchInputController, the_reticle_closes_in_within_a_band_and_springs_back_at_the_next_step) {
    MissionWorld world("0-MainMissions-3");
    EasyTouchInputController& controls = world.controls();
    const float full = controls.originalGridSpacing;
    // With a spacing of zero the later comparisons against the full spacing would say nothing.
    ASSERT_GT(full, 0.0f);

    world.holder().ZoomDirectAssign(5);
    // The marks move together gradually, so the test gives them three seconds before it compares
    // the spacing with the minimum.
    world.host.runGameSeconds(3.0f);
    EXPECT_NEAR(controls.zoomPositive->spacing().x, controls.minimumGridSpacing, 0.5f)
        << "zoom 5 is the end of the first band: the marks are as close as their numbers allow";
    EXPECT_GT(controls.minimumGridSpacing, 0.0f);
    EXPECT_LT(controls.minimumGridSpacing, full);
    // In the first band the wind marks go up by 100, so the fifth reads 500 and the first on the
    // other side reads -100.
    EXPECT_EQ(controls.positiveSideZoomNumbers[4]->text(), "500");
    EXPECT_EQ(controls.negativeSideZoomNumbers[0]->text(), "-100");
    EXPECT_EQ(controls.distanceTexts[0]->text(), "2000");

    world.holder().ZoomDirectAssign(6);
    // A single frame is enough here, which is the point: going from 5 to 6 crosses into the next
    // band, and the spacing jumps back at once where closing in took time.
    world.host.runFrames(1);
    for (const auto& grid : {controls.zoomNegative, controls.zoomPositive, controls.distance}) {
        EXPECT_FLOAT_EQ(grid->spacing().x, full);
    }
    // At zoom 6 the wind marks go up by 80 where they went up by 100 at zoom 5, and the first
    // distance mark falls from 2000 to 1000.
    const char* wind[] = {"80", "160", "240", "320", "400"};
    const char* range[] = {"1000", "2000", "3000", "4000", "5000"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(controls.positiveSideZoomNumbers[i]->text(), wind[i]);
        EXPECT_EQ(controls.negativeSideZoomNumbers[i]->text(), "-" + std::string(wind[i]));
        EXPECT_EQ(controls.distanceTexts[i]->text(), range[i]);
    }
    EXPECT_TRUE(controls.isZoomAtStep());
}

TEST(EasyTouchInputController,
     the_wind_numbers_stay_apart_from_the_smallest_zoom_to_past_the_largest_rifles) {
    MissionWorld world("0-MainMissions-3");
    EasyTouchInputController& controls = world.controls();
    // The longest rifle of the catalogue, fully upgraded, zooms to 21.
    constexpr int kLargestZoom = 25;
    // Raised before the loop so that each zoom assigned below lies within what the gun allows.
    world.gun().maxZoomValue = kLargestZoom;
    for (int zoom = 2; zoom <= kLargestZoom; ++zoom) {
        SCOPED_TRACE(zoom);
        world.holder().ZoomDirectAssign(zoom);
        // Lets the reticle settle at this zoom, so that the boxes are measured at rest and not
        // halfway through a movement.
        world.host.runGameSeconds(1.5f);
        // The ten numbers from the left end to the right: each box ends before the next begins.
        std::vector<engine::ui::Rect> boxes;
        // The negative numbers are stored from the centre outwards, beginning with the smallest
        // such as -100. Walking them backwards and then adding the positive ones gives a single
        // row from left to right.
        for (auto it = controls.negativeSideZoomNumbers.rbegin();
             it != controls.negativeSideZoomNumbers.rend(); ++it) {
            boxes.push_back(engine::ui::RectTransform::require((*it)->gameObject()).screenRect());
        }
        for (const auto& number : controls.positiveSideZoomNumbers) {
            boxes.push_back(engine::ui::RectTransform::require(number->gameObject()).screenRect());
        }
        ASSERT_EQ(boxes.size(), 10u);
        for (std::size_t i = 0; i + 1 < boxes.size(); ++i) {
            // The comparison is strict, so two boxes that share an edge already count as touching.
            EXPECT_LT(boxes[i].max().x, boxes[i + 1].min.x)
                << "numbers " << i << " and " << i + 1 << " touch";
        }
        // Nor does any distance number run into a wind number.
        for (const auto& number : controls.distanceTexts) {
            const engine::ui::Rect d = engine::ui::RectTransform::require(number->gameObject()).screenRect();
            for (const engine::ui::Rect& w : boxes) {
                // Two rectangles are clear of each other if a gap separates them on at least one
                // axis. A distance number straight below a wind number overlaps it in x and passes
                // through the y tests alone.
                const bool apart =
                    d.max().x < w.min.x || w.max().x < d.min.x || d.max().y < w.min.y || w.max().y < d.min.y;
                EXPECT_TRUE(apart) << "distance " << number->text() << " runs into a wind number";
            }
        }
    }
}

TEST(EasyTouchInputController, the_slider_sets_whole_zoom_factors_and_turns_its_knob) {
    MissionWorld world("0-MainMissions-3");
    EasyTouchInputController& controls = world.controls();
    world.gun().maxZoomValue = 12;
    // The slider's upper end follows the gun's new maximum after a frame.
    world.host.runFrames(1);
    EXPECT_FLOAT_EQ(controls.zoomSlider->maxValue(), 12.0f);
    EXPECT_FLOAT_EQ(controls.zoomSlider->minValue(), 2.0f);
    // The slider itself moves smoothly; the rounding down to a whole factor happens when its value
    // is applied, so 7.9 gives zoom 7 below.
    EXPECT_FALSE(controls.zoomSlider->wholeNumbers());

    controls.zoomSlider->setValue(7.9f);
    EXPECT_FLOAT_EQ(world.gun().IndexZoom, 7.0f);
    world.host.runFrames(1);
    EXPECT_EQ(controls.zoomsliderText->text(), "7.0x");
    // Half way up the slider the knob stands upright; at the top it leans 27 degrees clockwise.
    EXPECT_NEAR(std::remainder(controls.sliderButton->rotationDegrees(), 360.0f), 0.0f, 1e-3f);
    controls.zoomSlider->setValue(12.0f);
    world.host.runFrames(1);
    EXPECT_NEAR(std::remainder(controls.sliderButton->rotationDegrees(), 360.0f), -27.0f, 1e-3f);
}

TEST(EasyTouchInputController, input_waits_while_the_mission_is_paused_and_the_scope_waits_for_a_reload) {
    // Passing false keeps the mission paused, so the first drag and the first press have to be
    // without effect.
    MissionWorld world("0-MainMissions-3", false);
    EasyTouchInputController& controls = world.controls();
    controls.AimDirectionDragged({1.0f, 0.5f});
    controls.ZoomButtonPressed();
    EXPECT_EQ(controls.aimdir, glm::vec2(0.0f));
    EXPECT_FALSE(world.gun().Zooming);

    world.mission().isPaused = false;
    controls.AimDirectionDragged({1.0f, 0.5f});
    EXPECT_EQ(controls.aimdir, glm::vec2(2.0f, 1.0f)) << "aim speed 2";
    // Lifting the finger must clear the direction, or the view would go on turning.
    controls.AimDirectionTouchLifted();
    EXPECT_EQ(controls.aimdir, glm::vec2(0.0f));

    // The reload blocks the scope by itself; the mission is running by now, so the pause cannot be
    // the reason the press is ignored.
    controls.isReloading = true;
    controls.ZoomButtonPressed();
    EXPECT_FALSE(world.gun().Zooming);
    controls.isReloading = false;
    controls.ZoomButtonPressed();
    EXPECT_TRUE(world.gun().Zooming);
    controls.ZoomButtonPressed();
    EXPECT_TRUE(world.gun().Zooming) << "a press while the scope is still rising is ignored";
}

TEST(EasyTouchInputController, the_spotter_outlines_enemies_only_with_a_power_up_left) {
    MissionWorld world("0-MainMissions-3");
    auto* outline = world.viewCamera().gameObject().getComponent<engine::scene::OutlineRenderer>();
    ASSERT_NE(outline, nullptr);
    EXPECT_FALSE(outline->enabled());

    // With none left the press must neither switch the outline on nor take the count below zero.
    world.controller().spotterPowerUp = 0;
    world.controls().nightVisionButtonPressed();
    EXPECT_FALSE(outline->enabled());

    world.controller().spotterPowerUp = 1;
    world.controls().nightVisionButtonPressed();
    EXPECT_TRUE(outline->enabled());
    EXPECT_EQ(world.controller().spotterPowerUp, 0);
    // The count drops within the call, but its label is read after a frame.
    world.host.runFrames(1);
    EXPECT_EQ(world.controls().spotter->text(), "0");
}

TEST(EasyTouchInputController, the_objective_button_outlines_enemies_without_a_power_up_even_paused) {
    MissionWorld world("0-MainMissions-3", false);
    auto* outline = world.viewCamera().gameObject().getComponent<engine::scene::OutlineRenderer>();
    // The number is remembered, not assumed, because the test is about the button leaving it
    // unchanged.
    const int spotters = world.controller().spotterPowerUp;
    world.controls().InfoButtonPressed();
    EXPECT_TRUE(outline->enabled());
    EXPECT_EQ(world.controller().spotterPowerUp, spotters);
}

TEST(EasyTouchInputController, the_stability_power_up_holds_for_its_period_and_costs_one) {
    MissionWorld world("0-MainMissions-3");
    world.controller().stablePowerUp = 1;
    world.controls().fastReloadButtonPressed();
    EXPECT_TRUE(world.mission().isUnderNoReload);
    EXPECT_EQ(world.controller().stablePowerUp, 0);
    // The raised stability of 1000 is checked shortly after the press, while the period is still
    // running.
    world.host.runGameSeconds(0.5f);
    EXPECT_FLOAT_EQ(world.aim().zoomStability, 1000.0f);

    // Together with the half second above, 20.5 seconds have passed, which must be enough for the
    // period to end.
    world.host.runGameSeconds(20.0f);
    EXPECT_FALSE(world.mission().isUnderNoReload);
    // The flag falls first and the aim is given a little longer to return to the gun's own
    // stability.
    world.host.runGameSeconds(0.1f);
    EXPECT_FLOAT_EQ(world.aim().zoomStability, world.gun().stability);

    world.controls().fastReloadButtonPressed();
    EXPECT_FALSE(world.mission().isUnderNoReload) << "no power-up left";
}

TEST(EasyTouchInputController, the_firing_point_is_the_screen_centre_and_is_logged) {
    MissionWorld world("0-MainMissions-3");
    // Started before the call, because the message is written while the point is computed.
    engine::LogCapture log(engine::LogLevel::Debug);
    const glm::vec3 point = world.controls().GetMeBulletFiringPoint();
    EXPECT_EQ(point, glm::vec3(engine::Screen::width() / 2, engine::Screen::height() / 2, 0));
    EXPECT_TRUE(log.has(engine::LogLevel::Debug, "printed vector: (640.0, 360.0, 0.0)"));
}

}  // namespace
}  // namespace game
