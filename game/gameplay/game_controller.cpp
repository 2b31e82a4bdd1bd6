/*
 * Carries one mission scene from waking to its end screen. The selected mission is read on waking,
 * its rewards are cached in start, and play begins paused; while unpaused, update refreshes the
 * head-shot bonus. MissionEnded then uses those cached figures: it waits, and in one stretch
 * without further waits saves the status, shows the screens, reports and unlocks. The
 * isGameFinished flag set in that stretch stops any later ending early. Screens, traffic,
 * advertising and analytics are looked up at the moment of use and skipped when absent.
 */
#include "game/gameplay/game_controller.h"

#include "engine/automation/key_input.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/io/preferences.h"
#include "game/characters/criminal_tracking.h"
#include "game/characters/global_npc_holder.h"
#include "game/data/global_data_handler.h"
#include "game/data/level_model.h"
#include "game/gameplay/bullet_camera_control.h"
#include "game/gameplay/dev_switch.h"
#include "game/gameplay/fps_controller.h"
#include "game/gameplay/mission_screens.h"
#include "game/gameplay/sound_manager.h"
#include "game/gameplay/traffic_control.h"
#include "game/progression/global_game_controller.h"
#include "game/progression/unlock_notifying_handler.h"
#include "game/services/game_factory.h"
#include "game/services/service_manager.h"

