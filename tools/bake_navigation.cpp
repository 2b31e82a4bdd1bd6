// Cuts the navigation mesh of every scene of the build order and keeps it beside the scene file
// (assets/scenes/<Name>.navmesh), so a mission loads its mesh instead of cutting it at every load.
//
//     stillshot-bake-navigation ASSETS           bake what is missing or out of date, drop bakes of
//                                                scenes no longer in the build order
//     stillshot-bake-navigation --check ASSETS   exit 1 when a bake is missing, out of date or left over

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/content/component_registry.h"
#include "engine/content/content_setup.h"
#include "engine/content/file_scene_source.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/nav/nav_bake.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/navigation_system.h"
#include "engine/setup/engine_setup.h"
#include "game/setup/game_setup.h"

namespace {

using engine::nav::NavBake;
using engine::nav::NavigationSystem;

constexpr int kUsage = 2;

// The scene's mesh as a load would cut it; nothing for a scene without navigation marks.
std::optional<NavBake> bakeScene(engine::Engine& engine, engine::content::FileSceneSource& source,
                                 const std::string& name, std::string& error) {
    engine::Scene scene(name, -1);
    if (!source.build(name, scene, error)) {
        return std::nullopt;
    }
    const engine::nav::NavGeometry geometry =
        NavigationSystem::geometryOf({&engine.persistentScene(), &scene});
    if (geometry.empty()) {
        return NavBake{};
    }
    const engine::nav::NavBuildSettings settings{};
    NavBake bake{geometry.key(settings), engine::nav::NavMesh::bake(geometry, settings, error)};
    if (bake.data.empty()) {
        return std::nullopt;
    }
    return bake;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const bool check = !args.empty() && args.front() == "--check";
    if (check) {
        args.erase(args.begin());
    }
    if (args.size() != 1) {
        std::fputs("usage: stillshot-bake-navigation [--check] ASSETS\n", stderr);
        return kUsage;
    }
    const std::filesystem::path assets = args.front();
    const std::filesystem::path folder = assets / "scenes";

    engine::content::ComponentRegistry& registry = engine::content::ComponentRegistry::instance();
    engine::registerEngineComponents(registry);
    game::registerGameComponents(registry);
    engine::Engine engine;
    std::vector<std::string> order;
    std::string error;
    if (!engine::content::readBuildOrder(assets, order, error)) {
        fmt::print(stderr, "{}\n", error);
        return kUsage;
    }
    engine::content::installContent(engine, assets, registry);
    engine::content::FileSceneSource source(assets, order, registry);

    int problems = 0;
    std::set<std::filesystem::path> kept;
    for (const std::string& name : order) {
        const std::filesystem::path file = NavigationSystem::bakeFile(folder, name);
        const std::optional<NavBake> bake = bakeScene(engine, source, name, error);
        if (!bake) {
            fmt::print(stderr, "{}: {}\n", name, error);
            ++problems;
            continue;
        }
        const bool wanted = !bake->data.empty();
        if (wanted) {
            kept.insert(file);
        }
        const std::optional<NavBake> held = NavBake::read(file);
        if (wanted ? held == bake : !std::filesystem::exists(file)) {
            continue;
        }
        if (check) {
            fmt::print("{}: {}\n", file.filename().string(),
                       !wanted ? "not wanted"
                       : held  ? "out of date"
                               : "missing");
            ++problems;
        } else if (!wanted) {
            std::filesystem::remove(file);
        } else if (bake->write(file)) {
            fmt::print("baked {}\n", file.filename().string());
        } else {
            ++problems;
        }
    }
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".navmesh" && kept.count(entry.path()) == 0) {
            if (check) {
                fmt::print("{}: left over\n", entry.path().filename().string());
                ++problems;
            } else {
                std::filesystem::remove(entry.path());
            }
        }
    }
    if (check && problems > 0) {
        fmt::print("bake them with: stillshot-bake-navigation {}\n", assets.string());
    }
    return problems == 0 ? 0 : 1;
}
