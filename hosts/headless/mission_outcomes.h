#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/automation/replay.h"
#include "engine/core/engine.h"
#include "engine/core/ref.h"

namespace game {
class GameController;
}

namespace hosts {

/// Notes how each mission of a run ended, as a replay keeps it: labelled by the level key, with the
/// figures "won" (1 or 0), "kills", "headShots" and, once the main menu is back, "moneyPaid".
class MissionOutcomes : public engine::EngineSystem {
public:
    void sceneLoaded(engine::Scene& scene) override;
    void frameEnd() override;

    /// The missions ended so far; one still on its end screen is listed without its money.
    std::vector<engine::automation::ReplayOutcome> outcomes() const;

private:
    engine::Ref<game::GameController> m_mission;
    std::optional<engine::automation::ReplayOutcome> m_pending;
    std::int64_t m_moneyAtEnd = 0;
    bool m_noted = false;
    std::vector<engine::automation::ReplayOutcome> m_outcomes;
};

}  // namespace hosts
