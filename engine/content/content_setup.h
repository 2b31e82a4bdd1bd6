#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/content/component_registry.h"
#include "engine/core/engine.h"

namespace engine::content {

/// Reads assets/scenes/build.json, {"scenes": ["IntroScene", "MainMenu", ...]}: the scene names in
/// build order. Returns false with the reason when the file is missing or malformed or names a scene
/// that is not a plain name.
bool readBuildOrder(const std::filesystem::path& assetsDir, std::vector<std::string>& names,
                    std::string& error);

/// Installs the game's content on an engine: scenes from assets/scenes in the order of build.json,
/// Templates and Resources. Returns false (with a logged error) when build.json cannot be used; the
/// scene files, templates and resources are installed all the same, with an empty build order.
bool installContent(Engine& engine, const std::filesystem::path& assetsDir,
                    const ComponentRegistry& registry = ComponentRegistry::instance());

/// Checks build.json, every scene file and every template against the registry by building each one
/// (unknown types and fields, values of the wrong type, dangling references, broken templates).
/// Returns one line per problem, empty when the content is sound.
std::vector<std::string> validateContent(const std::filesystem::path& assetsDir,
                                         const ComponentRegistry& registry = ComponentRegistry::instance());

}  // namespace engine::content
