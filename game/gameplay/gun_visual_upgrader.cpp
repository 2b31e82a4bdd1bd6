/*
 * Shows a weapon's upgrades on its model by making one part visible in each of the scope, muzzle
 * and magazine lists, with the upgrade level as the index. Enabling the object loads the weapon
 * state and sets all three lists at once. A single new upgrade goes through updateGunWithUpgrade
 * instead, which slides the new part into place.
 */
#include "game/gameplay/gun_visual_upgrader.h"

#include "engine/core/log.h"
#include "engine/tween/transform_tweens.h"
#include "game/data/global_data_handler.h"

namespace game {

namespace {

using Parts = std::vector<engine::Ref<engine::GameObject>>;

// A level that matches no index, such as -1 or one past the end, hides the whole list. Empty
// entries are skipped but still occupy their level.
void showOnly(const Parts& parts, int level) {
    for (int i = 0; i < static_cast<int>(parts.size()); ++i) {
        if (parts[i]) {
            parts[i]->setActive(i == level);
        }
    }
}

void hideAll(const Parts& parts) {
    showOnly(parts, -1);
}

// Shows the part at `level` displaced by `offset` and slides it back along one axis in 0.5 s.
void slideIn(const Parts& parts, int level, glm::vec3 offset, int axis) {
    showOnly(parts, level);
    // Without a part at this level there is nothing to move, though the other parts are already
    // hidden.
    if (level < 0 || level >= static_cast<int>(parts.size()) || !parts[level]) {
        return;
    }
    engine::Transform& part = parts[level]->transform();
    // The resting place must be read before the part is displaced, as it is the tween's target. A
    // magazine resting at height 2 jumps to -8 and rises back to 2.
    const glm::vec3 home = part.position();
    part.setPosition(home + offset);
    if (axis == 0) {
        engine::tween::moveX(part, home.x, 0.5f);
    } else {
        engine::tween::moveY(part, home.y, 0.5f);
    }
}

}  // namespace

void GunVisualUpgrader::onEnable() {
    myWeaponState.emplace(*GlobalDataHandler::Instance());
    // With no key set, the object's own name serves as the weapon key, so it must then match one.
    myWeaponState->initWeaponStateWithKey(gunKey.empty() ? gameObject().name() : gunKey);
    const WeaponUpgradeStatus& status = myWeaponState->myUpgradeStatus;
    updateWeaponLookWithUpdateNumbers(status.scopeUpgrade, status.barrelUpgrade, status.clipUpgrade);
}

void GunVisualUpgrader::updateWeaponLookWithUpdateNumbers(int scopeUpgrade, int muzzleUpgrade,
                                                          int magazineUpgrade) {
    hideAll(scopeUpgrades);
    hideAll(muzzleUpgrades);
    hideAll(magazineUpgrades);
    showOnly(scopeUpgrades, scopeUpgrade);
    showOnly(muzzleUpgrades, muzzleUpgrade);
    showOnly(magazineUpgrades, magazineUpgrade);
}

void GunVisualUpgrader::updateGunWithUpgrades(const WeaponUpgradeStatus& status) {
    updateWeaponLookWithUpdateNumbers(status.scopeUpgrade, status.barrelUpgrade, status.clipUpgrade);
}

void GunVisualUpgrader::updateGunWithUpgrade(Utilities::UpgradeType upgradeNumber,
                                             const WeaponUpgradeStatus& status) {
    // Only the list of the given upgrade type changes; types without parts here leave the model as
    // it is.
    switch (upgradeNumber) {
        case Utilities::UpgradeType::Muzzle:
            slideIn(muzzleUpgrades, status.barrelUpgrade, glm::vec3(10.0f, 0.0f, 0.0f), 0);
            break;
        case Utilities::UpgradeType::Scope:
            slideIn(scopeUpgrades, status.scopeUpgrade, glm::vec3(0.0f, 10.0f, 0.0f), 1);
            break;
        case Utilities::UpgradeType::Clip:
            slideIn(magazineUpgrades, status.clipUpgrade, glm::vec3(0.0f, -10.0f, 0.0f), 1);
            break;
        default:
            break;
    }
}

std::string GunVisualUpgrader::UpgradeName(int upgradeNumber) {
    static const char* const kNames[] = {"Muzzle", "Ammo", "Body", "Grip", "Scope", "Clip"};
    // Valid numbers run from 0 to 5, so 4 gives "Scope"; anything else logs a warning and returns
    // the placeholder text.
    if (upgradeNumber >= 0 && upgradeNumber < 6) {
        return kNames[upgradeNumber];
    }
    engine::Log::warning("Button clicked not recognized");
    return "NOT_IMPLEMENTED;";
}

}  // namespace game
