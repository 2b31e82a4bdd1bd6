/*
 * Builds sound files in memory with wavBytes and checks what AudioClip makes of them: length,
 * layout and level for good input, and no clip plus a stated reason for bad input. decode works on
 * bytes and reports through its error argument, while load reads a path and reports to the log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "tests/engine/audio/wav_bytes.h"
#include "tests/support/temp_folder.h"

using engine::audio::AudioClip;
using testing_audio::wavBytes;

TEST(AudioClip, wav_files_of_every_sample_format_give_their_length_and_level) {
    struct Case {
        int frames;
        int channels;
        int frequency;
        int bits;
        bool isFloat;
        float length;
    };
    // Length is frames divided by frequency, whatever the channel count: 22050 stereo frames at
    // 44100 Hz last 0.5 s.
    const Case cases[] = {
        {11025, 1, 22050, 16, false, 0.5f}, {22050, 2, 44100, 16, false, 0.5f},
        {8000, 1, 8000, 8, false, 1.0f},    {4410, 1, 44100, 24, false, 0.1f},
        {2205, 2, 22050, 32, false, 0.1f},  {22050, 1, 22050, 32, true, 1.0f},
    };
    for (const Case& c : cases) {
        std::string error;
        auto clip =
            AudioClip::decode(wavBytes(c.frames, c.channels, c.frequency, c.bits, c.isFloat), "c", error);
        ASSERT_NE(clip, nullptr) << c.bits << " bits: " << error;
        EXPECT_EQ(clip->samples(), c.frames) << c.bits << " bits";
        EXPECT_EQ(clip->channels(), c.channels);
        EXPECT_EQ(clip->frequency(), c.frequency);
        EXPECT_FLOAT_EQ(clip->length(), c.length) << c.bits << " bits";
        ASSERT_EQ(clip->data().size(), static_cast<std::size_t>(c.frames * c.channels));
        // Half of full scale, within the resolution of the narrowest format.
        EXPECT_NEAR(clip->data().back(), 16383, 260) << c.bits << " bits";
    }
}

TEST(AudioClip, a_file_is_named_after_its_stem_and_unreadable_files_are_logged) {
    test_support::TempFolder folder;
    const std::filesystem::path dir = folder.path();
    auto bytes = wavBytes(2205, 1, 22050, 16);
    {
        // The streams close at the end of this block, so both files are complete on disk before
        // load opens them.
        std::ofstream out(dir / "sfx_click button.wav", std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        std::ofstream junk(dir / "junk.wav", std::ios::binary);
        // Carries the RIFF and WAVE marks but no format chunk, so it fails at that later check and
        // not as an unknown file type.
        junk << "RIFF....WAVEdata";
    }
    auto clip = AudioClip::load(dir / "sfx_click button.wav");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "sfx_click button");
    EXPECT_FLOAT_EQ(clip->length(), 0.1f);

    engine::LogCapture log;
    EXPECT_EQ(AudioClip::load(dir / "junk.wav"), nullptr);
    EXPECT_TRUE(log.has(engine::LogLevel::Error,
                        "Sound file " + (dir / "junk.wav").string() + " could not be read: no format chunk"));
    EXPECT_EQ(AudioClip::load(dir / "absent.wav"), nullptr);
    EXPECT_TRUE(log.has(engine::LogLevel::Error,
                        "Sound file " + (dir / "absent.wav").string() + " could not be opened"));
}

TEST(AudioClip, malformed_bytes_are_refused_with_the_reason) {
    struct Case {
        std::vector<std::uint8_t> bytes;
        const char* error;
    };
    auto adpcm = wavBytes(100, 1, 22050, 16);
    adpcm[20] = 2;  // format tag: ADPCM
    auto noData = wavBytes(0, 1, 22050, 16);
    // 36 bytes are the 12-byte RIFF header and the 24-byte format chunk, so the data chunk is cut
    // off along with its header.
    noData.resize(36);
    const Case cases[] = {
        {{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 1}, "neither a WAV nor an Ogg Vorbis file"},
        {adpcm, "unsupported sample format 2 with 16 bits"},
        {noData, "no data chunk"},
        {{'O', 'g', 'g', 'S', 0, 2, 0, 0}, "not a readable Ogg Vorbis stream"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(AudioClip::decode(c.bytes, "x", error), nullptr) << c.error;
        EXPECT_EQ(error, c.error);
    }
}

TEST(AudioClip, a_data_chunk_that_claims_more_than_the_file_holds_reads_the_whole_frames_present) {
    auto bytes = wavBytes(1000, 2, 22050, 16);
    // A stereo 16-bit frame takes 4 bytes, so one byte of the last frame remains and 999 whole
    // frames are left to read.
    bytes.resize(bytes.size() - 3);  // cut inside the last frame
    std::string error;
    auto clip = AudioClip::decode(bytes, "cut", error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_EQ(clip->samples(), 999);
}
