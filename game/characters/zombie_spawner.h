#pragma once

#include <vector>

#include "engine/content/asset_ref.h"
#include "engine/core/ref.h"
#include "engine/core/singleton.h"
#include "engine/core/transform.h"

namespace engine {
class GameObject;
}

namespace game {

class ZombieDriver;

/// Keeps driving zombies at the placeholders within 40 units of the player's car, taking them from
/// the "DrivingZombies" pool and giving back those the car leaves behind. A placeholder whose zombie
/// died spawns no more.
class ZombieSpawner : public engine::ExpiringSingleton<ZombieSpawner> {
public:
    /// The driver zombie the pool copies.
    engine::content::AssetRef zombieTemplate;
    /// Its descendants are the placeholders.
    engine::Ref<engine::GameObject> zombieHolderParent;
    /// The zombies out now, in spawn order.
    std::vector<engine::Ref<ZombieDriver>> allZombies;
    /// The placeholders.
    std::vector<engine::Ref<engine::Transform>> allTransforms;
    bool startSpawning = false;

    /// Starts spawning; called by the driving mission.
    void Init();
    /// Puts a zombie from the pool at the placeholder and sends it after the car.
    ZombieDriver* spawnDriverZombieAtPosition(engine::Transform& t);
    /// Gives the placeholder's zombie back to the pool; the placeholder may spawn again.
    void despawnThisZombieAtThisPosition(engine::Transform& tt);
    /// The pool took `zd` back: its placeholder spawns no more.
    void iHaveDespawned(ZombieDriver& zd);
    /// The first living zombie in spawn order, or nullptr; `target` is not used.
    engine::Transform* getMeClosestZombie(engine::Transform* target) const;

protected:
    void awake() override;
    void update() override;
};

}  // namespace game
