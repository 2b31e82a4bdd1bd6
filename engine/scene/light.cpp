/*
 * Writes the render settings shared by the whole program, either from a SceneLook or back to
 * defaults; the last write wins.
 */
#include "engine/scene/light.h"

namespace engine::scene {

// Repeats the initialisers in the header, so change both together.
void RenderSettings::reset() {
    skyboxName.clear();
    skyColor = {0.55f, 0.7f, 0.9f, 1.0f};
    ambientLight = {0.4f, 0.4f, 0.45f, 1.0f};
    fog = false;
    fogColor = {0.6f, 0.65f, 0.7f, 1.0f};
    fogDensity = 0.002f;
}

void SceneLook::apply() const {
    RenderSettings::skyboxName = skyboxName;
    RenderSettings::skyColor = skyColor;
    RenderSettings::ambientLight = ambientLight;
    RenderSettings::fog = fog;
    RenderSettings::fogColor = fogColor;
    RenderSettings::fogDensity = fogDensity;
}

}  // namespace engine::scene
