#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "hosts/desktop/desktop_settings.h"
#include "tests/support/temp_folder.h"

using hosts::desktop::DesktopSettings;
namespace fs = std::filesystem;

namespace {

class DataFolder : public ::testing::Test {
protected:
    fs::path file() const { return m_dir / DesktopSettings::kFileName; }

    test_support::TempFolder m_folder;
    const fs::path m_dir = m_folder.path();
};

}  // namespace

TEST_F(DataFolder, missing_settings_are_written_with_the_defaults_and_read_back_alike) {
    DesktopSettings first = DesktopSettings::loadOrCreate(m_dir);
    ASSERT_TRUE(fs::exists(file()));
    EXPECT_EQ(first.toJson(), DesktopSettings::defaults().toJson());
    DesktopSettings again = DesktopSettings::loadOrCreate(m_dir);
    EXPECT_EQ(again.toJson(), first.toJson());
    EXPECT_EQ(again.actionsOfKey("Space"), std::vector<std::string>{"fire"});
    EXPECT_EQ(again.mouse.at("Right"), "zoom");
}

TEST_F(DataFolder, a_partial_file_overrides_only_what_it_names) {
    ASSERT_TRUE(engine::io::writeText(
        file(), R"({"mouseSensitivity": 2.5, "invertY": true, "keys": {"fire": ["F"], "spotter": ["N"]},
                    "targets": {"spotter": ["Spotter Button"]}})"));
    DesktopSettings s = DesktopSettings::loadOrCreate(m_dir);
    EXPECT_FLOAT_EQ(s.mouseSensitivity, 2.5f);
    EXPECT_TRUE(s.invertY);
    EXPECT_EQ(s.keys.at("fire"), std::vector<std::string>{"F"});
    EXPECT_TRUE(s.actionsOfKey("Space").empty());
    EXPECT_EQ(s.keys.at("zoom"), std::vector<std::string>{"Z"});
    EXPECT_EQ(s.actionsOfKey("N"), std::vector<std::string>{"spotter"});
    EXPECT_EQ(s.targets.at("spotter"), std::vector<std::string>{"Spotter Button"});
    EXPECT_EQ(s.targets.at("fire"), DesktopSettings::defaults().targets.at("fire"));
}

TEST_F(DataFolder, an_unusable_file_is_left_alone_and_the_defaults_apply) {
    for (const char* text : {"not json", R"({"invertY": "yes"})", "[1, 2]", R"({"mouseSensitivity": 1e300})",
                             R"({"wheelStep": -1e39})"}) {
        ASSERT_TRUE(engine::io::writeText(file(), text));
        engine::LogCapture log;
        DesktopSettings s = DesktopSettings::loadOrCreate(m_dir);
        EXPECT_EQ(s.toJson(), DesktopSettings::defaults().toJson()) << text;
        EXPECT_TRUE(log.contains("Desktop settings " + file().string() + " are not used (")) << text;
        EXPECT_EQ(engine::io::readText(file()).value_or(""), text);
    }
}

TEST(DesktopSettings, the_controls_text_names_the_bound_keys_and_the_file) {
    DesktopSettings s = DesktopSettings::defaults();
    s.keys["fire"] = {"Return"};
    std::string text = s.controlsText();
    for (const char* part : {"left button or Return", "right button or Z", "W / Up, A / Left", "P", "Escape",
                             "F11", "desktop.json"}) {
        EXPECT_NE(text.find(part), std::string::npos) << part << " in\n" << text;
    }
}
