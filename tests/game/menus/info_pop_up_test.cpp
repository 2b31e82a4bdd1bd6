/*
 * Checks the info popup as a question with one or two answers, each tied to a callback given along
 * with the texts. A press on a button, or a direct call to its handler, closes the popup and runs
 * the matching callback once. The same popup object is used again and again, so the tests also
 * look for actions left over from an earlier message.
 */
#include "game/menus/info_pop_up.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/menus/menus_world.h"

namespace game {
namespace {

using testing::MenusWorld;

/// The info popup as a screen lays it out: heading, message, OK/yes and no, hidden at first.
InfoPopUp& makePopup(MenusWorld& world) {
    // The root goes inactive before the component is added, and the labels and buttons are set
    // before any message is shown.
    engine::GameObject& root = world.child("InfoPopUp");
    root.setActive(false);
    InfoPopUp& popup = root.addComponent<InfoPopUp>();
    popup.headingLbl = &world.text("Heading", &root);
    popup.messageLbl = &world.text("Message", &root);
    popup.yesButton = &world.button("Yes", &root);
    popup.noButton = &world.button("No", &root);
    return popup;
}

TEST(InfoPopUp, one_button_shows_the_texts_hides_no_and_runs_its_action_once) {
    MenusWorld world;
    InfoPopUp& popup = makePopup(world);
    int ok = 0;
    // Only one callback is passed, and that is what hides the No button; the next test passes two
    // and sees it shown.
    popup.initWithMessage("SORRY", "No Ads Available Right Now", [&ok] { ++ok; });
    EXPECT_TRUE(popup.isShowing());
    EXPECT_EQ(popup.headingLbl->text(), "SORRY");
    EXPECT_EQ(popup.messageLbl->text(), "No Ads Available Right Now");
    EXPECT_FALSE(popup.noButton->gameObject().activeSelf());

    popup.yesButton->click();
    EXPECT_EQ(ok, 1);
    EXPECT_FALSE(popup.isShowing());
    // The handler is called on a popup that is already closed, where it must find no action left
    // and keep the count at 1.
    popup.OkPressed();
    EXPECT_EQ(ok, 1) << "the action is forgotten once it ran";
}

TEST(InfoPopUp, yes_and_no_each_run_their_own_action) {
    MenusWorld world;
    InfoPopUp& popup = makePopup(world);
    std::vector<std::string> heard;
    // Both rounds use one popup, so an action surviving from the first round would add an extra
    // entry to the list or put a wrong one in it.
    for (bool answerYes : {true, false}) {
        popup.initWithMessage(
            "DOUBLE REWARD", "2X", [&heard] { heard.push_back("yes"); }, [&heard] { heard.push_back("no"); });
        EXPECT_TRUE(popup.noButton->gameObject().activeSelf());
        (answerYes ? popup.yesButton : popup.noButton)->click();
        EXPECT_FALSE(popup.isShowing());
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"yes", "no"}));
}

TEST(InfoPopUp, an_action_that_opens_the_popup_again_keeps_the_new_message) {
    MenusWorld world;
    InfoPopUp& popup = makePopup(world);
    int second = 0;
    // The callback reopens the popup while the press on the first message is still being handled.
    // Closing the popup after the callback would hide SECOND, and clearing the action after it
    // would lose the new one, leaving the counter at 0. Both must therefore be done before the
    // callback runs.
    popup.initWithMessage("FIRST", "one",
                          [&] { popup.initWithMessage("SECOND", "two", [&second] { ++second; }); });
    popup.OkPressed();
    EXPECT_TRUE(popup.isShowing());
    EXPECT_EQ(popup.headingLbl->text(), "SECOND");
    popup.OkPressed();
    EXPECT_EQ(second, 1);
}

}  // namespace
}  // namespace game
