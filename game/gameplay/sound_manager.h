#pragma once

#include <memory>
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/singleton.h"
#include "engine/ui/button.h"

namespace game {

/// The two level-end jingles.
enum class LevelEndSound { LevelComplete = 0, LevelFailed = 1 };

/// The game-wide sound player for the whole run. It loads the shared clips once, plays the music that
/// fits the kind of scene (menu music, city ambience in missions), the click sound of the interface's
/// buttons, and effects, head-shot and hurt sounds and the looping level-end jingles. The stored
/// preferences "music" and "audio" (1 = on) decide what may sound.
class SoundManager : public engine::PersistentSingleton<SoundManager> {
public:
    using Clip = std::shared_ptr<const engine::audio::AudioClip>;

    enum class SoundState { MainMenu = 0, InGame = 1, NULL_STATE = 2 };

    engine::Ref<engine::audio::AudioSource> efxSource;
    engine::Ref<engine::audio::AudioSource> musicSource;
    engine::Ref<engine::audio::AudioSource> extraFxSource;
    engine::Ref<engine::audio::AudioSource> HurtSource;
    engine::Ref<engine::audio::AudioSource> citizenScreamSound;
    /// The hurt sound may play (set by the mission controller for the length of a mission).
    bool canPlayHurt = false;

    Clip menuMusic;
    Clip afterStartMenu;
    Clip buttonClick;
    Clip moneySound;
    Clip afterStartIngame;
    Clip cityMusic;
    Clip bulletFleshHit;
    Clip zoomSound;
    Clip gameWin;
    Clip gameLose;
    Clip bulletFly;
    Clip carHitBuilding;
    Clip headShoot;
    Clip hurtSound;
    Clip tutorialTickSound;

    /// The last clicked button.
    engine::Ref<engine::ui::Button> theCurrentButton;
    /// The interface object that was selected last frame.
    engine::Ref<engine::GameObject> currentGO;
    /// Seconds since the last rate-limited effect.
    float timer = 0.0f;
    engine::Ref<engine::audio::AudioListener> SM_AL;

    static inline SoundState soundState = SoundState::NULL_STATE;
    /// The scene's music has been started.
    static inline bool isPlaying = false;

    /// Puts the clip on the music source and plays it when "music" is 1.
    void SceneMusic(const Clip& clip);
    /// Plays on the effects source when "audio" is 1 and more than 0.3 s passed since the last one.
    void PlaySfx(const Clip& clip);
    /// Plays on the effects source when "audio" is 1.
    void PlaySfxRaw(const Clip& clip);
    /// Plays once over whatever the effects source plays, when "audio" is 1.
    void PlaySFXOneShot(const Clip& clip);
    void PlayHeadShot();
    /// Plays the hurt sound unless it is playing or hurt sounds are not allowed now.
    void PlayHurtSound();
    void PlayScreamingSound();
    void playCarHit();
    /// Starts the looping jingle of the kind, after the extra source's current sound has ended.
    void LevelEndSound(::game::LevelEndSound kind);
    void StopLevelEndSound();
    void StopPlayingAll();
    /// Stops the effects source after `delay` game seconds.
    engine::Routine StopEfxSource(float delay);
    /// The tutorial's tick stays silent.
    void PlayTutorialTickSound() {}
    /// The loaded scene is a driving mission (its name contains "driving").
    bool isDrivingLevel() const;
    /// Plays the click sound of the selected button, by the button's name.
    void OnClickedButton();

    /// The stored option is on (1). Both options are on until the options screen stores them.
    static bool musicOn();
    static bool audioOn();

protected:
    void awake() override;
    void update() override;
    void onDestroy() override;

private:
    void onSceneLoaded(engine::Scene& scene);
    void startJingle(const Clip& clip);
    engine::Routine jingleAfterExtraSound(Clip clip);
    /// The selected mission may start now (enough energy, and a rifle that meets its figures or a car).
    bool canStartSelectedMission() const;

    int m_sceneLoadedSubscription = 0;
};

}  // namespace game
