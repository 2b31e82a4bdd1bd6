/*
 * Walks the tutorial through its lessons and checks which instructions show and which controls are
 * unlocked after each action. The fixture builds a small scene by hand, with a camera, a target
 * collider and two locked canvas groups, and then creates the tutorial from its template. Looking
 * is simulated by turning the camera and running frames, while the other actions call the
 * tutorial's handlers directly. Lessons do not begin until startPlaying, so the tests choose what
 * happens before it.
 */
#include "game/gameplay/mission_tut_01.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/content/templates.h"
#include "engine/physics/box_collider.h"
#include "engine/scene/highlighter.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "tests/game/gameplay/screens_world.h"

namespace game {
namespace {

using testing::ScreensWorld;

/// The tutorial mission: a main camera looking down +z, the target's collider off to the right, the
/// outline camera, the aim and fire controls locked, and the tutorial's instructions.
class MissionTutorialTest : public ::testing::Test {
protected:
    // A fatal failure here makes gtest skip the test body, so the tests can use the tutorial
    // pointer without checking it again.
    void SetUp() override {
        ASSERT_TRUE(world.booted);
        world.enterMission("0-MainMissions-0");
        engine::Engine& engine = world.engine;
        camera = &engine.createObject("FPSCamera");
        camera->setTag("MainCamera");
        outline = &camera->addComponent<engine::scene::OutlineRenderer>();
        // Starts disabled so that finding it enabled later proves the tutorial switched it on.
        outline->setEnabled(false);
        engine::GameObject& target = engine.createObject("TutorialCollider");
        // With the camera looking down +z, this spot lies 45 degrees to the right, so the look
        // does not count by accident at the start.
        target.transform().setPosition({40.0f, 0.0f, 40.0f});
        target.addComponent<engine::physics::BoxCollider>().setSize({2.0f, 2.0f, 2.0f});
        aim = &engine.createObject("AimPad").addComponent<engine::ui::CanvasGroup>();
        shoot = &engine.createObject("ButtonShoot").addComponent<engine::ui::CanvasGroup>();
        for (engine::ui::CanvasGroup* group : {aim, shoot}) {
            // Each of the three properties starts locked, so a later check on any of them shows a
            // real change.
            group->setAlpha(0.0f);
            group->setInteractable(false);
            group->setBlocksRaycasts(false);
        }
        // The camera and the collider already stand in the scene at this point; the two canvas
        // groups are handed over afterwards, before the first frame runs.
        engine::content::Templates::instantiate("MissionTutorial");
        tutorial = MissionTut_01::Instance();
        ASSERT_NE(tutorial, nullptr);
        tutorial->AimCanvasG = aim;
        tutorial->ShootCanvasG = shoot;
        world.host.runFrames(1);
    }
    /// The instructions on screen, "m1" to "m5".
    std::string instructions() const {
        // Joins the active steps in order with spaces: m4 and m5 active together give "m4 m5", and
        // no active step gives "none".
        std::string shown;
        const engine::Ref<engine::GameObject>* steps[] = {&tutorial->m1, &tutorial->m2, &tutorial->m3,
                                                          &tutorial->m4, &tutorial->m5};
        for (int i = 0; i < 5; ++i) {
            if ((*steps[i])->activeSelf()) {
                shown += (shown.empty() ? "m" : " m") + std::to_string(i + 1);
            }
        }
        return shown.empty() ? "none" : shown;
    }
    void lookAtTarget() {
        // The turn is immediate, but the tutorial needs frames to run before it can notice it.
        camera->transform().lookAt(glm::vec3(40.0f, 0.0f, 40.0f));
        world.host.runFrames(2);
    }

