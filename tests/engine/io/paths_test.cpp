/*
 * Checks how Paths picks its data folder from the environment and when it creates that folder. The
 * environment belongs to the whole process, so ScopedEnv objects change it and restore it as they
 * go out of scope. The fixture tests pass explicit folders instead and watch what appears on disk.
 */
#include "engine/io/paths.h"

#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "tests/support/temp_folder.h"

namespace engine::io {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for the life of a test and puts the old value back.
class ScopedEnv {
public:
    // A null value unsets the variable. The old value is copied first, because setenv may
    // invalidate the pointer that getenv returned.
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name)) {
            m_old = old;
        }
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (m_old) {
            setenv(m_name, m_old->c_str(), 1);
        } else {
            unsetenv(m_name);
        }
    }

private:
    // Not copied, so the name must outlive the object; string literals do.
    const char* m_name;
    // Empty when the variable was unset, which differs from being set to an empty string.
    std::optional<std::string> m_old;
};

TEST(Paths, default_data_folder_follows_xdg_data_home_when_it_is_absolute) {
    struct Case {
        const char* xdg;
        const char* expected;
    };
    // A relative XDG_DATA_HOME counts as unset, so it gives the same folder under HOME as the null
    // row.
    const Case cases[] = {
        {"/srv/data", "/srv/data/stillshot"},
        {"relative/data", "/home/player/.local/share/stillshot"},
        {nullptr, "/home/player/.local/share/stillshot"},
    };
    ScopedEnv home("HOME", "/home/player");
    for (const Case& c : cases) {
        // Destroyed at the end of each pass, so every row starts from the original value.
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(Paths::defaultDataDir(), fs::path(c.expected)) << (c.xdg ? c.xdg : "(unset)");
        EXPECT_EQ(Paths("/assets").dataDir(), fs::path(c.expected));
    }
}

class PathsFolder : public ::testing::Test {
protected:
    test_support::TempFolder m_temp;
    const fs::path m_folder = m_temp.path();
};

TEST_F(PathsFolder, data_folder_is_created_when_a_file_in_it_is_asked_for) {
    const Paths paths(m_folder / "assets", m_folder / "data" / "nested");
    // Constructing Paths creates nothing on disk.
    EXPECT_FALSE(fs::exists(paths.dataDir()));

    // Asking for the file creates both missing levels, data and nested, but not the file itself.
    const fs::path state = paths.dataFile("GameStateData.plist");

    EXPECT_EQ(state, m_folder / "data" / "nested" / "GameStateData.plist");
    EXPECT_TRUE(fs::is_directory(paths.dataDir()));
    EXPECT_TRUE(writeText(state, "saved"));
    EXPECT_EQ(paths.asset("scenes/build.json"), m_folder / "assets" / "scenes" / "build.json");
}

TEST_F(PathsFolder, data_folder_that_cannot_be_made_is_reported) {
    // A regular file stands where a parent folder is needed, which gives the reason "Not a
    // directory".
    ASSERT_TRUE(writeText(m_folder / "file", "in the way"));
    const Paths paths(m_folder / "assets", m_folder / "file" / "data");
    LogCapture log;

    EXPECT_FALSE(paths.ensureDataDir());
    EXPECT_TRUE(log.has(LogLevel::Error, "Could not create the data folder " + paths.dataDir().string() +
                                             ": Not a directory"));
}

}  // namespace
}  // namespace engine::io
