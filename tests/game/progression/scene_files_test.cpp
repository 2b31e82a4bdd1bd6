/*
 * Checks the real assets twice: validateContent compares the scenes with the component registry,
 * then an engine installs the same assets and is asked for the build order and the chest's steps.
 * Both sets of components must be registered before validation, because the registry is what the
 * scenes are compared with.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/component_registry.h"
#include "engine/content/content_setup.h"
#include "engine/content/resources.h"
#include "engine/core/engine.h"
#include "engine/setup/engine_setup.h"
#include "game/progression/treasure_chest_meta_data.h"
#include "game/setup/game_setup.h"

namespace game {
namespace {

TEST(SceneFiles, the_intro_scene_and_the_main_menu_build_against_the_registry) {
    auto& registry = engine::content::ComponentRegistry::instance();
    engine::registerEngineComponents(registry);
    // The menu scenes hold screens of every part of the game.
    registerGameComponents(registry);
    std::vector<std::string> ours;
    for (const std::string& problem : engine::content::validateContent(STILLSHOT_ASSETS, registry)) {
        // Problems are told apart by how their text begins; those of other scenes do not fail this
        // test.
        if (problem.starts_with("IntroScene") || problem.starts_with("MainMenu") ||
            problem.starts_with("build.json")) {
            ours.push_back(problem);
        }
    }
    EXPECT_TRUE(ours.empty()) << ::testing::PrintToString(ours);

    engine::Engine engine;
    engine::content::installContent(engine, STILLSHOT_ASSETS);
    EXPECT_EQ(engine.buildIndexOf("IntroScene"), 0);
    EXPECT_EQ(engine.buildIndexOf("MainMenu"), 1);
    const auto steps =
        engine::content::Resources::load<TreasureChest::TreasureChestMetaData>("TreasureMetaData");
    // Stops the test on a null asset, since the next line dereferences it.
    ASSERT_NE(steps, nullptr);
    EXPECT_FALSE(steps->RewardsArray.empty());
}

}  // namespace
}  // namespace game
