/*
 * Gives the component registry the names of the fields and operations of both effects components,
 * bound through member pointers and small lambdas.
 */
#include "engine/effects/register_effects_components.h"

#include "engine/content/component_registry.h"
#include "engine/effects/line_renderer.h"
#include "engine/effects/particle_effect.h"

namespace engine::effects {

void registerEffectsComponents(content::ComponentRegistry& registry) {
    // The names are plain strings, so renaming a C++ member does not change them. The pointers
    // lead to the public fields; a negative startDelay or startLifetime is raised to 0 where
    // play() and emit() use it, not here. stop() goes through a lambda because a member pointer
    // carries no default argument; called this way it lets the live particles finish. The particle
    // count is handed out as an int in place of the list itself.
    registry.type<ParticleEffect>("ParticleEffect")
        .field("duration", &ParticleEffect::duration)
        .field("loop", &ParticleEffect::loop)
        .field("playOnAwake", &ParticleEffect::playOnAwake)
        .field("startDelay", &ParticleEffect::startDelay)
        .field("emissionRate", &ParticleEffect::emissionRate)
        .field("burstCount", &ParticleEffect::burstCount)
        .field("maxParticles", &ParticleEffect::maxParticles)
        .field("startLifetime", &ParticleEffect::startLifetime)
        .field("startSpeed", &ParticleEffect::startSpeed)
        .field("startSize", &ParticleEffect::startSize)
        .field("coneAngle", &ParticleEffect::coneAngle)
        .field("gravityModifier", &ParticleEffect::gravityModifier)
        .field("startColor", &ParticleEffect::startColor)
        .field("endColor", &ParticleEffect::endColor)
        .field("simulateInWorldSpace", &ParticleEffect::simulateInWorldSpace)
        .field("useUnscaledTime", &ParticleEffect::useUnscaledTime)
        .field("seed", &ParticleEffect::seed)
        .method("play", &ParticleEffect::play)
        .method("stop", [](ParticleEffect& e) { e.stop(); })
        .method("isPlaying", &ParticleEffect::isPlaying)
        .method("particleCount", [](ParticleEffect& e) { return static_cast<int>(e.particles().size()); });
    // positionCount is registered as an operation because it is worked out from positions, not
    // stored.
    registry.type<LineRenderer>("LineRenderer")
        .field("positions", &LineRenderer::positions)
        .field("startWidth", &LineRenderer::startWidth)
        .field("endWidth", &LineRenderer::endWidth)
        .field("startColor", &LineRenderer::startColor)
        .field("endColor", &LineRenderer::endColor)
        .field("useWorldSpace", &LineRenderer::useWorldSpace)
        .field("material", &LineRenderer::material)
        .method("positionCount", &LineRenderer::positionCount);
}

}  // namespace engine::effects
