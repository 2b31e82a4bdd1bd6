#pragma once

#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/data/level_meta.h"
#include "game/data/level_model.h"
#include "game/gameplay/tutorial_asset.h"

namespace game {

/// The look a mission button was given.
enum class MissionButtonType { SupportDriving = 0, SupportSniper = 1, Standard = 2, Mayors = 3, Boss = 4 };

/// One main mission in the missions screen's chain: its number, state and rewards, the point the
/// connecting line attaches to, and the arrow shown on the selected mission.
class MissionButtons : public engine::Component {
public:
    MissionButtonType m_buttonType = MissionButtonType::Standard;
    engine::Ref<engine::ui::Button> m_btn;
    /// Where the connecting line meets the button.
    engine::Ref<engine::ui::RectTransform> bottomCircle;
    engine::Ref<engine::ui::Text> levelNum;
    engine::Ref<engine::ui::Text> bottomTextLine;
    engine::Ref<engine::ui::Text> sideMainTextLine;
    engine::Ref<engine::ui::Text> sideLowerTextLine;
    std::function<void(std::shared_ptr<LevelMeta>)> onButtonPressed;
    LevelLockState lockState = LevelLockState::Locked;
    engine::Ref<engine::GameObject> arrowSign;
    /// The step the menu tutorial shows on this button.
    engine::Ref<TutorialAsset> tutorialTarget;

    /// Fills the texts for the mission.
    void InitMission(std::shared_ptr<LevelMeta> metaOfLevel);
    /// Fills the texts for a player-made mission, numbered by its place in the chain.
    void InitCustomMission(std::shared_ptr<LevelMeta> metaOfLevel, int position);
    /// Fills the texts for a player-made mission that could not be loaded; it has no mission to show.
    void InitBrokenMission(const std::string& key, int position);
    void ButtonPressed();
    void EnableArrowSign();
    void DisableArrowSigns();
    /// The line's point, in the chain's content frame.
    glm::vec2 GetLineRendererConnectPosition() const;
    /// The mission.
    const std::shared_ptr<::game::LevelMeta>& levelMeta() const { return m_levelMeta; }

protected:
    void awake() override;

private:
    std::shared_ptr<::game::LevelMeta> m_levelMeta;
};

}  // namespace game
