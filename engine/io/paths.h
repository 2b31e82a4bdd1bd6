#pragma once

#include <filesystem>
#include <string_view>

namespace engine::io {

/// Where the game finds its installed content and where it keeps what it writes.
/// The asset folder is read-only; the data folder is created the first time a file in it is asked for.
class Paths {
public:
    /// An empty data folder means the per-user default (defaultDataDir()).
    explicit Paths(std::filesystem::path assetDir, std::filesystem::path dataDir = {});

    /// $XDG_DATA_HOME/stillshot when XDG_DATA_HOME is an absolute path, else ~/.local/share/stillshot.
    static std::filesystem::path defaultDataDir();

    const std::filesystem::path& assetDir() const { return m_assetDir; }
    const std::filesystem::path& dataDir() const { return m_dataDir; }

    /// A path inside the asset folder.
    std::filesystem::path asset(std::string_view relative) const;
    /// A path inside the data folder; creates the folder when it is missing.
    std::filesystem::path dataFile(std::string_view name) const;
    /// Creates the data folder when it is missing; logs and returns false when that fails.
    bool ensureDataDir() const;

private:
    std::filesystem::path m_assetDir;
    std::filesystem::path m_dataDir;
};

}  // namespace engine::io
