/*
 * Fires bullets made from the "EnemyBullet" template down an otherwise empty range and checks
 * their scatter, timing, removal, hits and sound. Each flight is a routine of the bullet that runs
 * on a separate shooter component, so bullet and shooter can outlive one another. The tests step
 * the engine through `host`, then read the result from the bullet itself or from the recording
 * combat link. The mission link's paused flag is the one input changed while a bullet is under
 * way.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/physics/box_collider.h"
#include "tests/game/characters/criminal_world.h"

using criminal_world::CombatMission;
using criminal_world::installLink;
using criminal_world::RecordingFire;
using game::EnemyBullet;

namespace {

/// What starts a bullet's flight, as a criminal does.
class Shooter : public engine::Component {};

/// An empty range with the content installed and the recording links; "Shooter" starts the flights.
class EnemyFire : public testing::Test {
protected:
    // The audio preference is shared between tests, and the sound test leaves it at 0, so it is
    // set back to 1 here. The fixed seed makes the unscripted scatter draws repeatable.
    void SetUp() override {
        criminal_world::registerComponents();
        engine::content::installContent(m_engine, STILLSHOT_ASSETS);
        engine::audio::registerAudioClipLoader();
        engine::Random::seed(3);
        engine::io::Preferences::shared().setInt("audio", 1);
        auto source = std::make_shared<engine::CodeSceneSource>();
        source->add("Range",
                    [](engine::Scene& scene) { scene.createObject("Shooter").addComponent<Shooter>(); });
        m_engine.addSceneSource(source);
        ASSERT_TRUE(m_engine.loadScene("Range"));
        host.runFrames(1);
    }
    // The links are installed outside the fixture, which holds only references to them, so they
    // must be taken out before the next test installs its own.
    void TearDown() override {
        testing_characters::RecordingMission::uninstall();
        game::CombatLink::install(nullptr);
    }

    /// A bullet at the origin whose flight to `target` the shooter starts, leaving after `delay`.
    EnemyBullet& fire(glm::vec3 target, float delay, Shooter* by = nullptr) {
        // The routine belongs to whichever component starts it, so passing `by` lets a test
        // destroy the starter before the delay is over. The 10 is the amount the hit tests expect
        // to find recorded.
        engine::GameObject* spawned = engine::content::Templates::instantiate("EnemyBullet");
        EXPECT_NE(spawned, nullptr);
        auto& bullet = *spawned->getComponent<EnemyBullet>();
        (by != nullptr ? *by : shooter())
            .startRoutine(bullet.fireBulletToTargetWithDelay({0, 0, 0}, target, 100.0f, delay, 10, nullptr));
        return bullet;
    }

    Shooter& shooter() { return *m_engine.find("Shooter")->getComponent<Shooter>(); }

    /// A slab across the line of fire at `z`.
    void slab(const std::string& name, float z, bool trigger, const std::string& tag) {
        engine::GameObject& object = m_engine.createObject(name);
        object.setTag(tag);
        object.transform().setPosition({0, 0, z});
        auto& collider = object.addComponent<engine::physics::BoxCollider>();
        // Centred on x = y = 0, the slab lies across the flight line and reaches only 0.1 to
        // either side of `z`.
        collider.setSize({4, 4, 0.2f});
        collider.setIsTrigger(trigger);
    }

    CombatMission& mission = installLink<CombatMission>(game::MissionLink::install);
    RecordingFire& recorder = installLink<RecordingFire>(game::CombatLink::install);
    // `host` keeps hold of the engine, so the engine has to be declared first.
    engine::Engine m_engine;
    engine::FixedStepRunner host{m_engine, 1.0f / 30.0f};
};

struct ScatterCase {
    float variance;
    /// Scripted draws: the accuracy in [variance, 100], then the sign (1 to 50 is +).
    float accuracyDraw;
    float signDraw;
    // Expected shift on each axis, a tenth of what the accuracy lacks to 100. With variance 95, a
    // draw of 0.5 gives accuracy 97.5 and so 0.25; with variance 0, a draw of 0 gives 10.
    float offset;
};

}  // namespace

TEST_F(EnemyFire, a_shot_misses_along_the_cube_diagonal_by_at_most_half_a_unit_per_axis_at_95_percent) {
    // The long delay keeps the bullet on the range; no frame is run here, as only its aiming
    // method is called.
    EnemyBullet& bullet = fire({0, 0, 100}, 10.0f);
    const glm::vec3 end{3, 4, 50};
    const ScatterCase cases[] = {{95, 0.0f, 0.0f, 0.5f},
                                 {95, 0.0f, 0.99f, -0.5f},
                                 {95, 0.5f, 0.3f, 0.25f},
                                 {95, 1.0f, 0.0f, 0.0f},
                                 {0, 0.0f, 0.0f, 10.0f}};
    for (const ScatterCase& c : cases) {
        // The order matters: the first value is taken for the accuracy, the second for the sign.
        engine::Random::script({c.accuracyDraw, c.signDraw});
        glm::vec3 aim = bullet.scatteredAimPoint(end, c.variance);
        EXPECT_NEAR(aim.x - end.x, c.offset, 1e-5f) << c.accuracyDraw << " " << c.signDraw;
        EXPECT_NEAR(aim.y - end.y, c.offset, 1e-5f);
        EXPECT_NEAR(aim.z - end.z, c.offset, 1e-5f);
    }
    // Equal shifts on x, y and z put every miss on the diagonal. At 100 the accuracy range shrinks
    // to a single value, so the aim point must come back exactly.
    for (int i = 0; i < 500; ++i) {
        glm::vec3 miss = bullet.scatteredAimPoint(end, 95.0f) - end;
        ASSERT_LE(std::abs(miss.x), 0.5f + 1e-5f);
        ASSERT_NEAR(miss.x, miss.y, 1e-5f);
        ASSERT_NEAR(miss.x, miss.z, 1e-5f);
        ASSERT_EQ(bullet.scatteredAimPoint(end, 100.0f), end);
    }
}

TEST_F(EnemyFire, a_bullet_leaves_when_due_even_in_a_pause_then_holds_still_until_the_pause_ends) {
    EnemyBullet& bullet = fire({0, 0, 300}, 0.3f);
    engine::Ref<EnemyBullet> shot(&bullet);
    // 0.1 s pass before the pause and 0.3 s in it, so the 0.3 s delay runs out while the game is
    // paused.
    host.runGameSeconds(0.1f);
    mission.paused = true;
    host.runGameSeconds(0.3f);
    ASSERT_TRUE(shot->launched());
    EXPECT_FLOAT_EQ(shot->tempVelo.z, 1000.0f);
    const glm::vec3 held = shot->transform().position();
    host.runGameSeconds(0.5f);
    EXPECT_EQ(shot->transform().position(), held);
    mission.paused = false;
    host.runGameSeconds(0.1f);
    // At 1000 units a second, 0.1 s is worth about 100 units; asking for 50 leaves room for frame
    // rounding.
    EXPECT_GT(shot->transform().position().z, held.z + 50.0f);
    EXPECT_NEAR(shot->transform().position().x, 0.0f, 1e-4f);
}

TEST_F(EnemyFire,
       a_bullet_that_hits_nothing_is_gone_five_seconds_after_it_leaves_and_so_is_one_that_never_left) {
    engine::Ref<EnemyBullet> flying(&fire({0, 0, 300}, 0.5f));
    // Leaving at 0.5 s, the bullet is due to go at 5.5 s: still there at 5.3, gone by 5.6.
    // Counting from its creation would remove it at 5.0 and fail the first check.
    host.runGameSeconds(5.3f);
    EXPECT_TRUE(flying);
    host.runGameSeconds(0.3f);
    EXPECT_FALSE(flying);

    // A bullet whose shooter is gone before it left does not hang at the muzzle for ever.
    Shooter& doomed = m_engine.createObject("Doomed").addComponent<Shooter>();
    engine::Ref<EnemyBullet> stranded(&fire({0, 0, 300}, 1.0f, &doomed));
    host.runGameSeconds(0.2f);
    m_engine.destroy(doomed.gameObject());
    // By now 2.2 s have passed, well beyond the 1 s delay, yet the bullet is unlaunched because
    // its routine ended with the shooter. Only its removal within the next 5 s is required, not an
    // exact moment.
    host.runGameSeconds(2.0f);
    ASSERT_TRUE(stranded);
    EXPECT_FALSE(stranded->launched());
    ASSERT_TRUE(host.runUntil([&] { return !stranded; }, 5.0f));
}

struct HitCase {
    const char* name;
    /// A slab half way: none, a trigger volume, a wall.
    const char* between;
    /// The player's slab is a trigger (else solid).
    bool playerIsTrigger;
    bool hurt;
};

class EnemyHits : public EnemyFire, public testing::WithParamInterface<HitCase> {};

TEST_P(EnemyHits, only_the_player_is_hurt_and_only_walls_and_the_player_stop_a_bullet) {
    const HitCase& c = GetParam();
    if (std::string(c.between) == "trigger") {
        // 53 lies between the 40 and 60 marks, so this slab too is crossed in the middle of a
        // physics step.
        slab("Waypoint", 53, true, "Untagged");
    } else if (std::string(c.between) == "wall") {
        slab("Wall", 53, false, "Untagged");
    }
    // Off the 20-unit marks where the bullet is at the end of a physics step.
    slab("Player", 107, c.playerIsTrigger, "Player");
    // The bullet destroys itself during the run, so it is watched through a Ref, which turns false
    // once the object is gone.
    engine::Ref<EnemyBullet> shot(&fire({0, 0, 107}, 0.0f));
    // One frame carries the bullet about 33 units, short of the nearest slab at 53, so it must
    // still exist.
    host.runFrames(1);
    ASSERT_TRUE(shot);
    // At 1000 units a second the bullet crosses the 0.2-unit slabs between two physics steps.
    ASSERT_TRUE(host.runUntil([&] { return !shot; }, 1.0f));
    if (c.hurt) {
        // Comparing the whole list also rules out a second hit by the same bullet and a hit
        // credited to the trigger volume.
        EXPECT_EQ(recorder.damage, (std::vector<std::pair<std::string, int>>{{"Player", 10}}));
    } else {
        EXPECT_TRUE(recorder.damage.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(EnemyFire, EnemyHits,
                         testing::Values(HitCase{"player_trigger", "none", true, true},
                                         HitCase{"player_body", "none", false, true},
                                         HitCase{"through_a_trigger_volume", "trigger", true, true},
                                         HitCase{"stopped_by_a_wall", "wall", true, false}),
                         [](const testing::TestParamInfo<HitCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(EnemyFire, the_gunshot_sounds_only_with_sound_effects_on) {
    for (int audio : {1, 0}) {
        engine::io::Preferences::shared().setInt("audio", audio);
        // With no delay, a single frame is enough for the shot to leave and the sound to start.
        EnemyBullet& bullet = fire({0, 0, 300}, 0.0f);
        host.runFrames(1);
        engine::audio::AudioSource& source = *bullet.fireSource;
        SCOPED_TRACE(audio);
        // With effects off the source is not merely silent: it has no clip at all.
        EXPECT_EQ(source.clip() != nullptr, audio == 1);
        EXPECT_EQ(source.isPlaying(), audio == 1);
        if (audio == 1) {
            EXPECT_EQ(source.clip(), bullet.fireSoundClip);
            EXPECT_FLOAT_EQ(source.volume(), 0.08f);
            EXPECT_FALSE(source.loop());
        }
    }
}
