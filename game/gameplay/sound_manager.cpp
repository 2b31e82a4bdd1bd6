/*
 * Plays music and effects through five audio sources made on the manager's own object. A scene
 * load only sets soundState and clears isPlaying; the next update then picks volume and music for
 * that scene. The same update watches the interface's selected object and hands a newly selected
 * button to OnClickedButton, which chooses a clip by the button's name. Head shots and level-end
 * jingles share extraFxSource, so both set its loop flag, clip and volume again before playing.
 */
#include "game/gameplay/sound_manager.h"

#include <string>

#include "engine/content/resources.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/io/preferences.h"
#include "engine/ui/event_system.h"
#include "game/data/constants.h"
#include "game/gameplay/start_requirements_panel.h"
#include "game/progression/global_game_controller.h"

namespace game {

namespace {

using engine::audio::AudioClip;
using engine::audio::AudioSource;

SoundManager::Clip loadClip(std::string_view path) {
    return engine::content::Resources::load<AudioClip>(path);
}

AudioSource& addSource(engine::GameObject& holder, bool loop) {
    auto& source = holder.addComponent<AudioSource>();
    source.setPlayOnAwake(false);
    source.setLoop(loop);
    // Menus, clicks and jingles sound while the game is paused (time scale 0) and during the bullet
    // camera's slow motion, so every source runs on real time.
    source.setIgnoreTimeScale(true);
    return source;
}

}  // namespace

bool SoundManager::musicOn() {
    // A missing preference reads as 1, so music is on until something else is stored; a stored
    // value other than 1 counts as off.
    return engine::io::Preferences::shared().getInt(Constants::music, 1) == 1;
}

bool SoundManager::audioOn() {
    return engine::io::Preferences::shared().getInt(Constants::audio, 1) == 1;
}

void SoundManager::awake() {
    engine::GameObject& holder = gameObject();
    efxSource = &addSource(holder, false);
    musicSource = &addSource(holder, true);
    extraFxSource = &addSource(holder, false);
    HurtSource = &addSource(holder, false);
    citizenScreamSound = &addSource(holder, false);
    SM_AL = &holder.addComponent<engine::audio::AudioListener>();

    afterStartMenu = loadClip("UI_Sounds/sfx_after startbuttonmenu 1");
    buttonClick = loadClip("UI_Sounds/sfx_click button");
    menuMusic = loadClip("UI_Sounds/SniperMMmusic");
    moneySound = loadClip("UI_Sounds/sfx_Button Cash 1");
    afterStartIngame = loadClip("UI_Sounds/sfx_after startbuttonlevel");
    cityMusic = loadClip("InGame Sounds/sfx_City Ambience Loop");
    bulletFleshHit = loadClip("InGame Sounds/hit3");
    zoomSound = loadClip("InGame Sounds/sfx_zoom in");
    gameWin = loadClip("UI_Sounds/SniperLevelWin");
    gameLose = loadClip("UI_Sounds/sniperLevelFail");
    bulletFly = loadClip("InGame Sounds/sfx_flying_bullet");
    carHitBuilding = loadClip("InGame Sounds/sfx_car Hit Car 2");
    headShoot = loadClip("InGame Sounds/Headshot Sound Effect");
    hurtSound = loadClip("InGame Sounds/hit");
    tutorialTickSound = loadClip("InGame Sounds/soundTut");

    engine::Engine& engine = engine::Engine::current();
    // The handler holds a Ref instead of a bare pointer and tests it before use; the id is kept so
    // that onDestroy can remove the handler.
    m_sceneLoadedSubscription =
        engine.sceneLoaded.add([self = engine::Ref<SoundManager>(this)](engine::Scene& scene) {
            if (self) {
                self->onSceneLoaded(scene);
            }
        });
    // Made on first use inside a scene, the manager starts with that scene's music.
    onSceneLoaded(engine.activeScene());
}

void SoundManager::onDestroy() {
    engine::Engine::current().sceneLoaded.remove(m_sceneLoadedSubscription);
}

void SoundManager::onSceneLoaded(engine::Scene& scene) {
    // Clearing this flag is what makes the next update run its once-per-scene music block.
    isPlaying = false;
    switch (scene.buildIndex()) {
        case 0:
            // NULL_STATE matches neither branch in update, so the listener keeps its setting and
            // the once-per-scene block waits for another scene.
            soundState = SoundState::NULL_STATE;
            break;
        case 1:
            soundState = SoundState::MainMenu;
            break;
        default:
            soundState = SoundState::InGame;
            break;
    }
}

void SoundManager::update() {
    const bool music = musicOn();
    if (musicSource) {
        if (engine::io::Preferences::shared().getInt(Constants::music, 1) != 0 && !musicSource->isPlaying()) {
            SceneMusic(menuMusic);
        }
        // The preference is read every frame, so switching music off silences it at the next
        // update without a call from the options screen.
        if (engine::io::Preferences::shared().getInt(Constants::music, 1) == 0 && musicSource->isPlaying()) {
            musicSource->stop();
        }
    }
    if (SM_AL) {
        if (soundState == SoundState::InGame) {
            SM_AL->setEnabled(false);
        } else if (soundState == SoundState::MainMenu) {
            SM_AL->setEnabled(true);
        }
    }
    // Runs once per scene load. isPlaying is set even when music is off, so the volume is ready if
    // music is switched on later.
    if (!isPlaying && (soundState == SoundState::MainMenu || soundState == SoundState::InGame)) {
        if (musicSource) {
            musicSource->setVolume(0.4f);
        }
        if (music) {
            SceneMusic(menuMusic);
        }
        isPlaying = true;
        // A mission first gets the menu settings above and then replaces them: the volume drops
        // from 0.4 to 0.15 and the city loop takes over the source.
        if (soundState == SoundState::InGame) {
            if (musicSource) {
                musicSource->setVolume(0.15f);
            }
            if (music) {
                SceneMusic(cityMusic);
            }
        }
    }
    auto* events = engine::Engine::current().findSystem<engine::ui::EventSystem>();
    engine::GameObject* selected = events ? events->currentSelectedGameObject() : nullptr;
    // A click is recognised by a change of the selected object, not by a press. An empty selection
    // leaves currentGO as it was, and an object without a Button is remembered but makes no sound.
    if (selected != nullptr && selected != currentGO.get()) {
        if (auto* button = selected->getComponent<engine::ui::Button>()) {
            theCurrentButton = button;
            OnClickedButton();
        }
        currentGO = selected;
    }
    timer += engine::Time::deltaTime();
}

void SoundManager::SceneMusic(const Clip& clip) {
    if (!musicOn() || !musicSource) {
        return;
    }
    musicSource->setClip(clip);
    musicSource->play();
}

void SoundManager::PlaySfx(const Clip& clip) {
    // The limit drops effects and does not queue them: with one played at 0 s, a call at 0.2 s is
    // lost and one at 0.4 s plays and restarts the count. The timer starts at 0, so the first 0.3
    // s of the run are silent too.
    if (timer > 0.3f && audioOn() && efxSource) {
        efxSource->setClip(clip);
        efxSource->play();
        timer = 0.0f;
    }
}

// Neither checks nor resets the timer, so it can cut off a PlaySfx clip on the same source and
// does not delay the next one.
void SoundManager::PlaySfxRaw(const Clip& clip) {
    if (audioOn() && efxSource) {
        efxSource->setClip(clip);
        efxSource->play();
    }
}

void SoundManager::PlaySFXOneShot(const Clip& clip) {
    if (audioOn() && efxSource) {
        efxSource->playOneShot(clip);
    }
}

void SoundManager::PlayHeadShot() {
    if (!audioOn() || !extraFxSource) {
        return;
    }
    extraFxSource->stop();
    // The source may still carry the looping of a jingle or the zero volume left by
    // StopLevelEndSound, so both are set again here.
    extraFxSource->setLoop(false);
    extraFxSource->setClip(headShoot);
    extraFxSource->setVolume(0.5f);
    extraFxSource->play();
}

void SoundManager::PlayHurtSound() {
    // While the sound is playing, further hits are ignored, so rapid damage does not keep
    // restarting it.
    if (!audioOn() || !canPlayHurt || !HurtSource || HurtSource->isPlaying()) {
        return;
    }
    HurtSource->setLoop(false);
    HurtSource->setClip(hurtSound);
    HurtSource->setVolume(0.5f);
    HurtSource->play();
}

void SoundManager::PlayScreamingSound() {
    if (citizenScreamSound) {
        citizenScreamSound->play();
    }
}

void SoundManager::playCarHit() {
    if (efxSource) {
        efxSource->playOneShot(carHitBuilding);
    }
}

void SoundManager::LevelEndSound(::game::LevelEndSound kind) {
    if (!audioOn() || !extraFxSource) {
        return;
    }
    const Clip& clip = kind == ::game::LevelEndSound::LevelComplete ? gameWin : gameLose;
    if (extraFxSource->isPlaying()) {
        startRoutine(jingleAfterExtraSound(clip));
    } else {
        startJingle(clip);
    }
}

// The clip is taken by value because the routine runs on after LevelEndSound returns and needs its
// own share of it.
engine::Routine SoundManager::jingleAfterExtraSound(Clip clip) {
    // A head shot's sound is let to finish before the jingle starts.
    co_await engine::WaitUntil{[self = engine::Ref<SoundManager>(this)] {
        return !self || !self->extraFxSource || !self->extraFxSource->isPlaying();
    }};
    startJingle(clip);
}

void SoundManager::startJingle(const Clip& clip) {
    if (!extraFxSource) {
        return;
    }
    extraFxSource->stop();
    extraFxSource->setLoop(true);
    extraFxSource->setClip(clip);
    extraFxSource->setVolume(0.5f);
    extraFxSource->play();
}

// Leaves the extra source without a clip and at volume 0. Its users, PlayHeadShot and startJingle,
// set both before they play.
void SoundManager::StopLevelEndSound() {
    if (citizenScreamSound) {
        citizenScreamSound->stop();
    }
    if (extraFxSource) {
        extraFxSource->stop();
        extraFxSource->setLoop(false);
        extraFxSource->setClip(nullptr);
        extraFxSource->setVolume(0.0f);
    }
}

void SoundManager::StopPlayingAll() {
    for (auto* source : {efxSource.get(), musicSource.get(), extraFxSource.get(), HurtSource.get()}) {
        if (source != nullptr) {
            source->stop();
        }
    }
}

// Stops whatever the effects source is playing when the delay ends, even a clip started during the
// wait.
engine::Routine SoundManager::StopEfxSource(float delay) {
    co_await engine::WaitForSeconds{delay};
    if (efxSource) {
        efxSource->stop();
    }
}

bool SoundManager::isDrivingLevel() const {
    return engine::Engine::current().activeScene().name().find("driving") != std::string::npos;
}

bool SoundManager::canStartSelectedMission() const {
    // Without a controller, a selected level or a startable level the answer is no, and the start
    // button stays silent.
    GlobalGameController* controller = GlobalGameController::registered();
    if (controller == nullptr || !controller->isLevelStartable() || !controller->selectedLevel) {
        return false;
    }
    // A car mission skips the rifle comparison; for other missions a missing panel counts as
    // requirements not met.
    if (controller->selectedLevel->LevelInfo().isCarLevel) {
        return true;
    }
    auto* panel = engine::Engine::current().findObjectOfType<StartRequirementsPanel>();
    return panel != nullptr && panel->areRequirementsMet();
}

void SoundManager::OnClickedButton() {
    if (!theCurrentButton) {
        return;
    }
    const std::string& name = theCurrentButton->gameObject().name();
    if (name == "ButtonMore") {
        if (soundState == SoundState::MainMenu || soundState == SoundState::InGame) {
            if (efxSource) {
                efxSource->setVolume(0.7f);
            }
            PlaySfx(moneySound);
        }
        return;
    }
    // The return sits outside the inner check, so a refused start gives no sound at all instead of
    // falling through to the ordinary click.
    if (name == "Start Button" && soundState == SoundState::MainMenu) {
        if (canStartSelectedMission()) {
            PlaySfx(afterStartMenu);
        }
        return;
    }
    // These two buttons get no click sound; they must be caught before the general case at the
    // end.
    if (name == "ButtonShoot" || name == "ButtonZoom") {
        return;
    }
    if (name == "Start Button" && soundState == SoundState::InGame) {
        PlaySfx(afterStartIngame);
        return;
    }
    PlaySfx(buttonClick);
}

}  // namespace game
