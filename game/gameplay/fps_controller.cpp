/*
 * Turns aim input into a smoothed view rotation and move input into motor commands. Aim only
 * stores the input; each update adds it to the turn targets, eases the actual angles towards them
 * and writes the result to the aimed object. fixedUpdate sets the view camera's local pose
 * separately for the walking bob. Both build on poses that start records, so start has to run
 * before them.
 */
#include "game/gameplay/fps_controller.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/rigidbody.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/gun.h"
#include "game/gameplay/gun_handdle.h"

namespace game {

namespace {

// An angle brought back into one turn, then clamped.
float clampAngle(float angle, float minimum, float maximum) {
    // One turn at most is added or removed: -400 becomes -40, while 800 only comes down to 440 and
    // then ends at the maximum.
    if (angle < -360.0f) {
        angle += 360.0f;
    }
    if (angle > 360.0f) {
        angle -= 360.0f;
    }
    return std::clamp(angle, minimum, maximum);
}

// The change between two Euler readings, taken the short way round so crossing 0/360 is no jolt.
glm::vec3 angleChange(glm::vec3 now, glm::vec3 before) {
    glm::vec3 d = now - before;
    for (int i = 0; i < 3; ++i) {
        // The remainder lies between -180 and 180, so going from 359 to 1 gives -358 and then 2.
        d[i] = std::remainder(d[i], 360.0f);
    }
    return d;
}

bool isTutorialScene(const std::string& name) {
    return name == "1-Tutorial-1" || name == "1-Tutorial-2" || name == "1-Tutorial-3";
}

}  // namespace

void FPSController::start() {
    if (!FPSCamera) {
        FPSCamera = getComponentInChildren<engine::scene::Camera>(true);
    }
    if (FPSCamera) {
        // The resting pose is taken once, and fixedUpdate adds its offset to this copy, so the bob
        // does not pile up from step to step.
        localCameraPositionTemp = FPSCamera->transform().localPosition();
        localCameraRotationTemp = FPSCamera->transform().localRotation();
    }
    myGunHandle = getComponent<GunHanddle>();
    gunReference = engine::Engine::current().findObjectOfType<Gun>();
    motor = getComponent<engine::physics::CharacterMotor>();
    if (auto* body = getComponent<engine::physics::Rigidbody>()) {
        body->setFreezeRotation(true);
    }
    // The aim is built on the pose the controller starts with; building it on the pose it writes
    // itself would turn the view further every frame.
    m_startRotation = transform().localRotation();
}

void FPSController::update() {
    const float dt = engine::Time::deltaTime();
    if (motor) {
        // Draws the boost back to 1 over time: a boost of 3 with a frame of 0.02 seconds becomes
        // 2.96.
        motor->boostMults += (1.0f - motor->boostMults) * dt;
    }
    stunY -= stunY / 20.0f;

    breathHolderVal += (breathHolderValtarget - breathHolderVal) * 0.1f;
    updateWander();
    rotationXtemp += mouseDirection.x * sensitivityX * sensitivityXMult + noisedeltaX * breathHolderVal;
    rotationYtemp += mouseDirection.y * sensitivityY * sensitivityYMult + noisedeltaY * breathHolderVal;

    // The step follows the time scale, so a scale of 0 holds the view still. With delayMouse 3 and
    // 9 degrees left to turn, a frame covers 3 degrees at scale 1 and 1.5 at half speed.
    const float scale = engine::Time::timeScale();
    rotationX += (rotationXtemp - rotationX) / delayMouse * scale;
    rotationY += (rotationYtemp - rotationY) / delayMouse * scale;
    // Angle and target are cleared together; a target left near 360 would make the view spin a
    // whole turn to catch up.
    if (rotationX >= 360.0f || rotationX <= -360.0f) {
        rotationX = 0.0f;
        rotationXtemp = 0.0f;
    }
    rotationX = clampAngle(rotationX, minimumX, maximumX);
    rotationY = clampAngle(rotationY, minimumY, maximumY);
    // The target is limited as well, so input pushed past the limit is not stored up and turning
    // back takes effect at once.
    rotationYtemp = clampAngle(rotationYtemp, minimumY, maximumY);

    const glm::quat yaw = glm::angleAxis(glm::radians(rotationX), glm::vec3(0.0f, 1.0f, 0.0f));
    // The kick is added after the limits, so recoil can pass the pitch limit without altering
    // rotationY.
    const glm::quat pitch = glm::angleAxis(glm::radians(rotationY + stunY), glm::vec3(-1.0f, 0.0f, 0.0f));
    // The turn is built on the controller's starting pose under its parent, so a rig placed facing
    // any way keeps facing that way.
    const engine::Transform* parent = transform().parent();
    const glm::quat base = parent != nullptr ? parent->rotation() * m_startRotation : m_startRotation;
    engine::GameObject& aimed = FPSmain ? *FPSmain : gameObject();
    // Yaw comes before pitch, so the pitch turns about the already yawed side axis; the other
    // order would tilt the horizon.
    aimed.transform().setRotation(base * yaw * pitch);

    if (FPSCamera) {
        const glm::vec3 angles = FPSCamera->transform().eulerAngles();
        // The rifle adds this change to its resting angles to sway behind the view.
        rotationDif = angleChange(angles, lastRotation);
        lastRotation = angles;
    }
}

void FPSController::updateWander() {
    if (!m_noise) {
        noisedeltaX = 0.0f;
        noisedeltaY = 0.0f;
        return;
    }
    // While aim input arrives the offsets keep their last values, and update still adds them.
    if (mouseDirection != glm::vec2(0.0f)) {
        return;
    }
    const float dt = engine::Time::deltaTime();
    const float t = engine::Time::time();
    // A stability of 0 would divide by zero; the weakest rifle still breathes like stability 1.
    const float stability = std::max(zoomStability, 1.0f);
    if (stability < 98.0f) {
        // Higher stability slows the chase after the wavering target. With the default reduction
        // of 0.1, stability 10 closes the gap at a rate of 2.5 per second, and stability 1000 in
        // the other branch at 0.002.
        const float divisor = 0.4f * stability;
        noisedeltaX += dt * (noiseX * 0.5f * std::cos(t) * engine::Random::range(-0.6f, 1.0f) - noisedeltaX) /
                       divisor / generalBreathingReduction;
        noisedeltaY += dt * (noiseY * 0.5f * std::sin(t) * engine::Random::range(-0.4f, 0.6f) - noisedeltaY) /
                       divisor / generalBreathingReduction;
    } else {
        const float divisor = 5.0f * stability;
        noisedeltaX += dt * (noiseX * 0.5f * std::cos(t) * engine::Random::range(-0.4f, 0.8f) - noisedeltaX) /
                       divisor / generalBreathingReduction;
        noisedeltaY += dt * (noiseY * 0.5f * std::sin(t) * engine::Random::range(-0.2f, 0.4f) - noisedeltaY) /
                       divisor / generalBreathingReduction;
    }
}

float FPSController::controllerSpeed() const {
    if (!motor) {
        return 0.0f;
    }
    auto* controller = motor->gameObject().getComponent<engine::physics::CharacterController>();
    return controller ? glm::length(controller->velocity()) : 0.0f;
}

void FPSController::fixedUpdate() {
    if (!FPSCamera) {
        return;
    }
    // Halved speed picks the bob: above 6 the fast one, above 2 the slow one. Otherwise f stays 0,
    // so the sine is 0 and the cosine 1, and the camera rests 0.3 above its recorded position.
    const float s = 0.5f * controllerSpeed();
    float f = 0.0f;
    float a = 1.0f;
    if (s > 3.0f) {
        f = 1.8f;
        a = 2.0f;
    } else if (s > 1.0f) {
        f = 1.0f;
    }
    const float clock = engine::Time::time();
    engine::Transform& camera = FPSCamera->transform();
    camera.setLocalPosition(localCameraPositionTemp + glm::vec3(a * 0.2f * std::sin(5.0f * f * clock),
                                                                a * 0.3f * std::cos(10.0f * f * clock),
                                                                0.0f));
    camera.setLocalRotation(localCameraRotationTemp);
}

void FPSController::ChangeStablity(float newStability) {
    zoomStability = newStability;
    float amplitude = 0.1f;
    GameController* mission = GameController::Instance();
    // The rifle's own stability is compared with the mission's, not newStability, so a temporary
    // boost leaves the amplitude as it was.
    Gun* rifle = myGunHandle && myGunHandle->CurrentGun ? myGunHandle->CurrentGun.get() : gunReference.get();
    if (mission != nullptr && mission->currentLevelMeta && rifle != nullptr &&
        mission->currentLevelMeta->MyStats().stability > rifle->stability) {
        amplitude = 0.3f;
    }
    if (isTutorialScene(engine::Engine::current().activeScene().name())) {
        amplitude = 0.1f;
    }
    noiseX = amplitude;
    noiseY = amplitude;
}

void FPSController::Holdbreath(float val) {
    breathHolderValtarget = val;
    // Restarting from 0 brings the wander in gradually: with a target of 1 the share goes 0.1,
    // 0.19, 0.271 over the first frames.
    breathHolderVal = 0.0f;
}

void FPSController::HideGun(bool visible) {
    if (GunView) {
        GunView->setEnabled(visible);
    }
}

void FPSController::Move(glm::vec3 directionVector) {
    direction = directionVector;
    glm::vec3 move(0.0f);
    const float length = glm::length(directionVector);
    // A zero input skips the division by its length and still reaches the motor, which stops it.
    // Other lengths are capped at 1 and squared for finer slow walking: 0.5 gives 0.25. Only the
    // yaw is applied, so looking up or down does not tilt the movement.
    if (length > 0.0f) {
        const float scaled = std::min(1.0f, length);
        move = directionVector / length * (scaled * scaled);
        const engine::GameObject& aimed = FPSmain ? *FPSmain : gameObject();
        const float yaw = aimed.transform().eulerAngles().y;
        move = glm::angleAxis(glm::radians(yaw), glm::vec3(0.0f, 1.0f, 0.0f)) * move;
    }
    if (motor) {
        motor->inputMoveDirection = move;
    }
}

void FPSController::Jump(bool jump) {
    if (motor) {
        motor->inputJump = jump;
    }
}

void FPSController::Boost(float mult) {
    if (motor) {
        motor->boostMults = mult;
    }
}

}  // namespace game
