#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/common_options.h"
#include "engine/core/engine.h"
#include "engine/io/paths.h"
#include "game/data/custom_missions.h"

/// The missions folders of a run: "missions" in the data folder when it exists, then --missions.
std::vector<std::filesystem::path> customMissionFolders(const CommonOptions& options,
                                                        const engine::io::Paths& paths);

/// Whether a data file of the folders names the mission (sound or not: the game's start says which).
bool customMissionListed(const std::vector<std::filesystem::path>& folders, const std::string& key);

/// Reads a missions folder against the installed content: its scenes are built as `stillshot validate`
/// builds the bundled ones, and it may not take a bundled mission's or scene's name. The engine's and
/// game's components must be registered.
game::CustomMissionSet readCustomMissionFolder(const engine::io::Paths& paths,
                                               const std::filesystem::path& folder);

/// Reads the run's missions folders, installs their sound missions as the game's "Custom" region and
/// lets the engine load their scenes; a broken mission is logged with its problem and left out.
void installCustomMissions(engine::Engine& engine, const engine::io::Paths& paths,
                           const std::vector<std::filesystem::path>& folders);
