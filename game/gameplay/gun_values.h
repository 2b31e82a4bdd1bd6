#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/data/weapon_state.h"

namespace game {

class Gun;

/// Connects a rifle of a mission scene to a weapon's current figures: when the scene starts it reads
/// the weapon's upgrade state and copies the figures into the rifle on the same object.
class GunValues : public engine::Component {
public:
    ENGINE_CLONEABLE(GunValues)

    /// The weapon's upgrade state; made when the scene starts.
    std::optional<WeaponState> myModel;
    bool isWeaponReady = false;
    /// Told each time the figures have been copied into the rifle.
    std::function<void()> weaponReady;
    /// The weapon this rifle is (a weapon key of the static data).
    std::string gunKey;
    engine::Ref<Gun> myGun;

    /// Copies the current figures into the rifle and tells it the weapon is ready.
    void updateWeaponValues();

protected:
    void start() override;
};

}  // namespace game
