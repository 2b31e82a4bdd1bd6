/*
 * Checks that a store of typed key-value settings keeps its values on disk, falls back to
 * defaults, and survives both write failures and unreadable files. Each test works in its own
 * temporary folder and usually opens a second store on the same folder, so what it reads there
 * must have come from the file rather than from the first store's memory. The setters write at
 * once, without a call to save(). The failure test also ties several stores to the one shared save
 * monitor, whose state spans them.
 */
#include "engine/io/preferences.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/save_monitor.h"
#include "tests/support/temp_folder.h"

namespace engine::io {
namespace {

namespace fs = std::filesystem;

class PreferencesTest : public ::testing::Test {
protected:
    test_support::TempFolder m_temp;
    // Initialised from m_temp, so it has to stay declared after it: members are built in
    // declaration order.
    const fs::path m_folder = m_temp.path();
};

TEST_F(PreferencesTest, values_survive_a_reload_from_disk) {
    {
        Preferences prefs(m_folder);
        prefs.setInt("music", 1);
        // Zero is stored over 1 and later read with a default of 7, so a stored zero can't be
        // mistaken for a missing key or for the older value.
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
    // A third store opened on the folder shows that deleteAll() reached the file, not just the
    // memory of the store it was called on.
    EXPECT_FALSE(Preferences(m_folder).hasKey("music"));
}

TEST_F(PreferencesTest, failing_saves_of_several_files_are_told_once_and_the_values_stay_in_memory) {
    SaveMonitor& monitor = SaveMonitor::shared();
    // The monitor is shared by the whole process, so the test starts from a reset state instead of
    // whatever earlier saves left in it.
    monitor.reset();
    int told = 0;
    const int listener = monitor.failed.add([&] { ++told; });
    fs::create_directory(m_folder / "a");
    fs::create_directory(m_folder / "b");
    Preferences first(m_folder / "a");
    Preferences second(m_folder / "b");
    first.setInt("music", 1);

    LogCapture log;
    // From here until the call with 0, writes fail as on a read-only file system. The three sets
    // in between fail across two files, yet the listener is expected to run once.
    simulateWriteFailure(EROFS);
    first.setInt("music", 0);
    second.setInt("audio", 0);
    first.setString("TutorialCompleted", "0-MainMissions-0");
    simulateWriteFailure(0);

    EXPECT_EQ(told, 1);
    EXPECT_EQ(first.getInt("music", 7), 0);
    // The fresh store sees 1, the value written before the failure, while the first store already
    // answers 0 from memory.
    EXPECT_EQ(Preferences(m_folder / "a").getInt("music", 7), 1);
    EXPECT_FALSE(fs::exists(m_folder / "b" / Preferences::kFileName));

    // Progress counts as saved again only once every failing file has been written.
    first.setInt("blood", 1);
    EXPECT_FALSE(log.contains("Progress is saved again"));
    second.setInt("audio", 0);
    EXPECT_TRUE(log.has(LogLevel::Info, "Progress is saved again"));
    // This key was set only while writes failed. It reaches the disk with the later write of
    // "blood", because a save carries the whole store and not just the changed key.
    EXPECT_EQ(Preferences(m_folder / "a").getString("TutorialCompleted"), "0-MainMissions-0");
    EXPECT_EQ(Preferences(m_folder / "b").getInt("audio", 7), 0);
    // The listener holds a reference to the local told, and the monitor outlives this test, so it
    // must be removed before returning.
    monitor.failed.remove(listener);
}

TEST_F(PreferencesTest, missing_keys_and_other_kinds_give_the_default) {
    Preferences prefs(m_folder);
    // The text "5" is not converted to a number, and the integer 5 is given neither as a float nor
    // as text: a kind mismatch counts as a missing key.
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
    // Opening gives the shared store a folder, after which its sets are written there like those
    // of any other store.
    ASSERT_TRUE(shared.open(m_folder));
    shared.setInt("Sharing", 2);
    EXPECT_EQ(Preferences(m_folder).getInt("Sharing"), 2);
}

TEST_F(PreferencesTest, a_hostile_file_is_kept_aside_before_it_is_replaced) {
    const fs::path file = m_folder / "preferences.plist";
    const std::string head = "<?xml version=\"1.0\"?><plist version=\"1.0\">";
    std::string deep = head + "<dict><key>music</key>";
    for (int i = 0; i < 100000; ++i) {
        deep += "<array>";
    }
    for (int i = 0; i < 100000; ++i) {
        deep += "</array>";
    }
    deep += "</dict></plist>";
    // Doubles as the switch for the expected result of open(): cases with this reason must fail to
    // open, the remaining one must succeed.
    const std::string unreadable = "could not be read";
    struct Case {
        const char* name;
        std::string contents;
        std::string reason;
    };
    const Case cases[] = {
        {"cut short", "<plist version=\"1.0\"><dict><key>music</key><integer>1</integer><key>x</key>",
         unreadable},
        {"deep", deep, unreadable},
        {"unknown encoding",
         "<?xml version=\"1.0\" encoding=\"EBCDIC-US\"?><plist version=\"1.0\"><dict/></plist>", unreadable},
        {"not its encoding", head + "<dict><key>lvl</key><string>\xE9</string></dict></plist>", unreadable},
        {"forbidden character", head + "<dict><key>lvl</key><string>&#0;</string></dict></plist>",
         unreadable},
        {"empty key", head + "<dict><key></key><integer>1</integer></dict></plist>", unreadable},
        {"wrong kind", head + "<dict><key>music</key><string>on</string></dict></plist>",
         "held music as text, not int32"},
    };
    for (const Case& c : cases) {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // open() reads it.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.contents;
        // Removes the copy kept by the previous case, so the one compared below must come from
        // this case.
        fs::remove(file.string() + ".broken");
        LogCapture log;
        Preferences prefs;
        EXPECT_EQ(prefs.open(m_folder), c.reason != unreadable) << c.name;
        EXPECT_EQ(prefs.getInt("music", 7), 7) << c.name;
        prefs.setInt("music", 1);
        // A second write follows the one that replaced the file; the kept copy must still hold the
        // original bytes, not the good file from the first write.
        prefs.setInt("audio", 0);
        EXPECT_TRUE(log.has(LogLevel::Error, "The preferences file " + c.reason + "; it was kept as " +
                                                 file.string() + ".broken"))
            << c.name;
        std::ifstream broken(file.string() + ".broken", std::ios::binary);
        // The extra parentheses around the first iterator stop the line from being parsed as a
        // function declaration.
        std::string kept((std::istreambuf_iterator<char>(broken)), std::istreambuf_iterator<char>());
        EXPECT_EQ(kept, c.contents) << c.name;
        Preferences reloaded(m_folder);
        EXPECT_EQ(reloaded.getInt("music"), 1) << c.name;
        EXPECT_EQ(reloaded.getInt("audio", 5), 0) << c.name;
    }
}

}  // namespace
}  // namespace engine::io
