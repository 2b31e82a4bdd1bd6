#pragma once

#include <filesystem>
#include <string_view>

namespace test_support {

/// A new, empty folder under the system's temporary folder, removed with everything in it when the
/// object goes. mkdtemp makes the name unique, so tests that run at the same time (or one test making
/// several) never share one; the running test's name, and `label`, make it easy to recognise.
class TempFolder {
public:
    explicit TempFolder(std::string_view label = {});
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

}  // namespace test_support
