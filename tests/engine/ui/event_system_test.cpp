/*
 * Sends taps, drags and separate finger presses into the event system and checks which object
 * receives them. Buttons record their names in `clicks`, while a journal component records down,
 * up and click events in order. The scenes vary what decides the receiver: drawing order, canvas
 * sorting, groups, masks and scroll views. Positions given to the helpers are relative to the
 * parent's lower-left corner, but pointer positions are screen pixels, so nested elements need
 * converting.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/cutout_mask.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

using engine::GameObject;
using engine::ui::Button;
using engine::ui::CanvasGroup;
using testing::ElementsAre;
using testing_ui::UiTest;

namespace {

/// Writes "<label>.<event>" for every pointer event it gets.
class PointerJournal : public engine::Component,
                       public engine::ui::PointerDownHandler,
                       public engine::ui::PointerUpHandler,
                       public engine::ui::PointerClickHandler {
public:
    PointerJournal(std::vector<std::string>& journal, std::string label)
        : m_journal(&journal), m_label(std::move(label)) {}
    void onPointerDown(const engine::ui::PointerEventData&) override {
        m_journal->push_back(m_label + ".down");
    }
    void onPointerUp(const engine::ui::PointerEventData&) override { m_journal->push_back(m_label + ".up"); }
    void onPointerClick(const engine::ui::PointerEventData&) override {
        m_journal->push_back(m_label + ".click");
    }

private:
    // Belongs to the test, which reads it afterwards; it must be alive whenever an event arrives.
    std::vector<std::string>* m_journal;
    std::string m_label;
};

}  // namespace

class Routing : public UiTest {
protected:
    Button& button(const std::string& name, glm::vec2 center, glm::vec2 size, GameObject* parent = nullptr) {
        Button& b = panel(name, center, size, parent).addComponent<Button>();
        // The name is copied into the callback, which runs long after this call. Clicks of several
        // buttons go to one list, so its order is the order of the clicks.
        b.onClick.add([this, name] { clicks.push_back(name); });
        return b;
    }
    std::vector<std::string> clicks;
};

TEST_F(Routing, the_later_of_two_overlapping_buttons_takes_the_click) {
    button("under", {400, 300}, {200, 100});
    button("over", {450, 300}, {200, 100});
    // The buttons cover x 300 to 500 and 350 to 550. 460 lies in both and tests the order; 310
    // lies in the first alone and shows that it still works.
    tap({460, 300});
    tap({310, 300});
    EXPECT_THAT(clicks, ElementsAre("over", "under"));
}

TEST_F(Routing, a_canvas_with_a_higher_sorting_order_is_on_top_wherever_it_sits) {
    engine::ui::Canvas& popups = engine.createObject("Popups").addComponent<engine::ui::Canvas>();
    popups.setScaleMode(engine::ui::ScaleMode::ConstantPixelSize);
    popups.setSortingOrder(5);
    button("popup", {400, 300}, {200, 100}, &popups.gameObject());
    // Made later but drawn lower: its canvas sorts first.
    button("menu", {400, 300}, {200, 100});
    tap({400, 300});
    // Now above the 5 of the other canvas, so the same tap has to reach the other button.
    canvas->setSortingOrder(10);
    tap({400, 300});
    EXPECT_THAT(clicks, ElementsAre("popup", "menu"));
}

TEST_F(Routing, a_transparent_group_that_blocks_raycasts_keeps_the_button_under_it_from_the_click) {
    button("play", {400, 300}, {200, 100});
    GameObject& overlay = panel("hidden popup", {400, 300}, {800, 600});
    CanvasGroup& group = overlay.addComponent<CanvasGroup>();
    // Alpha 0 only makes the group invisible. Whether it catches pointers is decided by a separate
    // flag, switched off below.
    group.setAlpha(0.0f);
    tap({400, 300});
    EXPECT_TRUE(clicks.empty());

    group.setBlocksRaycasts(false);
    tap({400, 300});
    EXPECT_THAT(clicks, ElementsAre("play"));
}

TEST_F(Routing, a_non_interactable_button_gets_nothing) {
    Button& own = button("own flag", {200, 300}, {100, 100});
    own.setInteractable(false);
    GameObject& frozen = element("frozen", {600, 300}, {200, 200});
    frozen.addComponent<CanvasGroup>().setInteractable(false);
    // The frozen element's lower-left corner is at (500, 200), so this button's centre is at (600,
    // 300) on screen, where the second tap goes.
    Button& grouped = button("grouped", {100, 100}, {100, 100}, &frozen);

    tap({200, 300});
    tap({600, 300});
    // Calling `click()` from code is refused too, whether the button's own flag or a group above
    // it is what disables it.
    EXPECT_FALSE(own.click());
    EXPECT_FALSE(grouped.click());
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(own.state(), engine::ui::SelectionState::Disabled);
    // Tapping a disabled button does not select it either.
    EXPECT_EQ(events().currentSelectedGameObject(), nullptr);

    // Nothing on the button itself changes; it follows the group above it.
    frozen.getComponent<CanvasGroup>()->setInteractable(true);
    tap({600, 300});
    EXPECT_THAT(clicks, ElementsAre("grouped"));
}

TEST_F(Routing, a_press_on_a_child_graphic_reaches_the_button_above_it) {
    Button& b = button("ok", {400, 300}, {200, 100});
    GameObject& label = element("Text", {100, 50}, {180, 40}, &b.gameObject());
    label.addComponent<engine::ui::Text>().setText("OK");
    // Makes sure that the label really is the topmost hit, at (300 + 100, 250 + 50). Otherwise the
    // tap would not show that the press is handed up to the button.
    ASSERT_EQ(events().raycast({400, 300}), &label);
    tap({400, 300});
    EXPECT_THAT(clicks, ElementsAre("ok"));
    // The selection goes to the button that handled the press, not to the label that was hit.
    EXPECT_EQ(events().currentSelectedGameObject(), &b.gameObject());
}

TEST_F(Routing, a_click_needs_press_and_release_on_one_target_within_the_drag_threshold) {
    std::vector<std::string> journal;  // outlives the engine
    GameObject& a = panel("a", {200, 300}, {200, 200});
    a.addComponent<PointerJournal>(journal, "a");
    GameObject& b = panel("b", {600, 300}, {200, 200});
    b.addComponent<PointerJournal>(journal, "b");

    drag({200, 300}, {600, 300});
    // The release goes to the object that was pressed, even though the pointer is over the other
    // one, which hears nothing.
    EXPECT_THAT(journal, ElementsAre("a.down", "a.up"));

    journal.clear();
    // Stays on the same panel, but 30 pixels are beyond the drag threshold, so there is no click.
    drag({200, 300}, {230, 300});
    EXPECT_THAT(journal, ElementsAre("a.down", "a.up"));

    journal.clear();
    // About 5.8 pixels of movement still count as a tap. The click comes after the up event.
    drag({200, 300}, {205, 303});
    EXPECT_THAT(journal, ElementsAre("a.down", "a.up", "a.click"));

    journal.clear();
    events().pointerDown(0, {200, 300});
    // A cancelled press is still closed with an up event, so a handler is not left pressed, but it
    // makes no click.
    events().pointerCancel(0);
    host.runFrames(1);
    EXPECT_THAT(journal, ElementsAre("a.down", "a.up"));
}

TEST_F(Routing, two_fingers_press_two_buttons_independently) {
    button("fire", {100, 100}, {100, 100});
    button("zoom", {700, 100}, {100, 100});
    events().pointerDown(1, {100, 100});
    events().pointerDown(2, {700, 100});
    host.runFrames(1);
    EXPECT_EQ(events().pressedPointers().size(), 2u);
    // Released in the opposite order to the presses; the clicks must follow the releases, each to
    // the button its own pointer pressed.
    events().pointerUp(2, {700, 100});
    events().pointerUp(1, {100, 100});
    host.runFrames(1);
    EXPECT_THAT(clicks, ElementsAre("zoom", "fire"));
    EXPECT_TRUE(events().pressedPointers().empty());
}

TEST_F(Routing, dragging_a_scroll_view_takes_the_press_from_the_button_in_it) {
    GameObject& view = panel("view", {400, 300}, {400, 200});
    view.addComponent<engine::ui::RectMask2D>();
    auto& scroll = view.addComponent<engine::ui::ScrollRect>();
    GameObject& content = element("content", {400, 100}, {800, 200}, &view);
    scroll.setContent(content.getComponent<engine::ui::RectTransform>());
    scroll.setVertical(false);
    // Without inertia the content stays exactly where the drag leaves it, which the position check
    // and the later taps depend on.
    scroll.setInertia(false);
    Button& cell = button("cell", {200, 100}, {100, 100}, &content);

    // Begins on the cell, whose screen centre is x 200 + 200 = 400, so the button has the press
    // before the scroll view takes it over.
    drag({400, 300}, {300, 300});
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(cell.isPressed());
    // The content was centred at 400 within the view and followed the pointer by the full 100
    // pixels to the left.
    EXPECT_FLOAT_EQ(content.getComponent<engine::ui::RectTransform>()->anchoredPosition().x, 300.0f);

    // The cell now sits at x 250..350 on screen; a tap there clicks it.
    tap({300, 300});
    EXPECT_THAT(clicks, ElementsAre("cell"));
    // Content scrolled out of the view is clipped away: no click at x 150.
    button("outside", {50, 100}, {100, 100}, &content);
    tap({150, 300});
    EXPECT_THAT(clicks, ElementsAre("cell"));
}

TEST_F(Routing, pressing_empty_space_clears_the_selection) {
    Button& b = button("b", {400, 300}, {100, 100});
    // Selected from code, without a press, so the tap below has a selection to clear.
    b.select();
    EXPECT_EQ(b.state(), engine::ui::SelectionState::Selected);
    tap({50, 50});
    EXPECT_EQ(events().currentSelectedGameObject(), nullptr);
    EXPECT_EQ(b.state(), engine::ui::SelectionState::Normal);
}

TEST_F(Routing, a_cutout_mask_passes_pointers_only_through_its_hole) {
    Button& target = button("target", {200, 200}, {100, 100});
    button("other", {600, 400}, {100, 100});
    // Only 10 by 10 pixels, yet the tap at (600, 400) is blocked: the mask catches pointers far
    // outside its own rect.
    GameObject& cover = element("cover", {400, 300}, {10, 10});
    auto& mask = cover.addComponent<engine::ui::CutoutMask>();
    mask.setTarget(target.getComponent<engine::ui::RectTransform>());
    mask.setPadding(10.0f);

    tap({600, 400});
    // Near the corner of the target, which covers 150 to 250 on both axes.
    tap({245, 245});
    EXPECT_THAT(clicks, ElementsAre("target"));
    auto hole = mask.holeScreenRect();
    ASSERT_TRUE(hole.has_value());
    // The target's corner at 150 less the padding of 10; the size grows by the padding on both
    // sides, 100 + 2 * 10 = 120.
    EXPECT_EQ(hole->min, glm::vec2(140, 140));
    EXPECT_EQ(hole->size, glm::vec2(120, 120));
}
