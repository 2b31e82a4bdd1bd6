/*
 * Plays missions to their end and checks what is saved, which screens are asked for, what sounds
 * and how time behaves on the way. MissionEnd adds recording screens to a MissionWorld, runs the
 * ending as a routine and lets a little over three seconds of game time pass, since part of the
 * ending comes late. The results are then read from the data store, the recorded calls and the
 * sound source. Other tests cover pausing, slow motion, the development keys and the player's
 * health, whose loss also leads to an ending.
 */
#include "game/gameplay/game_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/automation/key_input.h"
#include "engine/core/time.h"
#include "game/data/level_model.h"
#include "game/gameplay/mission_screens.h"
#include "game/gameplay/player_handler.h"
#include "tests/game/gameplay/mission_world.h"

namespace game {
namespace {

using testing::MissionWorld;

/// The end screens as a mission scene has them, keeping what the mission controller asked.
class RecordingScreens : public engine::Component, public MissionScreens {
public:
    // Holds the arguments of InitEndScreen as they came, so a test can check the texts and scores
    // without a real interface.
    struct EndScreen {
        bool won;
        std::string missionText;
        int objective;
        int headshot;
        int multiKill;
        std::string goldReward;
    };
    void ShowMissionSuccessPopup() override { shown.push_back("success"); }
    void ShowMissionFailPopup() override { shown.push_back("fail"); }
    void ShowSharePopup() override { shown.push_back("share"); }
    void ShowRateUsPopup() override { shown.push_back("rate us"); }
    void InitEndScreen(bool won, const std::string& missionText, int objective, int headshot, int multiKill,
                       const std::string& goldReward) override {
        // A later call replaces the earlier values, so an ending that ran twice would show up here
        // as the second text.
        endScreen = EndScreen{won, missionText, objective, headshot, multiKill, goldReward};
    }
    void HideIngameUI() override { shown.push_back("hide ingame"); }

    // Names are kept in the order of the calls, which lets tests check what came first.
    std::vector<std::string> shown;
    // Empty until an end screen has been asked for, so tests assert that it is set before they
    // read it.
    std::optional<EndScreen> endScreen;
};

class MissionEnd : public MissionWorld {
public:
    explicit MissionEnd(const std::string& levelKey) : MissionWorld(levelKey) {
        // Created after the base has set up the engine, which owns the component; the pointer is
        // for looking at it.
        screens = &engine.createObject("UI InGame").addComponent<RecordingScreens>();
    }

    // Starts the ending and waits until its delayed part, around three seconds in, is done as
    // well. It may be called again on the same world to try a second ending.
    void end(bool won, const std::string& text) {
        mission().startRoutine(mission().MissionEnded(won, text));
        host.runGameSeconds(3.1f);
    }

    // Gives nothing if no progress is stored for the mission. The key itself must belong to a
    // known level, because the lookup result is dereferenced unchecked.
    std::optional<LevelModel> saved(const std::string& levelKey) {
        return store().GetLevelModelForLevelMeta(*store().getLevelForKey(levelKey));
    }

    const engine::audio::AudioSource& jingle() { return *sounds().extraFxSource; }

