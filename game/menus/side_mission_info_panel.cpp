/*
 * Shows the chosen mission in the panel: Init stores it, fades the panel in and copies its name,
 * description, energy cost and rewards into the interface. Figures that depend on the equipped
 * rifle are handed to the recommendations part.
 */
#include "game/menus/side_mission_info_panel.h"

#include <string>

#include "engine/tween/ui_tweens.h"
#include "game/menus/menu_objects.h"
#include "game/progression/global_game_controller.h"

namespace game {

namespace {

constexpr float kFadeSeconds = 0.1f;

std::string valueOrZero(std::optional<std::int32_t> value) {
    return value ? std::to_string(*value) : std::string("0");
}

}  // namespace

void SideMissionInfoPanel::Init(std::shared_ptr<LevelMeta> meta) {
    using menu_objects::setShown;
    using menu_objects::setText;
    m_currentLevelMeta = std::move(meta);
    if (engine::ui::CanvasGroup* group = canvasGroup.get()) {
        engine::tween::fade(*group, 1.0f, kFadeSeconds);
    }
    // The null mission is already stored at this point, so currentLevelMeta() reports it; only the
    // filling is skipped.
    if (!m_currentLevelMeta) {
        return;
    }
    const LevelInfo info = m_currentLevelMeta->LevelInfo();
    const LevelRewards rewards = m_currentLevelMeta->LevelRewards();
    setText(titleText, info.levelName);
    setText(descriptionText, info.levelDescription);
    const auto energy = m_currentLevelMeta->Requirements().reqEnergy;
    // A mission without an energy requirement shows blank text, while a requirement of zero shows
    // "0".
    setText(energyRequirement, energy ? std::to_string(*energy) : std::string());
    const GlobalGameController* controller = GlobalGameController::registered();
    if (MissionRecommendationsUI* recommendations = recommendationsUi.get();
        recommendations != nullptr && controller != nullptr && controller->equippedWeaponState) {
        recommendations->UpdateInfo(*m_currentLevelMeta, *controller->equippedWeaponState);
    }
    // Presence, not amount, decides whether a cell shows: a reward of 0 keeps its cell with "0",
    // and a missing one hides it.
    setShown(moneyCell, rewards.levelMoneyReward.has_value());
    setShown(goldCell, rewards.levelGoldReward.has_value());
    setShown(xpCell, rewards.levelXpReward.has_value());
    setText(moneyReward, valueOrZero(rewards.levelMoneyReward));
    setText(goldReward, valueOrZero(rewards.levelGoldReward));
    setText(xpReward, valueOrZero(rewards.levelXpReward));
}

}  // namespace game
