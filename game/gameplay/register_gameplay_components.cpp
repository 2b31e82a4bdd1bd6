/*
 * Describes the components of the shooting mission to the component registry: the name of each
 * type, its fields and the operations that can be called on it. The public function only hands
 * addGameplay to the registry; addGameplay then runs the shot, sound, mission, rifle and aiming
 * groups, exposes three singletons and installs three links. Members are mostly listed directly,
 * while small lambdas cover what a plain list cannot express, such as static values, a call with a
 * choice of arguments or a computed result. The lists are kept by hand, so a new member stays
 * unknown to the registry until it is added here.
 */
#include "game/gameplay/register_gameplay_components.h"

#include <string>

#include "engine/automation/singletons.h"
#include "engine/content/component_registry.h"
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

using engine::content::ComponentRegistry;

// Registers the mission controller, the player's health and the light map handler. The lists name
// real class members, so an odd spelling such as inititateSlowMotion has to match the class
// exactly or the code does not compile.
void addMission(ComponentRegistry& registry) {
    registry.type<GameController>("GameController")
        .fields(ENGINE_MEMBERS(GameController, slowMoTime, noReloadTime, totalheadshotsTaken,
                               totalHeadshotScore, levelReward, goldReward, isPaused, isUnderSlowMotion,
                               isUnderNoReload, isGameFinished, isGameWin, fireDirection, prevTimeScale))
        .methods(ENGINE_MEMBERS(GameController, pauseGameToggle, stopGameThings, resumeGameThings,
                                updateBonusScores, SaveMissionStatus, UnlockLevelIfApplicable,
                                UnlockGunApplicable, HideGameUI))
        .routines(ENGINE_MEMBERS(GameController, MissionEnded, inititateSlowMotion, inititateNoReload))
        .method("levelKey", [](GameController& c) {
            // The key is read from the current level's data at each call. With no current level
            // the answer is an empty string, which avoids going through a null pointer.
            return c.currentLevelMeta ? c.currentLevelMeta->LevelInfo().completeKey : std::string();
        });
    registry.type<PlayerHandler>("PlayerHandler")
        .fields(ENGINE_MEMBERS(PlayerHandler, maxHP, HP, recoverSpeed, alreadyShowedMsg))
        .methods(ENGINE_MEMBERS(PlayerHandler, Damage));
    registry.type<LightMapHandler>("LightMapHandler")
        .fields(ENGINE_MEMBERS(LightMapHandler, CubeMaps, SkyBoxes))
        .methods(ENGINE_MEMBERS(LightMapHandler, matchSky, currentCubeMap));
}

// Registers the rifle itself, its values, the holder that switches between guns and the visual
// upgrades. Only the last two need lambdas.
void addRifle(ComponentRegistry& registry) {
    registry.type<Gun>("Gun")
        .fields(ENGINE_MEMBERS(
            Gun, damage, range, reloadTime, stability, maxZoomValue, Active, Bullets, LifeTimeBullet, Shell,
            ShellSpawn, NormalCamera, FireRate, KickPower, ZoomFOVLists, IndexZoom, CooldownTime, BoltTime,
            CrosshairImg, HideGunWhileZooming, SoundGunFire, SoundBoltEnd, SoundBoltStart, SoundReloadStart,
            SoundReloadEnd, MouseSensitive, Zooming, SemiAuto, InfinityAmmo, BulletNum, Clip, ClipSize,
            AmmoIn, AmmoPack, MouseSensitiveZoom, boltout, timefire, gunState, audiosource, fovTemp, IdlePose,
            ShootPose, ReloadPose, BoltPose, animation, timeToShowScope, defaultTimeTSC, canReduceTSC,
            canUpdateZoomVars, isZooming))
        .methods(ENGINE_MEMBERS(Gun, Shoot, Reload, changeZoom, SetActive, drawsHipCrosshair, currentClip));
    registry.type<GunValues>("GunValues")
        .fields(ENGINE_MEMBERS(GunValues, gunKey, isWeaponReady, myGun))
        .methods(ENGINE_MEMBERS(GunValues, updateWeaponValues));
    // SwitchGun can be called with an index or with nothing, and the two lambdas give these calls
    // separate names: SwitchGun for a chosen index, SwitchToNextGun for the call without one.
    // playerCurrentDmg is read from the class and not from the object, so every holder reports the
    // same value.
    registry.type<GunHanddle>("GunHanddle")
        .fields(ENGINE_MEMBERS(GunHanddle, FPScamera, Guns, GunIndex, CurrentGun, currentDistanceToThings))
        .methods(ENGINE_MEMBERS(GunHanddle, Shoot, Zoom, ZoomDirectAssign, incrementZoom, decrementZoom,
                                Reload, HoldBreath))
        .method("SwitchGun", [](GunHanddle& h, int index) { h.SwitchGun(index); })
        .method("SwitchToNextGun", [](GunHanddle& h) { h.SwitchGun(); })
        .methods(ENGINE_MEMBERS(GunHanddle, ApplyReloadingEffect))
        .method("playerCurrentDmg", [](GunHanddle&) { return GunHanddle::playerCurrentDmg; });
    registry.type<GunVisualUpgrader>("GunVisualUpgrader")
        .fields(ENGINE_MEMBERS(GunVisualUpgrader, scopeUpgrades, muzzleUpgrades, magazineUpgrades, gunKey))
        .methods(ENGINE_MEMBERS(GunVisualUpgrader, updateWeaponLookWithUpdateNumbers))
        .method("UpgradeName", [](GunVisualUpgrader&, int upgradeNumber) {
            // UpgradeName belongs to the class, so the object passed in is ignored and only the
            // upgrade number matters.
            return GunVisualUpgrader::UpgradeName(upgradeNumber);
        });
}

