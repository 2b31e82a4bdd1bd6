#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/content/asset_ref.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/effects/line_renderer.h"
#include "engine/physics/raycast_hit.h"
#include "engine/scene/target_indicator.h"
#include "game/characters/npc.h"

namespace engine::effects {
class ParticleEffect;
}

namespace game {

class Citizen;

/// What a criminal is doing. `searchingAndAlert` is never entered.
enum class CriminalState : std::int32_t {
    nothing = 0,
    takingHostage = 1,
    robbing = 2,
    randomlyshooting = 3,
    findingClearShot = 4,
    searchingAndAlert = 5,
    runningAway = 6,
    shootingPlayer = 7,
    killingCitizen = 8,
};

/// What a criminal does on reaching the end of its path.
enum class CriminalDestinationBehaviour : std::int32_t {
    randomShooting = 0,
    takingHostage = 1,
    robbing = 2,
    endGame = 3,
    randomShootingAtSomething = 4,
    nothing = 5,
};

/// How a robbery ends.
enum class CriminalBehaviourAfterRobbingCitizen : std::int32_t { runAway = 0, killCitizen = 1 };

/// A criminal's weapon; the weapon models are listed from `bat` on.
enum class WeaponType : std::int32_t { nothing = 0, bat = 1, gun = 2, assaultRifle = 3, sniperGun = 4 };

/// The armed character the player has to kill. It walks its path like every character; at the end of
/// it it shoots around at citizens, takes a hostage, robs a citizen, gets away (losing the mission),
/// shoots at a chosen object, or waits. It reacts to every shot the player fires, watches its fellow
/// criminals, may hunt for a clear line of fire and shoot back with visible bullets, flees to the
/// nearest scare point, and dies with a clip chosen by the body part hit and the bullet's direction.
/// The last criminal's death wins the mission.
///
/// Scene conventions: the criminal's object is named "criminals" and has a child collider on the
/// "dummy" layer (what other criminals' vision sweeps see); body-part colliders carry the rig's bone
/// names; a child named "shadow" is the blob shadow; the chest bone has the reference point
/// "Reference" that the shadow slides under after death.
class Criminal : public NPC {
public:
    Criminal();

    CriminalState myCriminalState = CriminalState::nothing;
    CriminalDestinationBehaviour criminalBehaviour = CriminalDestinationBehaviour::nothing;
    WeaponType myWeaponType = WeaponType::nothing;
    CriminalBehaviourAfterRobbingCitizen criminalBehaviourAfterRobbing =
        CriminalBehaviourAfterRobbingCitizen::killCitizen;
    /// The enemy bullet template (carries an EnemyBullet).
    engine::content::AssetRef bulletTemplate;
    /// Weapon models: element i is the model of weapon type i + 1.
    std::vector<engine::Ref<engine::GameObject>> weapons;
    /// Muzzle of the carried gun; its first child holds the muzzle-flash effect.
    engine::Ref<engine::Transform> gunPoint;
    /// Muzzle of aimed single shots at the player, origin of the line-of-fire test and of the laser.
    engine::Ref<engine::Transform> gunPointSniper;
    /// The criminal's on-screen target marker; switched off at death.
    engine::Ref<engine::scene::TargetIndicator> navElement;
    /// Look of the laser line.
    std::string laserMat;
    /// The laser line, made at creation for snipers.
    engine::Ref<engine::effects::LineRenderer> laserLineRenderer;
    /// The laser dot resource.
    engine::content::AssetRef laserPointObj{"LaserPointObject"};
    /// The laser follows the gun.
    bool canUpdateLaser = false;
    /// The laser has not yet been turned on the player.
    bool noLaserObj = true;
    /// Length of the laser before it is turned on the player.
    float lineLength = 200.0f;
    /// The scope camera; taken from the mission when left unset.
    engine::Ref<engine::Transform> playerCam;
    /// The laser dot in the scene, made at creation for snipers.
    engine::Ref<engine::GameObject> laserInstancePoint;
    /// How far below the camera an aimed single shot is directed.
    float aimingOffset = 0.25f;
    /// The laser is frozen on the lens.
    bool laserPosAlreadySet = false;
    /// Blob shadow moved under the body after death (the child "shadow").
    engine::Ref<engine::Transform> criminalShadow;
    /// Chest reference point the shadow slides under.
    engine::Ref<engine::GameObject> _refGameObj;
    /// Where the shadow slides to after death.
    glm::vec3 _refPosition{0.0f};
    /// The killing hit.
    engine::physics::RaycastHit tmpHit;
    /// Set by the killing hit, consumed by the next frame.
    bool _justKilledThis = false;
    /// The shadow has a target position.
    bool _newShadowPosSet = false;
    /// Seconds before reacting to a shot.
    float criminalReactionTimeWhenShotAt = 0.5f;
    /// How long a destination behaviour lasts before its end action.
    float criminalDoesBehaviourForTime = 10.0f;
    /// Delay before the first random-shooting burst.
    float randomShootingAimingTimeMin = 4.0f;
    float randomShootingAimingTimeMax = 4.0f;
    /// Damage of each enemy bullet; 100 for a sniper.
    int bulletDamage = 10;
    /// A big-gun criminal may crouch.
    bool doesDuckRandomly = false;
    /// The object tagged "Player": target of the line-of-fire test.
    engine::Ref<engine::GameObject> player;
    /// Current target of the criminal's attention.
    engine::Ref<engine::GameObject> firingAt;
    /// Assault rifle or sniper gun.
    bool isArmedWithBigGun = false;
    std::string shootAnimName = "shoot";
    std::string aimAnimationName = "shoot";
    /// Radius of the vision sweep; twice this distance counts as a close shot.
    float visionRadius = 45.0f;
    /// Length of the vision sweep.
    float visionDistance = 350.0f;
    /// Delay between spotting the player and the first shot at the player.
    float searchAnimationTime = 3.0f;

