#pragma once

#include <glm/glm.hpp>

namespace hosts::desktop {

/// The view's jolt as the rifle fires: a kick up and a quick shudder from side to side that dies away
/// within a quarter of a second. Players who dislike it turn it off (the "cameraShake" desktop setting).
class FiringShake {
public:
    static constexpr float kSeconds = 0.25f;
    static constexpr float kDegrees = 1.2f;

    explicit FiringShake(bool enabled = true) : m_enabled(enabled) {}
    bool enabled() const { return m_enabled; }

    /// Degrees turned up and to the side `sinceShot` seconds after a shot; none when off, before the
    /// shot or once it has died away.
    glm::vec2 offset(float sinceShot) const;
    /// A camera's view matrix turned by the shake.
    glm::mat4 apply(const glm::mat4& view, float sinceShot) const;

private:
    bool m_enabled;
};

}  // namespace hosts::desktop
