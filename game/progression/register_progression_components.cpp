/*
 * Describes the progression types to the component registry by name, with their enumerations,
 * fields and methods, and exposes the single instances to automation under fixed names. Where a
 * plain member would not do, a lambda adapts it: it turns an output argument into a result,
 * converts a state to and from its name, or sends a write through the controller's own setters.
 * Registration starts at registerProgressionComponents, which passes one function that runs the
 * smaller groups in order. Separately, installProgressionServices supplies the unlock handler and
 * the reward sink to the services code through callbacks.
 */
#include "game/progression/register_progression_components.h"

#include <string>
#include <vector>

#include "engine/automation/singletons.h"
#include "engine/content/component_registry.h"
#include "game/data/global_data_handler.h"
#include "game/data/level_model.h"
#include "game/data/saturating.h"
#include "game/progression/daily_reward_ui.h"
#include "game/progression/daily_reward_ui_handler.h"
#include "game/progression/daily_reward_user_interface.h"
#include "game/progression/global_energy_handler.h"
#include "game/progression/global_game_controller.h"
#include "game/progression/intro_scene_ui_controller.h"
#include "game/progression/reward_codecs.h"
#include "game/progression/rewards_meta.h"
#include "game/progression/time_checker.h"
#include "game/progression/treasure_chest_controller.h"
#include "game/progression/treasure_chest_meta_data.h"
#include "game/progression/treasure_chest_view.h"
#include "game/progression/unlock_notifying_handler.h"
#include "game/services/game_factory.h"
#include "game/services/reward_sink.h"

