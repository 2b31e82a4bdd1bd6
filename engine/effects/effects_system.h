#pragma once

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/ref.h"

namespace engine::effects {

class ParticleEffect;

/// Moves every playing or still-alive particle effect on with the frame's time, after all updates of
/// the frame. Created on first use.
class EffectsSystem : public EngineSystem {
public:
    void add(ParticleEffect& effect);
    void update() override;

private:
    std::vector<Ref<ParticleEffect>> m_effects;
};

}  // namespace engine::effects
