/*
 * Drives a snapping scroll list through a drag and through a move by label, with no real input.
 * SetUp wires the panel, the snap point and five buttons by hand, then runs one frame so that the
 * list has measured itself. The tests change the list's state, let the host run frames or game
 * seconds, and read the outcome from the panel's x, since snapping moves the panel while the
 * buttons keep their places in it.
 */
#include "game/menus/scroll_rect_snap_cs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/ui/rect_transform.h"
#include "tests/game/menus/menus_world.h"

namespace game {
namespace {

using testing::MenusWorld;

/// A list of five car buttons 200 units apart in a content panel, with the snap point at the centre of
/// the view.
class SnapListTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject& view = world.child("View");
        // Inactive while it is wired, so the component wakes with panel, center and bttn already
        // filled.
        view.setActive(false);
        list = &view.addComponent<ScrollRectSnap_CS>();
        engine::ui::RectTransform::require(view).setSize({400.0f, 100.0f});
        engine::GameObject& content = world.child("Content", &view);
        list->panel = &engine::ui::RectTransform::require(content);
        engine::GameObject& snap = world.child("Center", &view);
        list->center = &engine::ui::RectTransform::require(snap);
        for (int i = 0; i < 5; ++i) {
            const std::string name = "Car" + std::to_string(i);
            engine::ui::Button& button = world.button(name, &content);
            engine::ui::RectTransform::require(button.gameObject()).setAnchoredPosition({200.0f * i, 0.0f});
            // One label differs from its object's name, so a move to "LIMO" can succeed only by
            // looking at the text.
            world.text("Text", &button.gameObject()).setText(i == 3 ? "Limo" : name);
            button.onClick.add([this, i] { clicks.push_back(i); });
            list->bttn.push_back(&button);
        }
        view.setActive(true);
        world.host.runFrames(1);
    }
    float contentX() const { return list->panel->anchoredPosition().x; }

    MenusWorld world;
    ScrollRectSnap_CS* list = nullptr;
    std::vector<int> clicks;
};

TEST_F(SnapListTest, measures_the_gap_and_glides_to_the_nearest_button_once_the_drag_ends) {
    EXPECT_EQ(list->bttnLength, 5);
    EXPECT_EQ(list->bttnDistance, 200);
    EXPECT_EQ(list->minButtonNum, 0);

    // Dragged so that the third car is nearest the snap point, then let go.
    list->StartDrag();
    // The buttons now lie at -370, -170, 30, 230 and 430 from the snap point, so index 2 is
    // nearest.
    list->panel->setAnchoredPosition({-370.0f, 0.0f});
    world.host.runFrames(2);
    EXPECT_EQ(list->minButtonNum, 2);
    EXPECT_EQ(clicks, std::vector<int>{2}) << "the new nearest button is clicked once";
    EXPECT_TRUE(list->bttn[2]->isSelected());
    EXPECT_FLOAT_EQ(contentX(), -370.0f) << "no glide while dragging";

    list->EndDrag();
    world.host.runGameSeconds(2.0f);
    // Car 2 sits at 2 * 200 in the panel, so the panel must rest at -400 to bring it to the
    // centre.
    EXPECT_NEAR(contentX(), -400.0f, 0.5f);
    EXPECT_EQ(clicks, std::vector<int>{2});
}

TEST_F(SnapListTest, moving_to_a_clicked_label_ignores_case_and_then_snaps_there) {
    list->clickedToMove = true;
    list->startRoutine(list->MoveToClicked("LIMO"));
    world.host.runGameSeconds(0.5f);
    EXPECT_FALSE(list->clickedToMove);
    world.host.runGameSeconds(2.0f);
    EXPECT_EQ(list->minButtonNum, 3);
    EXPECT_NEAR(contentX(), -600.0f, 0.5f);
}

}  // namespace
}  // namespace game
