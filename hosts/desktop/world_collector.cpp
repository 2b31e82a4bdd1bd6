/*
 * Turns the engine's scene into a draw list. The sky, fog and main light are settled first, then
 * the lamps' pools and glows, because each camera's pass takes a copy of them at its end. Each
 * pass walks the objects and gathers meshes, ground patches, sprites and lines that the camera may
 * see, with optional hooks to hide, move or replace them. Target indicators go a separate way,
 * straight to the screen painter.
 */
#include "hosts/desktop/world_collector.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/anim/animation.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/effects/line_renderer.h"
#include "engine/effects/particle_effect.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/camera.h"
#include "engine/scene/highlighter.h"
#include "engine/scene/light.h"
#include "engine/scene/mesh_renderer.h"
#include "engine/scene/target_indicator.h"
#include "hosts/desktop/sky_palette.h"

namespace hosts::desktop {

using engine::Color;
using engine::GameObject;
using engine::scene::Camera;
using engine::scene::Highlighter;
using engine::scene::HighlightMode;
using engine::scene::RenderSettings;

namespace {

// Scales the colour channels without clamping them and leaves alpha alone.
Color scaled(const Color& c, float s) {
    return {c.r * s, c.g * s, c.b * s, c.a};
}

/// The colour a material's pictures are multiplied by: the renderer's own hue at its brightest, as
/// strong as the material takes it, so one brick street has houses of a few shades.
Color tintOf(const Color& c, float strength) {
    // The floor of 0.05 keeps a black renderer from dividing by zero. For (0.8, 0.4, 0.2) at
    // strength 0.25 the brightest channel is 0.8, the ratios are 1, 0.5 and 0.25, and the tint
    // comes out as (1, 0.875, 0.8125).
    const float top = std::max({c.r, c.g, c.b, 0.05f});
    auto mixed = [&](float v) { return 1.0f + (std::min(1.0f, v / top) - 1.0f) * strength; };
    return {mixed(c.r), mixed(c.g), mixed(c.b), c.a};
}

/// A steady number per object from its place, so a building keeps its lit windows frame after frame.
float seedOf(const glm::mat4& model) {
    // The matrix's fourth column is the object's position. At (10, 0, 20) the sum is 7.31 + 27.54
    // = 34.85; the result stays from 0 up to 97, and an object that moves gets a different number.
    const glm::vec3 p(model[3]);
    return std::fmod(std::abs(p.x * 0.731f + p.z * 1.377f + p.y * 0.173f), 97.0f);
}

// How far a street lamp's pool of light spreads, as a share of its light's range, and how bright.
constexpr float kPoolShare = 0.38f;
// A lamp of intensity 1 gives a pool of alpha 0.28; from an intensity of about 3.6 the alpha is
// held at 1.
constexpr float kPoolStrength = 0.28f;
constexpr float kGlowSize = 0.9f;

/// The highlighter that outlines an object: the nearest one on it or above it that is on.
const Highlighter* highlighterOf(const GameObject& object) {
    // A disabled highlighter is passed over and the search goes on upwards, but an enabled one in
    // Off mode ends it with no outline. A child can so opt out of its parent's highlight.
    for (const GameObject* o = &object; o != nullptr; o = o->parent()) {
        if (const auto* h = o->getComponent<Highlighter>(); h != nullptr && h->isActiveAndEnabled()) {
            return h->mode == HighlightMode::Off ? nullptr : h;
        }
    }
    return nullptr;
}

void applyOutline(const Highlighter* highlighter, MeshInstance& instance) {
    if (highlighter == nullptr) {
        return;
    }
    instance.outlined = true;
    // Sampled at the engine's current time, so a colour that changes over time is followed from
    // frame to frame.
    instance.outlineColor = highlighter->colorAt(engine::Time::time());
    instance.seeThrough = highlighter->seeThrough;
}

}  // namespace

// Until another filter is put in its place, isBodyPart decides which colliders collectPass draws
// as parts of a character.
WorldCollector::WorldCollector() : m_partFilter(&WorldCollector::isBodyPart) {}

// Accepts a live, solid collider of a simple shape that has no mesh renderer beside it, as such an
// object is already drawn through its renderer. The search for an Animation starts at the parent,
// so a collider on the character's own object does not count as a part of that character.
bool WorldCollector::isBodyPart(const engine::physics::Collider& collider) {
    if (!collider.isActiveAndEnabled() || collider.isTrigger() ||
        collider.kind() == engine::physics::ShapeKind::Mesh) {
        return false;
    }
    const GameObject& object = collider.gameObject();
    return object.getComponent<engine::scene::MeshRenderer>() == nullptr && object.parent() != nullptr &&
           object.parent()->getComponentInParent<engine::anim::Animation>() != nullptr;
}

void WorldCollector::collect(engine::Engine& engine, DrawList& list) {
    WorldLook& look = list.look;
    // Clears what the previous frame left in the look. The passes are not cleared here: new ones
    // are added behind those already in the list.
    look = WorldLook{};
    float lightScale = 1.0f;
    if (auto sky = SkyPalette::find(RenderSettings::skyboxName)) {
        look.sky = sky->color;
        lightScale = sky->lightScale;
        look.night = sky->night;
    } else {
        look.sky = RenderSettings::skyColor;
    }
    look.sky.a = 1.0f;
    // The sky's light scale dims the ambient and the directional light alike: under a scale of
    // 0.35 an ambient channel of 0.4 becomes 0.14.
    look.ambient = scaled(RenderSettings::ambientLight, lightScale);
    look.fog = RenderSettings::fog;
    look.fogColor = RenderSettings::fogColor;
    look.fogDensity = RenderSettings::fogDensity;
    // The first active directional light found lights the world and the others are ignored;
    // without one the look keeps its default light.
    for (const engine::scene::Light* light : engine.findObjectsOfType<engine::scene::Light>()) {
        if (light->isActiveAndEnabled() && light->type == engine::scene::LightType::Directional) {
            look.lightDirection = light->transform().forward();
            look.lightColor = light->color;
            look.lightIntensity = light->intensity * lightScale;
            break;
        }
    }
    // Runs once the look is complete but before the report and the lamps read it, so a filter that
    // changes the sky or the night flag affects both.
    if (m_lookFilter) {
        m_lookFilter(look);
    }
    list.report.sky = look.sky;
    collectLampLight(engine, look);

    for (const Camera* camera : Camera::allCameras()) {
        CameraPass pass;
        glm::vec2 size(list.size);
        // The camera's rectangle is in shares of the screen: (0.5, 0, 0.5, 1) on 1280 by 720 gives
        // x 640, y 0, width 640 and height 720. Fractions of a pixel are cut off.
        pass.viewport =
            glm::ivec4(static_cast<int>(camera->rect.x * size.x), static_cast<int>(camera->rect.y * size.y),
                       static_cast<int>(camera->rect.z * size.x), static_cast<int>(camera->rect.w * size.y));
        // A camera without any area gets no pass and is not counted.
        if (pass.viewport.z <= 0 || pass.viewport.w <= 0) {
            continue;
        }
        pass.view = camera->viewMatrix();
        pass.projection = camera->projectionMatrix();
        pass.eye = camera->transform().position();
        pass.right = camera->transform().right();
        pass.up = camera->transform().up();
        collectPass(engine, *camera, pass, list.report);
        list.passes.push_back(std::move(pass));
        ++list.report.cameras;
    }
}

void WorldCollector::collectLampLight(engine::Engine& engine, const WorldLook& look) {
    // Emptied before the night check, so that lamps gathered at night do not linger into a day
    // scene.
    m_lampPools.clear();
    m_lampGlows.clear();
    if (!look.night) {
        return;
    }
    auto* physics = engine.findSystem<engine::physics::PhysicsWorld>();
    for (const engine::scene::Light* light : engine.findObjectsOfType<engine::scene::Light>()) {
        if (!light->isActiveAndEnabled() || light->type != engine::scene::LightType::Point) {
            continue;
        }
        const glm::vec3 at = light->transform().position();
        // The pool lies on whatever is under the lamp; without anything there, at the lamp's foot.
        glm::vec3 ground(at.x, 0.0f, at.z);
        if (physics != nullptr) {
            // Looks straight down for up to twice the light's range. Triggers are ignored, or an
            // unseen zone under the lamp would catch the pool in mid-air.
            if (auto hit = physics->raycast(at, {0.0f, -1.0f, 0.0f}, light->range * 2.0f,
                                            engine::Layers::kAll, engine::physics::QueryTriggers::Ignore)) {
                ground = hit->point;
            }
        }
        // A light with a range of 10 gets a pool of radius 3.8.
        const float radius = light->range * kPoolShare;
        Color pool = scaled(light->color, 1.0f);
        pool.a = std::clamp(light->intensity * kPoolStrength, 0.0f, 1.0f);
        m_lampPools.push_back({ground, glm::vec2(radius), pool, true});
        Color glow = light->color;
        glow.a = 0.9f;
        m_lampGlows.push_back({at, kGlowSize, glow});
    }
}

void WorldCollector::collectPass(engine::Engine& engine, const Camera& camera, CameraPass& pass,
                                 DrawReport& report) {
    // Outlines are drawn just for a camera whose own object carries an active OutlineRenderer; for
    // other cameras the highlighters are not even looked up.
    const auto* outlineSwitch = camera.gameObject().getComponent<engine::scene::OutlineRenderer>();
    const bool outlines = outlineSwitch != nullptr && outlineSwitch->isActiveAndEnabled();
    const std::uint32_t mask = camera.cullingMask;
    // How each character drawn from its parts moves as a whole; its own models follow it. Objects are
    // visited from the root down, so a character is posed before anything under it is drawn.
    std::map<const engine::anim::Animation*, glm::mat4> bodies;
    // Asked once per pass, as the answer may differ between cameras; without the hook nothing is
    // hidden.
    const std::vector<const GameObject*> hidden =
        m_hiddenFrom ? m_hiddenFrom(camera) : std::vector<const GameObject*>();
    // Hiding an object hides what is below it too, so the search climbs through the parents.
    const auto isHidden = [&hidden](const GameObject& object) {
        for (const GameObject* o = &object; o != nullptr; o = o->parent()) {
            if (std::find(hidden.begin(), hidden.end(), o) != hidden.end()) {
                return true;
            }
        }
        return false;
    };

    engine.forEachObject(false, [&](GameObject& object) {
        // The range is checked before the shift, because shifting a 32-bit mask by a negative
        // count or by 32 and more is undefined. An object on layer 5 is drawn when bit 5 of the
        // mask is set.
        if (object.layer() < 0 || object.layer() >= 32 || ((mask >> object.layer()) & 1u) == 0) {
            return true;
        }
        if (!hidden.empty() && isHidden(object)) {
            return true;
        }
        if (const auto* animation = object.getComponent<engine::anim::Animation>();
            animation != nullptr && animation->enabled()) {
            std::vector<const engine::physics::Collider*> parts;
            for (const auto* collider : object.getComponentsInChildren<engine::physics::Collider>()) {
                // A part belongs to the nearest character above it.
                if (collider->gameObject().parent() != nullptr &&
                    collider->gameObject().parent()->getComponentInParent<engine::anim::Animation>() ==
                        animation &&
                    m_partFilter(*collider)) {
                    parts.push_back(collider);
                }
            }
            if (!parts.empty()) {
                const Highlighter* highlighter = outlines ? highlighterOf(object) : nullptr;
                // The poser turns the chosen colliders into shapes that already carry their model
                // matrix, colour and layer, so none of the renderer steps further down apply to
                // them.
                for (const PosedShape& shape : m_poser.pose(*animation, parts)) {
                    MeshInstance instance;
                    instance.shape = shape.shape;
                    instance.model = shape.model;
                    instance.color = shape.color;
                    instance.layer = shape.layer;
                    applyOutline(highlighter, instance);
                    pass.meshes.push_back(instance);
                }
                // Stored before this object's own renderers are handled below, so they follow the
                // body as well. A character without parts gets no entry, and its models stay where
                // their transforms put them.
                bodies[animation] = m_poser.bodyMatrix(*animation);
                ++report.characters;
                report.characterParts += static_cast<int>(parts.size());
                report.outlines += highlighter != nullptr ? static_cast<int>(parts.size()) : 0;
            }
        }
        std::vector<engine::scene::MeshRenderer*> renderers =
            object.getComponents<engine::scene::MeshRenderer>();
        const glm::mat4* body = nullptr;
        if (!renderers.empty() && !bodies.empty()) {
            // The nearest Animation decides: if that one was not posed in this pass, the models
            // are drawn without a body matrix.
            auto it = bodies.find(object.getComponentInParent<engine::anim::Animation>());
            body = it != bodies.end() ? &it->second : nullptr;
        }
        // Asked once per object and shared by its renderers; an object with nothing to draw is not
        // asked.
        const std::optional<glm::mat4> motion =
            !renderers.empty() && m_motionOf ? m_motionOf(object) : std::nullopt;
        for (const auto* renderer : renderers) {
            if (!renderer->enabled()) {
                continue;
            }
            MeshInstance instance;
            instance.shape = renderer->shape;
            instance.layer = object.layer();
            instance.model = object.transform().localToWorldMatrix();
            if (body != nullptr) {
                // Multiplied from the left, so the body's movement acts in world space on the
                // placed model. The hook's motion comes on top, giving motion * body *
                // localToWorld; another order would turn the model about the wrong point.
                instance.model = *body * instance.model;
            }
            if (motion) {
                instance.model = *motion * instance.model;
            }
            instance.color = renderer->color;
            if (m_groundMarkOf) {
                // The two parts of a mark are independent: a patch may be drawn along with the
                // mesh, or the mesh may be dropped with or without a patch.
                GroundMark mark = m_groundMarkOf(object, *renderer);
                if (mark.patch) {
                    pass.patches.push_back(*mark.patch);
                    ++report.patches;
                }
                // A replaced renderer leaves here, before it could get a surface or an outline or
                // be counted as a primitive.
                if (mark.replaces) {
                    continue;
                }
            }
            // An empty or unknown material gives nullptr and keeps the renderer's colour.
            // Otherwise the instance holds a pointer into m_surfaces, so the pass must be drawn
            // before the library is cleared for another engine.
            if (const SurfaceLook* surface = m_surfaces.find(engine, renderer->material)) {
                instance.surface = surface;
                instance.color = tintOf(renderer->color, surface->tint);
                // Taken from the finished matrix, after the body and motion have been applied.
                instance.seed = seedOf(instance.model);
                ++report.surfaces;
            }
            if (outlines) {
                applyOutline(highlighterOf(object), instance);
            }
            report.outlines += instance.outlined ? 1 : 0;
            pass.meshes.push_back(instance);
            ++report.primitives;
        }
        for (const auto* effect : object.getComponents<engine::effects::ParticleEffect>()) {
            if (!effect->enabled()) {
                continue;
            }
            glm::mat4 local = object.transform().localToWorldMatrix();
            // The smallest size per unit of distance, which keeps far particles visible; 0 without
            // the hook, and an effect without particles does not ask it.
            const float floor =
                m_particleFloorOf && !effect->particles().empty() ? m_particleFloorOf(object) : 0.0f;
            for (const engine::effects::Particle& p : effect->particles()) {
                glm::vec3 at = effect->simulateInWorldSpace ? p.position
                                                            : glm::vec3(local * glm::vec4(p.position, 1.0f));
                // With a floor of 0.002, a particle 100 units from the eye is at least 0.2 in
                // size, while a larger one keeps its own size.
                const float size = std::max(p.size, floor * glm::distance(at, pass.eye));
                pass.sprites.push_back({at, size, p.color});
            }
            report.particles += static_cast<int>(effect->particles().size());
        }
        for (const auto* line : object.getComponents<engine::effects::LineRenderer>()) {
            // Fewer than two points make no segment, and a single one would make count - 1 below
            // zero as a divisor.
            if (!line->enabled() || line->positionCount() < 2) {
                continue;
            }
            WorldLine drawn;
            drawn.points = line->worldPositions();
            std::size_t count = drawn.points.size();
            for (std::size_t i = 0; i < count; ++i) {
                // Runs from 0 at the first point to 1 at the last: five points give 0, 0.25, 0.5,
                // 0.75 and 1. It goes by the point's index, not by the length along the line.
                float fraction = static_cast<float>(i) / static_cast<float>(count - 1);
                drawn.widths.push_back(line->widthAt(fraction));
                drawn.colors.push_back(line->colorAt(fraction));
            }
            pass.lines.push_back(std::move(drawn));
            ++report.lines;
        }
        return true;
    });
    // Each camera gets the same lamps, whatever its culling mask, so the report counts a pool once
    // per pass. The glows join the sprites but are not counted as particles.
    pass.patches.insert(pass.patches.end(), m_lampPools.begin(), m_lampPools.end());
    pass.sprites.insert(pass.sprites.end(), m_lampGlows.begin(), m_lampGlows.end());
    report.patches += static_cast<int>(m_lampPools.size());
    // Effects come last, so each sees the whole pass, lamps included, along with what earlier
    // effects did to it.
    for (const CameraEffect& effect : m_cameraEffects) {
        effect(camera, pass, report);
    }
}

// Paints in screen coordinates and needs none of the collected passes; indicators that are not
// shown are neither drawn nor counted.
void WorldCollector::drawIndicators(engine::Engine& engine, ScreenPainter& painter,
                                    DrawReport& report) const {
    for (const auto* indicator : engine.findObjectsOfType<engine::scene::TargetIndicator>()) {
        if (!indicator->shown()) {
            continue;
        }
        // A diamond over the target, with a dark rim so it reads on a bright sky too.
        glm::vec2 p = indicator->screenPosition();
        const float r = 12.0f;
        std::vector<glm::vec2> diamond{p + glm::vec2(0, r), p + glm::vec2(r, 0), p + glm::vec2(0, -r),
                                       p + glm::vec2(-r, 0)};
        ScreenVertex centre{p, {0, 0}, indicator->color};
        // Fills the diamond as four triangles around its centre; the remainder joins the last
        // corner back to the first.
        for (std::size_t i = 0; i < diamond.size(); ++i) {
            painter.triangle(centre, {diamond[i], {0, 0}, indicator->color},
                             {diamond[(i + 1) % diamond.size()], {0, 0}, indicator->color});
        }
        // Drawn after the fill so the rim lies on top, and at 0.8 of the indicator's alpha so that
        // both fade together.
        painter.polyline(diamond, 2.0f, {0.0f, 0.0f, 0.0f, 0.8f * indicator->color.a}, true);
        ++report.indicators;
    }
}

}  // namespace hosts::desktop