    RecordingScreens* screens = nullptr;
};

TEST(GameController, a_mission_starts_paused_with_its_rewards) {
    MissionWorld world("0-MainMissions-9", false);
    GameController& mission = world.mission();
    EXPECT_TRUE(mission.isPaused);
    EXPECT_EQ(mission.levelReward, 1000);
    EXPECT_EQ(mission.goldReward, 5);
    EXPECT_TRUE(world.sounds().canPlayHurt);
    ASSERT_TRUE(mission.currentLevelMeta);
    EXPECT_EQ(mission.currentLevelMeta->LevelInfo().completeKey, "0-MainMissions-9");
}

TEST(GameController, a_win_saves_the_mission_cleared_and_opens_the_next_main_mission) {
    MissionEnd world("0-MainMissions-2");
    // The bonus is added up while the mission is being played, so a frame has to run between
    // setting the count and ending the mission.
    world.mission().totalheadshotsTaken = 2;
    world.host.runFrames(1);
    world.end(true, "Great Shooting");
    GameController& mission = world.mission();

    EXPECT_TRUE(mission.isGameFinished);
    EXPECT_TRUE(mission.isGameWin);
    const std::optional<LevelModel> played = world.saved("0-MainMissions-2");
    ASSERT_TRUE(played);
    EXPECT_EQ(played->status, LevelLockState::Cleared);
    EXPECT_EQ(played->levelStars, "3");
    EXPECT_EQ(played->levelNumber, "2");
    // The next main mission must have a stored record at all before its status can be read.
    ASSERT_TRUE(world.saved("0-MainMissions-3"));
    EXPECT_EQ(world.saved("0-MainMissions-3")->status, LevelLockState::Unlocked);
    // The mission's own unlock: a side mission, opened with no stars.
    ASSERT_TRUE(world.saved("0-SideMissions-0"));
    EXPECT_EQ(world.saved("0-SideMissions-0")->status, LevelLockState::Unlocked);
    EXPECT_EQ(world.saved("0-SideMissions-0")->levelStars, "0");

    ASSERT_TRUE(world.screens->endScreen);
    const RecordingScreens::EndScreen& screen = *world.screens->endScreen;
    EXPECT_TRUE(screen.won);
    EXPECT_EQ(screen.missionText, "Great Shooting");
    EXPECT_EQ(screen.objective, 450);
    EXPECT_EQ(screen.headshot, 60) << "two head shots at 30";
    EXPECT_EQ(screen.multiKill, 0);
    EXPECT_EQ(screen.goldReward, "0");
    // Other calls may follow, so the test looks at the first one only.
    EXPECT_EQ(world.screens->shown.front(), "success");

    // The game interface is gone and the view no longer turns.
    EXPECT_FALSE(world.rig->transform().find("ScopeCanvas")->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(world.aim().sensitivityX, 0.0f);
    EXPECT_FLOAT_EQ(world.aim().sensitivityY, 0.0f);
    EXPECT_FALSE(world.sounds().canPlayHurt);
    EXPECT_TRUE(world.jingle().isPlaying());
    EXPECT_EQ(world.jingle().clip(), world.sounds().gameWin);
    EXPECT_TRUE(world.jingle().loop());
}

TEST(GameController, a_loss_saves_the_mission_unlocked_and_still_applies_its_unlocks) {
    MissionEnd world("0-MainMissions-9");
    // Makes sure the rifle is not owned beforehand; otherwise finding it bought after the ending
    // would prove nothing about the unlock.
    ASSERT_FALSE(world.store().IsWeaponBought("SV-98"));
    world.end(false, "Target Escaped");

    EXPECT_TRUE(world.mission().isGameFinished);
    EXPECT_FALSE(world.mission().isGameWin);
    ASSERT_TRUE(world.saved("0-MainMissions-9"));
    EXPECT_EQ(world.saved("0-MainMissions-9")->status, LevelLockState::Unlocked);
    // The stars are stored as 3 even for a loss, so the status and not the stars tells a cleared
    // mission from a lost one.
    EXPECT_EQ(world.saved("0-MainMissions-9")->levelStars, "3");
    EXPECT_TRUE(world.store().IsWeaponBought("SV-98"));
    ASSERT_TRUE(world.saved("1-MainMissions-0"));
    EXPECT_EQ(world.saved("1-MainMissions-0")->status, LevelLockState::Unlocked);
    EXPECT_EQ(world.saved("1-MainMissions-0")->levelStars, "0");

    ASSERT_TRUE(world.screens->endScreen);
    EXPECT_FALSE(world.screens->endScreen->won);
    EXPECT_EQ(world.screens->endScreen->missionText, "Target Escaped");
    // The mission is worth 1000, as its start shows, but a loss pays nothing for the objective.
    EXPECT_EQ(world.screens->endScreen->objective, 0);
    EXPECT_EQ(world.screens->endScreen->goldReward, "0");
    EXPECT_EQ(world.screens->shown.front(), "fail");
    EXPECT_EQ(world.jingle().clip(), world.sounds().gameLose);
}

TEST(GameController, a_second_ending_only_plays_the_end_sound_again) {
    MissionEnd world("0-MainMissions-2");
    world.end(true, "Well Done");
    // A copy, taken so that any popup asked for by the second ending would make the lists differ.
    const std::vector<std::string> shown = world.screens->shown;
    world.end(false, "A citizen was killed");

    EXPECT_TRUE(world.mission().isGameWin);
    EXPECT_EQ(world.saved("0-MainMissions-2")->status, LevelLockState::Cleared);
    EXPECT_EQ(world.screens->endScreen->missionText, "Well Done");
    EXPECT_EQ(world.screens->shown, shown);
    // The second jingle waits for the first to stop, then plays.
    EXPECT_EQ(world.jingle().clip(), world.sounds().gameWin);
    // The winning jingle loops and would never stop by itself, so the second sound gets its turn
    // only after this call.
    world.sounds().StopLevelEndSound();
    world.host.runFrames(2);
    EXPECT_TRUE(world.jingle().isPlaying());
    EXPECT_EQ(world.jingle().clip(), world.sounds().gameLose);
}

TEST(GameController, a_side_mission_win_opens_no_next_mission) {
    MissionEnd world("0-SideMissions-0");
    world.end(true, "Well Done");
    EXPECT_EQ(world.saved("0-SideMissions-0")->status, LevelLockState::Cleared);
    // A win at this point of a main mission would have created a record for the next number; here
    // there must be none.
    EXPECT_FALSE(world.saved("0-SideMissions-1"));
}

TEST(GameController, the_rate_us_popup_shows_for_three_wins_in_ten_but_never_in_a_tutorial) {
    struct Case {
        const char* levelKey;
        float draw;
        bool shown;
    };
    // The draws 0.29 and 0.31 lie on either side of the limit of 0.3. The tutorial gets 0.0, which
    // would pass anywhere else, so its result can only come from the level.
    for (const Case& c : {Case{"0-MainMissions-2", 0.29f, true}, Case{"0-MainMissions-2", 0.31f, false},
                          Case{"0-MainMissions-0", 0.0f, false}}) {
        MissionEnd world(c.levelKey);
        // The ending is started by hand and not through end, because the random number has to be
        // set partway through it.
        world.mission().startRoutine(world.mission().MissionEnded(true, "Well Done"));
        world.host.runGameSeconds(2.9f);
        // Set just before the decision, so that no earlier use of the random source takes the
        // value. With 2.9 seconds gone, the 0.2 that follow carry the routine past the
        // three-second mark.
        engine::Random::script({c.draw});
        world.host.runGameSeconds(0.2f);
        const auto& shown = world.screens->shown;
        EXPECT_EQ(std::find(shown.begin(), shown.end(), "rate us") != shown.end(), c.shown)
            << c.levelKey << " with draw " << c.draw;
    }
}

TEST(GameController, the_head_shot_bonus_counts_while_playing_only) {
    MissionWorld world("0-MainMissions-9");
    GameController& mission = world.mission();
    mission.totalheadshotsTaken = 3;
    world.host.runFrames(1);
    // Three head shots at 50 each in this mission; a fourth would make 200 if it were counted
    // during the pause.
    EXPECT_EQ(mission.totalHeadshotScore, 150);
    mission.isPaused = true;
    mission.totalheadshotsTaken = 4;
    world.host.runFrames(1);
    EXPECT_EQ(mission.totalHeadshotScore, 150);
}

TEST(GameController, pausing_stops_time_and_resuming_restores_the_time_scale_it_had) {
    // The second scale matters most: a resume that simply set the scale to 1 would pass the first
    // round and fail this one.
    for (float scale : {1.0f, 0.5f}) {
        MissionWorld world("0-MainMissions-3");
        engine::Time::setTimeScale(scale);
        world.mission().pauseGameToggle();
        EXPECT_TRUE(world.mission().isPaused);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
        world.host.runFrames(3);
        world.mission().pauseGameToggle();
        EXPECT_FALSE(world.mission().isPaused);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), scale);
    }
}

TEST(GameController, the_slow_motion_power_up_runs_one_period_however_often_it_is_pressed) {
    MissionWorld world("0-MainMissions-3");
    world.controls().slowMotionButtonPressed();
    world.host.runGameSeconds(3.0f);
    world.controls().slowMotionButtonPressed();
    EXPECT_TRUE(world.mission().isUnderSlowMotion);
    // The mission's slow motion does not show in the engine's time scale, which stays at 1.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    // 5.1 seconds after the first press the period must be over, although just 2.1 have passed
    // since the second. A period restarted by that press would still be running.
    world.host.runGameSeconds(2.1f);
    EXPECT_FALSE(world.mission().isUnderSlowMotion) << "the second press started no second period";
}

// P is the pause key of every player through the pause button; the mission itself never answers it,
// so a development run does not pause twice. F loses the mission, with a fail text of its own.
TEST(GameController, the_development_key_f_loses_the_mission_only_with_the_development_switch) {
    for (bool dev : {false, true}) {
        MissionEnd world("0-MainMissions-3");
        DevSwitch::setEnabled(dev);
        engine::automation::KeyInput::tap("P");
        // Gives the mission time to react to P before the pause flag is checked, with the switch
        // off and on.
        world.host.runFrames(2);
        EXPECT_FALSE(world.mission().isPaused);
        engine::automation::KeyInput::tap("F");
        world.host.runFrames(2);
        // The loss runs through the usual ending, so the test waits out its three seconds before
        // reading the screen.
        world.host.runGameSeconds(3.1f);
        EXPECT_EQ(world.mission().isGameFinished, dev);
        EXPECT_FALSE(world.mission().isGameWin);
        if (dev) {
            EXPECT_EQ(world.screens->endScreen->missionText, GameController::kDevelopmentLossText);
        }
    }
    // The switch is shared by the whole program and the last round leaves it on, so it is turned
    // off for the tests that follow.
    DevSwitch::setEnabled(false);
}

TEST(PlayerHandler, the_player_recovers_to_the_maximum_and_dies_once) {
    MissionEnd world("0-MainMissions-3");
    PlayerHandler& player = *world.engine.findObjectOfType<PlayerHandler>();
    EXPECT_FLOAT_EQ(player.HP, 300.0f);
    player.Damage(100);
    EXPECT_FLOAT_EQ(player.HP, 200.0f);
    // Recovery runs at about one point per second: from 200 to 210 in ten seconds.
    world.host.runGameSeconds(10.0f);
    EXPECT_NEAR(player.HP, 210.0f, 0.1f);
    // Another hundred seconds would bring 310, so the result shows that recovery stops at 300.
    world.host.runGameSeconds(100.0f);
    EXPECT_FLOAT_EQ(player.HP, 300.0f);

    player.Damage(400);
    // Strikes a player who is already dead, which must not start another ending.
    player.Damage(50);
    world.host.runGameSeconds(3.2f);
    EXPECT_TRUE(world.mission().isGameFinished);
    EXPECT_EQ(world.screens->endScreen->missionText, "You Died !");
    // Only one ending was started: once its jingle is stopped nothing plays again.
    world.sounds().StopLevelEndSound();
    // A second ending would have its sound waiting for the first to stop and would start it in
    // these frames.
    world.host.runFrames(3);
    EXPECT_FALSE(world.jingle().isPlaying());
}

}  // namespace
}  // namespace game
