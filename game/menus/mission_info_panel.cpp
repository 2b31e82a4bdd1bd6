/*
 * Shows one mission's details, or the state where there is none to show. UpdateInfo and
 * ShowNoMission are opposites over the same objects, so whatever one hides the other must show
 * again. Rewards and energy cost are optional values, and a missing one hides its group.
 */
#include "game/menus/mission_info_panel.h"

#include <string>

#include "game/menus/menu_objects.h"
#include "game/progression/global_game_controller.h"

namespace game {

namespace {

// A missing reward counts as 0, so the caller needs no test of its own.
std::string grouped(std::optional<std::int32_t> value) {
    return menu_objects::groupedWhole(value.value_or(0));
}

}  // namespace

void MissionInfoPanel::UpdateInfo(const LevelMeta& currentMeta) {
    using menu_objects::setShown;
    using menu_objects::setText;
    // These calls undo an earlier ShowNoMission, which may have left the panels and the start
    // button hidden.
    setShown(specialTutorialMenu, false);
    setShown(rewardsPanel, true);
    setShown(recommenationsPanel, true);
    if (startButton) {
        startButton->gameObject().setActive(true);
    }
    const LevelRewards rewards = currentMeta.LevelRewards();
    const LevelInfo info = currentMeta.LevelInfo();
    // The texts below are written even for a missing reward; hiding the group is what keeps that 0
    // off the screen.
    setShown(moneyRewardGroup, rewards.levelMoneyReward.has_value());
    setShown(xpRewardGroup, rewards.levelXpReward.has_value());
    setShown(goldRewardGroup, rewards.levelGoldReward.has_value());
    setText(missionText, info.levelDescription);
    setText(xpRewardText, rewards.levelXpReward ? grouped(rewards.levelXpReward) + "xp" : std::string("0XP"));
    setText(moneyRewardText, grouped(rewards.levelMoneyReward));
    setText(goldRewardText, grouped(rewards.levelGoldReward));
    const auto energy = currentMeta.Requirements().reqEnergy;
    setText(energyRequirement, energy ? std::to_string(*energy) : std::string());
    // The energy cost's group comes with a mission that has one.
    if (engine::ui::Text* cost = energyRequirement.get();
        cost != nullptr && cost->transform().parent() != nullptr) {
        cost->transform().parent()->gameObject().setActive(energy.has_value());
    }
    setText(levelName, info.levelName);
    // The comparison needs a registered controller and an equipped weapon; without them the rows
    // keep what they last showed.
    const GlobalGameController* controller = GlobalGameController::registered();
    if (MissionRecommendationsUI* recommendations = missionRecommendationsUi.get();
        recommendations != nullptr && controller != nullptr && controller->equippedWeaponState) {
        recommendations->UpdateInfo(currentMeta, *controller->equippedWeaponState);
    }
}

void MissionInfoPanel::ShowNoMission() {
    using menu_objects::setShown;
    // Reward and energy texts keep their old values here, as their groups are hidden; the name and
    // description are not, so they are emptied below.
    setShown(specialTutorialMenu, true);
    setShown(rewardsPanel, false);
    setShown(recommenationsPanel, false);
    if (startButton) {
        startButton->gameObject().setActive(false);
    }
    if (engine::ui::Text* cost = energyRequirement.get();
        cost != nullptr && cost->transform().parent() != nullptr) {
        cost->transform().parent()->gameObject().setActive(false);
    }
    menu_objects::setText(levelName, std::string());
    menu_objects::setText(missionText, std::string());
}

}  // namespace game
