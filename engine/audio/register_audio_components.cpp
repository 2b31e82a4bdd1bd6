/*
 * Describes the audio components to the component registry and supplies the loader that turns a
 * .wav or .ogg resource into a clip. A source's clip travels as a resource path: setting the field
 * loads the clip by path, and reading it returns the path that loadClip() stored on the clip.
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

// An empty reference yields a null clip without a load, which is how a source's clip is cleared;
// playOneShot() logs an error for it.
std::shared_ptr<const AudioClip> clipAt(const content::AssetRef& ref) {
    return ref.empty() ? nullptr : content::Resources::load<AudioClip>(ref.path);
}

// The clip's name is what follows the last slash, so "InGame Sounds/hit" gives "hit". Without a
// slash, rfind returns npos, adding 1 wraps to 0 and the whole path is the name. Failures return
// nullptr with the request's label in front of the reason.
std::shared_ptr<content::Resource> loadClip(const content::ResourceRequest& request, std::string& error) {
    std::ifstream in(request.file, std::ios::binary);
    if (!in) {
        error = request.label + ": cannot be read";
        return nullptr;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string reason;
    // Named after the last part of the path, as the file's own name is.
    std::string name = request.path.substr(request.path.rfind('/') + 1);
    std::shared_ptr<AudioClip> clip = AudioClip::decode(bytes, std::move(name), reason);
    if (!clip) {
        error = request.label + ": " + reason;
        return nullptr;
    }
    // The "clip" field's getter reads this path back; a clip without one is reported as an empty
    // reference.
    clip->setResourcePath(request.path);
    return clip;
}

}  // namespace

void registerAudioComponents(content::ComponentRegistry& registry) {
    // Fields go through the setters, so their rules hold for loaded values too: a volume of 1.5 is
    // stored as 1, and a pitch of 5 as 3.
    registry.type<AudioSource>("AudioSource")
        .field(
            "clip", [](AudioSource& s, content::AssetRef ref) { s.setClip(clipAt(ref)); },
            [](const AudioSource& s) { return content::AssetRef{s.clip() ? s.clip()->resourcePath() : ""}; })
        .field("loop", &AudioSource::setLoop, &AudioSource::loop)
        .field("volume", &AudioSource::setVolume, &AudioSource::volume)
        .field("pitch", &AudioSource::setPitch, &AudioSource::pitch)
        .field("mute", &AudioSource::setMute, &AudioSource::mute)
        .field("playOnAwake", &AudioSource::setPlayOnAwake, &AudioSource::playOnAwake)
        .field("ignoreTimeScale", &AudioSource::setIgnoreTimeScale, &AudioSource::ignoreTimeScale)
        .method("play", &AudioSource::play)
        .method("playOneShot", [](AudioSource& s, content::AssetRef clip,
                                  float volumeScale) { s.playOneShot(clipAt(clip), volumeScale); })
        .method("stop", &AudioSource::stop)
        .method("pause", &AudioSource::pause)
        .method("unPause", &AudioSource::unPause)
        .method("isPlaying", &AudioSource::isPlaying)
        .method("time", &AudioSource::time);
    registry.type<AudioListener>("AudioListener");
    // Registered along with the components because the "clip" field and playOneShot need it to
    // resolve their paths.
    registerAudioClipLoader();
}

void registerAudioClipLoader() {
    content::Resources::registerLoader(std::string(AudioClip::kKind), {".wav", ".ogg"}, loadClip);
}

}  // namespace engine::audio
