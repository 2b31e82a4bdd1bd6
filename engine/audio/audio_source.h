#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace engine::audio {

/// Plays sounds from an object: its own clip (play, pause, stop, loop) and any number of one-shots over
/// it. A source's sounds run on game time, so a sound lasts its clip's length divided by the pitch in
/// game seconds, and longer in real time during slow motion, unless the source ignores the time scale.
/// Disabling the source stops its sounds.
class AudioSource : public Component {
public:
    AudioSource() = default;
    /// Copies the settings; the copy plays nothing until told.
    AudioSource(const AudioSource& other);
    std::unique_ptr<Component> clone() const override;

    const std::shared_ptr<const AudioClip>& clip() const { return m_clip; }
    /// Changes the clip play() plays; the clip playing goes on until it ends or is stopped.
    void setClip(std::shared_ptr<const AudioClip> clip) { m_clip = std::move(clip); }
    bool loop() const { return m_loop; }
    void setLoop(bool loop);
    /// In [0, 1].
    float volume() const { return m_volume; }
    void setVolume(float volume);
    /// Playback rate in [0, 3]: 2 plays twice as fast and an octave higher.
    float pitch() const { return m_pitch; }
    void setPitch(float pitch);
    bool mute() const { return m_mute; }
    void setMute(bool mute) { m_mute = mute; }
    /// Plays the clip when the source is enabled.
    bool playOnAwake() const { return m_playOnAwake; }
    void setPlayOnAwake(bool value) { m_playOnAwake = value; }
    /// Runs on real time: slow motion and a time scale of 0 do not slow or hold the sounds.
    bool ignoreTimeScale() const { return m_ignoreTimeScale; }
    void setIgnoreTimeScale(bool value) { m_ignoreTimeScale = value; }

    /// Plays the clip from the start (or from a time set just before), replacing what the clip was
    /// playing; one-shots go on.
    void play();
    /// Plays a clip once over whatever the source plays, at the source's volume times `volumeScale`.
    void playOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
    /// Stops the clip and every one-shot.
    void stop();
    /// Holds every sound where it is until unPause().
    void pause();
    void unPause();
    /// The clip or a one-shot sounds (a paused source is not playing).
    bool isPlaying() const;
    /// Seconds into the clip. Setting it seeks the playing clip, or sets where the next play() starts.
    float time() const;
    void setTime(float seconds);

    /// Moves the sounds on by the frame's game and real seconds; the audio system calls it.
    void advance(float gameSeconds, float realSeconds);
    /// Brings the backend in line with the source (voices started, rates, volumes, pauses).
    void sync();
    /// Stops the voices that `backend` renders and forgets them; the sounds keep their places and start
    /// again in whichever backend the next sync() finds (the backend is being replaced).
    void releaseVoices(AudioBackend& backend);
    /// The source has something playing or paused.
    bool hasSounds() const { return m_main.has_value() || !m_oneShots.empty(); }

protected:
    void onEnable() override;
    void onDisable() override;

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        double position = 0.0;
        float volumeScale = 1.0f;
        bool loop = false;
        long startFrame = 0;
        VoiceId id = 0;
        float rate = 0.0f;
        float gain = -1.0f;
        bool held = false;
    };

    Voice makeVoice(std::shared_ptr<const AudioClip> clip, double position, float volumeScale, bool loop);
    void syncVoice(Voice& voice, AudioBackend& backend);
    /// Moves a voice on; false once it has run out (and was stopped).
    bool advanceVoice(Voice& voice, double seconds, AudioBackend& backend);
    void stopVoice(Voice& voice);

    std::shared_ptr<const AudioClip> m_clip;
    bool m_loop = false;
    float m_volume = 1.0f;
    float m_pitch = 1.0f;
    bool m_mute = false;
    bool m_playOnAwake = true;
    bool m_ignoreTimeScale = false;
    bool m_paused = false;
    float m_startTime = 0.0f;
    std::optional<Voice> m_main;
    std::vector<Voice> m_oneShots;
};

}  // namespace engine::audio
