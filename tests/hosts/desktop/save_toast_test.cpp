/*
 * Checks the notice a failed save puts on the screen, by making writes fail on purpose and
 * counting the notice's title in the draw list. The preferences write to a temporary folder, and a
 * game frame runs between a save and the count that looks for its toast.
 */
#include "hosts/desktop/save_toast.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/fixed_step_runner.h"
#include "engine/core/screen.h"
#include "engine/io/files.h"
#include "engine/io/preferences.h"
#include "engine/io/save_monitor.h"
#include "hosts/desktop/frame_builder.h"
#include "tests/support/temp_folder.h"

namespace hosts::desktop {
namespace {

using engine::io::SaveMonitor;

class SaveToastTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::setSize(640, 360);
        // The monitor is shared by the whole process, so it is cleared before and after each test
        // to keep one test's failure out of the next.
        SaveMonitor::shared().reset();
        installSaveToast(frames);
    }
    void TearDown() override {
        engine::io::simulateWriteFailure(0);
        SaveMonitor::shared().reset();
    }

    /// How many times the frame shows the toast's title.
    long titlesShown() {
        const DrawList list = frames.build(engine, {640, 360});
        return std::count_if(list.screen.begin(), list.screen.end(), [](const ScreenItem& item) {
            const auto* text = std::get_if<ScreenText>(&item);
            return text != nullptr && text->runs.at(0).text == SaveMonitor::kTitle;
        });
    }

    // Order matters: the preferences take the folder's path and the runner takes the engine, so
    // both are declared after what they use.
    test_support::TempFolder temp;
    engine::Engine engine;
    engine::FixedStepRunner runner{engine};
    FrameBuilder frames;
    engine::io::Preferences preferences{temp.path()};
};

TEST_F(SaveToastTest, a_failed_save_shows_once_for_a_few_seconds_and_again_after_the_saves_recovered) {
    preferences.setInt("music", 1);
    EXPECT_EQ(titlesShown(), 0);

    engine::io::simulateWriteFailure(ENOSPC);
    preferences.setInt("music", 0);
    runner.runFrames(1);
    EXPECT_EQ(titlesShown(), 1);

    // Failing on and on, the game does not tell it again.
    runner.runRealSeconds(static_cast<float>(SaveToast::kSeconds) + 0.5f);
    preferences.setInt("audio", 0);
    runner.runFrames(1);
    EXPECT_EQ(titlesShown(), 0);

    // One save that succeeds arms the toast again, and the next failure, here with another error
    // code, must show it after a single frame.
    engine::io::simulateWriteFailure(0);
    preferences.setInt("audio", 1);
    engine::io::simulateWriteFailure(EROFS);
    preferences.setInt("audio", 0);
    runner.runFrames(1);
    EXPECT_EQ(titlesShown(), 1);
}

}  // namespace
}  // namespace hosts::desktop
