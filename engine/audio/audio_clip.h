#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/resource.h"

namespace engine::audio {

/// A decoded sound: 16-bit samples, interleaved by channel, at its own sample rate. Loaded from
/// assets/Resources as the resource kind "clip" (WAV or Ogg Vorbis) once registerAudioClipLoader ran.
class AudioClip : public content::Resource {
public:
    static constexpr std::string_view kKind = "clip";

    AudioClip(std::string name, int channels, int frequency, std::vector<std::int16_t> data);

    /// Reads a WAV (PCM 8, 16, 24 or 32 bits, or 32-bit float) or Ogg Vorbis file; the clip is named
    /// after the file without its extension. nullptr, with an error in the log, when it cannot be read.
    static std::shared_ptr<AudioClip> load(const std::filesystem::path& file);
    /// Decodes WAV or Ogg Vorbis bytes; nullptr with the reason in `error`.
    static std::shared_ptr<AudioClip> decode(std::span<const std::uint8_t> bytes, std::string name,
                                             std::string& error);

    const std::string& name() const { return m_name; }
    /// Seconds the clip lasts at pitch 1.
    float length() const;
    double lengthAsDouble() const;
    /// Sample frames (one sample per channel each).
    int samples() const { return m_frames; }
    int channels() const { return m_channels; }
    /// Sample frames per second.
    int frequency() const { return m_frequency; }
    /// The samples, interleaved by channel.
    const std::vector<std::int16_t>& data() const { return m_data; }

private:
    std::string m_name;
    int m_channels;
    int m_frequency;
    int m_frames;
    std::vector<std::int16_t> m_data;
};

}  // namespace engine::audio