    // Character hooks -------------------------------------------------------------------------------
    void OnHit(const engine::physics::RaycastHit& hit, AS_Bullet& bullet) override;
    /// The player's bullet, of `damage` and facing `bulletRotation`, struck the body part of `hit`.
    void hitByBullet(const engine::physics::RaycastHit& hit, int damage, glm::quat bulletRotation);
    void setAnimeNames() override;
    /// The character start, then the vision sweep; later missions shorten the search before shooting.
    void Init() override;
    void RandomlyStoppedForSeconds(float stoppedForSeconds) override;
    void startedMovingAgain() override;
    void navigationTargetReached(engine::physics::Collider& target, float stayForTime) override;
    void setRandomIdleArmedAnimAndDuck() override;
    /// Starts playerShotAtYou on the criminal.
    void playerShotHeard(glm::vec3 firePosition) override;

    // Behaviour ------------------------------------------------------------------------------------
    /// The reaction to one player shot that ended at `firePosition`.
    engine::Routine playerShotAtYou(glm::vec3 firePosition);
    /// The vision sweep, every 2 s for the whole mission.
    engine::Routine doSomeWatchin();
    /// Runs along the path until the player is in the line of fire.
    engine::Routine moveToGetClearShotOfPlayer();
    /// Finishes once the player is in the line of fire, looking again every 0.2 s.
    engine::Routine hasGotClearShot();
    /// Whether a shot that ended at `bulletLandPos` fell within twice the vision radius; then the
    /// targets are alerted.
    bool checkIfBulletLandedCloseEnough(glm::vec3 bulletLandPos);
    engine::Routine robCitizen();
    engine::Routine takeCitizenHostage();
    /// The end action of the destination behaviour, after `time` seconds.
    engine::Routine doActionAfterTime(float time);
    /// After `time` seconds, runs to the nearest scare point.
    engine::Routine runAwayAfterTime(float time);
    /// The nearest citizen for a random shooter, the victim for a hostage-taker or robber at work,
    /// else the current target.
    engine::GameObject* getFiringTarget();
    /// Turns to face the target's horizontal position, `axis` being up.
    void customLookAt(glm::vec3 target, glm::vec3 axis);
    BulletDirection getBulletDirection(const AS_Bullet& bullet) const;
    /// Where a bullet turned by `bulletRotation` comes from, as the criminal's death clips see it.
    BulletDirection getBulletDirection(glm::quat bulletRotation) const;
    /// The death clip for the struck body part and the bullet's direction; a head shot counts.
    void playAppropriateAnimation(const std::string& name, BulletDirection direction);
    /// Shows the blood spray at `pos` under `newFather`, when blood is switched on.
    void playBloodEffectOnThisPosition(glm::vec3 pos, engine::Transform* newFather);
    /// After a moment, the blood pool under the struck part, when blood is switched on.
    engine::Routine makeBloodPool(engine::Ref<engine::physics::Collider> collidedWith);
    /// After `timer` seconds the shadow starts sliding under the fallen body.
    engine::Routine RepositionShadow(float timer);

