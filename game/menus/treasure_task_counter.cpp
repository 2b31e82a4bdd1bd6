/*
 * Polls the current mission every frame and turns its head shot total and its win state into
 * single task completions for the treasure chest. What has been reported already is remembered,
 * and forgotten again when a scene loads.
 */
#include "game/menus/treasure_task_counter.h"

#include "engine/core/engine.h"
#include "game/gameplay/game_controller.h"
#include "game/progression/treasure_chest_controller.h"

namespace game {

void TreasureTaskCounter::awake() {
    // The callback holds a Ref instead of the bare pointer, so a call that comes after this object
    // is gone finds null.
    const engine::Ref<TreasureTaskCounter> self(this);
    m_sceneSubscription = engine::Engine::current().sceneLoaded.add([self](engine::Scene&) {
        if (TreasureTaskCounter* counter = self.get()) {
            counter->m_winCounted = false;
            counter->m_headShotsCounted = 0;
        }
    });
}

void TreasureTaskCounter::onDestroy() {
    engine::Engine::current().sceneLoaded.remove(m_sceneSubscription);
}

void TreasureTaskCounter::countTask() {
    if (auto* chest = TreasureChest::TreasureChestController::Instance()) {
        chest->AddTaskCompletion();
        ++m_counted;
    }
}

void TreasureTaskCounter::update() {
    const GameController* mission = engine::Engine::current().findObjectOfType<GameController>();
    if (mission == nullptr) {
        return;
    }
    // Reports the difference one by one: a total of 3 with 1 already counted calls countTask
    // twice.
    while (m_headShotsCounted < mission->totalheadshotsTaken) {
        ++m_headShotsCounted;
        countTask();
    }
    if (mission->isGameFinished && mission->isGameWin && !m_winCounted) {
        m_winCounted = true;
        countTask();
    }
}

}  // namespace game
