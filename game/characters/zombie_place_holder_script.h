#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class ZombieDriver;

/// A spot where the spawner puts a driving zombie while the car is near.
class ZombiePlaceHolderScript : public engine::Component {
public:
    bool isEmpty = true;
    /// The zombie standing here, or none.
    engine::Ref<ZombieDriver> zombie;
    /// A zombie of this placeholder died: it spawns no more.
    bool didZombieDie = false;

protected:
    void awake() override;
};

}  // namespace game
