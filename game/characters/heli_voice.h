#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

/// Starts its object's sound as soon as the object starts (the helicopter's rotor).
class HeliVoice : public engine::Component {
public:
    ENGINE_CLONEABLE(HeliVoice)

    engine::Ref<engine::audio::AudioSource> audioSource;

protected:
    void start() override;
};

}  // namespace game
