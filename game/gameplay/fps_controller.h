#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/physics/character_motor.h"
#include "engine/scene/camera.h"

namespace game {

class Gun;
class GunHanddle;

/// The first-person aim controller on the player object: it turns the view from the aim input with
/// smoothing, recoil kicks and pitch limits, walks the character motor from the move input, bobs the view
/// camera while walking, and lets the aim wander a little (breathing) when the scope is up. How much it
/// wanders follows the rifle's stability; the stability power-up holds it nearly still.
class FPSController : public engine::Component {
public:
    ENGINE_CLONEABLE(FPSController)

    // Settings ------------------------------------------------------------------------------------
    /// Degrees of target turn per unit of aim input.
    float sensitivityX = 15.0f;
    float sensitivityY = 15.0f;
    /// Multipliers the rifle writes (lower while zoomed).
    float sensitivityXMult = 1.0f;
    float sensitivityYMult = 1.0f;
    float minimumX = -360.0f;
    float maximumX = 360.0f;
    float minimumY = -60.0f;
    float maximumY = 60.0f;
    /// Smoothing divisor: the view covers 1/delayMouse of the remaining turn per frame.
    float delayMouse = 3.0f;
    /// Offers the aim wander; off keeps the view perfectly still without input.
    bool aimWander = true;
    /// Wander amplitudes (0.3 when the rifle is weaker than the mission asks).
    float noiseX = 0.1f;
    float noiseY = 0.1f;
    float generalBreathingReduction = 0.1f;
    /// The stability the wander follows (the rifle's, or 1000 during the stability power-up).
    float zoomStability = 1.0f;
    /// Share of the wander applied; moves a tenth of the way to its target each frame.
    float breathHolderVal = 0.0f;
    float breathHolderValtarget = 1.0f;

    // References ----------------------------------------------------------------------------------
    engine::Ref<engine::physics::CharacterMotor> motor;
    /// The view camera; the first camera among the children when unset. Carries the outline switch.
    engine::Ref<engine::scene::Camera> FPSCamera;
    /// The object aiming turns; the controller's own object when unset.
    engine::Ref<engine::GameObject> FPSmain;
    /// The camera that draws the rifle model over the scene.
    engine::Ref<engine::scene::Camera> GunView;
    engine::Ref<Gun> gunReference;
    engine::Ref<GunHanddle> myGunHandle;

    // State ---------------------------------------------------------------------------------------
    float rotationX = 0.0f;
    float rotationY = 0.0f;
    float rotationXtemp = 0.0f;
    float rotationYtemp = 0.0f;
    /// Recoil kick in degrees, added to the pitch; fades to 95 % per frame.
    float stunY = 0.0f;
    glm::vec2 mouseDirection{0.0f};
    glm::vec3 direction{0.0f};
    /// Last change of the view camera's world angles.
    glm::vec3 rotationDif{0.0f};
    glm::vec3 lastRotation{0.0f};
    glm::vec3 localCameraPositionTemp{0.0f};
    glm::quat localCameraRotationTemp{1.0f, 0.0f, 0.0f, 0.0f};
    /// Current wander offsets, added to the turn targets each frame.
    float noisedeltaX = 0.0f;
    float noisedeltaY = 0.0f;

    /// Sets the stability the wander follows and its amplitudes for the selected mission.
    void ChangeStablity(float newStability);
    bool Noise() const { return m_noise; }
    /// The rifle asks for the wander while zoomed; without the aim wander it stays off.
    void setNoise(bool noise) { m_noise = aimWander && noise; }
    void Holdbreath(float val);
    void Stun(float val) { stunY = val; }
    /// Shows or hides the rifle model (the camera that draws it).
    void HideGun(bool visible);
    void Aim(glm::vec2 aimDirection) { mouseDirection = aimDirection; }
    /// Walks the motor along the input (x sideways, z forwards), turned by the view's yaw.
    void Move(glm::vec3 directionVector);
    void Jump(bool jump);
    void Boost(float mult);

protected:
    void start() override;
    void update() override;
    void fixedUpdate() override;

private:
    void updateWander();
    float controllerSpeed() const;

    bool m_noise = false;
    glm::quat m_startRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace game
