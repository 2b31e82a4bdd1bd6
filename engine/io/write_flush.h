#pragma once

#include <filesystem>
#include <functional>

namespace engine::io {

/// What runs after every file replaced by atomicWrite (writeText, writeBytes, saved property lists).
/// A platform whose files live in memory and reach lasting storage only when copied there (the
/// browser's) sets it to copy them at once, so that a saved game survives the page closing. Unset by
/// default: written files are on disk already.
using WriteFlush = std::function<void(const std::filesystem::path& written)>;

/// Sets the flush; an empty one turns it off.
void setWriteFlush(WriteFlush flush);

/// Runs the flush for a file just replaced.
void flushWrite(const std::filesystem::path& written);

}  // namespace engine::io
