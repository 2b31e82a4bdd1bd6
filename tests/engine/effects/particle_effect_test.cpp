/*
 * Runs a ParticleEffect through simulated time and checks its emission, its particles and its
 * playing state. The fixture builds an engine, a host stepping 1/50 s and one effect that does not
 * start by itself, so that a test can set the fields first and then call play(). Time is advanced
 * in game or real seconds, and the particle list is read directly. Three states are kept apart:
 * emitting, playing, and alive while particles remain.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/engine.h"
#include "engine/core/fixed_step_runner.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/effects/particle_effect.h"

using engine::Color;
using engine::Engine;
using engine::Time;
using engine::effects::ParticleEffect;

namespace {

struct EffectFixture : testing::Test {
    Engine engine;
    engine::FixedStepRunner host{engine, 1.0f / 50.0f};
    engine::GameObject& object = engine.createObject("muzzle");
    // Must stay below object, because makeEffect() uses it and members are initialised in the
    // order of declaration.
    ParticleEffect& fx = makeEffect();

    ParticleEffect& makeEffect() {
        // An effect added to an active object would wake at once with playOnAwake still on, as the
        // "blood" effect does further down. Adding it while inactive lets the flag be cleared
        // before awake reads it.
        object.setActive(false);
        auto& e = object.addComponent<ParticleEffect>();
        e.playOnAwake = false;
        object.setActive(true);
        return e;
    }
    // The time scale is static state that outlives the engine, so a test that slows time must not
    // pass that on to the next.
    void TearDown() override { Time::setTimeScale(1.0f); }
};

}  // namespace

TEST_F(EffectFixture, a_single_run_emits_for_its_duration_and_plays_until_its_last_particle_dies) {
    fx.loop = false;
    fx.duration = 1.0f;
    fx.emissionRate = 20.0f;
    fx.startLifetime = 0.5f;
    fx.play();
    struct Row {
        float at;
        bool emitting;
        bool playing;
    };
    // Emission ends at 1.0 s, and a particle born just before lives until about 1.5 s. So at 1.4 s
    // the effect still plays without emitting, and at 1.6 s it is over.
    const Row rows[] = {{0.5f, true, true},
                        {0.9f, true, true},
                        {1.1f, false, true},
                        {1.4f, false, true},
                        {1.6f, false, false}};
    float now = 0.0f;
    for (const Row& row : rows) {
        host.runGameSeconds(row.at - now);
        now = row.at;
        EXPECT_EQ(fx.isEmitting(), row.emitting) << "at " << row.at;
        EXPECT_EQ(fx.isPlaying(), row.playing) << "at " << row.at;
        if (row.at < 1.0f && row.at >= 0.5f) {
            // Half a second of lifetime at 20 a second keeps about ten alive.
            EXPECT_NEAR(static_cast<int>(fx.particles().size()), 10, 1) << "at " << row.at;
        }
    }
    EXPECT_TRUE(fx.particles().empty());
    EXPECT_FALSE(fx.isAlive());
}

TEST_F(EffectFixture, a_looping_effect_bursts_at_the_start_of_every_cycle) {
    fx.loop = true;
    fx.duration = 0.5f;
    fx.emissionRate = 0.0f;
    fx.burstCount = 3;
    fx.startLifetime = 10.0f;
    // The first burst comes within play() itself, before a frame has run.
    fx.play();
    EXPECT_EQ(fx.particles().size(), 3u);
    host.runGameSeconds(1.6f);  // cycles start at 0, 0.5, 1.0 and 1.5
    EXPECT_EQ(fx.particles().size(), 12u);
    EXPECT_TRUE(fx.isPlaying());
    // The next 0.5 s reach 2.1 s and include the cycle starting at 2.0, which would make 15
    // particles. With lifetimes of 10 s none has died, so the limit alone keeps the count at 12.
    fx.maxParticles = 12;
    host.runGameSeconds(0.5f);
    EXPECT_EQ(fx.particles().size(), 12u);  // capped
}

TEST_F(EffectFixture, stop_ends_the_emission_and_the_particles_live_out_their_lives) {
    fx.emissionRate = 50.0f;
    fx.startLifetime = 0.3f;
    fx.play();
    host.runGameSeconds(0.5f);
    fx.stop();
    EXPECT_FALSE(fx.isPlaying());
    EXPECT_FALSE(fx.isEmitting());
    EXPECT_TRUE(fx.isAlive());
    // The youngest particle has at most 0.3 s to live after the stop, so 0.35 s outlasts them all.
    // Passing true to stop(), as below, removes them at once instead.
    host.runGameSeconds(0.35f);
    EXPECT_FALSE(fx.isAlive());
    fx.play();
    host.runGameSeconds(0.2f);
    ASSERT_FALSE(fx.particles().empty());
    fx.stop(true);
    EXPECT_TRUE(fx.particles().empty());
}

TEST_F(EffectFixture, particles_leave_along_the_forward_cone_fall_and_fade) {
    object.transform().setPosition({1.0f, 2.0f, 3.0f});
    object.transform().setEulerAngles({0.0f, 90.0f, 0.0f});  // forward is +X
    fx.emissionRate = 0.0f;
    fx.burstCount = 50;
    fx.startSpeed = 10.0f;
    fx.coneAngle = 20.0f;
    fx.startLifetime = 1.0f;
    fx.startColor = Color::red();
    fx.endColor = Color::clear();
    fx.play();
    host.runGameSeconds(0.1f);
    // After 0.1 s at speed 10 a particle is 1 unit from the object. A tenth of its 1 s life is
    // gone, so red and alpha have moved a tenth of the way from 1 to 0, to 0.9.
    for (const auto& p : fx.particles()) {
        glm::vec3 d = glm::normalize(p.velocity);
        EXPECT_GE(glm::dot(d, glm::vec3(1, 0, 0)), std::cos(glm::radians(20.0f)) - 1e-4f);
        EXPECT_NEAR(glm::length(p.position - glm::vec3(1, 2, 3)), 1.0f, 0.05f);
        EXPECT_NEAR(p.color.a, 0.9f, 0.03f);
        EXPECT_NEAR(p.color.r, 0.9f, 0.03f);
    }
    // Turned on only after the cone check, since falling would bend the directions. In 0.1 s
    // gravity takes 9.81 * 0.1 = 0.981 off the vertical speed.
    fx.gravityModifier = 1.0f;
    float before = fx.particles().front().velocity.y;
    host.runGameSeconds(0.1f);
    EXPECT_NEAR(fx.particles().front().velocity.y, before - 0.981f, 0.05f);
}

TEST_F(EffectFixture, slow_motion_stretches_an_effect_unless_it_runs_on_real_time) {
    fx.loop = false;
    fx.duration = 0.5f;
    fx.emissionRate = 0.0f;
    Time::setTimeScale(0.5f);
    fx.play();
    // At half speed 0.9 s of real time is 0.45 s of game time, inside the 0.5 s duration; 0.2 s
    // more makes 0.55 s and ends it.
    host.runRealSeconds(0.9f);
    EXPECT_TRUE(fx.isPlaying());
    host.runRealSeconds(0.2f);
    EXPECT_FALSE(fx.isPlaying());
    fx.useUnscaledTime = true;
    fx.play();
    // The scale is still 0.5, so scaled time would reach just 0.3 s here; the effect ends because
    // it counts the full 0.6 s.
    host.runRealSeconds(0.6f);
    EXPECT_FALSE(fx.isPlaying());
}

TEST_F(EffectFixture, a_start_delay_holds_the_first_burst) {
    fx.startDelay = 0.3f;
    fx.burstCount = 4;
    fx.emissionRate = 0.0f;
    fx.play();
    EXPECT_TRUE(fx.isPlaying());
    EXPECT_FALSE(fx.isEmitting());
    // The two steps fall on either side of the 0.3 s delay, at 0.2 s and 0.4 s.
    host.runGameSeconds(0.2f);
    EXPECT_TRUE(fx.particles().empty());
    host.runGameSeconds(0.2f);
    EXPECT_EQ(fx.particles().size(), 4u);
}

TEST_F(EffectFixture, effects_with_one_seed_repeat_and_leave_the_game_draws_alone) {
    engine::Random::seed(7);
    float expected = engine::Random::value();
    // Seeding again puts the game's generator back in front of the value just drawn. If an effect
    // drew from it, the last check would see a different number.
    engine::Random::seed(7);
    auto& other = engine.createObject("other").addComponent<ParticleEffect>();
    for (ParticleEffect* e : {&fx, &other}) {
        e->seed = 42;
        e->burstCount = 5;
        // The second effect has been playing since it was added, before its seed was set. Clearing
        // and restarting both makes them begin alike from seed 42.
        e->stop(true);
        e->play();
    }
    host.runFrames(3);
    ASSERT_EQ(fx.particles().size(), other.particles().size());
    for (std::size_t i = 0; i < fx.particles().size(); ++i) {
        EXPECT_EQ(fx.particles()[i].velocity, other.particles()[i].velocity);
    }
    EXPECT_EQ(engine::Random::value(), expected);
}

TEST_F(EffectFixture, play_on_awake_starts_an_effect_and_disabling_it_clears_it) {
    auto& blood = engine.createObject("blood").addComponent<ParticleEffect>();
    EXPECT_TRUE(blood.isPlaying());
    host.runGameSeconds(0.5f);
    EXPECT_FALSE(blood.particles().empty());
    blood.setEnabled(false);
    EXPECT_FALSE(blood.isPlaying());
    EXPECT_TRUE(blood.particles().empty());
}

TEST_F(EffectFixture, a_copy_keeps_the_settings_and_starts_without_particles) {
    fx.emissionRate = 40.0f;
    fx.play();
    host.runGameSeconds(0.5f);
    auto* copied = engine::instantiate(object).getComponent<ParticleEffect>();
    ASSERT_NE(copied, nullptr);
    EXPECT_FLOAT_EQ(copied->emissionRate, 40.0f);
    // The copy takes over playOnAwake as false, so it stays idle although its source was playing
    // when copied.
    EXPECT_FALSE(copied->isPlaying());
    EXPECT_TRUE(copied->particles().empty());
    copied->play();
    host.runGameSeconds(0.2f);
    EXPECT_FALSE(copied->particles().empty());
}
