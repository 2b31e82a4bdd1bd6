#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace engine::nav {

/// A navigation mesh cut ahead of play and kept in a file: the key of the geometry and settings it was
/// cut from (NavGeometry::key) and Detour's packed mesh data (NavMesh::bake). A mesh loaded from it is
/// the mesh a fresh cut of the same geometry gives, byte for byte.
struct NavBake {
    std::uint64_t key = 0;
    std::vector<std::uint8_t> data;

    /// Reads a bake file; nothing when there is no such file or it is damaged or of another format.
    static std::optional<NavBake> read(const std::filesystem::path& path);
    /// Replaces the file atomically; false (with the reason logged) when it cannot be written.
    bool write(const std::filesystem::path& path) const;

    bool operator==(const NavBake&) const = default;
};

}  // namespace engine::nav
