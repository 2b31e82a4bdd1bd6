#pragma once

#include <filesystem>
#include <string>

#include "engine/core/engine.h"
#include "engine/io/paths.h"

namespace hosts::desktop {

/// Starts the game as a phone starts it: the game's components and data folders are set up and the
/// intro scene is loaded; the game takes itself to the main menu (the player answers the consent
/// dialog on the first run). A mission asked for on the command line is selected and loaded once
/// the main menu is reached.
class GameBoot : public engine::EngineSystem {
public:
    static constexpr const char* kIntroScene = "IntroScene";
    static constexpr const char* kMainMenu = "MainMenu";

    /// Whether the content can start the game: its build order begins with the intro scene and it has
    /// the static game data. Test content and partial installs cannot.
    static bool canBoot(const engine::Engine& engine, const std::filesystem::path& assetsDir);
    /// Registers the game's components; call before the engine's content is installed.
    static void registerGame();

    explicit GameBoot(engine::io::Paths paths, std::string mission = {});

    /// Sets the game up and loads the intro scene; false (the log says why) when it does not load.
    bool start(engine::Engine& engine);

    void frameEnd() override;

private:
    engine::io::Paths m_paths;
    std::string m_mission;
};

}  // namespace hosts::desktop
