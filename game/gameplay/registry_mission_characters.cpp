/*
 * Answers the shot's questions about characters by asking the kill tracking and the character
 * holder at the moment of each call, keeping no state of its own. Where the source is absent,
 * queries give a neutral answer such as false, zero or an empty list, and fire signals are
 * dropped.
 */
#include "game/gameplay/registry_mission_characters.h"

#include "engine/core/game_object.h"
#include "game/characters/criminal_tracking.h"
#include "game/characters/global_npc_holder.h"
#include "game/characters/npc.h"
#include "game/characters/zombie_npc.h"
#include "game/characters/zombie_walker.h"

namespace game {

namespace {

// The kill tracking is read only where it already exists: a shot must not create it.
const CriminalTracking* tracking() {
    return CriminalTracking::registered();
}

}  // namespace

bool RegistryMissionCharacters::isDecisiveShot() const {
    const CriminalTracking* t = tracking();
    return t != nullptr && t->isDecisiveShot;
}

// Zero can mean that all criminals are dead or that there is no tracking, and the caller cannot
// tell which.
int RegistryMissionCharacters::criminalsAlive() const {
    const CriminalTracking* t = tracking();
    return t != nullptr ? t->criminalsAlive : 0;
}

int RegistryMissionCharacters::zombiesAlive() const {
    const CriminalTracking* t = tracking();
    return t != nullptr ? t->zombiesAlive : 0;
}

// False without tracking, so a missing tracker never looks like a last enemy.
bool RegistryMissionCharacters::OnlyOneEnemyLeft() const {
    const CriminalTracking* t = tracking();
    return t != nullptr && t->OnlyOneEnemyLeft();
}

// Takes the first live entry in list order, not the nearest, and looks at criminals only when no
// zombie is alive. With a dead first zombie and a live second one, the second one's position is
// returned.
std::optional<glm::vec3> RegistryMissionCharacters::firstLiveEnemyPosition() const {
    const CriminalTracking* t = tracking();
    if (t == nullptr) {
        return std::nullopt;
    }
    for (const auto& zombie : t->zombiesInScene) {
        // An entry can be null, so the pointer is tested before isDead is read.
        if (const ZombieWalker* z = zombie.get(); z != nullptr && !z->isDead) {
            return z->transform().position();
        }
    }
    for (const auto& criminal : t->criminalsInScene) {
        if (const NPC* c = criminal.get(); c != nullptr && !c->isDead) {
            return c->transform().position();
        }
    }
    return std::nullopt;
}

// Searches up the parents, so a struck body part counts as its owner. An NPC that is found settles
// the answer: at 0 hit points the result is false and no zombie is looked for.
bool RegistryMissionCharacters::isLiveCharacter(const engine::GameObject& object) const {
    if (const NPC* npc = object.getComponentInParent<NPC>()) {
        return npc->hitPoints > 0;
    }
    if (const ZombieNPC* zombie = object.getComponentInParent<ZombieNPC>()) {
        return zombie->hitPoints > 0;
    }
    return false;
}

// Builds a new list of base pointers on each call. The list does not own the characters, so use it
// at once and do not store it.
std::vector<AS_BulletHiter*> RegistryMissionCharacters::getAllCriminals() const {
    std::vector<AS_BulletHiter*> criminals;
    if (const GlobalNPCHolder* holder = GlobalNPCHolder::Instance()) {
        for (NPC* npc : holder->getAllCriminals()) {
            criminals.push_back(npc);
        }
    }
    return criminals;
}

void RegistryMissionCharacters::sendFireSignalToAllCriminals(glm::vec3 bulletPosition) {
    if (GlobalNPCHolder* holder = GlobalNPCHolder::Instance()) {
        holder->sendFireSignalToAllCriminals(bulletPosition);
    }
}

void RegistryMissionCharacters::SendFireSignalToAllCitizens() {
    if (GlobalNPCHolder* holder = GlobalNPCHolder::Instance()) {
        holder->SendFireSignalToAllCitizens();
    }
}

}  // namespace game
