/*
 * Swings the object's yaw along a sine around the angles captured at start.
 */
#include "game/menus/menu_camera_panorama.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace game {

void MenuCameraPanorama::start() {
    m_baseAngles = transform().localEulerAngles();
}

void MenuCameraPanorama::update() {
    m_time += engine::Time::deltaTime();
    // With the defaults, 6 of 24 seconds gives a quarter cycle, so +4 degrees; a zero or negative
    // period holds the base angles.
    const float phase = periodSeconds > 0.0f ? m_time / periodSeconds * glm::two_pi<float>() : 0.0f;
    glm::vec3 angles = m_baseAngles;
    angles.y += swingDegrees * std::sin(phase);
    transform().setLocalEulerAngles(angles);
}

}  // namespace game
