/*
 * Checks how LightMapHandler turns the sky name in RenderSettings into its own sky and matching
 * reflection. One test lets activation run the match, the other calls it directly with a name it
 * doesn't know. The sky name is static state, so it has to be written before the handler runs.
 */
#include "game/gameplay/light_map_handler.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/scene/light.h"

namespace game {
namespace {

TEST(LightMapHandler, each_city_sky_picks_its_own_sky_and_reflection) {
    struct Case {
        const char* sceneSky;
        const char* sky;
        const char* reflection;
    };
    for (const Case& c :
         {Case{"skybox city", "Day", "DayCube"}, Case{"skybox city afternoon", "Dusk", "DuskCube"},
          Case{"skybox city cloudy", "Grey", "GreyCube"}, Case{"skybox city night", "Night", "NightCube"}}) {
        engine::Engine engine;
        engine::scene::RenderSettings::skyboxName = c.sceneSky;
        engine::GameObject& holder = engine.createObject("Sky");
        // Kept inactive until the lists are filled, so that activation finds them ready and
        // triggers the match.
        holder.setActive(false);
        auto& handler = holder.addComponent<LightMapHandler>();
        // The two lists run in parallel: "skybox city cloudy" picks entry 2 of both, Grey and
        // GreyCube.
        handler.SkyBoxes = {"Day", "Dusk", "Grey", "Night"};
        handler.CubeMaps = {"DayCube", "DuskCube", "GreyCube", "NightCube"};
        holder.setActive(true);
        EXPECT_EQ(engine::scene::RenderSettings::skyboxName, c.sky) << c.sceneSky;
        EXPECT_EQ(handler.currentCubeMap(), c.reflection);
    }
}

TEST(LightMapHandler, any_other_sky_is_left_alone) {
    engine::Engine engine;
    engine::scene::RenderSettings::skyboxName = "skybox desert";
    auto& handler = engine.createObject("Sky").addComponent<LightMapHandler>();
    handler.SkyBoxes = {"Day", "Dusk", "Grey", "Night"};
    handler.matchSky();
    EXPECT_EQ(engine::scene::RenderSettings::skyboxName, "skybox desert");
    EXPECT_EQ(handler.currentCubeMap(), "");
    EXPECT_EQ(LightMapHandler::skyIndex("Skybox City"), -1) << "names match exactly";
}

}  // namespace
}  // namespace game
