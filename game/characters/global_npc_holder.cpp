/*
 * Collects the characters below its object into three lists and runs mission-wide operations over
 * them. awake fills the lists, so it has to run before startLevel or a signal can reach anyone.
 * Death reports come in through criminalIsDead and zombieIsDead, which rescan their list and pass
 * a win to MissionLink. A listed reference may be empty, so the loops check get() before using it.
 */
#include "game/characters/global_npc_holder.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/io/preferences.h"
#include "game/characters/citizen.h"
#include "game/characters/mission_link.h"
#include "game/characters/zombie_npc.h"
#include "game/data/saturating.h"

namespace game {

void GlobalNPCHolder::awake() {
    allCitizens.clear();
    allCriminals.clear();
    allZombies.clear();
    for (NPC* character : getComponentsInChildren<NPC>()) {
        // The cast sorts by actual type: an NPC of any other class counts as a criminal and holds
        // up the win until it is dead.
        if (auto* citizen = dynamic_cast<Citizen*>(character)) {
            allCitizens.emplace_back(citizen);
        } else {
            allCriminals.emplace_back(character);
        }
    }
    for (ZombieNPC* zombie : getComponentsInChildren<ZombieNPC>()) {
        allZombies.emplace_back(zombie);
    }
}

std::vector<NPC*> GlobalNPCHolder::getAllCriminals() const {
    std::vector<NPC*> criminals;
    for (const auto& criminal : allCriminals) {
        if (NPC* c = criminal.get()) {
            criminals.push_back(c);
        }
    }
    return criminals;
}

void GlobalNPCHolder::startLevel() {
    for (const auto& criminal : allCriminals) {
        if (NPC* c = criminal.get()) {
            c->Init();
        }
    }
    for (const auto& citizen : allCitizens) {
        if (Citizen* c = citizen.get()) {
            c->Init();
        }
    }
    for (const auto& zombie : allZombies) {
        if (ZombieNPC* z = zombie.get()) {
            z->Init();
        }
    }
}

bool GlobalNPCHolder::areAllCitizensAlive() const {
    for (const auto& citizen : allCitizens) {
        // An empty reference is skipped and does not count as a death.
        if (const Citizen* c = citizen.get(); c != nullptr && c->isDead) {
            return false;
        }
    }
    return true;
}

void GlobalNPCHolder::sendRandomShootSignalToAllCitizens() {
    for (const auto& citizen : allCitizens) {
        if (Citizen* c = citizen.get()) {
            startRoutine(c->runInCircles(1.0f));
        }
    }
}

void GlobalNPCHolder::SendFireSignalToAllCitizens() {
    if (!allCitizens.empty()) {
        MissionLink::current().playScreamingSound();
    }
    for (const auto& citizen : allCitizens) {
        Citizen* c = citizen.get();
        // Citizens that are busy, dead or set to run by default keep doing what they do.
        if (c != nullptr && c->myCitizenState == CitizenState::nothing && !c->isDead &&
            c->enemyMovementStyle != NPCDefaultMovementStyle::run) {
            // Each citizen draws its own delay, so the crowd does not bolt in the same frame.
            c->startRoutine(c->runAwayAfterTime(engine::Random::range(1.0f, 2.0f)));
        }
    }
}

void GlobalNPCHolder::sendFireSignalToAllCriminals(glm::vec3 bulletPosition) {
    for (const auto& criminal : allCriminals) {
        if (NPC* c = criminal.get()) {
            c->playerShotHeard(bulletPosition);
        }
    }
}

bool GlobalNPCHolder::areAllCriminalsAreDead() const {
    for (const auto& criminal : allCriminals) {
        // One living criminal settles the answer; empty references do not hold up the win.
        if (const NPC* c = criminal.get(); c != nullptr && !c->isDead) {
            return false;
        }
    }
    return true;
}

void GlobalNPCHolder::criminalIsDead(const std::string& successString) {
    // The scan reads isDead, so the caller must set it on the dying criminal first; otherwise the
    // last one still counts as alive and no win is reported.
    if (areAllCriminalsAreDead()) {
        MissionLink::current().missionEnded(*this, true, successString);
    }
    engine::io::Preferences& preferences = engine::io::Preferences::shared();
    // A missing entry reads as 0, so the first kill stores 1.
    preferences.setInt("totalKills", saturatingAdd(preferences.getInt("totalKills", 0), 1));
}

bool GlobalNPCHolder::areAllZombiesAreDead() const {
    for (const auto& zombie : allZombies) {
        if (const ZombieNPC* z = zombie.get(); z != nullptr && !z->isDead) {
            return false;
        }
    }
    return true;
}

void GlobalNPCHolder::zombieIsDead(const std::string& successString) {
    // As with criminals, isDead must already be set; these deaths do not touch "totalKills".
    if (areAllZombiesAreDead()) {
        MissionLink::current().missionEnded(*this, true, successString);
    }
}

void GlobalNPCHolder::togglePauseNPC(bool isPaused) {
    for (const auto& criminal : allCriminals) {
        if (NPC* c = criminal.get()) {
            c->pauseNPC(isPaused);
        }
    }
    for (const auto& citizen : allCitizens) {
        if (Citizen* c = citizen.get()) {
            c->pauseNPC(isPaused);
        }
    }
}

Citizen* GlobalNPCHolder::getMeClosestCitizen(glm::vec3 position) const {
    if (allCitizens.empty()) {
        return nullptr;
    }
    // Only a strictly nearer citizen replaces the best, so ties go to the earlier one.
    float best = 100000.0f;
    // Kept as the answer when no distance beats the starting best. With citizens at 30, 12 and 12
    // units, best goes to 30, then 12; the third fails 12 < 12, so the second is returned.
    Citizen* nearest = allCitizens.front().get();
    for (const auto& citizen : allCitizens) {
        if (Citizen* c = citizen.get()) {
            float distance = glm::distance(c->transform().position(), position);
            if (distance < best) {
                best = distance;
                nearest = c;
            }
        }
    }
    return nearest;
}

}  // namespace game
