#pragma once

#include <string>

#include "engine/core/color.h"
#include "engine/core/component.h"

namespace engine::scene {

enum class LightType { Directional, Point, Spot };

/// A light a host draws with: directional lights shine along their transform's forward axis.
class Light : public Component {
public:
    ENGINE_CLONEABLE(Light)

    LightType type = LightType::Directional;
    Color color = Color::white();
    float intensity = 1.0f;
    float range = 10.0f;      ///< point and spot lights
    float spotAngle = 30.0f;  ///< spot lights, degrees
    bool shadows = true;
};

/// How the active scene looks as a whole: its sky, ambient light and fog. A scene file sets these on a
/// `SceneLook` component; the values here are what hosts draw with.
struct RenderSettings {
    /// Name of the scene's sky (the game matches reflections and cameras to it).
    static inline std::string skyboxName;
    static inline Color skyColor{0.55f, 0.7f, 0.9f, 1.0f};
    static inline Color ambientLight{0.4f, 0.4f, 0.45f, 1.0f};
    static inline bool fog = false;
    static inline Color fogColor{0.6f, 0.65f, 0.7f, 1.0f};
    static inline float fogDensity = 0.002f;

    static void reset();
};

/// Scene-file holder of the render settings: copies its values into RenderSettings when it wakes.
class SceneLook : public Component {
public:
    ENGINE_CLONEABLE(SceneLook)

    std::string skyboxName;
    Color skyColor{0.55f, 0.7f, 0.9f, 1.0f};
    Color ambientLight{0.4f, 0.4f, 0.45f, 1.0f};
    bool fog = false;
    Color fogColor{0.6f, 0.65f, 0.7f, 1.0f};
    float fogDensity = 0.002f;

    /// Copies the values into RenderSettings.
    void apply() const;

protected:
    void awake() override { apply(); }
};

}  // namespace engine::scene
