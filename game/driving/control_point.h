#pragma once

#include "engine/core/component.h"

namespace game {

/// A marker tagged "controlPoint" with a delay drawn between its bounds when it wakes.
class ControlPoint : public engine::Component {
public:
    ENGINE_CLONEABLE(ControlPoint)

    float npcDelay = 1.0f;
    float npcDelayMax = 2.0f;
    float npcDelayMin = 2.0f;

protected:
    void awake() override;
};

}  // namespace game
