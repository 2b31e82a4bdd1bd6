#pragma once

#include "game/gameplay/as_action_preset.h"

namespace game {

/// A preset that cuts to the bullet camera and nearly stops time for a real second at every hit.
class AP_HitSlowPreset : public AS_ActionPreset {
public:
    static constexpr float kHitTimeScale = 0.02f;

    void TargetHited(engine::GameObject& bullet, engine::GameObject& target, glm::vec3 point) override;
};

}  // namespace game
