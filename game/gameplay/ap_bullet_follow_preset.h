#pragma once

#include "game/gameplay/as_action_preset.h"

namespace game {

/// A preset that hides the scope and the interface when the decisive shot strikes its target.
class AP_BulletFollowPreset : public AS_ActionPreset {
public:
    void TargetHited(engine::GameObject& bullet, engine::GameObject& target, glm::vec3 point) override;
};

}  // namespace game
