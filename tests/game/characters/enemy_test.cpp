/*
 * Drops a wandering figure onto a flat yard and checks what it does with its first random
 * decision. The four draws behind that decision are scripted before the scene loads, so the
 * target, the thinking time and the choice to run or idle are known in advance. After two seconds
 * of game time the test compares the figure's fields, place, facing and animation with them.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/animation.h"
#include "engine/content/content_setup.h"
#include "engine/core/engine.h"
#include "engine/core/fixed_step_runner.h"
#include "engine/core/random.h"
#include "engine/core/scene_source.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "game/characters/enemy.h"

namespace {

// A draw maps to a coordinate as -200 + 400 * draw, so "runs_east" heads for (100, 0) and
// "runs_south_west" for (-100, -200).
struct WanderCase {
    const char* name;
    /// Scripted draws: target x, target z (both onto -200..199), frames to think, run (0) or idle (1).
    float targetX;
    float targetZ;
    float state;
    bool moves;
};

class Wandering : public testing::TestWithParam<WanderCase> {
protected:
    void SetUp() override {
        engine::content::installContent(m_engine, STILLSHOT_ASSETS);
        auto source = std::make_shared<engine::CodeSceneSource>();
        source->add("Yard", [](engine::Scene& scene) {
            engine::GameObject& ground = scene.createObject("Ground");
            // The box is 1 high, so its top is at y = 0 and the figure starts 4 units above it.
            // Its 400 x 400 extent covers every target that can be drawn.
            ground.transform().setPosition({0, -0.5f, 0});
            ground.addComponent<engine::physics::BoxCollider>().setSize({400, 1, 400});
            engine::GameObject& figure = scene.createObject("Figure");
            figure.transform().setPosition({0, 4, 0});
            figure.addComponent<engine::physics::CharacterController>().setHeight(2.0f);
            figure.addComponent<engine::anim::Animation>().setClipSet("enemy");
            figure.addComponent<game::Enemy>();
        });
        m_engine.addSceneSource(source);
        const WanderCase& c = GetParam();
        // This must come before the load, so that the figure's first draws are the scripted ones.
        // The third value, 0, gives the shortest thinking time, 100 frames.
        engine::Random::script({c.targetX, c.targetZ, 0.0f, c.state});
        ASSERT_TRUE(m_engine.loadScene("Yard"));
    }

    engine::Engine m_engine;
    engine::FixedStepRunner host{m_engine, 1.0f / 30.0f};
};

}  // namespace

TEST_P(Wandering, a_figure_falls_to_the_ground_and_runs_at_its_random_point_or_idles) {
    const WanderCase& c = GetParam();
    // Two seconds are 60 frames, fewer than the 100 to think, so the first decision still holds
    // when the checks run.
    host.runGameSeconds(2.0f);
    engine::GameObject& figure = *m_engine.find("Figure");
    auto& enemy = *figure.getComponent<game::Enemy>();
    // Taking the figure's own height keeps the direction to the target level.
    const glm::vec3 target{-200.0f + 400.0f * c.targetX, figure.transform().position().y,
                           -200.0f + 400.0f * c.targetZ};
    EXPECT_EQ(enemy.targetPosition.x, target.x);
    EXPECT_EQ(enemy.targetPosition.z, target.z);
    EXPECT_NEAR(enemy.timethink, 100 - 59, 1);
    EXPECT_TRUE(enemy.isGrounded);
    EXPECT_LT(figure.transform().position().y, 1.2f);
    // The fall speed is not reset by landing.
    EXPECT_LT(enemy.fallvelocity, 0.0f);

    const glm::vec3 at = figure.transform().position();
    const glm::vec3 towards = glm::normalize(target - at);
    // An idling figure has to face its target too, so this stands outside the branch.
    EXPECT_GT(glm::dot(figure.transform().forward(), towards), 0.99f);
    auto* anim = figure.getComponent<engine::anim::Animation>();
    if (c.moves) {
        // The projection counts only progress towards the target; running 3 units some other way
        // would not pass.
        EXPECT_GT(glm::dot(glm::vec3(at.x, 0, at.z), towards), 3.0f);
        EXPECT_TRUE(anim->isPlaying("Run"));
    } else {
        // Height is left out, since the idle figure has still fallen to the ground.
        EXPECT_LT(glm::length(glm::vec2(at.x, at.z)), 1e-3f);
        EXPECT_EQ(enemy.moveDirection, glm::vec3(0.0f));
        EXPECT_TRUE(anim->isPlaying("Idle"));
        EXPECT_FALSE(anim->isPlaying("Run"));
    }
}

INSTANTIATE_TEST_SUITE_P(Enemy, Wandering,
                         testing::Values(WanderCase{"runs_east", 0.75f, 0.5f, 0.0f, true},
                                         WanderCase{"runs_south_west", 0.25f, 0.0f, 0.0f, true},
                                         WanderCase{"idles", 0.75f, 0.75f, 0.9f, false}),
                         [](const testing::TestParamInfo<WanderCase>& info) {
                             return std::string(info.param.name);
                         });
