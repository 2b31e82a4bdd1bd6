/*
 * Gives a test an empty folder with a path built from its suite and test name, clearing leftovers
 * when it starts and deleting the folder when it ends.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace game::testing {

/// A temporary folder named after the running test, removed afterwards.
class TempFolder {
public:
    TempFolder() {
        // Null when no test is running, so create this inside a test or as a fixture member.
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        m_path = std::filesystem::temp_directory_path() /
                 ("stillshot-progression-" + std::string(test->test_suite_name()) + "-" + test->name());
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~TempFolder() { std::filesystem::remove_all(m_path); }
    // A copy would delete the folder while the first owner still uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

}  // namespace game::testing
