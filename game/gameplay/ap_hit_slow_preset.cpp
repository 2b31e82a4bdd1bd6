/*
 * Cuts to the bullet camera and drops time to 0.02 before the base handler queues the return to
 * normal time.
 */
#include "game/gameplay/ap_hit_slow_preset.h"

#include "game/gameplay/as_action_camera.h"

namespace game {

void AP_HitSlowPreset::TargetHited(engine::GameObject& bullet, engine::GameObject& target, glm::vec3 point) {
    if (AS_ActionCamera* camera = ActionCam.get()) {
        camera->setTarget();
        camera->applySlowTime(kHitTimeScale, 1.0f);
    }
    AS_ActionPreset::TargetHited(bullet, target, point);
}

}  // namespace game
