#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace engine::physics {

class VehicleController;

/// Keeps its object behind and above a target (the player's car), easing after it and looking at it.
class FollowCamera : public Component {
public:
    FollowCamera() = default;
    ENGINE_CLONEABLE(FollowCamera)

    /// Distance behind the target along its level forward direction.
    float distance = 6.0f;
    /// Height above the target.
    float height = 2.5f;
    /// Height above the target's origin that the camera looks at.
    float lookHeight = 1.0f;
    /// How quickly the position catches up (per second).
    float positionDamping = 4.0f;
    /// How quickly the view turns after the target (per second).
    float rotationDamping = 4.0f;

    Transform* target() const { return m_target.get(); }
    void setTarget(Transform* target);
    /// Follows a car from now on, starting right behind it.
    void setPlayerCar(VehicleController& car);
    /// Jumps to the wanted place and view at once.
    void snap();

protected:
    void lateUpdate() override;
    void remapReferences(const CloneMap& map) override { m_target = map.map(m_target); }

private:
    void wanted(glm::vec3& position, glm::quat& rotation) const;

    Ref<Transform> m_target;
};

}  // namespace engine::physics
