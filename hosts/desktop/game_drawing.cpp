#include "hosts/desktop/game_drawing.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/scene/camera.h"
#include "game/characters/body_collider.h"
#include "game/gameplay/wall_vision_outline_effect.h"
#include "hosts/desktop/frame_builder.h"

namespace hosts::desktop {

void installGameDrawing(FrameBuilder& frames) {
    frames.world().setPartFilter([](const engine::physics::Collider& collider) {
        return collider.isActiveAndEnabled() && !collider.isTrigger() &&
               collider.kind() != engine::physics::ShapeKind::Mesh &&
               collider.gameObject().getComponent<game::BodyCollider>() != nullptr;
    });
    frames.world().addCameraEffect(
        [](const engine::scene::Camera& camera, CameraPass& pass, DrawReport& report) {
            auto* effect = camera.gameObject().getComponent<game::WallVisionOutlineEffect>();
            if (effect == nullptr || !effect->isActiveAndEnabled()) {
                return;
            }
            // The effect's own protocol: set up before the camera draws, take the material once its
            // image is final. The host draws the silhouettes itself, from the pass's shapes.
            effect->OnPreRender();
            game::WallVisionMaterial material = effect->OnRenderImage();
            engine::Color color = material.color;
            color.a = std::clamp(color.a * std::max(material.glowStrength, 0.0f), 0.0f, 1.0f);
            for (const MeshInstance& m : pass.meshes) {
                if (m.layer >= 0 && m.layer < 32 && ((effect->wallVisionLayer >> m.layer) & 1u) != 0) {
                    MeshInstance silhouette = m;
                    silhouette.color = color;
                    silhouette.outlined = false;
                    pass.silhouettes.push_back(silhouette);
                    ++report.silhouettes;
                }
            }
        });
}

}  // namespace hosts::desktop
