/*
 * Swaps the scene's sky for the configured one of the same kind. The name in the shared render
 * settings becomes an index, and that index picks from both lists.
 */
#include "game/gameplay/light_map_handler.h"

#include <array>

#include "engine/scene/light.h"

namespace game {

int LightMapHandler::skyIndex(const std::string& skyName) {
    static const std::array<std::string, 4> kSkies = {"skybox city", "skybox city afternoon",
                                                      "skybox city cloudy", "skybox city night"};
    for (int i = 0; i < static_cast<int>(kSkies.size()); ++i) {
        if (kSkies[i] == skyName) {
            return i;
        }
    }
    return -1;
}

void LightMapHandler::matchSky() {
    const int index = skyIndex(engine::scene::RenderSettings::skyboxName);
    if (index < 0) {
        return;
    }
    const auto at = static_cast<std::size_t>(index);
    // Each list is checked by itself, so a short or empty one leaves just its own setting
    // unchanged.
    if (at < CubeMaps.size()) {
        m_currentCubeMap = CubeMaps[at];
    }
    // Hosts draw the scene's sky behind every camera, the view camera "FPSCamera" included.
    if (at < SkyBoxes.size()) {
        engine::scene::RenderSettings::skyboxName = SkyBoxes[at];
    }
}

}  // namespace game
