/*
 * Drives toggles by taps and by direct calls, alone and in a group. Every toggle built by the
 * fixture writes its name and new state into one shared journal, so the tests can check the order
 * of changes across toggles as well as their number.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "tests/engine/ui/ui_fixture.h"

using engine::ui::Toggle;
using engine::ui::ToggleGroup;
using testing::ElementsAre;

class Toggles : public testing_ui::UiTest {
protected:
    // The check mark is centred at (40, 40) because positions count from the parent's lower-left
    // corner, here of an 80 × 80 panel. The listener copies `name`, since the parameter may be
    // gone by the time a change is reported.
    Toggle& toggle(const std::string& name, glm::vec2 center) {
        engine::GameObject& o = panel(name, center, {80, 80});
        Toggle& t = o.addComponent<Toggle>();
        t.setGraphic(&panel(name + " check", {40, 40}, {40, 40}, &o).addComponent<engine::ui::Image>());
        t.onValueChanged.add([this, name](bool on) { heard.push_back(name + (on ? " on" : " off")); });
        return t;
    }
    std::vector<std::string> heard;
};

TEST_F(Toggles, a_tap_flips_a_lone_toggle_and_its_check_mark) {
    Toggle& music = toggle("music", {100, 100});
    tap({100, 100});
    EXPECT_TRUE(music.isOn());
    EXPECT_FLOAT_EQ(music.graphic()->fadeAlpha(), 1.0f);
    tap({100, 100});
    EXPECT_FALSE(music.isOn());
    EXPECT_FLOAT_EQ(music.graphic()->fadeAlpha(), 0.0f);
    // The toggle is already off, so this adds nothing to the journal.
    music.setIsOn(false);
    EXPECT_THAT(heard, ElementsAre("music on", "music off"));
}

TEST_F(Toggles, a_group_keeps_one_toggle_on) {
    ToggleGroup& group = engine.createObject("cells").addComponent<ToggleGroup>();
    Toggle& a = toggle("a", {100, 100});
    Toggle& b = toggle("b", {300, 100});
    Toggle& c = toggle("c", {500, 100});
    for (Toggle* t : {&a, &b, &c}) {
        t->setGroup(&group);
    }
    a.setIsOn(true);
    tap({300, 100});
    // The toggle that gives way reports before the one that takes over.
    EXPECT_THAT(heard, ElementsAre("a on", "a off", "b on"));
    EXPECT_EQ(group.firstActiveToggle(), &b);

    // Without allowSwitchOff the one that is on stays on.
    heard.clear();
    tap({300, 100});
    // A direct call is refused just as the tap is, and neither reaches the listeners.
    b.setIsOn(false);
    EXPECT_TRUE(b.isOn());
    EXPECT_TRUE(heard.empty());

    group.setAllowSwitchOff(true);
    tap({300, 100});
    EXPECT_FALSE(group.anyTogglesOn());
    EXPECT_THAT(heard, ElementsAre("b off"));
}

TEST_F(Toggles, all_toggles_of_a_group_can_be_switched_off_at_once_and_inactive_ones_are_left_alone) {
    ToggleGroup& group = engine.createObject("cells").addComponent<ToggleGroup>();
    Toggle& a = toggle("a", {100, 100});
    Toggle& b = toggle("b", {300, 100});
    a.setGroup(&group);
    b.setGroup(&group);
    b.setIsOn(true);
    // Works even though the group does not allow switching off, and passing false keeps the
    // listeners silent.
    group.setAllTogglesOff(false);
    EXPECT_FALSE(b.isOn());
    EXPECT_THAT(heard, ElementsAre("b on"));

    b.setIsOn(true);
    // An inactive toggle drops out of the group's list, so turning `a` on no longer turns `b` off.
    b.gameObject().setActive(false);
    a.setIsOn(true);
    EXPECT_TRUE(b.isOn());
    EXPECT_THAT(group.toggles(), ElementsAre(&a));
}