namespace game {

namespace {

// The result is null when no loaded object has the type, so callers test it before use.
template <class T>
T* findInScenes() {
    return engine::Engine::current().findObjectOfType<T>();
}

using QuorvanePackage::GameFactory;

// The outside services are reached through the hub; without one (tools, tests) the reports are skipped.
void report(const std::string& eventName, const std::string& paramName, const std::string& value) {
    GameFactory* hub = GameFactory::registered();
    if (auto* analytics = hub ? hub->AnalyticsHandler() : nullptr) {
        analytics->ReportEvent(eventName, paramName, value);
    }
}

// Without a hub or a notice handler the notice is simply dropped. The unlock itself does not
// depend on it, because both callers store the unlock first.
void queueUnlockNotice(UnlockType type, const std::string& payload) {
    GameFactory* hub = GameFactory::registered();
    if (auto* notices = hub ? hub->UnlockNotifyingHandler<UnlockNotifyingHandler>() : nullptr) {
        notices->AddNotificationEvent(type, payload, NotificationObserverType::MISSIONS_MENU);
    }
}

QuorvanePackage::AdsHandler* ads() {
    GameFactory* hub = GameFactory::registered();
    return hub ? hub->AdsHandler() : nullptr;
}

}  // namespace

// Null covers two cases, no game-wide controller and a controller with no mission chosen, so
// callers need only one test.
std::shared_ptr<LevelMeta> GameController::selectedMission() {
    const GlobalGameController* controller = GlobalGameController::registered();
    return controller != nullptr ? controller->selectedLevel : nullptr;
}

bool GameController::isTutorialMission() {
    std::shared_ptr<LevelMeta> mission = selectedMission();
    return mission && mission->LevelInfo().isTutorialLevel;
}

std::string GameController::equippedWeaponKey() {
    return GlobalGameController::Instance()->equippedWeaponKey;
}

void GameController::awake() {
    currentLevelMeta = selectedMission();
    // The bullet camera may arrive with a scene loaded after this object wakes, so each load
    // repeats the search. The callback holds a checked reference instead of a bare pointer, and
    // onDestroy removes it by the stored number.
    m_sceneLoadedSubscription =
        engine::Engine::current().sceneLoaded.add([self = engine::Ref<GameController>(this)](engine::Scene&) {
            if (self) {
                self->findBulletCamera();
            }
        });
}

void GameController::onDestroy() {
    engine::Engine::current().sceneLoaded.remove(m_sceneLoadedSubscription);
}

// The reference is typed as the base component, which is why tmpCam() casts it back. When no
// camera is found the cast of null stays null, and the old reference is cleared.
void GameController::findBulletCamera() {
    m_tmpCam = dynamic_cast<engine::Component*>(findInScenes<BulletCameraControl>());
}

BulletCameraControl* GameController::tmpCam() const {
    return dynamic_cast<BulletCameraControl*>(m_tmpCam.get());
}

MissionScreens* GameController::uiConroller() const {
    return findInScenes<MissionScreens>();
}

void GameController::start() {
    // The start screen clears the pause when the player starts the mission.
    isPaused = true;
    SoundManager::Instance()->canPlayHurt = true;
    if (currentLevelMeta) {
        const LevelRewards rewards = currentLevelMeta->LevelRewards();
        levelReward = rewards.levelMoneyReward.value_or(0);
        goldReward = rewards.levelGoldReward.value_or(0);
    }
    fireDirection = glm::vec2(0.0f);
    if (currentLevelMeta) {
        report("LevelStarted", "MissionStarted", currentLevelMeta->LevelInfo().completeKey);
    }
    // Searches only if no scene load has already supplied the camera.
    if (!m_tmpCam) {
        findBulletCamera();
    }
}

void GameController::update() {
    // The bonus stands still during a pause, which includes the time before the player leaves the
    // start screen.
    if (!isPaused) {
        updateBonusScores();
    }
    // P is every player's pause key (the desktop presses the pause button with it), so the only
    // development key left is F, which loses the mission at once.
    if (DevSwitch::enabled() && engine::automation::KeyInput::getKeyDown("F")) {
        startRoutine(MissionEnded(false, kDevelopmentLossText));
    }
}

// The total is computed afresh from the head-shot count instead of being added to, so running it
// each frame cannot count a shot twice. With a reward of 50, three head shots give 150 however
// often this runs. A mission without a head-shot reward leaves the total as it was.
void GameController::updateBonusScores() {
    if (!currentLevelMeta) {
        return;
    }
    if (std::optional<std::int32_t> reward = currentLevelMeta->LevelRewards().headShotReward) {
        totalHeadshotScore = totalheadshotsTaken * *reward;
    }
}

// The flag flips first because stopGameThings and resumeGameThings pass it on to the characters.
// The time scale in force is stored on pausing and put back on resuming, so a scale of 0.5 returns
// as 0.5. The first call after start finds isPaused already true, so it resumes with prevTimeScale
// at its initial 1.
void GameController::pauseGameToggle() {
    isPaused = !isPaused;
    if (isPaused) {
        prevTimeScale = engine::Time::timeScale();
        engine::Time::setTimeScale(0.0f);
        stopGameThings();
    } else {
        engine::Time::setTimeScale(prevTimeScale);
        resumeGameThings();
    }
}

void GameController::stopGameThings() {
    if (auto* traffic = findInScenes<TrafficControl>()) {
        traffic->pauseAllCars();
    }
    if (GlobalNPCHolder* registry = GlobalNPCHolder::Instance()) {
        registry->togglePauseNPC(isPaused);
    }
}

void GameController::resumeGameThings() {
    if (auto* traffic = findInScenes<TrafficControl>()) {
        traffic->resumeAllCars();
    }
    if (GlobalNPCHolder* registry = GlobalNPCHolder::Instance()) {
        registry->togglePauseNPC(isPaused);
    }
}

engine::Routine GameController::inititateSlowMotion() {
    engine::Ref<GameController> self(this);
    isUnderSlowMotion = true;
    co_await engine::WaitForSeconds{static_cast<float>(slowMoTime)};
    if (self) {
        isUnderSlowMotion = false;
    }
}

// Nothing is changed here but the flag; Gun::fixedUpdate reads it each physics step and swaps the
// rifle's stability while it is set.
engine::Routine GameController::inititateNoReload() {
    engine::Ref<GameController> self(this);
    isUnderNoReload = true;
    co_await engine::WaitForSeconds{static_cast<float>(noReloadTime)};
    // The controller can be destroyed during the wait, so the reference is tested before the
    // member is written.
    if (self) {
        isUnderNoReload = false;
    }
}

engine::Routine GameController::MissionEnded(bool isPass, std::string descriptionText) {
    engine::Ref<GameController> self(this);
    // The camera shot belongs to a win only and starts before the wait, so it has these three
    // seconds to play.
    if (BulletCameraControl* camera = tmpCam(); camera != nullptr && isPass) {
        camera->ActionBullet(5000.0f);
    }
    co_await engine::WaitForSeconds{3.0f};
    if (!self) {
        co_return;
    }
    // The advertisement is tied to the first ending; a later one finds isGameFinished set and
    // skips it.
    if (QuorvanePackage::AdsHandler* adsHandler = ads();
        adsHandler != nullptr && adsHandler->IsInterstitialAvailable() && !isGameFinished) {
        adsHandler->ShowInterstitial();
    }
    SoundManager::Instance()->LevelEndSound(isPass ? LevelEndSound::LevelComplete
                                                   : LevelEndSound::LevelFailed);
    // A second ending (a citizen and the last criminal dying together) only sounds again.
    if (isGameFinished) {
        co_return;
    }
    CriminalTracking::Instance()->Reset();
    isGameWin = isPass;
    SaveMissionStatus(isPass ? 2 : 1);

    MissionScreens* screens = uiConroller();
    std::string parameter;
    if (isPass) {
        if (screens != nullptr) {
            screens->ShowMissionSuccessPopup();
            screens->ShowSharePopup();
        }
        // A roll below 30 out of a range of 100 asks for a rating, roughly three wins in ten, and
        // tutorial missions are exempt.
        const bool rateUs = engine::Random::range(0, 100) < 30;
        const bool tutorial = currentLevelMeta && currentLevelMeta->LevelInfo().isTutorialLevel;
        if (rateUs && !tutorial && screens != nullptr) {
            screens->ShowRateUsPopup();
        }
        if (screens != nullptr) {
            screens->InitEndScreen(true, descriptionText, levelReward, totalHeadshotScore, 0,
                                   std::to_string(goldReward));
        }
        // Only main missions form the chain that opens the next one. Other types open missions
        // solely through the key handled in UnlockLevelIfApplicable.
        if (currentLevelMeta && currentLevelMeta->LevelInfo().levelType == LevelTypeEnum::MainMissions) {
            GlobalDataHandler::Instance()->UnlockNextMission(*currentLevelMeta);
        }
        parameter = "MissionPassed";
    } else {
        if (screens != nullptr) {
            screens->InitEndScreen(false, descriptionText, 0, 0, 0, "0");
            screens->ShowMissionFailPopup();
        }
        parameter = "MissionFailed";
    }

    // An ending without a selected mission is still reported, with an empty key.
    const std::string levelKey = currentLevelMeta ? currentLevelMeta->LevelInfo().completeKey : "";
    report("LevelEnd", parameter, levelKey);
    HideGameUI();
    SoundManager::Instance()->canPlayHurt = false;
    isGameFinished = true;
    if (AnalyticService* standard = ServiceManager::Analytics()) {
        standard->StandardEventFire(isPass ? LevelState::Won : LevelState::Lost,
                                    engine::Engine::current().activeScene().name());
    }

    stopGameThings();
    // Both unlocks apply whatever the outcome.
    UnlockLevelIfApplicable();
    UnlockGunApplicable();

    GameFactory* hub = GameFactory::registered();
    if (auto* gameServices = hub ? hub->GameServicesHandler() : nullptr) {
        gameServices->ReportLeaderboardScore(engine::io::Preferences::shared().getInt("totalKills", 0),
                                             QuorvanePackage::GameServicesHandler::DefaultLeaderboardId(),
                                             {});
    }
}

void GameController::SaveMissionStatus(int isWin) {
    if (!currentLevelMeta) {
        return;
    }
    LevelModel model;
    // The number is cast without a check, so callers must pass a value that LevelLockState
    // defines; MissionEnded passes 2 for a win and 1 for a loss.
    model.status = static_cast<LevelLockState>(isWin);
    model.levelNumber = std::to_string(currentLevelMeta->LevelInfo().levelNumber);
    model.levelStars = "3";
    GlobalDataHandler::Instance()->SetMissionTypeLockStatus(*currentLevelMeta, model);
}

void GameController::UnlockLevelIfApplicable() {
    if (!currentLevelMeta) {
        return;
    }
    const std::optional<std::string> key = currentLevelMeta->LevelUnlocks().levelToUnlock;
    // A missing key and an empty key both mean that this mission opens nothing.
    if (!key || key->empty()) {
        return;
    }
    GlobalDataHandler* store = GlobalDataHandler::Instance();
    std::shared_ptr<LevelMeta> opened = store->getLevelForKey(*key);
    // A key that matches no known mission ends here, before anything is saved or announced.
    if (!opened) {
        return;
    }
    LevelModel model;
    model.status = LevelLockState::Unlocked;
    model.levelNumber = std::to_string(opened->LevelInfo().levelNumber);
    model.levelStars = "0";
    store->SetMissionTypeLockStatus(*opened, model);
    queueUnlockNotice(UnlockType::MISSION_TYPE, opened->LevelInfo().levelName);
}

void GameController::UnlockGunApplicable() {
    if (!currentLevelMeta) {
        return;
    }
    const std::optional<std::string> gun = currentLevelMeta->LevelUnlocks().gunToUnlock;
    if (!gun || gun->empty()) {
        return;
    }
    GlobalDataHandler::Instance()->BuyThisWeapon(*gun);
    queueUnlockNotice(UnlockType::WEAPON, *gun);
}

void GameController::HideGameUI() {
    if (MissionScreens* screens = uiConroller()) {
        screens->HideIngameUI();
    }
    if (engine::GameObject* scope = engine::Engine::current().find("ScopeCanvas")) {
        scope->setActive(false);
    }
    // Gun::updateSensitivity derives its multipliers from these two values, so they fall to zero
    // as well on the following frames.
    if (auto* aim = findInScenes<FPSController>()) {
        aim->sensitivityX = 0.0f;
        aim->sensitivityY = 0.0f;
    }
}

}  // namespace game
