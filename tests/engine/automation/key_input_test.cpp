/*
 * Checks how presses and releases given to KeyInput between frames appear to a component during
 * its updates. KeyWatcher turns what it sees into one short string a frame, and the tests compare
 * the resulting sequence.
 */
#include <gtest/gtest.h>

#include "engine/automation/key_input.h"
#include "engine/core/engine.h"
#include "engine/core/fixed_step_runner.h"

using engine::automation::KeyInput;

namespace {

// What a component sees of a key in each frame: getKeyDown, getKey, getKeyUp.
struct KeyWatcher : engine::Component {
    std::string key;
    std::vector<std::string> frames;
    explicit KeyWatcher(std::string k) : key(std::move(k)) {}
    void update() override {
        // Three places for down, held and up, with a dash where the answer is no: "DH-" is the
        // first frame of a press.
        frames.push_back(std::string(KeyInput::getKeyDown(key) ? "D" : "-") +
                         (KeyInput::getKey(key) ? "H" : "-") + (KeyInput::getKeyUp(key) ? "U" : "-"));
    }
};

struct Keys : testing::Test {
    engine::Engine engine;
    engine::FixedStepRunner host{engine};
    KeyWatcher* watcher = nullptr;
    void SetUp() override {
        KeyInput::reset();
        watcher = &engine.createObject("watcher").addComponent<KeyWatcher>("P");
        // Runs the watcher once and drops that entry, so the lists in the tests begin with the
        // first frame after their input.
        host.runFrames(1);
        watcher->frames.clear();
    }
    void TearDown() override { KeyInput::reset(); }
};

}  // namespace

TEST_F(Keys, a_tap_is_down_and_held_for_one_frame_then_up_in_the_next) {
    KeyInput::tap("P");
    host.runFrames(3);
    EXPECT_EQ(watcher->frames, (std::vector<std::string>{"DH-", "--U", "---"}));
}

TEST_F(Keys, a_pressed_key_stays_held_until_released) {
    KeyInput::press("P");
    host.runFrames(3);
    KeyInput::press("P");  // pressing a held key again is no new press
    host.runFrames(1);
    KeyInput::release("P");
    host.runFrames(2);
    EXPECT_EQ(watcher->frames, (std::vector<std::string>{"DH-", "-H-", "-H-", "-H-", "--U", "---"}));
}

TEST_F(Keys, a_press_and_release_before_the_same_frame_still_shows_the_key_for_that_frame) {
    KeyInput::press("P");
    // The release has to wait for the following frame; taking effect at once, it would erase a
    // press that no update had seen.
    KeyInput::release("P");
    KeyInput::release("Q");  // never pressed: nothing happens
    host.runFrames(2);
    EXPECT_EQ(watcher->frames, (std::vector<std::string>{"DH-", "--U"}));
    EXPECT_FALSE(KeyInput::getKey("Q"));
}
