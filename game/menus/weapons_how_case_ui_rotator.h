#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"

namespace game {

class ArsenalScrollPanel;

/// The arsenal's carousel of rifle models: it turns to the selected rifle, one seventh of a turn per
/// step, and keeps that rifle's button highlighted. It sits on the object that holds the models.
class WeaponsHowCaseUIRotator : public engine::Component {
public:
    ENGINE_CLONEABLE(WeaponsHowCaseUIRotator)

    /// The rifles of the carousel and of the weapon buttons, in order.
    static constexpr std::array<std::string_view, 7> kWeaponOrder = {
        "M24", "SV-98", "Barrett-88", "Fury07", "Seal570", "Thunder2000", "Blaze A80"};
    /// Degrees between two rifles of the carousel.
    static constexpr float kStep = 360.0f / 7.0f;
    static constexpr float kTurnSeconds = 1.0f;

    int currentButtonIndex = 0;
    /// The weapon button kept selected.
    engine::Ref<engine::ui::Button> currentB;
    engine::Ref<ArsenalScrollPanel> scrollPanel;
    /// The turning part ("player_weapon") of the rifle the carousel shows.
    engine::Ref<engine::Transform> activeWArsenal;

    /// Turns the carousel to the rifle of `index`.
    void gunIndexChanged(int index);
    /// The weapon key of the current index; empty (logging "NO WEAPON FOUND") outside the seven.
    std::string GetArsenalLastWeaponName() const;
    /// The same key, after taking the turning part of that rifle's model as activeWArsenal.
    std::string GetSetArsenalLastWeaponName();

protected:
    void update() override;
    void onDisable() override;
};

}  // namespace game
