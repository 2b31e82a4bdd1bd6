/*
 * Boots the game through its intro scene and, if a mission was requested, jumps to it from the
 * main menu. start() runs once; frameEnd() then watches the active scene frame by frame.
 */
#include "hosts/desktop/game_boot.h"

#include <fmt/format.h>

#include "engine/content/component_registry.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "game/data/global_data_handler.h"
#include "game/progression/global_game_controller.h"
#include "game/progression/register_progression_components.h"
#include "game/setup/game_setup.h"

namespace hosts::desktop {

bool GameBoot::canBoot(const engine::Engine& engine, const std::filesystem::path& assetsDir) {
    // Index 0 matters because start() loads the first scene by number.
    return engine.buildIndexOf(kIntroScene) == 0 && engine::io::fileExists(assetsDir / "StaticData.plist");
}

void GameBoot::registerGame() {
    game::registerGameComponents(engine::content::ComponentRegistry::instance());
}

GameBoot::GameBoot(engine::io::Paths paths, std::string mission)
    : m_paths(std::move(paths)), m_mission(std::move(mission)) {}

bool GameBoot::start(engine::Engine& engine) {
    // Services and data paths are set before the scene loads, so its objects can already use them.
    game::installProgressionServices();
    game::GlobalDataHandler::usePaths(m_paths);
    return engine.loadScene(0) && engine.activeScene().name() == kIntroScene;
}

void GameBoot::frameEnd() {
    if (m_mission.empty() || engine::Engine::current().activeScene().name() != kMainMenu) {
        return;
    }
    game::GlobalGameController* controller = game::GlobalGameController::Instance();
    if (controller == nullptr) {
        // The request is kept, so the next frame tries again.
        return;
    }
    std::string mission = std::move(m_mission);
    // Cleared before loading, so an unknown key is reported once and a later return to the menu
    // does not restart the mission.
    m_mission.clear();
    controller->SetThisLevel(std::string_view(mission));
    if (!controller->selectedLevel) {
        engine::Log::error(fmt::format("No mission has the level key {}; the main menu stays", mission));
        return;
    }
    engine::Log::info(fmt::format("Loading the mission {}", mission));
    controller->LoadCurrentlySelectedLevel();
}

}  // namespace hosts::desktop
