#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/automation/replay.h"

namespace engine::automation {

/// What reading a replay gave: the replay, or why there is none in words for the player.
struct ReplayReadResult {
    std::optional<Replay> replay;
    std::string error;
};

/// The bounds of a replay file. A file is flat (no part holds another), so nesting needs no bound.
struct ReplayLimits {
    static constexpr std::size_t kMaxBytes = 64u << 20;
    static constexpr std::size_t kMaxText = 256;
    static constexpr std::size_t kMaxFiles = 8;
    static constexpr std::size_t kMaxFileBytes = 8u << 20;
    static constexpr std::size_t kMaxFrames = 1u << 22;
    static constexpr std::size_t kMaxEvents = 1u << 24;
    static constexpr std::size_t kMaxOutcomes = 4096;
    static constexpr std::size_t kMaxFigures = 32;
    static constexpr float kMaxStepSeconds = 10.0f;
};

/// The bytes of a replay file: a tag, the format's number, the replay packed (whole numbers as
/// variable-length integers, frame steps as runs of equal steps, events by the frames between them) and
/// a checksum of everything before it.
std::string encodeReplay(const Replay& replay);

/// Reads a replay from bytes of any origin: every count, size and text is checked against
/// ReplayLimits before anything is kept, so a damaged or hostile file gives an error, never a crash
/// or a huge allocation.
ReplayReadResult decodeReplay(std::string_view bytes);

/// Reads a replay file (refusing one larger than ReplayLimits::kMaxBytes before reading it).
ReplayReadResult readReplayFile(const std::filesystem::path& path);

/// Writes a replay file whole through a temporary file beside it; false when it cannot be written.
bool writeReplayFile(const std::filesystem::path& path, const Replay& replay);

/// The checksum a replay file ends with, of the bytes before it.
std::uint64_t replayChecksum(std::string_view bytes);

}  // namespace engine::automation
