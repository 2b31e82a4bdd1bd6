#include "game/gameplay/ui_ingame_messages_handler.h"

#include <gtest/gtest.h>

#include <string>

#include "game/characters/global_npc_holder.h"
#include "game/gameplay/sound_manager.h"
#include "tests/game/gameplay/screens_world.h"

namespace game {
namespace {

using testing::ScreensWorld;

/// A mission under way with its warnings handler; `caller` starts the warnings as a criminal would.
class WarningsTest : public ::testing::Test {
protected:
    // The handler is fetched only after the mission has been entered and is playing. A failed
    // assertion here keeps the test body from running, so the tests can use both pointers without
    // checking them.
    void SetUp() override {
        ASSERT_TRUE(world.booted);
        world.enterMission("0-MainMissions-1");
        world.startPlaying();
        messages = UIIngameMessagesHandler::Instance();
        ASSERT_NE(messages, nullptr);
        caller = &world.engine.createObject("Criminal").addComponent<engine::Component>();
    }
    // Calling the show method only yields a routine; starting it on the caller is what sets it
    // going. The caller is its own object so that a test can destroy it while the handler lives
    // on.
    void yellow(const std::string& content, float seconds = 5.0f) {
        caller->startRoutine(messages->showYellowMessageForTime("CAUTION", content, seconds));
    }
    void red(const std::string& content, float seconds = 5.0f) {
        caller->startRoutine(messages->showRedMessageForTime("DANGER!", content, seconds));
    }
    void send(bool danger, const std::string& content) { danger ? red(content) : yellow(content); }
    // Red is asked first, so if both warnings were up this would report only the red one. A test
    // that must rule that out has to query both flags itself.
    std::string shown() const {
        if (messages->isRedShowing()) {
            return "red: " + messages->redMessageContent->text();
        }
        if (messages->isYellowShowing()) {
            return "yellow: " + messages->yellowMessageContent->text();
        }
        return "none";
    }

