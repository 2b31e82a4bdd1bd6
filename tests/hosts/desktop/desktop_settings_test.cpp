/*
 * Checks how the desktop settings are created, read, merged over the defaults and written back,
 * and how an aim's turning factor follows from sensitivity, scope scale and zoom. The tests that
 * need a file share a fixture with a folder of its own: they write text there, load it with
 * loadOrCreate and look at the fields or at toJson. Comparing the JSON text of two settings stands
 * in for comparing them field by field. The aiming table and the controls text need no file and
 * work on values in memory.
 */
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
    // Must stay below m_folder: members are initialised in the order of declaration, and this one
    // reads the folder's path.
    const fs::path m_dir = m_folder.path();
};

}  // namespace

TEST_F(DataFolder, missing_settings_are_written_with_the_defaults_and_read_back_alike) {
    DesktopSettings first = DesktopSettings::loadOrCreate(m_dir);
    ASSERT_TRUE(fs::exists(file()));
    EXPECT_EQ(first.toJson(), DesktopSettings::defaults().toJson());
    // The second load finds the file the first one wrote, so equal text shows that writing and
    // reading lose nothing.
    DesktopSettings again = DesktopSettings::loadOrCreate(m_dir);
    EXPECT_EQ(again.toJson(), first.toJson());
    EXPECT_EQ(again.actionsOfKey("Space"), std::vector<std::string>{"fire"});
    EXPECT_EQ(again.mouse.at("Right"), "zoom");
    EXPECT_TRUE(again.cameraShake);
}

TEST_F(DataFolder, an_older_file_with_the_mouse_sensitivity_at_the_top_overrides_only_what_it_names) {
    ASSERT_TRUE(engine::io::writeText(
        file(),
        R"({"mouseSensitivity": 2.5, "invertY": true, "cameraShake": false, "keys": {"fire": ["F"], "spotter": ["N"]},
                    "targets": {"spotter": ["Spotter Button"]}})"));
    DesktopSettings s = DesktopSettings::loadOrCreate(m_dir);
    // The top-level sensitivity and invertY reach the mouse alone; touch and stick keep their
    // defaults.
    EXPECT_FLOAT_EQ(s.mouseAim.sensitivity, 2.5f);
    EXPECT_TRUE(s.mouseAim.invertY);
    EXPECT_FALSE(s.touchAim.invertY);
    EXPECT_FLOAT_EQ(s.stickAim.sensitivity, 1.0f);
    EXPECT_FALSE(s.cameraShake);
    EXPECT_NE(s.toJson().find("\"cameraShake\": false"), std::string::npos);
    // A named action replaces its whole key list instead of adding to it: "fire" is now F alone,
    // so Space, its default key, no longer does anything. "zoom" is not named and keeps its keys.
    EXPECT_EQ(s.keys.at("fire"), std::vector<std::string>{"F"});
    EXPECT_TRUE(s.actionsOfKey("Space").empty());
    EXPECT_EQ(s.keys.at("zoom"), DesktopSettings::defaults().keys.at("zoom"));
    EXPECT_EQ(s.actionsOfKey("N"), std::vector<std::string>{"spotter"});
    EXPECT_EQ(s.targets.at("spotter"), std::vector<std::string>{"Spotter Button"});
    EXPECT_EQ(s.targets.at("fire"), DesktopSettings::defaults().targets.at("fire"));
}

TEST_F(DataFolder, each_way_of_aiming_keeps_its_own_sensitivity_scope_scale_and_invert_y) {
    ASSERT_TRUE(engine::io::writeText(file(), R"({"mouseSensitivity": 3, "mouseAim": {"sensitivity": 1.5},
        "touchAim": {"scope": 0.5, "invertY": true}, "stickAim": {"zoomFollow": 1},
        "stickDeadZone": 0.2, "stickCurve": 1.5, "rumble": false})"));
    DesktopSettings s = DesktopSettings::loadOrCreate(m_dir);
    // The device's own entry wins over the older top-level one.
    EXPECT_FLOAT_EQ(s.mouseAim.sensitivity, 1.5f);
    EXPECT_FALSE(s.mouseAim.invertY);
    EXPECT_FLOAT_EQ(s.touchAim.scope, 0.5f);
    EXPECT_TRUE(s.touchAim.invertY);
    EXPECT_FLOAT_EQ(s.stickAim.zoomFollow, 1.0f);
    // Only zoomFollow is given for the stick, so its scope scale stays at the default of 1.
    EXPECT_FLOAT_EQ(s.stickAim.scope, 1.0f);
    EXPECT_FLOAT_EQ(s.stickDeadZone, 0.2f);
    EXPECT_FLOAT_EQ(s.stickCurve, 1.5f);
    EXPECT_FALSE(s.rumble);
    // Parses the written text into a fresh object; the same text coming out again shows that the
    // changed values survive, not just the defaults.
    DesktopSettings back;
    std::string error;
    ASSERT_TRUE(DesktopSettings::parse(s.toJson(), back, error)) << error;
    EXPECT_EQ(back.toJson(), s.toJson());
}

