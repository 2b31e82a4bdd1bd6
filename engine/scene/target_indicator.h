#pragma once

#include <glm/glm.hpp>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace engine::scene {

/// An on-screen marker that points at a target: over it when it is on screen, at the screen edge when it
/// is not. All indicators can be shown or hidden at once (the game hides them during the bullet camera).
class TargetIndicator : public Component {
public:
    ENGINE_CLONEABLE(TargetIndicator)

    /// What the marker points at; the object itself when empty.
    Ref<Transform> target;
    glm::vec3 offset{0.0f, 2.0f, 0.0f};
    Color color = Color::red();
    /// Pixels kept between an off-screen marker and the screen edge.
    float edgeMargin = 40.0f;

    static void setAllVisible(bool visible) { s_allVisible = visible; }
    static bool allVisible() { return s_allVisible; }

    /// Whether a host should draw it now.
    bool shown() const { return s_allVisible && isActiveAndEnabled() && m_hasPosition; }
    /// Pixels from the bottom-left corner of the screen.
    glm::vec2 screenPosition() const { return m_screenPosition; }
    bool onScreen() const { return m_onScreen; }

protected:
    void lateUpdate() override;

private:
    static inline bool s_allVisible = true;
    glm::vec2 m_screenPosition{0.0f};
    bool m_onScreen = false;
    bool m_hasPosition = false;
};

}  // namespace engine::scene
