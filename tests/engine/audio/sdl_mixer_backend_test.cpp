/*
 * Tests the SDL2_mixer backend in two parts. Rendering is a static function that turns a clip, a
 * start time and a rate into samples, so it is checked by value without a device. Voices need an
 * open device, for which SDL's dummy driver is used, and are followed by id from start to stop.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/sdl_mixer_backend.h"

using engine::audio::AudioClip;
using engine::audio::SdlMixerBackend;

namespace {

// Each value tells where it came from, as frame * 10 + channel: frame 2 of channel 1 holds 21.
// That lets a test read the source position off the output.
std::shared_ptr<const AudioClip> ramp(int frames, int channels = 1) {
    std::vector<std::int16_t> data(static_cast<std::size_t>(frames * channels));
    for (int i = 0; i < frames; ++i) {
        for (int c = 0; c < channels; ++c) {
            data[static_cast<std::size_t>(i * channels + c)] = static_cast<std::int16_t>(i * 10 + c);
        }
    }
    return std::make_shared<AudioClip>("ramp", channels, 22050, std::move(data));
}

}  // namespace

TEST(SdlMixerBackend, render_resamples_for_the_rate_and_a_loop_starts_at_its_place) {
    auto clip = ramp(100, 2);
    auto same = SdlMixerBackend::render(*clip, 0.0, 1.0f, false);
    EXPECT_EQ(same, clip->data());
    auto fast = SdlMixerBackend::render(*clip, 0.0, 2.0f, false);
    ASSERT_EQ(fast.size(), 100u);  // 50 frames of 2 channels
    EXPECT_EQ(fast[2], 20);        // frame 1 is source frame 2
    EXPECT_EQ(fast[3], 21);
    // Half speed doubles the 100 frames to 200, which makes 400 values in stereo.
    auto slow = SdlMixerBackend::render(*clip, 0.0, 0.5f, false);
    ASSERT_EQ(slow.size(), 400u);
    EXPECT_EQ(slow[2], 5);  // half-way between source frames 0 and 1
    // The start is given in seconds, so 50 / 22050 means frame 50, whose first value is 500; the
    // 50 frames left make 100 values.
    auto tail = SdlMixerBackend::render(*clip, 50.0 / 22050.0, 1.0f, false);
    ASSERT_EQ(tail.size(), 100u);
    EXPECT_EQ(tail[0], 500);
    auto loop = SdlMixerBackend::render(*clip, 90.0 / 22050.0, 1.0f, true);
    ASSERT_EQ(loop.size(), 200u);  // the whole clip, from frame 90 round to frame 89
    EXPECT_EQ(loop[0], 900);
    // Index 20 is output frame 10, and 90 + 10 reaches the end of the clip, so it holds source
    // frame 0.
    EXPECT_EQ(loop[20], 0);
    // Without that limit the result would be 10000 frames, or 20000 values.
    EXPECT_EQ(SdlMixerBackend::render(*clip, 0.0, 0.01f, false).size(), 800u);  // held to a quarter speed
}

TEST(SdlMixerBackend, voices_play_on_the_dummy_device_until_stopped_and_channels_grow_when_busy) {
    // Has to be set before the device is opened, since SDL reads it then. The dummy driver needs
    // no sound hardware.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    auto backend = SdlMixerBackend::open(22050, error);
    ASSERT_NE(backend, nullptr) << error;
    std::string second;
    // One backend may be open at a time, as SDL2_mixer's device and channels are global to the
    // process.
    EXPECT_EQ(SdlMixerBackend::open(22050, second), nullptr);
    EXPECT_EQ(second, "an SDL2_mixer backend is already open");

    // Long enough that no voice runs out while the test works, however busy the machine.
    auto clip = ramp(22050 * 20);
    auto voice = backend->start(clip, 0.0, 1.0f, 0.5f, true);
    // A voice id of 0 means that the sound could not be started.
    ASSERT_NE(voice, 0u);
    EXPECT_TRUE(backend->isSounding(voice));
    backend->setPaused(voice, true);
    // A paused voice still counts as sounding and keeps its channel.
    EXPECT_TRUE(backend->isSounding(voice));
    backend->setPaused(voice, false);
    std::vector<engine::audio::VoiceId> many;
    // 40 voices on top of the looping one need 41 channels, far more than the 8 that SDL2_mixer
    // starts with.
    for (int i = 0; i < 40; ++i) {
        many.push_back(backend->start(clip, 0.0, 1.0f, 0.1f, false));
        ASSERT_NE(many.back(), 0u) << i;
    }
    EXPECT_GE(backend->channelCount(), 41);
    backend->stop(voice);
    EXPECT_FALSE(backend->isSounding(voice));
    for (auto v : many) {
        // Stopping one voice must leave the others alone, so each is checked just before its own
        // stop.
        EXPECT_TRUE(backend->isSounding(v));
        backend->stop(v);
    }
    // Asking about an id that was stopped earlier is allowed and gives false.
    EXPECT_FALSE(backend->isSounding(many.front()));
}
