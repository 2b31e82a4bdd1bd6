/*
 * Works out where the game's assets lie and where the files it writes go. The asset folder is
 * taken as given, while an empty data folder is replaced at construction by a per-user one found
 * from the environment. Asking for a data file creates that folder on demand.
 */
#include "engine/io/paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "engine/core/log.h"

namespace engine::io {

namespace {

std::filesystem::path homeDir() {
    // An empty HOME counts as unset, so the password database is asked next.
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0') {
        return home;
    }
    // Services and some containers start without HOME; the password database still knows it.
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) {
        return entry->pw_dir;
    }
    return std::filesystem::current_path();
}

}  // namespace

Paths::Paths(std::filesystem::path assetDir, std::filesystem::path dataDir)
    : m_assetDir(std::move(assetDir)), m_dataDir(dataDir.empty() ? defaultDataDir() : std::move(dataDir)) {}

std::filesystem::path Paths::defaultDataDir() {
    // The base directory rules ask to ignore a relative XDG_DATA_HOME.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && std::filesystem::path(xdg).is_absolute()) {
        return std::filesystem::path(xdg) / "stillshot";
    }
    return homeDir() / ".local" / "share" / "stillshot";
}

std::filesystem::path Paths::asset(std::string_view relative) const {
    return m_assetDir / relative;
}

std::filesystem::path Paths::dataFile(std::string_view name) const {
    // A failure is logged there and the path is returned anyway, so the caller meets it when
    // opening the file.
    ensureDataDir();
    return m_dataDir / name;
}

bool Paths::ensureDataDir() const {
    std::error_code error;
    if (std::filesystem::is_directory(m_dataDir, error)) {
        return true;
    }
    std::filesystem::create_directories(m_dataDir, error);
    // The error code decides, since create_directories also returns false when the folder already
    // exists.
    if (error) {
        Log::error(
            fmt::format("Could not create the data folder {}: {}", m_dataDir.string(), error.message()));
        return false;
    }
    return true;
}

}  // namespace engine::io
