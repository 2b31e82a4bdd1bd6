#include "hosts/desktop/game_drawing.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/scene/camera.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/characters/body_collider.h"
#include "game/gameplay/as_action_camera.h"
#include "game/gameplay/easy_touch_input_controller.h"
#include "game/gameplay/gun_handdle.h"
#include "game/gameplay/wall_vision_outline_effect.h"
#include "hosts/desktop/frame_builder.h"

namespace hosts::desktop {

namespace {

// The round field of view of a raised scope: a little smaller than the screen's short side, so the
// mask meets every edge of the screen.
constexpr float kScopeFieldShare = 0.94f;
constexpr int kScopeMaskSegments = 96;

/// Paints everything outside the scope's round field of view in the colour of the scope's frame
/// picture. Drawn over the world and under the interface, so the reticle, its numbers and the
/// buttons stay on top, and the frame's own bars join the ring.
void drawScopeMask(OverlayContext& context) {
    const game::EasyTouchInputController* controls = game::EasyTouchInputController::Instance();
    if (controls == nullptr || !controls->zoomScopeSprite ||
        !controls->zoomScopeSprite->activeInHierarchy()) {
        return;
    }
    engine::Color color = engine::Color::black();
    if (const auto* frame = controls->zoomScopeSprite->getComponentInChildren<engine::ui::Image>()) {
        color = frame->color();
    }
    // The bullet camera fades the scope's canvas out while it shows the shot; the mask fades with it.
    color.a *= engine::ui::CanvasGroup::alphaAt(*controls->zoomScopeSprite);
    if (color.a <= 0.0f) {
        return;
    }
    const glm::vec2 size = context.painter.screenSize();
    const glm::vec2 centre = size * 0.5f;
    const float inner = 0.5f * kScopeFieldShare * std::min(size.x, size.y);
    const float outer = glm::length(size);
    const float step = 2.0f * glm::pi<float>() / kScopeMaskSegments;
    for (int i = 0; i < kScopeMaskSegments; ++i) {
        const glm::vec2 from(std::cos(step * i), std::sin(step * i));
        const glm::vec2 to(std::cos(step * (i + 1)), std::sin(step * (i + 1)));
        context.painter.quad(
            {centre + from * inner, centre + from * outer, centre + to * outer, centre + to * inner}, color);
    }
}

}  // namespace

void installGameDrawing(FrameBuilder& frames) {
    // Body parts may be triggers: the driving zombies carry theirs so, clear of the car's body.
    frames.world().setPartFilter([](const engine::physics::Collider& collider) {
        return collider.isActiveAndEnabled() && collider.kind() != engine::physics::ShapeKind::Mesh &&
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
    frames.overlays().add("scope mask", OverlayLayer::OverWorld, drawScopeMask);
    // The rifle and its smoke travel with the view camera, right in front of the bullet camera's rest
    // point: the bullet camera shows the street, not the inside of the rifle.
    frames.world().setHiddenFrom([](const engine::scene::Camera& camera) {
        std::vector<const engine::GameObject*> hidden;
        const game::AS_ActionCamera* bulletCamera = game::AS_ActionCamera::instance.get();
        if (bulletCamera == nullptr || &camera.gameObject() != &bulletCamera->gameObject()) {
            return hidden;
        }
        for (const game::GunHanddle* holder :
             engine::Engine::current().findObjectsOfType<game::GunHanddle>()) {
            if (holder->FPScamera) {
                hidden.push_back(&holder->FPScamera->gameObject());
            }
        }
        return hidden;
    });
}

}  // namespace hosts::desktop