    ScreensWorld world;
    // These pointers refer to objects of the world's engine. gtest builds a new fixture for each
    // test, so none of them carries over.
    engine::GameObject* camera = nullptr;
    engine::scene::OutlineRenderer* outline = nullptr;
    engine::ui::CanvasGroup* aim = nullptr;
    engine::ui::CanvasGroup* shoot = nullptr;
    MissionTut_01* tutorial = nullptr;
};

TEST_F(MissionTutorialTest, a_lesson_still_showing_when_the_mission_ends_is_covered_by_the_end_screen) {
    world.startPlaying();
    ASSERT_EQ(instructions(), "m1");
    world.screens().ShowMissionFailPopup();
    world.host.runFrames(1);
    // Later entries are drawn over earlier ones, so a smaller index means being covered.
    const std::vector<engine::ui::Graphic*> order = engine::ui::Canvas::graphicsInDrawOrder();
    // Finds the graphic by the address of its object. One that is not drawn records a failure and
    // yields the list's size, as if it were on top.
    const auto at = [&order](const engine::GameObject& object) {
        const auto it = std::find_if(order.begin(), order.end(), [&](const engine::ui::Graphic* g) {
            return &g->gameObject() == &object;
        });
        EXPECT_NE(it, order.end()) << object.name() << " is not drawn";
        return it - order.begin();
    };
    const engine::GameObject* window = world.engine.find("UI InGame/MissionFailPop/Window");
    ASSERT_NE(window, nullptr);
    EXPECT_LT(at(*tutorial->m1), at(*window)) << "the lesson draws over the end screen";
}

TEST_F(MissionTutorialTest, the_steps_come_in_order_and_each_unlocks_the_next_control) {
    EXPECT_FALSE(world.screens().pauseButton->gameObject().activeSelf()) << "no pausing in the tutorial";
    EXPECT_EQ(instructions(), "none");
    world.startPlaying();
    EXPECT_TRUE(tutorial->initialized);
    EXPECT_EQ(instructions(), "m1");

    // Actions out of order do not count.
    tutorial->ZoomSliderDragged();
    tutorial->ButtonShootPressed();
    EXPECT_EQ(instructions(), "m1");
    EXPECT_FALSE(tutorial->m_tutorialStatus.draggedZoomSlider);
    EXPECT_FALSE(tutorial->m_tutorialStatus.buttonShootAndHit);

    // The look retires the collider and unlocks aiming, but firing stays locked until the zoom
    // slider has been dragged.
    lookAtTarget();
    EXPECT_TRUE(tutorial->m_tutorialStatus.isLookingEnemy);
    EXPECT_EQ(instructions(), "m2");
    EXPECT_FALSE(tutorial->TutorialCollider->activeSelf());
    EXPECT_FLOAT_EQ(aim->alpha(), 1.0f);
    EXPECT_TRUE(aim->interactable() && aim->blocksRaycasts());
    EXPECT_FALSE(shoot->interactable());

    tutorial->ZoomButtonPressed();
    EXPECT_EQ(instructions(), "m3");
    tutorial->ButtonShootPressed();
    EXPECT_EQ(instructions(), "m3") << "firing before the zoom is set does not count";

    // One drag brings up two instructions together, unlocks firing and turns on the outline; the
    // shot that follows clears both.
    tutorial->ZoomSliderDragged();
    EXPECT_EQ(instructions(), "m4 m5");
    EXPECT_TRUE(shoot->interactable() && shoot->blocksRaycasts());
    EXPECT_FLOAT_EQ(shoot->alpha(), 1.0f);
    EXPECT_TRUE(outline->enabled()) << "the target is outlined";

    tutorial->ButtonShootPressed();
    EXPECT_EQ(instructions(), "none");
}

// Unlike the slider and the fire button, the scope button counts even before the look. Its m3
// therefore appears beside m1, and the later look removes m1 and passes over m2. Aiming is still
// unlocked by the look, not by the scope.
TEST_F(MissionTutorialTest, raising_the_scope_before_looking_keeps_the_first_instruction_until_the_look) {
    world.startPlaying();
    tutorial->ZoomButtonPressed();
    EXPECT_EQ(instructions(), "m1 m3");
    EXPECT_FLOAT_EQ(aim->alpha(), 0.0f);
    lookAtTarget();
    EXPECT_EQ(instructions(), "m3");
    EXPECT_FLOAT_EQ(aim->alpha(), 1.0f);
}

TEST_F(MissionTutorialTest, the_look_only_counts_once_the_tutorial_has_started) {
    // The camera stays on the target from here on, so once play starts the look is noticed without
    // another turn and m1 gives way to m2.
    lookAtTarget();
    EXPECT_FALSE(tutorial->m_tutorialStatus.isLookingEnemy);
    world.startPlaying();
    world.host.runFrames(1);
    EXPECT_TRUE(tutorial->m_tutorialStatus.isLookingEnemy);
    EXPECT_EQ(instructions(), "m2");
}

}  // namespace
}  // namespace game
