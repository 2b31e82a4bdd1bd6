/*
 * Exercises criminals in a simulated street: how they react to shots, what they do at their
 * destination, how they die, how they shoot at the player, and how their fields are reached by
 * name. A test loads the street, places criminals through a configuring callback, then injects an
 * event such as a fire signal, an arrival or a bullet hit. Game time is then advanced on the host,
 * and the outcome is read from the criminal and from what the mission, fire and bullet helpers
 * recorded. Mission level, finished flag and blood option are set before loading, and criminals
 * are placed after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/content/component_registry.h"
#include "engine/content/content_setup.h"
#include "engine/content/templates.h"
#include "engine/core/layers.h"
#include "engine/core/time.h"
#include "engine/effects/particle_effect.h"
#include "engine/physics/sphere_collider.h"
#include "game/characters/citizen.h"
#include "game/characters/criminal_tracking.h"
#include "game/data/constants.h"
#include "tests/game/characters/criminal_world.h"

using criminal_world::CriminalStreet;
using game::Citizen;
using game::Criminal;
using game::CriminalDestinationBehaviour;
using game::CriminalState;
using game::WeaponType;

namespace {

// Searches depth first and tests a child before that child's own descendants, so with duplicate
// names the first one met in that order wins. The starting transform itself is not tested, and
// nullptr means that nothing below it has the name.
engine::Transform* findPart(engine::Transform& from, const std::string& name) {
    for (int i = 0; i < from.childCount(); ++i) {
        engine::Transform& child = from.child(i);
        if (child.gameObject().name() == name) {
            return &child;
        }
        // The recursion ends at transforms without children, where the loop body doesn't run and
        // nullptr comes back.
        if (engine::Transform* deeper = findPart(child, name)) {
            return deeper;
        }
    }
    return nullptr;
}

/// A hit on the criminal's collider named `part`.
engine::physics::RaycastHit hitOn(Criminal& criminal, const std::string& part) {
    // The part must exist under the criminal. The expectation below prints the missing name but
    // doesn't end the function, and the bone is dereferenced right after it.
    engine::Transform* bone = findPart(criminal.transform(), part);
    EXPECT_NE(bone, nullptr) << part;
    // Only the collider and the point are filled in. The direction of the bullet doesn't come from
    // the hit; tests pass it separately as a yaw rotation.
    engine::physics::RaycastHit hit;
    hit.collider = bone->gameObject().getComponent<engine::physics::Collider>();
    hit.point = bone->position();
    return hit;
}

/// A bullet flying along this yaw; 0 flies the way an unturned criminal faces (from behind).
glm::quat bulletYaw(float degrees) {
    // The rotation is about the vertical axis. In the death table below, a head hit at 0 plays the
    // "back" clip and one at 180 the "front" clip.
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0));
}

// An ending is a pair of the won flag and the text shown. Any entry of the success list passes, so
// callers don't depend on which text was picked.
bool wonWithASuccessText(const criminal_world::CombatMission& mission) {
    // Exactly one ending is required, so a mission that ends twice fails here too. The size is
    // tested first because front() needs a non-empty list.
    if (mission.endings.size() != 1 || !mission.endings.front().first) {
        return false;
    }
    const auto& texts = game::Constants::successStrings;
    return std::find(texts.begin(), texts.end(), mission.endings.front().second) != texts.end();
}

}  // namespace

// --- destination behaviours and reactions ---------------------------------------------------------------

TEST_F(CriminalStreet, a_hostage_taker_shot_at_kills_its_hostage_half_a_second_later) {
    // The victim stands one unit from the spot where the taker is placed, and must be in the scene
    // before the taker's callback points at it.
    load([](engine::Scene& s) { street::character<Citizen>(s, "Victim", {4, 0, 6}); });
    Citizen& victim = *m_engine.find("Characters/Victim")->getComponent<Citizen>();
    Criminal& taker = criminal({4, 0, 5}, [&](Criminal& c) {
        c.criminalBehaviour = CriminalDestinationBehaviour::takingHostage;
        c.currentMovementTarget = &victim.gameObject();
        // Sixty seconds is far more than the 0.6 s this test runs, so the killing can only come
        // from the shot and not from the behaviour time running out.
        c.criminalDoesBehaviourForTime = 60.0f;
    });
    // The arrival is reported by hand with the victim's own collider, which starts the hostage
    // taking without waiting for any walking.
    taker.navigationTargetReached(*victim.gameObject().getComponent<engine::physics::SphereCollider>(), 0.0f);
    EXPECT_EQ(taker.myCriminalState, CriminalState::takingHostage);
    EXPECT_EQ(victim.myCitizenState, game::CitizenState::takenHostage);
    EXPECT_TRUE(taker.myAnim->isPlaying("having a hostage"));

    // A miss far away is enough.
    holder().sendFireSignalToAllCriminals({40, 0, -40});
    // The two waits bracket the half second: at 0.4 s nothing may have happened, and at 0.6 s the
    // hostage must be dead.
    host.runGameSeconds(0.4f);
    EXPECT_TRUE(mission.endings.empty());
    EXPECT_FALSE(victim.isDead);
    host.runGameSeconds(0.2f);
    // This has to be an assertion that stops the test, because front() on an empty list is
    // undefined.
    ASSERT_EQ(mission.endings.size(), 1u);
    EXPECT_EQ(mission.endings.front(), std::make_pair(false, std::string("Hostage Killed")));
    EXPECT_TRUE(victim.isDead);
    EXPECT_EQ(taker.myCriminalState, CriminalState::killingCitizen);
    EXPECT_FALSE(taker.isInControl);
}

// The kill falls inside the half-second reaction started by the signal, so this checks that the
// pending reaction dies with the criminal.
TEST_F(CriminalStreet, a_hostage_taker_killed_before_it_reacts_spares_its_hostage_and_the_mission_is_won) {
    load([](engine::Scene& s) { street::character<Citizen>(s, "Victim", {4, 0, 6}); });
    Citizen& victim = *m_engine.find("Characters/Victim")->getComponent<Citizen>();
    Criminal& taker = criminal({4, 0, 5}, [&](Criminal& c) {
        c.criminalBehaviour = CriminalDestinationBehaviour::takingHostage;
        c.currentMovementTarget = &victim.gameObject();
        c.criminalDoesBehaviourForTime = 60.0f;
    });
    taker.navigationTargetReached(*victim.gameObject().getComponent<engine::physics::SphereCollider>(), 0.0f);
    holder().sendFireSignalToAllCriminals(taker.transform().position());
    // At 0.2 s the reaction still has 0.3 s to go.
    host.runGameSeconds(0.2f);
    taker.hitByBullet(hitOn(taker, "criminal_citizen:Chest"), 100, bulletYaw(180));
    // Two more seconds carry the clock to 2.2 s, well past the moment at which a surviving
    // reaction would have killed the hostage and lost the mission.
    host.runGameSeconds(2.0f);
    EXPECT_FALSE(victim.isDead);
    EXPECT_TRUE(wonWithASuccessText(mission));
}

// One row of the reaction table. The name becomes the suffix of the test name, so it may hold only
// letters, digits and underscores.
struct ReactionCase {
    const char* name;
    CriminalDestinationBehaviour behaviour;
    WeaponType weapon;
    /// How far from the criminal the shot ends.
    float shotDistance;
    // State expected 4.7 s after the shot, once both waits of the test are over.
    CriminalState after;
    bool inControl;
    /// The yellow warning the reaction shows, or nullptr for none.
    const char* warning;
};

// CriminalStreet is already a test fixture, so the parameter is mixed in through
// WithParamInterface; TestWithParam would bring in a second testing::Test base.
class Reactions : public CriminalStreet, public testing::WithParamInterface<ReactionCase> {};

TEST_P(Reactions, a_shot_moves_a_criminal_on_its_way_by_behaviour_weapon_and_distance) {
    const ReactionCase& c = GetParam();
    load();
    Criminal& target = criminal({0, 0, 0}, [&](Criminal& x) {
        x.criminalBehaviour = c.behaviour;
        x.myWeaponType = c.weapon;
    });
    // The criminal stands at the origin, so the x coordinate of the shot is its distance.
    holder().sendFireSignalToAllCriminals({c.shotDistance, 0, 0});
    // Those who run off wait 3 s after their 0.5 s reaction.
    host.runGameSeconds(3.2f);
    // Running off is due at 0.5 + 3 = 3.5 s. At 3.2 s no case may be running yet, and the further
    // 1.5 s below reach 4.7 s, when those who flee must be.
    EXPECT_NE(target.myCriminalState, CriminalState::runningAway);
    host.runGameSeconds(1.5f);
    EXPECT_EQ(target.myCriminalState, c.after);
    EXPECT_EQ(target.isInControl, c.inControl);
    // A null warning demands that no warning at all was shown, which is stricter than the absence
    // of one particular text.
    if (c.warning != nullptr) {
        EXPECT_TRUE(mission.warned(c.warning)) << testing::PrintToString(mission.warnings);
    } else {
        EXPECT_TRUE(mission.warnings.empty()) << testing::PrintToString(mission.warnings);
    }
}

// The handgun rows share a distance of 10 and differ in behaviour, while the two rifle rows differ
// only in distance: 89 and 91 close in on the alert range from both sides. Ignoring a shot means
// keeping control and staying in the "nothing" state.
INSTANTIATE_TEST_SUITE_P(
    CriminalStreet, Reactions,
    testing::Values(
        ReactionCase{"hostage_taker_on_its_way_runs_off", CriminalDestinationBehaviour::takingHostage,
                     WeaponType::gun, 10, CriminalState::runningAway, false, "TARGET IS RUNNING AWAY"},
        ReactionCase{"robber_on_its_way_runs_off", CriminalDestinationBehaviour::robbing, WeaponType::gun, 10,
                     CriminalState::runningAway, false, "TARGET IS RUNNING AWAY"},
        ReactionCase{"handgun_criminal_runs_off", CriminalDestinationBehaviour::nothing, WeaponType::gun, 10,
                     CriminalState::runningAway, false, "TARGET IS RUNNING AWAY"},
        ReactionCase{"random_shooter_ignores_shots", CriminalDestinationBehaviour::randomShooting,
                     WeaponType::gun, 10, CriminalState::nothing, true, nullptr},
        ReactionCase{"big_gun_alerted_at_89_units", CriminalDestinationBehaviour::nothing,
                     WeaponType::assaultRifle, 89, CriminalState::shootingPlayer, false,
                     "TARGETS ARE ALERT NOW"},
        ReactionCase{"big_gun_not_alerted_at_91_units", CriminalDestinationBehaviour::nothing,
                     WeaponType::assaultRifle, 91, CriminalState::nothing, true, nullptr}),
    [](const testing::TestParamInfo<ReactionCase>& info) { return std::string(info.param.name); });

TEST_F(CriminalStreet, no_criminal_reacts_to_shots_in_a_tutorial_mission) {
    // The level is replaced before load() so that the street is set up with the tutorial mission.
    mission.level = criminal_world::mission(true);
    load([](engine::Scene& s) { street::character<Citizen>(s, "Victim", {4, 0, 6}); });
    Citizen& victim = *m_engine.find("Characters/Victim")->getComponent<Citizen>();
    Criminal& taker = criminal({4, 0, 5}, [&](Criminal& c) {
        c.criminalBehaviour = CriminalDestinationBehaviour::takingHostage;
        c.currentMovementTarget = &victim.gameObject();
        c.criminalDoesBehaviourForTime = 60.0f;
    });
    // With the shot at x = 15, the handgun at 10 and the rifle at 20 are each 5 units away. In an
    // ordinary mission the first would run off and the second would be alerted at that distance.
    Criminal& handgun = criminal({10, 0, 0}, [](Criminal& c) { c.myWeaponType = WeaponType::gun; });
    Criminal& rifle = criminal({20, 0, 0}, [](Criminal& c) { c.myWeaponType = WeaponType::assaultRifle; });
    taker.navigationTargetReached(*victim.gameObject().getComponent<engine::physics::SphereCollider>(), 0.0f);

    holder().sendFireSignalToAllCriminals({15, 0, 0});
    // Five seconds outlast the slowest reaction, running off at 3.5 s, so an unchanged state means
    // no reaction and not a late one.
    host.runGameSeconds(5.0f);
    EXPECT_TRUE(mission.endings.empty());
    EXPECT_FALSE(victim.isDead);
    EXPECT_EQ(taker.myCriminalState, CriminalState::takingHostage);
    EXPECT_EQ(handgun.myCriminalState, CriminalState::nothing);
    EXPECT_EQ(rifle.myCriminalState, CriminalState::nothing);
    EXPECT_TRUE(handgun.isInControl && rifle.isInControl);
    EXPECT_TRUE(mission.warnings.empty());
}

TEST_F(CriminalStreet,
       a_random_shooter_bursts_eight_at_the_nearest_citizen_and_kills_it_when_its_time_is_up) {
    // From the origin Far is about 28.3 units away and Near about 8.5. Far is added first, so
    // picking the first citizen instead of the nearest would fail.
    load([](engine::Scene& s) {
        street::character<Citizen>(s, "Far", {20, 0, -20});
        street::character<Citizen>(s, "Near", {3, 0, 8});
    });
    Citizen& near = *m_engine.find("Characters/Near")->getComponent<Citizen>();
    Criminal& shooter = criminal({0, 0, 0}, [](Criminal& c) {
        c.criminalBehaviour = CriminalDestinationBehaviour::randomShooting;
        c.myWeaponType = WeaponType::gun;
        c.criminalDoesBehaviourForTime = 6.0f;
    });
    // The collider only marks the arrival; the target is chosen among the citizens, as the check
    // on firingAt shows.
    shooter.navigationTargetReached(*m_engine.find("EndA")->getComponent<engine::physics::Collider>(), 0.0f);
    EXPECT_EQ(shooter.myCriminalState, CriminalState::randomlyshooting);
    EXPECT_EQ(shooter.firingAt.get(), &near.gameObject());

    // Time since the arrival runs 3.9, 4.1, 5.6 and 6.1 s through this test. No bullet exists at
    // 3.9 s and all eight do at 4.1 s.
    host.runGameSeconds(3.9f);
    EXPECT_TRUE(bullets().empty());
    host.runGameSeconds(0.2f);
    EXPECT_EQ(bullets().size(), 8u);
    // A shot at its own feet is as close as one can be, yet the shooter must keep control and go
    // on shooting.
    holder().sendFireSignalToAllCriminals(shooter.transform().position());
    host.runGameSeconds(1.5f);
    EXPECT_TRUE(shooter.isInControl);
    EXPECT_EQ(shooter.myCriminalState, CriminalState::randomlyshooting);
    // At 5.6 s the burst is 1.5 s old and the citizen still lives. Death is tied to the 6 s
    // behaviour time, which passes during the next half second.
    EXPECT_FALSE(near.isDead);
    host.runGameSeconds(0.5f);
    EXPECT_TRUE(near.isDead);
    ASSERT_EQ(mission.endings.size(), 1u);
    EXPECT_EQ(mission.endings.front(), std::make_pair(false, std::string("A citizen was killed")));
}

TEST_F(CriminalStreet, a_fleeing_criminal_reaching_its_scare_point_loses_the_mission) {
    load();
    Criminal& runner = criminal({2, 0, 20}, [](Criminal& c) { c.myWeaponType = WeaponType::gun; });
    holder().sendFireSignalToAllCriminals({2, 0, 21});
    // Running starts about 3.5 s after the signal, so the 5 s limit leaves a margin. The assertion
    // stops the test on a timeout, since the checks below need the flight target.
    ASSERT_TRUE(host.runUntil([&] { return runner.myCriminalState == CriminalState::runningAway; }, 5.0f));
    EXPECT_EQ(runner.currentMovementTarget->name(), "ScareNorth");
    EXPECT_EQ(runner.moveAnimName, "run");
    EXPECT_TRUE(mission.endings.empty());
    // The runner has about 8.2 units to cover, from (2, 20) to (0, 28) on the ground, and the
    // mission must not end before it gets there.
    ASSERT_TRUE(host.runUntil([&] { return !mission.endings.empty(); }, 15.0f));
    EXPECT_EQ(mission.endings.front(), std::make_pair(false, std::string("Target Escaped")));
    glm::vec3 at = runner.transform().position();
    // Only x and z are compared, so the height of the criminal has no influence. The 1.5 units
    // allow for arrival being noticed short of the exact point.
    EXPECT_LT(glm::distance(glm::vec2(at.x, at.z), glm::vec2(0, 28)), 1.5f);
}

TEST_F(CriminalStreet, a_criminal_that_sees_a_fallen_comrade_ahead_hunts_and_shoots_at_the_player) {
    load();
    Criminal& watcher = criminal({0, 0, 0}, [](Criminal& c) { c.myWeaponType = WeaponType::assaultRifle; });
    Criminal& comrade = criminal({0, 0, 30}, [](Criminal& c) { c.myWeaponType = WeaponType::gun; });
    holder().startLevel();
    // Three seconds with the comrade alive and in view serve as a control: the sight of a living
    // criminal must not alert the watcher.
    host.runGameSeconds(3.0f);
    EXPECT_EQ(watcher.myCriminalState, CriminalState::nothing);
    EXPECT_TRUE(watcher.isInControl);

    comrade.hitByBullet(hitOn(comrade, "criminal_citizen:Chest"), 100, bulletYaw(180));
    // The delay between the death and the alert isn't pinned down here; it only has to stay within
    // 8 s.
    ASSERT_TRUE(
        host.runUntil([&] { return watcher.myCriminalState == CriminalState::shootingPlayer; }, 8.0f));
    EXPECT_FALSE(watcher.isInControl);
    // The target is the object of the camera, not the one named "Player".
    EXPECT_EQ(watcher.firingAt.get(), &camera().gameObject());
}

TEST_F(CriminalStreet,
       a_robber_draws_its_gun_a_tenth_into_the_robbery_and_kills_its_victim_when_its_time_is_up) {
    load([](engine::Scene& s) { street::character<Citizen>(s, "Clerk", {0, 0, 6}); });
    Citizen& clerk = *m_engine.find("Characters/Clerk")->getComponent<Citizen>();
    Criminal& robber = criminal({0, 0, 0}, [&](Criminal& c) {
        c.criminalBehaviour = CriminalDestinationBehaviour::robbing;
        c.myWeaponType = WeaponType::gun;
        c.currentMovementTarget = &clerk.gameObject();
        c.criminalDoesBehaviourForTime = 3.0f;
    });
    // Slot 1 of the weapons holds the handgun. It must be hidden although the weapon is already
    // set, because a robber shows it only during the robbery.
    EXPECT_FALSE(robber.weapons[1]->activeSelf());
    robber.navigationTargetReached(*clerk.gameObject().getComponent<engine::physics::SphereCollider>(), 0.0f);
    EXPECT_EQ(robber.myCriminalState, CriminalState::robbing);
    EXPECT_EQ(clerk.myCitizenState, game::CitizenState::beingRobbed);
    EXPECT_TRUE(robber.myAnim->isPlaying("rob"));
    // The "rob" clip lasts 2 s.
    host.runGameSeconds(0.15f);
    // A tenth of the 2 s clip is 0.2 s, so the gun is still hidden at 0.15 s and must be out at
    // 0.25 s.
    EXPECT_FALSE(robber.weapons[1]->activeSelf());
    host.runGameSeconds(0.1f);
    EXPECT_TRUE(robber.weapons[1]->activeSelf());

    // This brings the total to 3.05 s, just past the robbery time of 3 s.
    host.runGameSeconds(2.8f);
    EXPECT_EQ(robber.myCriminalState, CriminalState::killingCitizen);
    EXPECT_EQ(bullets().size(), 1u);
    ASSERT_EQ(mission.endings.size(), 1u);
    EXPECT_EQ(mission.endings.front(), std::make_pair(false, std::string("Citizen Robbed and Killed")));
}

TEST_F(CriminalStreet, a_criminal_getting_away_at_its_destination_loses_the_mission) {
    load();
    Criminal& driver =
        criminal({0, 0, 0}, [](Criminal& c) { c.criminalBehaviour = CriminalDestinationBehaviour::endGame; });
    driver.navigationTargetReached(*m_engine.find("EndA")->getComponent<engine::physics::Collider>(), 0.0f);
    // Comparing the whole list checks the number of endings, the lost flag and the text at once.
    // No game time runs before it, so the arrival itself must end the mission.
    EXPECT_EQ(mission.endings, (std::vector<std::pair<bool, std::string>>{{false, "Target out of sight"}}));
    EXPECT_EQ(driver.myCriminalState, CriminalState::nothing);
}

// One row of the decisive-shot table: criminals alive, damage of the player's rifle and whether
// the next hit would finish the mission.
struct DecisiveCase {
    const char* name;
    int criminals;
    int rifleDamage;
    bool decisive;
};

class DecisiveShot : public CriminalStreet, public testing::WithParamInterface<DecisiveCase> {};

TEST_P(DecisiveShot, the_shot_that_will_kill_the_last_criminal_is_marked_decisive) {
    const DecisiveCase& c = GetParam();
    load();
    // The criminals are placed one after the other here; a rifle without damage marks nothing meanwhile.
    mission.damage = 0;
    // After the first pass only one criminal is in the street, which would look like the last one
    // if the rifle could already kill it.
    for (int i = 0; i < c.criminals; ++i) {
        criminal({5.0f * static_cast<float>(i), 0, 0});
    }
    mission.damage = c.rifleDamage;
    // The flag is read after two frames with the real damage in place. With 10 hit points, a
    // damage of 10 kills and is decisive, 5 leaves 5 points and isn't, and with two criminals even
    // 10 isn't.
    host.runFrames(2);
    EXPECT_EQ(game::CriminalTracking::Instance()->isDecisiveShot, c.decisive);
}

// Criminals have 10 hit points in this mission.
INSTANTIATE_TEST_SUITE_P(CriminalStreet, DecisiveShot,
                         testing::Values(DecisiveCase{"last_criminal_killed_by_the_rifle", 1, 10, true},
                                         DecisiveCase{"last_criminal_survives_the_rifle", 1, 5, false},
                                         DecisiveCase{"two_criminals_left", 2, 10, false}),
                         [](const testing::TestParamInfo<DecisiveCase>& info) {
                             return std::string(info.param.name);
                         });

// --- death -----------------------------------------------------------------------------------------------

struct DeathCase {
    // Name of the bone whose collider is hit. It selects the family of clips and, for arms and
    // legs, the side.
    const char* part;
    float bulletYaw;
    bool ducking;
    const char* clip;
    // Either 0 or 1; the test compares it both with the head shots counted and with the messages
    // shown.
    int headShots;
};

class DeathClips : public CriminalStreet, public testing::WithParamInterface<DeathCase> {};

TEST_P(DeathClips, the_killing_hit_plays_the_clip_of_the_part_and_the_bullet_direction_and_wins) {
    const DeathCase& c = GetParam();
    load();
    Criminal& target = criminal({0, 0, 0}, [](Criminal& x) { x.myWeaponType = WeaponType::assaultRifle; });
    // The clip being played is the only thing that differs between standing and ducking cases, so
    // the posture at death has to be taken from it.
    target.myAnim->play(c.ducking ? "idle duck armed" : "idle armed1");
    // Ten points of damage equal the hit points exactly, so this also covers a hit that leaves
    // zero.
    target.hitByBullet(hitOn(target, c.part), 10, bulletYaw(c.bulletYaw));
    EXPECT_TRUE(target.isDead);
    EXPECT_TRUE(target.myAnim->isPlaying(c.clip)) << target.GetCurrentPlayingClipName();
    EXPECT_EQ(mission.headShots, c.headShots);
    EXPECT_EQ(mission.headShotMessages, c.headShots);
    EXPECT_EQ(mission.struckPart->name(), c.part);
    EXPECT_FALSE(target.navElement->enabled());
    EXPECT_EQ(game::CriminalTracking::Instance()->criminalsAlive, 0);
    EXPECT_TRUE(wonWithASuccessText(mission));
    // The total is kept in the shared preferences, and the expected 1 relies on it starting from
    // zero for each case.
    EXPECT_EQ(engine::io::Preferences::shared().getInt("totalKills", 0), 1);
}

// Head hits turn with the yaw: 0 back, 90 left, 180 front, 270 right. Arm and leg clips name the
// side of the bone: LForearm gives left with a bullet from behind and RBicep gives right with one
// from the front. Ducking cases get the "duck" variant, and only the head counts as a head shot.
INSTANTIATE_TEST_SUITE_P(
    CriminalStreet, DeathClips,
    testing::Values(DeathCase{"criminal_citizen:Head", 0, false, "death head back", 1},
                    DeathCase{"criminal_citizen:Head", 0, true, "death duck head back", 1},
                    DeathCase{"criminal_citizen:Head", 180, false, "death head front", 1},
                    DeathCase{"criminal_citizen:Head", 90, false, "death head left", 1},
                    DeathCase{"criminal_citizen:Head", 270, false, "death head right", 1},
                    DeathCase{"criminal_citizen:Chest", 180, false, "death chest front", 0},
                    DeathCase{"criminal_citizen:Chest", 90, true, "death duck chest back", 0},
                    DeathCase{"criminal_citizen:LForearm", 0, false, "death arm left", 0},
                    DeathCase{"criminal_citizen:RBicep", 180, false, "death arm right", 0},
                    DeathCase{"criminal_citizen:LThigh", 0, false, "death leg left", 0},
                    DeathCase{"criminal_citizen:RShin", 270, true, "death duck leg right", 0}));

TEST_F(CriminalStreet, a_kill_on_an_unlisted_collider_plays_no_death_clip_and_a_light_hit_only_warns) {
    load();
    Criminal& target = criminal({0, 0, 0});
    // Four points off ten leave six, which must raise the warning without ending the mission. The
    // second hit then takes exactly those six.
    target.hitByBullet(hitOn(target, "criminal_citizen:Chest"), 4, bulletYaw(0));
    EXPECT_FALSE(target.isDead);
    EXPECT_EQ(target.hitPoints, 6);
    EXPECT_TRUE(mission.warned("TARGET SURVIVED THE SHOT"));
    EXPECT_TRUE(mission.endings.empty());

    // "Vision" is a collider of the criminal that has no death clip. The hit still does its damage
    // and the kill still wins the mission.
    target.hitByBullet(hitOn(target, "Vision"), 6, bulletYaw(0));
    EXPECT_TRUE(target.isDead);
    // Every state is searched, since checking a single clip name would miss another death clip
    // being started.
    for (const engine::anim::AnimationState& state : target.myAnim->states()) {
        EXPECT_FALSE(state.enabled() && state.name().starts_with("death")) << state.name();
    }
    EXPECT_TRUE(wonWithASuccessText(mission));
}

struct BloodCase {
    const char* name;
    int blood;
};

class Blood : public CriminalStreet, public testing::WithParamInterface<BloodCase> {};

TEST_P(Blood, the_spray_and_pool_follow_the_blood_option_and_the_shadow_slides_under_the_body_anyway) {
    const bool shown = GetParam().blood != 0;
    // The option is stored before the street is loaded, so the criminal is created with it already
    // in force.
    engine::io::Preferences::shared().setInt("blood", GetParam().blood);
    load();
    Criminal& target = criminal({0, 0, 0});
    ASSERT_NE(target._refGameObj.get(), nullptr);
    EXPECT_EQ(target._refGameObj->name(), "Reference");
    // The height is kept because the shadow may slide only along the ground.
    const float shadowHeight = target.criminalShadow->position().y;
    engine::physics::RaycastHit hit = hitOn(target, "criminal_citizen:Chest");
    target.hitByBullet(hit, 100, bulletYaw(180));
    EXPECT_EQ(target.bloodFxObject->getComponent<engine::effects::ParticleEffect>()->isPlaying(), shown);
    // When shown, the spray hangs on the very collider that was hit, so it moves with that body
    // part. With blood off it must not be attached there.
    EXPECT_EQ(target.bloodFxObject->transform().parent() == &hit.collider->transform(), shown);
    // The fallen body lies off to one side of where the criminal stood.
    target._refGameObj->transform().setPosition(target.transform().position() + glm::vec3(1.0f, 0.3f, 0.6f));
    // The pool and the slide of the shadow take time, so they are checked 2.5 s after the hit,
    // unlike the spray, which is checked at once.
    host.runGameSeconds(2.5f);
    EXPECT_EQ(target.bloodPoolFxObject->activeSelf(), shown);
    glm::vec3 shadow = target.criminalShadow->position();
    // The reference point was moved by (1.0, 0.3, 0.6). The shadow has to follow the 1.0 and the
    // 0.6 but not the 0.3, whatever the blood option says.
    EXPECT_NEAR(shadow.x, target.transform().position().x + 1.0f, 0.02f);
    EXPECT_NEAR(shadow.z, target.transform().position().z + 0.6f, 0.02f);
    EXPECT_NEAR(shadow.y, shadowHeight, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(CriminalStreet, Blood, testing::Values(BloodCase{"on", 1}, BloodCase{"off", 0}),
                         [](const testing::TestParamInfo<BloodCase>& info) {
                             return std::string(info.param.name);
                         });

// --- combat ------------------------------------------------------------------------------------------------

TEST_F(CriminalStreet,
       a_sniper_shoots_exactly_a_quarter_unit_below_the_scope_camera_and_its_laser_freezes_on_the_lens) {
    load();
    Criminal& sniper = criminal({0, 0, 0}, [](Criminal& c) { c.myWeaponType = WeaponType::sniperGun; });
    EXPECT_EQ(sniper.bulletDamage, 100);
    EXPECT_TRUE(sniper.isArmedWithBigGun);
    ASSERT_NE(sniper.laserLineRenderer.get(), nullptr);
    EXPECT_FALSE(sniper.laserLineRenderer->enabled());
    ASSERT_NE(sniper.laserInstancePoint.get(), nullptr);

    // The argument is the search delay. With 0 the first shot is due 0.5 + 0 + 0.2 = 0.7 s after
    // the start.
    sniper.startRoutine(sniper.startShootingAtPlayer(0.0f));
    // At 0.6 s the laser is already on while the shot is still 0.1 s away, which is the only
    // stretch where the laser along the gun can be observed.
    host.runGameSeconds(0.6f);
    EXPECT_EQ(sniper.myCriminalState, CriminalState::shootingPlayer);
    EXPECT_TRUE(sniper.laserLineRenderer->enabled());
    // Before the first shot the laser runs 200 units along the gun.
    EXPECT_NEAR(glm::distance(sniper.laserLineRenderer->position(0), sniper.laserLineRenderer->position(1)),
                200.0f, 1e-3f);
    EXPECT_TRUE(bullets().empty());

    const glm::vec3 aim = camera().position() - glm::vec3(0, 0.25f, 0);
    // Waiting for launched() and not just for a bullet to exist matters because the flight
    // direction is read from its velocity below.
    ASSERT_TRUE(host.runUntil([&] { return !bullets().empty() && bullets().front()->launched(); }, 1.0f));
    EXPECT_EQ(fire.redMessages, std::vector<std::string>{"DANGER! / YOU HAVE BEEN SPOTTED"});
    // This reference may be used only while the bullet exists; the wait for an empty list further
    // down ends its use.
    game::EnemyBullet& shot = *bullets().front();
    EXPECT_EQ(shot.damagedone, 100);
    glm::vec3 toAim = aim - shot.transform().position();
    // The cross product of the unit velocity with the vector to the aim point has the length of
    // the distance from that point to the line of flight, so the line must pass within a
    // thousandth of a unit.
    EXPECT_LT(glm::length(glm::cross(glm::normalize(shot.tempVelo), toAim)), 1e-3f);
    ASSERT_TRUE(host.runUntil([&] { return bullets().empty(); }, 1.0f));
    EXPECT_EQ(fire.damage, (std::vector<std::pair<std::string, int>>{{"Player", 100}}));

    // The laser swung onto the lens at the shot; a quarter second later it stays put.
    host.runGameSeconds(0.5f);
    EXPECT_TRUE(sniper.laserPosAlreadySet);
    // The beam ends 1.5 units in front of the camera and the laser point sits at 1.45, slightly
    // nearer to the lens. The value is computed before the camera moves and is used again
    // afterwards.
    const glm::vec3 onLens = camera().position() + camera().forward() * 1.5f;
    EXPECT_LT(glm::distance(sniper.laserLineRenderer->position(1), onLens), 1e-4f);
    EXPECT_LT(glm::distance(sniper.laserInstancePoint->transform().position(),
                            camera().position() + camera().forward() * 1.45f),
              1e-4f);
    // Moving the camera now must leave the beam where it was, because its position has already
    // been set for good.
    camera().setLocalPosition({3, 1.6f, 0});
    host.runFrames(3);
    EXPECT_LT(glm::distance(sniper.laserLineRenderer->position(1), onLens), 1e-4f);

    // Death has to switch off both the beam and the point, which would otherwise stay frozen in
    // the air.
    sniper.hitByBullet(hitOn(sniper, "criminal_citizen:Head"), 100, bulletYaw(0));
    EXPECT_FALSE(sniper.laserLineRenderer->enabled());
    EXPECT_FALSE(sniper.laserInstancePoint->activeSelf());
}

TEST_F(CriminalStreet,
       the_shooting_loop_keeps_its_poses_and_warnings_but_fires_nothing_once_the_mission_has_finished) {
    // Set before loading, so the mission counts as finished from the first pass of the shooting
    // loop.
    fire.finished = true;
    load();
    Criminal& rifle = criminal({0, 0, 0}, [](Criminal& c) { c.myWeaponType = WeaponType::assaultRifle; });
    rifle.startRoutine(rifle.startShootingAtPlayer(0.0f));
    // Shots come at 0.7 s, then every 0.5 + 4.75 + 0.2 s.
    EXPECT_FALSE(host.runUntil([&] { return !bullets().empty(); }, 12.0f));
    // The loop's shots would fall at 0.7, 6.15 and 11.6 s, so three warnings fit in the 12 s run
    // above and the fourth, at 17.05 s, doesn't.
    EXPECT_EQ(fire.redMessages.size(), 3u);
    EXPECT_EQ(rifle.myCriminalState, CriminalState::shootingPlayer);
    // Either pose is accepted, because aiming upwards blends in the top variant.
    EXPECT_TRUE(rifle.myAnim->isPlaying("shoot pose") || rifle.myAnim->isPlaying("shoot top pose"));
}

// One row of the timing table, naming a weapon and the time between its shots.
struct CycleCase {
    WeaponType weapon;
    /// Seconds from one shot at the player to the next: 0.5 + the firing rate + 0.2.
    float cycle;
};

class ShootingCycles : public CriminalStreet, public testing::WithParamInterface<CycleCase> {};

TEST_P(ShootingCycles, shots_at_the_player_follow_the_firing_rate_of_the_weapon) {
    load();
    Criminal& shooter = criminal({0, 0, 0}, [](Criminal& c) { c.myWeaponType = GetParam().weapon; });
    const float started = engine::Time::time();
    shooter.startRoutine(shooter.startShootingAtPlayer(1.0f));
    // The times of the red warnings stand in for the times of the shots. With the slowest weapon
    // the third one comes at 1.7 + 2 × 5.45 = 12.6 s, inside the 20 s limit.
    ASSERT_TRUE(host.runUntil([&] { return fire.redMessageTimes.size() >= 3; }, 20.0f));
    // The first shot waits 0.5 s, the search delay and 0.2 s.
    EXPECT_NEAR(fire.redMessageTimes[0] - started, 1.7f, 0.05f);
    EXPECT_NEAR(fire.redMessageTimes[1] - fire.redMessageTimes[0], GetParam().cycle, 0.05f);
    EXPECT_NEAR(fire.redMessageTimes[2] - fire.redMessageTimes[1], GetParam().cycle, 0.05f);
}

// The cycles follow from firing rates of 0, 3, 4.75 and 4 s: the bat gives 0.5 + 0 + 0.2 = 0.7,
// the handgun 0.5 + 3 + 0.2 = 3.7.
INSTANTIATE_TEST_SUITE_P(CriminalStreet, ShootingCycles,
                         testing::Values(CycleCase{WeaponType::bat, 0.7f}, CycleCase{WeaponType::gun, 3.7f},
                                         CycleCase{WeaponType::assaultRifle, 5.45f},
                                         CycleCase{WeaponType::sniperGun, 4.7f}));

TEST_F(CriminalStreet, weapons_pick_model_poses_and_firing_rate) {
    load();
    struct WeaponCase {
        WeaponType weapon;
        // Index of the one weapon model that must be visible. The -1 matches no index, so an
        // unarmed criminal has to hide all four.
        int shownModel;
        bool bigGun;
        float firingRate;
    };
    const WeaponCase cases[] = {{WeaponType::nothing, -1, false, 0.0f},
                                {WeaponType::bat, 0, false, 0.0f},
                                {WeaponType::gun, 1, false, 3.0f},
                                {WeaponType::assaultRifle, 2, true, 4.75f},
                                {WeaponType::sniperGun, 3, true, 4.0f}};
    float x = -20.0f;
    for (const WeaponCase& c : cases) {
        // The position is advanced before use: the criminals stand at x = -12, -4, 4, 12 and 20,
        // and the robber after the loop at 28, so that they don't overlap.
        Criminal& armed = criminal({x += 8.0f, 0, 0}, [&](Criminal& k) { k.myWeaponType = c.weapon; });
        SCOPED_TRACE(static_cast<int>(c.weapon));
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(armed.weapons[static_cast<std::size_t>(i)]->activeSelf(), i == c.shownModel);
        }
        EXPECT_EQ(armed.isArmedWithBigGun, c.bigGun);
        EXPECT_FLOAT_EQ(armed.getFiringRate(), c.firingRate);
        EXPECT_EQ(armed.moveAnimName, c.bigGun ? "walk armed" : "walk");
        EXPECT_EQ(armed.shootAnimName, c.bigGun ? "shoot pose" : "shoot");
        if (c.weapon == WeaponType::gun) {
            EXPECT_EQ(armed.idleAnimName, "idle5");
        }
        // Only the beginning of the name is compared because its last digit is drawn at random.
        if (c.bigGun) {
            EXPECT_TRUE(armed.idleAnimName.starts_with("idle armed")) << armed.idleAnimName;
        }
    }
    // A robber's handgun stays hidden until the robbery is under way.
    Criminal& robber = criminal({x + 8.0f, 0, 0}, [](Criminal& k) {
        k.myWeaponType = WeaponType::gun;
        k.criminalBehaviour = CriminalDestinationBehaviour::robbing;
    });
    EXPECT_FALSE(robber.weapons[1]->activeSelf());
}

TEST_F(CriminalStreet, a_crouching_big_gun_uses_the_duck_poses) {
    load();
    Criminal& rifle = criminal({0, 0, 0}, [](Criminal& c) {
        c.myWeaponType = WeaponType::assaultRifle;
        c.doesDuckRandomly = true;
    });
    // The standing pose's digit, then the crouch draw (above 25 of 1 to 49).
    engine::Random::script({0.0f, 0.9f});
    // The two scripted numbers are used up by this call. The second, 0.9, lands in the mid forties
    // of the 1 to 49 range, above 25, and so makes the criminal crouch. They are scripted after
    // the criminal is placed, so its creation can't consume them.
    rifle.setRandomIdleArmedAnimAndDuck();
    EXPECT_EQ(rifle.idleAnimName, "idle duck armed");
    EXPECT_EQ(rifle.shootAnimName, "shoot duck pose");
    rifle.myAnim->play(rifle.idleAnimName);
    // The target is set before the animation starts, since the lean of the pose depends on where
    // the target is.
    rifle.firingAt = &camera().gameObject();
    rifle.runShootAnimation();
    host.runGameSeconds(0.6f);
    // The player is above: the pose leans on its top variant.
    EXPECT_TRUE(rifle.myAnim->isPlaying("shoot duck pose"));
    // The top variant is blended over the base pose, so any positive weight will do, and the
    // bottom one must not play at the same time.
    EXPECT_GT(rifle.myAnim->state("shoot top duck pose")->weight(), 0.0f);
    EXPECT_FALSE(rifle.myAnim->isPlaying("shoot bottom duck pose"));
}

// --- registry and content
// ------------------------------------------------------------------------------------

TEST_F(CriminalStreet, the_criminal_template_builds_its_parts_and_fields_are_read_and_written_by_name) {
    load();
    Criminal& built = criminal({0, 0, 0});
    EXPECT_EQ(built.gameObject().name(), "criminals");
    EXPECT_EQ(built.npcType, game::NPCType::criminal);
    EXPECT_EQ(built.weapons.size(), 4u);
    ASSERT_NE(built.gunPoint.get(), nullptr);
    EXPECT_NE(built.gunPoint->child(0).gameObject().getComponent<engine::effects::ParticleEffect>(), nullptr);
    EXPECT_NE(built.gunPointSniper.get(), nullptr);
    EXPECT_NE(built.navElement.get(), nullptr);
    EXPECT_NE(built.criminalShadow.get(), nullptr);
    EXPECT_EQ(built.player.get(), m_engine.find("Player"));
    EXPECT_EQ(built.playerCam.get(), &camera());
    // The vision collider is on a layer of its own, apart from the parts of the body.
    EXPECT_EQ(findPart(built.transform(), "Vision")->gameObject().layer(),
              engine::Layers::nameToLayer("dummy"));
    EXPECT_EQ(game::CriminalTracking::Instance()->criminalsAlive, 1);

    auto& registry = engine::content::ComponentRegistry::instance();
    // An empty text from setField means success. Enum values travel by name, so what was written
    // as text must be read back as the same text.
    EXPECT_EQ(registry.setField(built, "myWeaponType", "sniperGun"), "");
    EXPECT_EQ(registry.getField(built, "myWeaponType").value, "sniperGun");
    // A whole number is written to a float field, which checks the conversion as well.
    EXPECT_EQ(registry.setField(built, "visionRadius", 30), "");
    EXPECT_FLOAT_EQ(built.visionRadius, 30.0f);
    // The 4.0 is the sniper's firing rate, so the method called by name has to see the weapon
    // written just above.
    EXPECT_EQ(registry.call(built, "getFiringRate", nlohmann::json::array()).value, 4.0f);
    // The outer array is the list of arguments and the inner one is a single vector, here a
    // landing point 59 units from the criminal at the origin.
    EXPECT_EQ(
        registry.call(built, "checkIfBulletLandedCloseEnough", nlohmann::json::array({{59, 0, 0}})).value,
        true);
}
