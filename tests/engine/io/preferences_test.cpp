#include "engine/io/preferences.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "tests/support/temp_folder.h"

namespace engine::io {
namespace {

namespace fs = std::filesystem;

class PreferencesTest : public ::testing::Test {
protected:
    test_support::TempFolder m_temp;
    const fs::path m_folder = m_temp.path();
};

TEST_F(PreferencesTest, values_survive_a_reload_from_disk) {
    {
        Preferences prefs(m_folder);
        prefs.setInt("music", 1);
        prefs.setInt("music", 0);
        prefs.setFloat("volume", 0.25f);
        prefs.setString("TutorialCompleted", "0-MainMissions-0");
        prefs.setString("gone", "soon");
        prefs.deleteKey("gone");
    }
    EXPECT_TRUE(fs::exists(m_folder / "preferences.plist"));
    Preferences reloaded(m_folder);
    EXPECT_EQ(reloaded.getInt("music", 7), 0);
    EXPECT_FLOAT_EQ(reloaded.getFloat("volume"), 0.25f);
    EXPECT_EQ(reloaded.getString("TutorialCompleted"), "0-MainMissions-0");
    EXPECT_TRUE(reloaded.hasKey("music"));
    EXPECT_FALSE(reloaded.hasKey("gone"));

    reloaded.deleteAll();
    EXPECT_FALSE(Preferences(m_folder).hasKey("music"));
}

TEST_F(PreferencesTest, missing_keys_and_other_kinds_give_the_default) {
    Preferences prefs(m_folder);
    prefs.setString("text", "5");
    prefs.setInt("number", 5);
    EXPECT_EQ(prefs.getInt("absent", 3), 3);
    EXPECT_EQ(prefs.getInt("text", 3), 3);
    EXPECT_FLOAT_EQ(prefs.getFloat("number", 1.5f), 1.5f);
    EXPECT_EQ(prefs.getString("number", "none"), "none");
    EXPECT_EQ(prefs.getString("absent"), "");
}

TEST_F(PreferencesTest, a_store_without_folder_keeps_values_in_memory) {
    Preferences prefs;
    prefs.setInt("lvl", 4);
    EXPECT_EQ(prefs.getInt("lvl"), 4);
    EXPECT_FALSE(prefs.save());
    EXPECT_TRUE(prefs.filePath().empty());

    Preferences& shared = Preferences::shared();
    EXPECT_EQ(&shared, &Preferences::shared());
    ASSERT_TRUE(shared.open(m_folder));
    shared.setInt("Sharing", 2);
    EXPECT_EQ(Preferences(m_folder).getInt("Sharing"), 2);
}

TEST_F(PreferencesTest, an_unreadable_file_is_kept_aside_before_it_is_replaced) {
    const fs::path file = m_folder / "preferences.plist";
    std::ofstream(file) << "<plist version=\"1.0\"><dict><key>music</key><integer>1</integer><key>x</key>";
    LogCapture log;
    Preferences prefs;
    EXPECT_FALSE(prefs.open(m_folder));
    EXPECT_TRUE(log.has(LogLevel::Error, "The preferences file could not be read; it was kept as " +
                                             file.string() + ".broken"));
    prefs.setInt("audio", 1);
    std::ifstream broken(file.string() + ".broken");
    std::string contents((std::istreambuf_iterator<char>(broken)), std::istreambuf_iterator<char>());
    EXPECT_EQ(contents, "<plist version=\"1.0\"><dict><key>music</key><integer>1</integer><key>x</key>");
    EXPECT_EQ(Preferences(m_folder).getInt("audio"), 1);
}

}  // namespace
}  // namespace engine::io
