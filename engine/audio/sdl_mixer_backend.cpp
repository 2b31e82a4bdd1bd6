/*
 * Turns each voice into a sound chunk of its own: render() resamples the clip to the playback
 * rate, wavImage() wraps the samples as a WAV in memory, and SDL_mixer converts that to the device
 * format and plays it on a free channel. m_voices owns the chunks, which are freed when a voice is
 * stopped, when a later start() finds it finished, or on destruction. Channels are reused, so a
 * voice's channel number counts only while onChannel() confirms it. The device and channels are
 * global to SDL_mixer, hence the limit of one open backend.
 */
#include "engine/audio/sdl_mixer_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine::audio {

namespace {

constexpr int kInitialChannels = 32;
bool s_open = false;

// Writes the low byte first, as WAV requires, whatever the machine's byte order: 0x01020304
// becomes 04 03 02 01.
void putU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
}

void putU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

// SDL_mixer converts a WAV image to the device's format on loading, which spares us the conversion.
std::vector<std::uint8_t> wavImage(const std::vector<std::int16_t>& samples, int channels, int frequency) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * sizeof(std::int16_t));
    std::vector<std::uint8_t> out;
    // The header takes 44 bytes: 12 for RIFF and WAVE, 24 for the format chunk and 8 to open the
    // data chunk. The RIFF size leaves out its own first 8 bytes, hence 36 plus the data.
    out.reserve(44 + dataBytes);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    putU32(out, 36 + dataBytes);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    putU32(out, 16);
    putU16(out, 1);
    putU16(out, static_cast<std::uint16_t>(channels));
    putU32(out, static_cast<std::uint32_t>(frequency));
    // Bytes per second, then bytes per frame: 16-bit stereo at 44100 Hz gives 176400 and 4.
    putU32(out, static_cast<std::uint32_t>(frequency * channels * 2));
    putU16(out, static_cast<std::uint16_t>(channels * 2));
    putU16(out, 16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    putU32(out, dataBytes);
    for (std::int16_t s : samples) {
        putU16(out, static_cast<std::uint16_t>(s));
    }
    return out;
}

}  // namespace

SdlMixerBackend::SdlMixerBackend(bool initialisedSdl, int channels)
    : m_initialisedSdl(initialisedSdl), m_channels(channels) {}

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::open(int frequency, std::string& error) {
    if (s_open) {
        error = "an SDL2_mixer backend is already open";
        return nullptr;
    }
    // Remembers whether this call started SDL's audio subsystem, so that a failed open and the
    // destructor shut down only what was started here.
    bool initialised = false;
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = SDL_GetError();
            return nullptr;
        }
        initialised = true;
    }
    if (Mix_OpenAudio(frequency, AUDIO_S16SYS, 2, 1024) != 0) {
        error = Mix_GetError();
        if (initialised) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
        return nullptr;
    }
    int channels = Mix_AllocateChannels(kInitialChannels);
    // Set only once the device is open, so a failed attempt does not block a later one.
    s_open = true;
    return std::unique_ptr<SdlMixerBackend>(new SdlMixerBackend(initialised, channels));
}

SdlMixerBackend::~SdlMixerBackend() {
    // Playback on all channels (-1) ends before the chunks are freed, and the device closes before
    // its SDL subsystem is shut down.
    Mix_HaltChannel(-1);
    for (auto& [id, p] : m_voices) {
        Mix_FreeChunk(p.chunk);
    }
    Mix_CloseAudio();
    if (m_initialisedSdl) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    s_open = false;
}

