#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/ref.h"
#include "engine/core/singleton.h"

namespace game {

class Citizen;
class NPC;
class ZombieNPC;

/// The mission's character registry: the criminals, citizens and zombie characters placed under its
/// object. It starts them, fans the player's shots out to them, pauses them, finds the nearest citizen
/// and decides the characters' side of winning. The lists are filled once, when the registry wakes,
/// from the active components among its descendants in hierarchy order; dead characters stay listed.
class GlobalNPCHolder : public engine::ExpiringSingleton<GlobalNPCHolder> {
public:
    std::vector<engine::Ref<Citizen>> allCitizens;
    /// The criminals: every character under the registry that is not a citizen.
    std::vector<engine::Ref<NPC>> allCriminals;
    std::vector<engine::Ref<ZombieNPC>> allZombies;

    /// The criminals, dead ones included.
    std::vector<NPC*> getAllCriminals() const;
    /// Init on every criminal, then every citizen, then every zombie character.
    void startLevel();
    /// False as soon as any citizen is dead.
    bool areAllCitizensAlive() const;
    /// Every citizen starts runInCircles(1), on the registry.
    void sendRandomShootSignalToAllCitizens();
    /// The strolling citizens flee within one to two seconds; the scream plays when there are citizens.
    void SendFireSignalToAllCitizens();
    /// Every criminal, dead or alive, starts its reaction to the shot that ended at `bulletPosition`.
    void sendFireSignalToAllCriminals(glm::vec3 bulletPosition);
    /// True when every criminal is dead (also for none).
    bool areAllCriminalsAreDead() const;
    /// A criminal died: wins the mission when none is left alive, and counts the kill in "totalKills".
    void criminalIsDead(const std::string& successString);
    /// True when every zombie character is dead (also for none).
    bool areAllZombiesAreDead() const;
    /// A zombie walker died: wins the mission when no zombie character is left alive.
    void zombieIsDead(const std::string& successString);
    /// The citizen ends the mission itself.
    void citizenIsDead() {}
    /// Pauses (true) or resumes (false) every criminal, then every citizen; zombies go on.
    void togglePauseNPC(bool isPaused);
    /// The nearest citizen, dead ones included; the first one when none is within 100000 units;
    /// nullptr without citizens.
    Citizen* getMeClosestCitizen(glm::vec3 position) const;

protected:
    void awake() override;
};

}  // namespace game
