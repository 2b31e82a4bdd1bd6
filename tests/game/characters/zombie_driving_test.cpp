/*
 * Puts driver zombies in front of a player's car and checks when they spawn, die, climb on and
 * strike. The fixture builds the car and the pool, while recording fakes count the kills and
 * damage. One test goes through spawner and placeholders, the other takes zombies straight from
 * the pool. Contacts are fed by hand through the probe class, so the speed at the moment of touch
 * is exact, and game time passes only when the runner is told to run.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/register_audio_components.h"
#include "engine/content/content_setup.h"
#include "engine/core/engine.h"
#include "engine/core/fixed_step_runner.h"
#include "engine/core/random.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/object_pool.h"
#include "game/characters/zombie_driver.h"
#include "game/characters/zombie_place_holder_script.h"
#include "game/characters/zombie_spawner.h"
#include "tests/game/characters/mission_fake.h"

using game::ZombieDriver;
using game::ZombiePlaceHolderScript;
using testing_characters::RecordingDriving;
using testing_characters::RecordingMission;

namespace {

/// Opens the trigger hook, as the physics world calls it, to feed exact contacts.
class ProbeDriver : public ZombieDriver {
public:
    // The tests look for this derived type on the pool's copies, so a copy of the prefab has to
    // stay a ProbeDriver.
    ENGINE_CLONEABLE(ProbeDriver)
    using ZombieDriver::onTriggerEnter;
};

class DrivingStreet : public testing::Test {
protected:
    void SetUp() override {
        engine::content::installContent(m_engine, STILLSHOT_ASSETS);
        engine::audio::registerAudioClipLoader();
        // A fixed seed makes the draws from engine::Random repeat from run to run.
        engine::Random::seed(5);
    }
    void TearDown() override {
        RecordingDriving::uninstall();
        RecordingMission::uninstall();
    }

    // The player's car: a body with a climbable side collider "ZombieColliderCentre(Clone)" tagged
    // "Car" and a bumper collider of another name, also tagged "Car".
    engine::GameObject& makeCar(glm::vec3 at) {
        engine::GameObject& car = m_engine.createObject("Car");
        car.transform().setPosition(at);
        auto& body = car.addComponent<engine::physics::Rigidbody>();
        // Nothing here holds the car up; without gravity it stays at the height the test gives it.
        body.setUseGravity(false);
        for (const char* side : {"ZombieColliderCentre(Clone)", "Bumper"}) {
            engine::GameObject& part = m_engine.createObject(side);
            part.setTag("Car");
            part.transform().setParent(&car.transform(), false);
            part.addComponent<engine::physics::BoxCollider>().setIsTrigger(true);
        }
        // The first test sets no target itself, yet expects the spawned zombie to head for this
        // car.
        driving.theCar = &car;
        return car;
    }

    // The pool "DrivingZombies" copies an inactive driver zombie with a blob shadow.
    engine::scene::ObjectPool& makePool() {
        engine::GameObject& prefab = m_engine.createObject("DriverZombie");
        prefab.setActive(false);
        prefab.addComponent<engine::anim::Animation>().setClipSet("zombie_driver");
        auto& trigger = prefab.addComponent<engine::physics::SphereCollider>();
        trigger.setIsTrigger(true);
        auto& zombie = prefab.addComponent<ProbeDriver>();
        zombie.pathType = game::ZombieNPCMovementBehaviour::followPath;
        engine::GameObject& shadow = m_engine.createObject("shadow");
        shadow.transform().setParent(&prefab.transform(), false);
        zombie.shadow = &shadow;
        engine::GameObject& holder = m_engine.createObject("Pool");
        auto& pool = holder.addComponent<engine::scene::ObjectPool>();
        // The first test drops the returned reference, so the placeholders there must reach the
        // pool without its help.
        pool.poolName = "DrivingZombies";
        pool.prefab = &prefab;
        return pool;
    }

    // Members are built in this order: the fakes are in place before the engine exists, and the
    // runner follows the engine it is built from.
    RecordingMission& mission = RecordingMission::install();
    RecordingDriving& driving = RecordingDriving::install();
    engine::Engine m_engine;
    engine::FixedStepRunner host{m_engine, 1.0f / 30.0f};
};

}  // namespace

// Each stop of the car is about 7 units from one placeholder and about 64 from the other: from
// (-20, -20) to (-25, -25) it is 7.1, to (25, 25) it is 63.6. So only one of them is near at a
// time.
TEST_F(DrivingStreet, a_placeholder_whose_zombie_died_never_spawns_again_and_one_left_behind_does) {
    makePool();
    engine::GameObject& car = makeCar({-20, 0, -20});
    engine::GameObject& holders = m_engine.createObject("Holders");
    // Kept off until the spawner has collected the placeholders, so they do not wake before it.
    holders.setActive(false);
    const glm::vec3 spots[] = {{-25, 3, -25}, {25, 0, 25}};
    for (int i = 0; i < 2; ++i) {
        engine::GameObject& spot = m_engine.createObject("P" + std::to_string(i));
        spot.transform().setParent(&holders.transform(), false);
        spot.transform().setPosition(spots[i]);
        spot.addComponent<ZombiePlaceHolderScript>();
    }
    // The spawner finds the placeholders under its holder, inactive ones too, when it wakes.
    engine::GameObject& spawnerObject = m_engine.createObject("Spawner");
    // The spawner searches its holder on waking, so it stays off until zombieHolderParent is set.
    spawnerObject.setActive(false);
    auto& spawner = spawnerObject.addComponent<game::ZombieSpawner>();
    spawner.zombieHolderParent = &holders;
    spawnerObject.setActive(true);
    holders.setActive(true);
    ASSERT_EQ(spawner.allTransforms.size(), 2u);
    auto* p0 = holders.transform().child(0).gameObject().getComponent<ZombiePlaceHolderScript>();
    auto* p1 = holders.transform().child(1).gameObject().getComponent<ZombiePlaceHolderScript>();
    // This spot was set at height 3; once awake, the placeholder stands at 0.
    EXPECT_FLOAT_EQ(p0->transform().position().y, 0.0f);

    host.runFrames(2);
    EXPECT_TRUE(p0->isEmpty);  // not spawning before Init
    spawner.Init();
    host.runFrames(2);
    ASSERT_FALSE(p0->isEmpty);
    EXPECT_TRUE(p1->isEmpty);
    ZombieDriver* first = p0->zombie.get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->currentMovementTarget.get(), &car);
    EXPECT_EQ(spawner.getMeClosestZombie(nullptr), &first->transform());

    // Run over: the zombie goes back to the pool after 3 s, and its placeholder stays closed.
    auto* carBody = car.getComponent<engine::physics::Rigidbody>();
    // No frame runs until the velocity is back at zero, so the car has its speed for the contact
    // but does not move. It has to stay beside this placeholder: otherwise distance, not the
    // death, could explain why it remains empty.
    carBody->setVelocity({12, 0, 0});
    static_cast<ProbeDriver*>(first)->onTriggerEnter(
        *m_engine.find("Car/ZombieColliderCentre(Clone)")->getComponent<engine::physics::Collider>());
    carBody->setVelocity({0, 0, 0});
    EXPECT_TRUE(first->isDead);
    EXPECT_EQ(driving.kills, 1);
    // A dead zombie is no longer offered at once, well before the pool takes it back.
    EXPECT_EQ(spawner.getMeClosestZombie(nullptr), nullptr);
    host.runGameSeconds(3.2f);
    EXPECT_TRUE(p0->isEmpty);
    EXPECT_TRUE(p0->didZombieDie);
    EXPECT_TRUE(spawner.allZombies.empty());
    host.runFrames(5);
    EXPECT_TRUE(p0->isEmpty);

    // The car drives to the other placeholder and back: that one is given back for distance and
    // spawns again when the car returns.
    car.transform().setPosition({20, 0, 20});
    host.runFrames(2);
    ASSERT_FALSE(p1->isEmpty);
    // The second placeholder loses its zombie with didZombieDie still false, which is what lets it
    // spawn again. The first has the car beside it once more and stays empty.
    car.transform().setPosition({-20, 0, -20});
    host.runFrames(2);
    EXPECT_TRUE(p1->isEmpty);
    EXPECT_FALSE(p1->didZombieDie);
    EXPECT_TRUE(p0->isEmpty);
    car.transform().setPosition({20, 0, 20});
    host.runFrames(2);
    EXPECT_FALSE(p1->isEmpty);
    EXPECT_TRUE(p0->isEmpty);
}

TEST_F(DrivingStreet, a_car_at_twelve_kills_the_zombie_it_touches_and_slower_lets_it_climb_on_and_batter) {
    struct Case {
        float speed;
        const char* part;
        bool climbs;
    };
    // Twelve itself already kills on the side collider, and 11.9 is just below the limit. On the
    // other collider even a touch at 5 kills, so climbing needs both the right part and a low
    // speed.
    static const Case cases[] = {
        {12.0f, "ZombieColliderCentre(Clone)", false},
        {11.9f, "ZombieColliderCentre(Clone)", true},
        {5.0f, "Bumper", false},
    };
    auto& pool = makePool();
    engine::GameObject& car = makeCar({0, 0, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        // The fake is shared by all cases, so its figures start again from zero for each.
        driving.kills = 0;
        driving.damage = 0.0f;
        engine::GameObject* copy = pool.spawn({0, 0, 2}, glm::quat(1, 0, 0, 0));
        auto* zombie = copy->getComponent<ProbeDriver>();
        // No spawner is at work here, so the target is given by hand before Init.
        zombie->currentMovementTarget = &car;
        zombie->Init();
        host.runFrames(1);
        car.getComponent<engine::physics::Rigidbody>()->setVelocity({c.speed, 0, 0});
        zombie->onTriggerEnter(
            *m_engine.find(std::string("Car/") + c.part)->getComponent<engine::physics::Collider>());
        EXPECT_FALSE(zombie->shadow->activeSelf());
        if (c.climbs) {
            EXPECT_EQ(zombie->myNPCstate, game::ZombieNPCState::climbing);
            EXPECT_EQ(zombie->climbDir, game::ClimbDirection::centre);
            EXPECT_EQ(zombie->transform().parent(), &car.transform());
            EXPECT_TRUE(zombie->myAnim->isPlaying("climb up the car") ||
                        zombie->myAnim->isPlaying("climb up the car2"));
            // Riding along, it brushes the car's other collider tagged "Car": the climb and the blows go on.
            host.runGameSeconds(0.5f);
            zombie->onTriggerEnter(*m_engine.find("Car/Bumper")->getComponent<engine::physics::Collider>());
            // attackRate 4 at level 0, after the climb of the default clip's 1.8 s: blows at 5.8 s and 9.8 s.
            host.runGameSeconds(5.5f);
            EXPECT_FLOAT_EQ(driving.damage, 1.0f);
            host.runGameSeconds(4.0f);
            EXPECT_FLOAT_EQ(driving.damage, 2.0f);
            EXPECT_TRUE(zombie->myAnim->isPlaying("hit car window") ||
                        zombie->myAnim->isPlaying("hit car window2"));
            EXPECT_EQ(driving.kills, 0);
            // Taken back by the pool, it strikes no more.
            pool.despawn(*copy);
            // Eight seconds would hold two more blows at one every 4 s.
            host.runGameSeconds(8.0f);
            EXPECT_FLOAT_EQ(driving.damage, 2.0f);
        } else {
            EXPECT_TRUE(zombie->isDead);
            EXPECT_EQ(driving.kills, 1);
            // Longer than the 3 s after which a zombie that was run over goes back to the pool.
            host.runGameSeconds(3.5f);
            EXPECT_FALSE(pool.isSpawned(*copy));
        }
    }
}
