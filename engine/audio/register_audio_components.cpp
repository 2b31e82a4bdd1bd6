/*
 * Makes audio sources and listeners usable by name and teaches the resource store to load sound
 * clips. registerAudioComponents hands addAudioTypes to the registry; that function describes both
 * component types and then registers the loader. From then on loadClip turns a requested .wav or
 * .ogg file into a clip.
 */
#include "engine/audio/register_audio_components.h"

#include <fstream>
#include <iterator>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/content/component_registry.h"
#include "engine/content/resources.h"

namespace engine::audio {

namespace {

// Reads the whole file and decodes it in memory. Either failure returns nullptr with the request's
// label in front of the reason. The clip's name is what follows the last slash: "sfx/hit" gives
// "hit", and a path without a slash is kept whole, as npos + 1 wraps to 0.
std::shared_ptr<content::Resource> loadClip(const content::ResourceRequest& request, std::string& error) {
    std::ifstream in(request.file, std::ios::binary);
    if (!in) {
        error = request.label + ": cannot be read";
        return nullptr;
    }
    // The extra parentheses keep this from being parsed as a function declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string reason;
    // Named after the last part of the path, as the file's own name is.
    std::string name = request.path.substr(request.path.rfind('/') + 1);
    std::shared_ptr<AudioClip> clip = AudioClip::decode(bytes, std::move(name), reason);
    if (!clip) {
        error = request.label + ": " + reason;
        return nullptr;
    }
    return clip;
}

void addAudioTypes(content::ComponentRegistry& registry) {
    registry.type<AudioSource>("AudioSource")
        .field("clip", &AudioSource::setClip, &AudioSource::clip)
        .field("loop", &AudioSource::setLoop, &AudioSource::loop)
        .field("volume", &AudioSource::setVolume, &AudioSource::volume)
        .field("pitch", &AudioSource::setPitch, &AudioSource::pitch)
        .field("mute", &AudioSource::setMute, &AudioSource::mute)
        .field("playOnAwake", &AudioSource::setPlayOnAwake, &AudioSource::playOnAwake)
        .field("ignoreTimeScale", &AudioSource::setIgnoreTimeScale, &AudioSource::ignoreTimeScale)
        .methods(ENGINE_MEMBERS(AudioSource, play, playOneShot, stop, pause, unPause, isPlaying, time));
    registry.type<AudioListener>("AudioListener");
    // The source's "clip" field needs this loader to resolve its path.
    registerAudioClipLoader();
}

}  // namespace

void registerAudioComponents(content::ComponentRegistry& registry) {
    registry.include(&addAudioTypes);
}

void registerAudioClipLoader() {
    content::Resources::registerLoader(std::string(AudioClip::kKind), {".wav", ".ogg"}, loadClip);
}

}  // namespace engine::audio
