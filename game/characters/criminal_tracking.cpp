/*
 * Keeps the tally of living enemies tied to the loaded scene: a subscription taken in awake clears
 * it on each scene load and is given back in onDestroy.
 */
#include "game/characters/criminal_tracking.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/characters/npc.h"
#include "game/characters/zombie_walker.h"

namespace game {

void CriminalTracking::awake() {
    m_sceneLoadedSubscription =
        engine::Engine::current().sceneLoaded.add([this](engine::Scene&) { Reset(); });
}

void CriminalTracking::onDestroy() {
    // The callback captures this, so it must not outlive the object; with the engine already gone
    // there is nothing to unsubscribe from.
    if (engine::Engine::exists()) {
        engine::Engine::current().sceneLoaded.remove(m_sceneLoadedSubscription);
    }
}

bool CriminalTracking::OnlyOneEnemyLeft() const {
    // Counts of 1 and 0 pass; 2 and 0 do not.
    return criminalsAlive <= 1 && zombiesAlive <= 1;
}

void CriminalTracking::Reset() {
    criminalsAlive = 0;
    zombiesAlive = 0;
    criminalsInScene.clear();
    zombiesInScene.clear();
    isDecisiveShot = false;
}

void CriminalTracking::update() {
    if (!giveStatus) {
        return;
    }
    engine::Log::debug("crims alive: " + std::to_string(criminalsAlive));
    engine::Log::debug(criminalsAlive > 1 || zombiesAlive > 1 ? "Various criminals alive."
                                                              : "Only one criminal left");
    giveStatus = false;
}

}  // namespace game
