#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "hosts/desktop/character_poser.h"
#include "hosts/desktop/draw_list.h"
#include "hosts/desktop/screen_painter.h"
#include "hosts/desktop/surface_library.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace engine::physics {
class Collider;
}

namespace engine::scene {
class Camera;
class MeshRenderer;
}  // namespace engine::scene

namespace hosts::desktop {

/// Collects what the cameras of the engine see: mesh renderers' primitives, characters drawn from
/// their body-part colliders and posed from their clips, particles, line renderers and outlines of
/// highlighted objects (when the drawing camera has an enabled OutlineRenderer); also the sky, light
/// and fog of the scene, the pictures of named materials, the pools of light under point lights at
/// night, and the on-screen target markers.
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

    /// What a mesh renderer leaves on the ground besides its shape: a soft shadow under it, for one;
    /// with `replaces` the patch is drawn instead of the shape.
    struct GroundMark {
        std::optional<GroundPatch> patch;
        bool replaces = false;
    };
    /// A movement the host adds to an object's drawn models beyond its transform (a rifle's recoil, for
    /// one): the world matrix placed before theirs; nothing leaves them where they are.
    using MotionOf = std::function<std::optional<glm::mat4>(const engine::GameObject&)>;

    /// The least size of an effect's particles as a share of their distance from the camera, so they
    /// stay in sight far away (blood, for one); 0 leaves them their own size.
    using ParticleFloorOf = std::function<float(const engine::GameObject&)>;

    using GroundMarkOf =
        std::function<GroundMark(const engine::GameObject&, const engine::scene::MeshRenderer&)>;

    WorldCollector();

    void setPartFilter(PartFilter filter) { m_partFilter = std::move(filter); }
    void addCameraEffect(CameraEffect effect) { m_cameraEffects.push_back(std::move(effect)); }
    void setHiddenFrom(HiddenFrom hidden) { m_hiddenFrom = std::move(hidden); }
    void setLookFilter(LookFilter filter) { m_lookFilter = std::move(filter); }
    void setGroundMarkOf(GroundMarkOf markOf) { m_groundMarkOf = std::move(markOf); }
    void setMotionOf(MotionOf motionOf) { m_motionOf = std::move(motionOf); }
    void setParticleFloorOf(ParticleFloorOf floorOf) { m_particleFloorOf = std::move(floorOf); }
    SurfaceLibrary& surfaces() { return m_surfaces; }
    CharacterPoser& poser() { return m_poser; }

    /// Fills the look and the camera passes of `list` (whose size is set), counting into its report.
    void collect(engine::Engine& engine, DrawList& list);
    /// Draws the shown target indicators as markers.
    void drawIndicators(engine::Engine& engine, ScreenPainter& painter, DrawReport& report) const;

    /// The default part filter.
    static bool isBodyPart(const engine::physics::Collider& collider);

private:
    void collectLampLight(engine::Engine& engine, const WorldLook& look);
    void collectPass(engine::Engine& engine, const engine::scene::Camera& camera, CameraPass& pass,
                     DrawReport& report);

    PartFilter m_partFilter;
    std::vector<CameraEffect> m_cameraEffects;
    HiddenFrom m_hiddenFrom;
    LookFilter m_lookFilter;
    GroundMarkOf m_groundMarkOf;
    MotionOf m_motionOf;
    ParticleFloorOf m_particleFloorOf;
    CharacterPoser m_poser;
    SurfaceLibrary m_surfaces;
    /// The pools of street-lamp light of this frame's night, shared by every camera.
    std::vector<GroundPatch> m_lampPools;
    std::vector<Sprite> m_lampGlows;
};

}  // namespace hosts::desktop
