#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace game {

/// A simple trailing camera: it eases towards a point behind and above its target and turns to look at
/// a point above the target, every frame.
class CarSmoothFollow : public engine::Component {
public:
    ENGINE_CLONEABLE(CarSmoothFollow)

    engine::Ref<engine::Transform> followTarget;
    float distanceToTarget = 10.0f;
    float heightOffset = 10.0f;
    float rotationDamp = 5.0f;
    float positionDamp = 5.0f;
    float yPosOffset = 5.0f;

protected:
    void lateUpdate() override;
    void remapReferences(const engine::CloneMap& map) override { followTarget = map.map(followTarget); }
};

}  // namespace game
