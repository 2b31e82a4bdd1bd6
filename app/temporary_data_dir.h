#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/io/files.h"

/// A fresh data folder for one run, removed with everything in it when the run ends. `path()` is
/// empty when no folder could be made. It is a scratch folder: its saves are not flushed to disk.
class TemporaryDataDir {
public:
    explicit TemporaryDataDir(const std::string& prefix) {
        std::error_code error;
        std::string pattern = (std::filesystem::temp_directory_path(error) / (prefix + "-XXXXXX")).string();
        if (!error && mkdtemp(pattern.data()) != nullptr) {
            m_path = pattern;
            engine::io::markScratchFolder(m_path);
        }
    }
    ~TemporaryDataDir() {
        std::error_code error;
        if (!m_path.empty()) {
            engine::io::unmarkScratchFolder(m_path);
            std::filesystem::remove_all(m_path, error);
        }
    }
    TemporaryDataDir(const TemporaryDataDir&) = delete;
    TemporaryDataDir& operator=(const TemporaryDataDir&) = delete;

    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};
