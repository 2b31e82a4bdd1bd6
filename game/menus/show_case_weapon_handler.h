#pragma once

#include <map>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace game {

/// What a showcase model is.
enum class ThisType { WEAPON = 0, VEHICLE = 1 };

/// One rifle or car model of a menu showcase: it spins slowly while nobody touches the screen and
/// turns under one moving finger.
class ShowCaseWeaponHandler : public engine::Component {
public:
    ENGINE_CLONEABLE(ShowCaseWeaponHandler)

    /// Local yaw of a rifle standing in the arsenal carousel ("WP_HOLDER") and of a car in the garage
    /// carousel ("VH_HOLDER").
    static constexpr float kRifleYaw = -130.0f;
    static constexpr float kVehicleYaw = 160.0f;

    /// Degrees per second of idle spin.
    float rotationSpeed = 6.0f;
    /// What turns: a rifle's child "player_weapon", a car itself, when not set.
    engine::Ref<engine::Transform> transformToRotate;
    glm::vec3 standardRotation{0.0f};
    /// Degrees per pixel and second of finger movement.
    float fingerRotSpeed = 30.0f;
    float bandageTimer = 0.6f;
    ThisType theType = ThisType::WEAPON;

protected:
    void start() override;
    void update() override;

private:
    /// Where each pressed finger was last frame, to measure this frame's movement.
    std::map<int, glm::vec2> m_lastFingers;
};

}  // namespace game
