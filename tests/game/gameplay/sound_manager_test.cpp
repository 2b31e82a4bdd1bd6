/*
 * Checks which clip SoundManager puts on which of its sources, and when it refuses to play. The
 * tests drive it in three ways: by direct calls, by writing the music and audio options into the
 * shared preferences, and by selecting buttons in the event system. The last two are noticed while
 * frames run, so those tests step the host before they look at the sources. Clips are compared by
 * identity with the manager's own fields.
 */
#include "game/gameplay/sound_manager.h"

#include <gtest/gtest.h>

#include "engine/io/preferences.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "tests/game/gameplay/mission_world.h"

namespace game {
namespace {

using testing::GameWorld;
using testing::MissionWorld;

TEST(SoundManager, loads_the_shared_clips_and_makes_its_five_sources) {
    GameWorld world;
    SoundManager& sounds = *SoundManager::Instance();
    for (const SoundManager::Clip& clip :
         {sounds.menuMusic, sounds.afterStartMenu, sounds.buttonClick, sounds.moneySound,
          sounds.afterStartIngame, sounds.cityMusic, sounds.bulletFleshHit, sounds.zoomSound, sounds.gameWin,
          sounds.gameLose, sounds.bulletFly, sounds.carHitBuilding, sounds.headShoot, sounds.hurtSound,
          sounds.tutorialTickSound}) {
        // A null clip means that its sound did not load.
        EXPECT_NE(clip, nullptr);
    }
    // All the sources sit on the manager's own object, which is why counting its components is
    // enough.
    EXPECT_EQ(sounds.gameObject().getComponents<engine::audio::AudioSource>().size(), 5u);
    EXPECT_EQ(sounds.cityMusic->resourcePath(), "InGame Sounds/sfx_City Ambience Loop");
}

TEST(SoundManager, a_mission_plays_the_city_ambience_and_the_music_option_silences_it) {
    MissionWorld world("0-MainMissions-3");
    SoundManager& sounds = world.sounds();
    EXPECT_EQ(SoundManager::soundState, SoundManager::SoundState::InGame);
    EXPECT_TRUE(sounds.musicSource->isPlaying());
    EXPECT_EQ(sounds.musicSource->clip(), sounds.cityMusic);
    EXPECT_FLOAT_EQ(sounds.musicSource->volume(), 0.15f);
    EXPECT_FALSE(sounds.SM_AL->enabled()) << "the mission's camera listens";

    // Nothing tells the manager about the change; it has to pick up the option by itself within
    // one frame.
    engine::io::Preferences::shared().setInt("music", 0);
    world.host.runFrames(1);
    EXPECT_FALSE(sounds.musicSource->isPlaying());
    // Half a second of frames at 60 a second would show music that stops and then starts again.
    world.host.runFrames(30);
    EXPECT_FALSE(sounds.musicSource->isPlaying());

    // Switched back on during a mission, the menu music comes back.
    engine::io::Preferences::shared().setInt("music", 1);
    world.host.runFrames(1);
    EXPECT_TRUE(sounds.musicSource->isPlaying());
    EXPECT_EQ(sounds.musicSource->clip(), sounds.menuMusic);
}

TEST(SoundManager, with_the_music_off_from_the_start_no_music_plays) {
    GameWorld world;
    // The option is written before any frame runs, so there is no moment in which music could
    // start.
    engine::io::Preferences::shared().setInt("music", 0);
    SoundManager& sounds = *SoundManager::Instance();
    world.host.runFrames(10);
    EXPECT_FALSE(sounds.musicSource->isPlaying());
    // The static flag says that the scene's music has been dealt with, not that something is
    // heard: it is true while musicSource is silent.
    EXPECT_TRUE(SoundManager::isPlaying) << "the scene's music counts as started";
}

TEST(SoundManager, the_effects_option_gates_effects_hurt_sounds_and_jingles) {
    for (int audio : {0, 1}) {
        // A new world for each option value, so sounds from the first pass cannot leak into the
        // second.
        MissionWorld world("0-MainMissions-3");
        engine::io::Preferences::shared().setInt("audio", audio);
        SoundManager& sounds = world.sounds();
        world.host.runGameSeconds(0.5f);
        sounds.PlaySfx(sounds.buttonClick);
        EXPECT_EQ(sounds.efxSource->isPlaying(), audio == 1);
        sounds.PlayHurtSound();
        EXPECT_EQ(sounds.HurtSource->isPlaying(), audio == 1);
        sounds.LevelEndSound(LevelEndSound::LevelFailed);
        EXPECT_EQ(sounds.extraFxSource->isPlaying(), audio == 1);
        // Screams and car crashes ignore the option.
        sounds.playCarHit();
        // The pass with audio at 0 is the telling one: efxSource was silent just before, so only
        // the crash can have started it.
        EXPECT_TRUE(sounds.efxSource->isPlaying());
    }
}

TEST(SoundManager, the_hurt_sound_plays_only_while_a_mission_allows_it) {
    MissionWorld world("0-MainMissions-3");
    SoundManager& sounds = world.sounds();
    // The flag is enough to hold the sound back, and setting it again lets the same call through.
    sounds.canPlayHurt = false;
    sounds.PlayHurtSound();
    EXPECT_FALSE(sounds.HurtSource->isPlaying());
    sounds.canPlayHurt = true;
    sounds.PlayHurtSound();
    EXPECT_TRUE(sounds.HurtSource->isPlaying());
    EXPECT_FLOAT_EQ(sounds.HurtSource->volume(), 0.5f);
}

TEST(SoundManager, buttons_click_by_name_and_two_clicks_within_a_third_of_a_second_sound_once) {
    MissionWorld world("0-MainMissions-3");
    SoundManager& sounds = world.sounds();
    // Makes a new object on each call, so asking twice for the same name still changes the
    // selection.
    auto button = [&](const char* name) -> engine::GameObject& {
        engine::GameObject& object = world.engine.createObject(name);
        object.addComponent<engine::ui::Button>();
        return object;
    };
    engine::ui::EventSystem& events = engine::ui::EventSystem::current();
    world.host.runGameSeconds(0.5f);

    // Selecting a button stands in for clicking it; the frame that follows lets the manager see
    // the new selection and choose a clip by its name.
    events.setSelectedGameObject(&button("Pause Button"));
    world.host.runFrames(1);
    EXPECT_EQ(sounds.efxSource->clip(), sounds.buttonClick);
    events.setSelectedGameObject(&button("ButtonMore"));
    world.host.runGameSeconds(0.1f);
    EXPECT_EQ(sounds.efxSource->clip(), sounds.buttonClick) << "refused: too soon after the last click";
    // The first try came within 0.1 s of the click and was refused. Another 0.3 s makes about 0.4
    // s, past the third of a second, so the next one is accepted.
    world.host.runGameSeconds(0.3f);
    events.setSelectedGameObject(&button("ButtonMore"));
    world.host.runFrames(1);
    EXPECT_EQ(sounds.efxSource->clip(), sounds.moneySound);
    EXPECT_FLOAT_EQ(sounds.efxSource->volume(), 0.7f);

    // Long enough that the spacing between clicks cannot be the reason for the fire button's
    // silence.
    world.host.runGameSeconds(0.4f);
    events.setSelectedGameObject(&button("ButtonShoot"));
    world.host.runFrames(1);
    EXPECT_EQ(sounds.efxSource->clip(), sounds.moneySound) << "the fire button is silent";
    // The last click that sounded is over 0.4 s old, so this one is accepted just a frame after
    // the silent fire button.
    events.setSelectedGameObject(&button("Start Button"));
    world.host.runFrames(1);
    EXPECT_EQ(sounds.efxSource->clip(), sounds.afterStartIngame);
}

TEST(SoundManager, the_win_jingle_waits_for_the_head_shot_sound_to_end) {
    MissionWorld world("0-MainMissions-3");
    SoundManager& sounds = world.sounds();
    sounds.PlayHeadShot();
    // Both sounds share extraFxSource, so starting the jingle at once would cut the head shot off.
    sounds.LevelEndSound(LevelEndSound::LevelComplete);
    EXPECT_EQ(sounds.extraFxSource->clip(), sounds.headShoot);
    EXPECT_FALSE(sounds.extraFxSource->loop());

    // The waits follow the clip's real length. For a clip of 2 s the checks fall at 1 s, still the
    // head shot, and at 2.1 s, when the jingle has taken over.
    world.host.runRealSeconds(sounds.headShoot->length() * 0.5f);
    EXPECT_EQ(sounds.extraFxSource->clip(), sounds.headShoot);
    world.host.runRealSeconds(sounds.headShoot->length() * 0.5f + 0.1f);
    EXPECT_EQ(sounds.extraFxSource->clip(), sounds.gameWin);
    EXPECT_TRUE(sounds.extraFxSource->isPlaying());
    // The jingle repeats until StopLevelEndSound, which also clears the clip and turns the volume
    // to 0.
    EXPECT_TRUE(sounds.extraFxSource->loop());

    sounds.StopLevelEndSound();
    EXPECT_FALSE(sounds.extraFxSource->isPlaying());
    EXPECT_EQ(sounds.extraFxSource->clip(), nullptr);
    EXPECT_FLOAT_EQ(sounds.extraFxSource->volume(), 0.0f);
}

}  // namespace
}  // namespace game
