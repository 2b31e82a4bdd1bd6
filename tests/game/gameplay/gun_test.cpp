/*
 * Drives the rifle inside a mission that runs headless and checks what a player would notice:
 * rounds per magazine, firing cadence, scope view, reload time, bullets and switching. A test
 * builds its own MissionWorld, which restarts the saved state and the random seed, so no test
 * depends on another's order. Input goes through the holder or the on-screen controls, game time
 * is then advanced by seconds or frames, and the results are read back from the gun, the camera
 * and the scope overlay. Several tests first wait for the rifle to be ready, since a new world
 * does not promise a chambered round.
 */
#include "game/gameplay/gun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/animation.h"
#include "engine/core/time.h"
#include "engine/scene/mesh_renderer.h"
#include "game/gameplay/as_bullet.h"
#include "tests/game/gameplay/mission_world.h"

namespace game {
namespace {

using testing::MissionWorld;

// Fires whenever the rifle can and counts the shots of each magazine until `magazines` have passed.
std::vector<int> shotsPerMagazine(MissionWorld& world, int magazines) {
    // The last entry is the magazine being fired. The loop runs until one entry more than asked
    // exists, because a magazine's count is final only when the next reload begins.
    std::vector<int> shots(1, 0);
    while (static_cast<int>(shots.size()) <= magazines) {
        if (!world.runUntilReadyOrReloading()) {
            ADD_FAILURE() << "the rifle neither got ready nor reloaded";
            break;
        }
        if (world.gun().gunState == Gun::kReloading) {
            shots.push_back(0);
            // Waiting out the reload matters: the next pass would otherwise see the same reload
            // again and open another magazine for it.
            world.host.runUntil([&] { return world.gun().gunState != Gun::kReloading; }, 10.0f);
            continue;
        }
        // Shoot reports nothing here, so a changed timefire is the sign that the round went off. A
        // refusal ends the loop instead of trying again without end.
        const float before = world.gun().timefire;
        world.holder().Shoot();
        if (world.gun().timefire == before) {
            ADD_FAILURE() << "a ready rifle refused to fire";
            break;
        }
        ++shots.back();
    }
    // Drops the entry opened by the final reload. For three magazines the list is {6, 5, 5, 0}
    // here and {6, 5, 5} when returned. After a failure the entry dropped is the unfinished
    // magazine.
    shots.pop_back();
    return shots;
}

TEST(Gun, every_rifle_at_the_hip_is_built_of_round_tubes_along_its_barrel) {
    MissionWorld world("0-MainMissions-3");
    engine::GameObject* rifles = world.engine.find("PlayerRig/Player/FPSCamera/Rifles");
    ASSERT_NE(rifles, nullptr);
    int tubes = 0;
    const int count = rifles->transform().childCount();
    for (int i = 0; i < count; ++i) {
        const engine::Transform* rifle = &rifles->transform().child(i);
        SCOPED_TRACE(rifle->gameObject().name());
        for (const auto* part :
             rifle->gameObject().getComponentsInChildren<engine::scene::MeshRenderer>(true)) {
            if (part->shape != engine::scene::PrimitiveShape::Cylinder) {
                continue;
            }
            // Every round part is round, not a disc squashed flat across the view; the barrel and the
            // scope's tube lie along the barrel (the cylinder's up is its axis). Bolt handles, turrets
            // and bipod legs stand across it.
            const engine::Transform& t = part->transform();
            // A cylinder's axis is its local y, so equal x and z scales are what make its
            // cross-section a circle.
            EXPECT_FLOAT_EQ(t.localScale().x, t.localScale().z) << part->gameObject().name();
            const std::string& name = part->gameObject().name();
            if (name == "barrel" || name == "tube") {
                // A dot product above 0.99 allows about 8 degrees between the two directions. It
                // also rejects a tube that points backwards, which would give a value near -1.
                EXPECT_GT(glm::dot(t.up(), rifle->forward()), 0.99f) << name;
                ++tubes;
            }
        }
    }
    // Keeps the loop from passing because no part matched the two names. It is a total, so seven
    // rifles need at least fourteen tubes between them.
    EXPECT_GE(tubes, 2 * count);
}

// The extra round is the one already chambered: AmmoIn 1 plus Clip 5 gives 6 shots. Later
// magazines give 5, because the chambered round then comes out of the refilled clip. The counts
// have to hold with Bullets cleared, so firing must not depend on it.
TEST(Gun, a_fresh_rifle_fires_one_round_more_than_its_clip_before_the_first_reload) {
    MissionWorld world("0-MainMissions-3");
    ASSERT_TRUE(world.booted);
    world.gun().Bullets = {};
    ASSERT_EQ(world.gun().ClipSize, 5) << "the M24's clip";
    EXPECT_EQ(world.gun().AmmoIn, 1);
    EXPECT_EQ(world.gun().Clip, 5);

    EXPECT_EQ(shotsPerMagazine(world, 3), (std::vector<int>{6, 5, 5}));
}

TEST(Gun, a_second_press_within_one_and_a_half_seconds_is_refused) {
    MissionWorld world("0-MainMissions-3");
    ASSERT_TRUE(world.runUntilReadyOrReloading());
    Gun& gun = world.gun();
    gun.Bullets = {};
    world.holder().Shoot();
    const float firstShot = gun.timefire;

    // Even a rifle that is ready again keeps the cadence.
    world.host.runGameSeconds(1.0f);
    const int roundsLeft = gun.Clip;
    // Readiness and a chambered round are forced, which leaves the time since the last shot as the
    // one reason to refuse. Only 1.0 s of the 1.5 s has passed.
    gun.gunState = Gun::kReady;
    gun.AmmoIn = 1;
    world.holder().Shoot();
    EXPECT_EQ(gun.timefire, firstShot);
    EXPECT_EQ(gun.AmmoIn, 1);

    // Brings the total to 1.6 s, just past the cadence, so the same press now fires.
    world.host.runGameSeconds(0.6f);
    gun.gunState = Gun::kReady;
    world.holder().Shoot();
    EXPECT_GT(gun.timefire, firstShot + 1.5f);
    EXPECT_EQ(gun.AmmoIn, 0);
    // A shot spends the chambered round and leaves the clip alone; the clip pays when the next
    // round is chambered.
    EXPECT_EQ(gun.Clip, roundsLeft);
}

TEST(Gun, the_scope_view_waits_for_the_zoom_clip_and_drops_at_once_on_zoom_out) {
    MissionWorld world("0-MainMissions-3");
    Gun& gun = world.gun();
    const float zoomClip = gun.animation->clip("Zoom")->length;
    // The check halfway through the clip needs a clip long enough that the halfway point is
    // clearly before its end.
    ASSERT_GT(zoomClip, 0.2f);

    world.holder().Zoom();
    EXPECT_TRUE(gun.Zooming);
    world.host.runGameSeconds(zoomClip * 0.5f);
    EXPECT_FALSE(world.scopeOverlay().activeSelf()) << "the scope is still being raised";
    EXPECT_FLOAT_EQ(world.viewCamera().fieldOfView, 50.0f);
    EXPECT_TRUE(world.controls().crossHair->activeSelf());

    world.host.runGameSeconds(zoomClip * 0.5f + 0.1f);
    EXPECT_TRUE(world.scopeOverlay().activeSelf());
    EXPECT_FALSE(world.controls().crossHair->activeSelf());
    // The view narrows gradually, so half a second later it only has to have left 50, not to have
    // reached its final angle.
    world.host.runGameSeconds(0.5f);
    EXPECT_LT(world.viewCamera().fieldOfView, 49.0f) << "the view narrows once the scope is up";

    // The scope button hides the overlay in the press itself; the view widens the next frame.
    world.controls().ZoomButtonPressed();
    EXPECT_FALSE(gun.Zooming);
    EXPECT_FALSE(world.scopeOverlay().activeSelf());
    world.host.runFrames(1);
    EXPECT_FLOAT_EQ(world.viewCamera().fieldOfView, 50.0f);
    EXPECT_FALSE(world.scopeOverlay().activeSelf());
}

// The expected angles are 50 / 2 = 25 and 50 / 10 = 5. The view approaches them step by step,
// hence the six seconds and the small tolerance. A new world per case starts the narrowing from
// the unzoomed view.
TEST(Gun, the_zoomed_field_of_view_tends_to_fifty_over_the_zoom_factor) {
    struct Case {
        int zoom;
        float fieldOfView;
    };
    for (const Case& c : {Case{2, 25.0f}, Case{10, 5.0f}}) {
        MissionWorld world("0-MainMissions-3");
        world.holder().Zoom();
        world.holder().ZoomDirectAssign(c.zoom);
        world.host.runGameSeconds(6.0f);
        EXPECT_NEAR(world.viewCamera().fieldOfView, c.fieldOfView, 0.05f) << "zoom " << c.zoom;
    }
}

TEST(Gun, a_weapon_reload_of_two_and_a_half_seconds_plays_a_one_second_reload) {
    MissionWorld world("0-MainMissions-3");
    ASSERT_TRUE(world.runUntilReadyOrReloading());
    Gun& gun = world.gun();
    GunValues& values = *gun.gameObject().getComponent<GunValues>();
    EXPECT_FLOAT_EQ(gun.reloadTime, values.myModel->currentWeaponStats.reloadTime - 1.5f);
    values.myModel->currentWeaponStats.reloadTime = 2.5f;
    // Changed stats reach the gun through this call, which derives reloadTime as the weapon's
    // value less 1.5 s: 2.5 becomes 1.0.
    values.updateWeaponValues();
    EXPECT_FLOAT_EQ(gun.reloadTime, 1.0f);

    world.holder().Reload();
    world.host.runFrames(2);
    ASSERT_EQ(gun.gunState, Gun::kReloading);
    EXPECT_TRUE(world.controls().isReloading);
    const engine::anim::AnimationState& reload = *gun.animation->state("Reload");
    // Length over speed is the time the clip takes to play, so the speed has to be fitted to
    // reloadTime. A clip of 3 s, for example, would need speed 3.
    EXPECT_NEAR(reload.length() / reload.speed(), 1.0f, 1e-4f);

    // The magazine is full again at 80 % of the clip.
    const float started = engine::Time::time();
    world.host.runUntil([&] { return gun.gunState != Gun::kReloading; }, 5.0f);
    // The clock starts after the two frames above, so the measured time falls slightly short of
    // 0.8 s; the tolerance covers that.
    EXPECT_NEAR(engine::Time::time() - started, 0.8f, 0.05f);
    EXPECT_EQ(gun.Clip, gun.ClipSize);
    EXPECT_FALSE(world.controls().isReloading);
}

TEST(Gun, a_shot_sends_a_bullet_from_the_camera_with_the_rifle_damage_and_the_missions_range_rule) {
    struct Case {
        const char* levelKey;
        float bulletRange;
    };
    // The M24 reaches 650: mission 9 asks 700 (the bullet drops from 650), mission 3 asks 450 (the
    // template's value stays).
    for (const Case& c : {Case{"0-MainMissions-9", 650.0f}, Case{"0-MainMissions-3", 0.0f}}) {
        MissionWorld world(c.levelKey);
        ASSERT_TRUE(world.runUntilReadyOrReloading());
        // Position and direction are read before the shot, so nothing the shot does to the view
        // can shift the expected values.
        const glm::vec3 muzzle = world.viewCamera().transform().position();
        const glm::vec3 aim = world.viewCamera().transform().forward();
        world.holder().Shoot();
        AS_Bullet* bullet = world.engine.findObjectOfType<AS_Bullet>();
        ASSERT_NE(bullet, nullptr) << c.levelKey;
        EXPECT_NEAR(glm::distance(bullet->initialPosition, muzzle), 0.0f, 1e-3f)
            << "it leaves from the camera";
        EXPECT_NEAR(glm::dot(bullet->transform().forward(), aim), 1.0f, 1e-4f);
        EXPECT_EQ(bullet->Damage, 60);
        EXPECT_FLOAT_EQ(bullet->range, c.bulletRange) << c.levelKey;
        // The bullet's player is the rifle's own object, not the object tagged Player that carries
        // the holder.
        EXPECT_EQ(bullet->player.get(), &world.gun().gameObject());
    }
}

TEST(Gun, a_switched_rifle_starts_unzoomed_with_the_view_restored) {
    MissionWorld world("0-MainMissions-3");
    GunHanddle& holder = world.holder();
    ASSERT_EQ(holder.Guns.size(), 7u) << "one rifle per weapon of the data";
    EXPECT_EQ(holder.CurrentGun->gameObject().name(), "M24");
    EXPECT_FLOAT_EQ(holder.CurrentGun->IndexZoom, 2.0f);
    EXPECT_FLOAT_EQ(GunHanddle::playerCurrentDmg, holder.CurrentGun->damage);
    int active = 0;
    for (const auto& rifle : holder.Guns) {
        active += rifle->gameObject().activeSelf() ? 1 : 0;
    }
    EXPECT_EQ(active, 1);

    holder.Zoom();
    world.host.runGameSeconds(1.0f);
    // Without an index the holder moves on to another rifle, here from the M24 to the SV-98.
    // Switching while zoomed shows that the zoom is not carried over.
    holder.SwitchGun();
    EXPECT_EQ(holder.CurrentGun->gameObject().name(), "SV-98");
    EXPECT_FALSE(holder.CurrentGun->Zooming);
    EXPECT_FLOAT_EQ(holder.CurrentGun->IndexZoom, 0.0f);
    EXPECT_FALSE(holder.Guns[0]->gameObject().activeSelf());

    // CurrentGun must still refer to a rifle after a bad index, since it is read through on the
    // next line; that rifle is merely inactive.
    holder.SwitchGun(99);
    EXPECT_FALSE(holder.CurrentGun->gameObject().activeSelf()) << "an index outside the list leaves none";
}

}  // namespace
}  // namespace game
