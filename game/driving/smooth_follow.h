#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"

namespace game {

/// A camera body that trails a target from behind and above, moving and turning at most so fast per
/// physics step, once started.
class SmoothFollow : public engine::Component {
public:
    ENGINE_CLONEABLE(SmoothFollow)

    bool startfollow = false;
    engine::Ref<engine::Transform> target;
    float distance = 3.0f;
    float height = 1.0f;
    /// Units per second the camera moves at most.
    float positionDamping = 6.0f;
    /// Degrees per second the camera turns at most.
    float rotationDamping = 60.0f;
    /// The rigid body on the camera object.
    engine::Ref<engine::physics::Rigidbody> rBody;

    void Init();

protected:
    void fixedUpdate() override;
    void remapReferences(const engine::CloneMap& map) override;
};

}  // namespace game
