/*
 * Holds references to effects and drives them on each update() call: finished or vanished ones are
 * dropped first, then the active and enabled ones are simulated.
 */
#include "engine/effects/effects_system.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/effects/particle_effect.h"

namespace engine::effects {

void EffectsSystem::add(ParticleEffect& effect) {
    Ref<ParticleEffect> ref(effect);
    if (std::find(m_effects.begin(), m_effects.end(), ref) == m_effects.end()) {
        m_effects.push_back(ref);
    }
}

void EffectsSystem::update() {
    // A stopped effect stays listed until its last particle is gone; play() adds a dropped one
    // again.
    std::erase_if(m_effects, [](const Ref<ParticleEffect>& ref) {
        return !ref || (!ref->isAlive() && !ref->isPlaying());
    });
    const float game = Time::deltaTime();
    const float real = Time::unscaledDeltaTime();
    for (const auto& ref : m_effects) {
        if (ParticleEffect* effect = ref.get(); effect != nullptr && effect->isActiveAndEnabled()) {
            effect->simulate(game, real);
        }
    }
}

}  // namespace engine::effects
