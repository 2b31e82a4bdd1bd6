/*
 * Fires bullets through a small physics scene and checks what they strike, what effects they
 * leave, how they fly and what they report when they end. The fixtures build on ShotWorld, whose
 * helpers place targets and walls and launch the shot; the test then sets the bullet's limits and
 * advances the host by frames or game time. A bullet or effect may be destroyed during those
 * frames, so tests that expect an end hold an engine::Ref and ask it whether the object is still
 * there. The range tests add loaded game data and a mission on top, because the drop depends on
 * both.
 */
#include "game/gameplay/as_bullet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/io/paths.h"
#include "engine/io/plist_value.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/sphere_collider.h"
#include "game/data/global_data_handler.h"
#include "game/data/level_meta.h"
#include "game/gameplay/game_controller.h"
#include "game/progression/global_game_controller.h"
#include "tests/game/gameplay/shot_world.h"
#include "tests/support/temp_folder.h"

namespace game::testing {
namespace {

using engine::LogLevel;

constexpr glm::vec3 kForward{0.0f, 0.0f, 1.0f};

// A Ref turns false once its object is destroyed, so this serves as the stop condition for
// runUntil, where a plain reference to the bullet could no longer be used.
bool gone(const engine::Ref<AS_Bullet>& bullet) {
    return !bullet;
}

// --- hits ----------------------------------------------------------------------------------------------

struct HitCase {
    const char* name;
    // Written to HitCountMax; with 1 the bullet does not handle the second character even though
    // nothing else stops it.
    int hitCountMax;
    // Ends the bullet at its first hit, whatever number of hits is still allowed.
    bool destroyWhenHit;
    // Tag of the nearer target. "Criminals" lets the bullet carry on, while "Untagged" stops it
    // there even with destroyWhenHit false.
    const char* firstTag;
    // Whether the farther target is expected to record a hit; the nearer one records exactly one
    // in each case.
    bool secondHandled;
};

// Used by both TEST_P and TEST_F tests. GetParam may be called in the TEST_P ones only, since a
// TEST_F test has no parameter set.
class BulletHits : public ShotWorld, public ::testing::WithParamInterface<HitCase> {};

// Two characters stand in line 25 units apart; the bullet is moved into the first one's chest when it
// strikes it, so later casts cross that chest again and must not handle it twice.
TEST_P(BulletHits, handles_characters_in_a_row_as_far_as_allowed_and_each_collider_once) {
    const HitCase& c = GetParam();
    TestTarget& first = target("First", kEye + glm::vec3(0, 0, 50), c.firstTag);
    TestTarget& second = target("Second", kEye + glm::vec3(0, 0, 75), "Criminals");
    // The 40 given here is what comes back in the journal entry "Chest 40" below.
    AS_Bullet& bullet = fire(kEye, kForward, 40);
    bullet.HitCountMax = c.hitCountMax;
    bullet.DestroyWhenHit = c.destroyWhenHit;
    // Two of the cases end the bullet within the twelve frames, so the list is read through this
    // Ref and only if it still holds.
    engine::Ref<AS_Bullet> shot(&bullet);
    host->runFrames(12);

    EXPECT_EQ(first.journal, std::vector<std::string>{"Chest 40"});
    EXPECT_EQ(second.journal.size(), c.secondHandled ? 1u : 0u);
    if (shot) {
        // The journal shows that the character was told once; this shows that its chest collider
        // was also entered once, although later casts cross it again.
        EXPECT_EQ(std::count(shot->hittedList.begin(), shot->hittedList.end(),
                             first.gameObject()
                                 .transform()
                                 .child(0)
                                 .gameObject()
                                 .getComponent<engine::physics::Collider>()),
                  1);
    }
}

// Each row after the first changes one thing that keeps the second character untouched: the hit
// limit, the destroy flag, or the tag of the first target. The last two still allow two hits, so
// the limit cannot be what stopped the bullet.
INSTANTIATE_TEST_SUITE_P(Cases, BulletHits,
                         ::testing::Values(HitCase{"two_allowed", 2, false, "Criminals", true},
                                           HitCase{"one_allowed", 1, false, "Criminals", false},
                                           HitCase{"destroy_when_hit", 2, true, "Criminals", false},
                                           HitCase{"first_is_a_destroyer", 2, false, "Untagged", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BulletHits, passes_what_lies_behind_the_muzzle_and_what_it_is_told_to_ignore) {
    // Placed 1.5 units behind the point of fire, close enough to be struck if the cast reached
    // backwards.
    TestTarget& behind = target("Behind", kEye + glm::vec3(0, 0, -1.5f));
    TestTarget& player = target("Shooter", kEye + glm::vec3(0, 0, 20), "Player");
    TestTarget& ahead = target("Ahead", kEye + glm::vec3(0, 0, 60));
    AS_Bullet& bullet = fire(kEye, kForward);
    host->runFrames(10);

    EXPECT_TRUE(behind.journal.empty());
    EXPECT_TRUE(player.journal.empty());
    EXPECT_EQ(ahead.journal.size(), 1u);
    // The player stands in the line of fire at 20 but must not use up a hit: the count is 1, for
    // the target at 60, and not 2.
    EXPECT_EQ(bullet.hitcount, 1);
    // Reading the bullet directly is possible here because it has not been destroyed; a change
    // that ends it on this hit would need a Ref instead.
    EXPECT_FALSE(bullet.ended());
}

TEST_F(BulletHits, a_stopping_wall_keeps_the_character_behind_it_untouched) {
    wall(kEye + glm::vec3(0, 0, 50));
    // Just two units behind the wall's centre, so it stays untouched only if the wall is dealt
    // with first and ends the bullet at once.
    TestTarget& hidden = target("Hidden", kEye + glm::vec3(0, 0, 52));
    engine::LogCapture log(engine::LogLevel::Debug);
    fire(kEye, kForward);
    host->runFrames(10);

    EXPECT_TRUE(hidden.journal.empty());
    EXPECT_TRUE(log.has(LogLevel::Debug, "BULLET DESTROYED"));
}

// --- hit effects -------------------------------------------------------------------------------------

class HitEffects : public ShotWorld {
protected:
    // Looks the effect up by object name and gives null when none exists. The name does not tell
    // one shot's effect from another's, so a test that fires twice has to remove the first effect
    // itself.
    engine::GameObject* impact() const { return engine->find("BulletImpact"); }
};

// A character's own hit effect sits on the struck part, facing out of it, for seven seconds.
TEST_F(HitEffects, a_character_s_effect_rides_on_the_struck_part_facing_out_of_it) {
    TestTarget& someone = target("Someone", kEye + glm::vec3(0, 0, 60));
    someone.ParticleHit = {"BulletImpact"};
    fire(kEye, kForward);
    host->runFrames(6);
    engine::GameObject* effect = impact();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->parent()->name(), "Chest");
    // The chest is centred at 60 and its near face lies half a unit closer, so the effect belongs
    // at 59.5, on the surface and not in the middle.
    EXPECT_LT(glm::distance(effect->transform().position(), kEye + glm::vec3(0, 0, 59.5f)), 1e-3f);
    // The bullet flies along +z, so an effect facing out of the part looks along -z; a dot product
    // near 1 confirms the direction without demanding exact equality.
    EXPECT_GT(glm::dot(effect->transform().forward(), -kForward), 0.999f);
    engine::Ref<engine::GameObject> made(effect);
    // The two waits bracket the seven seconds: after 6.8 the effect must still exist, and after
    // 7.2 it must be gone. The few frames already run since the hit have to fit into the remaining
    // 0.2 seconds.
    host->runGameSeconds(6.8f);
    EXPECT_TRUE(made);
    host->runGameSeconds(0.4f);
    EXPECT_FALSE(made);
}

TEST_F(HitEffects, impact_surfaces_get_the_bullet_s_own_effect_and_plain_walls_none) {
    for (const char* tag : {"Untagged", "ZombieHit"}) {
        SCOPED_TRACE(tag);
        engine::GameObject& surface = wall(kEye + glm::vec3(0, 0, 60), tag);
        engine::Ref<AS_Bullet> shot(&fire(kEye, kForward));
        // Both surfaces end the bullet, so waiting for it to go makes sure the hit has been
        // handled before the effect is looked for, also in the case where none is expected.
        ASSERT_TRUE(host->runUntil([&] { return gone(shot); }, 2.0f));
        engine::GameObject* effect = impact();
        EXPECT_EQ(effect != nullptr, std::string(tag) == "ZombieHit");
        if (effect != nullptr) {
            // Unlike a character's effect, which hangs on the struck part, this one stands free in
            // the scene.
            EXPECT_EQ(effect->parent(), nullptr);
            EXPECT_NEAR(effect->transform().position().z, 59.5f, 1e-3f);
            engine->destroy(*effect);
        }
        // The next surface is put in the same place, so the old one has to go first or the second
        // bullet could strike the wrong tag.
        engine->destroy(surface);
        host->runFrames(1);
    }
}

// The base hit leaves its decay effect at the hit point for its decay time; the base also takes the
// root of its hierarchy when none is set.
TEST_F(HitEffects, the_base_hit_leaves_its_decay_effect_where_the_bullet_struck) {
    engine::GameObject& holder = engine->createObject("Crate");
    engine::GameObject& body = engine->createObject("Body");
    // The parent is set before the component is added, because RootObject is expected to be the
    // crate as soon as addComponent returns.
    body.transform().setParent(&holder.transform(), false);
    AS_BulletHiter& crate = body.addComponent<AS_BulletHiter>();
    EXPECT_EQ(crate.RootObject.get(), &holder);
    crate.DecayFX = {"BulletImpact"};
    crate.DecayDuration = 1.0f;
    body.transform().setPosition(kEye + glm::vec3(0, 0, 60));
    body.addComponent<engine::physics::BoxCollider>();
    // Links the collider to the object that carries the hit component, here the same object, so
    // that a hit on the box reaches the crate.
    body.addComponent<BodyCollider>().father = &body;
    fire(kEye, kForward);
    host->runFrames(6);
    engine::GameObject* decay = impact();
    ASSERT_NE(decay, nullptr);
    EXPECT_LT(glm::distance(decay->transform().position(), kEye + glm::vec3(0, 0, 59.5f)), 1e-3f);
    engine::Ref<engine::GameObject> made(decay);
    // The decay time is set to 1 second, so 1.1 seconds after the frames above the effect must
    // have been removed.
    host->runGameSeconds(1.1f);
    EXPECT_FALSE(made);
}

// --- flight ----------------------------------------------------------------------------------------------

class BulletFlight : public ShotWorld {
protected:
    // Gives the scene a running mission. One frame passes before isPaused is cleared, because a
    // mission starts out paused; the flag is written directly, so the time scale handling of
    // pauseGameToggle is not involved.
    GameController& mission() {
        GameController& controller = engine->createObject("GameController").addComponent<GameController>();
        host->runFrames(1);
        controller.isPaused = false;
        return controller;
    }
};

// While the mission is paused no game time passes, whatever the bullet camera is doing: no physics
// step runs, the bullet stands still and it leaves with the velocity it had.
TEST_F(BulletFlight, stands_still_while_paused_and_resumes_with_its_velocity) {
    cameraRig();
    GameController& controller = mission();
    AS_Bullet& bullet = fire(kEye, kForward);
    host->runFrames(5);
    const glm::vec3 flying = bullet.velocity();
    // Fixes the flying speed at 1000 units per second, so that the comparison after the pause
    // cannot succeed with a bullet that never moved.
    ASSERT_EQ(flying, glm::vec3(0, 0, 1000));

    controller.pauseGameToggle();
    // The position and step count are recorded a few frames after the toggle, so the test measures
    // the pause itself and not the moment of switching.
    host->runFrames(3);
    const glm::vec3 frozenAt = bullet.transform().position();
    const long steps = engine::physics::PhysicsWorld::get().stepCount();
    host->runFrames(30);
    // An unchanged step count shows that physics did not run at all, which is stronger than a
    // bullet that merely kept its place.
    EXPECT_EQ(engine::physics::PhysicsWorld::get().stepCount(), steps);
    EXPECT_EQ(bullet.transform().position(), frozenAt);

    controller.pauseGameToggle();
    host->runFrames(3);
    EXPECT_EQ(bullet.velocity(), flying);
    // At 1000 units per second, 10 units take a hundredth of a second, so three frames of renewed
    // flight are ample.
    EXPECT_GT(bullet.transform().position().z, frozenAt.z + 10.0f);
}

// Each case ends the bullet another way; every end tells the criminals and citizens once, from where
// the bullet ended.
struct EndCase {
    const char* name;
    bool wallAhead;
    bool waterAhead;
    // False only for the bullet whose life runs out; a wall or a contact is expected to log the
    // destruction.
    bool destroyedLogged;
    // Bounds for the z of the reported end point, inclusive at both ends.
    float zMin;
    float zMax;
};

class BulletEnd : public ShotWorld, public ::testing::WithParamInterface<EndCase> {};

TEST_P(BulletEnd, every_end_raises_the_fire_signal_once_where_the_bullet_ended) {
    const EndCase& c = GetParam();
    if (c.wallAhead) {
        wall(kEye + glm::vec3(0, 0, 80));
    }
    if (c.waterAhead) {
        engine::GameObject& water = wall(kEye + glm::vec3(0, 0, 80));
        water.setLayer(4);
        // Stretches the box to 60 units around its centre at 80, that is 30 to either side, which
        // gives the bounds 50 and 110 of the contact case.
        water.transform().setLocalScale(glm::vec3(1, 1, 60));
    }
    engine::LogCapture log(engine::LogLevel::Debug);
    AS_Bullet& bullet = fire(kEye, kForward);
    if (c.waterAhead) {
        // The casts pass over the water's layer, so the bullet gets a sphere of its own with which
        // it can touch the box.
        bullet.gameObject().addComponent<engine::physics::SphereCollider>().setRadius(0.5f);
    }
    engine::Ref<AS_Bullet> shot(&bullet);
    // A bullet that hits nothing ends near z 3000, about 3 seconds at 1000 units per second, so
    // the limit of 5 leaves room for the slowest case.
    ASSERT_TRUE(host->runUntil([&] { return gone(shot); }, 5.0f));

    // Asserted and not merely expected, because the lines below read the first entry and need it
    // to exist.
    ASSERT_EQ(characters->criminalSignals.size(), 1u);
    EXPECT_GE(characters->criminalSignals[0].z, c.zMin);
    EXPECT_LE(characters->criminalSignals[0].z, c.zMax);
    EXPECT_EQ(characters->citizenSignals, 1);
    EXPECT_EQ(log.has(LogLevel::Debug, "BULLET DESTROYED"), c.destroyedLogged);
}

// The wall's face is at 79.5 and the cast that finds it runs from the step that reached 80; the water
// (rays do not see layer 4) spans 50 to 110 and is met by contact.
INSTANTIATE_TEST_SUITE_P(Cases, BulletEnd,
                         ::testing::Values(EndCase{"life_runs_out", false, false, false, 2900.0f, 3100.0f},
                                           EndCase{"stopping_hit", true, false, true, 79.5f, 80.0f},
                                           EndCase{"contact", false, true, true, 50.0f, 110.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BulletEnd, a_decisive_bullet_hides_the_target_indicators_until_it_goes) {
    // Has to be set before the shot: the indicators are expected to be hidden as soon as fire
    // returns, without a frame in between.
    characters->decisive = true;
    wall(kEye + glm::vec3(0, 0, 60));
    engine::Ref<AS_Bullet> shot(&fire(kEye, kForward));
    EXPECT_FALSE(engine::scene::TargetIndicator::allVisible());
    host->runFrames(2);
    EXPECT_FALSE(engine::scene::TargetIndicator::allVisible());
    ASSERT_TRUE(host->runUntil([&] { return gone(shot); }, 5.0f));
    EXPECT_TRUE(engine::scene::TargetIndicator::allVisible());
}

// --- range drop ---------------------------------------------------------------------------------------

struct RangeCase {
    const char* name;
    // The range the mission demands. The bullet curves only if this is greater than the weapon's
    // range; equal ranges fly straight.
    int requiredRange;
    float weaponRange;
    // Passed to setRange. Zero switches the drop off, even where the mission asks 1000 of a weapon
    // with 500.
    float bulletRange;
    bool drops;
};

/// A booted game (data store and game-wide controller on the shipped data) with a mission controller.
class BulletRange : public BulletFlight, public ::testing::WithParamInterface<RangeCase> {
protected:
    // The order matters: the base builds the engine first, and the paths are set before the data
    // handler is created so that it starts with the shipped assets and a temporary data folder.
    // The wait then makes sure the weapon state the test overwrites has been loaded; if it fails,
    // GoogleTest does not run the test body.
    void SetUp() override {
        BulletFlight::SetUp();
        GlobalDataHandler::usePaths(engine::io::Paths(STILLSHOT_ASSETS, folder.path() / "data"));
        engine->createObject("GlobalDataHandler").addComponent<GlobalDataHandler>();
        game = &engine->createObject("GlobalGameController").addComponent<GlobalGameController>();
        ASSERT_TRUE(host->runUntil([&] { return game->isDataLoadedFromFiles(); }, 10.0f));
    }

    // Builds a mission through the same dictionary form that InitWithDic reads, with numbers
    // written as strings. Just the required range varies; the unlocks, rewards and specs are
    // present but empty.
    static std::shared_ptr<LevelMeta> missionAsking(int range) {
        using engine::io::makeHashtable;
        auto level = std::make_shared<LevelMeta>();
        level->InitWithDic(
            makeHashtable(
                {{"levelRequirements", makeHashtable({{"reqEnergy", "1"},
                                                      {"reqClip", "1"},
                                                      {"reqZoom", "2"},
                                                      {"reqRange", std::to_string(range)},
                                                      {"reqDamage", "10"}})},
                 {"levelUnlocks", makeHashtable({})},
                 {"levelInfo", makeHashtable({{"levelName", "Range"}, {"levelType", "MainMissions"}})},
                 {"levelRewards", makeHashtable({})},
                 {"levelSpecs", makeHashtable({})}}),
            0, 0);
        return level;
    }

    test_support::TempFolder folder;
    GlobalGameController* game = nullptr;
};

TEST_P(BulletRange, curves_down_only_when_the_mission_asks_more_range_than_the_weapon_has) {
    const RangeCase& c = GetParam();
    GameController& controller = mission();
    controller.currentLevelMeta = missionAsking(c.requiredRange);
    // Overrides the loaded stats, so the ratio depends on the case's numbers and not on whichever
    // weapon happens to be equipped.
    game->equippedWeaponState->currentWeaponStats.range = c.weaponRange;
    AS_Bullet& bullet = fire(kEye, kForward);
    bullet.setRange(c.bulletRange);
    // One frame passes before counting starts, so the bullet may already have taken a step or so
    // that is not counted; the tolerance of one and a half steps below covers this.
    host->runFrames(1);
    const long firstStep = engine::physics::PhysicsWorld::get().stepCount();
    host->runFrames(30);
    const long steps = engine::physics::PhysicsWorld::get().stepCount() - firstStep;

    const glm::vec3 v = bullet.velocity();
    EXPECT_FLOAT_EQ(v.z, 1000.0f);
    if (c.drops) {
        // Every physics step adds 2.5 x (required / weapon range) downwards at time scale 1.
        const float perStep = 2.5f * static_cast<float>(c.requiredRange) / c.weaponRange;
        // For the short weapon each step adds 2.5 x 1000 / 500 = 5, so 30 counted steps would give
        // -150, accepted within 7.5.
        EXPECT_NEAR(v.y, -perStep * static_cast<float>(steps), perStep * 1.5f);
        EXPECT_LT(bullet.transform().position().y, kEye.y - 1.0f);
    } else {
        // Exact equality is intended: without a drop nothing may add even a small amount to the
        // vertical speed or height.
        EXPECT_EQ(v.y, 0.0f);
        EXPECT_EQ(bullet.transform().position().y, kEye.y);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, BulletRange,
                         ::testing::Values(RangeCase{"short_weapon", 1000, 500.0f, 500.0f, true},
                                           RangeCase{"equal_range", 500, 500.0f, 500.0f, false},
                                           RangeCase{"longer_weapon", 300, 650.0f, 650.0f, false},
                                           RangeCase{"drop_switched_off", 1000, 500.0f, 0.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::testing
