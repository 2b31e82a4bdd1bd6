#pragma once

#include <memory>
#include <string>

#include "engine/automation/replay.h"
#include "engine/core/engine.h"
#include "engine/io/paths.h"

namespace engine::automation {
class Driver;
}

namespace hosts {
class MissionOutcomes;
class ScriptRunner;
}  // namespace hosts

namespace hosts::desktop {
class ServiceOverlay;
}

/// The host that made a replay, set up again on an engine whose components are registered, content
/// installed and Random seeded from the replay: "bot" answers the consent dialog and names the bot's
/// actions, "desktop" starts the game as `stillshot play` does (its calendar, its services' ad card and
/// the mission asked for). Either way a MissionOutcomes notes how the missions end.
class ReplayHost {
public:
    static constexpr const char* kBot = "bot";
    static constexpr const char* kDesktop = "desktop";

    /// Whether this game can set up the host that made the replay.
    static bool knows(const std::string& host) { return host == kBot || host == kDesktop; }

    /// `overlay` is the window's ad card, nullptr without a window. Nothing, with the reason in `error`,
    /// when the game does not start.
    static std::unique_ptr<ReplayHost> open(engine::Engine& engine, const engine::automation::Replay& replay,
                                            const engine::io::Paths& paths,
                                            hosts::desktop::ServiceOverlay* overlay, std::string& error);
    ~ReplayHost();
    ReplayHost(const ReplayHost&) = delete;
    ReplayHost& operator=(const ReplayHost&) = delete;

    hosts::MissionOutcomes& outcomes() { return *m_outcomes; }

private:
    ReplayHost() = default;

    hosts::MissionOutcomes* m_outcomes = nullptr;
    std::unique_ptr<engine::automation::Driver> m_driver;
    std::unique_ptr<hosts::ScriptRunner> m_runner;
    std::unique_ptr<hosts::desktop::ServiceOverlay> m_ownOverlay;
};
