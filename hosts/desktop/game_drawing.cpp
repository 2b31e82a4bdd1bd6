#include "hosts/desktop/game_drawing.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/scene/camera.h"
#include "engine/scene/mesh_renderer.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/characters/body_collider.h"
#include "game/characters/citizen.h"
#include "game/characters/criminal.h"
#include "game/characters/npc.h"
#include "game/characters/zombie_npc.h"
#include "game/data/level_meta.h"
#include "game/driving/auto_car.h"
#include "game/gameplay/as_action_camera.h"
#include "game/gameplay/as_bullet.h"
#include "game/gameplay/easy_touch_input_controller.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/gun.h"
#include "game/gameplay/gun_handdle.h"
#include "game/gameplay/wall_vision_outline_effect.h"
#include "hosts/desktop/frame_builder.h"
#include "hosts/desktop/hit_feedback.h"

namespace hosts::desktop {

namespace {

// The round field of view of a raised scope: a little smaller than the screen's short side, so the
// mask meets every edge of the screen.
constexpr float kScopeFieldShare = 0.94f;
constexpr int kScopeMaskSegments = 96;
// The lens darkens from this share of the field's radius out to its rim, to this much black.
constexpr float kVignetteStart = 0.78f;
constexpr float kVignetteDarkness = 0.75f;
constexpr float kLensEdgePixels = 3.0f;
// The bullet's trail in the bullet camera: metres behind the bullet, width, and how clear it starts.
constexpr float kTrailLength = 2.5f;
constexpr float kTrailWidth = 0.035f;
// Soft shadows: the share of a character's shadow plane they cover and how dark they are; under cars
// the share of the body's footprint.
constexpr float kShadowShare = 0.36f;
constexpr float kShadowDarkness = 0.55f;
constexpr float kCarShadowShare = 0.75f;
// The rifle at the hip: how far a shot kicks it back (metres) and up (degrees), how far it rolls while
// the bolt is worked and how far the bolt travels.
constexpr float kRecoilBack = 0.09f;
constexpr float kRecoilDegrees = 7.0f;
constexpr float kBoltRollDegrees = 12.0f;
constexpr float kBoltTravel = 0.08f;
// The shooter's arms on the rifle: sleeve width, hand size (metres) and their colours.
constexpr float kSleeveWidth = 0.075f;
constexpr float kHandSize = 0.07f;
constexpr engine::Color kSleeveColor{0.2f, 0.23f, 0.17f, 1.0f};
constexpr engine::Color kGloveColor{0.12f, 0.1f, 0.08f, 1.0f};
// Blood particles are never smaller than this share of their distance from the camera.
constexpr float kBloodFloor = 0.0035f;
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
    // Inside the field the lens darkens towards its rim, and its edge catches a thin cold light.
    const float fade = color.a;
    const float rimStart = inner * kVignetteStart;
    for (int i = 0; i < kScopeMaskSegments; ++i) {
        const glm::vec2 from(std::cos(step * i), std::sin(step * i));
        const glm::vec2 to(std::cos(step * (i + 1)), std::sin(step * (i + 1)));
        const engine::Color clearRim{0.0f, 0.0f, 0.0f, 0.0f};
        const engine::Color darkRim{0.0f, 0.0f, 0.0f, kVignetteDarkness * fade};
        context.painter.triangle({centre + from * rimStart, {0, 0}, clearRim},
                                 {centre + from * inner, {0, 0}, darkRim},
                                 {centre + to * inner, {0, 0}, darkRim});
        context.painter.triangle({centre + from * rimStart, {0, 0}, clearRim},
                                 {centre + to * inner, {0, 0}, darkRim},
                                 {centre + to * rimStart, {0, 0}, clearRim});
        const float glint = 0.25f + 0.35f * std::max(0.0f, std::sin(step * i + 0.8f));
        const engine::Color edge{0.55f, 0.62f, 0.7f, glint * fade};
        const float e0 = inner - kLensEdgePixels;
        context.painter.quad(
            {centre + from * e0, centre + from * inner, centre + to * inner, centre + to * e0}, edge);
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
CharacterLook zombieLook() {
    CharacterLook look;
    look.skin = engine::Color{0.55f, 0.66f, 0.42f, 1.0f};
    look.shirt = engine::Color{0.32f, 0.27f, 0.2f, 1.0f};
    look.trousers = engine::Color{0.2f, 0.18f, 0.15f, 1.0f};
    look.bareArms = true;
    look.stoop = 24.0f;
    look.reach = 75.0f;
    look.limp = 0.7f;
    look.roll = 7.0f;
    look.hair = engine::Color{0.2f, 0.2f, 0.17f, 1.0f};
    return look;
}

bool nameHas(const engine::GameObject& root, std::initializer_list<const char*> words) {
    std::string name = root.name() + " " + (root.parent() != nullptr ? root.parent()->name() : std::string());
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return std::any_of(words.begin(), words.end(),
                       [&](const char* w) { return name.find(w) != std::string::npos; });
}

/// Clothes by a character's part in the mission: criminals by their weapon (a robber in a mask or a
/// hood, the armed crew in dark kit with caps, the boss in a suit), citizens by their work (a clerk in
/// a shop apron, a guard in a navy uniform and cap); everyone else keeps the plain look of a passer-by.
CharacterLook roleLook(const engine::GameObject& root) {
    CharacterLook look;
    if (const auto* criminal = root.getComponent<game::Criminal>()) {
        if (nameHas(root, {"boss", "leader", "kingpin"})) {
            look.shirt = engine::Color{0.13f, 0.13f, 0.16f, 1.0f};
            look.trousers = engine::Color{0.11f, 0.11f, 0.13f, 1.0f};
            look.vest = engine::Color{0.86f, 0.86f, 0.88f, 1.0f};
            look.hair = engine::Color{0.06f, 0.05f, 0.05f, 1.0f};
            return look;
        }
        const auto weapon = criminal->myWeaponType;
        if (weapon == game::WeaponType::assaultRifle || weapon == game::WeaponType::sniperGun) {
            look.shirt = engine::Color{0.2f, 0.22f, 0.17f, 1.0f};
            look.trousers = engine::Color{0.12f, 0.12f, 0.11f, 1.0f};
            look.vest = engine::Color{0.09f, 0.09f, 0.09f, 1.0f};
            look.headwear = Headwear::Cap;
            look.headwearColor = engine::Color{0.08f, 0.08f, 0.08f, 1.0f};
            return look;
        }
        // Robbers hide their faces: one in two behind a knitted mask, the others under a hood.
        const bool mask =
            std::hash<std::string>{}(root.parent() != nullptr ? root.parent()->name() : root.name()) % 2 == 0;
        look.shirt = engine::Color{0.22f, 0.22f, 0.26f, 1.0f};
        look.trousers = engine::Color{0.14f, 0.15f, 0.2f, 1.0f};
        look.headwear = mask ? Headwear::Mask : Headwear::Hood;
        look.headwearColor = mask ? engine::Color{0.08f, 0.08f, 0.09f, 1.0f} : *look.shirt;
        return look;
    }
    if (root.getComponent<game::Citizen>() != nullptr) {
        if (nameHas(root, {"clerk", "attendant", "vendor", "cashier"})) {
            look.shirt = engine::Color{0.9f, 0.9f, 0.88f, 1.0f};
            look.vest = engine::Color{0.12f, 0.45f, 0.3f, 1.0f};
        } else if (nameHas(root, {"guard"})) {
            look.shirt = engine::Color{0.12f, 0.17f, 0.32f, 1.0f};
            look.trousers = engine::Color{0.1f, 0.12f, 0.22f, 1.0f};
            look.headwear = Headwear::Cap;
            look.headwearColor = engine::Color{0.1f, 0.13f, 0.26f, 1.0f};
        }
    }
    return look;
}

CharacterLook characterLook(const engine::GameObject& root) {
    return root.getComponent<game::ZombieNPC>() != nullptr ? zombieLook() : roleLook(root);
}

/// A character's shadow plane becomes a soft round shadow; a parked car or a car in traffic gets one
/// under its body.
WorldCollector::GroundMark groundMarkOf(const engine::GameObject& object,
                                        const engine::scene::MeshRenderer& renderer) {
    WorldCollector::GroundMark mark;
    const glm::mat4 model = object.transform().localToWorldMatrix();
    const glm::vec3 at(model[3]);
    if (object.name() == "shadow" && renderer.shape == engine::scene::PrimitiveShape::Plane) {
        const float across =
            10.0f * std::max(glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[2])));
        mark.patch =
            GroundPatch{at, glm::vec2(across * kShadowShare), {0.0f, 0.0f, 0.0f, kShadowDarkness}, false};
        mark.replaces = true;
        return mark;
    }
    const bool car =
        object.name().rfind("Parked Car", 0) == 0 || object.getComponent<game::AutoCar>() != nullptr;
    if (car && renderer.shape == engine::scene::PrimitiveShape::Box) {
        // The footprint of the turned box on the ground, and the ground at its underside.
        const glm::vec3 x = glm::vec3(model[0]) * 0.5f;
        const glm::vec3 y = glm::vec3(model[1]) * 0.5f;
        const glm::vec3 z = glm::vec3(model[2]) * 0.5f;
        const glm::vec2 half(std::abs(x.x) + std::abs(z.x), std::abs(x.z) + std::abs(z.z));
        mark.patch = GroundPatch{at - glm::vec3(0.0f, std::abs(y.y), 0.0f),
                                 half * kCarShadowShare * 1.3f,
                                 {0.0f, 0.0f, 0.0f, kShadowDarkness},
                                 false};
    }
    return mark;
}

/// The bullet's short bright trail, drawn for the bullet camera only.
void bulletTrail(CameraPass& pass, DrawReport& report) {
    for (const game::AS_Bullet* bullet : engine::Engine::current().findObjectsOfType<game::AS_Bullet>()) {
        if (!bullet->isActiveAndEnabled()) {
            continue;
        }
        const glm::vec3 head = bullet->transform().position();
        const glm::vec3 back = head - bullet->transform().forward() * kTrailLength;
        WorldLine trail;
        trail.points = {back, glm::mix(back, head, 0.7f), head};
        trail.widths = {kTrailWidth * 0.3f, kTrailWidth, kTrailWidth};
        trail.colors = {{1.0f, 0.95f, 0.8f, 0.0f}, {1.0f, 0.9f, 0.7f, 0.45f}, {1.0f, 1.0f, 0.95f, 0.9f}};
        pass.lines.push_back(std::move(trail));
        ++report.lines;
    }
}

/// The clip of a rifle's animation now playing by that name, as a fraction of its length; nothing
/// when it does not play.
std::optional<float> clipAt(const engine::anim::Animation& animation, const std::string& clip) {
    for (const engine::anim::PoseSample& sample : animation.pose()) {
        if (sample.clip == clip && sample.weight > 0.01f) {
            return sample.position;
        }
    }
    return std::nullopt;
}

/// How the rifle held at the hip moves as it fires and cycles its bolt: the shot kicks it back and up,
/// settling over the shot clip; during the bolt clip the rifle rolls towards the working hand and the
/// bolt is drawn back and pushed home.
std::optional<glm::mat4> rifleMotion(const engine::GameObject& object) {
    const game::Gun* gun = object.getComponentInParent<game::Gun>();
    if (gun == nullptr || !gun->animation || !gun->isActiveAndEnabled()) {
        return std::nullopt;
    }
    const engine::Transform& held = gun->transform();
    const glm::vec3 pivot = held.position();
    glm::mat4 motion(1.0f);
    if (auto shot = clipAt(*gun->animation, gun->ShootPose)) {
        const float left = (1.0f - *shot) * (1.0f - *shot);
        motion = glm::translate(glm::mat4(1.0f), -held.forward() * (kRecoilBack * left)) *
                 glm::translate(glm::mat4(1.0f), pivot) *
                 glm::rotate(glm::mat4(1.0f), glm::radians(-kRecoilDegrees * left), held.right()) *
                 glm::translate(glm::mat4(1.0f), -pivot);
    }
    if (auto bolt = clipAt(*gun->animation, gun->BoltPose)) {
        const float out = std::sin(glm::pi<float>() * std::clamp(*bolt, 0.0f, 1.0f));
        motion = motion * glm::translate(glm::mat4(1.0f), pivot) *
                 glm::rotate(glm::mat4(1.0f), glm::radians(kBoltRollDegrees * out), held.forward()) *
                 glm::translate(glm::mat4(1.0f), -pivot);
        if (object.name() == "bolt") {
            motion = motion * glm::translate(glm::mat4(1.0f), -held.forward() * (kBoltTravel * out));
        }
    }
    return motion;
}

/// A limb from a hand back to the shoulder: a sleeve and the hand at its end.
void addArm(glm::vec3 hand, glm::vec3 shoulder, CameraPass& pass) {
    const glm::vec3 along = shoulder - hand;
    const float length = glm::length(along);
    if (length < 1e-3f) {
        return;
    }
    const glm::quat turn = glm::rotation(glm::vec3(0, 1, 0), along / length);
    MeshInstance sleeve;
    sleeve.shape = engine::scene::PrimitiveShape::Cylinder;
    sleeve.model = glm::translate(glm::mat4(1.0f), hand + along * 0.5f) * glm::mat4_cast(turn) *
                   glm::scale(glm::mat4(1.0f), glm::vec3(kSleeveWidth, length * 0.5f, kSleeveWidth));
    sleeve.color = kSleeveColor;
    MeshInstance palm;
    palm.shape = engine::scene::PrimitiveShape::Sphere;
    palm.model = glm::translate(glm::mat4(1.0f), hand) * glm::scale(glm::mat4(1.0f), glm::vec3(kHandSize));
    palm.color = kGloveColor;
    pass.meshes.push_back(sleeve);
    pass.meshes.push_back(palm);
}

/// The shooter's hands on the rifle held at the hip, one on the grip and one under the fore-end, the
/// sleeves running back to the shoulders; they go with the rifle's kick and roll.
void holdingHands(const game::Gun& gun, const engine::scene::Camera& camera, CameraPass& pass) {
    if (gun.Zooming) {
        return;
    }
    const engine::Transform& view = camera.transform();
    for (const auto* part : gun.gameObject().getComponentsInChildren<engine::scene::MeshRenderer>()) {
        const engine::GameObject& object = part->gameObject();
        const bool grip = object.name() == "grip";
        if (!part->enabled() || (!grip && object.name() != "fore_end")) {
            continue;
        }
        glm::vec3 hand = object.transform().position();
        if (auto motion = rifleMotion(object)) {
            hand = glm::vec3(*motion * glm::vec4(hand, 1.0f));
        }
        const glm::vec3 shoulder = view.position() - view.up() * 0.35f +
                                   view.right() * (grip ? 0.3f : -0.15f) - view.forward() * 0.1f;
        addArm(hand, shoulder, pass);
    }
}

/// Hits so far: the characters that died.
int deadCharacters() {
    int dead = 0;
    for (const game::NPC* npc : engine::Engine::current().findObjectsOfType<game::NPC>()) {
        dead += npc->isDead ? 1 : 0;
    }
    for (const game::ZombieNPC* zombie : engine::Engine::current().findObjectsOfType<game::ZombieNPC>()) {
        dead += zombie->isDead ? 1 : 0;
    }
    return dead;
}

}  // namespace

