#pragma once

#include "engine/core/component.h"

namespace engine::audio {

/// The ears of the scene. Sounds are heard only while an enabled listener exists; when several are
/// enabled, the one enabled last is the active one.
class AudioListener : public Component {
public:
    ENGINE_CLONEABLE(AudioListener)

    /// Master volume in [0, 1] of everything heard.
    static float volume() { return s_volume; }
    static void setVolume(float volume);

protected:
    void onEnable() override;
    void onDisable() override;

private:
    static inline float s_volume = 1.0f;
};

}  // namespace engine::audio
