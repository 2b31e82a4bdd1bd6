/*
 * Loads a weapon's figures by key and copies them into the rifle on the same object, each time the
 * model reports that its state was read.
 */
#include "game/gameplay/gun_values.h"

#include "game/data/global_data_handler.h"
#include "game/gameplay/gun.h"

namespace game {

void GunValues::start() {
    myGun = getComponent<Gun>();
    myModel.emplace(*GlobalDataHandler::Instance());
    // Set before the state is requested, so that a read finishing within that call still reaches
    // the rifle.
    myModel->stateRead = [self = engine::Ref<GunValues>(this)] {
        if (self) {
            self->updateWeaponValues();
        }
    };
    myModel->initWeaponStateWithKey(gunKey);
}

void GunValues::updateWeaponValues() {
    if (!myGun || !myModel) {
        return;
    }
    const WeaponStats& stats = myModel->currentWeaponStats;
    Gun& gun = *myGun;
    gun.KickPower = stats.kickPower;
    gun.ClipSize = stats.clipSize;
    gun.damage = stats.damage;
    gun.range = stats.range;
    gun.reloadTime = stats.reloadTime - 1.5f;
    // Each copy also refills the magazine to the weapon's clip size.
    gun.Clip = stats.clipSize;
    gun.stability = stats.stability;
    gun.maxZoomValue = stats.zoomValue;
    gun.weaponIsReady();
    isWeaponReady = true;
    if (weaponReady) {
        weaponReady();
    }
}

}  // namespace game
