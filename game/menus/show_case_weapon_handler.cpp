/*
 * Turns a showcase model about the world's vertical axis, either by idle spin or by one finger's
 * horizontal drag. start settles which transform turns and the model's initial yaw; update then
 * compares the pressed pointers with the positions stored the frame before.
 */
#include "game/menus/show_case_weapon_handler.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/event_system.h"
#include "game/menus/statusmenu_upgrades.h"
#include "game/menus/upgrade_showcase.h"

namespace game {

void ShowCaseWeaponHandler::start() {
    // A transform set beforehand wins. A rifle without a "player_weapon" child falls back to its
    // own transform, as a car does.
    if (!transformToRotate) {
        engine::Transform* weapon = theType == ThisType::WEAPON ? transform().find("player_weapon") : nullptr;
        transformToRotate = weapon != nullptr ? weapon : &transform();
    }
    const engine::Transform* parent = transform().parent();
    const char* holder = theType == ThisType::WEAPON ? "WP_HOLDER" : "VH_HOLDER";
    if (parent != nullptr && parent->gameObject().name() == holder) {
        glm::vec3 angles = transform().localEulerAngles();
        angles.y = theType == ThisType::WEAPON ? kRifleYaw : kVehicleYaw;
        transform().setLocalEulerAngles(angles);
    }
    // Recorded after the holder's yaw is applied, so it includes that yaw.
    standardRotation = transform().localEulerAngles();
}

void ShowCaseWeaponHandler::update() {
    engine::Transform* turning = transformToRotate.get();
    if (turning == nullptr) {
        return;
    }
    const std::vector<engine::ui::PointerEventData> fingers =
        engine::ui::EventSystem::current().pressedPointers();
    std::map<int, glm::vec2> now;
    for (const auto& finger : fingers) {
        now[finger.pointerId] = finger.position;
    }
    if (fingers.empty()) {
        // This flag stops only the idle spin; a finger can still turn the model.
        if (UpgradeShowcase::canRotateWeapon) {
            turning->rotate(glm::vec3(0.0f, rotationSpeed * engine::Time::deltaTime(), 0.0f),
                            engine::Space::World);
        }
    } else if (fingers.size() == 1) {
        // A finger that has just touched down has no earlier position and counts as unmoved, so
        // the model doesn't jump to it. The sign is reversed below: 10 pixels to the right in a
        // 0.02 s frame give -(10 * 30 * 0.02) = -6 degrees.
        const auto before = m_lastFingers.find(fingers.front().pointerId);
        const float moved =
            before != m_lastFingers.end() ? fingers.front().position.x - before->second.x : 0.0f;
        // The upgrade screen flies the camera around the rifle; a finger there must not turn it away.
        const StatusmenuUpgrades* upgrades = engine::Engine::current().findObjectOfType<StatusmenuUpgrades>();
        if (moved != 0.0f && (upgrades == nullptr || !upgrades->isShowing())) {
            turning->rotate(glm::vec3(0.0f, -(moved * fingerRotSpeed * engine::Time::deltaTime()), 0.0f),
                            engine::Space::World);
        }
    }
    // Stored for any number of fingers, though two or more turn nothing: when one lifts, the other
    // continues from its latest position. Lifted fingers drop out of the map.
    m_lastFingers = std::move(now);
}

}  // namespace game
