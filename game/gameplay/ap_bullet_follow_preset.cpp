/*
 * Calls ScopeStatus(false) on the action camera when there is one and the shot is decisive, then
 * passes every hit on to the base preset.
 */
#include "game/gameplay/ap_bullet_follow_preset.h"

#include "game/gameplay/as_action_camera.h"
#include "game/gameplay/mission_characters.h"

namespace game {

void AP_BulletFollowPreset::TargetHited(engine::GameObject& bullet, engine::GameObject& target,
                                        glm::vec3 point) {
    if (AS_ActionCamera* camera = ActionCam.get();
        camera != nullptr && MissionCharacters::current().isDecisiveShot()) {
        camera->ScopeStatus(false);
    }
    AS_ActionPreset::TargetHited(bullet, target, point);
}

}  // namespace game
