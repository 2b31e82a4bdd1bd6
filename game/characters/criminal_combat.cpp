/*
 * Arms a criminal and drives what follows from the weapon: the model shown, the clips and poses
 * played, the timing of shots and the laser. assignWeapons has to run before the clip names are
 * chosen, because it sets isArmedWithBigGun, which the naming and pose code reads. Both shooting
 * loops work in rounds: wait, turn, pose, fire, then start the next round as a new routine with
 * the firing rate as its delay. Pose blending, bursts and plain shots take their target from
 * firingAt. Each shot ends in spawnBullet, which hands the flight to the bullet's EnemyBullet.
 */
#include "game/characters/criminal.h"

#include <algorithm>
#include <cmath>

#include "engine/content/resources.h"
#include "engine/content/template_asset.h"
#include "engine/content/templates.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/effects/particle_effect.h"
#include "game/characters/combat_link.h"
#include "game/characters/enemy_bullet.h"

// The criminal's weapon: its model, the armed clip names and poses, the bursts of a random shooter, the
// shots at the player and the sniper's laser sight.

namespace game {

namespace {

constexpr float kCrossFade = 0.3f;
constexpr float kBigGunFade = 0.5f;
constexpr float kMessageSeconds = 5.0f;
constexpr int kBurstBullets = 8;
// Seconds between the bullets of a burst. The eighth leaves 7 * 0.18 = 1.26 s after the first,
// well within the 3 s of the shortest gun firing rate, so one burst is over before the next
// begins.
constexpr float kBurstSpacing = 0.18f;
// Used twice for an aimed shot at the player: startShootingAtPlayer waits this long after the
// shoot pose, and the bullet then gets the same delay, so it leaves about 0.4 s after the pose
// starts.
constexpr float kSingleShotDelay = 0.2f;
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

bool contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

}  // namespace

// Weapon and clip names ---------------------------------------------------------------------------------

void Criminal::assignWeapons() {
    // Hiding all models first means that at most one is visible afterwards, whatever the scene had
    // switched on.
    for (const auto& weapon : weapons) {
        if (engine::GameObject* model = weapon.get()) {
            model->setActive(false);
        }
    }
    if (myWeaponType == WeaponType::nothing) {
        return;
    }
    // The list has no entry for `nothing`, so the index is one below the enum value: a gun (2) is
    // element 1, a sniper gun (4) is element 3. The early return above keeps 0 from wrapping round
    // to a huge index.
    auto index = static_cast<std::size_t>(myWeaponType) - 1;
    if (index < weapons.size() && weapons[index]) {
        weapons[index]->setActive(true);
    }
    // setAnimeNames, setRandomIdleArmedAnimAndDuck and the pose methods branch on this flag, so a
    // change of weapon needs it refreshed before any of them runs.
    isArmedWithBigGun = myWeaponType == WeaponType::assaultRifle || myWeaponType == WeaponType::sniperGun;
    // A robber draws the handgun only once the robbery is under way.
    if (criminalBehaviour == CriminalDestinationBehaviour::robbing && weapons.size() > 1 && weapons[1]) {
        weapons[1]->setActive(false);
    }
    if (myWeaponType != WeaponType::sniperGun) {
        return;
    }
    bulletDamage = 100;
    engine::Transform* muzzle = gunPointSniper.get();
    // The damage is already set, so such a sniper still hits for 100. laserLineRenderer stays
    // null, which runSearchAnimation and UpdateLaserPoint both check for.
    if (muzzle == nullptr) {
        engine::Log::warning(gameObject().name() + " is a sniper without gunPointSniper; it has no laser");
        return;
    }
    if (auto dot = engine::content::Resources::load<engine::content::TemplateAsset>(laserPointObj.path)) {
        engine::GameObject& spawned = dot->instantiate();
        spawned.transform().setPosition(muzzle->position());
        // glm takes w first, so this is the identity rotation. The dot gets its real facing in
        // UpdateLaserPoint.
        spawned.transform().setRotation(glm::quat(1, 0, 0, 0));
        laserInstancePoint = &spawned;
    }
    CreateLaserPoint(muzzle->position());
}

void Criminal::CreateLaserPoint(glm::vec3 laserPos) {
    auto& line = gameObject().addComponent<engine::effects::LineRenderer>();
    line.useWorldSpace = true;
    line.material = laserMat;
    line.startWidth = 0.12f;
    line.endWidth = 0.12f;
    // White fading in along the line, from clear at the gun to half opacity at the far end.
    line.startColor = {1.0f, 1.0f, 1.0f, 0.0f};
    line.endColor = {1.0f, 1.0f, 1.0f, 0.5f};
    // Both ends start on the muzzle, giving a line of no length. It stays disabled until
    // runSearchAnimation switches it on for a sniper, and UpdateLaserPoint then stretches it.
    line.setPosition(0, laserPos);
    line.setPosition(1, laserPos);
    line.setEnabled(false);
    laserLineRenderer = &line;
}

void Criminal::setAnimeNames() {
    NPC::setAnimeNames();
    if (isArmedWithBigGun) {
        moveAnimName = enemyMovementStyle == NPCDefaultMovementStyle::run ? "run armed" : "walk armed";
        idleAnimName = "idle armed" + std::to_string(engine::Random::range(1, 4));
        shootAnimName = "shoot pose";
        aimAnimationName = "shoot pose";
    } else if (myWeaponType == WeaponType::gun) {
        idleAnimName = "idle5";
    }
}

void Criminal::setRandomIdleArmedAnimAndDuck() {
    if (!isArmedWithBigGun) {
        return;
    }
    idleAnimName = "idle armed" + std::to_string(engine::Random::range(1, 4));
    shootAnimName = "shoot pose";
    aimAnimationName = "shoot pose";
    if (!doesDuckRandomly) {
        return;
    }
    // About an even chance of ducking. The word "duck" in these names matters: runSearchAnimation
    // and runShootAnimation look for it in the playing clip to choose between the ducking and
    // standing sets.
    if (engine::Random::range(1, 50) > 25) {
        idleAnimName = "idle duck armed";
        shootAnimName = "shoot duck pose";
    } else {
        idleAnimName = "idle armed" + std::to_string(engine::Random::range(1, 4));
        shootAnimName = "shoot pose";
    }
}

// Poses ------------------------------------------------------------------------------------------------

void Criminal::crossFade(const std::string& clip, float fade) {
    if (engine::anim::Animation* anim = myAnim.get()) {
        anim->crossFade(clip, fade);
    }
}

void Criminal::play(const std::string& clip) {
    if (engine::anim::Animation* anim = myAnim.get()) {
        anim->play(clip);
    }
}

// Plays the aim clip for 0.25 s, longer if the game is paused meanwhile, and then freezes it at
// the point it has reached.
engine::Routine Criminal::runAimAnimation() {
    play(aimAnimationName);
    co_await engine::WaitForSeconds{0.25f};
    co_await yieldTillUnpaused();
    // Stopping every clip holds the criminal in the aim pose.
    if (engine::anim::Animation* anim = myAnim.get()) {
        anim->stop();
    }
}

// Mixes a level pose with an upward or downward one according to the pitch to `firingAt`. Example:
// a target 10 higher at a distance of 20 gives asin(0.5) = 30 degrees and a weight of 30 / 70 =
// 0.43, so `top` gets 0.43 and `base` 0.57. With no target the pitch stays 0 and only `base`
// carries weight.
void Criminal::blendAim(const std::string& base, const std::string& top, const std::string& bottom) {
    float pitch = 0.0f;
    if (const engine::GameObject* target = firingAt.get()) {
        glm::vec3 towardsCriminal = transform().position() - target->transform().position();
        float length = glm::length(towardsCriminal);
        if (length > 0.0f) {
            // Positive when the target is higher than the criminal.
            pitch = glm::degrees(std::asin(std::clamp(-towardsCriminal.y / length, -1.0f, 1.0f)));
        }
    }
    float weight = std::clamp(std::abs(pitch) / 70.0f, 0.0f, 1.0f);
    engine::anim::Animation* anim = myAnim.get();
    if (anim == nullptr) {
        return;
    }
    anim->crossFade(base, kBigGunFade);
    if (pitch > 0.0f) {
        anim->blend(top, weight);
    } else {
        // The downward pose comes in twice as fast and is full from 35 degrees: at 30 degrees down
        // it gets 0.86, where the upward pose would get 0.43.
        anim->blend(bottom, std::clamp(2.0f * weight, 0.0f, 1.0f));
    }
    anim->blend(base, 1.0f - weight);
}

void Criminal::runSearchAnimation() {
    if (engine::anim::Animation* anim = myAnim.get()) {
        // A random starting point in each search clip keeps several criminals from sweeping in
        // step.
        for (engine::anim::AnimationState& state : anim->states()) {
            if (contains(state.name(), "search")) {
                state.setTime(engine::Random::range(0.0f, state.length()));
            }
        }
    }
    if (isArmedWithBigGun) {
        std::string base = "search target";
        if (contains(GetCurrentPlayingClipName(), "duck")) {
            base += " duck";
        }
        blendAim(base, base + " top", base + " bottom");
    } else {
        crossFade("search target", kCrossFade);
    }
    if (myWeaponType == WeaponType::sniperGun) {
        if (engine::effects::LineRenderer* line = laserLineRenderer.get()) {
            line->setEnabled(true);
        }
        // The line and this flag go on together, so the laser appears only once the sniper starts
        // searching.
        canUpdateLaser = true;
    }
}

void Criminal::runShootAnimation() {
    if (!isArmedWithBigGun) {
        play(shootAnimName);
        return;
    }
    // The spaces belong to the separator, so the names come out as "shoot duck pose" and "shoot
    // top duck pose", or "shoot pose" and "shoot top pose". They must match the clip names
    // exactly.
    const std::string separator = contains(GetCurrentPlayingClipName(), "duck") ? " duck " : " ";
    blendAim("shoot" + separator + "pose", "shoot top" + separator + "pose",
             "shoot bottom" + separator + "pose");
}

void Criminal::runRobbingAnimation() {
    play("rob");
}

void Criminal::runTakeHostageAnimation() {
    play("having a hostage");
}

// Shooting ---------------------------------------------------------------------------------------------

float Criminal::getFiringRate() const {
    // These are delays, so a larger value means slower fire. In startShootingAtPlayer the reaction
    // time and the pose delay come on top: with the default reaction a sniper fires about every
    // 0.5 + 4.0 + 0.2 = 4.7 s.
    switch (myWeaponType) {
        case WeaponType::gun:
            return 3.0f;
        case WeaponType::assaultRifle:
            return 4.75f;
        case WeaponType::sniperGun:
            return 4.0f;
        case WeaponType::nothing:
        case WeaponType::bat:
            break;
    }
    return 0.0f;
}

engine::Routine Criminal::randomShootAtCitizens(float delay) {
    // Tested at the start of each round, so leaving the random-shooting state ends the loop when
    // the next round begins.
    if (myCriminalState != CriminalState::randomlyshooting) {
        co_return;
    }
    co_await engine::WaitForSeconds{delay};
    co_await yieldTillUnpaused();
    if (engine::GameObject* target = getFiringTarget()) {
        customLookAt(target->transform().position(), kUp);
    }
    runShootAnimation();
    // A burst of 8 whatever the weapon; these bullets only ever hurt the player, the victim dies
    // through the end action.
    fireBullet(true);
    startRoutine(randomShootAtCitizens(getFiringRate()));
}

// Only the first round passes through here; later ones are started by randomShootAtCitizens
// itself.
engine::Routine Criminal::randomShootAtSomething(float delay) {
    // The same bursts: getFiringTarget leaves the chosen object as the target.
    co_await randomShootAtCitizens(delay);
}

engine::Routine Criminal::startShootingAtPlayer(float delay) {
    // Every round is a new call and passes this test first, so death, running or fleeing ends the
    // loop here.
    if (isTutorialMission() || isDead || enemyMovementStyle == NPCDefaultMovementStyle::run ||
        myCriminalState == CriminalState::runningAway) {
        co_return;
    }
    engine::Transform* camera = playerCam.get();
    // Set before the first wait because runSearchAnimation blends its pose towards `firingAt`.
    firingAt = camera != nullptr ? &camera->gameObject() : nullptr;
    co_await engine::WaitForSeconds{criminalReactionTimeWhenShotAt};
    co_await yieldTillUnpaused();
    // True only in the first round, since the state is set right after. Later rounds go straight
    // to the delay without searching again.
    if (myCriminalState != CriminalState::shootingPlayer) {
        runSearchAnimation();
    }
    myCriminalState = CriminalState::shootingPlayer;
    co_await engine::WaitForSeconds{delay};
    co_await yieldTillUnpaused();
    if (engine::GameObject* target = firingAt.get()) {
        customLookAt(target->transform().position(), kUp);
    }
    runShootAnimation();
    co_await engine::WaitForSeconds{kSingleShotDelay};
    co_await yieldTillUnpaused();
    CombatLink::current().showRedMessageForTime(*this, "DANGER!", "YOU HAVE BEEN SPOTTED", kMessageSeconds);
    // From here on UpdateLaserPoint aims at the camera instead of along the gun.
    noLaserObj = false;
    // A finished mission keeps the poses and warnings but no more bullets fly.
    if (!CombatLink::current().isGameFinished()) {
        if (myWeaponType == WeaponType::assaultRifle) {
            fireBullet(true);
        } else if (engine::Transform* aim = playerCam.get()) {
            fireBullet(false, *aim);
        }
    }
    startRoutine(startShootingAtPlayer(getFiringRate()));
    // The next round already runs as its own routine, so this wait holds back only a caller that
    // awaits this one.
    co_await engine::WaitForSeconds{2.5f};
    co_await yieldTillUnpaused();
}

engine::effects::ParticleEffect* Criminal::muzzleEffect() const {
    const engine::Transform* muzzle = gunPoint.get();
    if (muzzle == nullptr || muzzle->childCount() == 0) {
        return nullptr;
    }
    return muzzle->child(0).gameObject().getComponent<engine::effects::ParticleEffect>();
}

// `start` and `end` describe the flight, while the object itself is placed at gunPoint. An aimed
// shot starts at gunPointSniper but still needs gunPoint, or nothing is spawned.
void Criminal::spawnBullet(glm::vec3 start, glm::vec3 end, float variancePercentage, float delay,
                           engine::effects::ParticleEffect* effect) {
    engine::Transform* muzzle = gunPoint.get();
    if (muzzle == nullptr) {
        engine::Log::warning(gameObject().name() + " has no gunPoint to fire from");
        return;
    }
    engine::GameObject* spawned = engine::content::Templates::instantiate(bulletTemplate);
    if (spawned == nullptr) {
        return;
    }
    spawned->transform().setPosition(muzzle->position());
    spawned->transform().setRotation(transform().rotation());
    auto* bullet = spawned->getComponent<EnemyBullet>();
    if (bullet == nullptr) {
        engine::Log::warning("The bullet template " + bulletTemplate.path + " has no EnemyBullet");
        // Without an EnemyBullet nothing would move the spawned object, so it is removed rather
        // than left hanging at the muzzle.
        engine::Engine::current().destroy(*spawned);
        return;
    }
    startRoutine(
        bullet->fireBulletToTargetWithDelay(start, end, variancePercentage, delay, bulletDamage, effect));
}

void Criminal::fireBullet() {
    const engine::GameObject* target = firingAt.get();
    const engine::Transform* muzzle = gunPoint.get();
    if (target == nullptr || muzzle == nullptr) {
        return;
    }
    if (engine::effects::ParticleEffect* flash = muzzleEffect()) {
        flash->play();
    }
    // The flash has just been played, so no effect is handed to the bullet.
    spawnBullet(muzzle->position(), target->transform().position(), 100.0f, kSingleShotDelay, nullptr);
}

void Criminal::fireBullet(bool isAssaultRifle) {
    if (!isAssaultRifle) {
        fireBullet();
        return;
    }
    const engine::GameObject* target = firingAt.get();
    const engine::Transform* muzzle = gunPoint.get();
    if (target == nullptr || muzzle == nullptr) {
        return;
    }
    // Each bullet of the burst flashes the muzzle as it leaves.
    engine::effects::ParticleEffect* flash = muzzleEffect();
    // All eight are spawned in this one call with the same end point, so the burst goes to where
    // the target stood at that moment, even if it moves during the 1.26 s.
    for (int i = 0; i < kBurstBullets; ++i) {
        spawnBullet(muzzle->position(), target->transform().position(), 95.0f,
                    static_cast<float>(i) * kBurstSpacing, flash);
    }
}

void Criminal::fireBullet(bool isAssaultRifle, engine::Transform& customPosition) {
    if (isAssaultRifle) {
        fireBullet(true);
        return;
    }
    const engine::Transform* muzzle = gunPointSniper.get();
    if (muzzle == nullptr) {
        engine::Log::warning(gameObject().name() + " has no gunPointSniper for an aimed shot");
        return;
    }
    if (engine::effects::ParticleEffect* flash = muzzleEffect()) {
        flash->play();
    }
    // Aims slightly under the given point: with the default offset, a camera at height 10 is shot
    // at 9.75.
    spawnBullet(muzzle->position(), customPosition.position() - glm::vec3(0.0f, aimingOffset, 0.0f), 100.0f,
                kSingleShotDelay, nullptr);
}

// Laser sight ------------------------------------------------------------------------------------------

void Criminal::UpdateLaserPoint(glm::vec3 pos) {
    engine::effects::LineRenderer* line = laserLineRenderer.get();
    if (line == nullptr) {
        return;
    }
    line->setPosition(0, pos);
    if (noLaserObj) {
        glm::vec3 along = gunPointSniper ? gunPointSniper->forward() : transform().forward();
        // Before the first shot the far end simply lies `lineLength` ahead of the muzzle, or of
        // the body when there is no sniper muzzle; nothing is tested for being in the way.
        line->setPosition(1, pos + along * lineLength);
        return;
    }
    engine::Transform* camera = playerCam.get();
    if (camera == nullptr) {
        return;
    }
    // From the first shot on the laser swings onto the lens and, a moment later, stays there.
    if (engine::GameObject* dot = laserInstancePoint.get()) {
        // The dot sits at 1.45 in front of the camera and the line ends at 1.5, so the dot is
        // slightly nearer the lens than the line's end.
        dot->transform().setPosition(camera->position() + camera->forward() * 1.45f);
        dot->transform().lookAt(camera->position(), kUp);
    }
    line->setPosition(1, camera->position() + camera->forward() * 1.5f);
    // This method may be called again while the freeze is pending; the check keeps a single timer
    // instead of starting another on each call.
    if (!engine::Engine::current().routines().isRunning(m_laserFreeze)) {
        m_laserFreeze = startRoutine(DelayToSetPointPosition(0.25f));
    }
}

engine::Routine Criminal::DelayToSetPointPosition(float timer) {
    co_await engine::WaitForSeconds{timer};
    co_await yieldTillUnpaused();
    // Only the flag is set here. UpdateLaserPoint does not test it, so holding the laser still
    // depends on its caller.
    laserPosAlreadySet = true;
}

}  // namespace game
