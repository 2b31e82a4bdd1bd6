/*
 * Checks the hub's message boxes end to end: the hub hands out one handler with two separate
 * boxes, and an objective travels from ObjectiveMessage to the side box, which shows it for a
 * while and then closes by itself.
 */
#include "game/gameplay/on_screen_messages_handler.h"

#include <gtest/gtest.h>

#include "game/services/game_factory.h"
#include "tests/game/gameplay/screens_world.h"

namespace game {
namespace {

using testing::ScreensWorld;

TEST(OnScreenMessagesHandler, the_hub_gets_its_two_boxes_and_the_objective_goes_on_the_side_box_by_itself) {
    ScreensWorld world;
    ASSERT_TRUE(world.booted);
    QuorvanePackage::GameFactory& hub = *QuorvanePackage::GameFactory::Instance();
    auto* handler = hub.OnScreenMessagesHandler<OnScreenMessagesHandler>();
    ASSERT_NE(handler, nullptr);
    // Asking the hub and calling findOrCreate on its object must give the same handler, or
    // messages could go to a second set of boxes.
    EXPECT_EQ(handler, OnScreenMessagesHandler::findOrCreate(hub.gameObject())) << "made once";
    ASSERT_TRUE(handler->bottomPopupMessage && handler->sideShortMessage);
    EXPECT_NE(handler->bottomPopupMessage.get(), handler->sideShortMessage.get());

    auto* objective = hub.OnScreenMessagesHandler<ObjectiveMessage>();
    ASSERT_NE(objective, nullptr);
    objective->ShowObjective("Drop the robber before he leaves the store.");
    MessageBox& side = *handler->sideShortMessage;
    // The box may take a moment to open, so the test polls for up to two seconds before reading
    // it.
    ASSERT_TRUE(world.host.runUntil([&side] { return side.isShowingMessage(); }, 2.0f));
    EXPECT_EQ(side.title->text(), "Objective");
    EXPECT_EQ(side.content->text(), "Drop the robber before he leaves the store.");
    EXPECT_EQ(side.characterImage->sprite(), "Popup_Pictures/Commander_Message_Pic");
    EXPECT_FALSE(handler->bottomPopupMessage->isShowingMessage());
    // Nothing closes the box here; it times out within 4.1 seconds.
    world.host.runGameSeconds(4.1f);
    EXPECT_FALSE(side.isShowingMessage());
}

}  // namespace
}  // namespace game
