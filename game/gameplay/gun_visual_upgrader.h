#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/data/utilities.h"
#include "game/data/weapon_state.h"
#include "game/data/weapon_upgrade_status.h"

namespace game {

/// Shows the scope, muzzle and magazine parts of a weapon model that match its bought upgrade levels
/// (the arsenal and upgrade screens). Each list holds one part per level, the base part first.
class GunVisualUpgrader : public engine::Component {
public:
    ENGINE_CLONEABLE(GunVisualUpgrader)

    std::vector<engine::Ref<engine::GameObject>> scopeUpgrades;
    std::vector<engine::Ref<engine::GameObject>> muzzleUpgrades;
    std::vector<engine::Ref<engine::GameObject>> magazineUpgrades;
    /// The weapon's upgrade state, read each time the model is enabled.
    std::optional<WeaponState> myWeaponState;
    /// The weapon shown; the model's object name when empty.
    std::string gunKey;

    /// Shows the part of each list at the given level and hides the rest.
    void updateWeaponLookWithUpdateNumbers(int scopeUpgrade, int muzzleUpgrade, int magazineUpgrade);
    void updateGunWithUpgrades(const WeaponUpgradeStatus& status);
    /// Shows the new part of one upgraded part type, sliding it into place.
    void updateGunWithUpgrade(Utilities::UpgradeType upgradeNumber, const WeaponUpgradeStatus& status);
    /// "Muzzle", "Ammo", "Body", "Grip", "Scope" or "Clip"; "NOT_IMPLEMENTED;" with a warning otherwise.
    static std::string UpgradeName(int upgradeNumber);

protected:
    void onEnable() override;
};

}  // namespace game
