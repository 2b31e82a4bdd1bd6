#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/gameplay/driving_interface.h"

namespace game {

/// The driving heads-up display: the car's health bar, the zombies run down, the time left and an
/// arrow towards the next living zombie. It hides the touch driving controls until the mission starts.
class DrivingLevelUIHandler : public engine::Component, public DrivingInterface {
public:
    /// Not written: the speed is not shown.
    engine::Ref<engine::ui::Text> speedText;
    engine::Ref<engine::ui::Image> healthBar;
    engine::Ref<engine::ui::Text> zombiesKilled;
    engine::Ref<engine::ui::Text> timeString;
    engine::Ref<engine::ui::Image> directionArrow;
    /// Not used.
    engine::Ref<engine::physics::Rigidbody> _carRigidBody;

    /// The touch driving controls; the object named "EasyTouchControlDriver" when not set.
    engine::GameObject* easyTouchDriverCvas() const override { return m_easyTouchDriverCvas.get(); }
    void setEasyTouchDriverCvas(engine::GameObject* controls) { m_easyTouchDriverCvas = controls; }

    /// Degrees the arrow turns on screen (counter-clockwise) to point from the car's heading at `target`.
    static float arrowAngle(const engine::Transform& car, glm::vec3 target);

protected:
    void awake() override;
    void update() override;
    void remapReferences(const engine::CloneMap& map) override;

private:
    engine::Ref<engine::GameObject> m_easyTouchDriverCvas;
    engine::tween::Tween m_healthTween;
    engine::tween::Tween m_arrowTween;
};

}  // namespace game
