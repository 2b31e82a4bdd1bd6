/*
 * Checks when sounds start, how long they last and how loud they are, by running the engine in
 * 1/60 s frames and looking at both the AudioSource and the voices held by a SilentAudioBackend.
 * The voices show what playback was asked for, such as rate, volume and starting point, while the
 * source tells whether it still counts as playing. Time scale and listener volume are shared
 * static state, so the fixture resets them after each test.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/core/engine.h"
#include "engine/core/fixed_step_runner.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

using engine::Engine;
using engine::Time;
using engine::audio::AudioClip;
using engine::audio::AudioListener;
using engine::audio::AudioSource;
using engine::audio::AudioSystem;
using engine::audio::SilentAudioBackend;

namespace {

// 1000 samples a second in one channel: 0.5 s becomes 500 zero samples.
std::shared_ptr<const AudioClip> silence(const char* name, float seconds) {
    return std::make_shared<AudioClip>(name, 1, 1000,
                                       std::vector<std::int16_t>(static_cast<std::size_t>(seconds * 1000)));
}

struct AudioFixture : testing::Test {
    Engine engine;
    engine::FixedStepRunner host{engine, 1.0f / 60.0f};
    AudioSource& source = engine.createObject("speaker").addComponent<AudioSource>();
    AudioListener& listener = engine.createObject("ears").addComponent<AudioListener>();

    // Looked up on each call because a test swaps the backend. The cast to a reference throws
    // std::bad_cast if another kind of backend is installed.
    const SilentAudioBackend& backend() {
        return dynamic_cast<const SilentAudioBackend&>(AudioSystem::get().backend());
    }
    void TearDown() override {
        Time::setTimeScale(1.0f);
        AudioListener::setVolume(1.0f);
    }
};

}  // namespace

TEST_F(AudioFixture, a_one_shot_plays_for_its_clip_length_in_game_time) {
    source.playOneShot(silence("bang", 0.5f));
    EXPECT_TRUE(source.isPlaying());
    ASSERT_EQ(backend().voices().size(), 1u);
    EXPECT_EQ(backend().voices().begin()->second.clip, "bang");
    // 0.48 and 0.52 s bracket the 0.5 s clip, each a little over one frame of about 0.017 s away.
    host.runGameSeconds(0.48f);
    EXPECT_TRUE(source.isPlaying());
    host.runGameSeconds(0.04f);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(backend().voices().empty());
}

TEST_F(AudioFixture, slow_motion_makes_a_one_shot_last_longer_unless_the_source_ignores_it) {
    Time::setTimeScale(0.5f);
    source.playOneShot(silence("bang", 0.5f));
    EXPECT_FLOAT_EQ(backend().voices().begin()->second.rate, 0.5f);  // rendered slower and lower
    // Half speed stretches 0.5 s of sound to 1.0 real second, so the checks sit at 0.95 and 1.05.
    host.runRealSeconds(0.95f);
    EXPECT_TRUE(source.isPlaying());
    host.runRealSeconds(0.1f);
    EXPECT_FALSE(source.isPlaying());

    source.setIgnoreTimeScale(true);
    source.playOneShot(silence("bang", 0.5f));
    EXPECT_FLOAT_EQ(backend().voices().begin()->second.rate, 1.0f);
    host.runRealSeconds(0.48f);
    EXPECT_TRUE(source.isPlaying());
    host.runRealSeconds(0.04f);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioFixture, a_change_of_time_scale_restarts_the_voice_at_its_place_with_the_new_rate) {
    source.setClip(silence("music", 4.0f));
    source.play();
    host.runGameSeconds(1.0f);
    Time::setTimeScale(0.25f);
    // The frame lets the running voice take up the new scale. It adds 1/60 * 0.25 = 1/240 s to the
    // playing time, which the last check of this test counts.
    host.runFrames(1);
    ASSERT_EQ(backend().voices().size(), 1u);
    const auto& voice = backend().voices().begin()->second;
    EXPECT_FLOAT_EQ(voice.rate, 0.25f);
    EXPECT_NEAR(voice.startSeconds, 1.0, 0.02);
    Time::setTimeScale(0.0f);
    host.runFrames(5);
    EXPECT_TRUE(backend().voices().begin()->second.paused);
    EXPECT_TRUE(source.isPlaying());  // held, not stopped
    EXPECT_NEAR(source.time(), 1.0f + 1.0f / 240.0f, 0.02f);
}

TEST_F(AudioFixture, pitch_shortens_a_clip_and_a_looping_clip_wraps_its_time) {
    source.setPitch(2.0f);
    source.playOneShot(silence("fast", 1.0f));
    host.runGameSeconds(0.52f);
    EXPECT_FALSE(source.isPlaying());

    source.setPitch(1.0f);
    source.setLoop(true);
    source.setClip(silence("loop", 1.0f));
    source.play();
    host.runGameSeconds(2.25f);
    EXPECT_TRUE(source.isPlaying());
    // Two full rounds are taken off: 2.25 - 2 * 1.0 = 0.25.
    EXPECT_NEAR(source.time(), 0.25f, 0.02f);
    EXPECT_TRUE(backend().voices().begin()->second.loop);
}

TEST_F(AudioFixture, pause_holds_every_sound_and_stop_ends_them_all) {
    source.setClip(silence("clip", 1.0f));
    source.play();
    source.playOneShot(silence("shot", 1.0f));
    host.runGameSeconds(0.5f);
    source.pause();
    EXPECT_FALSE(source.isPlaying());
    for (const auto& [id, voice] : backend().voices()) {
        EXPECT_TRUE(voice.paused) << voice.clip;
    }
    // Longer than the half second left in either sound, so both would have ended had the pause not
    // held their time.
    host.runGameSeconds(2.0f);
    source.unPause();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.5f, 0.02f);
    host.runGameSeconds(0.3f);
    EXPECT_TRUE(source.isPlaying());
    source.stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(backend().voices().empty());
}

TEST_F(AudioFixture, play_restarts_the_clip_from_a_time_set_before_it_and_keeps_one_shots) {
    source.setClip(silence("clip", 1.0f));
    source.playOneShot(silence("shot", 1.0f));
    source.setTime(0.75f);
    source.play();
    EXPECT_FLOAT_EQ(source.time(), 0.75f);
    EXPECT_EQ(backend().voices().size(), 2u);
    host.runGameSeconds(0.3f);  // the clip ran out, the one-shot goes on
    // isPlaying covers one-shots as well, while time follows the clip alone and returns to zero
    // when it ends.
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.time(), 0.0f);
    EXPECT_EQ(backend().voices().size(), 1u);
}

TEST_F(AudioFixture, sound_is_heard_at_volume_times_listener_volume_and_not_without_a_listener) {
    source.setVolume(0.5f);
    source.playOneShot(silence("shot", 1.0f), 0.5f);
    EXPECT_FLOAT_EQ(backend().voices().begin()->second.volume, 0.25f);
    AudioListener::setVolume(0.5f);
    // No frame runs between the call and this check, so the listener volume must reach the voice
    // at once: 0.5 * 0.5 * 0.5 = 0.125.
    EXPECT_FLOAT_EQ(backend().voices().begin()->second.volume, 0.125f);
    source.setMute(true);
    host.runFrames(1);
    EXPECT_FLOAT_EQ(backend().voices().begin()->second.volume, 0.0f);
    source.setMute(false);
    listener.setEnabled(false);
    EXPECT_EQ(AudioSystem::get().activeListener(), nullptr);
    EXPECT_FLOAT_EQ(backend().voices().begin()->second.volume, 0.0f);
    EXPECT_TRUE(source.isPlaying());  // inaudible sounds still keep time
}

TEST_F(AudioFixture, the_listener_enabled_last_is_the_active_one) {
    auto& second = engine.createObject("camera").addComponent<AudioListener>();
    EXPECT_EQ(AudioSystem::get().activeListener(), &second);
    // Disabling the newest listener hands the role back to the one enabled before it, without a
    // further call.
    second.setEnabled(false);
    EXPECT_EQ(AudioSystem::get().activeListener(), &listener);
}

TEST_F(AudioFixture, a_source_plays_on_awake_and_stops_when_disabled) {
    auto& object = engine.createObject("heli");
    // The object is inactive while the clip and loop are set, so the source wakes with them in
    // place; no call to play is made.
    object.setActive(false);
    auto& heli = object.addComponent<AudioSource>();
    heli.setClip(silence("rotor", 3.0f));
    heli.setLoop(true);
    object.setActive(true);
    EXPECT_TRUE(heli.isPlaying());
    heli.setEnabled(false);
    EXPECT_FALSE(heli.isPlaying());
    EXPECT_TRUE(backend().voices().empty());
}

TEST_F(AudioFixture, a_one_shot_without_a_clip_is_an_error_in_the_log) {
    engine::LogCapture log;
    source.playOneShot(nullptr);
    EXPECT_TRUE(log.has(engine::LogLevel::Error, "PlayOneShot was called with a null AudioClip on speaker"));
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioFixture, a_new_backend_takes_over_the_sounds_where_they_are) {
    source.setClip(silence("music", 4.0f));
    source.play();
    host.runGameSeconds(1.0f);
    AudioSystem::get().setBackend(std::make_unique<SilentAudioBackend>());
    // The backend was created a moment ago, so the voice found here was started again on it, at
    // the place the music had reached.
    ASSERT_EQ(backend().voices().size(), 1u);
    EXPECT_NEAR(backend().voices().begin()->second.startSeconds, 1.0, 0.02);
}
