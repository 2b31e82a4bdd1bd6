#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace game {

/// The menu camera's idle look around: a slow swing left and right of the way it faces.
class MenuCameraPanorama : public engine::Component {
public:
    float swingDegrees = 4.0f;
    float periodSeconds = 24.0f;

protected:
    void start() override;
    void update() override;

private:
    glm::vec3 m_baseAngles{0.0f};
    float m_time = 0.0f;
};

}  // namespace game