std::vector<std::int16_t> SdlMixerBackend::render(const AudioClip& clip, double startSeconds, float rate,
                                                  bool loop) {
    const int channels = clip.channels();
    const long frames = clip.samples();
    const auto& data = clip.data();
    if (frames == 0) {
        return {};
    }
    rate = std::clamp(rate, 0.25f, 4.0f);
    const long start = std::clamp(static_cast<long>(startSeconds * clip.frequency()), 0L, frames);
    const long sourceFrames = loop ? frames : frames - start;
    // The chunk is later labelled with the clip's own frequency, so its frame count sets the
    // speed: 44100 frames at rate 2 become 22050 and last half as long, an octave higher.
    const auto outFrames = static_cast<long>(std::floor(static_cast<double>(sourceFrames) / rate));
    std::vector<std::int16_t> out(static_cast<std::size_t>(outFrames * channels));
    // With 100 frames and a start at 90, k = 15 reads frame 5 in a loop and frame 99 in a single
    // play.
    auto frameAt = [&](long k) {
        // A loop reads on round the end; a single play holds its last frame for the interpolation.
        return loop ? (start + k) % frames : std::min(start + k, frames - 1);
    };
    for (long i = 0; i < outFrames; ++i) {
        // For i = 3 at rate 1.5, s is 4.5: the output lies halfway between the fourth and fifth
        // frames after the start.
        const double s = static_cast<double>(i) * rate;
        const auto k = static_cast<long>(s);
        const double frac = s - static_cast<double>(k);
        const long a = frameAt(k);
        const long b = frameAt(k + 1);
        for (int c = 0; c < channels; ++c) {
            const double va = data[static_cast<std::size_t>(a * channels + c)];
            const double vb = data[static_cast<std::size_t>(b * channels + c)];
            out[static_cast<std::size_t>(i * channels + c)] =
                static_cast<std::int16_t>(std::lround(va + (vb - va) * frac));
        }
    }
    return out;
}

bool SdlMixerBackend::onChannel(const Playing& p) const {
    // Both tests are needed: a finished channel may still report its last chunk, and a busy one
    // may have passed to another voice. A paused channel counts as playing, so held voices are not
    // reclaimed.
    return Mix_Playing(p.channel) != 0 && Mix_GetChunk(p.channel) == p.chunk;
}

void SdlMixerBackend::reclaimFinished() {
    for (auto it = m_voices.begin(); it != m_voices.end();) {
        if (!onChannel(it->second)) {
            Mix_FreeChunk(it->second.chunk);
            it = m_voices.erase(it);
        } else {
            ++it;
        }
    }
}

VoiceId SdlMixerBackend::start(const std::shared_ptr<const AudioClip>& clip, double startSeconds, float rate,
                               float volume, bool loop) {
    if (!clip) {
        return 0;
    }
    reclaimFinished();
    std::vector<std::int16_t> samples = render(*clip, startSeconds, rate, loop);
    // Happens for a clip without frames or a single play starting at its end; 0 tells the caller
    // that no voice exists.
    if (samples.empty()) {
        return 0;
    }
    std::vector<std::uint8_t> image = wavImage(samples, clip->channels(), clip->frequency());
    // The final 1 has SDL_mixer close the stream. The chunk holds its own converted samples, so
    // the image may go when this function returns.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(image.data(), static_cast<int>(image.size())), 1);
    if (chunk == nullptr) {
        return 0;
    }
    // Set before playing so that the first samples already have the right level; 0.5 becomes 64 of
    // 128.
    Mix_VolumeChunk(chunk, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    // No channel was free, so their number is doubled, for example from 32 to 64, and the chunk is
    // tried once more.
    if (channel < 0) {
        m_channels = Mix_AllocateChannels(m_channels * 2);
        channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    }
    if (channel < 0) {
        Mix_FreeChunk(chunk);
        return 0;
    }
    // Ids count up from 1, leaving 0 to mean "no voice".
    VoiceId id = m_nextId++;
    m_voices[id] = Playing{channel, chunk};
    return id;
}

void SdlMixerBackend::stop(VoiceId voice) {
    auto it = m_voices.find(voice);
    if (it == m_voices.end()) {
        return;
    }
    // If the voice has ended, its channel may be playing another voice, which halting would cut
    // off.
    if (onChannel(it->second)) {
        Mix_HaltChannel(it->second.channel);
    }
    Mix_FreeChunk(it->second.chunk);
    m_voices.erase(it);
}

void SdlMixerBackend::setVolume(VoiceId voice, float volume) {
    // The volume sits on the chunk, which belongs to this voice alone, so no channel check is
    // needed.
    if (auto it = m_voices.find(voice); it != m_voices.end()) {
        Mix_VolumeChunk(it->second.chunk,
                        static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    }
}

void SdlMixerBackend::setPaused(VoiceId voice, bool paused) {
    auto it = m_voices.find(voice);
    // Pausing acts on the channel, so a voice no longer on its channel is left alone rather than
    // pausing its successor.
    if (it == m_voices.end() || !onChannel(it->second)) {
        return;
    }
    if (paused) {
        Mix_Pause(it->second.channel);
    } else {
        Mix_Resume(it->second.channel);
    }
}

bool SdlMixerBackend::isSounding(VoiceId voice) const {
    auto it = m_voices.find(voice);
    return it != m_voices.end() && onChannel(it->second);
}

}  // namespace engine::audio
