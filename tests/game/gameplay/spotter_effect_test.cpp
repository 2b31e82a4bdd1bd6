/*
 * Checks when SpotterEffect shows its markers, where they stand on screen and what takes them
 * away. The fixture adds a main camera and a spotter to ShotWorld; each test starts one of the
 * spotter's routines and steps game time to just before and just after a change. Marker positions
 * are compared with the camera's own projection of the point above the criminal.
 */
#include "game/gameplay/spotter_effect.h"

#include <gtest/gtest.h>

#include "engine/ui/rect_transform.h"
#include "tests/game/gameplay/shot_world.h"

namespace game::testing {
namespace {

class Spotter : public ShotWorld {
protected:
    void SetUp() override {
        // The base has to run first, since it creates the engine and host used below.
        ShotWorld::SetUp();
        engine::GameObject& view = engine->createObject("Main Camera");
        view.setTag("MainCamera");
        view.transform().setPosition(kEye);
        camera = &view.addComponent<engine::scene::Camera>();
        spotter = &engine->createObject("Spotter").addComponent<SpotterEffect>();
        spotter->markerTemplate = {"SpotterMarker"};
        host->runFrames(1);
    }

    /// Where a marker's pivot is on screen.
    static glm::vec2 onScreen(const engine::GameObject& marker) {
        // Local zero is the pivot of a RectTransform, whatever the marker's size.
        return marker.getComponent<engine::ui::RectTransform>()->localToScreen(glm::vec2(0.0f));
    }
    glm::vec2 overHead(const TestTarget& criminal) const {
        // The 25 units match the spotter's default markerOffset, which the first test checks. The
        // depth of the screen point is dropped.
        return glm::vec2(camera->worldToScreenPoint(criminal.transform().position() + glm::vec3(0, 25, 0)));
    }

    engine::scene::Camera* camera = nullptr;
    SpotterEffect* spotter = nullptr;
};

TEST_F(Spotter, test_marks_each_criminal_over_its_head_from_three_to_twenty_three_seconds) {
    TestTarget& first = criminal("First", glm::vec3(-10, 0, 120));
    TestTarget& second = criminal("Second", glm::vec3(15, 0, 150));
    EXPECT_EQ(spotter->markerOffset, glm::vec3(0, 25, 0));
    spotter->startRoutine(spotter->test());

    // The markers are due at 3 s: at 2.9 s there are none, at 3.1 s there are two.
    host->runGameSeconds(2.9f);
    EXPECT_TRUE(spotter->markerEnemy.empty());
    EXPECT_FALSE(spotter->upgradeActive());

    host->runGameSeconds(0.2f);
    // Stops the test on a wrong count, because entries 0 and 1 are used below.
    ASSERT_EQ(spotter->markerEnemy.size(), 2u);
    EXPECT_TRUE(spotter->upgradeActive());
    EXPECT_TRUE(spotter->isMarkerOn);
    // A Ref turns false once its object is destroyed, so it can be asked safely after the markers
    // are gone.
    engine::Ref<engine::GameObject> firstMarker = spotter->markerEnemy[0].second;
    ASSERT_TRUE(firstMarker);
    EXPECT_TRUE(firstMarker->activeSelf());
    EXPECT_EQ(firstMarker->parent(), &spotter->gameObject());
    EXPECT_LT(glm::distance(onScreen(*firstMarker), overHead(first)), 0.5f);

    // Markers follow their criminal; one that turns up later gets none.
    second.transform().setPosition(glm::vec3(30, 0, 150));
    // The list of marked criminals is fixed when the markers appear, so the size stays 2.
    criminal("Latecomer", glm::vec3(0, 0, 100));
    host->runFrames(1);
    EXPECT_LT(glm::distance(onScreen(*spotter->markerEnemy[1].second), overHead(second)), 0.5f);
    EXPECT_EQ(spotter->markerEnemy.size(), 2u);

    // With the one frame above this reaches about 22.72 s, still inside the 23; the next 0.3 s
    // leads to about 23.02 s.
    host->runGameSeconds(19.6f);
    EXPECT_TRUE(spotter->upgradeActive());
    EXPECT_TRUE(firstMarker);
    host->runGameSeconds(0.3f);
    EXPECT_FALSE(spotter->upgradeActive());
    EXPECT_FALSE(firstMarker);
}

TEST_F(Spotter, with_no_criminals_still_holds_the_button_for_the_time_and_hide_ends_it_early) {
    spotter->startRoutine(spotter->showMarkersForSeconds(10.0f));
    // True without running a frame: the routine works up to its first wait inside startRoutine.
    EXPECT_TRUE(spotter->upgradeActive());
    EXPECT_TRUE(spotter->markerEnemy.empty());
    host->runGameSeconds(9.8f);
    EXPECT_TRUE(spotter->upgradeActive());
    host->runGameSeconds(0.3f);
    EXPECT_FALSE(spotter->upgradeActive());

    criminal("Only", glm::vec3(0, 0, 100));
    spotter->startRoutine(spotter->showMarkersForSeconds(10.0f));
    engine::Ref<engine::GameObject> marker = spotter->markerEnemy.at(0).second;
    // Ends the show long before its 10 s are over; one frame later the marker object is gone.
    spotter->HideMarker();
    host->runFrames(1);
    EXPECT_FALSE(spotter->upgradeActive());
    EXPECT_FALSE(spotter->isMarkerOn);
    EXPECT_FALSE(marker);
}

TEST_F(Spotter, markers_keep_their_places_without_a_main_camera) {
    TestTarget& only = criminal("Only", glm::vec3(0, 0, 100));
    spotter->startRoutine(spotter->showMarkersForSeconds(10.0f));
    host->runFrames(1);
    engine::GameObject& marker = *spotter->markerEnemy.at(0).second;
    const glm::vec2 placed = onScreen(marker);
    // With the only main camera off there is nothing to project with. The criminal then moves 40
    // units sideways, which would show at once if the marker still followed.
    camera->setEnabled(false);
    only.transform().setPosition(glm::vec3(40, 0, 100));
    host->runFrames(2);
    // Compared exactly, because the marker must not be moved at all.
    EXPECT_EQ(onScreen(marker), placed);
}

}  // namespace
}  // namespace game::testing
