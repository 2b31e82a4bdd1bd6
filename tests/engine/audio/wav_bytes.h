/*
 * Builds a complete WAV image in memory: a 44-byte header written field by field, then sample data
 * in which each sample is the same constant. Two small lambdas append the integers low byte first,
 * as RIFF requires, whatever the byte order of the host.
 */
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

namespace testing_audio {

/// A WAV file image: `frames` frames of `channels` channels, `bits` per sample (PCM, or 32-bit float
/// when `isFloat`); every sample holds `value` (a fraction of full scale).
inline std::vector<std::uint8_t> wavBytes(int frames, int channels, int frequency, int bits,
                                          bool isFloat = false, float value = 0.5f) {
    std::vector<std::uint8_t> out;
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        }
    };
    auto u16 = [&](std::uint16_t v) {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    const std::uint32_t bytes = static_cast<std::uint32_t>(frames * channels * bits / 8);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own tag and size field: 44 - 8 = 36 header bytes, plus the
    // data.
    u32(36 + bytes);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    u32(16);
    u16(isFloat ? 3 : 1);
    u16(static_cast<std::uint16_t>(channels));
    u32(static_cast<std::uint32_t>(frequency));
    u32(static_cast<std::uint32_t>(frequency * channels * bits / 8));
    u16(static_cast<std::uint16_t>(channels * bits / 8));
    u16(static_cast<std::uint16_t>(bits));
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    u32(bytes);
    for (int i = 0; i < frames * channels; ++i) {
        // Float samples are always four bytes, so `bits` must be 32 here for the header to agree
        // with the data.
        if (isFloat) {
            std::uint32_t raw;
            static_assert(sizeof raw == sizeof value);
            std::memcpy(&raw, &value, sizeof raw);
            u32(raw);
        } else if (bits == 8) {
            // 8-bit PCM is unsigned with silence at 128: 0.5 gives 128 + 63 = 191.
            out.push_back(static_cast<std::uint8_t>(128 + static_cast<int>(value * 127)));
        } else {
            // Wider PCM is signed: 0.5 at 16 bits is 16383, stored as FF 3F.
            const auto full = static_cast<std::int64_t>(value * static_cast<float>((1LL << (bits - 1)) - 1));
            for (int b = 0; b < bits / 8; ++b) {
                out.push_back(static_cast<std::uint8_t>(full >> (8 * b)));
            }
        }
    }
    return out;
}

}  // namespace testing_audio
