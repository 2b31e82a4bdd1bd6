#pragma once

#include <functional>
#include <vector>

#include "hosts/desktop/character_poser.h"
#include "hosts/desktop/draw_list.h"
#include "hosts/desktop/screen_painter.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace engine::physics {
class Collider;
}

namespace engine::scene {
class Camera;
}

namespace hosts::desktop {

/// Collects what the cameras of the engine see: mesh renderers' primitives, characters drawn from
/// their body-part colliders and posed from their clips, particles, line renderers and outlines of
/// highlighted objects (when the drawing camera has an enabled OutlineRenderer); also the sky, light
/// and fog of the scene, and the on-screen target markers.
class WorldCollector {
public:
    /// Whether a collider is a body part to draw. By default: a solid box, capsule or sphere collider
    /// on an object without a mesh renderer, below an object with an Animation (the character).
    using PartFilter = std::function<bool(const engine::physics::Collider&)>;

    /// Work a camera's own effects add to its pass once the pass is collected (the game's see-through
    /// silhouettes, for one).
    using CameraEffect = std::function<void(const engine::scene::Camera&, CameraPass&, DrawReport&)>;

    /// The objects whose whole subtrees a camera does not draw (a view model meant for another
    /// camera, for one); empty for most cameras.
    using HiddenFrom = std::function<std::vector<const engine::GameObject*>(const engine::scene::Camera&)>;

    /// Changes the frame's sky, light and fog once they are read from the scene (optics that brighten
    /// or tint the whole view, for one).
    using LookFilter = std::function<void(WorldLook&)>;

    WorldCollector();

    void setPartFilter(PartFilter filter) { m_partFilter = std::move(filter); }
    void addCameraEffect(CameraEffect effect) { m_cameraEffects.push_back(std::move(effect)); }
    void setHiddenFrom(HiddenFrom hidden) { m_hiddenFrom = std::move(hidden); }
    void setLookFilter(LookFilter filter) { m_lookFilter = std::move(filter); }
    CharacterPoser& poser() { return m_poser; }

    /// Fills the look and the camera passes of `list` (whose size is set), counting into its report.
    void collect(engine::Engine& engine, DrawList& list);
    /// Draws the shown target indicators as markers.
    void drawIndicators(engine::Engine& engine, ScreenPainter& painter, DrawReport& report) const;

    /// The default part filter.
    static bool isBodyPart(const engine::physics::Collider& collider);

private:
    void collectPass(engine::Engine& engine, const engine::scene::Camera& camera, CameraPass& pass,
                     DrawReport& report);

    PartFilter m_partFilter;
    std::vector<CameraEffect> m_cameraEffects;
    HiddenFrom m_hiddenFrom;
    LookFilter m_lookFilter;
    CharacterPoser m_poser;
};

}  // namespace hosts::desktop
