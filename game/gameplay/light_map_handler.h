#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"

namespace game {

/// Matches the scene's sky to one of the four city skies: when enabled it reads the sky the scene was
/// built with and, for "skybox city", "skybox city afternoon", "skybox city cloudy" or
/// "skybox city night", makes the matching entry of SkyBoxes the sky of the scene (and so of the view
/// camera "FPSCamera", which hosts draw it behind), and picks the matching
/// reflection map of CubeMaps for the models. Any other sky is left alone.
class LightMapHandler : public engine::Component {
public:
    ENGINE_CLONEABLE(LightMapHandler)

    /// Reflection maps for the four skies, in the order of the sky names.
    std::vector<std::string> CubeMaps;
    /// The skies to show for the four sky names.
    std::vector<std::string> SkyBoxes;

    /// The index (0 to 3) of a sky name, or -1 for any other name.
    static int skyIndex(const std::string& skyName);
    /// The reflection map chosen for the scene's models; empty until a known sky was matched.
    const std::string& currentCubeMap() const { return m_currentCubeMap; }
    /// Matches the sky now (also done whenever the handler is enabled).
    void matchSky();

protected:
    void onEnable() override { matchSky(); }

private:
    std::string m_currentCubeMap;
};

}  // namespace game
