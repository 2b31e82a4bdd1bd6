#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace game {

/// Spins a bullet model about its own forward axis.
class BulletRotations : public engine::Component {
public:
    ENGINE_CLONEABLE(BulletRotations)

    /// Degrees per game second; only the third component (the spin about forward) is used.
    glm::vec3 rot{0.0f};

protected:
    void update() override;
};

}  // namespace game
