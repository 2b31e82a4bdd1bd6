/*
 * Fires shots in a test world and follows what the action camera does to time and to the view: the
 * slow flight of a decisive shot, the kill view after it, ordinary hits under each preset, and
 * pauses. The tests set the flags on the characters object and fire, then the camera changes the
 * time scale, swaps itself with the first-person camera and hides the scope. Because game time
 * slows down or stops here, durations are measured in real seconds. A frame is run after the rig
 * is built, before a test goes on to fire or pause.
 */
#include "game/gameplay/as_action_camera.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/physics/sphere_collider.h"
#include "engine/ui/canvas_group.h"
#include "game/gameplay/ap_bullet_follow_preset.h"
#include "game/gameplay/ap_hit_slow_preset.h"
#include "game/gameplay/game_controller.h"
#include "tests/game/gameplay/shot_world.h"

namespace game::testing {
namespace {

using engine::LogLevel;
using engine::Time;

constexpr glm::vec3 kForward{0.0f, 0.0f, 1.0f};

// An alpha of 0 means the scope is hidden while the bullet camera shows, and 1 means it is back.
float scopeAlpha(const CameraRig& rig) {
    return rig.scopeCanvas->getComponent<engine::ui::CanvasGroup>()->alpha();
}

// --- flight ---------------------------------------------------------------------------------------------

struct FlightCase {
    const char* name;
    float enemyDistance;
    // Distance over 25 below 300 units and over 80 beyond: 200 / 25 = 8 seconds, but 400 / 80 = 5,
    // so the farther enemy gets the shorter flight.
    float realSeconds;
};

// Used by TEST_P and TEST_F tests alike; GetParam() may be called in the TEST_P one alone, since
// the others run without a parameter.
class DecisiveFlight : public ShotWorld, public ::testing::WithParamInterface<FlightCase> {};

// The bullet flies into empty sky, so only the flight's own clock ends the slow motion.
TEST_P(DecisiveFlight, lasts_a_twenty_fifth_of_the_distance_under_300_and_an_eightieth_beyond) {
    const FlightCase& c = GetParam();
    CameraRig rig = cameraRig();
    host->runFrames(1);
    characters->decisive = true;
    characters->criminals = 1;
    // The enemy stands off along +x while the bullet flies along +z, so its distance sets the
    // length of the flight but it cannot be hit.
    characters->enemy = kEye + glm::vec3(c.enemyDistance, 0, 0);
    // Captures from Debug level up, because the two messages expected below are logged at that
    // level.
    engine::LogCapture log(engine::LogLevel::Debug);
    fire(kEye, kForward);
    // Real time, since the time scale drops during the flight and game time would count far too
    // little.
    const float firedAt = Time::realtimeSinceStartup();
    EXPECT_TRUE(rig.camera->startActionBOI);
    EXPECT_EQ(scopeAlpha(rig), 0.0f);

    // Halfway through the expected time the flight must still be slow and seen from the bullet
    // camera, so a flight that ends much too early fails here.
    host->runRealSeconds(c.realSeconds / 2.0f);
    EXPECT_NEAR(Time::timeScale(), 0.105f, 0.002f);
    EXPECT_TRUE(rig.own().enabled());
    EXPECT_FALSE(rig.fpsCamera->enabled());

    ASSERT_TRUE(host->runUntil([&] { return !rig.camera->startActionBOI; }, 30.0f));
    EXPECT_NEAR(Time::realtimeSinceStartup() - firedAt, c.realSeconds, 2.5f * kFrame);
    EXPECT_TRUE(log.has(LogLevel::Debug, "called"));
    EXPECT_TRUE(log.has(LogLevel::Debug, "cleared target"));
    // The end of the flight and the return to normal are separate steps, so some frames pass
    // before time, cameras and scope are checked.
    host->runFrames(30);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(rig.own().enabled());
    EXPECT_TRUE(rig.fpsCamera->enabled());
    EXPECT_EQ(scopeAlpha(rig), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, DecisiveFlight,
                         ::testing::Values(FlightCase{"near_enemy", 200.0f, 8.0f},
                                           FlightCase{"far_enemy", 400.0f, 5.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DecisiveFlight, a_miss_that_ends_on_a_wall_brings_back_the_scope_at_normal_time) {
    CameraRig rig = cameraRig();
    host->runFrames(1);
    characters->decisive = true;
    characters->criminals = 1;
    characters->enemy = kEye + glm::vec3(300, 0, 0);
    wall(kEye + glm::vec3(0, 0, 60));
    // The reference turns false once the bullet is destroyed, which lets the test wait for the end
    // of the shot without touching a dead object.
    engine::Ref<AS_Bullet> shot(&fire(kEye, kForward));
    // Shows that slow motion had begun, so that the normal time checked after the impact is a real
    // return to it.
    host->runFrames(5);
    EXPECT_LT(Time::timeScale(), 0.2f);
    ASSERT_TRUE(host->runUntil([&] { return !shot; }, 10.0f));

    // The enemy 300 units away would allow a flight of several real seconds, so being back to
    // normal one second after the wall means that the impact ended the flight and not its clock.
    host->runRealSeconds(1.0f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(rig.camera->startActionBOI);
    EXPECT_FALSE(rig.own().enabled());
    EXPECT_TRUE(rig.fpsCamera->enabled());
    EXPECT_EQ(scopeAlpha(rig), 1.0f);
    // The preset is not finished by a miss, in contrast to the kill in the next test.
    EXPECT_FALSE(rig.preset->finished);
}

// --- kill view ------------------------------------------------------------------------------------------

// The last criminal stands 150 units away, built like the shipped rigs: untagged solid body parts
// (which stop the bullet) and a trigger on the character object tagged "Criminals". The slow trigger
// riding with the bullet finds that trigger, the bullet kills the criminal, and the kill view follows.
TEST_F(DecisiveFlight, the_kill_slows_time_to_008_for_19_seconds_widens_the_view_and_approaches_the_victim) {
    CameraRig rig = cameraRig();
    host->runFrames(1);
    TestTarget& victim = criminal("Victim", kEye + glm::vec3(0, 0, 150), "Untagged");
    victim.gameObject().setTag("Criminals");
    auto& presence = victim.gameObject().addComponent<engine::physics::SphereCollider>();
    presence.setIsTrigger(true);
    presence.setRadius(1.5f);
    characters->decisive = true;
    characters->enemy = victim.transform().position();
    engine::Ref<AS_Bullet> shot(&fire(kEye, kForward));

    // Keeps the lowest time scale seen while the slow trigger is active. That phase is over by the
    // time the bullet is gone, so it has to be sampled on the way.
    float slowestNear = 1.0f;
    ASSERT_TRUE(host->runUntil(
        [&] {
            if (rig.camera->nearCriminalSlow) {
                slowestNear = std::min(slowestNear, Time::timeScale());
            }
            return !shot;
        },
        20.0f));
    EXPECT_EQ(victim.journal.size(), 1u);
    EXPECT_EQ(characters->criminals, 0);
    EXPECT_NEAR(slowestNear, AS_ActionCamera::kNearEnemyScale, 1e-4f);
    EXPECT_TRUE(rig.preset->finished);
    EXPECT_TRUE(rig.preset->canMoveTowards);
    EXPECT_FALSE(rig.camera->canReduceFov);
    EXPECT_TRUE(rig.own().enabled());
    // Remembered to show that the camera holds still for as long as time is nearly stopped.
    const glm::vec3 restPosition = rig.camera->transform().position();

    // 1.5 seconds is still inside the 1.9 seconds of slow time, and the 0.6 added below makes 2.1,
    // just past its end.
    host->runRealSeconds(1.5f);
    EXPECT_NEAR(Time::timeScale(), 0.08f, 1e-4f);
    EXPECT_EQ(rig.camera->transform().position(), restPosition);
    host->runRealSeconds(0.6f);
    EXPECT_NEAR(Time::timeScale(), 1.0f, 1e-3f);

    // Above and beside the struck chest, which faces along +Z: 6 up and 6 back toward the shooter.
    const glm::vec3 approach = victim.transform().position() + glm::vec3(0, 6, -6);
    const float before = glm::distance(rig.camera->transform().position(), approach);
    // The approach begins after the slow phase, and three seconds must bring the camera at least
    // halfway to its place; the test does not ask for it to arrive.
    host->runRealSeconds(3.0f);
    EXPECT_FLOAT_EQ(rig.camera->newFov, 90.0f);
    EXPECT_LT(glm::distance(rig.camera->transform().position(), approach), before * 0.5f);
    const glm::vec3 toVictim =
        glm::normalize(victim.transform().position() - rig.camera->transform().position());
    // A dot product above 0.9 allows about 25 degrees off the victim, since the camera is still on
    // its way.
    EXPECT_GT(glm::dot(rig.camera->transform().forward(), toVictim), 0.9f);
}

// --- presets --------------------------------------------------------------------------------------------

enum class PresetKind { Base, BulletFollow, HitSlow };

struct PresetCase {
    const char* name;
    PresetKind kind;
    bool changesTimeOrCamera;
};

class OrdinaryShot : public ShotWorld, public ::testing::WithParamInterface<PresetCase> {
protected:
    // The preset is a template argument and has to be known at compile time, so the run-time kind
    // is mapped to it here. Base leaves the switch and takes the last return, which also gives the
    // function a result after the switch.
    CameraRig rigOf(PresetKind kind) {
        switch (kind) {
            case PresetKind::BulletFollow:
                return cameraRig<AP_BulletFollowPreset>();
            case PresetKind::HitSlow:
                return cameraRig<AP_HitSlowPreset>();
            case PresetKind::Base:
                break;
        }
        return cameraRig<AS_ActionPreset>();
    }
};

// An ordinary (not decisive) hit: the base preset and the bullet-follow kind leave time and cameras
// alone; the hit-slow kind cuts to the bullet camera and nearly stops time for a real second.
TEST_P(OrdinaryShot, changes_time_and_camera_at_a_hit_only_with_the_hit_slow_preset) {
    const PresetCase& c = GetParam();
    CameraRig rig = rigOf(c.kind);
    host->runFrames(1);
    TestTarget& someone = target("Someone", kEye + glm::vec3(0, 0, 60));
    fire(kEye, kForward);
    bool changed = false;
    auto watch = [&] {
        // Once true it stays true, so a change that lasts a single frame is still noticed. The
        // exact comparison with 1 is meant: an untouched time scale is exactly 1.
        changed = changed || Time::timeScale() != 1.0f || rig.own().enabled() || !rig.fpsCamera->enabled();
    };
    ASSERT_TRUE(host->runUntil(
        [&] {
            watch();
            return !someone.journal.empty();
        },
        2.0f));
    // The reaction may follow a frame or so after the hit is noted in the journal, so two more
    // frames are run before the last look.
    host->runFrames(2);
    watch();
    EXPECT_EQ(changed, c.changesTimeOrCamera);
    if (c.changesTimeOrCamera) {
        EXPECT_NEAR(Time::timeScale(), AP_HitSlowPreset::kHitTimeScale, 1e-4f);
        EXPECT_TRUE(rig.own().enabled());
        // 1.2 seconds outlasts the real second of near standstill, so time has to be normal again.
        host->runRealSeconds(1.2f);
        EXPECT_NEAR(Time::timeScale(), 1.0f, 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, OrdinaryShot,
                         ::testing::Values(PresetCase{"base", PresetKind::Base, false},
                                           PresetCase{"bullet_follow", PresetKind::BulletFollow, false},
                                           PresetCase{"hit_slow", PresetKind::HitSlow, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- pause --------------------------------------------------------------------------------------------

TEST_F(DecisiveFlight, normal_time_waits_for_the_end_of_a_pause_and_the_pause_keeps_time_stopped) {
    CameraRig rig = cameraRig();
    GameController& controller = engine->createObject("GameController").addComponent<GameController>();
    host->runFrames(1);
    // Cleared after the first frame so that the first toggle below pauses the game instead of
    // resuming it.
    controller.isPaused = false;
    rig.camera->applySlowTime(0.5f, 100.0f);
    // Started before the pause, so the routine is already waiting when the time scale drops to 0.
    rig.camera->startRoutine(rig.camera->_SetNormalTime(0.5f));
    controller.pauseGameToggle();
    EXPECT_EQ(Time::timeScale(), 0.0f);
    host->runFrames(20);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    // Four real seconds is more than the 2.5 that are enough after the resume, so an unset
    // HitTarget shows that the routine was held back by the pause.
    host->runRealSeconds(4.0f);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_FALSE(rig.camera->HitTarget);

    controller.pauseGameToggle();
    // The resume gives back the slow scale of 0.5 that was in force before the pause, not normal
    // speed.
    EXPECT_NEAR(Time::timeScale(), 0.5f, 1e-3f);
    host->runRealSeconds(2.5f);
    EXPECT_TRUE(rig.camera->HitTarget);
    EXPECT_EQ(rig.camera->timeScaleTarget, 1.0f);
}

// Paused in the middle of the flight, with the bullet camera as the view: no game time passes and the
// flight's own clock stands still; after the pause the flight takes what was left of it.
TEST_F(DecisiveFlight, a_pause_in_the_flight_stops_game_time_and_the_flight_resumes_after_it) {
    CameraRig rig = cameraRig();
    GameController& controller = engine->createObject("GameController").addComponent<GameController>();
    host->runFrames(1);
    controller.isPaused = false;
    characters->decisive = true;
    characters->criminals = 1;
    characters->enemy = kEye + glm::vec3(200.0f, 0, 0);
    fire(kEye, kForward);
    host->runRealSeconds(3.0f);
    // What is left of the flight in real seconds: 200 / 25 = 8 less the 3 already flown is about
    // 5. The check below makes sure that the pause falls well inside the flight.
    const float flightLeft = rig.camera->finalCamDuration;
    ASSERT_GT(flightLeft, 4.0f);

    controller.pauseGameToggle();
    // One frame lets the pause take hold before the clock is read, so that the two readings can be
    // compared for exact equality.
    host->runFrames(1);
    const double pausedAt = Time::timeAsDouble();
    // Ten seconds is longer than the whole flight, so a flight clock that ran on during the pause
    // would have ended it.
    host->runRealSeconds(10.0f);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(Time::timeAsDouble(), pausedAt);
    EXPECT_FLOAT_EQ(rig.camera->finalCamDuration, flightLeft);
    EXPECT_TRUE(rig.camera->startActionBOI);
    EXPECT_TRUE(rig.own().enabled());
    EXPECT_FALSE(rig.fpsCamera->enabled());

    controller.pauseGameToggle();
    const float resumedAt = Time::realtimeSinceStartup();
    ASSERT_TRUE(host->runUntil([&] { return !rig.camera->startActionBOI; }, 30.0f));
    // The rest of the flight must take just the time that was left when the pause began, give or
    // take three frames.
    EXPECT_NEAR(Time::realtimeSinceStartup() - resumedAt, flightLeft, 3.0f * kFrame);
}

}  // namespace
}  // namespace game::testing
