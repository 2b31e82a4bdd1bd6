#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/data/level_meta.h"
#include "game/menus/mission_recommendations_ui.h"

namespace game {

/// The missions screen's panel about the selected main mission: its name and description, rewards,
/// energy cost and the recommended figures against the rifle's, and the start button.
class MissionInfoPanel : public engine::Component {
public:
    engine::Ref<engine::ui::Text> missionText;
    engine::Ref<engine::ui::Text> xpRewardText;
    engine::Ref<engine::ui::Text> moneyRewardText;
    engine::Ref<engine::ui::Text> goldRewardText;
    engine::Ref<engine::ui::Text> energyRequirement;
    engine::Ref<engine::ui::Text> levelName;
    engine::Ref<engine::ui::Button> startButton;
    engine::Ref<engine::GameObject> specialTutorialMenu;
    engine::Ref<engine::GameObject> rewardsPanel;
    engine::Ref<engine::GameObject> recommenationsPanel;
    engine::Ref<MissionRecommendationsUI> missionRecommendationsUi;
    /// The money, experience and gold reward groups, shown only for a reward the mission pays.
    engine::Ref<engine::GameObject> moneyRewardGroup;
    engine::Ref<engine::GameObject> xpRewardGroup;
    engine::Ref<engine::GameObject> goldRewardGroup;

    void UpdateInfo(const LevelMeta& currentMeta);
    /// No mission to show: only the request to pick one, and no start button.
    void ShowNoMission();
};

}  // namespace game
