#pragma once

#include <filesystem>
#include <set>
#include <string_view>

#include "engine/core/signal.h"

namespace engine::io {

/// Follows the saves of the player's progress (the saved state and the stored preferences) so that a
/// failure is told once: the first save that fails while every file saved well logs a warning and
/// raises `failed`, for a window to show; later failures stay quiet until each failing file saves
/// again. The game goes on with what it holds in memory, and every later change tries to save again.
class SaveMonitor {
public:
    static constexpr std::string_view kTitle = "Progress could not be saved";
    static constexpr std::string_view kDetail = "The game goes on and tries again at the next save.";

    /// The process-wide monitor the game's saves report to.
    static SaveMonitor& shared();

    /// Records how a save of the file went and returns `saved`.
    bool record(const std::filesystem::path& file, bool saved);
    /// True while some file's last save failed.
    bool failing() const { return !m_failing.empty(); }
    /// Forgets every failure (a new session).
    void reset() { m_failing.clear(); }

    /// Raised on the first failure after the saves went well.
    Signal<> failed;

private:
    std::set<std::filesystem::path> m_failing;
};

}  // namespace engine::io