TEST(AimSensitivity, the_scope_scale_follows_the_zoom) {
    // Above the hip the expected factors fit sensitivity * scope * (2 / zoom) ^ zoomFollow, with
    // zoom taken as at least 2. For 2.0, 0.8, 0.5 at zoom 8 that is 1.6 * (1/4) ^ 0.5 = 0.8.
    struct Case {
        float sensitivity, scope, zoomFollow, zoom, factor;
    };
    const Case cases[] = {
        // At the hip only the sensitivity counts.
        {1.5f, 0.5f, 1.0f, 1.0f, 1.5f},
        // With no following the scope scale is the same at every zoom.
        {1.0f, 0.5f, 0.0f, 2.0f, 0.5f},
        {1.0f, 0.5f, 0.0f, 10.0f, 0.5f},
        // Following fully, ten times the zoom is a tenth of the turn, on top of the rifle's own.
        {1.0f, 1.0f, 1.0f, 2.0f, 1.0f},
        {1.0f, 1.0f, 1.0f, 4.0f, 0.5f},
        {1.0f, 1.0f, 1.0f, 20.0f, 0.1f},
        {2.0f, 0.8f, 0.5f, 8.0f, 0.8f},
        // Between the hip and the scope's lowest zoom the scale stays that of the lowest.
        {1.0f, 1.0f, 1.0f, 1.5f, 1.0f},
    };
    for (const Case& c : cases) {
        hosts::desktop::AimSensitivity aim{c.sensitivity, c.scope, c.zoomFollow, false};
        EXPECT_NEAR(aim.factor(c.zoom), c.factor, 1e-5f)
            << c.sensitivity << " " << c.scope << " " << c.zoomFollow << " at " << c.zoom;
        aim.invertY = true;
        // Inverting flips the sign of y after the same scaling: 10 at a factor of 0.8 becomes -8.
        // The tolerance is ten times wider because the input is 10.
        EXPECT_NEAR(aim.apply({10.0f, 10.0f}, c.zoom).y, -10.0f * c.factor, 1e-4f);
    }
}

TEST_F(DataFolder, an_unusable_file_is_left_alone_and_the_defaults_apply) {
    // In turn: no JSON at all, a wrong type, an array instead of an object, and two numbers that
    // fit a double but not a float, one at the top and one negative and nested.
    for (const char* text : {"not json", R"({"invertY": "yes"})", "[1, 2]", R"({"mouseSensitivity": 1e300})",
                             R"({"stickAim": {"scope": -1e39}})"}) {
        ASSERT_TRUE(engine::io::writeText(file(), text));
        // A new capture for each text, so a message about an earlier one cannot satisfy the check.
        engine::LogCapture log;
        DesktopSettings s = DesktopSettings::loadOrCreate(m_dir);
        EXPECT_EQ(s.toJson(), DesktopSettings::defaults().toJson()) << text;
        EXPECT_TRUE(log.contains("Desktop settings " + file().string() + " are not used (")) << text;
        EXPECT_EQ(engine::io::readText(file()).value_or(""), text);
    }
}

TEST(DesktopSettings, the_controls_text_names_the_bound_keys_and_the_file) {
    DesktopSettings s = DesktopSettings::defaults();
    // Rebinding first shows that the text is made from the current keys and not from fixed
    // wording.
    s.keys["fire"] = {"Return"};
    std::string text = s.controlsText();
    for (const char* part : {"left button or Return", "right button or Z", "W / Up, A / Left", "P", "Escape",
                             "F11", "desktop.json"}) {
        EXPECT_NE(text.find(part), std::string::npos) << part << " in\n" << text;
    }
}
