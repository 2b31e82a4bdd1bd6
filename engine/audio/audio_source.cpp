/*
 * Tracks every sound of a source as a voice whose position, in seconds of clip, is kept here and
 * apart from the backend voice that renders it. play() and playOneShot() make a voice, register
 * the source with the audio system and sync it; after that advance() moves the positions each
 * frame and drops voices that have run out. syncVoice() is the one place that starts, holds or
 * adjusts a backend voice, and an id of 0 means that nothing is rendered. Since the position
 * survives without the backend, seeks, loop and rate changes and a backend swap all work by
 * stopping a voice and starting it again.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine::audio {

namespace {

// Below this rate a voice is held rather than rendered (a time scale of 0 freezes the sound).
constexpr float kMinRate = 0.01f;
// Rate changes smaller than this fraction keep the voice going; larger ones restart it at its
// position with the new rate.
constexpr float kRateTolerance = 0.02f;

}  // namespace

// Voices, the pause state and the pending start time are left out: a copied voice id would let two
// sources stop or adjust the same backend voice.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      m_clip(other.m_clip),
      m_loop(other.m_loop),
      m_volume(other.m_volume),
      m_pitch(other.m_pitch),
      m_mute(other.m_mute),
      m_playOnAwake(other.m_playOnAwake),
      m_ignoreTimeScale(other.m_ignoreTimeScale) {}

std::unique_ptr<Component> AudioSource::clone() const {
    return std::make_unique<AudioSource>(*this);
}

void AudioSource::setLoop(bool loop) {
    m_loop = loop;
    if (m_main) {
        m_main->loop = loop;
        // The backend renders the loop flag it was started with; restart it at the same place.
        if (AudioSystem* system = AudioSystem::find(); system != nullptr && m_main->id != 0) {
            system->backend().stop(m_main->id);
            // With the id at 0, syncVoice() starts the voice anew at its position, or leaves it
            // unstarted while the source is held.
            m_main->id = 0;
            syncVoice(*m_main, system->backend());
        }
    }
}

void AudioSource::setVolume(float volume) {
    // Only stored here; as with pitch and mute, a sounding voice picks the change up when
    // advance() or sync() next reaches syncVoice().
    m_volume = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::setPitch(float pitch) {
    m_pitch = std::clamp(pitch, 0.0f, 3.0f);
}

AudioSource::Voice AudioSource::makeVoice(std::shared_ptr<const AudioClip> clip, double position,
                                          float volumeScale, bool loop) {
    Voice v;
    v.clip = std::move(clip);
    v.position = position;
    v.volumeScale = volumeScale;
    v.loop = loop;
    v.startFrame = Time::frameCount();
    return v;
}

void AudioSource::play() {
    if (!m_clip) {
        return;
    }
    AudioSystem& system = AudioSystem::get();
    if (m_main) {
        stopVoice(*m_main);
    }
    // The start time serves one play(): setTime(1.5) on an idle source makes the next play() begin
    // at 1.5 s, and the one after that at 0. It is clamped here because the clip may have changed
    // since it was set.
    double start = std::clamp(static_cast<double>(m_startTime), 0.0, m_clip->lengthAsDouble());
    m_startTime = 0.0f;
    m_main = makeVoice(m_clip, start, 1.0f, m_loop);
    // The pause flag covers the whole source, so one-shots held by pause() also go on from the
    // next sync.
    m_paused = false;
    // Needed on each play, because the system drops a source once it has no sounds left;
    // registering twice does no harm.
    system.addSource(*this);
    syncVoice(*m_main, system.backend());
}

void AudioSource::playOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!clip) {
        Log::error("PlayOneShot was called with a null AudioClip on " + name());
        return;
    }
    AudioSystem& system = AudioSystem::get();
    m_oneShots.push_back(makeVoice(std::move(clip), 0.0, std::max(0.0f, volumeScale), false));
    system.addSource(*this);
    // On a paused source this starts nothing: the one-shot waits at position 0 until the pause is
    // lifted.
    syncVoice(m_oneShots.back(), system.backend());
}

// Leaves the position alone, so the voice can be started again where it was.
void AudioSource::stopVoice(Voice& voice) {
    if (voice.id != 0) {
        if (AudioSystem* system = AudioSystem::find()) {
            system->backend().stop(voice.id);
        }
        voice.id = 0;
    }
}

void AudioSource::stop() {
    if (m_main) {
        stopVoice(*m_main);
        m_main.reset();
    }
    for (auto& v : m_oneShots) {
        stopVoice(v);
    }
    m_oneShots.clear();
    m_paused = false;
}

void AudioSource::pause() {
    m_paused = true;
    sync();
}

void AudioSource::unPause() {
    m_paused = false;
    sync();
}

bool AudioSource::isPlaying() const {
    return !m_paused && hasSounds();
}

float AudioSource::time() const {
    return m_main ? static_cast<float>(m_main->position) : m_startTime;
}

void AudioSource::setTime(float seconds) {
    if (!m_main) {
        m_startTime = std::max(0.0f, seconds);
        return;
    }
    m_main->position = std::clamp(static_cast<double>(seconds), 0.0, m_main->clip->lengthAsDouble());
    // A position reaches the backend only through start(), so a seek stops the voice and lets
    // syncVoice() start it at the new place.
    stopVoice(*m_main);
    if (AudioSystem* system = AudioSystem::find()) {
        syncVoice(*m_main, system->backend());
    }
}

void AudioSource::syncVoice(Voice& voice, AudioBackend& backend) {
    AudioSystem* system = AudioSystem::find();
    const float scale = m_ignoreTimeScale ? 1.0f : Time::timeScale();
    // Pitch 1.5 at a time scale of 0.5 gives a rate of 0.75.
    const float rate = m_pitch * scale;
    // A source volume of 0.5, a one-shot scale of 0.8 and a listener gain of 1 give 0.4. Muted
    // voices keep running at gain 0, so unmuting finds them at the right place.
    const float gain =
        m_mute ? 0.0f : m_volume * voice.volumeScale * (system ? system->listenerGain() : 0.0f);
    // A voice not yet started stays that way, and gain changes wait until the hold ends because of
    // the early return.
    if (m_paused || rate < kMinRate) {
        if (voice.id != 0 && !voice.held) {
            backend.setPaused(voice.id, true);
            voice.held = true;
        }
        return;
    }
    // The comparison is with the rate the voice was started at, so small changes add up: from 1.0,
    // a rate of 1.01 is kept but 1.03 restarts. If start() returns 0, the next sync tries again
    // from the position reached by then.
    if (voice.id == 0 || std::fabs(rate - voice.rate) > kRateTolerance * voice.rate) {
        if (voice.id != 0) {
            backend.stop(voice.id);
        }
        voice.id = backend.start(voice.clip, voice.position, rate, gain, voice.loop);
        voice.rate = rate;
        voice.gain = gain;
        voice.held = false;
        return;
    }
    if (voice.held) {
        backend.setPaused(voice.id, false);
        voice.held = false;
    }
    if (gain != voice.gain) {
        backend.setVolume(voice.id, gain);
        voice.gain = gain;
    }
}

void AudioSource::sync() {
    AudioSystem* system = AudioSystem::find();
    if (system == nullptr) {
        return;
    }
    if (m_main) {
        syncVoice(*m_main, system->backend());
    }
    for (auto& v : m_oneShots) {
        syncVoice(v, system->backend());
    }
}

void AudioSource::releaseVoices(AudioBackend& backend) {
    auto release = [&](Voice& v) {
        if (v.id != 0) {
            backend.stop(v.id);
            v.id = 0;
        }
    };
    if (m_main) {
        release(*m_main);
    }
    for (auto& v : m_oneShots) {
        release(v);
    }
}

bool AudioSource::advanceVoice(Voice& voice, double seconds, AudioBackend& backend) {
    // A sound started during this frame has not sounded for any of the frame's time yet.
    if (!m_paused && voice.startFrame != Time::frameCount()) {
        // Scaled time already carries the time scale, so only the pitch is applied: 0.02 s at
        // pitch 2 moves 0.04 s into the clip.
        voice.position += seconds * m_pitch;
    }
    const double length = voice.clip->lengthAsDouble();
    if (voice.loop && length > 0.0) {
        // The backend loops by itself, so only the position wraps: 2.05 s in a 2 s clip becomes
        // 0.05 s. A looping clip of zero length takes the branch below and ends.
        voice.position = std::fmod(voice.position, length);
    } else if (voice.position >= length) {
        if (voice.id != 0) {
            backend.stop(voice.id);
            voice.id = 0;
        }
        return false;
    }
    syncVoice(voice, backend);
    return true;
}

void AudioSource::advance(float gameSeconds, float realSeconds) {
    AudioSystem* system = AudioSystem::find();
    if (system == nullptr) {
        return;
    }
    const double seconds = m_ignoreTimeScale ? realSeconds : gameSeconds;
    if (m_main && !advanceVoice(*m_main, seconds, system->backend())) {
        m_main.reset();
    }
    // The predicate moves the voice as well as testing it; erase_if applies it exactly once to
    // each element, so none is advanced twice.
    std::erase_if(m_oneShots, [&](Voice& v) { return !advanceVoice(v, seconds, system->backend()); });
}

void AudioSource::onEnable() {
    // Applies each time the source is enabled, not just the first, and starts from the beginning
    // because disabling dropped the voices.
    if (m_playOnAwake && m_clip) {
        play();
    }
}

void AudioSource::onDisable() {
    if (Engine::exists()) {
        stop();
    }
}

}  // namespace engine::audio
