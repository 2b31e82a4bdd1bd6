/*
 * Checks that an object pool reuses what it gets back, notifies listeners on the way out and in,
 * honours delays and refuses objects it did not hand out. The fixture makes an inactive prefab and
 * a pool that refers to it, and the tests spawn and despawn through that pool.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/fixed_step_runner.h"
#include "engine/scene/object_pool.h"

using engine::Engine;
using engine::GameObject;
using engine::scene::ObjectPool;

namespace {

// Counts its notifications, so a test can tell a reused object from a new one: the counters live
// on across despawning.
class Zombie : public engine::Component, public engine::scene::PoolListener {
public:
    ENGINE_CLONEABLE(Zombie)
    int spawned = 0;
    int despawned = 0;
    void onSpawned() override { ++spawned; }
    void onDespawned() override { ++despawned; }
};

// The engine owns the holder and the pool on it, so the pool pointer is good for as long as the
// fixture.
struct Pools : testing::Test {
    Engine engine;
    ObjectPool* pool = nullptr;
    void SetUp() override {
        GameObject& prefab = engine.createObject("zombie");
        prefab.addComponent<Zombie>();
        // The prefab itself stays out of the scene, so spawn has to activate what it hands out.
        prefab.setActive(false);
        GameObject& holder = engine.createObject("pool");
        pool = &holder.addComponent<ObjectPool>();
        pool->poolName = "DrivingZombies";
        pool->prefab = &prefab;
    }
};

}  // namespace

TEST_F(Pools, a_despawned_object_is_handed_out_again_with_both_notifications) {
    ASSERT_EQ(ObjectPool::find("DrivingZombies"), pool);
    GameObject* first = pool->spawn({1, 0, 2}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->activeInHierarchy());
    EXPECT_FLOAT_EQ(first->transform().position().z, 2.0f);
    Zombie* zombie = first->getComponent<Zombie>();
    EXPECT_EQ(zombie->spawned, 1);

    EXPECT_TRUE(pool->despawn(*first));
    EXPECT_FALSE(first->activeInHierarchy());
    EXPECT_EQ(zombie->despawned, 1);
    EXPECT_EQ(pool->despawnedCount(), 1);

    GameObject* again = pool->spawn({5, 0, 5}, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(again, first);
    EXPECT_EQ(zombie->spawned, 2);
    // Counts objects that are out now, not calls to spawn: two spawns and one despawn leave 1.
    EXPECT_EQ(pool->spawnedCount(), 1);
}

TEST_F(Pools, despawn_after_a_delay_and_refusal_of_foreign_objects) {
    engine::FixedStepRunner host(engine, 0.25f);
    GameObject* z = pool->spawn({0, 0, 0}, glm::quat(1, 0, 0, 0));
    pool->despawn(*z, 2.0f);
    // Seven frames of 0.25 s make 1.75 s, short of the delay; the eighth reaches exactly 2 s.
    host.runFrames(7);
    EXPECT_TRUE(pool->isSpawned(*z));
    host.runFrames(1);
    EXPECT_FALSE(pool->isSpawned(*z));
    GameObject& stranger = engine.createObject("stranger");
    EXPECT_FALSE(pool->despawn(stranger));
}
