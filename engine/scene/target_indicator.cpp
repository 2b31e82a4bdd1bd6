#include "engine/scene/target_indicator.h"

#include <algorithm>

#include "engine/core/screen.h"
#include "engine/scene/camera.h"

namespace engine::scene {

void TargetIndicator::lateUpdate() {
    Camera* camera = Camera::main();
    if (camera == nullptr) {
        return;
    }
    Transform* aim = target ? target.get() : &transform();
    glm::vec3 p = camera->worldToScreenPoint(aim->position() + offset);
    float w = static_cast<float>(Screen::width());
    float h = static_cast<float>(Screen::height());
    m_onScreen = p.z > 0.0f && p.x >= 0.0f && p.x <= w && p.y >= 0.0f && p.y <= h;
    glm::vec2 at{p.x, p.y};
    if (p.z <= 0.0f) {
        // Behind the camera the projection mirrors; point the other way so the marker stays on the
        // side the target is on.
        at = glm::vec2(w, h) - at;
    }
    if (!m_onScreen) {
        at.x = std::clamp(at.x, edgeMargin, w - edgeMargin);
        at.y = std::clamp(at.y, edgeMargin, h - edgeMargin);
    }
    m_screenPosition = at;
    m_hasPosition = true;
}

}  // namespace engine::scene
