#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace game {

/// How a menu element comes in.
enum class TransitionType {
    pop = 0,
    slideLeftIn = 1,
    slideRightIn = 2,
    slideUpIn = 3,
    slideDownIn = 4,
    fadeIn = 5
};

/// Plays a menu element's show transition each time it is shown: it pops up from small, slides in
/// from a side, or fades in, back to the place and size the scene gave it.
class UIAnimatorMaster : public engine::Component {
public:
    /// Seconds of the hidden pose's transition.
    static constexpr float kHideSeconds = 0.1f;

    TransitionType myTransitionType = TransitionType::slideUpIn;
    float timeDuration = 0.5f;
    float scaleFactor = 1.0f;
    glm::vec2 initialPosition{0.0f};
    glm::vec2 initialScale{1.0f};

    /// Puts the element in its hidden pose and plays the way in.
    void enable();
    /// Puts the element in its hidden pose.
    void disable();

protected:
    void awake() override;
    void onEnable() override;

private:
    void hiddenPose();
    bool m_remembered = false;
};

}  // namespace game
