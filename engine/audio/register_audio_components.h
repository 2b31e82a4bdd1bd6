#pragma once

namespace engine::content {
class ComponentRegistry;
}

namespace engine::audio {

/// Registers audio sources and listeners with their fields and the operations the automation driver
/// may call, and the clip loader: a source's "clip" field is a resource path under assets/Resources.
/// Runs once per registry: later calls do nothing.
void registerAudioComponents(engine::content::ComponentRegistry& registry);

/// Teaches Resources to load sound clips (the kind "clip", from .wav or .ogg files).
void registerAudioClipLoader();

}  // namespace engine::audio