namespace game {

namespace {

using engine::automation::Singletons;
using engine::content::ComponentRegistry;
using TreasureChest::TreasureChestController;
using TreasureChest::TreasureChestView;
using TreasureChest::TreasureStatus;
using TreasureChest::UiState;

// The enumerators are listed by hand, so a value added to one of these types has to be added here
// as well before it can be used by name.
void addEnums(ComponentRegistry& registry) {
    registry.enumeration<UnlockType>(
        "UnlockType", ENGINE_ENUMERATORS(UnlockType, MISSION_TYPE, WEAPON, CAR, WEAPON_UPGRADE, CAR_REPAIR));
    registry.enumeration<NotificationObserverType>(
        "NotificationObserverType",
        ENGINE_ENUMERATORS(NotificationObserverType, MAIN_MENU, MISSIONS_MENU, GARAGE_MENU, WEAPONS_MENU));
    registry.enumeration<DailyRewardState>(
        "DailyRewardState", ENGINE_ENUMERATORS(DailyRewardState, UNCLAIMED, UNCLAIMED_UNAVAILABLE, CLAIMED));
    registry.enumeration<DailyRewardType>("DailyRewardType",
                                          ENGINE_ENUMERATORS(DailyRewardType, Gold, Money));
    registry.enumeration<UiState>("UiState", ENGINE_ENUMERATORS(UiState, ShowingChest, ShowingProgress));
}

void addDataStore(ComponentRegistry& registry) {
    // The store is the data engineer's; it is registered here because the intro scene holds it.
    registry.type<GlobalDataHandler>("GlobalDataHandler")
        .fields(ENGINE_MEMBERS(GlobalDataHandler, loadingBarValue, isReady))
        .methods(ENGINE_MEMBERS(GlobalDataHandler, GetCurrentEnergy, getEnergyTimer, SaveGameState, GetCarHealth,
                                SaveCarHealth))
        .method("GetUpgradeState", [](GlobalDataHandler& d, std::string weapon, std::string code) {
            // The store hands the level back through a reference argument; the lambda turns that
            // into a return value. Starting at 0 gives a defined answer even if the argument is
            // left untouched.
            int level = 0;
            d.GetUpgradeState(weapon, code, level);
            return level;
        })
        // A mission's saved state by name ("Locked", "Unlocked", "Cleared"), for scripts that check or
        // set up progress.
        .method("levelStatus",
                [](GlobalDataHandler& d, std::string key) {
                    // Only the two higher states are asked for. A key for which neither test holds
                    // is reported as Locked.
                    for (LevelLockState state : {LevelLockState::Cleared, LevelLockState::Unlocked}) {
                        if (d.IsLevelStatusEqualTo(key, state)) {
                            return std::string(levelLockStateName(state));
                        }
                    }
                    return std::string(levelLockStateName(LevelLockState::Locked));
                })
        .method("setLevelStatus", [](GlobalDataHandler& d, std::string key, std::string name) {
            // Resolves the key first, because the store's setter takes the mission itself. With no
            // mission for the key, the call returns false and writes nothing.
            const std::shared_ptr<LevelMeta> level = d.getLevelForKey(key);
            if (!level) {
                return false;
            }
            LevelModel model;
            // Turns the name back into a state by comparing it with the names levelLockStateName
            // gives, the same ones levelStatus returns, so a value read there can be passed in
            // here.
            for (LevelLockState state :
                 {LevelLockState::Locked, LevelLockState::Unlocked, LevelLockState::Cleared}) {
                if (levelLockStateName(state) == name) {
                    model.status = state;
                }
            }
            model.levelNumber = std::to_string(level->LevelInfo().levelNumber);
            // The model carries the stars and the level number as text. The star count written is
            // 3 whichever state is asked for.
            model.levelStars = "3";
            d.SetMissionTypeLockStatus(*level, model);
            return true;
        });
    Singletons::expose<GlobalDataHandler>("GlobalDataHandler");
}

// Brings a figure the controller only ever adds to up or down to `value`; a move across more than the
// 32-bit range takes two amounts.
void addUntil(GlobalGameController& controller, std::int32_t value,
              std::int32_t (GlobalGameController::*get)() const,
              void (GlobalGameController::*add)(std::int32_t)) {
    // Adds the difference between the target and the current figure. From 100 to 250 one step adds
    // 150 and the loop ends. From -2000000000 to 2000000000 the difference of 4000000000 is cut to
    // 2147483647, which gives 147483647, and the second step adds the remaining 1852516353. A
    // figure already at the target causes no call, and so no save.
    for (int step = 0; step < 2 && (controller.*get)() != value; ++step) {
        (controller.*add)(saturatingSubtract(value, (controller.*get)()));
    }
}

void addController(ComponentRegistry& registry) {
    using C = GlobalGameController;
    // Writing a currency, the energy or the experience here runs the controller's setter, so it is
    // saved and, for experience, the level is recomputed. The power-up counts and equipped keys
    // are plain fields: writing one changes the member alone, without touching the store, the
    // weapon state or the car model. To get those effects, use equipThisWeapon, equipThisCar or
    // incrementPowerup. SetThisLevel needs its lambda because it is overloaded, and the cast picks
    // the version that takes a key.
    registry.type<C>("GlobalGameController")
        .fields(ENGINE_MEMBERS(C, isActiveDailyReward))
        // The counters are written through the game's own rules: clamped, saved.
        .field(
            "currentGold", [](C& c, std::int32_t v) { addUntil(c, v, &C::getGold, &C::setGold); },
            &C::getGold)
        .field(
            "currentMoney", [](C& c, std::int32_t v) { addUntil(c, v, &C::getMoney, &C::setMoney); },
            &C::getMoney)
        .field(
            "currentEnergy", [](C& c, std::int32_t v) { c.forceSetEnergy(v); }, &C::getCurrentEnergy)
        .field(
            "currentXp", [](C& c, std::int32_t v) { addUntil(c, v, &C::getCurrentXp, &C::addToXp); },
            &C::getCurrentXp)
        .fields(ENGINE_MEMBERS(C, spotterPowerUp, slowmoPowerUp, stablePowerUp, goodToGo, openToMainMenu,
                               equippedWeaponKey, equippedCarKey, videAdOpp))
        .methods(ENGINE_MEMBERS(C, setGold, getGold, isEnoughGold, setMoney, getMoney, isEnoughMoneyFor,
                                getCurrentEnergy, changeEnergy, forceSetEnergy, isEnoughEnergy, addToXp,
                                getCurrentLevel, getLevelProgress))
        .methods(ENGINE_MEMBERS(C, isWeaponOwned, isCarOwned, buyWeapon, buyCar, equipThisWeapon,
                                equipThisCar, getEquipedWeaponKey, getEquipedCarKey, usePowerUp,
                                incrementPowerup))
        .method("SetThisLevel", [](C& c, std::string key) { c.SetThisLevel(std::string_view(key)); })
        .method("selectedLevel", &C::selectedLevelKey)
        .methods(ENGINE_MEMBERS(C, isLevelStartable, LoadCurrentlySelectedLevel, setSharing, getSharing,
                                isDataLoadedFromFiles, isGameFactoryInited));
    Singletons::expose<C>("GlobalGameController");
}

void addHandlers(ComponentRegistry& registry) {
    using E = GlobalEnergyHandler;
    registry.type<E>("GlobalEnergyHandler")
        .fields(ENGINE_MEMBERS(E, energyBarFillRate, energyBarsToFillAfterTimer))
        .methods(ENGINE_MEMBERS(E, Init))
        .method("isReady", &E::ready)
        .methods(ENGINE_MEMBERS(E, differenceInSecOfTimestamp, timeLeftForEnergyGiving, checkEnergy,
                                OnApplicationPause, OnApplicationQuit));
    Singletons::expose<E>("GlobalEnergyHandler");

    using I = IntroSceneUIController;
    registry.type<I>("IntroSceneUIController")
        .fields(ENGINE_MEMBERS(I, myFillImage, previousProgressValue))
        .methods(ENGINE_MEMBERS(I, loadScene, SetProgressValue));
    Singletons::expose<I>("IntroSceneUIController");

    using U = UnlockNotifyingHandler;
    // No single instance is exposed for this type here, unlike the two above; the callback in
    // installProgressionServices finds it on the hub object or adds it there. The lambdas work
    // with payload strings, so a script has no notice objects to handle.
    registry.type<U>("UnlockNotifyingHandler")
        .method("AddNotificationEvent",
                [](U& u, UnlockType type, std::string payload, NotificationObserverType to) {
                    u.AddNotificationEvent(type, payload, to);
                })
        .method("queuedPayloads",
                [](U& u) {
                    // Copies the payloads of the whole queue in queue order, whichever screen a
                    // notice is meant for.
                    std::vector<std::string> payloads;
                    for (const auto& notice : u.notifications()) {
                        payloads.push_back(notice->payLoad);
                    }
                    return payloads;
                })
        .method("GetOutstandingNotificationsForDeliveryTargetType", [](U& u, NotificationObserverType type) {
            // Unlike queuedPayloads, this leaves the choice of notices to the handler, which picks
            // them for the given screen type.
            std::vector<std::string> payloads;
            for (const UnlockNotification& notice :
                 u.GetOutstandingNotificationsForDeliveryTargetType(type)) {
                payloads.push_back(notice.payLoad);
            }
            return payloads;
        });
}

// Of the types in this group, only DailyRewardUserInterface is also exposed as a single instance.
void addDailyRewards(ComponentRegistry& registry) {
    registry.type<RewardsMeta>("RewardsMeta").fields(ENGINE_MEMBERS(RewardsMeta, rewardMetas));
    registry.type<TimeChecker>("TimeChecker")
        .fields(ENGINE_MEMBERS(TimeChecker, rewardShowDayDuration, dailyRewardUserInterface, RewardDay))
        .methods(ENGINE_MEMBERS(TimeChecker, Resetting));

    using P = DailyRewardUserInterface;
    registry.type<P>("DailyRewardUserInterface")
        .fields(ENGINE_MEMBERS(P, dailyRewards, dailyRewardPrefab, isDebug, panelDebug, btnReset,
                               btnReloadScene, panalClaimReward, mgClaimReward, btnClaimReward,
                               btnClaimRewardClose, textClaimRewardTimeDue, scrollRect, panalRewaredClaimed,
                               textRewardClaimed, imgRewardClaimed, btnRewardClaimed, topBarGold,
                               topBarMoney))
        .methods(ENGINE_MEMBERS(P, InitializeDailyRewardsUI, ClaimReward, RewardClaimed, ResetSetting,
                                getCurrentDay, isOffering, leave));
    // This class keeps its instance in a static handle, so a function that fetches it is passed in
    // place of the templated form used for the controllers above. The handle is read when the
    // function runs, not at registration, so a screen created later is still found.
    Singletons::expose("DailyRewardUserInterface", [] {
        return static_cast<engine::Component*>(DailyRewardUserInterface::instence.get());
    });

    using D = DailyRewardUI;
    registry.type<D>("DailyRewardUI")
        .fields(ENGINE_MEMBERS(D, state, textDay, textReward, imageRewardBackground, imageReward,
                               imgCurrentDay, colorClaim, colorUnclaimed, colorUnclaimedUnavailable,
                               glowObject, claimedMark))
        .methods(ENGINE_MEMBERS(D, Initilize, Claim));
    registry.type<DailyRewardUIHandler>("DailyRewardUIHandler")
        .fields(ENGINE_MEMBERS(DailyRewardUIHandler, panel))
        .methods(ENGINE_MEMBERS(DailyRewardUIHandler, backButtonPressed));
}

void addTreasureChest(ComponentRegistry& registry) {
    registry.type<TreasureChestController>("TreasureChestController")
        .methods(ENGINE_MEMBERS(TreasureChestController, GetChestStatus, AddTaskCompletion,
                                IsCurrentRewardReached, TreasureChestTapped, ShowHideView, ResetChest));
    // Instance is called inside the function, so registering the name does not itself ask for the
    // controller. The cast gives the lambda the common component pointer as its return type.
    Singletons::expose("TreasureChestController",
                       [] { return static_cast<engine::Component*>(TreasureChestController::Instance()); });
    registry.type<TreasureChestView>("TreasureChestView")
        .fields(ENGINE_MEMBERS(TreasureChestView, treasureChestPanel, treasureProgressPanel,
                               tasksCompletionCount, fillBar, leftCap, rightCap, chestButton))
        .methods(ENGINE_MEMBERS(TreasureChestView, ShowUi, HideUi, currentUiState, isHidden));
}

// Runs the groups in a fixed order, with the enumerations ahead of the types whose methods take
// them, such as AddNotificationEvent with its UnlockType. A new group has to be called from here
// to be registered at all.
void addProgression(ComponentRegistry& registry) {
    TreasureChest::TreasureChestMetaData::registerLoader();
    addEnums(registry);
    addDataStore(registry);
    addController(registry);
    addHandlers(registry);
    addDailyRewards(registry);
    addTreasureChest(registry);
}

}  // namespace

// Passes the function's address instead of calling it, which leaves running it to the registry.
void registerProgressionComponents(ComponentRegistry& registry) {
    registry.include(&addProgression);
}

// Installs callbacks only; neither the unlock handler nor the controller is fetched until its
// callback runs.
void installProgressionServices() {
    QuorvanePackage::GameFactory::provideUnlockNotifyingHandler(
        [](engine::GameObject& hub) -> engine::Component* {
            // Looks for a handler already on the hub before adding one, so that repeated requests
            // for the same hub share one handler and its queue of notices.
            if (auto* existing = hub.getComponent<UnlockNotifyingHandler>()) {
                return existing;
            }
            return &hub.addComponent<UnlockNotifyingHandler>();
        });
    // Code that pays out rewards can work with the RewardSink interface and need not know the
    // controller. The instance is looked up at each call of the function, so no pointer is kept
    // here that could outlive it.
    RewardSink::install([]() -> RewardSink* { return GlobalGameController::Instance(); });
}

}  // namespace game
