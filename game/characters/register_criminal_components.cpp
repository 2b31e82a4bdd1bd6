/*
 * Makes the criminal, the enemy bullet, the wandering figure and the helicopter sound reachable by
 * name through the component registry, so that data can set their fields and the automation driver
 * can call their operations. Enumerations go in first, then the types whose fields hold them, each
 * type built as one chain of calls on the registry. Most fields and operations are bound straight
 * to members. Lambdas stand in where a member's own form does not suit a caller from outside:
 * routines that must be started, arguments fixed in advance, and a sound clip that is exchanged as
 * a path.
 */
#include "game/characters/register_criminal_components.h"

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/content/component_registry.h"
#include "engine/content/resources.h"
#include "engine/core/game_object.h"
#include "game/characters/criminal.h"
#include "game/characters/enemy.h"
#include "game/characters/enemy_bullet.h"
#include "game/characters/game_layers.h"
#include "game/characters/heli_voice.h"

namespace game {

namespace {

using engine::content::AssetRef;
using engine::content::ComponentRegistry;
using Clip = std::shared_ptr<const engine::audio::AudioClip>;

// Sound fields are written as resource paths and read back as the path the clip was loaded from.
Clip clipAt(const AssetRef& ref) {
    // An empty reference means no sound: it gives a null clip without asking Resources to load
    // anything, and pathOf turns that null back into an empty reference, so an unset field
    // survives being read and written again.
    return ref.empty() ? nullptr : engine::content::Resources::load<engine::audio::AudioClip>(ref.path);
}

// The inverse of clipAt. The path comes from the clip itself, so the component needs no second
// field to remember what was assigned.
AssetRef pathOf(const Clip& clip) {
    return clip != nullptr ? AssetRef{clip->resourcePath()} : AssetRef{};
}

// Gives the enumerators used by the criminal's fields their text names. Each pair carries its own
// value, so the order of the entries is free, but an enumerator added to one of these enums has no
// name here until it gets an entry too.
void registerEnums(ComponentRegistry& registry) {
    registry.enumeration<CriminalState>("CriminalState",
                                        {{"nothing", CriminalState::nothing},
                                         {"takingHostage", CriminalState::takingHostage},
                                         {"robbing", CriminalState::robbing},
                                         {"randomlyshooting", CriminalState::randomlyshooting},
                                         {"findingClearShot", CriminalState::findingClearShot},
                                         {"searchingAndAlert", CriminalState::searchingAndAlert},
                                         {"runningAway", CriminalState::runningAway},
                                         {"shootingPlayer", CriminalState::shootingPlayer},
                                         {"killingCitizen", CriminalState::killingCitizen}});
    // The names "nothing", "robbing" and "takingHostage" also occur in CriminalState. They are
    // told apart by the enumeration they are registered under, so a name alone does not identify a
    // value.
    registry.enumeration<CriminalDestinationBehaviour>(
        "CriminalDestinationBehaviour",
        {{"randomShooting", CriminalDestinationBehaviour::randomShooting},
         {"takingHostage", CriminalDestinationBehaviour::takingHostage},
         {"robbing", CriminalDestinationBehaviour::robbing},
         {"endGame", CriminalDestinationBehaviour::endGame},
         {"randomShootingAtSomething", CriminalDestinationBehaviour::randomShootingAtSomething},
         {"nothing", CriminalDestinationBehaviour::nothing}});
    registry.enumeration<CriminalBehaviourAfterRobbingCitizen>(
        "CriminalBehaviourAfterRobbingCitizen",
        {{"runAway", CriminalBehaviourAfterRobbingCitizen::runAway},
         {"killCitizen", CriminalBehaviourAfterRobbingCitizen::killCitizen}});
    // Here "nothing" is the unarmed choice, a real entry of the list, so a criminal without a
    // weapon can be written out by name like the others.
    registry.enumeration<WeaponType>("WeaponType", {{"nothing", WeaponType::nothing},
                                                    {"bat", WeaponType::bat},
                                                    {"gun", WeaponType::gun},
                                                    {"assaultRifle", WeaponType::assaultRifle},
                                                    {"sniperGun", WeaponType::sniperGun}});
}

// Binds Criminal on top of NPC, which has to be in the registry already. Operations that return a
// routine are wrapped in lambdas which hand it to the criminal's own startRoutine. The caller
// therefore gets nothing back and does not wait for the work to end, and the routine belongs to
// that criminal. The firing target is wrapped in an engine reference instead of being handed out
// as it is. Two names, fireBullet and fireBurst, lead to the same member: the first leaves its
// argument at the default, the second passes true.
void registerCriminal(ComponentRegistry& registry) {
    registry.type<Criminal>("Criminal")
        .base<NPC>()
        .field("myCriminalState", &Criminal::myCriminalState)
        .field("criminalBehaviour", &Criminal::criminalBehaviour)
        .field("myWeaponType", &Criminal::myWeaponType)
        .field("criminalBehaviourAfterRobbing", &Criminal::criminalBehaviourAfterRobbing)
        .field("bulletTemplate", &Criminal::bulletTemplate)
        .field("weapons", &Criminal::weapons)
        .field("gunPoint", &Criminal::gunPoint)
        .field("gunPointSniper", &Criminal::gunPointSniper)
        .field("navElement", &Criminal::navElement)
        .field("laserMat", &Criminal::laserMat)
        .field("laserLineRenderer", &Criminal::laserLineRenderer)
        .field("laserPointObj", &Criminal::laserPointObj)
        .field("canUpdateLaser", &Criminal::canUpdateLaser)
        .field("noLaserObj", &Criminal::noLaserObj)
        .field("lineLength", &Criminal::lineLength)
        .field("playerCam", &Criminal::playerCam)
        .field("laserInstancePoint", &Criminal::laserInstancePoint)
        .field("aimingOffset", &Criminal::aimingOffset)
        .field("laserPosAlreadySet", &Criminal::laserPosAlreadySet)
        .field("criminalShadow", &Criminal::criminalShadow)
        .field("_refGameObj", &Criminal::_refGameObj)
        .field("_refPosition", &Criminal::_refPosition)
        .field("_justKilledThis", &Criminal::_justKilledThis)
        .field("_newShadowPosSet", &Criminal::_newShadowPosSet)
        .field("criminalReactionTimeWhenShotAt", &Criminal::criminalReactionTimeWhenShotAt)
        .field("criminalDoesBehaviourForTime", &Criminal::criminalDoesBehaviourForTime)
        .field("randomShootingAimingTimeMin", &Criminal::randomShootingAimingTimeMin)
        .field("randomShootingAimingTimeMax", &Criminal::randomShootingAimingTimeMax)
        .field("bulletDamage", &Criminal::bulletDamage)
        .field("doesDuckRandomly", &Criminal::doesDuckRandomly)
        .field("player", &Criminal::player)
        .field("firingAt", &Criminal::firingAt)
        .field("isArmedWithBigGun", &Criminal::isArmedWithBigGun)
        .field("shootAnimName", &Criminal::shootAnimName)
        .field("aimAnimationName", &Criminal::aimAnimationName)
        .field("visionRadius", &Criminal::visionRadius)
        .field("visionDistance", &Criminal::visionDistance)
        .field("searchAnimationTime", &Criminal::searchAnimationTime)
        .method("playerShotAtYou",
                [](Criminal& c, glm::vec3 firePosition) { c.startRoutine(c.playerShotAtYou(firePosition)); })
        .method("checkIfBulletLandedCloseEnough", &Criminal::checkIfBulletLandedCloseEnough)
        .method("moveToGetClearShotOfPlayer",
                [](Criminal& c) { c.startRoutine(c.moveToGetClearShotOfPlayer()); })
        .method("doActionAfterTime",
                [](Criminal& c, float time) { c.startRoutine(c.doActionAfterTime(time)); })
        .method("runAwayAfterTime", [](Criminal& c, float time) { c.startRoutine(c.runAwayAfterTime(time)); })
        .method("startShootingAtPlayer",
                [](Criminal& c, float delay) { c.startRoutine(c.startShootingAtPlayer(delay)); })
        .method("getFiringTarget",
                [](Criminal& c) { return engine::Ref<engine::GameObject>(c.getFiringTarget()); })
        .method("getFiringRate", &Criminal::getFiringRate)
        .method("assignWeapons", &Criminal::assignWeapons)
        .method("customLookAt", &Criminal::customLookAt)
        .method("playAppropriateAnimation", &Criminal::playAppropriateAnimation)
        .method("runSearchAnimation", &Criminal::runSearchAnimation)
        .method("runShootAnimation", &Criminal::runShootAnimation)
        .method("fireBullet", [](Criminal& c) { c.fireBullet(); })
        .method("fireBurst", [](Criminal& c) { c.fireBullet(true); });
}

void registerEnemyFire(ComponentRegistry& registry) {
    // The clip is held as a shared pointer while the registry deals in paths, so fireSoundClip is
    // bound through a setter and a getter built on clipAt and pathOf. Assigning a path loads the
    // clip at that moment, and assigning an empty one clears it.
    registry.type<EnemyBullet>("EnemyBullet")
        .field(
            "fireSoundClip", [](EnemyBullet& b, AssetRef path) { b.fireSoundClip = clipAt(path); },
            [](const EnemyBullet& b) { return pathOf(b.fireSoundClip); })
        .field("fireSource", &EnemyBullet::fireSource)
        .field("bulletVelocity", &EnemyBullet::bulletVelocity)
        .field("maxVariance", &EnemyBullet::maxVariance)
        .field("damagedone", &EnemyBullet::damagedone)
        .field("tempVelo", &EnemyBullet::tempVelo)
        .method("fireBulletToTargetWithDelay",
                [](EnemyBullet& b, glm::vec3 start, glm::vec3 end, float variancePercentage, float delay,
                   int damage) {
                    // The caller supplies five values and the sixth argument is always null here.
                    // The bullet runs the routine itself, so the call returns at once and the
                    // delay passes inside the routine.
                    b.startRoutine(b.fireBulletToTargetWithDelay(start, end, variancePercentage, delay,
                                                                 damage, nullptr));
                })
        .method("launched", &EnemyBullet::launched);
    // Only fields are exposed for this type: its state can be read and set by name, but no
    // operation can be called on it through the registry.
    registry.type<Enemy>("Enemy")
        .field("GravityMult", &Enemy::GravityMult)
        .field("Slip", &Enemy::Slip)
        .field("fallvelocity", &Enemy::fallvelocity)
        .field("moveDirection", &Enemy::moveDirection)
        .field("Myself", &Enemy::Myself)
        .field("Speed", &Enemy::Speed)
        .field("targetPosition", &Enemy::targetPosition)
        .field("timethink", &Enemy::timethink)
        .field("RunPose", &Enemy::RunPose)
        .field("IdlePose", &Enemy::IdlePose)
        .field("state", &Enemy::state)
        .field("myAnim", &Enemy::myAnim)
        .field("characterController", &Enemy::characterController)
        .field("DistanceToGround", &Enemy::DistanceToGround)
        .field("isGrounded", &Enemy::isGrounded);
    registry.type<HeliVoice>("HeliVoice").field("audioSource", &HeliVoice::audioSource);
}

}  // namespace

// Layers are named before anything is registered, and the enumerations go in ahead of the types
// whose fields use them. Keep that order when adding a step, and put a new enumeration in
// registerEnums instead of beside its type.
void registerCriminalComponents(ComponentRegistry& registry) {
    GameLayers::define();
    registerEnums(registry);
    registerCriminal(registry);
    registerEnemyFire(registry);
}

}  // namespace game