    ScreensWorld world;
    UIIngameMessagesHandler* messages = nullptr;
    engine::Component* caller = nullptr;
};

TEST_F(WarningsTest, a_warning_over_another_is_dropped_unless_danger_replaces_caution) {
    struct Case {
        const char* name;
        bool firstRed;
        bool secondRed;
        const char* after;
    };
    const Case cases[] = {
        {"caution over caution", false, false, "yellow: TARGET IS RUNNING AWAY"},
        {"danger over caution", false, true, "red: YOU HAVE BEEN SPOTTED"},
        {"caution over danger", true, false, "red: TARGET IS RUNNING AWAY"},
        {"danger over danger", true, true, "red: TARGET IS RUNNING AWAY"},
    };
    // All four cases use the same mission, so each must end with a cleared screen. The second
    // warning is sent at 1 s and the check for none comes at 7 s, which is past the 5 s of either
    // warning, whichever was kept.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        send(c.firstRed, "TARGET IS RUNNING AWAY");
        world.host.runGameSeconds(1.0f);
        send(c.secondRed, "YOU HAVE BEEN SPOTTED");
        EXPECT_EQ(shown(), c.after);
        EXPECT_FALSE(messages->isRedShowing() && messages->isYellowShowing());
        world.host.runGameSeconds(6.0f);
        EXPECT_EQ(shown(), "none") << "each warning goes after its time";
    }
}

TEST_F(WarningsTest, a_replaced_cautions_timer_does_not_cut_the_next_caution_short) {
    yellow("TARGETS ARE ALERT NOW", 5.0f);
    world.host.runGameSeconds(1.0f);
    // On the test's clock the first caution starts at 0 s and would end at 5 s, while the danger
    // runs from 1 s to 2 s. At 2.5 s nothing shows, so the replaced caution does not return. The
    // second caution starts then and is due until 7.5 s; the look at 5.5 s falls just after the
    // first one's old end.
    red("YOU HAVE BEEN SPOTTED", 1.0f);
    world.host.runGameSeconds(1.5f);
    EXPECT_EQ(shown(), "none");
    yellow("TARGET SURVIVED THE SHOT", 5.0f);
    world.host.runGameSeconds(3.0f);
    EXPECT_EQ(shown(), "yellow: TARGET SURVIVED THE SHOT") << "the first caution's 5 s ran out meanwhile";
    EXPECT_EQ(messages->yellowMessageHeading->text(), "CAUTION");
}

TEST_F(WarningsTest, a_warning_goes_after_its_time_even_when_the_character_that_raised_it_is_gone) {
    yellow("TARGET SURVIVED THE SHOT", 5.0f);
    world.host.runGameSeconds(1.0f);
    // The routine was started on this object, yet the warning must still end on time: 1 s before
    // the destruction and 4.1 s after it make 5.1 s, just over the 5 s asked for.
    world.engine.destroy(caller->gameObject());
    world.host.runGameSeconds(4.1f);
    EXPECT_EQ(shown(), "none");
}

TEST_F(WarningsTest, no_warning_shows_once_every_criminal_is_dead) {
    // A character registry without criminals: every criminal counts as dead.
    world.engine.createObject("Characters").addComponent<GlobalNPCHolder>();
    // With living criminals this pair would leave the danger on screen, as in the danger over
    // caution case. Here both colours have to be refused.
    yellow("TARGET IS RUNNING AWAY");
    red("YOU HAVE BEEN SPOTTED");
    EXPECT_EQ(shown(), "none");
}

TEST_F(WarningsTest, the_reload_notice_fades_in_holds_and_fades_out_and_blood_stays) {
    engine::ui::Text& label =
        *messages->reloadMessage->transform().find("Text")->gameObject().getComponent<engine::ui::Text>();
    EXPECT_TRUE(messages->reloadMessage->activeSelf()) << "shown from the start, its text clear";
    caller->startRoutine(messages->showReloadMessage());
    EXPECT_FLOAT_EQ(label.alpha(), 0.0f);
    // The label is read at 1.05 s, 2.95 s and 4.15 s after the start: full once the fade-in is
    // over, still full near the end of the hold, and clear after the fade-out.
    world.host.runGameSeconds(1.05f);
    EXPECT_NEAR(label.alpha(), 1.0f, 0.01f);
    world.host.runGameSeconds(1.9f);
    EXPECT_NEAR(label.alpha(), 1.0f, 0.01f);
    world.host.runGameSeconds(1.2f);
    EXPECT_NEAR(label.alpha(), 0.0f, 0.01f);

    messages->showBloodEffect();
    // At 0.4 s the alpha must lie strictly between its ends, which an instant switch would fail.
    // By 5.4 s it is fully opaque and the object is still active, so nothing fades it out again.
    world.host.runGameSeconds(0.4f);
    EXPECT_GT(messages->bloodFx->alpha(), 0.2f);
    EXPECT_LT(messages->bloodFx->alpha(), 0.8f);
    world.host.runGameSeconds(5.0f);
    EXPECT_TRUE(messages->bloodFx->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(messages->bloodFx->alpha(), 1.0f);
}

TEST_F(WarningsTest, a_head_shot_shows_its_message_and_sound_and_goes_after_four_and_a_half_seconds) {
    engine::ui::Text& headShot = *messages->headShotMessage;
    caller->startRoutine(messages->showHeadShotMessage());
    EXPECT_TRUE(headShot.gameObject().activeSelf());
    // The sound is checked before any time passes, so it has to start together with the message
    // and not after the fade.
    const SoundManager& sounds = *SoundManager::Instance();
    EXPECT_TRUE(sounds.extraFxSource->isPlaying());
    EXPECT_EQ(sounds.extraFxSource->clip(), sounds.headShoot);
    // The samples fall at 1.6 s, 2.9 s and 4.6 s: opaque after the fade-in, opaque during the
    // hold, and clear just after the four and a half seconds.
    world.host.runGameSeconds(1.6f);
    EXPECT_NEAR(headShot.alpha(), 1.0f, 0.01f);
    world.host.runGameSeconds(1.3f);
    EXPECT_NEAR(headShot.alpha(), 1.0f, 0.01f);
    world.host.runGameSeconds(1.7f);
    EXPECT_NEAR(headShot.alpha(), 0.0f, 0.01f);
}

}  // namespace
}  // namespace game
