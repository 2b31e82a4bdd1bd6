#include "game/gameplay/register_gameplay_components.h"

#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/automation/singletons.h"
#include "engine/content/asset_ref.h"
#include "engine/content/component_registry.h"
#include "engine/content/resources.h"
#include "game/gameplay/easy_touch_input_controller.h"
#include "game/gameplay/fps_controller.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/gun.h"
#include "game/gameplay/gun_handdle.h"
#include "game/gameplay/gun_values.h"
#include "game/gameplay/gun_visual_upgrader.h"
#include "game/gameplay/light_map_handler.h"
#include "game/gameplay/player_handler.h"
#include "game/gameplay/register_shot_components.h"
#include "game/gameplay/registry_mission_characters.h"
#include "game/gameplay/shooting_combat_link.h"
#include "game/gameplay/shooting_mission_link.h"
#include "game/gameplay/sound_manager.h"

namespace game {

namespace {

using engine::content::AssetRef;
using Sound = std::shared_ptr<const engine::audio::AudioClip>;

// A sound clip field, written as its resource path.
template <class T>
auto soundSetter(Sound T::*member) {
    return [member](T& t, AssetRef ref) {
        t.*member =
            ref.empty() ? nullptr : engine::content::Resources::load<engine::audio::AudioClip>(ref.path);
    };
}
template <class T>
auto soundGetter(Sound T::*member) {
    return [member](const T& t) { return AssetRef{t.*member ? (t.*member)->resourcePath() : ""}; };
}

void registerMission(engine::content::ComponentRegistry& registry) {
    registry.type<GameController>("GameController")
        .field("slowMoTime", &GameController::slowMoTime)
        .field("noReloadTime", &GameController::noReloadTime)
        .field("totalheadshotsTaken", &GameController::totalheadshotsTaken)
        .field("totalHeadshotScore", &GameController::totalHeadshotScore)
        .field("levelReward", &GameController::levelReward)
        .field("goldReward", &GameController::goldReward)
        .field("isPaused", &GameController::isPaused)
        .field("isUnderSlowMotion", &GameController::isUnderSlowMotion)
        .field("isUnderNoReload", &GameController::isUnderNoReload)
        .field("isGameFinished", &GameController::isGameFinished)
        .field("isGameWin", &GameController::isGameWin)
        .field("fireDirection", &GameController::fireDirection)
        .field("prevTimeScale", &GameController::prevTimeScale)
        .method("pauseGameToggle", &GameController::pauseGameToggle)
        .method("stopGameThings", &GameController::stopGameThings)
        .method("resumeGameThings", &GameController::resumeGameThings)
        .method("updateBonusScores", &GameController::updateBonusScores)
        .method("SaveMissionStatus", &GameController::SaveMissionStatus)
        .method("UnlockLevelIfApplicable", &GameController::UnlockLevelIfApplicable)
        .method("UnlockGunApplicable", &GameController::UnlockGunApplicable)
        .method("HideGameUI", &GameController::HideGameUI)
        .method("MissionEnded",
                [](GameController& c, bool isPass, std::string text) {
                    c.startRoutine(c.MissionEnded(isPass, std::move(text)));
                })
        .method("inititateSlowMotion", [](GameController& c) { c.startRoutine(c.inititateSlowMotion()); })
        .method("inititateNoReload", [](GameController& c) { c.startRoutine(c.inititateNoReload()); })
        .method("levelKey", [](GameController& c) {
            return c.currentLevelMeta ? c.currentLevelMeta->LevelInfo().completeKey : std::string();
        });
    registry.type<PlayerHandler>("PlayerHandler")
        .field("maxHP", &PlayerHandler::maxHP)
        .field("HP", &PlayerHandler::HP)
        .field("recoverSpeed", &PlayerHandler::recoverSpeed)
        .field("alreadyShowedMsg", &PlayerHandler::alreadyShowedMsg)
        .method("Damage", &PlayerHandler::Damage);
    registry.type<LightMapHandler>("LightMapHandler")
        .field("CubeMaps", &LightMapHandler::CubeMaps)
        .field("SkyBoxes", &LightMapHandler::SkyBoxes)
        .method("matchSky", &LightMapHandler::matchSky)
        .method("currentCubeMap", &LightMapHandler::currentCubeMap);
}

void registerRifle(engine::content::ComponentRegistry& registry) {
    registry.type<Gun>("Gun")
        .field("damage", &Gun::damage)
        .field("range", &Gun::range)
        .field("reloadTime", &Gun::reloadTime)
        .field("stability", &Gun::stability)
        .field("maxZoomValue", &Gun::maxZoomValue)
        .field("Active", &Gun::Active)
        .field("Bullets", &Gun::Bullets)
        .field("LifeTimeBullet", &Gun::LifeTimeBullet)
        .field("Shell", &Gun::Shell)
        .field("ShellSpawn", &Gun::ShellSpawn)
        .field("NormalCamera", &Gun::NormalCamera)
        .field("FireRate", &Gun::FireRate)
        .field("KickPower", &Gun::KickPower)
        .field("ZoomFOVLists", &Gun::ZoomFOVLists)
        .field("IndexZoom", &Gun::IndexZoom)
        .field("CooldownTime", &Gun::CooldownTime)
        .field("BoltTime", &Gun::BoltTime)
        .field("CrosshairImg", &Gun::CrosshairImg)
        .field("HideGunWhileZooming", &Gun::HideGunWhileZooming)
        .field("SoundGunFire", soundSetter(&Gun::SoundGunFire), soundGetter(&Gun::SoundGunFire))
        .field("SoundBoltEnd", soundSetter(&Gun::SoundBoltEnd), soundGetter(&Gun::SoundBoltEnd))
        .field("SoundBoltStart", soundSetter(&Gun::SoundBoltStart), soundGetter(&Gun::SoundBoltStart))
        .field("SoundReloadStart", soundSetter(&Gun::SoundReloadStart), soundGetter(&Gun::SoundReloadStart))
        .field("SoundReloadEnd", soundSetter(&Gun::SoundReloadEnd), soundGetter(&Gun::SoundReloadEnd))
        .field("MouseSensitive", &Gun::MouseSensitive)
        .field("Zooming", &Gun::Zooming)
        .field("SemiAuto", &Gun::SemiAuto)
        .field("InfinityAmmo", &Gun::InfinityAmmo)
        .field("BulletNum", &Gun::BulletNum)
        .field("Clip", &Gun::Clip)
        .field("ClipSize", &Gun::ClipSize)
        .field("AmmoIn", &Gun::AmmoIn)
        .field("AmmoPack", &Gun::AmmoPack)
        .field("MouseSensitiveZoom", &Gun::MouseSensitiveZoom)
        .field("boltout", &Gun::boltout)
        .field("timefire", &Gun::timefire)
        .field("gunState", &Gun::gunState)
        .field("audiosource", &Gun::audiosource)
        .field("fovTemp", &Gun::fovTemp)
        .field("IdlePose", &Gun::IdlePose)
        .field("ShootPose", &Gun::ShootPose)
        .field("ReloadPose", &Gun::ReloadPose)
        .field("BoltPose", &Gun::BoltPose)
        .field("animation", &Gun::animation)
        .field("timeToShowScope", &Gun::timeToShowScope)
        .field("defaultTimeTSC", &Gun::defaultTimeTSC)
        .field("canReduceTSC", &Gun::canReduceTSC)
        .field("canUpdateZoomVars", &Gun::canUpdateZoomVars)
        .field("isZooming", &Gun::isZooming)
        .method("Shoot", &Gun::Shoot)
        .method("Reload", &Gun::Reload)
        .method("changeZoom", &Gun::changeZoom)
        .method("SetActive", &Gun::SetActive)
        .method("drawsHipCrosshair", &Gun::drawsHipCrosshair)
        .method("currentClip", &Gun::currentClip);
    registry.type<GunValues>("GunValues")
        .field("gunKey", &GunValues::gunKey)
        .field("isWeaponReady", &GunValues::isWeaponReady)
        .field("myGun", &GunValues::myGun)
        .method("updateWeaponValues", &GunValues::updateWeaponValues);
    registry.type<GunHanddle>("GunHanddle")
        .field("FPScamera", &GunHanddle::FPScamera)
        .field("Guns", &GunHanddle::Guns)
        .field("GunIndex", &GunHanddle::GunIndex)
        .field("CurrentGun", &GunHanddle::CurrentGun)
        .field("currentDistanceToThings", &GunHanddle::currentDistanceToThings)
        .method("Shoot", &GunHanddle::Shoot)
        .method("Zoom", &GunHanddle::Zoom)
        .method("ZoomDirectAssign", &GunHanddle::ZoomDirectAssign)
        .method("incrementZoom", &GunHanddle::incrementZoom)
        .method("decrementZoom", &GunHanddle::decrementZoom)
        .method("Reload", &GunHanddle::Reload)
        .method("HoldBreath", &GunHanddle::HoldBreath)
        .method("SwitchGun", [](GunHanddle& h, int index) { h.SwitchGun(index); })
        .method("SwitchToNextGun", [](GunHanddle& h) { h.SwitchGun(); })
        .method("ApplyReloadingEffect", &GunHanddle::ApplyReloadingEffect)
        .method("playerCurrentDmg", [](GunHanddle&) { return GunHanddle::playerCurrentDmg; });
    registry.type<FPSController>("FPSController")
        .field("sensitivityX", &FPSController::sensitivityX)
        .field("sensitivityY", &FPSController::sensitivityY)
        .field("sensitivityXMult", &FPSController::sensitivityXMult)
        .field("sensitivityYMult", &FPSController::sensitivityYMult)
        .field("minimumX", &FPSController::minimumX)
        .field("maximumX", &FPSController::maximumX)
        .field("minimumY", &FPSController::minimumY)
        .field("maximumY", &FPSController::maximumY)
        .field("delayMouse", &FPSController::delayMouse)
        .field("aimWander", &FPSController::aimWander)
        .field("noiseX", &FPSController::noiseX)
        .field("noiseY", &FPSController::noiseY)
        .field("generalBreathingReduction", &FPSController::generalBreathingReduction)
        .field("zoomStability", &FPSController::zoomStability)
        .field("breathHolderVal", &FPSController::breathHolderVal)
        .field("breathHolderValtarget", &FPSController::breathHolderValtarget)
        .field("motor", &FPSController::motor)
        .field("FPSCamera", &FPSController::FPSCamera)
        .field("FPSmain", &FPSController::FPSmain)
        .field("GunView", &FPSController::GunView)
        .field("rotationX", &FPSController::rotationX)
        .field("rotationY", &FPSController::rotationY)
        .field("rotationXtemp", &FPSController::rotationXtemp)
        .field("rotationYtemp", &FPSController::rotationYtemp)
        .field("stunY", &FPSController::stunY)
        .field("mouseDirection", &FPSController::mouseDirection)
        .field("direction", &FPSController::direction)
        .field("rotationDif", &FPSController::rotationDif)
        .field("noisedeltaX", &FPSController::noisedeltaX)
        .field("noisedeltaY", &FPSController::noisedeltaY)
        .field("Noise", &FPSController::setNoise, &FPSController::Noise)
        .method("ChangeStablity", &FPSController::ChangeStablity)
        .method("Holdbreath", &FPSController::Holdbreath)
        .method("Stun", &FPSController::Stun)
        .method("HideGun", &FPSController::HideGun)
        .method("Aim", &FPSController::Aim)
        .method("Move", &FPSController::Move)
        .method("Jump", &FPSController::Jump)
        .method("Boost", &FPSController::Boost);
    registry.type<GunVisualUpgrader>("GunVisualUpgrader")
        .field("scopeUpgrades", &GunVisualUpgrader::scopeUpgrades)
        .field("muzzleUpgrades", &GunVisualUpgrader::muzzleUpgrades)
        .field("magazineUpgrades", &GunVisualUpgrader::magazineUpgrades)
        .field("gunKey", &GunVisualUpgrader::gunKey)
        .method("updateWeaponLookWithUpdateNumbers", &GunVisualUpgrader::updateWeaponLookWithUpdateNumbers)
        .method("UpgradeName", [](GunVisualUpgrader&, int upgradeNumber) {
            return GunVisualUpgrader::UpgradeName(upgradeNumber);
        });
}

void registerScopeControls(engine::content::ComponentRegistry& registry) {
    using C = EasyTouchInputController;
    registry.type<C>("EasyTouchInputController")
        .field("zoomSlider", &C::zoomSlider)
        .field("zoomNegative", &C::zoomNegative)
        .field("zoomPositive", &C::zoomPositive)
        .field("distance", &C::distance)
        .field("sliderButton", &C::sliderButton)
        .field("zoomsliderText", &C::zoomsliderText)
        .field("currentDistanceLabel", &C::currentDistanceLabel)
        .field("ammoNumber", &C::ammoNumber)
        .field("windNumberPos", &C::windNumberPos)
        .field("windNumberNeg", &C::windNumberNeg)
        .field("positiveSideZoomNumbers", &C::positiveSideZoomNumbers)
        .field("negativeSideZoomNumbers", &C::negativeSideZoomNumbers)
        .field("aimBarsWind", &C::aimBarsWind)
        .field("distanceTexts", &C::distanceTexts)
        .field("aimBarsDistance", &C::aimBarsDistance)
        .field("isReloading", &C::isReloading)
        .field("zoomNumbers", &C::zoomNumbers)
        .field("distanceNumbers", &C::distanceNumbers)
        .field("zoomScope", &C::zoomScope)
        .field("crossHair", &C::crossHair)
        .field("zoomScopeSprite", &C::zoomScopeSprite)
        .field("aimSpeed", &C::aimSpeed)
        .field("gunHanddle", &C::gunHanddle)
        .field("FPSmotor", &C::FPSmotor)
        .field("aimdir", &C::aimdir)
        .field("touchdir", &C::touchdir)
        .field("originalGridSpacing", &C::originalGridSpacing)
        .field("minimumGridSpacing", &C::minimumGridSpacing)
        .field("spotter", &C::spotter)
        .field("stable", &C::stable)
        .field("fpsCamera", &C::fpsCamera)
        .field("aimPad", &C::aimPad)
        .field("moveStick", &C::moveStick)
        .field("shootButton", &C::shootButton)
        .field("zoomButton", &C::zoomButton)
        .field("switchGunButton", &C::switchGunButton)
        .field("jumpButton", &C::jumpButton)
        .field("spotterButton", &C::spotterButton)
        .field("slowMotionButton", &C::slowMotionButton)
        .field("stableButton", &C::stableButton)
        .field("infoButton", &C::infoButton)
        .method("AimDirectionDragged", &C::AimDirectionDragged)
        .method("AimDirectionTouchLifted", &C::AimDirectionTouchLifted)
        .method("MoveDirectionDragged", &C::MoveDirectionDragged)
        .method("MoveDirectionTouchLifted", &C::MoveDirectionTouchLifted)
        .method("ZoomButtonPressed", &C::ZoomButtonPressed)
        .method("ShootButtonPressed", &C::ShootButtonPressed)
        .method("switchGunPressed", &C::switchGunPressed)
        .method("sliderValueChanged", &C::sliderValueChanged)
        .method("JumpButtonPressed", &C::JumpButtonPressed)
        .method("nightVisionButtonPressed", &C::nightVisionButtonPressed)
        .method("slowMotionButtonPressed", &C::slowMotionButtonPressed)
        .method("fastReloadButtonPressed", &C::fastReloadButtonPressed)
        .method("InfoButtonPressed", &C::InfoButtonPressed)
        .method("showZoomScope", &C::showZoomScope)
        .method("GetMeBulletFiringPoint", &C::GetMeBulletFiringPoint)
        .method("isZoomAtStep", &C::isZoomAtStep);
}

void registerSound(engine::content::ComponentRegistry& registry) {
    registry.enumeration<LevelEndSound>("LevelEndSound", {{"LevelComplete", LevelEndSound::LevelComplete},
                                                          {"LevelFailed", LevelEndSound::LevelFailed}});
    registry.enumeration<SoundManager::SoundState>("SoundState",
                                                   {{"MainMenu", SoundManager::SoundState::MainMenu},
                                                    {"InGame", SoundManager::SoundState::InGame},
                                                    {"NULL_STATE", SoundManager::SoundState::NULL_STATE}});
    registry.type<SoundManager>("SoundManager")
        .field("efxSource", &SoundManager::efxSource)
        .field("musicSource", &SoundManager::musicSource)
        .field("extraFxSource", &SoundManager::extraFxSource)
        .field("HurtSource", &SoundManager::HurtSource)
        .field("citizenScreamSound", &SoundManager::citizenScreamSound)
        .field("canPlayHurt", &SoundManager::canPlayHurt)
        .field("timer", &SoundManager::timer)
        .method("soundState", [](SoundManager&) { return SoundManager::soundState; })
        .method("isPlaying", [](SoundManager&) { return SoundManager::isPlaying; })
        .method("PlayHeadShot", &SoundManager::PlayHeadShot)
        .method("PlayHurtSound", &SoundManager::PlayHurtSound)
        .method("PlayScreamingSound", &SoundManager::PlayScreamingSound)
        .method("playCarHit", &SoundManager::playCarHit)
        .method("LevelEndSound", [](SoundManager& s, LevelEndSound kind) { s.LevelEndSound(kind); })
        .method("StopLevelEndSound", &SoundManager::StopLevelEndSound)
        .method("StopPlayingAll", &SoundManager::StopPlayingAll)
        .method("isDrivingLevel", &SoundManager::isDrivingLevel);
}

}  // namespace

void registerGameplayComponents(engine::content::ComponentRegistry& registry) {
    if (registry.find("GameController") != nullptr) {
        return;
    }
    registerShotComponents(registry);
    registerSound(registry);
    registerMission(registry);
    registerRifle(registry);
    registerScopeControls(registry);
    engine::automation::Singletons::expose<GameController>("GameController");
    engine::automation::Singletons::expose<EasyTouchInputController>("EasyTouchInputController");
    engine::automation::Singletons::expose<SoundManager>("SoundManager");
    MissionLink::install(std::make_unique<ShootingMissionLink>());
    MissionCharacters::install(std::make_unique<RegistryMissionCharacters>());
    CombatLink::install(std::make_unique<ShootingCombatLink>());
}

}  // namespace game
