/*
 * Rebuilds on an engine the host that made a replay, so that the recorded run meets the same
 * systems. Both kinds first get a MissionOutcomes system; then a bot replay gets a driver and
 * script runner, and a desktop replay gets the recorded calendar, the service actions and the
 * started game.
 */
#include "app/replay_host.h"

#include <fmt/format.h>

#include "engine/automation/driver.h"
#include "engine/automation/run_clock.h"
#include "hosts/desktop/game_boot.h"
#include "hosts/desktop/service_input.h"
#include "hosts/desktop/service_overlay.h"
#include "hosts/headless/boot_commands.h"
#include "hosts/headless/bot_actions.h"
#include "hosts/headless/mission_outcomes.h"
#include "hosts/headless/script_runner.h"

// A host other than kBot is treated as desktop, so the name must have passed knows() first. On
// nullptr the engine keeps the systems already added and should be dropped.
std::unique_ptr<ReplayHost> ReplayHost::open(engine::Engine& engine, const engine::automation::Replay& replay,
                                             const engine::io::Paths& paths,
                                             hosts::desktop::ServiceOverlay* overlay, std::string& error) {
    std::unique_ptr<ReplayHost> host(new ReplayHost());
    // The engine owns this system and the host keeps a bare pointer, so outcomes() is valid only
    // while the engine lives.
    host->m_outcomes =
        &static_cast<hosts::MissionOutcomes&>(engine.addSystem(std::make_unique<hosts::MissionOutcomes>()));
    if (replay.host == kBot) {
        // As the bot sets itself up; what it did then comes from the replay.
        host->m_driver = std::make_unique<engine::automation::Driver>(engine);
        host->m_runner = std::make_unique<hosts::ScriptRunner>(*host->m_driver, [](const nlohmann::json&) {});
        hosts::addBootCommands(*host->m_runner, paths);
        host->m_runner->run("consent yes\n");
        hosts::installBotActions();
        return host;
    }
    engine.addSystem(
        std::make_unique<engine::automation::RunClock>(replay.wallClockMillis, replay.utcOffsetMinutes));
    if (overlay == nullptr) {
        host->m_ownOverlay = std::make_unique<hosts::desktop::ServiceOverlay>();
        overlay = host->m_ownOverlay.get();
    }
    hosts::desktop::ServiceInput::installActions(*overlay);
    if (!hosts::desktop::GameBoot::canBoot(engine, paths.assetDir())) {
        error = "its content cannot start the game";
        return nullptr;
    }
    auto boot = std::make_unique<hosts::desktop::GameBoot>(paths, replay.hostArgument);
    // The reference stays good after the move, because only the ownership passes to the engine.
    hosts::desktop::GameBoot& started = *boot;
    engine.addSystem(std::move(boot));
    if (!started.start(engine)) {
        error = fmt::format("the scene {} does not load", hosts::desktop::GameBoot::kIntroScene);
        return nullptr;
    }
    return host;
}

// Defined here because the header only declares the types its unique_ptr members delete.
ReplayHost::~ReplayHost() = default;
