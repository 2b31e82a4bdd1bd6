/*
 * Checks when a tutorial counts as done and how a single step times itself, counts its words and
 * turns its message into shown text. Step numbers go in through the tutorial and are read back
 * both from it and from the shared preferences. One step object is then run twice on the simulated
 * clock, first ended by time and afterwards by an event, with a callback recording each end. The
 * text conversion is checked last and needs no running time.
 */
#include "game/gameplay/tutorial.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/preferences.h"
#include "game/gameplay/sound_manager.h"
#include "game/gameplay/tutorial_asset.h"
#include "tests/game/gameplay/screens_world.h"

namespace game {
namespace {

using testing::ScreensWorld;

/// A menu tutorial as the menus derive it.
class TestTutorial : public Tutorial {};

TEST(Tutorial, is_done_once_its_key_holds_the_step_count) {
    ScreensWorld world;
    TestTutorial& tutorial = world.engine.createObject("Tutorial").addComponent<TestTutorial>();
    tutorial.TutorialFinishKey = "tutMissions";
    // Three assets make the threshold three: a stored 2 falls short, 3 meets it exactly and 4
    // still counts as done.
    for (int i = 0; i < 3; ++i) {
        tutorial.tutorialAssets.push_back(&world.engine.createObject("Step").addComponent<TutorialAsset>());
    }
    struct Case {
        int stored;
        bool done;
    };
    EXPECT_FALSE(tutorial.IsTutorialDone()) << "nothing stored";
    for (const Case& c : {Case{2, false}, Case{3, true}, Case{4, true}}) {
        tutorial.SetTutorialStepFinished(c.stored);
        EXPECT_EQ(engine::io::Preferences::shared().getInt("tutMissions"), c.stored);
        EXPECT_EQ(tutorial.IsTutorialDone(), c.done) << c.stored;
    }
    // The loop leaves 4 stored, which is beyond the three assets, and the valid step is then 0
    // rather than the stored number.
    EXPECT_EQ(tutorial.GetValidTutorialStep(), 0);
}

TEST(TutorialAsset, a_timed_step_lasts_its_reading_time_and_an_event_step_waits_for_its_event) {
    ScreensWorld world;
    ASSERT_TRUE(world.booted);
    // The sound player spaces its effects 0.3 s apart; it has been running for a while in a real game.
    SoundManager::Instance();
    world.host.runGameSeconds(0.5f);
    engine::GameObject& object = world.engine.createObject("MissionsButtonStep");
    // The object starts inactive so that finding it active later proves that starting the step
    // switches it on.
    object.setActive(false);
    TutorialAsset& step = object.addComponent<TutorialAsset>();
    EXPECT_EQ(step.tutorialMessage, "Lets Start");
    // Words are counted on the raw text, so the NL mark counts as one: eleven ordinary words and
    // NL make 12. In the next message the comma clings to its word and adds nothing, which gives
    // 10.
    step.tutorialMessage = "Pick a contract NL then press start to take the shot now";
    EXPECT_EQ(step.TotalWordsInText(), 12);
    step.tutorialMessage = "Pick a contract, then press start to take the shot";
    EXPECT_EQ(step.TotalWordsInText(), 10);
    step.stepType = TutorialStepType::TimeBased;

    std::vector<std::string> finished;
    step.StartTutorialStep([&finished] { finished.push_back("timed"); });
    EXPECT_TRUE(object.activeSelf());
    // The ten-word message gives 2.9 s. The two runs below stop at 2.8 s and 3.0 s, one on each
    // side of the end.
    EXPECT_FLOAT_EQ(step.m_stepTime, 2.9f);
    const SoundManager& sounds = *SoundManager::Instance();
    EXPECT_EQ(sounds.efxSource->clip(), sounds.tutorialTickSound);
    world.host.runGameSeconds(2.8f);
    EXPECT_TRUE(finished.empty());
    world.host.runGameSeconds(0.2f);
    EXPECT_EQ(finished, std::vector<std::string>{"timed"});

    step.stepType = TutorialStepType::EventBased;
    step.Hide();
    EXPECT_FALSE(object.activeSelf());
    step.StartTutorialStep([&finished] { finished.push_back("event"); });
    world.host.runGameSeconds(10.0f);
    // Ten seconds is far beyond the 2.9 s of the timed run, so a size still at 1 shows that no
    // timer ends an event step.
    EXPECT_EQ(finished.size(), 1u);
    step.ExecuteEvent();
    EXPECT_EQ(finished.back(), "event");
}

TEST(TutorialAsset, reads_nl_as_a_line_break) {
    ScreensWorld world;
    TutorialAsset& step = world.engine.createObject("Step").addComponent<TutorialAsset>();
    struct Case {
        const char* written;
        const char* shown;
    };
    // Only the two letters are replaced: the space before NL stays in front of the break, and two
    // marks in a row give two breaks.
    for (const Case& c : {Case{"Missions NLare here", "Missions \nare here"}, Case{"NLNL", "\n\n"},
                          Case{"", ""}, Case{"No breaks", "No breaks"}}) {
        step.tutorialMessage = c.written;
        EXPECT_EQ(step.TutorialMessage(), c.shown) << c.written;
    }
}

}  // namespace
}  // namespace game
