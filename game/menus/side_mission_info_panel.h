/*
 * Declares the panel that shows one side mission: Init takes the mission, keeps it and writes it
 * into the linked interface objects.
 */
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "game/data/level_meta.h"
#include "game/menus/mission_recommendations_ui.h"

namespace game {

/// The side-missions view's panel about the chosen side mission: description, rewards, energy cost and
/// the recommended figures against the rifle's.
class SideMissionInfoPanel : public engine::Component {
public:
    engine::Ref<engine::ui::Text> titleText;
    engine::Ref<engine::ui::Text> descriptionText;
    engine::Ref<engine::ui::Text> energyRequirement;
    // Compares the mission with the equipped weapon; updated only when there is one.
    engine::Ref<MissionRecommendationsUI> recommendationsUi;
    // The three reward cells are hidden one by one when the mission lacks that reward.
    engine::Ref<engine::GameObject> moneyCell;
    engine::Ref<engine::GameObject> goldCell;
    engine::Ref<engine::GameObject> xpCell;
    engine::Ref<engine::ui::Text> moneyReward;
    engine::Ref<engine::ui::Text> goldReward;
    engine::Ref<engine::ui::Text> xpReward;
    // Faded to full alpha on each Init.
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;

    void Init(std::shared_ptr<LevelMeta> meta);
    const std::shared_ptr<LevelMeta>& currentLevelMeta() const { return m_currentLevelMeta; }

private:
    // Shared with the caller; null until Init is given a mission.
    std::shared_ptr<LevelMeta> m_currentLevelMeta;
};

}  // namespace game
