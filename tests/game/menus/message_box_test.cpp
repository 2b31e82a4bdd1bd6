/*
 * Exercises a message box that queues messages and shows them one at a time on a panel. Pushing a
 * message only stores it; the box takes the newest when it is free, shows it, and waits for an
 * answer or, if asked to, for its own timer. Answering frees the panel, runs the message's
 * callback and lets the next one come. Tests of the queue push messages and wait for them, while
 * tests of pictures, voices and the item panel hand a message straight to the popup call, which
 * shows it at once.
 */
#include "game/menus/message_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "tests/game/menus/menus_world.h"

namespace game {
namespace {

using testing::MenusWorld;

/// A message box laid out as the service hub carries it: a panel (with a show animation when
/// `animated`) holding the texts, the character picture, the item panel and the OK button.
class MessageBoxTest : public ::testing::Test {
protected:
    // The root stays inactive while the box gets its references and is switched on as the very
    // last step, so the box never becomes active half wired. The panel has its own switch and
    // stays off, since it is what appears and disappears with each message.
    MessageBox& makeBox(bool animated = false) {
        engine::GameObject& root = world.child("Messages");
        root.setActive(false);
        MessageBox& box = root.addComponent<MessageBox>();
        box.audioSource = &root.addComponent<engine::audio::AudioSource>();
        engine::GameObject& panel = world.child("Panel", &root);
        panel.setActive(false);
        // A canvas group on the panel is the only difference between the animated and the plain
        // layout.
        if (animated) {
            panel.addComponent<engine::ui::CanvasGroup>();
        }
        box.MessagePanel = &panel;
        box.title = &world.text("Title", &panel);
        box.content = &world.text("Content", &panel);
        box.characterImage = &world.child("Character", &panel).addComponent<engine::ui::Image>();
        engine::GameObject& item = world.child("Item", &panel);
        box.itemPanel = &item;
        box.itemText = &world.text("ItemText", &item);
        box.itemImage = &world.child("ItemImage", &item).addComponent<engine::ui::Image>();
        box.okButton = &world.button("OK", &panel);
        root.setActive(true);
        return box;
    }
    /// Runs until a message is on screen; false when none comes within two seconds.
    bool untilShown(MessageBox& box) {
        // The wait ends as soon as a message shows, so the times measured after it count from the
        // appearance and not from the push.
        return world.host.runUntil([&box] { return box.isShowingMessage(); }, 2.0f);
    }
    std::string shownTitle(MessageBox& box) { return box.isShowingMessage() ? box.title->text() : "(none)"; }

