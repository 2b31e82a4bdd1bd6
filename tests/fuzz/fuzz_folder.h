#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace fuzz {

/// A scratch folder of this process for targets whose reader takes a file: in memory (/dev/shm) when
/// the machine has it, so the writes and flushes of each input cost little, and removed when the
/// process ends.
const std::filesystem::path& scratchFolder();

/// Replaces the file with the bytes, creating its folders.
void writeFile(const std::filesystem::path& path, std::string_view bytes);

/// The input as text.
inline std::string_view text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

/// Turns the engine's log off: the readers log every fault they find, and the fuzzer's own output is
/// what matters.
void quietLog();

}  // namespace fuzz
