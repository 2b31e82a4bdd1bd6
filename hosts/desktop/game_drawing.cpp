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
#include "game/characters/zombie_npc.h"
#include "game/data/level_meta.h"
#include "game/gameplay/as_action_camera.h"
#include "game/gameplay/easy_touch_input_controller.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/gun_handdle.h"
#include "game/gameplay/wall_vision_outline_effect.h"
#include "hosts/desktop/frame_builder.h"

namespace hosts::desktop {

namespace {

// The round field of view of a raised scope: a little smaller than the screen's short side, so the
// mask meets every edge of the screen.
constexpr float kScopeFieldShare = 0.94f;
constexpr int kScopeMaskSegments = 96;
// Night optics: how much they amplify the scene's light, and the least light they show.
constexpr float kNightGain = 4.0f;
constexpr float kNightAmbientFloor = 0.6f;
constexpr float kNightLightFloor = 0.7f;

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

/// Whether the view is through the raised scope: its frame picture is on screen and not faded out
/// for the bullet camera.
bool lookingThroughScope() {
    const game::EasyTouchInputController* controls = game::EasyTouchInputController::Instance();
    return controls != nullptr && controls->zoomScopeSprite &&
           controls->zoomScopeSprite->activeInHierarchy() &&
           engine::ui::CanvasGroup::alphaAt(*controls->zoomScopeSprite) > 0.5f;
}

/// Night missions give every rifle night optics: through the raised scope the little light of the
/// night is amplified into the green of an image intensifier, bright enough to pick out a figure at
/// the far end of the street, while the view at the hip stays dark.
void nightOptics(WorldLook& look) {
    const std::shared_ptr<game::LevelMeta> mission = game::GameController::selectedMission();
    if (!mission || !mission->LevelInfo().isNightMission || !lookingThroughScope()) {
        return;
    }
    const engine::Color phosphor{0.45f, 1.0f, 0.5f, 1.0f};
    auto amplified = [&phosphor](const engine::Color& c, float gain, float floor) {
        const float level = std::max(floor, (c.r + c.g + c.b) / 3.0f * gain);
        return engine::Color{phosphor.r * level, phosphor.g * level, phosphor.b * level, c.a};
    };
    look.ambient = amplified(look.ambient, kNightGain, kNightAmbientFloor);
    look.lightColor = amplified(look.lightColor, 1.0f, 1.0f);
    look.lightIntensity = std::max(look.lightIntensity * kNightGain, kNightLightFloor);
    look.sky = amplified(look.sky, kNightGain, 0.12f);
    look.sky.a = 1.0f;
    look.fogColor = amplified(look.fogColor, kNightGain, 0.12f);
}

/// The walking dead: grey-green skin on the face and the bare arms, clothes gone the colour of dirt,
/// the upper body stooped forward with both arms held out, and a dragging, rolling limp; a citizen
/// walks upright with swinging arms, so the two tell apart at a glance through the scope.
CharacterLook zombieLook(const engine::GameObject& root) {
    if (root.getComponent<game::ZombieNPC>() == nullptr) {
        return {};
    }
    CharacterLook look;
    look.skin = engine::Color{0.55f, 0.66f, 0.42f, 1.0f};
    look.shirt = engine::Color{0.32f, 0.27f, 0.2f, 1.0f};
    look.trousers = engine::Color{0.2f, 0.18f, 0.15f, 1.0f};
    look.bareArms = true;
    look.stoop = 24.0f;
    look.reach = 75.0f;
    look.limp = 0.7f;
    look.roll = 7.0f;
    return look;
}

}  // namespace

void installGameDrawing(FrameBuilder& frames) {
    frames.world().poser().setLookOf(zombieLook);
    frames.world().setLookFilter(nightOptics);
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
