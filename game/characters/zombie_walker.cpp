/*
 * Turns bullets into damage and death, and drives a walker's approach and attack. A hit goes from
 * OnHit to hitByBullet, where the name of the struck collider decides the clip and whether hit
 * points drop; a fatal one updates CriminalTracking and informs GlobalNPCHolder. Meanwhile onFrame
 * steers to the target's surface until contact, when navigationTargetReached starts the routine
 * that lowers the ZombieTarget's hit points. Setting isDead ends both paths, as it blocks further
 * hits and stops the steering and the blows.
 */
#include "game/characters/zombie_walker.h"

#include <algorithm>
#include <optional>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "game/characters/blood_effects.h"
#include "game/characters/bullet_reading.h"
#include "game/characters/criminal_tracking.h"
#include "game/characters/global_npc_holder.h"
#include "game/characters/mission_link.h"
#include "game/characters/zombie_target.h"
#include "game/data/constants.h"
#include "game/data/level_meta.h"

namespace game {

namespace {

std::string deathHeadClip(BulletDirection direction) {
    switch (direction) {
        case BulletDirection::front:
            return "death head front";
        case BulletDirection::back:
            return "death head back";
        case BulletDirection::left:
            return "death head left";
        case BulletDirection::right:
            break;
    }
    return "death head right";
}

}  // namespace

void ZombieWalker::onCreated() {
    ZombieNPC::onCreated();
    if (const LevelMeta* level = MissionLink::current().currentLevelMeta()) {
        // A level without criminalHp leaves hitPoints as it was.
        if (std::optional<std::int32_t> hp = level->Specs().criminalHp) {
            hitPoints = *hp;
        }
    }
    CriminalTracking* tracking = CriminalTracking::Instance();
    // The list and the count go up together here and down together in hitByBullet.
    tracking->zombiesInScene.emplace_back(this);
    tracking->zombiesAlive += 1;
}

void ZombieWalker::onFrame() {
    ZombieNPC::onFrame();
    // The state is idle before the starting delay ends and after contact, so the agent is not
    // steered then.
    if (!isDead && pathType == ZombieNPCMovementBehaviour::followPath && myNPCstate != ZombieNPCState::idle) {
        engine::GameObject* target = currentMovementTarget.get();
        const ZombieTarget* battered = target != nullptr ? target->getComponent<ZombieTarget>() : nullptr;
        const engine::physics::BoxCollider* surface =
            battered != nullptr ? battered->zombieCollider.get() : nullptr;
        if (engine::nav::NavAgent* agent = navAgent.get(); agent != nullptr && surface != nullptr) {
            // Replaces the target's position, set by startFollowingPath, with the nearest point of
            // its box, so walkers coming from different sides head for different points.
            agent->setDestination(surface->bounds().closestPoint(transform().position()));
        }
    }
    CriminalTracking* tracking = CriminalTracking::Instance();
    // This is the kill threshold of hitByBullet: 10 points against a damage of 10 leaves 0.
    if (tracking->OnlyOneEnemyLeft() && hitPoints - MissionLink::current().playerCurrentDmg() <= 0) {
        tracking->isDecisiveShot = true;
    }
}

void ZombieWalker::navigationTargetReached(engine::physics::Collider& target, float) {
    // Must come before startRoutine, as it stops every routine. Passing true keeps the idle clip
    // from being faded in just before the attack.
    stopEverything(true);
    // Makes onContact ignore further contacts, so no second attack routine is started.
    overrideControl();
    playAttackAnimation();
    if (target.gameObject().getComponent<ZombieTarget>() != nullptr) {
        startRoutine(attackTheTarget());
    }
}

void ZombieWalker::playAttackAnimation() {
    if (engine::anim::Animation* anim = myAnim.get()) {
        anim->crossFade("attack", 0.1f);
    }
}

engine::Routine ZombieWalker::attackTheTarget() {
    while (!isDead) {
        // The wait comes first, so with the defaults the blows land after 3 s, 6 s and so on, and
        // one walker needs 20 blows, about 60 s, for a target of 200 points.
        co_await engine::WaitForSeconds{attackRate};
        engine::GameObject* target = currentMovementTarget.get();
        ZombieTarget* battered = target != nullptr ? target->getComponent<ZombieTarget>() : nullptr;
        if (isDead || battered == nullptr) {
            co_return;
        }
        battered->currentHitPoints -= attackDamage;
    }
}

void ZombieWalker::OnHit(const engine::physics::RaycastHit& hit, AS_Bullet& bullet) {
    hitByBullet(hit, bulletDamage(bullet), bulletRotation(bullet));
}

void ZombieWalker::hitByBullet(const engine::physics::RaycastHit& hit, int damage, glm::quat rotation) {
    // Keeps a body that is struck again from being counted as a second kill.
    if (isDead) {
        return;
    }
    engine::physics::Collider* part = hit.collider.get();
    BulletDirection direction = getBulletDirection(rotation);
    // A missing collider gives an empty name, which matches no part and so costs no hit points.
    if (playAppropriateAnimation(part != nullptr ? part->gameObject().name() : std::string(), direction)) {
        hitPoints -= damage;
        // With 10 points and a damage of 4, the third hit leaves -2 and kills.
        if (hitPoints < 1) {
            isDead = true;
            CriminalTracking* tracking = CriminalTracking::Instance();
            tracking->zombiesAlive -= 1;
            std::erase_if(tracking->zombiesInScene, [this](const auto& z) { return z.get() == this; });
            MissionLink::current().setStruckPart(part != nullptr ? &part->gameObject() : nullptr);
            if (engine::anim::Animation* anim = myAnim.get()) {
                anim->crossFade(deathHeadClip(direction), 0.1f);
            }
            // Ends the approach and the attack. The blood pool routine must be started after this,
            // or it would be stopped as well.
            stopAllRoutines();
            startFollowingRoutine = {};
            if (engine::nav::NavAgent* agent = navAgent.get()) {
                agent->stop();
            }
            startRoutine(makeBloodPool(part));
            if (GlobalNPCHolder* holder = GlobalNPCHolder::Instance()) {
                holder->zombieIsDead(std::string(Constants::getRandomSuccessString()));
            }
        }
    }
    // Also reached by hits that did no damage and by the fatal one.
    playBloodEffectOnThisPosition(hit.point, part != nullptr ? &part->transform() : nullptr);
}

BulletDirection ZombieWalker::getBulletDirection(const AS_Bullet& bullet) const {
    return getBulletDirection(bulletRotation(bullet));
}

BulletDirection ZombieWalker::getBulletDirection(glm::quat rotation) const {
    return sideStruckFrom(transform().rotation(), rotation);
}

// Names must match exactly. The result depends on the name alone, so a walker without an Animation
// still takes damage.
bool ZombieWalker::playAppropriateAnimation(const std::string& name, BulletDirection direction) {
    engine::anim::Animation* anim = myAnim.get();
    auto blendFull = [anim](const char* clip) {
        if (anim != nullptr) {
            anim->blend(clip, 1.0f, 0.0f);
        }
    };
    if (name == "Zombie:Chest") {
        if (anim != nullptr) {
            if (direction == BulletDirection::front) {
                anim->blend("hit chest front", 1.0f, 0.0f);
            } else {
                anim->blend("hit chest front", 0.1f);
            }
        }
        return true;
    }
    if (name == "Zombie:Head") {
        MissionLink::current().countHeadShot();
        MissionLink::current().showHeadShotMessage(*this);
        if (anim != nullptr) {
            anim->crossFade(deathHeadClip(direction), 0.1f);
        }
        return true;
    }
    if (name == "Zombie:LBicep" || name == "Zombie:LForearm") {
        blendFull("hit arm left");
        return true;
    }
    if (name == "Zombie:RBicep" || name == "Zombie:RForearm") {
        blendFull("hit arm right");
        return true;
    }
    if (name == "Zombie:LThigh" || name == "Zombie:LShin") {
        blendFull("hit leg left");
        return true;
    }
    if (name == "Zombie:RThigh" || name == "Zombie:RShin") {
        blendFull("hit leg right");
        return true;
    }
    return false;
}

// The part is held as a Ref because it may be gone by the end of the wait.
engine::Routine ZombieWalker::makeBloodPool(engine::Ref<engine::physics::Collider> collidedWith) {
    co_await engine::WaitForSeconds{2.0f};
    engine::GameObject* pool = bloodPoolFxObject.get();
    engine::physics::Collider* part = collidedWith.get();
    if (!bloodOn() || pool == nullptr || part == nullptr) {
        co_return;
    }
    glm::vec3 at = part->transform().position();
    // Only x and z follow the part: a part at (3, 1.2, 7) and a pool at height 0 give (3, 0, 7).
    pool->transform().setPosition({at.x, pool->transform().position().y, at.z});
    pool->setActive(true);
    playEffects(*pool);
}

void ZombieWalker::playBloodEffectOnThisPosition(glm::vec3 pos, engine::Transform* newFather) {
    showBloodAt(bloodFxObject.get(), pos, newFather);
}

}  // namespace game
