/*
 * Turns finished missions into replay outcomes across scene loads. The end of a frame notes the
 * result and the money held at that moment; the next load of the main menu adds what was gained
 * since and closes the entry.
 */
#include "hosts/headless/mission_outcomes.h"

#include "game/gameplay/game_controller.h"
#include "game/progression/global_game_controller.h"
#include "hosts/headless/mission_tally.h"

namespace hosts {

namespace {

constexpr const char* kMainMenu = "MainMenu";

std::int64_t money() {
    const game::GlobalGameController* controller = game::GlobalGameController::registered();
    return controller != nullptr ? controller->getMoney() : 0;
}

}  // namespace

void MissionOutcomes::sceneLoaded(engine::Scene& scene) {
    // Leaving the end screen pays the reward before the main menu is loaded.
    if (m_pending && scene.name() == kMainMenu) {
        // With 500 held when the mission ended and 650 now, the figure is 150.
        m_pending->figures["moneyPaid"] = money() - m_moneyAtEnd;
        m_outcomes.push_back(std::move(*m_pending));
        m_pending.reset();
    }
    m_mission = engine::Engine::current().findObjectOfType<game::GameController>();
    m_noted = false;
}

void MissionOutcomes::frameEnd() {
    if (m_noted || !m_mission || !m_mission->isGameFinished) {
        return;
    }
    // Stays set until the next scene load, so a finished mission is noted once rather than on
    // every later frame.
    m_noted = true;
    // Another mission ended before the main menu came back: the earlier outcome is kept, without
    // moneyPaid.
    if (m_pending) {
        m_outcomes.push_back(std::move(*m_pending));
    }
    engine::automation::ReplayOutcome outcome;
    outcome.label = engine::Engine::current().activeScene().name();
    outcome.figures["won"] = m_mission->isGameWin ? 1 : 0;
    outcome.figures["kills"] = enemiesDown();
    outcome.figures["headShots"] = m_mission->totalheadshotsTaken;
    m_pending = std::move(outcome);
    m_moneyAtEnd = money();
}

std::vector<engine::automation::ReplayOutcome> MissionOutcomes::outcomes() const {
    std::vector<engine::automation::ReplayOutcome> all = m_outcomes;
    if (m_pending) {
        all.push_back(*m_pending);
    }
    return all;
}

}  // namespace hosts
