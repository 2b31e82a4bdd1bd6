#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace game {

/// Spins its object about its own axes at a steady rate.
class RotationController : public engine::Component {
public:
    ENGINE_CLONEABLE(RotationController)

    /// Degrees per second about the local x, y and z axes.
    float speedX = 20.0f;
    float speedY = 40.0f;
    float speedZ = 80.0f;
    /// Its transform, taken when it wakes.
    engine::Ref<engine::Transform> tr;

protected:
    void awake() override { tr = &transform(); }
    void update() override;
    void remapReferences(const engine::CloneMap& map) override { tr = map.map(tr); }
};

}  // namespace game
