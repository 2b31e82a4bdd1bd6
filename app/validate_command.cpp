/*
 * Checks the installed content and lists what is wrong with it. runValidate gathers problem lines
 * from the game data, then the engine content, then the custom missions if a folder was named,
 * without stopping at the first bad part. The command prints them and exits with 1 if there are
 * any, or confirms the folders checked.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/commands.h"
#include "app/custom_mission_setup.h"
#include "engine/content/component_registry.h"
#include "engine/content/content_setup.h"
#include "engine/core/log.h"
#include "engine/setup/engine_setup.h"
#include "game/data/content_validator.h"
#include "game/setup/game_setup.h"

void addValidateCommand(CLI::App& app, const CommonOptions& options) {
    CLI::App* validate =
        app.add_subcommand("validate", "Check the installed content: data files, scenes and templates");
    validate->callback([&options] {
        std::vector<std::string> problems = runValidate(options);
        for (const std::string& line : problems) {
            std::cout << line << '\n';
        }
        // Thrown only after the whole list is printed; it also skips the lines below that report
        // success.
        if (!problems.empty()) {
            throw CLI::RuntimeError(1);
        }
        std::cout << "Content is sound: " << options.assetDir << '\n';
        if (!options.missionsDir.empty()) {
            std::cout << "Custom missions are sound: " << options.missionsDir << '\n';
        }
    });
}

std::vector<std::string> runValidate(const CommonOptions& options) {
    // Console logging is still off when this returns; the problems travel in the returned list.
    engine::Log::setConsoleEnabled(false);
    std::vector<std::string> problems = game::validateGameData(options.assetDir);
    auto& registry = engine::content::ComponentRegistry::instance();
    // Both sets of components go into the shared registry before validateContent is handed it to
    // check the content against.
    engine::registerEngineComponents(registry);
    game::registerGameComponents(registry);
    for (std::string& line : engine::content::validateContent(options.assetDir, registry)) {
        problems.push_back(std::move(line));
    }
    if (!options.missionsDir.empty()) {
        const game::CustomMissionSet missions = readCustomMissionFolder(options.paths(), options.missionsDir);
        for (std::string& line : game::CustomMissions::problemLines(missions)) {
            problems.push_back(std::move(line));
        }
    }
    return problems;
}
