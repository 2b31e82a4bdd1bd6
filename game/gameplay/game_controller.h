#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/singleton.h"
#include "game/data/level_meta.h"

namespace game {

class BulletCameraControl;
class MissionScreens;

/// The controller of one mission scene (shooting and driving alike). It takes the selected mission,
/// holds the mission's pause, finish and power-up flags, keeps the head-shot bonus, and runs the end
/// of a mission: outcome, end sound, saved mission status, unlocks, end screen, analytics, leaderboard
/// and ads. The characters, the player's health and the driving rules decide the outcome and start
/// MissionEnded.
class GameController : public engine::ExpiringSingleton<GameController> {
public:
    /// What the fail screen says after the development key F lost the mission.
    static constexpr const char* kDevelopmentLossText = "Ended with the development key";

    /// Seconds the slow-motion power-up lasts.
    int slowMoTime = 5;
    /// Seconds the stability power-up lasts.
    int noReloadTime = 20;
    /// Head shots so far (counted by the characters' hit handlers).
    int totalheadshotsTaken = 0;
    int totalHeadshotScore = 0;
    /// The mission's money and gold rewards (0 when it has none).
    int levelReward = 0;
    int goldReward = 0;
    bool isPaused = false;
    bool isUnderSlowMotion = false;
    /// The stability power-up runs: the rifle's stability is 1000 meanwhile.
    bool isUnderNoReload = false;
    /// The mission being played; null when none is selected.
    std::shared_ptr<LevelMeta> currentLevelMeta;
    bool isGameFinished = false;
    bool isGameWin = false;
    /// Fire-direction offset of the scope controls; always (0, 0).
    glm::vec2 fireDirection{0.0f};
    /// The engine time scale kept while paused.
    float prevTimeScale = 1.0f;

    /// Ends the mission with an outcome and the text the end screen shows; start it as a routine on any
    /// scene object. A second ending only plays the end sound again.
    engine::Routine MissionEnded(bool isPass, std::string descriptionText);
    void pauseGameToggle();
    void stopGameThings();
    void resumeGameThings();
    /// The slow-motion power-up's period (the flag only keeps the button from being pressed again).
    engine::Routine inititateSlowMotion();
    /// The stability power-up's period.
    engine::Routine inititateNoReload();
    void updateBonusScores();
    /// Saves the mission's progress record: status 2 (Cleared) or 1 (Unlocked), with "3" stars.
    void SaveMissionStatus(int isWin);
    /// Opens the mission the played one names, and queues its unlock notice.
    void UnlockLevelIfApplicable();
    /// Gives the weapon the played mission names, and queues its unlock notice.
    void UnlockGunApplicable();
    /// Hides the game interface and the scope, and stops the view from turning.
    void HideGameUI();

    /// The mission selected in the game-wide controller; null when none is.
    static std::shared_ptr<LevelMeta> selectedMission();
    /// The selected mission is a tutorial mission.
    static bool isTutorialMission();
    /// The equipped weapon's key.
    static std::string equippedWeaponKey();

protected:
    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    void findBulletCamera();
    BulletCameraControl* tmpCam() const;
    MissionScreens* uiConroller() const;

    int m_sceneLoadedSubscription = 0;
    /// The scene's bullet camera, if any.
    engine::Ref<engine::Component> m_tmpCam;
};

}  // namespace game