    MenusWorld world;
};

TEST_F(MessageBoxTest, messages_pushed_together_come_newest_first_one_at_a_time) {
    MessageBox& box = makeBox();
    std::vector<std::string> answers;
    for (const char* name : {"first", "second", "third"}) {
        // The name is captured by value because the callback runs long after the loop has moved on
        // to another name.
        box.ShowMessage(
            MessageType::COMMANDER, name, "text",
            [&answers, name](bool ok) { answers.push_back(std::string(name) + (ok ? " yes" : " no")); },
            false);
    }
    EXPECT_FALSE(box.isShowingMessage()) << "pushing only queues";
    ASSERT_TRUE(untilShown(box));
    EXPECT_EQ(shownTitle(box), "third");
    world.host.runGameSeconds(3.0f);
    EXPECT_EQ(shownTitle(box), "third") << "a message stays until it is answered";
    // Of the three messages pushed, the one on screen has already left the queue, so two remain.
    EXPECT_EQ(box.queuedMessages(), 2u);

    // Clicking OK answers yes. The handler called with false answers no, which is why the second
    // entry in the list differs from the other two.
    box.okButton->click();
    EXPECT_FALSE(box.isShowingMessage());
    ASSERT_TRUE(untilShown(box));
    EXPECT_EQ(shownTitle(box), "second");
    box.ButtonPressed(false);
    ASSERT_TRUE(untilShown(box));
    EXPECT_EQ(shownTitle(box), "first");
    box.ButtonPressed(true);
    // With the queue empty, two seconds bring nothing new, and no answered message returns.
    world.host.runGameSeconds(2.0f);
    EXPECT_FALSE(box.isShowingMessage());
    EXPECT_EQ(answers, (std::vector<std::string>{"third yes", "second no", "first yes"}));
}

TEST_F(MessageBoxTest, an_auto_hiding_message_goes_after_four_seconds_and_its_timer_spares_the_next) {
    MessageBox& box = makeBox();
    box.ShowMessage(MessageType::COMMANDER, "alone", "text", {}, true);
    ASSERT_TRUE(untilShown(box));
    // The looks at 3.9 s and 4.1 s enclose the four seconds. The message has an empty callback, so
    // it must be able to go without one.
    world.host.runGameSeconds(3.9f);
    EXPECT_TRUE(box.isShowingMessage());
    world.host.runGameSeconds(0.2f);
    EXPECT_FALSE(box.isShowingMessage());

    // The first message is answered a second after it shows; its timer would have run out at 4 s.
    box.ShowMessage(MessageType::COMMANDER, "early", "text", {}, true);
    ASSERT_TRUE(untilShown(box));
    world.host.runGameSeconds(1.0f);
    box.ButtonPressed(true);
    box.ShowMessage(MessageType::GIRL, "later", "text", {}, true);
    ASSERT_TRUE(untilShown(box));
    // The early message was answered after 1 s, so its timer had 3 s left. Another 3.5 s from the
    // appearance of the later one is past that point but short of the later one's own four
    // seconds; the final 0.6 s brings it to 4.1 s.
    world.host.runGameSeconds(3.5f);
    EXPECT_EQ(shownTitle(box), "later") << "the earlier timer must not hide the later message";
    world.host.runGameSeconds(0.6f);
    EXPECT_FALSE(box.isShowingMessage());

    box.ShowMessage(MessageType::COMMANDER, "kept", "text", {}, false);
    ASSERT_TRUE(untilShown(box));
    // Six seconds is well past the four of an auto-hiding message, so the last argument alone
    // decides whether a timer runs.
    world.host.runGameSeconds(6.0f);
    EXPECT_EQ(shownTitle(box), "kept");
}

TEST_F(MessageBoxTest, each_character_shows_its_picture_and_speaks_when_the_panel_has_appeared) {
    struct Case {
        MessageType type;
        const char* picture;
        const char* sound;
    };
    const Case cases[] = {
        {MessageType::COMMANDER, "Popup_Pictures/Commander_Message_Pic",
         "Popup_Sounds/Commander_Message_Sound"},
        {MessageType::GIRL, "Popup_Pictures/Girl_Message_Pic", "Popup_Sounds/Girl_Message_Sound"},
        {MessageType::WEAPONS_EXPERT, "Popup_Pictures/Weapons_Master_Message_Pic",
         "Popup_Sounds/Weapons_Master_Message_Sound"},
    };
    MessageBox& box = makeBox(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        // A voice from the previous round could still be playing and would spoil the check that
        // the new one waits.
        box.audioSource->stop();
        // Unlike a pushed message, this one is on the panel when the call returns, so the picture
        // can be checked without running the clock.
        box.ShowPopup(MessageBoxMessage{c.type, "title", "content", "", "", {}, false});
        EXPECT_EQ(box.characterImage->sprite(), c.picture);
        EXPECT_FALSE(box.audioSource->isPlaying()) << "the voice waits for the show animation";
        // The wait covers the show animation of the panel, after which the voice must have
        // started.
        world.host.runGameSeconds(0.3f);
        ASSERT_TRUE(box.audioSource->isPlaying());
        ASSERT_NE(box.audioSource->clip(), nullptr);
        EXPECT_EQ(box.audioSource->clip()->resourcePath(), c.sound);
        box.ButtonPressed(true);
    }
}

TEST_F(MessageBoxTest, the_item_panel_shows_only_with_an_item_heading_and_keeps_its_picture_when_none_loads) {
    MessageBox& box = makeBox();
    // After the title and content come the item heading and then the item picture's name, which is
    // looked up below Popup_Pictures.
    box.ShowPopup(
        MessageBoxMessage{MessageType::WEAPONS_EXPERT, "Yahoo!", "new rifle", "SV-98", "SV-98", {}, false});
    EXPECT_TRUE(box.itemPanel->activeSelf());
    EXPECT_EQ(box.itemText->text(), "SV-98");
    EXPECT_EQ(box.itemImage->sprite(), "Popup_Pictures/SV-98");
    EXPECT_EQ(box.title->text(), "Yahoo!");
    EXPECT_EQ(box.content->text(), "new rifle");

    // The heading and the picture name differ here on purpose. No picture exists under the second
    // name, so the panel shows but the image keeps the rifle from before.
    box.ShowPopup(
        MessageBoxMessage{MessageType::WEAPONS_EXPERT, "Yahoo!", "odd", "Ghost", "NoSuchRifle", {}, false});
    EXPECT_TRUE(box.itemPanel->activeSelf());
    EXPECT_EQ(box.itemImage->sprite(), "Popup_Pictures/SV-98");

    box.ShowPopup(
        MessageBoxMessage{MessageType::COMMANDER, "Objective", "find him", "", "support", {}, false});
    EXPECT_FALSE(box.itemPanel->activeSelf());
}

TEST_F(MessageBoxTest, a_message_from_no_known_character_is_dropped_and_the_queue_goes_on) {
    MessageBox& box = makeBox();
    engine::LogCapture log;
    box.ShowMessage(MessageType::COMMANDER, "after", "text", {}, false);
    // The unknown type is pushed last so that it is taken first, ahead of the valid message. The
    // number 7 must also appear in the logged error.
    box.ShowMessage(static_cast<MessageType>(7), "stranger", "text", {}, false);
    // After 1.1 s the stranger has been dropped and logged, but the valid message is not up yet: a
    // dropped message uses up its turn, and the next one comes in a later turn.
    world.host.runGameSeconds(1.1f);
    EXPECT_FALSE(box.isShowingMessage());
    EXPECT_TRUE(log.has(engine::LogLevel::Error, "MessageBox: message type 7 is not a character"));
    ASSERT_TRUE(untilShown(box));
    EXPECT_EQ(shownTitle(box), "after");
}

}  // namespace
}  // namespace game
