#include "game/progression/register_progression_components.h"

#include <string>
#include <vector>

#include "engine/automation/singletons.h"
#include "engine/content/component_registry.h"
#include "game/data/global_data_handler.h"
#include "game/data/saturating.h"
#include "game/progression/daily_reward_ui.h"
#include "game/progression/daily_reward_ui_handler.h"
#include "game/progression/daily_reward_user_interface.h"
#include "game/progression/global_energy_handler.h"
#include "game/progression/global_game_controller.h"
#include "game/progression/intro_scene_ui_controller.h"
#include "game/progression/rewards_meta.h"
#include "game/progression/time_checker.h"
#include "game/progression/treasure_chest_controller.h"
#include "game/progression/treasure_chest_meta_data.h"
#include "game/progression/treasure_chest_view.h"
#include "game/progression/unlock_notifying_handler.h"
#include "game/services/game_factory.h"
#include "game/services/reward_sink.h"

namespace engine::content {

/// A calendar step is written as {"rewardName": "Coins", "rewardAmount": 100, "rewardSprite": "...",
/// "isClaimed": "UNCLAIMED", "dailyRewardType": "Money"}; keys left out keep their defaults.
template <>
struct ValueCodec<game::RewardMetaAttribute> {
    static std::string typeName(const ComponentRegistry&) { return "reward step"; }
    static nlohmann::json read(const game::RewardMetaAttribute& step, const FieldContext& context) {
        return {{"rewardName", step.rewardName},
                {"rewardAmount", step.rewardAmount},
                {"rewardSprite", step.rewardSprite},
                {"isClaimed", ValueCodec<game::DailyRewardState>::read(step.isClaimed, context)},
                {"dailyRewardType", ValueCodec<game::DailyRewardType>::read(step.dailyRewardType, context)}};
    }
    static void write(game::RewardMetaAttribute& out, const nlohmann::json& j, const FieldContext& context) {
        if (!j.is_object()) {
            throwExpected("reward step object", j);
        }
        game::RewardMetaAttribute step = out;
        for (const auto& [key, value] : j.items()) {
            try {
                if (key == "rewardName") {
                    ValueCodec<std::string>::write(step.rewardName, value, context);
                } else if (key == "rewardAmount") {
                    ValueCodec<std::int32_t>::write(step.rewardAmount, value, context);
                } else if (key == "rewardSprite") {
                    ValueCodec<std::string>::write(step.rewardSprite, value, context);
                } else if (key == "isClaimed") {
                    ValueCodec<game::DailyRewardState>::write(step.isClaimed, value, context);
                } else if (key == "dailyRewardType") {
                    ValueCodec<game::DailyRewardType>::write(step.dailyRewardType, value, context);
                } else {
                    throw ValueError{"", "unknown key of a reward step"};
                }
            } catch (ValueError& e) {
                e.where = "." + key + e.where;
                throw;
            }
        }
        out = step;
    }
};

/// The chest's status, read only, as {"CurrentTasksCompleted": 3, "CurrentRewardNumber": 0,
/// "TotalTasksInReward": 3}.
template <>
struct ValueCodec<game::TreasureChest::TreasureStatus> {
    static std::string typeName(const ComponentRegistry&) { return "chest status"; }
    static nlohmann::json read(const game::TreasureChest::TreasureStatus& status, const FieldContext&) {
        return {{"CurrentTasksCompleted", status.CurrentTasksCompleted},
                {"CurrentRewardNumber", status.CurrentRewardNumber},
                {"TotalTasksInReward", status.TotalTasksInReward}};
    }
};

}  // namespace engine::content

