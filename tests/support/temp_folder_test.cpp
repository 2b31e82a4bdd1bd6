#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

// Two folders of one test, one with a label that reads like a path: each is new, empty and directly in
// the temporary folder, named after the test, and goes with everything written into it.
TEST(TempFolder, every_folder_is_new_and_goes_with_its_contents) {
    fs::path first;
    fs::path second;
    {
        test_support::TempFolder a;
        test_support::TempFolder b("../scene/0");
        first = a.path();
        second = b.path();
        EXPECT_NE(first, second);
        for (const fs::path& p : {first, second}) {
            EXPECT_TRUE(fs::is_directory(p)) << p;
            EXPECT_TRUE(fs::is_empty(p)) << p;
            EXPECT_TRUE(fs::equivalent(p.parent_path(), fs::temp_directory_path())) << p;
            EXPECT_NE(p.filename().string().find("TempFolder-every_folder_is_new"), std::string::npos) << p;
        }
        EXPECT_NE(second.filename().string().find("---scene-0-"), std::string::npos) << second;
        fs::create_directories(first / "nested");
        std::ofstream(first / "nested" / "save.plist") << "<plist/>";
    }
    EXPECT_FALSE(fs::exists(first));
    EXPECT_FALSE(fs::exists(second));
}
