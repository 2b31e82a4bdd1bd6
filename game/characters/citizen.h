#pragma once

#include <cstdint>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/routine.h"
#include "game/characters/npc.h"

namespace engine {
class Transform;
}

namespace game {

/// What a citizen is doing.
enum class CitizenState : std::int32_t {
    nothing = 0,
    runningScaredToPoint = 1,
    runningScaredInArea = 2,
    takenHostage = 3,
    beingRobbed = 4,
};

/// A civilian walking the mission's streets. Its death, by the player's bullet or a criminal's hand,
/// loses the mission at once. It panics at shots and at a random shooter's spree, and is the victim of
/// hostage-takers and robbers.
class Citizen : public NPC {
public:
    CitizenState myCitizenState = CitizenState::nothing;
    /// Panic towards a random scare point instead of a fixed one.
    bool doesFollowRandomRunAwayPath = false;
    /// The scare point used when not random.
    int fixedRunAwayPathNumber = 0;

    void OnHit(const engine::physics::RaycastHit& hit, AS_Bullet& bullet) override;
    /// The player's bullet, of `damage` and facing `bulletRotation`, struck the body part of `hit`.
    void hitByBullet(const engine::physics::RaycastHit& hit, int damage, glm::quat bulletRotation);

    /// Stops every routine and the walk, while alive.
    void stopStuff();
    /// A hostage-taker holds the citizen pressed against its front right.
    void takeYouselfHostage(engine::Transform& criminal);
    /// A robber holds the citizen at gunpoint, 4 units in front of it.
    void surrenderYourself(engine::Transform& criminal);
    /// A criminal kills the citizen; its own state picks the death and the mission's end message.
    void killCitizen(bool isHostage);
    /// After `time` seconds, runs to the nearest scare point.
    engine::Routine runAwayAfterTime(float time);
    /// After `time` seconds, runs to a scare point chosen by the citizen's settings.
    engine::Routine runInCircles(float time);
    /// `left` when the bullet's rotation is less than 120 degrees from the citizen's, else `front`.
    BulletDirection getBulletDirection(const AS_Bullet& bullet) const;
    BulletDirection getBulletDirection(glm::quat bulletRotation) const;
    /// The death clip for the struck body part and the bullet's direction.
    void playAppropriateAnimation(const std::string& name, BulletDirection direction);
    /// Shows the blood spray at `pos` under `newFather`, when blood is switched on.
    void playBloodEffectOnThisPosition(glm::vec3 pos, engine::Transform* newFather);
    void playHostageDeathAnimation();
    void playRobbingDeathAnimation();
    /// A random death clip, or none.
    void playRandomDeathAnimation();

private:
    void crossFade(const std::string& clip, float fade);
};

}  // namespace game
