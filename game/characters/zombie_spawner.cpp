/*
 * Fills the road with driving zombies around the player's car and takes them back once the car has
 * moved on. awake collects the placeholders; after Init has set startSpawning, update compares
 * their distance to the car and spawns or despawns through the pool. The state of a spot lives in
 * its ZombiePlaceHolderScript: isEmpty and zombie follow what stands there, and didZombieDie bars
 * a spot whose zombie came back through iHaveDespawned. allZombies is kept in step with the
 * placeholders.
 */
#include "game/characters/zombie_spawner.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/scene/object_pool.h"
#include "game/characters/driving_link.h"
#include "game/characters/zombie_driver.h"
#include "game/characters/zombie_place_holder_script.h"

namespace game {

namespace {

constexpr float kSpawnDistance = 40.0f;
constexpr const char* kPoolName = "DrivingZombies";

}  // namespace

void ZombieSpawner::awake() {
    allTransforms.clear();
    engine::GameObject* parent = zombieHolderParent.get();
    if (parent == nullptr) {
        return;
    }
    // Every descendant of the holder, in hierarchy order, inactive ones too.
    std::vector<engine::Transform*> pending;
    // Children are pushed last to first because the stack pops from its end. With children A and
    // B, and A1 under A, the visits run A, A1, B.
    for (int i = parent->transform().childCount() - 1; i >= 0; --i) {
        pending.push_back(&parent->transform().child(i));
    }
    while (!pending.empty()) {
        engine::Transform* t = pending.back();
        pending.pop_back();
        for (int i = t->childCount() - 1; i >= 0; --i) {
            pending.push_back(&t->child(i));
        }
        // The children were pushed before this test, so a plain grouping object is left out with a
        // warning while the placeholders under it are still found.
        if (t->gameObject().getComponent<ZombiePlaceHolderScript>() == nullptr) {
            engine::Log::warning("Zombie placeholder " + t->gameObject().name() +
                                 " has no ZombiePlaceHolderScript");
            continue;
        }
        allTransforms.emplace_back(t);
    }
}

void ZombieSpawner::Init() {
    startSpawning = true;
}

void ZombieSpawner::update() {
    engine::GameObject* car = DrivingLink::current().car();
    if (!startSpawning || car == nullptr) {
        return;
    }
    glm::vec3 carAt = car->transform().position();
    // A spawn or despawn changes nothing in this list, so it can be walked directly.
    for (std::size_t i = 0; i < allTransforms.size(); ++i) {
        engine::Transform* t = allTransforms[i].get();
        if (t == nullptr) {
            continue;
        }
        ZombiePlaceHolderScript* place = t->gameObject().getComponent<ZombiePlaceHolderScript>();
        // The limit is exclusive: a placeholder exactly 40 units away counts as out of range and
        // gives its zombie back.
        if (glm::distance(t->position(), carAt) < kSpawnDistance) {
            if (place->isEmpty && !place->didZombieDie) {
                spawnDriverZombieAtPosition(*t);
            }
        } else if (!place->isEmpty) {
            despawnThisZombieAtThisPosition(*t);
        }
    }
}

ZombieDriver* ZombieSpawner::spawnDriverZombieAtPosition(engine::Transform& t) {
    ZombiePlaceHolderScript* place = t.gameObject().getComponent<ZombiePlaceHolderScript>();
    engine::scene::ObjectPool* pool = engine::scene::ObjectPool::find(kPoolName);
    engine::GameObject* parent = zombieHolderParent.get();
    if (place == nullptr || pool == nullptr || parent == nullptr) {
        engine::Log::error("ZombieSpawner cannot spawn: no \"DrivingZombies\" pool, holder or placeholder");
        return nullptr;
    }
    // Marked as taken before the pool is asked; a failed spawn sets it back to true, so the next
    // update in range tries again.
    place->isEmpty = false;
    engine::GameObject* spawned = pool->spawn(t.position(), t.rotation(), &parent->transform());
    ZombieDriver* zombie = spawned != nullptr ? spawned->getComponent<ZombieDriver>() : nullptr;
    if (zombie == nullptr) {
        engine::Log::error("The \"DrivingZombies\" pool handed out no ZombieDriver");
        place->isEmpty = true;
        return nullptr;
    }
    if (engine::nav::NavAgent* agent = zombie->navAgent.get()) {
        agent->stop();
        agent->warp(t.position());
    }
    allZombies.emplace_back(zombie);
    // The target is in place before Init runs, so Init can already rely on it.
    zombie->currentMovementTarget = DrivingLink::current().car();
    zombie->Init();
    place->zombie = zombie;
    return zombie;
}

void ZombieSpawner::despawnThisZombieAtThisPosition(engine::Transform& tt) {
    ZombiePlaceHolderScript* place = tt.gameObject().getComponent<ZombiePlaceHolderScript>();
    if (place == nullptr) {
        return;
    }
    // The pool gets the zombie back before the placeholder is reset. Should iHaveDespawned run
    // during that call, its didZombieDie = true is undone by the lines below, and the spot stays
    // usable.
    if (ZombieDriver* zombie = place->zombie.get()) {
        if (engine::scene::ObjectPool* pool = engine::scene::ObjectPool::find(kPoolName)) {
            pool->despawn(zombie->gameObject());
        }
        std::erase_if(allZombies, [zombie](const auto& z) { return z.get() == zombie; });
    }
    // Taken back for distance, not killed: the placeholder may spawn again when the car returns.
    place->isEmpty = true;
    place->didZombieDie = false;
    place->zombie.reset();
}

// Finds the spot by the zombie it refers to. A zombie taken back for distance has already been
// unlinked from its placeholder, so a later call for it matches nothing and bars no spot.
void ZombieSpawner::iHaveDespawned(ZombieDriver& zd) {
    for (const auto& ref : allTransforms) {
        engine::Transform* t = ref.get();
        ZombiePlaceHolderScript* place =
            t != nullptr ? t->gameObject().getComponent<ZombiePlaceHolderScript>() : nullptr;
        if (place != nullptr && place->zombie.get() == &zd) {
            place->isEmpty = true;
            place->didZombieDie = true;
            place->zombie.reset();
            std::erase_if(allZombies, [&zd](const auto& z) { return z.get() == &zd; });
        }
    }
}

engine::Transform* ZombieSpawner::getMeClosestZombie(engine::Transform*) const {
    for (const auto& ref : allZombies) {
        // A killed zombie stays in the list until it is despawned, so isDead has to be tested as
        // well as null.
        if (ZombieDriver* zombie = ref.get(); zombie != nullptr && !zombie->isDead) {
            return &zombie->transform();
        }
    }
    return nullptr;
}

}  // namespace game
