#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/data/weapon_state.h"

namespace game {

/// The status view's figures of the equipped rifle, filled each time the view is shown.
class GunStatusMenuUI : public engine::Component {
public:
    ENGINE_CLONEABLE(GunStatusMenuUI)

    std::string equippedWeaponKey;
    /// Damage, range, stability, zoom, clip size, reload time.
    std::vector<engine::Ref<engine::ui::Image>> allSliders;
    std::vector<engine::Ref<engine::ui::Text>> allTexts;
    engine::Ref<engine::ui::Text> weaponName;
    float maxDamageValue = 850.0f;
    float maxStabilityValue = 100.0f;
    float maxZoomValue = 25.0f;
    float maxClipSizeValue = 20.0f;
    float maxRangeValue = 3000.0f;
    float maxReloadValue = 1.5f;
    std::optional<WeaponState> currentWeapon;

protected:
    void onEnable() override;
};

}  // namespace game
