/*
 * Drives citizens, criminals and zombies through a small street scene and checks how they walk,
 * stop, flee, fight and die. A test hands the fixture a callback that places and configures its
 * characters; the fixture builds the scene around them, runs one frame, and the test then starts
 * the level or calls into a character directly. Game time moves on only when the test steps the
 * host, so waits are measured in fixed frames. Results are read from the characters, from the
 * shared kill tracking and preferences, and from a mission double that records endings. The last
 * test needs no scene and checks the reading of a bullet's direction alone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "engine/audio/register_audio_components.h"
#include "engine/content/component_registry.h"
#include "engine/content/content_setup.h"
#include "engine/content/templates.h"
#include "engine/core/engine.h"
#include "engine/core/fixed_step_runner.h"
#include "engine/core/random.h"
#include "engine/core/scene_source.h"
#include "engine/core/time.h"
#include "engine/effects/particle_effect.h"
#include "engine/io/preferences.h"
#include "engine/nav/navigation_system.h"
#include "engine/setup/engine_setup.h"
#include "game/characters/body_collider.h"
#include "game/characters/citizen.h"
#include "game/characters/criminal_tracking.h"
#include "game/characters/global_npc_holder.h"
#include "game/characters/register_characters_components.h"
#include "game/characters/zombie_target.h"
#include "game/characters/zombie_walker.h"
#include "tests/game/characters/mission_fake.h"
#include "tests/game/characters/street_scene.h"

using game::Citizen;
using game::CitizenState;
using game::NPCMovementBehaviour;
using game::NPCState;
using testing_characters::RecordingMission;

namespace {

/// Opens the trigger hook, as the physics world calls it, to feed exact contacts.
class ProbeCitizen : public Citizen {
public:
    using Citizen::onTriggerEnter;
};

// Fills in just the struck collider and a point at the part's own position; the other fields of
// the hit keep their initial values.
engine::physics::RaycastHit hitOn(engine::physics::Collider& part) {
    engine::physics::RaycastHit hit;
    hit.collider = &part;
    hit.point = part.transform().position();
    return hit;
}

// A body part under a character, named as the rig's bone.
engine::physics::BoxCollider& bodyPart(engine::GameObject& character, const std::string& bone) {
    // The part is created in the engine that is current at the time of the call, so the character
    // must already be loaded. The bone name matters: the same bullet kills or merely draws blood
    // depending on it.
    engine::GameObject& part = engine::Engine::current().createObject(bone);
    part.transform().setParent(&character.transform(), false);
    return part.addComponent<engine::physics::BoxCollider>();
}

// The bullet faces the way the character faces: it comes from behind (citizens: `left`).
const glm::quat kFromBehind{1, 0, 0, 0};
// The bullet faces the character: it comes from the front.
const glm::quat kFromFront = glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0));

}  // namespace

// Google Test builds a new fixture, and so a new engine, for each test. The preferences, the
// random generator and the mission double live outside the engine, which is why they are reset by
// hand around it.
class Street : public testing::Test {
protected:
    void SetUp() override {
        // Content and the audio clip loader go in before any scene is loaded, since building the
        // characters draws on them.
        engine::content::installContent(m_engine, STILLSHOT_ASSETS);
        engine::audio::registerAudioClipLoader();
        // A fixed seed makes random waits and picks repeat from run to run.
        engine::Random::seed(11);
        // With the key gone, a read returns the caller's default, so kills counted by an earlier
        // test cannot shift the numbers in this one.
        engine::io::Preferences::shared().deleteKey("totalKills");
        engine::io::Preferences::shared().setInt("blood", 1);
    }
    // Runs before the fixture's members are destroyed, so the mission double is taken out while
    // the engine still exists.
    void TearDown() override { RecordingMission::uninstall(); }

    // Builds the street, lets the callback place its characters in it, and runs the first frame.
    // Fields set in the callback are therefore in place before the characters start up; fields set
    // after this call are changes to characters already running.
    void load(const std::function<void(engine::Scene&)>& placeCharacters) {
        // The result is dropped: the call is there to have the navigation system in the engine
        // before the scene is built.
        m_engine.system<engine::nav::NavigationSystem>();
        auto source = std::make_shared<engine::CodeSceneSource>();
        // The callback is captured by copy because the engine shares ownership of the source,
        // which can outlive this function's argument.
        source->add("Street", [placeCharacters](engine::Scene& scene) {
            street::build(scene);
            placeCharacters(scene);
        });
        m_engine.addSceneSource(source);
        ASSERT_TRUE(m_engine.loadScene("Street"));
        // One frame lets the characters start up, after which the tests can read their first
        // waypoint and the count of living zombies.
        host.runFrames(1);
    }

    // The character must exist under "Characters" and carry a T, because both the lookup and the
    // component are dereferenced unchecked.
    template <class T = Citizen>
    T& npc(const std::string& name) {
        return *m_engine.find("Characters/" + name)->getComponent<T>();
    }
    // Takes a path from the root, such as "LoopA/A0", and requires that the object exists.
    engine::GameObject& object(const std::string& path) { return *m_engine.find(path); }
    game::GlobalNPCHolder& holder() { return *game::GlobalNPCHolder::Instance(); }

    // Members are initialised in the order declared: the mission double is installed before the
    // engine is made, and the host comes last because it refers to the engine.
    RecordingMission& mission = RecordingMission::install();
    engine::Engine m_engine;
    // At 1/30 s a frame, one game second is 30 frames, so a tolerance of 0.1 s in the tests below
    // is three frames.
    engine::FixedStepRunner host{m_engine, 1.0f / 30.0f};
};

// Arrivals are detected by the change of target, not by position: the target moves on to the next
// waypoint at the moment the current one is reached.
TEST_F(Street, a_looping_path_visits_its_waypoints_in_order_and_wraps_round) {
    load([](engine::Scene& s) {
        street::character<Citizen>(s, "Walker", {-20, 0, -14}).pathType = NPCMovementBehaviour::loopingPath;
    });
    Citizen& walker = npc("Walker");
    ASSERT_EQ(walker.targetObjects.size(), 2u);
    EXPECT_EQ(walker.currentMovementTarget->name(), "A0");
    holder().startLevel();
    host.runFrames(2);
    EXPECT_EQ(walker.myNPCstate, NPCState::moving);

    // Each arrival points the walk at the next waypoint and waits 4 to 8 s there.
    ASSERT_TRUE(host.runUntil([&] { return walker.currentMovementTarget->name() == "A1"; }, 10.0f));
    EXPECT_EQ(walker.myNPCstate, NPCState::idle);
    // 3.5 s is under the shortest wait of 4 s, so the walker must still be idle. The 5 s allowed
    // next reach 8.5 s, past the longest wait of 8 s.
    host.runGameSeconds(3.5f);
    EXPECT_EQ(walker.myNPCstate, NPCState::idle);
    ASSERT_TRUE(host.runUntil([&] { return walker.myNPCstate == NPCState::moving; }, 5.0f));
    // The loop has two waypoints, so a target of A0 again means that A1 has just been reached and
    // the path has wrapped. The position is therefore compared with A1's place, (-20, 10) in x and
    // z, not with A0's.
    ASSERT_TRUE(host.runUntil([&] { return walker.currentMovementTarget->name() == "A0"; }, 20.0f));
    glm::vec3 at = walker.transform().position();
    EXPECT_LT(glm::distance(glm::vec2(at.x, at.z), glm::vec2(-20, 10)), 1.5f);
}

TEST_F(Street, a_single_path_ends_at_its_target_and_the_walk_stops_there) {
    load([](engine::Scene& s) {
        street::character<Citizen>(s, "Walker", {0, 0, 0}).pathType = NPCMovementBehaviour::singlePath;
    });
    Citizen& walker = npc("Walker");
    holder().startLevel();
    host.runFrames(2);
    ASSERT_EQ(walker.myNPCstate, NPCState::moving);
    ASSERT_TRUE(host.runUntil([&] { return walker.myNPCstate == NPCState::idle; }, 10.0f));
    // The walker gets a second to come to rest before its place is recorded, so that slowing down
    // is not taken for walking on.
    host.runGameSeconds(1.0f);
    glm::vec3 arrived = walker.transform().position();
    // 12 s outlasts the longest wait of 8 s at a looping waypoint, so a walker that meant to set
    // off again would have done so.
    host.runGameSeconds(12.0f);
    EXPECT_EQ(walker.myNPCstate, NPCState::idle);
    EXPECT_EQ(walker.currentMovementTarget->name(), "EndA");
    EXPECT_LT(glm::distance(walker.transform().position(), arrived), 0.3f);
    EXPECT_LT(glm::distance(arrived, glm::vec3(15, 0, 0)), 1.5f);
}

// The starting delay of 1 s is checked from both sides: after 0.8 s the guard has not moved, and
// after 0.8 + 0.5 = 1.3 s it stands on the point at (5, 20).
TEST_F(Street, an_idle_path_puts_the_character_on_its_point_facing_the_point_angle) {
    load([](engine::Scene& s) {
        Citizen& c = street::character<Citizen>(s, "Guard", {0, 0, 0});
        c.pathType = NPCMovementBehaviour::idlePath;
        c.startingDelay = 1.0f;
    });
    Citizen& guard = npc("Guard");
    EXPECT_EQ(guard.idleAnimName, "idle5");
    holder().startLevel();
    host.runGameSeconds(0.8f);
    EXPECT_LT(guard.transform().position().z, 1.0f);
    host.runGameSeconds(0.5f);
    glm::vec3 at = guard.transform().position();
    EXPECT_NEAR(at.x, 5.0f, 0.05f);
    EXPECT_NEAR(at.z, 20.0f, 0.05f);
    glm::vec3 facing = guard.transform().forward();
    // A forward x of 1 means the guard has been turned to face along +x, the angle of the point.
    EXPECT_NEAR(facing.x, 1.0f, 1e-3f);
    EXPECT_EQ(guard.myNPCstate, NPCState::idle);
}

// The target is assigned by hand, so the list of waypoints stays empty and the leader alone steers
// the walk.
TEST_F(Street, a_follower_heads_for_where_its_moving_target_is_now) {
    load([](engine::Scene& s) {
        engine::GameObject& leader = s.createObject("Leader");
        leader.transform().setPosition({-10, 0, 0});
        Citizen& c = street::character<Citizen>(s, "Follower", {0, 0, -20});
        c.pathType = NPCMovementBehaviour::followNPCPath;
        c.currentMovementTarget = &leader;
    });
    Citizen& follower = npc("Follower");
    EXPECT_TRUE(follower.targetObjects.empty());
    holder().startLevel();
    host.runFrames(2);
    EXPECT_EQ(follower.myNPCstate, NPCState::moving);
    // The two places lie on opposite sides of the street. One frame after each jump the agent's
    // destination must match, so a destination fixed at the start of the walk would fail here.
    for (glm::vec3 to : {glm::vec3(10, 0, 5), glm::vec3(-15, 0, 12)}) {
        object("Leader").transform().setPosition(to);
        host.runFrames(1);
        glm::vec3 heading = follower.navAgent->destination();
        EXPECT_LT(glm::distance(glm::vec2(heading.x, heading.z), glm::vec2(to.x, to.z)), 0.05f);
    }
}

// Contacts are fed in by hand and the level is never started, so the state is set directly and
// nothing but these calls can change the target.
TEST_F(Street, only_the_current_waypoint_counts_and_only_while_the_character_is_in_control) {
    load([](engine::Scene& s) { street::character<ProbeCitizen>(s, "Walker", {0, 0, 0}); });
    auto& walker = npc<ProbeCitizen>("Walker");
    auto& a0 = *object("LoopA/A0").getComponent<engine::physics::BoxCollider>();
    auto& a1 = *object("LoopA/A1").getComponent<engine::physics::BoxCollider>();
    walker.myNPCstate = NPCState::moving;
    // A1 is not the current target yet, so touching it must change neither the state nor the
    // target.
    walker.onTriggerEnter(a1);
    EXPECT_EQ(walker.myNPCstate, NPCState::moving);
    EXPECT_EQ(walker.currentMovementTarget.get(), &a0.gameObject());
    walker.onTriggerEnter(a0);
    EXPECT_EQ(walker.myNPCstate, NPCState::idle);
    EXPECT_EQ(walker.currentMovementTarget.get(), &a1.gameObject());
    // A1 is now the current waypoint, so only the loss of control can make this contact count for
    // nothing. Had it counted, the target would have wrapped back to A0.
    walker.overrideControl();
    walker.onTriggerEnter(a1);
    EXPECT_EQ(walker.currentMovementTarget.get(), &a1.gameObject());
}

TEST_F(Street, random_stops_stand_still_for_their_time_then_walk_on_and_arm_the_next_stop) {
    load([](engine::Scene& s) {
        Citizen& c = street::character<Citizen>(s, "Walker", {-10, 0, -28});
        c.fixedPathNumber = 1;
        c.doesStopRandomly = true;
        // Equal minimum and maximum turn the random times into fixed ones: walk 1 s, stand 2 s.
        // Counted from the start of the level, the stop comes at 1 s, the walk resumes at 3 s and
        // the next stop comes at 4 s.
        c.minTimeBeforeStop = c.maxTimeBeforeStop = 1.0f;
        c.minRandomStopTime = c.maxRandomStopTime = 2.0f;
    });
    Citizen& walker = npc("Walker");
    holder().startLevel();
    float start = engine::Time::time();
    ASSERT_TRUE(host.runUntil([&] { return walker.myNPCstate == NPCState::randomlyStopped; }, 3.0f));
    EXPECT_NEAR(engine::Time::time() - start, 1.0f, 0.1f);
    EXPECT_TRUE(walker.navAgent->isStopped());
    ASSERT_TRUE(host.runUntil([&] { return walker.myNPCstate == NPCState::moving; }, 3.0f));
    EXPECT_NEAR(engine::Time::time() - start, 3.0f, 0.1f);
    EXPECT_FALSE(walker.navAgent->isStopped());
    // The clip is read a little after the walk resumes, to give it time to change, yet well before
    // the next stop 1 s later.
    host.runGameSeconds(0.4f);
    EXPECT_EQ(walker.GetCurrentPlayingClipName(), "walk");
    ASSERT_TRUE(host.runUntil([&] { return walker.myNPCstate == NPCState::randomlyStopped; }, 3.0f));
    EXPECT_NEAR(engine::Time::time() - start, 4.0f, 0.1f);
}

TEST_F(Street, a_pause_freezes_clips_and_walk_and_a_stop_in_progress_ends_within_a_second_of_resuming) {
    load([](engine::Scene& s) {
        Citizen& c = street::character<Citizen>(s, "Walker", {-10, 0, -28});
        c.fixedPathNumber = 1;
        c.doesStopRandomly = true;
        c.minTimeBeforeStop = c.maxTimeBeforeStop = 1.0f;
        c.minRandomStopTime = c.maxRandomStopTime = 2.0f;
    });
    Citizen& walker = npc("Walker");
    holder().startLevel();
    ASSERT_TRUE(host.runUntil([&] { return walker.myNPCstate == NPCState::randomlyStopped; }, 3.0f));
    // The name is kept because the test does not fix which standing clip plays; the same one must
    // return after the pause.
    std::string standing = walker.GetCurrentPlayingClipName();
    // A pause has two parts here: the mission's flag and the call that tells the characters. Both
    // are set, and later both are cleared.
    mission.paused = true;
    holder().togglePauseNPC(true);
    EXPECT_EQ(walker.lastAnimBeingPlayed, standing);
    EXPECT_EQ(walker.GetCurrentPlayingClipName(), "No animation is playing");
    // The pause of 5 s is longer than the whole stop of 2 s, so the state shows that the stop does
    // not run out while paused.
    host.runGameSeconds(5.0f);
    EXPECT_EQ(walker.myNPCstate, NPCState::randomlyStopped);

    mission.paused = false;
    holder().togglePauseNPC(false);
    EXPECT_EQ(walker.GetCurrentPlayingClipName(), standing);
    float resumed = engine::Time::time();
    ASSERT_TRUE(host.runUntil([&] { return walker.myNPCstate == NPCState::moving; }, 2.0f));
    // The extra 0.05 s leaves room for the one frame of 1/30 s in which the change is noticed.
    EXPECT_LE(engine::Time::time() - resumed, 1.05f);
}

// One citizen stands for each condition that might block the reaction: already running, already
// scared, held, being robbed or dead. Those must keep the state they began with.
TEST_F(Street, a_shot_sends_only_strolling_citizens_running_to_the_nearest_scare_point) {
    struct Case {
        const char* name;
        CitizenState state;
        bool running;
        bool dead;
        bool flees;
    };
    // Static storage lets the placing callback use the table without capturing it.
    static const Case cases[] = {
        {"Stroller", CitizenState::nothing, false, false, true},
        {"Jogger", CitizenState::nothing, true, false, false},
        {"Fleeing", CitizenState::runningScaredToPoint, false, false, false},
        {"Panicking", CitizenState::runningScaredInArea, false, false, false},
        {"Hostage", CitizenState::takenHostage, false, false, false},
        {"Robbed", CitizenState::beingRobbed, false, false, false},
        {"Fallen", CitizenState::nothing, false, true, false},
    };
    load([](engine::Scene& s) {
        float x = -12;
        for (const Case& c : cases) {
            // x is raised before use, so the seven citizens stand 3 apart from -9 to 9.
            Citizen& citizen = street::character<Citizen>(s, c.name, {x += 3, 0, 18});
            citizen.pathType = NPCMovementBehaviour::idlePath;
            // A delay of 100 s keeps their own idle path from moving them during the 2.1 s
            // observed.
            citizen.startingDelay = 100.0f;
            citizen.myCitizenState = c.state;
            citizen.isDead = c.dead;
            if (c.running) {
                citizen.enemyMovementStyle = game::NPCDefaultMovementStyle::run;
            }
        }
    });
    holder().SendFireSignalToAllCitizens();
    // One scream is expected for the whole crowd, not one per citizen.
    EXPECT_EQ(mission.screams, 1);
    host.runGameSeconds(2.1f);
    for (const Case& c : cases) {
        Citizen& citizen = npc(c.name);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(citizen.myCitizenState, c.flees ? CitizenState::runningScaredToPoint : c.state);
        if (c.flees) {
            EXPECT_FALSE(citizen.isInControl);
            EXPECT_EQ(citizen.currentMovementTarget->name(), "ScareNorth");
            EXPECT_EQ(citizen.GetCurrentPlayingClipName(), "run");
        }
    }
}

TEST_F(Street, total_kills_count_criminal_deaths_only_and_the_last_criminal_wins) {
    load([](engine::Scene& s) {
        for (const char* name : {"Crook1", "Crook2"}) {
            street::character<game::NPC>(s, name, {0, 0, 0}).npcType = game::NPCType::criminal;
        }
        street::character<Citizen>(s, "Bystander", {3, 0, 0});
    });
    engine::io::Preferences& preferences = engine::io::Preferences::shared();
    // The death is marked by hand before it is reported, because the holder decides whether the
    // mission is won by who is still alive. With Crook2 living, the first report adds a kill but
    // no ending.
    npc<game::NPC>("Crook1").isDead = true;
    holder().criminalIsDead("Nice Shot");
    EXPECT_TRUE(mission.endings.empty());
    // The default of -1 tells a missing key apart from a stored zero.
    EXPECT_EQ(preferences.getInt("totalKills", -1), 1);
    holder().zombieIsDead("Nice Shot");
    npc("Bystander").killCitizen(false);
    EXPECT_EQ(preferences.getInt("totalKills", -1), 1);

    // The zombie report and the bystander's death may have added endings of their own; clearing
    // them lets the next check count only what the last criminal brings.
    mission.endings.clear();
    npc<game::NPC>("Crook2").isDead = true;
    holder().criminalIsDead("Nice Shot");
    ASSERT_EQ(mission.endings.size(), 1u);
    EXPECT_EQ(mission.endings[0], std::make_pair(true, std::string("Nice Shot")));
    EXPECT_EQ(preferences.getInt("totalKills", -1), 2);

    // At 2147483647 one more kill would overflow a 32-bit integer, so the count must stay where it
    // is.
    preferences.setInt("totalKills", std::numeric_limits<std::int32_t>::max());
    holder().criminalIsDead("Nice Shot");
    EXPECT_EQ(preferences.getInt("totalKills"), std::numeric_limits<std::int32_t>::max())
        << "the count stops";
}

TEST_F(Street, a_citizen_survives_a_light_hit_bleeding_and_dies_of_the_next_losing_the_mission) {
    load([](engine::Scene& s) {
        Citizen& c = street::character<Citizen>(s, "Walker", {0, 0, 0});
        engine::GameObject& blood = s.createObject("Blood");
        blood.addComponent<engine::effects::ParticleEffect>();
        c.bloodFxObject = &blood;
    });
    Citizen& walker = npc("Walker");
    auto& chest = bodyPart(walker.gameObject(), "criminal_citizen:Chest");
    auto* spray = object("Blood").getComponent<engine::effects::ParticleEffect>();
    // The first hit of 6 is survived and the second, 12 in all, kills.
    walker.hitByBullet(hitOn(chest), 6, kFromFront);
    EXPECT_FALSE(walker.isDead);
    EXPECT_TRUE(spray->isPlaying());
    // The spray is attached to the struck part, so it follows the body as it moves.
    EXPECT_EQ(&object("Blood").transform().parent()->gameObject(), &chest.gameObject());
    EXPECT_TRUE(mission.endings.empty());
    walker.hitByBullet(hitOn(chest), 6, kFromFront);
    EXPECT_TRUE(walker.isDead);
    EXPECT_FALSE(holder().areAllCitizensAlive());
    ASSERT_EQ(mission.endings.size(), 1u);
    EXPECT_EQ(mission.endings[0],
              std::make_pair(false, std::string("A Citizen was killed in the cross fire")));
    // The death clip is looked for a frame after the hit; its name joins the part struck, the
    // chest, with the side the bullet came from.
    host.runFrames(1);
    EXPECT_TRUE(walker.myAnim->isPlaying("death chest front"));
}

TEST_F(Street, a_citizen_killed_by_a_criminal_falls_and_ends_the_mission_by_its_state) {
    struct Case {
        CitizenState state;
        const char* message;
        const char* clip;
    };
    static const Case cases[] = {
        {CitizenState::beingRobbed, "Citizen Robbed and Killed", "death chest front"},
        {CitizenState::takenHostage, "Hostage Killed", "death head right"},
        {CitizenState::runningScaredInArea, "A citizen was killed", nullptr},
    };
    load([](engine::Scene& s) {
        for (const char* name : {"V0", "V1", "V2"}) {
            street::character<Citizen>(s, name, {0, 0, 0});
        }
    });
    // The three deaths share one scene and the recorded endings are not cleared, so the list grows
    // by one each time and its last entry belongs to the current victim.
    for (int i = 0; i < 3; ++i) {
        Citizen& victim = npc("V" + std::to_string(i));
        victim.myCitizenState = cases[i].state;
        victim.killCitizen(false);
        host.runFrames(1);
        EXPECT_TRUE(victim.isDead);
        ASSERT_EQ(mission.endings.size(), static_cast<std::size_t>(i + 1));
        EXPECT_EQ(mission.endings.back(), std::make_pair(false, std::string(cases[i].message)));
        // A null clip marks the case in which the falling clip is not checked.
        if (cases[i].clip != nullptr) {
            EXPECT_TRUE(victim.myAnim->isPlaying(cases[i].clip));
        }
    }
}

TEST_F(Street, the_last_zombie_walker_wins_and_unlisted_parts_draw_blood_without_damage) {
    load([](engine::Scene& s) {
        for (const char* name : {"Z0", "Z1"}) {
            auto& z = street::character<game::ZombieWalker>(s, name, {0, 0, 0});
            z.gameObject().getComponent<engine::anim::Animation>()->setClipSet("zombie_walker");
            engine::GameObject& blood = s.createObject(std::string("Blood") + name);
            blood.addComponent<engine::effects::ParticleEffect>();
            z.bloodFxObject = &blood;
        }
    });
    // The zombies have entered themselves in the count by the end of the first frame; nothing in
    // this test sets it.
    EXPECT_EQ(game::CriminalTracking::Instance()->zombiesAlive, 2);
    auto& z0 = npc<game::ZombieWalker>("Z0");
    auto& z1 = npc<game::ZombieWalker>("Z1");
    auto& hat = bodyPart(z0.gameObject(), "Zombie:Hat");
    // The damage of 100 is ten times the zombie's 10 hit points, so surviving shows that the part,
    // not the amount, decides.
    z0.hitByBullet(hitOn(hat), 100, kFromFront);
    EXPECT_FALSE(z0.isDead);
    EXPECT_EQ(z0.hitPoints, 10);
    EXPECT_TRUE(object("BloodZ0").getComponent<engine::effects::ParticleEffect>()->isPlaying());

    z0.hitByBullet(hitOn(bodyPart(z0.gameObject(), "Zombie:Head")), 100, kFromFront);
    EXPECT_TRUE(z0.isDead);
    EXPECT_EQ(mission.headShots, 1);
    EXPECT_TRUE(mission.endings.empty());
    EXPECT_EQ(game::CriminalTracking::Instance()->zombiesAlive, 1);
    // With one zombie already dead, this kill brings the living to zero and wins the mission. A
    // leg is enough at 100 damage, and the head shot count is not involved.
    z1.hitByBullet(hitOn(bodyPart(z1.gameObject(), "Zombie:LShin")), 100, kFromBehind);
    ASSERT_EQ(mission.endings.size(), 1u);
    EXPECT_TRUE(mission.endings[0].first);
    EXPECT_TRUE(holder().areAllCriminalsAreDead());
    // The key was deleted during set-up, so a result of 0 means that neither zombie's death was
    // added to the total.
    EXPECT_EQ(engine::io::Preferences::shared().getInt("totalKills", 0), 0);
}

TEST_F(Street, zombies_batter_their_target_until_it_smokes_and_falls_and_go_on_through_a_pause) {
    load([](engine::Scene& s) {
        engine::GameObject& house = s.createObject("House");
        house.transform().setPosition({0, 0, 15});
        auto& wall = house.addComponent<engine::physics::BoxCollider>();
        wall.setSize({6, 3, 2});
        // Raising the centre by half the height of 3 stands the wall on the ground; its near face
        // is at z = 15 - 1 = 14.
        wall.setCenter({0, 1.5f, 0});
        auto& target = house.addComponent<game::ZombieTarget>();
        target.hitPoints = 40;
        target.zombieCollider = &wall;
        engine::GameObject& smoke = s.createObject("Smoke");
        smoke.setActive(false);
        target.smokeEffect = &smoke;
        auto& z = street::character<game::ZombieWalker>(s, "Z", {0, 0, -5});
        z.gameObject().getComponent<engine::anim::Animation>()->setClipSet("zombie_walker");
        z.pathType = game::ZombieNPCMovementBehaviour::followPath;
        z.currentMovementTarget = &house;
        // At 10 a blow, the 40 hit points fall to 10 after three blows, when smoke must show, and
        // to 0 after the fourth.
        z.attackDamage = 10;
        z.attackRate = 1;
        street::character<Citizen>(s, "Walker", {-10, 0, -14});
    });
    auto& zombie = npc<game::ZombieWalker>("Z");
    auto& target = *object("House").getComponent<game::ZombieTarget>();
    holder().startLevel();
    host.runFrames(3);
    ASSERT_EQ(zombie.myNPCstate, game::ZombieNPCState::moving);
    // The pause is not lifted again, so the walk, the attack and the fall of the house below all
    // happen while the mission is paused. The citizen is there for contrast: its clip stops.
    mission.paused = true;
    holder().togglePauseNPC(true);
    EXPECT_EQ(npc("Walker").GetCurrentPlayingClipName(), "No animation is playing");
    glm::vec3 before = zombie.transform().position();
    host.runGameSeconds(1.0f);
    EXPECT_GT(glm::distance(zombie.transform().position(), before), 1.0f);
    EXPECT_TRUE(zombie.myAnim->isPlaying(zombie.moveAnimName));

    ASSERT_TRUE(host.runUntil([&] { return zombie.myAnim->isPlaying("attack"); }, 10.0f));
    ASSERT_TRUE(host.runUntil([&] { return target.currentHitPoints <= 10.0f; }, 5.0f));
    // The smoke is checked one frame after the damage, which gives the target a frame to react.
    host.runFrames(1);
    EXPECT_TRUE(object("Smoke").activeSelf());
    ASSERT_TRUE(host.runUntil([&] { return target.isDestroyed; }, 3.0f));
    host.runGameSeconds(3.0f);
    ASSERT_EQ(mission.endings.size(), 1u);
    EXPECT_EQ(mission.endings[0], std::make_pair(false, std::string("Zombies Destroyed There Target")));
}

TEST_F(Street, the_kill_tracking_starts_afresh_with_every_scene_and_its_fields_read_by_name) {
    mission.damage = 1;
    // Stale values are written before the scene loads, so that the zeros read afterwards prove a
    // reset and not merely untouched defaults.
    game::CriminalTracking::Instance()->criminalsAlive = 4;
    game::CriminalTracking::Instance()->isDecisiveShot = true;
    load([](engine::Scene& s) {
        auto& z = street::character<game::ZombieWalker>(s, "Z", {0, 0, 0});
        z.gameObject().getComponent<engine::anim::Animation>()->setClipSet("zombie_walker");
    });
    // The instance is fetched again after loading rather than kept from before, since the tracking
    // starts afresh with the scene.
    auto* tracking = game::CriminalTracking::Instance();
    EXPECT_EQ(tracking->criminalsAlive, 0);
    EXPECT_EQ(tracking->zombiesAlive, 1);
    EXPECT_FALSE(tracking->isDecisiveShot);

    auto& registry = engine::content::ComponentRegistry::instance();
    game::registerCharactersComponents(registry);
    // An empty string means the field was set; otherwise the text would name the problem.
    EXPECT_EQ(registry.setField(*tracking, "zombiesAlive", 2), "");
    EXPECT_EQ(registry.getField(*tracking, "zombiesAlive").value, 2);
    // The living zombies were just set to 2, so the answer must be false.
    EXPECT_EQ(registry.call(*tracking, "OnlyOneEnemyLeft", nlohmann::json::array()).value, false);
    // No criminal was placed, and an empty street counts as all criminals dead.
    EXPECT_EQ(registry.call(holder(), "areAllCriminalsAreDead", nlohmann::json::array()).value, true);
    EXPECT_EQ(registry.setField(npc<game::ZombieWalker>("Z"), "attackRate", 1.5), "");
    EXPECT_FLOAT_EQ(npc<game::ZombieWalker>("Z").attackRate, 1.5f);
}

TEST_F(Street, the_character_templates_build_with_their_named_body_parts) {
    // The component types are registered before the templates are built, because a template refers
    // to its components by name.
    auto& registry = engine::content::ComponentRegistry::instance();
    engine::registerEngineComponents(registry);
    game::registerCharactersComponents(registry);
    load([](engine::Scene&) {});
    struct Case {
        const char* name;
        const char* rigPrefix;
        const char* head;
    };
    static const Case cases[] = {
        {"Citizen", "criminal_citizen:",
         "criminal_citizen:GlobalSRT/criminal_citizen:UpperBody_NeutralPose/criminal_citizen:UpperBody/"
         "criminal_citizen:Chest_NeutralPose/criminal_citizen:Chest/criminal_citizen:Head"},
        {"ZombieWalker", "Zombie:", "Zombie:Hips/Zombie:Spine/Zombie:Chest/Zombie:Head"},
        {"ZombieDriver", "Zombie:", "Zombie:Hips/Zombie:Spine/Zombie:Chest/Zombie:Head"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* copy = engine::content::Templates::instantiate(c.name);
        ASSERT_NE(copy, nullptr);
        engine::Transform* head = copy->transform().find(c.head);
        ASSERT_NE(head, nullptr);
        std::vector<game::BodyCollider*> parts = copy->getComponentsInChildren<game::BodyCollider>();
        EXPECT_EQ(parts.size(), 10u);
        for (game::BodyCollider* part : parts) {
            EXPECT_EQ(part->father.get(), copy);
            // Searching backwards from position 0 can match only at the very start, so a result of
            // 0 means the name begins with the prefix.
            EXPECT_EQ(part->gameObject().name().rfind(c.rigPrefix, 0), 0u);
            EXPECT_NE(part->gameObject().getComponent<engine::physics::Collider>(), nullptr);
        }
        EXPECT_NE(copy->transform().find("shadow"), nullptr);
    }
    // Choosing which citizen model to show is left to the start-up, so a frame runs before the
    // shown models are counted.
    host.runFrames(1);
    engine::GameObject& citizen = *m_engine.find("Citizen");
    int shown = 0;
    for (const auto& model : citizen.getComponent<Citizen>()->citizens) {
        shown += model->activeSelf() ? 1 : 0;
    }
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(m_engine.find("ZombieWalker")->getComponent<game::ZombieWalker>()->zombies.size(), 3u);
    engine::GameObject* target = engine::content::Templates::instantiate("ZombieTarget");
    ASSERT_NE(target, nullptr);
    // Read straight after building, with no frame in between: the target's current hit points must
    // be filled in by then.
    EXPECT_FLOAT_EQ(target->getComponent<game::ZombieTarget>()->currentHitPoints, 200.0f);
}

// The cases sample each side and the wrap below zero. In the last one 30 - 20 - 90 = -80 becomes
// 280, which is the back; the bullet's pitch of 35 must not enter the sum.
TEST(BulletReading, the_side_struck_follows_the_yaw_difference_of_character_and_bullet) {
    struct Case {
        float characterYaw;
        float bulletYaw;
        float bulletPitch;
        game::BulletDirection side;
    };
    // d = character yaw - bullet yaw - 90, taken into [0, 360).
    const Case cases[] = {
        {90.0f, 0.0f, 0.0f, game::BulletDirection::right},   // d = 0
        {170.0f, 0.0f, 0.0f, game::BulletDirection::front},  // d = 80
        {270.0f, 0.0f, 0.0f, game::BulletDirection::left},   // d = 180
        {0.0f, 0.0f, 0.0f, game::BulletDirection::back},     // d = -90 -> 270
        {0.0f, 350.0f, 0.0f, game::BulletDirection::back},   // d = -440 -> 280, not -80
        {30.0f, 20.0f, 35.0f, game::BulletDirection::back},  // a bullet fired downhill keeps its yaw
    };
    for (const Case& c : cases) {
        glm::quat character = engine::Transform::fromEuler({0.0f, c.characterYaw, 0.0f});
        glm::quat bullet = engine::Transform::fromEuler({c.bulletPitch, c.bulletYaw, 0.0f});
        EXPECT_EQ(game::sideStruckFrom(character, bullet), c.side)
            << "character " << c.characterYaw << ", bullet " << c.bulletYaw;
    }
}
