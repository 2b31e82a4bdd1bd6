#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// File access for the engine and the game. Failures are logged with the path and the system's
/// reason and reported through the return value; nothing here throws.
namespace engine::io {

/// True when something exists at the path (file, folder or other).
bool fileExists(const std::filesystem::path& path);

/// The whole file as text, or nothing when it cannot be read.
std::optional<std::string> readText(const std::filesystem::path& path);
/// The whole file as bytes, or nothing when it cannot be read.
std::optional<std::vector<std::uint8_t>> readBytes(const std::filesystem::path& path);

/// Replaces the file with the text, atomically (see atomicWrite).
bool writeText(const std::filesystem::path& path, std::string_view text);
/// Replaces the file with the bytes, atomically (see atomicWrite).
bool writeBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

/// Writes the contents to a temporary file in the same folder, flushes it to disk (not in a scratch
/// folder) and renames it over the path, so that a crash leaves either the old file or the new one,
/// never a mix. The new
/// file keeps the old one's permissions. On failure the old file is untouched and the temporary
/// file is removed.
bool atomicWrite(const std::filesystem::path& path, std::string_view contents);

/// Marks a folder as scratch: made for one run and removed after it, as a bot's or a script's save
/// folder is. What is written under it need not outlive a crash, so atomicWrite still replaces its
/// files whole but does not wait for them to reach the disk. Holds until unmarkScratchFolder.
void markScratchFolder(const std::filesystem::path& folder);
void unmarkScratchFolder(const std::filesystem::path& folder);
/// True when the path lies in a folder marked as scratch (or is one).
bool inScratchFolder(const std::filesystem::path& path);
/// Makes every atomic write from now on fail with the error (0 ends it), at the step where the system
/// reports it: a read-only or missing folder (EROFS, EACCES, EPERM, ENOENT) when the temporary file is
/// created, anything else (ENOSPC for a full disk) after half the contents are written. Lets tests and
/// tools see what a failing disk does without the rights to make one.
void simulateWriteFailure(int error);

/// Removes the temporary files that atomicWrite leaves beside its targets in the folder when a process
/// stops between writing and renaming: files named ".NAME.PID.N.tmp" whose process (PID) is this one or
/// no longer runs. Other files, and those of other running processes, stay. Returns how many went.
int removeAbandonedTemporaries(const std::filesystem::path& folder);

/// Appends the text to the file, creating it when missing (logs that may lose their last line).
bool appendText(const std::filesystem::path& path, std::string_view text);

}  // namespace engine::io
