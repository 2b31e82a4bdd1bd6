/*
 * Turns WAV or Ogg Vorbis bytes into a clip of interleaved 16-bit samples. Loading a file reads it
 * whole and passes it to decode, which picks the decoder by the leading bytes. The WAV path walks
 * the chunks and converts the samples itself, while the Ogg path leaves the decoding to
 * stb_vorbis. A failure gives a null pointer and a reason, which load writes to the log.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/log.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace engine::audio {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Joins the bytes lowest first, so the result does not depend on the host's byte order or on
// alignment: 44 AC 00 00 in hex gives 44100.
std::uint32_t readU32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint16_t readU16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

// The caller must provide bits / 8 readable bytes at p, and float input must be 32 bits wide;
// decodeWav checks the format before it calls this.
std::int16_t toInt16(const std::uint8_t* p, int bits, bool isFloat) {
    if (isFloat) {
        std::uint32_t raw = readU32(p);
        float f;
        std::memcpy(&f, &raw, sizeof f);
        // NaN and infinity become silence. Clamping keeps the scaled value inside 16 bits: 1.0
        // gives 32767 and 2.0 gives the same.
        f = std::isfinite(f) ? std::clamp(f, -1.0f, 1.0f) : 0.0f;
        return static_cast<std::int16_t>(std::lround(f * 32767.0f));
    }
    switch (bits) {
        case 8:
            // 8-bit WAV samples are unsigned with silence at 128, so 0 maps to -32768 and 255 to
            // 32512.
            return static_cast<std::int16_t>((static_cast<int>(p[0]) - 128) << 8);
        case 16:
            return static_cast<std::int16_t>(readU16(p));
        case 24:
            // Wider integers keep their top two bytes; the lower ones are dropped without
            // rounding.
            return static_cast<std::int16_t>(p[1] | p[2] << 8);
        default:
            return static_cast<std::int16_t>(p[2] | p[3] << 8);
    }
}

bool isWav(std::span<const std::uint8_t> b) {
    // The size test comes first so that the comparisons stay inside the buffer. Bytes 4 to 7 hold
    // the RIFF size, which is not checked.
    return b.size() >= 12 && std::memcmp(b.data(), "RIFF", 4) == 0 &&
           std::memcmp(b.data() + 8, "WAVE", 4) == 0;
}

bool isOgg(std::span<const std::uint8_t> b) {
    return b.size() >= 4 && std::memcmp(b.data(), "OggS", 4) == 0;
}

std::shared_ptr<AudioClip> decodeWav(std::span<const std::uint8_t> b, std::string name, std::string& error) {
    std::uint16_t format = 0;
    int channels = 0;
    int frequency = 0;
    int bits = 0;
    bool haveFormat = false;
    std::size_t pos = 12;
    // This condition keeps the 8-byte chunk header readable and body no larger than the buffer, so
    // the subtraction below cannot wrap.
    while (pos + 8 <= b.size()) {
        const std::uint8_t* chunk = b.data() + pos;
        std::size_t size = readU32(chunk + 4);
        std::size_t body = pos + 8;
        // Writers that stream leave the size of the last chunk too large; read what is there.
        std::size_t available = std::min(size, b.size() - body);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (available < 16) {
                error = "the format chunk is too short";
                return nullptr;
            }
            format = readU16(b.data() + body);
            channels = readU16(b.data() + body + 2);
            frequency = static_cast<int>(readU32(b.data() + body + 4));
            // The byte rate and block size stored before this field are skipped; the frame size is
            // computed from bits and channels instead.
            bits = readU16(b.data() + body + 14);
            // An extensible header keeps the actual format code in the first two bytes of its
            // sub-format, at offset 24, hence the need for 26 bytes.
            if (format == kFormatExtensible && available >= 26) {
                format = readU16(b.data() + body + 24);
            }
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) {
                error = "the data comes before the format";
                return nullptr;
            }
            bool isFloat = format == kFormatFloat && bits == 32;
            bool isPcm = format == kFormatPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
            if (!isFloat && !isPcm) {
                error = "unsupported sample format " + std::to_string(format) + " with " +
                        std::to_string(bits) + " bits";
                return nullptr;
            }
            if (channels < 1 || channels > 8 || frequency < 1) {
                error = "unsupported channel count or sample rate";
                return nullptr;
            }
            const std::size_t bytesPerSample = static_cast<std::size_t>(bits / 8);
            const std::size_t frameBytes = bytesPerSample * static_cast<std::size_t>(channels);
            // Integer division drops an incomplete last frame: 10 bytes of 16-bit stereo make 2
            // frames of 4 bytes, and 2 bytes are left out.
            const std::size_t frames = available / frameBytes;
            std::vector<std::int16_t> data(frames * static_cast<std::size_t>(channels));
            const std::uint8_t* p = b.data() + body;
            for (std::size_t i = 0; i < data.size(); ++i, p += bytesPerSample) {
                data[i] = toInt16(p, bits, isFloat);
            }
            // The first data chunk ends the walk, so chunks after it are not read.
            return std::make_shared<AudioClip>(std::move(name), channels, frequency, std::move(data));
        }
        pos = body + size + (size & 1);  // chunks are padded to an even size
    }
    error = haveFormat ? "no data chunk" : "no format chunk";
    return nullptr;
}

std::shared_ptr<AudioClip> decodeOgg(std::span<const std::uint8_t> b, std::string name, std::string& error) {
    int channels = 0;
    int frequency = 0;
    short* output = nullptr;
    int frames =
        stb_vorbis_decode_memory(b.data(), static_cast<int>(b.size()), &channels, &frequency, &output);
    if (frames < 0 || output == nullptr || channels < 1 || frequency < 1) {
        // The decoder allocates the output with malloc and hands it over, so it must be freed on
        // both paths; freeing a null pointer does nothing.
        std::free(output);
        error = "not a readable Ogg Vorbis stream";
        return nullptr;
    }
    // The frame count is per channel, so the total is frames times channels, widened before the
    // multiplication.
    std::vector<std::int16_t> data(output, output + static_cast<std::size_t>(frames) * channels);
    std::free(output);
    return std::make_shared<AudioClip>(std::move(name), channels, frequency, std::move(data));
}

}  // namespace

// Members are initialised in the order the class declares them, so m_channels must be declared
// before m_frames, and m_frames before m_data, which moves the samples out of data. Raising
// channels and frequency to at least 1 keeps the divisions here and in lengthAsDouble away from
// zero.
AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<std::int16_t> data)
    : m_name(std::move(name)),
      m_channels(std::max(1, channels)),
      m_frequency(std::max(1, frequency)),
      m_frames(static_cast<int>(data.size() / static_cast<std::size_t>(m_channels))),
      m_data(std::move(data)) {}

float AudioClip::length() const {
    return static_cast<float>(lengthAsDouble());
}

double AudioClip::lengthAsDouble() const {
    return static_cast<double>(m_frames) / m_frequency;
}

// The content decides the decoder, not a file extension. The error text is written only on
// failure.
std::shared_ptr<AudioClip> AudioClip::decode(std::span<const std::uint8_t> bytes, std::string name,
                                             std::string& error) {
    if (isWav(bytes)) {
        return decodeWav(bytes, std::move(name), error);
    }
    if (isOgg(bytes)) {
        return decodeOgg(bytes, std::move(name), error);
    }
    error = "neither a WAV nor an Ogg Vorbis file";
    return nullptr;
}

std::shared_ptr<AudioClip> AudioClip::load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::error("Sound file " + file.string() + " could not be opened");
        return nullptr;
    }
    // The extra parentheses stop this line from being parsed as a function declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    // The clip takes the file name without its extension, so "shot.wav" becomes "shot".
    auto clip = decode(bytes, file.stem().string(), error);
    if (!clip) {
        Log::error("Sound file " + file.string() + " could not be read: " + error);
    }
    return clip;
}

}  // namespace engine::audio