void addAiming(ComponentRegistry& registry) {
    // Noise is registered through properties, apart from the plain fields, so it does not belong
    // in the field list above it.
    registry.type<FPSController>("FPSController")
        .fields(ENGINE_MEMBERS(FPSController, sensitivityX, sensitivityY, sensitivityXMult, sensitivityYMult,
                               minimumX, maximumX, minimumY, maximumY, delayMouse, aimWander, noiseX, noiseY,
                               generalBreathingReduction, zoomStability, breathHolderVal,
                               breathHolderValtarget, motor, FPSCamera, FPSmain, GunView, rotationX,
                               rotationY, rotationXtemp, rotationYtemp, stunY, mouseDirection, direction,
                               rotationDif, noisedeltaX, noisedeltaY))
        .properties(ENGINE_PROPERTIES(FPSController, (Noise, Noise)))
        .methods(
            ENGINE_MEMBERS(FPSController, ChangeStablity, Holdbreath, Stun, HideGun, Aim, Move, Jump, Boost));
    using C = EasyTouchInputController;
    // The alias only shortens the lists; the registered name is the string. The press and drag
    // handlers are listed as methods so that the automation driver can call them by name, without
    // going through the buttons on the screen.
    registry.type<C>("EasyTouchInputController")
        .fields(ENGINE_MEMBERS(C, zoomSlider, zoomNegative, zoomPositive, distance, sliderButton,
                               zoomsliderText, currentDistanceLabel, ammoNumber, windNumberPos, windNumberNeg,
                               positiveSideZoomNumbers, negativeSideZoomNumbers, aimBarsWind, distanceTexts,
                               aimBarsDistance, isReloading, zoomNumbers, distanceNumbers, zoomScope,
                               crossHair, zoomScopeSprite, aimSpeed, gunHanddle, FPSmotor, aimdir, touchdir,
                               originalGridSpacing, minimumGridSpacing, spotter, stable, fpsCamera, aimPad, moveStick,
                               shootButton, zoomButton, switchGunButton, jumpButton, spotterButton,
                               slowMotionButton, stableButton, infoButton))
        .methods(ENGINE_MEMBERS(C, AimDirectionDragged, AimDirectionTouchLifted, MoveDirectionDragged,
                                MoveDirectionTouchLifted, ZoomButtonPressed, ShootButtonPressed,
                                switchGunPressed, sliderValueChanged, JumpButtonPressed,
                                nightVisionButtonPressed, slowMotionButtonPressed, fastReloadButtonPressed,
                                InfoButtonPressed, showZoomScope, GetMeBulletFiringPoint, isZoomAtStep));
}

void addSound(ComponentRegistry& registry) {
    // Both enumerations are registered ahead of SoundManager, whose LevelEndSound operation takes
    // a value of this one.
    registry.enumeration<LevelEndSound>("LevelEndSound",
                                        ENGINE_ENUMERATORS(LevelEndSound, LevelComplete, LevelFailed));
    // Nested in SoundManager, but registered under its short name, so no other enumeration should
    // use that name.
    registry.enumeration<SoundManager::SoundState>(
        "SoundState", ENGINE_ENUMERATORS(SoundManager::SoundState, MainMenu, InGame, NULL_STATE));
    // soundState and isPlaying are static, so they are offered as operations that ignore the
    // object, not as fields. LevelEndSound names both an enumeration and a method: in the lambda
    // the parameter type is the enumeration and the call on the object is the method. musicPlaying
    // answers false when there is no music source, so it can be asked at any time.
    registry.type<SoundManager>("SoundManager")
        .fields(ENGINE_MEMBERS(SoundManager, efxSource, musicSource, extraFxSource, HurtSource,
                               citizenScreamSound, canPlayHurt, timer))
        .method("soundState", [](SoundManager&) { return SoundManager::soundState; })
        .method("isPlaying", [](SoundManager&) { return SoundManager::isPlaying; })
        .methods(ENGINE_MEMBERS(SoundManager, PlayHeadShot, PlayHurtSound, PlayScreamingSound, playCarHit))
        .method("LevelEndSound", [](SoundManager& s, LevelEndSound kind) { s.LevelEndSound(kind); })
        .methods(ENGINE_MEMBERS(SoundManager, StopLevelEndSound, StopPlayingAll, isDrivingLevel))
        .method("musicPlaying", [](SoundManager& s) { return s.musicSource && s.musicSource->isPlaying(); });
}

// Carries out the whole registration when the registry includes it. The component groups come
// first, then the singletons, then the links.
void addGameplay(ComponentRegistry& registry) {
    registerShotComponents(registry);
    addSound(registry);
    addMission(registry);
    addRifle(registry);
    addAiming(registry);
    // The names given here are plain strings, separate from those used in the type registrations;
    // when one of these classes is renamed, both places need the change.
    engine::automation::Singletons::expose<GameController>("GameController");
    engine::automation::Singletons::expose<EasyTouchInputController>("EasyTouchInputController");
    engine::automation::Singletons::expose<SoundManager>("SoundManager");
    // Each link is handed over as a unique pointer, so ownership passes to the receiver. The three
    // installs take no registry: they act on the whole program, and including this group in a
    // second registry would install new links again.
    MissionLink::install(std::make_unique<ShootingMissionLink>());
    MissionCharacters::install(std::make_unique<RegistryMissionCharacters>());
    CombatLink::install(std::make_unique<ShootingCombatLink>());
}

}  // namespace

void registerGameplayComponents(ComponentRegistry& registry) {
    // Passes the function itself and does not call it. Nothing here guards against a repeated
    // call; that is left to include.
    registry.include(&addGameplay);
}

}  // namespace game