void installGameDrawing(FrameBuilder& frames, FiringShake shake) {
    frames.world().poser().setLookOf(characterLook);
    frames.world().setGroundMarkOf(groundMarkOf);
    frames.world().setMotionOf(rifleMotion);
    // Blood keeps a size that reads through the scope at the far end of a street.
    frames.world().setParticleFloorOf([](const engine::GameObject& object) {
        return object.name().rfind("Blood", 0) == 0 ? kBloodFloor : 0.0f;
    });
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
    auto hits = std::make_shared<HitFeedback>();
    frames.overlays().add("hit markers", OverlayLayer::OverWorld, [hits](OverlayContext& context) {
        const game::GameController* mission = game::GameController::Instance();
        const float now = engine::Time::unscaledTime();
        hits->update(deadCharacters(), mission != nullptr ? mission->totalheadshotsTaken : 0, now);
        hits->draw(context.painter, now);
    });
    frames.world().addCameraEffect(
        [shake](const engine::scene::Camera& camera, CameraPass& pass, DrawReport& report) {
            const game::AS_ActionCamera* bulletCamera = game::AS_ActionCamera::instance.get();
            if (bulletCamera != nullptr && &camera.gameObject() == &bulletCamera->gameObject()) {
                bulletTrail(pass, report);
                return;
            }
            for (const game::Gun* gun : engine::Engine::current().findObjectsOfType<game::Gun>()) {
                if (!gun->isActiveAndEnabled() || gun->NormalCamera.get() != &camera) {
                    continue;
                }
                holdingHands(*gun, camera, pass);
                if (gun->timefire > 0.0f) {
                    pass.view = shake.apply(pass.view, engine::Time::time() - gun->timefire);
                }
            }
        });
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
