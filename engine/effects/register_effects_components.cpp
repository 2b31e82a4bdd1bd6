/*
 * Describes the particle effect and line renderer to a component registry, as member tables built
 * by one function. The public function only passes on that function's address, so it is the
 * registry that decides when the table is built and keeps a second registration from repeating it.
 */
#include "engine/effects/register_effects_components.h"

#include "engine/content/component_registry.h"
#include "engine/effects/line_renderer.h"
#include "engine/effects/particle_effect.h"

namespace engine::effects {

namespace {

void addEffectsTypes(content::ComponentRegistry& registry) {
    // A pointer to stop would lose its default argument, so a lambda calls it with clear left
    // false.
    registry.type<ParticleEffect>("ParticleEffect")
        .fields(ENGINE_MEMBERS(ParticleEffect, duration, loop, playOnAwake, startDelay, emissionRate,
                               burstCount, maxParticles, startLifetime, startSpeed, startSize, coneAngle,
                               gravityModifier, startColor, endColor, simulateInWorldSpace, useUnscaledTime,
                               seed))
        .methods(ENGINE_MEMBERS(ParticleEffect, play, isPlaying))
        .method("stop", [](ParticleEffect& e) { e.stop(); })
        .method("particleCount", [](ParticleEffect& e) { return static_cast<int>(e.particles().size()); });
    registry.type<LineRenderer>("LineRenderer")
        .fields(ENGINE_MEMBERS(LineRenderer, positions, startWidth, endWidth, startColor, endColor,
                               useWorldSpace, material))
        .methods(ENGINE_MEMBERS(LineRenderer, positionCount));
}

}  // namespace

void registerEffectsComponents(content::ComponentRegistry& registry) {
    registry.include(&addEffectsTypes);
}

}  // namespace engine::effects