    // Combat ---------------------------------------------------------------------------------------
    /// Shows the model of the weapon, marks big guns, hides a robber's handgun, arms a sniper with 100
    /// damage and the laser.
    void assignWeapons();
    /// Seconds between shots (and between random-shooting bursts) for the weapon.
    float getFiringRate() const;
    /// Holds the aim pose.
    engine::Routine runAimAnimation();
    void runSearchAnimation();
    void runShootAnimation();
    void runRobbingAnimation();
    void runTakeHostageAnimation();
    /// Bursts at the nearest citizen while random shooting.
    engine::Routine randomShootAtCitizens(float delay);
    /// Bursts at the chosen object while random shooting.
    engine::Routine randomShootAtSomething(float delay);
    /// The loop of shots at the player, until death or the end of the mission.
    engine::Routine startShootingAtPlayer(float delay);
    /// One shot at `firingAt`.
    void fireBullet();
    /// A burst of 8 at `firingAt` when true, else one shot.
    void fireBullet(bool isAssaultRifle);
    /// One aimed shot at a point `aimingOffset` below `customPosition` (a burst when true).
    void fireBullet(bool isAssaultRifle, engine::Transform& customPosition);
    /// Makes the laser line, starting at `laserPos`, switched off.
    void CreateLaserPoint(glm::vec3 laserPos);
    /// Follows the gun with the laser, or holds it on the lens once the player has been shot at.
    void UpdateLaserPoint(glm::vec3 pos);
    /// After `timer` seconds the laser stays where it is.
    engine::Routine DelayToSetPointPosition(float timer);

    /// The chest bones down to the reference point, from the criminal's object.
    static constexpr const char* kChestPath =
        "criminal_citizen:GlobalSRT/criminal_citizen:UpperBody_NeutralPose/criminal_citizen:UpperBody/"
        "criminal_citizen:Chest_NeutralPose/criminal_citizen:Chest";
    static constexpr const char* kChestReference = "Reference";

protected:
    void awake() override;
    void onCreated() override;
    void onFrame() override;
    void onWaypointContact(engine::physics::Collider& other) override;
    bool isRandomShooter() const override;

private:
    /// Stops every routine and the path machinery: the criminal's own routines steer from now on.
    void takeOver();
    /// Starts the yellow warning on the criminal for 5 s.
    void caution(const std::string& text);
    bool isTutorialMission() const;
    /// The citizen on `firingAt`, nullptr when it holds none.
    Citizen* firingAtCitizen() const;
    /// The muzzle-flash effect on gunPoint's first child.
    engine::effects::ParticleEffect* muzzleEffect() const;
    /// Spawns one bullet at gunPoint and starts its flight on the criminal.
    void spawnBullet(glm::vec3 start, glm::vec3 end, float variancePercentage, float delay,
                     engine::effects::ParticleEffect* effect);
    /// The big-gun pose blended up or down by how high `firingAt` is.
    void blendAim(const std::string& base, const std::string& top, const std::string& bottom);
    /// The vision volumes ("dummy" layer) in the criminal's view, in no particular order.
    std::vector<engine::physics::RaycastHit> sweepVision() const;
    /// Whether the first thing between the sniper muzzle and the player is the player.
    bool playerInLineOfFire() const;
    void crossFade(const std::string& clip, float fade);
    void play(const std::string& clip);

    engine::RoutineHandle m_laserFreeze;
};

}  // namespace game
