/*
 * Describes the armed characters to a component registry by name: their enumerations, their fields
 * and the operations that can be called on them. The one public function hands the local
 * addCriminals to the registry's include, and that step calls the other helpers in turn. Member
 * lists cover the operations that can be exposed as they are; lambdas adapt those that need a
 * fixed argument, a wrapped result or a routine started for the caller.
 */
#include "game/characters/register_criminal_components.h"

#include "engine/content/component_registry.h"
#include "engine/core/game_object.h"
#include "game/characters/criminal.h"
#include "game/characters/enemy.h"
#include "game/characters/enemy_bullet.h"
#include "game/characters/game_layers.h"
#include "game/characters/heli_voice.h"

namespace game {

namespace {

using engine::content::ComponentRegistry;

// Some enumerator names recur: "nothing" is in three of these enumerations, "robbing" and
// "takingHostage" in two, so a name means something only together with its enumeration. Spellings
// differ too: CriminalState has randomlyshooting, CriminalDestinationBehaviour has randomShooting.
void addEnums(ComponentRegistry& registry) {
    registry.enumeration<CriminalState>(
        "CriminalState",
        ENGINE_ENUMERATORS(CriminalState, nothing, takingHostage, robbing, randomlyshooting, findingClearShot,
                           searchingAndAlert, runningAway, shootingPlayer, killingCitizen));
    registry.enumeration<CriminalDestinationBehaviour>(
        "CriminalDestinationBehaviour",
        ENGINE_ENUMERATORS(CriminalDestinationBehaviour, randomShooting, takingHostage, robbing, endGame,
                           randomShootingAtSomething, nothing));
    registry.enumeration<CriminalBehaviourAfterRobbingCitizen>(
        "CriminalBehaviourAfterRobbingCitizen",
        ENGINE_ENUMERATORS(CriminalBehaviourAfterRobbingCitizen, runAway, killCitizen));
    registry.enumeration<WeaponType>(
        "WeaponType", ENGINE_ENUMERATORS(WeaponType, nothing, bat, gun, assaultRifle, sniperGun));
}

void addCriminal(ComponentRegistry& registry) {
    // getFiringTarget hands its result out wrapped in an engine::Ref. The two shooting operations
    // share one C++ name: "fireBullet" calls it without an argument and "fireBurst" passes true,
    // so a caller picks by name and supplies no flag.
    registry.type<Criminal>("Criminal")
        .base<NPC>()
        .fields(ENGINE_MEMBERS(
            Criminal, myCriminalState, criminalBehaviour, myWeaponType, criminalBehaviourAfterRobbing,
            bulletTemplate, weapons, gunPoint, gunPointSniper, navElement, laserMat, laserLineRenderer,
            laserPointObj, canUpdateLaser, noLaserObj, lineLength, playerCam, laserInstancePoint,
            aimingOffset, laserPosAlreadySet, criminalShadow, _refGameObj, _refPosition, _justKilledThis,
            _newShadowPosSet, criminalReactionTimeWhenShotAt, criminalDoesBehaviourForTime,
            randomShootingAimingTimeMin, randomShootingAimingTimeMax, bulletDamage, doesDuckRandomly, player,
            firingAt, isArmedWithBigGun, shootAnimName, aimAnimationName, visionRadius, visionDistance,
            searchAnimationTime))
        .routines(ENGINE_MEMBERS(Criminal, playerShotAtYou))
        .methods(ENGINE_MEMBERS(Criminal, checkIfBulletLandedCloseEnough))
        .routines(ENGINE_MEMBERS(Criminal, moveToGetClearShotOfPlayer, doActionAfterTime, runAwayAfterTime,
                                 startShootingAtPlayer))
        .method("getFiringTarget",
                [](Criminal& c) { return engine::Ref<engine::GameObject>(c.getFiringTarget()); })
        .methods(ENGINE_MEMBERS(Criminal, getFiringRate, assignWeapons, customLookAt,
                                playAppropriateAnimation, runSearchAnimation, runShootAnimation))
        .method("fireBullet", [](Criminal& c) { c.fireBullet(); })
        .method("fireBurst", [](Criminal& c) { c.fireBullet(true); });
}

void addEnemyFire(ComponentRegistry& registry) {
    registry.type<EnemyBullet>("EnemyBullet")
        .fields(ENGINE_MEMBERS(EnemyBullet, fireSoundClip, fireSource, bulletVelocity, maxVariance,
                               damagedone, tempVelo))
        .method("fireBulletToTargetWithDelay",
                [](EnemyBullet& b, glm::vec3 start, glm::vec3 end, float variancePercentage, float delay,
                   int damage) {
                    // Calling the member only creates the routine; startRoutine on the bullet sets
                    // it going, so the delay runs inside the routine and the operation itself
                    // returns nothing. The last argument is fixed to nullptr here and is not
                    // offered to callers.
                    b.startRoutine(b.fireBulletToTargetWithDelay(start, end, variancePercentage, delay,
                                                                 damage, nullptr));
                })
        .methods(ENGINE_MEMBERS(EnemyBullet, launched));
    // Enemy and HeliVoice expose fields alone: no operations and no registered base.
    registry.type<Enemy>("Enemy").fields(ENGINE_MEMBERS(
        Enemy, GravityMult, Slip, fallvelocity, moveDirection, Myself, Speed, targetPosition, timethink,
        RunPose, IdlePose, state, myAnim, characterController, DistanceToGround, isGrounded));
    registry.type<HeliVoice>("HeliVoice").fields(ENGINE_MEMBERS(HeliVoice, audioSource));
}

void addCriminals(ComponentRegistry& registry) {
    // Takes no registry, unlike the three steps after it: the layers are named outside the
    // registry.
    GameLayers::define();
    // Stays ahead of addCriminal, so the enumerations are already known when the fields of
    // Criminal are listed.
    addEnums(registry);
    addCriminal(registry);
    addEnemyFire(registry);
}

}  // namespace

void registerCriminalComponents(ComponentRegistry& registry) {
    // Passes the function itself instead of calling it, which leaves the registry to decide
    // whether it still has to run.
    registry.include(&addCriminals);
}

}  // namespace game
