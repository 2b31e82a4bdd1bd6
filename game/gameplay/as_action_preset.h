#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class AS_ActionCamera;

/// The bullet camera's behaviour for the bullet's events; the scene puts the base preset or one of its
/// kinds first on the camera. The bullet calls Shoot when it is created, TargetHited when its flight
/// strikes a character, and OnBulletDestroy when a hit or a contact ends it.
class AS_ActionPreset : public engine::Component {
public:
    engine::Ref<AS_ActionCamera> ActionCam;
    /// The point the feet variant of the approach starts from.
    engine::Ref<engine::Transform> transformPoint;
    float distanceFromBody = 6.0f;
    /// The decisive kill happened.
    bool finished = false;
    /// The camera may approach the victim.
    bool canMoveTowards = false;

    /// The struck part of the last character hit; set by the characters' hit handlers.
    static inline engine::Ref<engine::GameObject> goHit;

    /// Clears the kill flags and takes the scene's bullet camera.
    void Initialize();

    virtual void Shoot(engine::GameObject& bullet);
    /// Eases time back to normal half a game second later.
    virtual void TargetHited(engine::GameObject& bullet, engine::GameObject& target, glm::vec3 point);
    /// Puts the camera back to the scope view unless the shot has left a single enemy or none.
    virtual void OnBulletDestroy();

    /// Moves the camera toward a point above and beside the struck part (or the feet point).
    void LerpCameraToCriminal(float timeToSet, bool useCrimFeet);
    /// Turns `objToRotate` toward `targetPos` by a frame's share of `speed`.
    static void SmoothLook(engine::Transform& objToRotate, glm::vec3 targetPos, float speed);

protected:
    void awake() override;
    void onEnable() override;
    void start() override;
    void onDestroy() override;

private:
    int m_sceneLoadedSubscription = 0;
};

}  // namespace game
