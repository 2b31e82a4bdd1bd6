#pragma once

#include "engine/core/component.h"

namespace game {

/// Pushes its object along the world's forward axis, faster each frame up to one unit a frame.
class Runner : public engine::Component {
public:
    ENGINE_CLONEABLE(Runner)

    float speed = 0.01f;
    float acceleration = 1.0f;

protected:
    void update() override;
};

}  // namespace game
