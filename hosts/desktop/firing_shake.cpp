#include "hosts/desktop/firing_shake.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace hosts::desktop {

glm::vec2 FiringShake::offset(float sinceShot) const {
    if (!m_enabled || sinceShot < 0.0f || sinceShot >= kSeconds) {
        return glm::vec2(0.0f);
    }
    const float left = 1.0f - sinceShot / kSeconds;
    const float strength = kDegrees * left * left;
    return {strength * (0.6f + 0.4f * std::cos(sinceShot * 40.0f)), strength * std::sin(sinceShot * 55.0f)};
}

glm::mat4 FiringShake::apply(const glm::mat4& view, float sinceShot) const {
    const glm::vec2 o = offset(sinceShot);
    if (o == glm::vec2(0.0f)) {
        return view;
    }
    // Turned in the camera's own frame: up about its X axis, sideways about its Y axis.
    return glm::rotate(glm::mat4(1.0f), glm::radians(-o.x), glm::vec3(1, 0, 0)) *
           glm::rotate(glm::mat4(1.0f), glm::radians(o.y), glm::vec3(0, 1, 0)) * view;
}

}  // namespace hosts::desktop