namespace game {

namespace {

using engine::automation::Singletons;
using engine::content::ComponentRegistry;
using TreasureChest::TreasureChestController;
using TreasureChest::TreasureChestView;
using TreasureChest::TreasureStatus;
using TreasureChest::UiState;

void registerEnums(ComponentRegistry& registry) {
    registry.enumeration<UnlockType>("UnlockType", {{"MISSION_TYPE", UnlockType::MISSION_TYPE},
                                                    {"WEAPON", UnlockType::WEAPON},
                                                    {"CAR", UnlockType::CAR},
                                                    {"WEAPON_UPGRADE", UnlockType::WEAPON_UPGRADE},
                                                    {"CAR_REPAIR", UnlockType::CAR_REPAIR}});
    registry.enumeration<NotificationObserverType>(
        "NotificationObserverType", {{"MAIN_MENU", NotificationObserverType::MAIN_MENU},
                                     {"MISSIONS_MENU", NotificationObserverType::MISSIONS_MENU},
                                     {"GARAGE_MENU", NotificationObserverType::GARAGE_MENU},
                                     {"WEAPONS_MENU", NotificationObserverType::WEAPONS_MENU}});
    registry.enumeration<DailyRewardState>(
        "DailyRewardState", {{"UNCLAIMED", DailyRewardState::UNCLAIMED},
                             {"UNCLAIMED_UNAVAILABLE", DailyRewardState::UNCLAIMED_UNAVAILABLE},
                             {"CLAIMED", DailyRewardState::CLAIMED}});
    registry.enumeration<DailyRewardType>(
        "DailyRewardType", {{"Gold", DailyRewardType::Gold}, {"Money", DailyRewardType::Money}});
    registry.enumeration<UiState>(
        "UiState", {{"ShowingChest", UiState::ShowingChest}, {"ShowingProgress", UiState::ShowingProgress}});
}

void registerDataStore(ComponentRegistry& registry) {
    // The store is the data engineer's; it is registered here because the intro scene holds it.
    if (registry.find("GlobalDataHandler") != nullptr) {
        return;
    }
    registry.type<GlobalDataHandler>("GlobalDataHandler")
        .field("loadingBarValue", &GlobalDataHandler::loadingBarValue)
        .field("isReady", &GlobalDataHandler::isReady)
        .method("GetCurrentEnergy", [](GlobalDataHandler& d) { return d.GetCurrentEnergy(); })
        .method("getEnergyTimer", [](GlobalDataHandler& d) { return d.getEnergyTimer(); })
        .method("SaveGameState", [](GlobalDataHandler& d) { return d.SaveGameState(); })
        .method("GetCarHealth", [](GlobalDataHandler& d, std::string key) { return d.GetCarHealth(key); })
        .method("SaveCarHealth", [](GlobalDataHandler& d, std::string key,
                                    std::int32_t health) { d.SaveCarHealth(key, health); })
        .method("GetUpgradeState", [](GlobalDataHandler& d, std::string weapon, std::string code) {
            int level = 0;
            d.GetUpgradeState(weapon, code, level);
            return level;
        });
    Singletons::expose<GlobalDataHandler>("GlobalDataHandler");
}

// Brings a figure the controller only ever adds to up or down to `value`; a move across more than the
// 32-bit range takes two amounts.
void addUntil(GlobalGameController& controller, std::int32_t value,
              std::int32_t (GlobalGameController::*get)() const,
              void (GlobalGameController::*add)(std::int32_t)) {
    for (int step = 0; step < 2 && (controller.*get)() != value; ++step) {
        (controller.*add)(saturatingSubtract(value, (controller.*get)()));
    }
}

void registerController(ComponentRegistry& registry) {
    using C = GlobalGameController;
    registry.type<C>("GlobalGameController")
        .field("isActiveDailyReward", &C::isActiveDailyReward)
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
        .field("spotterPowerUp", &C::spotterPowerUp)
        .field("slowmoPowerUp", &C::slowmoPowerUp)
        .field("stablePowerUp", &C::stablePowerUp)
        .field("goodToGo", &C::goodToGo)
        .field("openToMainMenu", &C::openToMainMenu)
        .field("equippedWeaponKey", &C::equippedWeaponKey)
        .field("equippedCarKey", &C::equippedCarKey)
        .field("videAdOpp", &C::videAdOpp)
        .method("setGold", &C::setGold)
        .method("getGold", &C::getGold)
        .method("isEnoughGold", &C::isEnoughGold)
        .method("setMoney", &C::setMoney)
        .method("getMoney", &C::getMoney)
        .method("isEnoughMoneyFor", &C::isEnoughMoneyFor)
        .method("getCurrentEnergy", &C::getCurrentEnergy)
        .method("changeEnergy", &C::changeEnergy)
        .method("forceSetEnergy", &C::forceSetEnergy)
        .method("isEnoughEnergy", &C::isEnoughEnergy)
        .method("addToXp", &C::addToXp)
        .method("getCurrentLevel", &C::getCurrentLevel)
        .method("getLevelProgress", &C::getLevelProgress)
        .method("isWeaponOwned", [](C& c, std::string key) { return c.isWeaponOwned(key); })
        .method("isCarOwned", [](C& c, std::string key) { return c.isCarOwned(key); })
        .method("buyWeapon", [](C& c, std::string key) { c.buyWeapon(key); })
        .method("buyCar", [](C& c, std::string key) { c.buyCar(key); })
        .method("equipThisWeapon", [](C& c, std::string key) { c.equipThisWeapon(key); })
        .method("equipThisCar", [](C& c, std::string key) { c.equipThisCar(key); })
        .method("getEquipedWeaponKey", [](C& c) { return c.getEquipedWeaponKey(); })
        .method("getEquipedCarKey", [](C& c) { return c.getEquipedCarKey(); })
        .method("usePowerUp", [](C& c, std::string name) { return c.usePowerUp(name); })
        .method("incrementPowerup",
                [](C& c, std::string name, std::int32_t n) { c.incrementPowerup(name, n); })
        .method("SetThisLevel", [](C& c, std::string key) { c.SetThisLevel(std::string_view(key)); })
        .method("selectedLevel", &C::selectedLevelKey)
        .method("isLevelStartable", &C::isLevelStartable)
        .method("LoadCurrentlySelectedLevel", &C::LoadCurrentlySelectedLevel)
        .method("setSharing", &C::setSharing)
        .method("getSharing", &C::getSharing)
        .method("isDataLoadedFromFiles", &C::isDataLoadedFromFiles)
        .method("isGameFactoryInited", &C::isGameFactoryInited);
    Singletons::expose<C>("GlobalGameController");

    using E = GlobalEnergyHandler;
    registry.type<E>("GlobalEnergyHandler")
        .field("energyBarFillRate", &E::energyBarFillRate)
        .field("energyBarsToFillAfterTimer", &E::energyBarsToFillAfterTimer)
        .method("Init", &E::Init)
        .method("isReady", &E::ready)
        .method("differenceInSecOfTimestamp", &E::differenceInSecOfTimestamp)
        .method("timeLeftForEnergyGiving", &E::timeLeftForEnergyGiving)
        .method("checkEnergy", &E::checkEnergy)
        .method("OnApplicationPause", &E::OnApplicationPause)
        .method("OnApplicationQuit", &E::OnApplicationQuit);
    Singletons::expose<E>("GlobalEnergyHandler");

    using I = IntroSceneUIController;
    registry.type<I>("IntroSceneUIController")
        .field("myFillImage", &I::myFillImage)
        .field("previousProgressValue", &I::previousProgressValue)
        .method("loadScene", &I::loadScene)
        .method("SetProgressValue", &I::SetProgressValue);
    Singletons::expose<I>("IntroSceneUIController");

    using U = UnlockNotifyingHandler;
    registry.type<U>("UnlockNotifyingHandler")
        .method("AddNotificationEvent",
                [](U& u, UnlockType type, std::string payload, NotificationObserverType to) {
                    u.AddNotificationEvent(type, payload, to);
                })
        .method("queuedPayloads",
                [](U& u) {
                    std::vector<std::string> payloads;
                    for (const auto& notice : u.notifications()) {
                        payloads.push_back(notice->payLoad);
                    }
                    return payloads;
                })
        .method("GetOutstandingNotificationsForDeliveryTargetType", [](U& u, NotificationObserverType type) {
            std::vector<std::string> payloads;
            for (const UnlockNotification& notice :
                 u.GetOutstandingNotificationsForDeliveryTargetType(type)) {
                payloads.push_back(notice.payLoad);
            }
            return payloads;
        });
}

void registerDailyRewards(ComponentRegistry& registry) {
    registry.type<RewardsMeta>("RewardsMeta").field("rewardMetas", &RewardsMeta::rewardMetas);

    using T = TimeChecker;
    registry.type<T>("TimeChecker")
        .field("rewardShowDayDuration", &T::rewardShowDayDuration)
        .field("dailyRewardUserInterface", &T::dailyRewardUserInterface)
        .field("RewardDay", &T::RewardDay)
        .method("Resetting", &T::Resetting);

    using P = DailyRewardUserInterface;
    registry.type<P>("DailyRewardUserInterface")
        .field("dailyRewards", &P::dailyRewards)
        .field("dailyRewardPrefab", &P::dailyRewardPrefab)
        .field("isDebug", &P::isDebug)
        .field("panelDebug", &P::panelDebug)
        .field("btnReset", &P::btnReset)
        .field("btnReloadScene", &P::btnReloadScene)
        .field("panalClaimReward", &P::panalClaimReward)
        .field("mgClaimReward", &P::mgClaimReward)
        .field("btnClaimReward", &P::btnClaimReward)
        .field("btnClaimRewardClose", &P::btnClaimRewardClose)
        .field("textClaimRewardTimeDue", &P::textClaimRewardTimeDue)
        .field("scrollRect", &P::scrollRect)
        .field("panalRewaredClaimed", &P::panalRewaredClaimed)
        .field("textRewardClaimed", &P::textRewardClaimed)
        .field("imgRewardClaimed", &P::imgRewardClaimed)
        .field("btnRewardClaimed", &P::btnRewardClaimed)
        .field("topBarGold", &P::topBarGold)
        .field("topBarMoney", &P::topBarMoney)
        .method("InitializeDailyRewardsUI", &P::InitializeDailyRewardsUI)
        .method("ClaimReward", &P::ClaimReward)
        .method("RewardClaimed", &P::RewardClaimed)
        .method("ResetSetting", &P::ResetSetting)
        .method("getCurrentDay", &P::getCurrentDay);
    Singletons::expose("DailyRewardUserInterface", [] {
        return static_cast<engine::Component*>(DailyRewardUserInterface::instence.get());
    });

    using D = DailyRewardUI;
    registry.type<D>("DailyRewardUI")
        .field("state", &D::state)
        .field("textDay", &D::textDay)
        .field("textReward", &D::textReward)
        .field("imageRewardBackground", &D::imageRewardBackground)
        .field("imageReward", &D::imageReward)
        .field("imgCurrentDay", &D::imgCurrentDay)
        .field("colorClaim", &D::colorClaim)
        .field("colorUnclaimed", &D::colorUnclaimed)
        .field("colorUnclaimedUnavailable", &D::colorUnclaimedUnavailable)
        .field("glowObject", &D::glowObject)
        .method("Initilize", &D::Initilize)
        .method("Claim", &D::Claim);

    registry.type<DailyRewardUIHandler>("DailyRewardUIHandler")
        .field("panel", &DailyRewardUIHandler::panel)
        .method("backButtonPressed", &DailyRewardUIHandler::backButtonPressed);
}

void registerTreasureChest(ComponentRegistry& registry) {
    using T = TreasureChestController;
    registry.type<T>("TreasureChestController")
        .method("GetChestStatus", &T::GetChestStatus)
        .method("AddTaskCompletion", &T::AddTaskCompletion)
        .method("IsCurrentRewardReached", &T::IsCurrentRewardReached)
        .method("TreasureChestTapped", &T::TreasureChestTapped)
        .method("ShowHideView", &T::ShowHideView)
        .method("ResetChest", &T::ResetChest);
    Singletons::expose("TreasureChestController",
                       [] { return static_cast<engine::Component*>(TreasureChestController::Instance()); });

    using V = TreasureChestView;
    registry.type<V>("TreasureChestView")
        .field("treasureChestPanel", &V::treasureChestPanel)
        .field("treasureProgressPanel", &V::treasureProgressPanel)
        .field("tasksCompletionCount", &V::tasksCompletionCount)
        .field("fillBar", &V::fillBar)
        .field("leftCap", &V::leftCap)
        .field("rightCap", &V::rightCap)
        .method("ShowUi", &V::ShowUi)
        .method("HideUi", &V::HideUi)
        .method("currentUiState", &V::currentUiState)
        .method("isHidden", &V::isHidden);
}

}  // namespace

void registerProgressionComponents(ComponentRegistry& registry) {
    TreasureChest::TreasureChestMetaData::registerLoader();
    if (registry.find("GlobalGameController") != nullptr) {
        return;
    }
    registerEnums(registry);
    registerDataStore(registry);
    registerController(registry);
    registerDailyRewards(registry);
    registerTreasureChest(registry);
}

void installProgressionServices() {
    QuorvanePackage::GameFactory::provideUnlockNotifyingHandler(
        [](engine::GameObject& hub) -> engine::Component* {
            if (auto* existing = hub.getComponent<UnlockNotifyingHandler>()) {
                return existing;
            }
            return &hub.addComponent<UnlockNotifyingHandler>();
        });
    RewardSink::install([]() -> RewardSink* { return GlobalGameController::Instance(); });
}

}  // namespace game
