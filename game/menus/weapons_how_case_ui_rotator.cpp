/*
 * Turns a ring of rifle models to the index it is given and tracks which model is in front. The
 * index picks both the angle and the weapon key, and the key is also the name of the child object
 * to look up, so the order in kWeaponOrder must match the models' places on the ring.
 */
#include "game/menus/weapons_how_case_ui_rotator.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"

namespace game {

void WeaponsHowCaseUIRotator::gunIndexChanged(int index) {
    currentButtonIndex = index;
    glm::vec3 angles = transform().localEulerAngles();
    // Index 2 gives 2 * 360 / 7, about 102.9 degrees.
    angles.y = static_cast<float>(index) * kStep;
    // An unfinished turn is stopped first, otherwise two tweens would drive the same rotation.
    engine::tween::killTweensOf(transform());
    engine::tween::localRotate(transform(), angles, kTurnSeconds);
    GetSetArsenalLastWeaponName();
}

std::string WeaponsHowCaseUIRotator::GetArsenalLastWeaponName() const {
    if (currentButtonIndex < 0 || currentButtonIndex >= static_cast<int>(kWeaponOrder.size())) {
        engine::Log::error("NO WEAPON FOUND");
        return "";
    }
    return std::string(kWeaponOrder[static_cast<std::size_t>(currentButtonIndex)]);
}

// When the index is out of range or no child bears the key's name, activeWArsenal keeps its
// earlier value. A model without a "player_weapon" child is used whole.
std::string WeaponsHowCaseUIRotator::GetSetArsenalLastWeaponName() {
    std::string key = GetArsenalLastWeaponName();
    if (!key.empty()) {
        if (engine::Transform* model = transform().find(key)) {
            engine::Transform* turning = model->find("player_weapon");
            activeWArsenal = turning != nullptr ? turning : model;
        }
    }
    return key;
}

void WeaponsHowCaseUIRotator::update() {
    // Selection can move to another control, so it is checked each frame and taken back when lost.
    if (engine::ui::Button* button = currentB.get(); button != nullptr && !button->isSelected()) {
        button->select();
    }
}

void WeaponsHowCaseUIRotator::onDisable() {
    GetSetArsenalLastWeaponName();
}

}  // namespace game
