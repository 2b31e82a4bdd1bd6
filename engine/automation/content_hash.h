#pragma once

#include <cstdint>
#include <filesystem>

namespace engine::automation {

/// A hash of the content a run depends on: every data file (.json, .plist) under the folder, by its
/// path inside the folder and its bytes. Pictures and sounds change nothing a run does, so they are
/// left out. A folder that does not exist hashes as an empty one.
std::uint64_t contentHash(const std::filesystem::path& folder);

}  // namespace engine::automation
